#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QString>

// One object kept in a document: an embedded file (its bytes travel with the row), a link
// to a file elsewhere (only its path is kept), or a package (a file's bytes and the path it
// came from).
struct COleItem
{
    enum Kind
    {
        Embedded,
        Linked,
        Package
    };

    Kind kind = Embedded;
    QString name;     // the file's own name, which the editing application is chosen by
    QString userType; // the kind of document, as the lists show it
    QString path;     // linked and packaged items: where the file is or came from
    QByteArray data;  // embedded and packaged items: the file's bytes
    QRect rect = QRect(QPoint(10, 10), QPoint(50, 50)); // where the employee window draws it

    bool operator==(const COleItem&) const = default;
};

// The whole content of a document column: a compound (OLE2 structured storage) file that
// holds a list of items. An empty column is an empty container; anything else must be a
// compound file this class wrote, or it is refused rather than guessed at.
class COleContainer
{
public:
    QList<COleItem> items;

    // The largest file kept in a document: both databases refuse a value past 1 GB, and the
    // file is held several times over on its way there (read, encoded, sent), so that a larger
    // one is refused, in words, before it is read.
    static constexpr qint64 kLargestFile = 256 * 1024 * 1024;
    // "<file> holds N MB, more than the 256 MB a document may hold." for a file past the
    // bound; empty for one within it.
    static QString TooLarge(const QString& file, qint64 size);

    bool operator==(const COleContainer&) const = default;

    // The column's bytes. Writing the same items always gives the same bytes. An empty array
    // when the container cannot be written (a written container is never empty): such bytes
    // must never be stored, or they would take the row's document away.
    QByteArray Write() const;
    // False, with the reason in *error, when the bytes are not a container of ours; the
    // container is then left as it was.
    bool Read(const QByteArray& bytes, QString* error = nullptr);
};
