/*
 * Takes a .bmp apart into its header with colour table and its image bits, and joins them again
 * for storing and decoding. AttachMemory, which ReadFromFile also ends in, and Load both let
 * metricsOf work out the sizes before attach fills the members. Each reader empties the object
 * first, so a failed read leaves no earlier picture behind. Drawing uses the image decoded in
 * attach, while Store writes from the kept bytes.
 */
#include "Dib.h"

#include "MessageBox.h"
#include "RegularFile.h"

#include <QFile>
#include <QIODevice>
#include <QPainter>
#include <QtEndian>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>

namespace {

constexpr qint64 kFileHeaderSize = 14;
constexpr qint64 kInfoHeaderSize = 40;

// Like its two neighbours, it does not check the offset: the caller must know that the block is
// long enough.
quint16 u16At(const QByteArray& data, qint64 offset)
{
    return qFromLittleEndian<quint16>(data.constData() + offset);
}

quint32 u32At(const QByteArray& data, qint64 offset)
{
    return qFromLittleEndian<quint32>(data.constData() + offset);
}

qint32 s32At(const QByteArray& data, qint64 offset)
{
    return qFromLittleEndian<qint32>(data.constData() + offset);
}

struct Metrics
{
    qint64 imageSize = 0;
    qint64 colorTableEntries = 0;
    // A colour table entry takes 4 bytes, so 256 entries give 40 + 1024 = 1064.
    qint64 headerBytes() const { return kInfoHeaderSize + 4 * colorTableEntries; }
};

// The sizes an info header declares; nothing when the block does not start with the
// 40-byte header (older and newer header versions are not read) or declares no sane size.
std::optional<Metrics> metricsOf(const QByteArray& block)
{
    // The length is tested first, because the reads below reach up to byte 35 of the block.
    if (block.size() < kInfoHeaderSize || u32At(block, 0) != kInfoHeaderSize)
        return std::nullopt;
    const qint64 width = s32At(block, 4);
    const qint64 height = s32At(block, 8);
    const qint64 bitCount = u16At(block, 14);
    Metrics m;
    m.imageSize = u32At(block, 20);
    if (m.imageSize == 0) { // allowed for uncompressed bitmaps: rows are padded to 32-bit words
        // For 10 pixels of 24 bits, (240 + 31) / 32 * 4 gives 32 bytes: 30 of colour and 2 of
        // padding.
        const qint64 rowBytes = (width * bitCount + 31) / 32 * 4;
        // A negative height marks a bitmap stored from the top row down; the number of rows is its
        // absolute value.
        const qint64 rows = std::abs(height);
        // Refuses the negative row size a negative width can give, and a product that would
        // overflow; testing rows first avoids a division by zero.
        if (rowBytes < 0 || (rows != 0 && rowBytes > std::numeric_limits<qint64>::max() / rows))
            return std::nullopt;
        m.imageSize = rowBytes * rows;
    }
    m.colorTableEntries = u32At(block, 32);
    // A count of zero means a full table at these depths, such as 256 entries for 8 bits; at
    // greater depths it means no table.
    if (m.colorTableEntries == 0 && (bitCount == 1 || bitCount == 4 || bitCount == 8))
        m.colorTableEntries = qint64(1) << bitCount;
    return m;
}

bool readExactly(QIODevice& device, qint64 size, QByteArray& data)
{
    // In pieces, so that a corrupt size field ends in a short read, not a huge allocation.
    data.clear();
    // Load passes a negative size when the bits offset in the file header is below 14.
    if (size < 0)
        return false;
    while (data.size() < size) {
        const QByteArray piece = device.read(std::min<qint64>(size - data.size(), 64 * 1024));
        if (piece.isEmpty())
            return false;
        data += piece;
    }
    return true;
}

QList<QRgb> halftonePalette()
{
    // A 6x6x6 colour cube and 40 greys between its grey steps: 256 entries.
    QList<QRgb> palette;
    palette.reserve(256);
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                palette.append(qRgb(r * 51, g * 51, b * 51));
    for (int i = 0; palette.size() < 256; ++i) {
        // The first grey is 0 + 51 / 9 = 5 and the last 204 + 408 / 9 = 249, so none repeats a
        // grey of the cube.
        const int step = i / 8, within = i % 8 + 1; // 8 greys inside each of the 5 cube steps
        const int level = step * 51 + within * 51 / 9;
        palette.append(qRgb(level, level, level));
    }
    return palette;
}

} // namespace

bool CDib::ReadFromFile(const QString& path)
{
    Empty();
    QFile file;
    QByteArray contents;
    if (RegularFile::Open(file, path))
        contents = file.readAll();
    // A read that stopped early gives fewer bytes than the file's size and is refused like an
    // empty one.
    if (contents.isEmpty() || contents.size() != file.size()) {
        AfxMessageBox(QStringLiteral("The bitmap could not be imported because the file does not exist, is "
                                     "in use or is not a valid bitmap."),
                      MB_OK);
        return false;
    }
    file.close();
    if (!contents.startsWith("BM")) {
        AfxMessageBox(QStringLiteral("Invalid bitmap file"), MB_OK);
        return false;
    }
    // The minimum keeps the slice within a file shorter than its file header; the empty block that
    // results is then refused by AttachMemory.
    return AttachMemory(contents.sliced(std::min<qint64>(kFileHeaderSize, contents.size())));
}

bool CDib::AttachMemory(const QByteArray& block)
{
    Empty();
    const std::optional<Metrics> m = metricsOf(block);
    if (!m || block.size() < m->headerBytes() + m->imageSize) {
        AfxMessageBox(QStringLiteral("AttachMemory error"), MB_OK);
        return false;
    }
    // Bytes after the declared image size are dropped.
    attach(block.first(m->headerBytes()), block.sliced(m->headerBytes(), m->imageSize), m->imageSize,
           int(m->colorTableEntries));
    return true;
}

// The object must be empty on entry, because palette entries are appended. The header must already
// hold the whole colour table.
void CDib::attach(QByteArray header, QByteArray bits, qint64 imageSize, int colorTableEntries)
{
    m_header = std::move(header);
    m_bits = std::move(bits);
    m_imageSize = imageSize;
    m_colorTableEntries = colorTableEntries;
    for (int i = 0; i < m_colorTableEntries; ++i) {
        const char* entry = m_header.constData() + kInfoHeaderSize + 4 * i; // blue, green, red, 0
        m_palette.append(qRgb(quint8(entry[2]), quint8(entry[1]), quint8(entry[0])));
    }
    // Needs m_header and m_bits set, since fileBytes reads them. The image stays null if Qt cannot
    // decode the bitmap, and Draw then returns false although IsEmpty does too.
    m_image = QImage::fromData(fileBytes(), "BMP");
}

QSize CDib::GetDimensions() const
{
    if (IsEmpty())
        return QSize(0, 0);
    return QSize(s32At(m_header, 4), s32At(m_header, 8));
}

bool CDib::Draw(QPainter& painter, QPoint origin, QSize size) const
{
    if (IsEmpty() || m_image.isNull())
        return false;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(origin, size), m_image);
    painter.restore();
    return true;
}

// Changes only m_palette: the colour table count, the stored bytes and the decoded image stay as
// they are.
bool CDib::MakeHalftonePalette()
{
    if (m_colorTableEntries != 0)
        return false;
    m_palette = halftonePalette();
    return true;
}

void CDib::Empty()
{
    m_header.clear();
    m_bits.clear();
    m_imageSize = 0;
    m_colorTableEntries = 0;
    m_palette.clear();
    m_image = QImage();
}

bool CDib::Load(QIODevice& device)
{
    Empty();
    QByteArray fileHeader, header, bits;
    std::optional<Metrics> m;
    // The order of the tests matters: the offset at byte 10 is read only once all 14 bytes have
    // arrived. An offset of 1078 leaves 1064 bytes for the header and a table of 256 colours.
    bool ok = readExactly(device, kFileHeaderSize, fileHeader) && fileHeader.startsWith("BM") &&
              readExactly(device, qint64(u32At(fileHeader, 10)) - kFileHeaderSize, header);
    if (ok) {
        m = metricsOf(header);
        // Reads just the image bits, so the device is left right behind them and other data may
        // follow.
        ok = m && header.size() >= m->headerBytes() && readExactly(device, m->imageSize, bits);
    }
    if (!ok) {
        AfxMessageBox(QStringLiteral("Read error"), MB_OK);
        return false;
    }
    header.truncate(m->headerBytes()); // the bits offset may leave a gap before the bits
    attach(std::move(header), std::move(bits), m->imageSize, int(m->colorTableEntries));
    return true;
}

bool CDib::Store(QIODevice& device) const
{
    // An empty bitmap is reported as a write error, not stored as nothing.
    const QByteArray bytes = IsEmpty() ? QByteArray() : fileBytes();
    if (bytes.isEmpty() || device.write(bytes) != bytes.size()) {
        AfxMessageBox(QStringLiteral("write error"), MB_OK);
        return false;
    }
    return true;
}

QByteArray CDib::fileBytes() const
{
    // Offset and file size are worked out from the kept parts, so a gap dropped by Load is not
    // written back.
    const quint32 bitsOffset = quint32(kFileHeaderSize + m_header.size());
    const quint32 fileSize = quint32(bitsOffset + m_bits.size());
    QByteArray bytes("BM");
    // The bytes added by resize have no defined value, so the three writes below must cover bytes
    // 2 to 13 completely.
    bytes.resize(kFileHeaderSize);
    qToLittleEndian<quint32>(fileSize, bytes.data() + 2);
    qToLittleEndian<quint32>(0, bytes.data() + 6); // two reserved words
    qToLittleEndian<quint32>(bitsOffset, bytes.data() + 10);
    bytes += m_header;
    bytes += m_bits;
    return bytes;
}
