#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The members of a zip package (an OpenDocument or Office Open XML file) held in memory, in
// the package's order: read whole, changed, written back. An OpenDocument "mimetype" member
// is written first and stored uncompressed, as readers of the format require.
class CZipPackage
{
public:
    struct Member
    {
        QString name; // the path inside the package, "/" separated
        QByteArray bytes;
    };

    // What a package's members may unpack to, all together: far beyond any letter's text,
    // styles and pictures, and well within what the program can hold beside its copies.
    static constexpr qint64 kLargestUnpacked = 256 * 1024 * 1024;

    // False, with the package empty and the reason in Refusal, when the bytes are not a whole
    // zip file, or its members would unpack to more than kLargestUnpacked.
    bool Read(const QByteArray& fileBytes);
    // Why the last Read failed, in words; empty after one that read the package.
    const QString& Refusal() const { return m_refusal; }
    QByteArray Write() const;

    const QList<Member>& Members() const { return m_members; }
    // The member's bytes; null when there is no such member.
    QByteArray Get(const QString& name) const;
    bool Contains(const QString& name) const;
    // Replaces the member, or adds it at the end.
    void Set(const QString& name, const QByteArray& bytes);

private:
    QList<Member> m_members;
    QString m_refusal;
};
