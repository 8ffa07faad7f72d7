#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

class CDatabase;
class CDBException;
class COleContainer;
class OdbcStatement;

// One row that keeps a document: its table, its document column and the columns that name
// it. Every value reaches the database as a parameter, so a description with a quote or a
// "|" finds its row like any other.
class CDocumentRow
{
public:
    CDocumentRow(QString table, QString documentColumn, QList<QPair<QString, QVariant>> key);

    // The stored bytes; an empty array for a NULL column, nothing when there is no such row.
    // Throws CDBException.
    std::optional<QByteArray> ReadDocument(CDatabase& db) const;
    // Whether someone holds the document open (CDocumentMark); no row means not in use, and
    // a mark whose every holder is gone (DocumentMarks) does not count.
    bool IsInUse(CDatabase& db) const { return Holder(db).has_value(); }
    // Who holds it: his login, empty when the mark does not say; nothing when nobody holds it
    // (or it cannot be read).
    std::optional<QString> Holder(CDatabase& db) const;
    // The same for a save that holds the row: a mark that cannot be read throws CDBException
    // rather than count as free.
    std::optional<QString> HeldBy(CDatabase& db) const;
    // Whether the row's in-use flag says yes, read as every yes/no column is read whatever
    // form another program stored; no row says no. Throws CDBException.
    bool FlagSet(CDatabase& db) const;
    // Whether the row is there. Throws CDBException.
    bool Exists(CDatabase& db) const;
    // Holds the row until the transaction ends (its flag written over with itself), so that a
    // taking of its mark waits meanwhile; whether it is there. Throws CDBException.
    bool HoldRow(CDatabase& db) const;
    // A document known by its length and MD5 digest (hex), which the engine works out for a
    // column, so that a stored document is compared without reading it back; no document has
    // length 0 and no digest.
    struct Fingerprint
    {
        qint64 length = 0;
        QString digest;
        bool operator==(const Fingerprint&) const = default;
    };
    static Fingerprint FingerprintOf(const QByteArray& bytes);
    // The document column's; nothing when there is no such row. Throws CDBException.
    std::optional<Fingerprint> ReadFingerprint(CDatabase& db) const;
    // Whether the document column reads back as exactly these bytes (an empty array: the row
    // has no document). Throws CDBException.
    bool Holds(CDatabase& db, const QByteArray& bytes) const;
    // Writes the document column, and the flag when given, in one transaction. False, with
    // the database's reason in *error, when the database refused, the row is gone, the
    // column does not read back as the bytes given, or the commit failed: nothing has
    // changed then. An empty document is refused: no write takes a row's document away. With
    // unchangedFrom, only a row whose document is still that one is written. onlyWhileFree, for a
    // writer that holds no mark of the row (an edit kept from an earlier run): refused in the
    // words of DocumentInUseRefusal while another user has the document open.
    bool Write(CDatabase& db, const std::optional<QByteArray>& document, std::optional<bool> inUse,
               QString* error = nullptr, const Fingerprint* unchangedFrom = nullptr, bool onlyWhileFree = false) const;
    const QString& table() const { return m_table; }
    const QList<QPair<QString, QVariant>>& key() const { return m_key; }

    // The row as text (its table, document column and key), kept where the program finds it
    // again, and the row read back from it: nothing when the text does not name a row in
    // bracketed names, so that a text written by hand never changes what a statement does.
    QString Identity() const;
    static std::optional<CDocumentRow> FromIdentity(const QString& identity);
    // The key alone as text, and read back (empty when it is not bracketed names).
    static QString KeyText(const QList<QPair<QString, QVariant>>& key);
    static QList<QPair<QString, QVariant>> KeyFromText(const QString& text);

    // The condition that finds the row, its values added to params.
    QString KeyCondition(std::vector<QVariant>& params) const { return where(params); }

private:
    QString where(std::vector<QVariant>& params) const;
    // Selects the columns of the row: false when there is no such row. Throws CDBException.
    bool selectRow(OdbcStatement& st, CDatabase& db, const QString& columns) const;

    QString m_table;
    QString m_column;
    QList<QPair<QString, QVariant>> m_key;
};

// One document of a list: its description, its type and where a linked one is.
struct CDocumentListRow
{
    QString description;
    QString type;
    QString location;
};

// The documents of one owner (the columns that name it, as parameters) as the documents
// pages list them. Throws CDBException.
QList<CDocumentListRow> ReadDocumentList(CDatabase& db, const QString& table,
                                         const QList<QPair<QString, QVariant>>& owner);
// Whether the owner already has a document of that description in any case; the one named
// except (a document being renamed) does not count. Throws CDBException: a list that cannot
// be read never passes a name as free.
bool DocumentDescriptionTaken(CDatabase& db, const QString& table, const QList<QPair<QString, QVariant>>& owner,
                              const QString& description, const QString& except = QString());

// The words for a document another user deleted while this user chose it.
QString DocumentDeletedMessage();

// The words for a save of a document's row refused while another user has it open (holder:
// his login, empty when the mark does not say).
QString DocumentInUseRefusal(const QString& holder);

// Why the database refused a write of a document's row: in words naming the database when
// it takes no changes, else the driver's.
QString DocumentWriteRefusal(CDatabase& db, const CDBException& e);

// A container's bytes for its column; nothing, with the reason shown, when the container
// cannot be written: such a document is never stored.
std::optional<QByteArray> DocumentBytes(const COleContainer& container);

// A document's description and notes, as its properties read them or as the user typed them.
struct CDocumentProperties
{
    QString description;
    QString notes; // null: the row held none
};

// How a write of a document's properties went.
enum class PropertiesWritten { Yes, Changed, Gone, Refused };

// Writes the description and notes typed over those the properties read, in the caller's
// transaction under the owner's hold. The row is held and read again first: one another user
// has open is refused in words (a rename would carry his mark to a name his release never
// finds, and his edit could not be stored); one another user changed
// since (its notes, or its description's letters) is refused in the words of a record changed
// by another user, and asRead becomes what it holds now, so that the properties can stand
// again as typed and their OK writes over what the user was told of; one renamed or deleted
// meanwhile is gone. The update names the row as read too. A row flagged by holders who are all
// gone (a release the database refused, a program killed) is written free: their notes go
// and its flag is cleared with the write. Every refusal is shown.
PropertiesWritten WriteDocumentProperties(CDatabase& db, const QString& table,
                                          const QList<QPair<QString, QVariant>>& owner, CDocumentProperties& asRead,
                                          const CDocumentProperties& typed);

// Runs one statement of the document windows, its values as parameters, in a transaction of
// its own (or the caller's); when the database refuses, its text is shown and nothing has
// changed. A statement that stores a document names its row: the row must then hold exactly
// those bytes before the transaction is committed.
bool ExecuteDocumentStatement(CDatabase& db, const QString& sql, const std::vector<QVariant>& params,
                              const CDocumentRow* stored = nullptr, const QByteArray& document = {});
