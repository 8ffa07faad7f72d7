#include "DocumentRow.h"

#include "CodeReferences.h"
#include "DBException.h"
#include "Database.h"
#include "DatabaseIdentity.h"
#include "DocumentMark.h"
#include "DocumentMarks.h"
#include "EmployeeTables.h"
#include "ExactlyAsRead.h"
#include "MessageBox.h"
#include "OdbcStatement.h"
#include "OleContainer.h"
#include "SavePause.h"
#include "SqlRewriter.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>


CDocumentRow::CDocumentRow(QString table, QString documentColumn, QList<QPair<QString, QVariant>> key)
    : m_table(std::move(table)), m_column(std::move(documentColumn)), m_key(std::move(key))
{
}

namespace {

QString DocumentRowWhere(const QList<QPair<QString, QVariant>>& columns, std::vector<QVariant>& params)
{
    QStringList conditions;
    for (const auto& [column, value] : columns) {
        conditions << column + QStringLiteral(" = ?");
        params.push_back(value);
    }
    return conditions.join(QStringLiteral(" AND "));
}

} // namespace

QString CDocumentRow::where(std::vector<QVariant>& params) const
{
    return DocumentRowWhere(m_key, params);
}

namespace {

bool isBracketedName(const QString& name)
{
    static const QRegularExpression bracketed(QStringLiteral("^\\[[A-Za-z0-9_ -]+\\]$"));
    return bracketed.match(name).hasMatch();
}

QJsonArray keyArray(const QList<QPair<QString, QVariant>>& key)
{
    QJsonArray pairs;
    for (const auto& [column, value] : key)
        pairs.append(QJsonArray{column, QJsonValue::fromVariant(value)});
    return pairs;
}

QList<QPair<QString, QVariant>> keyFromArray(const QJsonArray& pairs)
{
    QList<QPair<QString, QVariant>> key;
    for (const QJsonValue& pair : pairs) {
        const QJsonArray item = pair.toArray();
        const QString column = item.at(0).toString();
        if (item.size() != 2 || !isBracketedName(column))
            return {};
        const QJsonValue value = item.at(1);
        key << qMakePair(column, value.isDouble() ? QVariant(qlonglong(value.toDouble())) : value.toVariant());
    }
    return key;
}

} // namespace

QString CDocumentRow::KeyText(const QList<QPair<QString, QVariant>>& key)
{
    return QString::fromUtf8(QJsonDocument(keyArray(key)).toJson(QJsonDocument::Compact));
}

QList<QPair<QString, QVariant>> CDocumentRow::KeyFromText(const QString& text)
{
    return keyFromArray(QJsonDocument::fromJson(text.toUtf8()).array());
}

QString CDocumentRow::Identity() const
{
    const QJsonObject row{{QStringLiteral("table"), m_table},
                          {QStringLiteral("column"), m_column},
                          {QStringLiteral("key"), keyArray(m_key)}};
    return QString::fromUtf8(QJsonDocument(row).toJson(QJsonDocument::Compact));
}

std::optional<CDocumentRow> CDocumentRow::FromIdentity(const QString& identity)
{
    const QJsonObject row = QJsonDocument::fromJson(identity.toUtf8()).object();
    const QString table = row.value(QStringLiteral("table")).toString();
    const QString column = row.value(QStringLiteral("column")).toString();
    const QList<QPair<QString, QVariant>> key = keyFromArray(row.value(QStringLiteral("key")).toArray());
    if (!isBracketedName(table) || !isBracketedName(column) || key.isEmpty())
        return std::nullopt;
    return CDocumentRow(table, column, key);
}

bool CDocumentRow::selectRow(OdbcStatement& st, CDatabase& db, const QString& columns) const
{
    std::vector<QVariant> params;
    st.prepare(db.rewrite(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(columns, m_table, where(params))));
    st.bindParameters(params);
    st.execute();
    return st.fetch();
}

std::optional<QByteArray> CDocumentRow::ReadDocument(CDatabase& db) const
{
    OdbcStatement st(db);
    if (!selectRow(st, db, m_column))
        return std::nullopt;
    return st.getBinary(1);
}

std::optional<QString> CDocumentRow::Holder(CDatabase& db) const
{
    try {
        return HeldBy(db);
    } catch (const CDBException&) {
        return std::nullopt;
    }
}

std::optional<QString> CDocumentRow::HeldBy(CDatabase& db) const
{
    if (!FlagSet(db))
        return std::nullopt;
    QList<DocumentMarks::Note> notes;
    try {
        notes = DocumentMarks::NotesOf(db, m_table, m_key);
    } catch (const CDBException&) {
        // Held by someone the mark does not name.
    }
    if (notes.isEmpty())
        return QString();
    for (const DocumentMarks::Note& note : notes)
        if (!DocumentMarks::Gone(note))
            return note.user;
    return std::nullopt;
}

bool CDocumentRow::FlagSet(CDatabase& db) const
{
    OdbcStatement st(db);
    return selectRow(st, db, QStringLiteral("[InUse]")) && st.getFlag(1);
}

bool CDocumentRow::Exists(CDatabase& db) const
{
    OdbcStatement st(db);
    return selectRow(st, db, QStringLiteral("1"));
}

bool CDocumentRow::HoldRow(CDatabase& db) const
{
    std::vector<QVariant> params;
    OdbcStatement hold(db);
    hold.prepare(db.rewrite(QStringLiteral("UPDATE %1 SET [InUse] = [InUse] WHERE %2").arg(m_table, where(params))));
    hold.bindParameters(params);
    hold.execute();
    return hold.rowCount() > 0;
}

CDocumentRow::Fingerprint CDocumentRow::FingerprintOf(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return {};
    return {bytes.size(), QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex())};
}

std::optional<CDocumentRow::Fingerprint> CDocumentRow::ReadFingerprint(CDatabase& db) const
{
    // Worked out by the engine (the program's SQLite extension gives SQLite the md5()
    // PostgreSQL has), so that a document is not read back whole.
    OdbcStatement st(db);
    if (!selectRow(st, db, QStringLiteral("length(%1), md5(%1)").arg(m_column)))
        return std::nullopt;
    const qint64 length = st.getText(1).toLongLong();
    const QString digest = st.getText(2);
    if (length == 0)
        return Fingerprint{};
    return Fingerprint{length, digest};
}

bool CDocumentRow::Holds(CDatabase& db, const QByteArray& bytes) const
{
    const std::optional<Fingerprint> held = ReadFingerprint(db);
    return held && *held == FingerprintOf(bytes);
}

namespace {

const QString kNotStoredWhole = QStringLiteral("The document did not reach the database whole.");
const QString kNotWritten = QStringLiteral("The document could not be written.");
const QString kNotCommitted = QStringLiteral("The database did not commit the change.");
const QString kRenamed = QStringLiteral("The document was renamed or deleted meanwhile.");
// The properties stand again as typed after this refusal, so the words say what the user can
// do there rather than send him to close a window.
const QString kPropertiesChanged = QStringLiteral(
    "Another user has changed this document's name or notes since you opened its properties. What "
    "you typed is still there: press OK to store it over their change, or Cancel to keep theirs.");

// Why a database refused a write, by the engine's own codes: SQLite's SQLITE_READONLY (8,
// and its extended codes, in the low byte) for a file or folder it may not write;
// PostgreSQL's read_only_sql_transaction (25006) for a server or session that takes no
// changes, and insufficient_privilege (42501) for a login that may not change the table.
// Empty for any other refusal, which the driver's words say.
QString writeRefusal(CDatabase& db, const CDBException& e)
{
    if (!db.IsOpen())
        return QString();
    // A name another user gave his row meanwhile: the program's words, not the driver's.
    if (e.isDuplicateKey())
        return QStringLiteral("Record already exists");
    const QString database = DatabaseIdentity::Described(db);
    // A file-size limit or a full disk the data layer has said in words already.
    if (db.engine() == SqlEngine::SQLite && (e.nativeError() & 0xff) == 8)
        return QStringLiteral("The database %1 cannot be written: it is read-only (its file, or the folder the file "
                              "is in, may not be written).")
            .arg(database);
    if (db.engine() == SqlEngine::PostgreSQL && e.sqlState() == QLatin1String("25006"))
        return QStringLiteral("The database %1 cannot be written: it is read-only (the server takes no changes).")
            .arg(database);
    if (db.engine() == SqlEngine::PostgreSQL && e.sqlState() == QLatin1String("42501"))
        return QStringLiteral("The database %1 cannot be written: the database user may not change its documents.")
            .arg(database);
    return QString();
}

} // namespace

QString DocumentDeletedMessage()
{
    return QStringLiteral("The document has been deleted by another user.");
}

QString DocumentInUseRefusal(const QString& holder)
{
    return QStringLiteral("The document is in use by another user, so nothing of it has been changed. Try again "
                          "once it is closed.") +
           CDocumentMark::HeldBy(holder);
}

QString DocumentWriteRefusal(CDatabase& db, const CDBException& e)
{
    const QString refusal = writeRefusal(db, e);
    return refusal.isEmpty() ? e.m_strError : refusal;
}

namespace {

// Runs the statement, and the check that the row named holds the document it stored, in a
// transaction of their own (or the caller's) and commits inside the same guard: whatever
// fails, nothing is kept and the reason is given.
bool RunDocumentStatement(CDatabase& db, const QString& sql, const std::vector<QVariant>& params, bool oneRow,
                          const CDocumentRow* stored, const std::optional<QByteArray>& document,
                          QString* error, const QString& noRow = kRenamed, bool onlyWhileFree = false)
{
    const bool ownTransaction = !db.InTransaction();
    try {
        if (ownTransaction && !db.BeginTrans())
            throw CDBException(db.BeginRefusal().isEmpty()
                                   ? QStringLiteral("The database connection is not open.")
                                   : db.BeginRefusal(),
                               QStringLiteral("08003"));
        // On SQLite the save takes the write lock before its pause, as every save holds before
        // it waits: another user's save under way meets it here, and never at the write after.
        if (ownTransaction && stored && !stored->key().isEmpty() && db.engine() == SqlEngine::SQLite) {
            OdbcStatement lock(db);
            lock.execDirect(db.rewrite(QStringLiteral("UPDATE %1 SET %2 = %2 WHERE 1 = 0")
                                           .arg(stored->table(), stored->key().constFirst().first)));
        }
        // A writer that holds no mark of the row holds the row before he reads its mark, so
        // that nobody opens it between the reading and the write.
        if (onlyWhileFree && stored) {
            stored->HoldRow(db);
            if (const std::optional<QString> holder = stored->HeldBy(db))
                throw CDBException(DocumentInUseRefusal(*holder));
        }
        {
            PauseBeforeWrite();
            HoldCodesOfStatement(db, sql, params);
            OdbcStatement st(db);
            st.prepare(db.rewrite(sql));
            st.bindParameters(params);
            st.execute();
            if (oneRow && st.rowCount() != 1)
                throw CDBException(noRow);
        }
        // A write that does not read back as written is not a write.
        if (stored && document && !stored->Holds(db, *document))
            throw CDBException(kNotStoredWhole);
        if (ownTransaction && !db.CommitTrans())
            throw CDBException(kNotCommitted);
        return true;
    } catch (const CDBException& e) {
        if (ownTransaction)
            db.Rollback();
        else
            db.noteFailedStatement();
        if (error) {
            const QString refusal = writeRefusal(db, e);
            *error = refusal.isEmpty() ? e.m_strError : refusal;
        }
        return false;
    }
}

} // namespace

bool CDocumentRow::Write(CDatabase& db, const std::optional<QByteArray>& document, std::optional<bool> inUse,
                         QString* error, const Fingerprint* unchangedFrom, bool onlyWhileFree) const
{
    if (document && document->isEmpty()) {
        if (error)
            *error = QStringLiteral("The document is empty.");
        return false;
    }
    QStringList sets;
    std::vector<QVariant> params;
    if (document) {
        sets << m_column + QStringLiteral(" = ?");
        params.push_back(*document);
    }
    if (inUse) {
        sets << QStringLiteral("[InUse] = ?");
        params.push_back(*inUse);
    }
    if (sets.isEmpty())
        return true;
    // An update of one row that must be there, or nothing is kept: an employee's document row
    // goes with him under his delete's hold, so a write after it finds no row and is refused.
    const EmployeeWriteNeedsNoHold oneRowThatMustBeThere("updates only a row that is there");
    QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(m_table, sets.join(QStringLiteral(", ")), where(params));
    if (!unchangedFrom)
        return RunDocumentStatement(db, sql, params, true, this, document, error, kRenamed, onlyWhileFree);
    if (unchangedFrom->length == 0) {
        sql += QStringLiteral(" AND (%1 IS NULL OR length(%1) = 0)").arg(m_column);
    } else {
        sql += QStringLiteral(" AND length(%1) = ? AND md5(%1) = ?").arg(m_column);
        params.push_back(unchangedFrom->length);
        params.push_back(unchangedFrom->digest);
    }
    return RunDocumentStatement(db, sql, params, true, this, document, error,
                                QStringLiteral("The document was changed, renamed or deleted meanwhile."),
                                onlyWhileFree);
}

std::optional<QByteArray> DocumentBytes(const COleContainer& container)
{
    QByteArray bytes = container.Write();
    if (bytes.isEmpty()) {
        AfxMessageBox(kNotWritten, MB_OK | MB_ICONEXCLAMATION);
        return std::nullopt;
    }
    return bytes;
}

bool ExecuteDocumentStatement(CDatabase& db, const QString& sql, const std::vector<QVariant>& params,
                              const CDocumentRow* stored, const QByteArray& document)
{
    QString error;
    const bool done = RunDocumentStatement(db, sql, params, false, stored, document, &error);
    if (!done)
        AfxMessageBox(error, MB_OK | MB_ICONEXCLAMATION);
    return done;
}

PropertiesWritten WriteDocumentProperties(CDatabase& db, const QString& table,
                                          const QList<QPair<QString, QVariant>>& owner, CDocumentProperties& asRead,
                                          const CDocumentProperties& typed)
{
    QList<QPair<QString, QVariant>> key = owner;
    key.append({QStringLiteral("[Description]"), asRead.description});
    std::optional<CDocumentProperties> now;
    std::optional<QString> holder;
    // The notes of a flag whose every holder is gone (a release the database refused, a program
    // killed): they mark nothing, and go with the write.
    std::optional<QList<DocumentMarks::Note>> leftBehind;
    try {
        // The row held before its mark is read: another user's opening, which takes the mark in
        // this row, waits until the save has ended, and the mark is never carried to a new name
        // while its holder's release looks for the old one.
        const CDocumentRow row(table, QString(), key);
        row.HoldRow(db);
        std::vector<QVariant> params;
        OdbcStatement st(db);
        st.prepare(db.rewrite(
            QStringLiteral("SELECT [Description], [Notes] FROM %1 WHERE %2").arg(table, DocumentRowWhere(key, params))));
        st.bindParameters(params);
        st.execute();
        if (st.fetch())
            now = CDocumentProperties{st.getText(1), st.getText(2)};
        if (now)
            holder = row.HeldBy(db);
        if (now && !holder && row.FlagSet(db))
            leftBehind = DocumentMarks::NotesOf(db, table, key);
    } catch (const CDBException& e) {
        AfxMessageBox(DocumentWriteRefusal(db, e), MB_OK | MB_ICONEXCLAMATION);
        return PropertiesWritten::Refused;
    }
    if (!now) {
        AfxMessageBox(kRenamed, MB_OK | MB_ICONEXCLAMATION);
        return PropertiesWritten::Gone;
    }
    if (holder) {
        AfxMessageBox(DocumentInUseRefusal(*holder), MB_OK | MB_ICONEXCLAMATION);
        return PropertiesWritten::Refused;
    }
    // Compared letter for letter: the database's comparison ignores case.
    if (now->description != asRead.description || now->notes != asRead.notes) {
        asRead = *now;
        AfxMessageBox(kPropertiesChanged, MB_OK | MB_ICONEXCLAMATION);
        return PropertiesWritten::Changed;
    }
    // Written free of a mark its holders left: renamed with the flag and their notes, the row
    // would stay in use under its new name for everyone, with no note any release clears.
    try {
        if (leftBehind && !DocumentMarks::DropGone(db, table, key, *leftBehind)) {
            AfxMessageBox(DocumentInUseRefusal(QString()), MB_OK | MB_ICONEXCLAMATION);
            return PropertiesWritten::Refused;
        }
    } catch (const CDBException& e) {
        AfxMessageBox(DocumentWriteRefusal(db, e), MB_OK | MB_ICONEXCLAMATION);
        return PropertiesWritten::Refused;
    }
    std::vector<QVariant> params{typed.description, typed.notes};
    if (leftBehind)
        params.push_back(false);
    QString where = DocumentRowWhere(key, params);
    if (asRead.notes.isEmpty()) {
        where += QStringLiteral(" AND ([Notes] IS NULL OR [Notes] = ?)");
        params.push_back(QStringLiteral(""));
    } else {
        where += QStringLiteral(" AND ") + ExactlyAsRead(db, QStringLiteral("[Notes]"), asRead.notes, params);
    }
    QString error;
    if (RunDocumentStatement(
            db,
            QStringLiteral("UPDATE %1 SET [Description] = ?, [Notes] = ?%2 WHERE %3")
                .arg(table, leftBehind ? QStringLiteral(", [InUse] = ?") : QString(), where),
            params, true, nullptr, std::nullopt, &error, kPropertiesChanged))
        return PropertiesWritten::Yes;
    AfxMessageBox(error, MB_OK | MB_ICONEXCLAMATION);
    return PropertiesWritten::Refused;
}

QList<CDocumentListRow> ReadDocumentList(CDatabase& db, const QString& table,
                                         const QList<QPair<QString, QVariant>>& owner)
{
    std::vector<QVariant> params;
    const QString sql = QStringLiteral("SELECT [Description], [ClassType], [Location] FROM %1 WHERE %2")
                            .arg(table, DocumentRowWhere(owner, params));
    OdbcStatement st(db);
    st.prepare(db.rewrite(sql));
    st.bindParameters(params);
    st.execute();
    QList<CDocumentListRow> rows;
    while (st.fetch()) {
        CDocumentListRow row;
        row.description = st.getText(1);
        row.type = st.getText(2);
        row.location = st.getText(3);
        rows << row;
    }
    return rows;
}

bool DocumentDescriptionTaken(CDatabase& db, const QString& table, const QList<QPair<QString, QVariant>>& owner,
                              const QString& description, const QString& except)
{
    if (!except.isEmpty() && description.compare(except, Qt::CaseInsensitive) == 0)
        return false;
    // Compared here rather than in SQL, so that the engines' collations cannot differ.
    for (const CDocumentListRow& row : ReadDocumentList(db, table, owner))
        if (row.description.compare(description, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
