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

    // False, with the package empty, when the bytes are not a zip file.
    bool Read(const QByteArray& fileBytes);
    QByteArray Write() const;

    const QList<Member>& Members() const { return m_members; }
    // The member's bytes; null when there is no such member.
    QByteArray Get(const QString& name) const;
    bool Contains(const QString& name) const;
    // Replaces the member, or adds it at the end.
    void Set(const QString& name, const QByteArray& bytes);

private:
    QList<Member> m_members;
};
