#pragma once

#include <QByteArray>
#include <QList>
#include <QtEndian>

// An OpenDocument text of a few hundred bytes whose "content.xml" claims, in its zip64 sizes,
// to unpack to a terabyte (or the size asked): what a reader that sizes its buffer from the
// header would try to hold. What is really there unpacks to a kilobyte of blanks.
inline quint32 ZipCrc(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= quint8(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline QByteArray ZipBomb(quint64 claimed = quint64(1) << 40)
{
    const auto le16 = [](QByteArray& out, quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        out.append(b, 2);
    };
    const auto le32 = [](QByteArray& out, quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        out.append(b, 4);
    };
    const auto le64 = [](QByteArray& out, quint64 v) {
        char b[8];
        qToLittleEndian(v, b);
        out.append(b, 8);
    };
    struct Entry
    {
        QByteArray name;
        QByteArray data; // as stored
        quint16 method;  // 0 stored, 8 deflated
        quint32 crc;
        quint64 size; // claimed unpacked size
        quint32 offset = 0;
    };
    const QByteArray mimetype("application/vnd.oasis.opendocument.text");
    const QByteArray blanks(1024, ' ');
    // A raw deflate stream: zlib's without its two-byte head and four-byte check.
    const QByteArray zlib = qCompress(blanks).mid(4);
    const QByteArray deflated = zlib.mid(2, zlib.size() - 6);
    QList<Entry> entries = {
        {"mimetype", mimetype, 0, ZipCrc(mimetype), quint64(mimetype.size())},
        {"content.xml", deflated, 8, ZipCrc(blanks), claimed},
    };
    // What the local header and the directory's entry share, from the flags to the lengths
    // of the name and the extra field; and that extra field, the zip64 sizes, when the claim
    // needs it.
    const auto sizes = [&](QByteArray& out, const Entry& e, bool big) {
        le16(out, 0);
        le16(out, e.method);
        le16(out, 0);
        le16(out, 0x21);
        le32(out, e.crc);
        le32(out, big ? 0xFFFFFFFFu : quint32(e.data.size()));
        le32(out, big ? 0xFFFFFFFFu : quint32(e.size));
        le16(out, quint16(e.name.size()));
        le16(out, big ? 20 : 0);
    };
    const auto nameAndExtra = [&](QByteArray& out, const Entry& e, bool big) {
        out += e.name;
        if (big) {
            le16(out, 0x0001);
            le16(out, 16);
            le64(out, e.size);
            le64(out, quint64(e.data.size()));
        }
    };
    QByteArray zip;
    for (Entry& e : entries) {
        const bool big = e.size > 0xFFFFFFFEu;
        e.offset = quint32(zip.size());
        le32(zip, 0x04034b50);
        le16(zip, 45);
        sizes(zip, e, big);
        nameAndExtra(zip, e, big);
        zip += e.data;
    }
    const quint32 directory = quint32(zip.size());
    for (const Entry& e : entries) {
        const bool big = e.size > 0xFFFFFFFEu;
        le32(zip, 0x02014b50);
        le16(zip, 45);
        le16(zip, 45);
        sizes(zip, e, big);
        le16(zip, 0);
        le16(zip, 0);
        le16(zip, 0);
        le32(zip, 0);
        le32(zip, e.offset);
        nameAndExtra(zip, e, big);
    }
    const quint32 directorySize = quint32(zip.size()) - directory;
    le32(zip, 0x06054b50);
    le16(zip, 0);
    le16(zip, 0);
    le16(zip, quint16(entries.size()));
    le16(zip, quint16(entries.size()));
    le32(zip, directorySize);
    le32(zip, directory);
    le16(zip, 0);
    return zip;
}
