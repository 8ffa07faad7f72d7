/*
 * Runs a query over ODBC, brings its rows into the member variables of a recordset, and writes
 * changed members back as INSERT, UPDATE or DELETE. A fetched row passes from the driver into
 * shared buffers, then into the row cache unless the set is forward-only, and reaches the members
 * through DoFieldExchange; a write fills the buffers from the members again. The set must be open
 * before it is moved or written, and Update needs a preceding AddNew or Edit. UPDATE and DELETE
 * look for the row by the values it was read with, so a conflicting change makes them match
 * nothing and fail.
 */
#include "Recordset.h"

#include "ColumnKind.h"
#include "DBException.h"
#include "Database.h"
#include "ExactlyAsRead.h"
#include "LongBinary.h"
#include "ExecuteSqlMark.h"
#include "OdbcStatement.h"
#include "RecordConflict.h"
#include "SqlScan.h"

#include <QDateTime>
#include <QLocale>
#include <cstring>
#include <sqlext.h>

namespace {

// Values a member takes after AddNew until the caller sets it: an untouched member is
// written as NULL, while a member set to 0 is written as 0.
constexpr long kLongNotSet = 0x4a4d4120L;
constexpr int kIntNotSet = 0x7EE4;
constexpr unsigned char kByteNotSet = 255;
constexpr float kSingleNotSet = -9.123e19f;
constexpr double kDoubleNotSet = -9.123e19;

constexpr int kLongTextThreshold = 8000; // longer text columns are read in chunks

// Gives the same 19-character form that writeValue gives a QDateTime, for example "2024-03-05
// 07:08:09". The fraction is dropped, so a value read and a value written compare to the second.
QString timestampText(const TIMESTAMP_STRUCT& ts)
{
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", ts.year, ts.month, ts.day, ts.hour, ts.minute,
                             ts.second);
}

// An invalid date gives an all-zero structure, whose month 0 is what writeValue takes as NULL for
// a timestamp member. Milliseconds are not carried over, in step with the text sent to the
// database.
TIMESTAMP_STRUCT toTimestamp(const QDateTime& dt)
{
    TIMESTAMP_STRUCT ts{};
    if (!dt.isValid())
        return ts;
    const QDate d = dt.date();
    const QTime t = dt.time();
    ts.year = static_cast<SQLSMALLINT>(d.year());
    ts.month = static_cast<SQLUSMALLINT>(d.month());
    ts.day = static_cast<SQLUSMALLINT>(d.day());
    ts.hour = static_cast<SQLUSMALLINT>(t.hour());
    ts.minute = static_cast<SQLUSMALLINT>(t.minute());
    ts.second = static_cast<SQLUSMALLINT>(t.second());
    return ts;
}

// A structure of zeros gives an invalid QDateTime, because month 0 makes no valid QDate;
// writeValue then treats the member as NULL.
QDateTime fromTimestamp(const TIMESTAMP_STRUCT& ts)
{
    return QDateTime(QDate(ts.year, ts.month, ts.day), QTime(ts.hour, ts.minute, ts.second));
}

// "[table].[col]" or "col" -> "[col]"
QString bareColumn(const QByteArray& name)
{
    // The separator "].[" is looked for first, so that a dot inside brackets does not split a
    // name: "[Orders].[Id]" gives "[Id]", "Orders.Id" gives "[Id]", and "[a.b]" stays whole.
    QString n = QString::fromUtf8(name).trimmed();
    const qsizetype dot = n.lastIndexOf(QLatin1String("].["));
    if (dot >= 0)
        n = n.mid(dot + 2);
    else if (!n.startsWith(QLatin1Char('[')) && n.contains(QLatin1Char('.')))
        n = n.mid(n.lastIndexOf(QLatin1Char('.')) + 1);
    if (!n.startsWith(QLatin1Char('[')))
        n = QLatin1Char('[') + n + QLatin1Char(']');
    return n;
}

// A text the driver gives of a result column (the name of its own table, its name there);
// empty when it gives none.
QString resultColumnText(OdbcStatement& st, int column, unsigned short field)
{
    SQLWCHAR text[256] = {};
    SQLSMALLINT bytes = 0;
    if (!SQL_SUCCEEDED(SQLColAttributeW(st.handle(), static_cast<SQLUSMALLINT>(column), field, text,
                                        sizeof text - sizeof(SQLWCHAR), &bytes, nullptr)))
        return {};
    // The driver reports the full length even when the text did not fit, so the count is held to
    // the 255 characters that the array can carry besides its terminator.
    const qsizetype chars = qMin<qsizetype>(qMax<qsizetype>(0, bytes / qsizetype(sizeof(SQLWCHAR))), 255);
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(text), chars);
}

// Strips one pair of brackets or double quotes, since the catalogue lookup through columnKind is
// given bare names while the SQL built here uses bracketed ones. A name with neither is returned
// as it is.
QString unbracket(const QString& name)
{
    if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
        return name.mid(1, name.size() - 2);
    if (name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))
        return name.mid(1, name.size() - 2);
    return name;
}

} // namespace

// What the set knows of one exchanged member: where its column lies in the result and in the row
// buffer, its NULL and dirty state, and the values an edit is compared with. When columns are
// bound, the driver holds the address of the indicator, so the field list must not be rebuilt or
// moved while rows are still being fetched.
struct CRecordset::Field {
    int column = 1; // in the result, from 1
    QByteArray name;
    RfxKind kind = RfxKind::Text;
    void* value = nullptr;
    int maxLength = 0;
    // Start and size, in bytes, of the field's slot in m_buffer. A field read as long data has
    // size 0 and keeps its value in longData instead.
    int offset = 0;
    int size = 0;
    SQLSMALLINT cType = SQL_C_WCHAR;
    bool isLong = false;
    // Byte length of the value as the driver gives it, or SQL_NULL_DATA. It can exceed the slot,
    // or be SQL_NO_TOTAL, when the value was cut, so code that reads the slot limits it first.
    SQLLEN indicator = SQL_NULL_DATA;
    QByteArray longData;
    // Set when only the start of the value was read. Such a field is left out of the search for
    // the row, because the part held would not equal the stored value.
    bool truncated = false;
    // A number is written as NULL while this is set and the member still equals nullValue. With
    // nullValue 0, a member left at 0 stays NULL, and one set to 5 is written as 5.
    bool statusNull = true;
    QVariant nullValue;
    // Forces the column into the next UPDATE even if its value equals the one captured at Edit.
    bool explicitDirty = false;
    QVariant original;     // the value as it would be written, at Edit
    QVariant originalRead; // the value as read, for finding the row again
    bool autoUnique = false;
    bool textColumn = false; // the result column holds text (memos bound as long binary)
    bool longTextColumn = false; // the column is a memo, whatever the member's declared length

    // A long text column (a memo) is found as read like a short one, compared whole: another
    // user's notes saved since the window read them would otherwise be written over unseen.
    // Long binary data (pictures, documents) is not compared.
    bool longText() const
    {
        return isLong && (kind == RfxKind::Text || (kind == RfxKind::LongBinary && textColumn));
    }
};

// Each call moves on to the next field and the next result column. A field is therefore known by
// its position, and DoFieldExchange has to make the same calls in the same order for every
// operation, matching the order of the selected columns.
void CFieldExchange::exchange(const char* name, RfxKind kind, void* value, int maxLength)
{
    m_prs->handleField(this, name, kind, value, maxLength);
    ++m_nField;
    ++m_nColumn;
}

CRecordset::CRecordset(CDatabase* database) : m_pDatabase(database) {}

CRecordset::~CRecordset()
{
    // Closing in the destructor body releases the statements before any data member is destroyed,
    // including a connection that the set opened for itself.
    Close();
}

QString CRecordset::GetDefaultConnect()
{
    return QStringLiteral("ODBC;");
}

// Open falls back on this when it is called without a statement. It may be a bare table name,
// which buildSql turns into a SELECT of the described columns.
QString CRecordset::GetDefaultSQL()
{
    return QString();
}

void CRecordset::DoFieldExchange(CFieldExchange*) {}

bool CRecordset::IsOpen() const
{
    return m_open;
}

// Drops the result, the cached rows and the prepared write statements, and leaves both BOF and EOF
// set so that there is no current row. The field list, the base statement and a connection opened
// by the set are kept, and the members keep their last values.
void CRecordset::Close()
{
    m_stmt.reset();
    m_writeStatements.clear();
    m_insertSql.clear();
    m_insertColumns.clear();
    m_cache.clear();
    m_deleted.clear();
    m_open = false;
    m_bBOF = m_bEOF = true;
    m_pos = -1;
    m_editMode = noMode;
    m_rowBeforeUpdate.clear();
    m_endReached = false;
    m_rowsSeen = 0;
}

// Field descriptions and buffer go together, since the offsets in one refer to the other. Until
// describeFields runs again, exchanges other than Describe find no field and leave the members
// alone.
void CRecordset::resetFields()
{
    m_fields.clear();
    m_buffer.clear();
}

bool CRecordset::Open(unsigned openType, const QString& sql, unsigned options)
{
    Close();
    m_openType = openType == useDefaultType ? m_nDefaultType : openType;
    m_options = options;
    // A set built without a database opens its own once and keeps it for later calls. m_pDatabase
    // is assigned after OpenEx has succeeded, so a failed connection is tried again at the next
    // Open.
    if (!m_pDatabase) {
        m_ownDatabase = std::make_unique<CDatabase>();
        m_ownDatabase->OpenEx(GetDefaultConnect());
        m_pDatabase = m_ownDatabase.get();
    }
    try {
        // The fields come first because buildSql may need their names, and the table name has to
        // be known before execute, which uses it to look up the column types.
        describeFields();
        m_strSQL = buildSql(sql.isEmpty() ? GetDefaultSQL() : sql);
        // Kept as the caller gave it, without filter or sort. Requery can then apply m_strFilter
        // and m_strSort as they stand at that moment, and an empty statement falls back on
        // GetDefaultSQL again.
        m_baseSQL = sql;
        m_tableName = SqlScan::singleTable(m_strSQL);
        execute();
    } catch (...) {
        // A failure halfway leaves no partial result behind: the set is closed again before the
        // error goes on to the caller.
        Close();
        throw;
    }
    m_open = true;
    return true;
}

// A text that is not a SELECT is taken as the table: "[Orders]" with the fields "[Id]" and
// "[Name]" becomes "SELECT [Id],[Name] FROM [Orders]". Column order follows the exchange order,
// which is what makes the field positions match the result.
QString CRecordset::buildSql(const QString& sql) const
{
    QString statement = sql.trimmed();
    if (!SqlScan::isSelect(statement)) {
        QStringList columns;
        for (const Field& f : m_fields)
            columns << QString::fromUtf8(f.name);
        statement = QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QLatin1Char(',')), statement);
    }
    return SqlScan::withFilterAndSort(statement, m_strFilter, m_strSort);
}

// Rebuilds the field list by running DoFieldExchange in Describe mode. The descriptions start
// without offsets, sizes or column types, so describeTextColumns and bindColumns have to follow
// before rows are read.
void CRecordset::describeFields()
{
    m_fields.clear();
    CFieldExchange fx(CFieldExchange::Describe, this);
    DoFieldExchange(&fx);
}

void CRecordset::execute()
{
    // Builds a new statement on each attempt, because one belonging to a lost connection cannot be
    // used again. Without parameters the text is executed directly; otherwise it is prepared and
    // the values are bound first.
    const auto run = [this] {
        m_stmt = std::make_unique<OdbcStatement>(*m_pDatabase);
        if (m_params.empty()) {
            m_stmt->execDirect(m_pDatabase->rewrite(m_strSQL));
            return;
        }
        m_stmt->prepare(m_pDatabase->rewrite(m_strSQL));
        m_stmt->bindParameters(m_params);
        m_stmt->execute();
    };
    try {
        run();
    } catch (const CDBException& e) {
        // A read that finds the connection lost (the server restarted) reads again on the
        // connection made anew: it wrote nothing, so nothing is done twice.
        if (!e.isConnectionLost() || m_pDatabase->InTransaction())
            throw;
        // Tried once more only; a second failure reaches the caller. Inside a transaction there is
        // no second attempt, as the work done earlier in it went with the connection.
        run();
    }
    // The order matters: the fields are described again after PreBindFields, the text columns are
    // found from that new list, and bindColumns needs to know which of them are memos before it
    // lays out the buffer.
    PreBindFields();
    describeFields();
    describeTextColumns();
    bindColumns();
    if (!(m_options & readOnly)) {
        for (size_t i = 0; i < m_fields.size(); ++i) {
            // The value stays SQL_FALSE if the driver does not answer. The flag lets an insert
            // fetch a generated key and keeps holdAsRead from assigning to such a column; a
            // read-only set skips the question.
            SQLLEN autoUnique = SQL_FALSE;
            SQLColAttributeW(m_stmt->handle(), static_cast<SQLUSMALLINT>(m_fields[i].column),
                             SQL_DESC_AUTO_UNIQUE_VALUE, nullptr, 0, nullptr, &autoUnique);
            m_fields[i].autoUnique = autoUnique == SQL_TRUE;
        }
    }
    m_cache.clear();
    m_deleted.clear();
    m_endReached = false;
    m_rowsSeen = 0;
    m_pos = -1;
    m_bBOF = m_bEOF = false;
    // The first row is read at once, so a set just opened either stands on a row or has BOF and
    // EOF both set. A forward-only set keeps just the buffers, while the other types put the row
    // in the cache.
    if (m_openType == forwardOnly) {
        if (fetchRow()) {
            ++m_rowsSeen;
            fixup();
        } else {
            m_bBOF = m_bEOF = true;
        }
    } else if (fetchIntoCache()) {
        m_pos = 0;
        fixup();
    } else {
        m_bBOF = m_bEOF = true;
    }
}

// The table's own description, not the result's: the SQLite driver describes the columns of
// an empty result as text, and a memo of a join's result as short text. A set over a join (a
// list's, a report's) asks the table the driver names as the column's own; a column no table
// holds (an alias, an expression) is as the result's description says.
void CRecordset::describeTextColumns()
{
    for (Field& f : m_fields) {
        if (f.kind != RfxKind::Text && f.kind != RfxKind::LongBinary)
            continue;
        // With a single table the field's own name is enough. For a join the driver is asked for
        // the base table and column, since the field may carry an alias.
        QString table = unbracket(m_tableName);
        QString name = unbracket(columnName(f));
        if (table.isEmpty()) {
            table = resultColumnText(*m_stmt, f.column, SQL_DESC_BASE_TABLE_NAME);
            name = resultColumnText(*m_stmt, f.column, SQL_DESC_BASE_COLUMN_NAME);
        }
        // Type 0 stands for "not known from a table" and leads to the result's own description
        // below.
        short type = table.isEmpty() || name.isEmpty() ? 0 : m_pDatabase->columnKind(table, name).sqlType;
        if (type == 0) {
            SQLLEN described = 0;
            SQLColAttributeW(m_stmt->handle(), static_cast<SQLUSMALLINT>(f.column), SQL_DESC_CONCISE_TYPE, nullptr,
                             0, nullptr, &described);
            type = static_cast<short>(described);
        }
        const ColumnKind column = ColumnKind::fromSqlType(type);
        f.textColumn = column.isText();
        f.longTextColumn = column.kind == ColumnKind::LongText;
    }
}

// Lays the fields out one after another in a single row buffer and, where possible, binds the
// columns to it. It runs once per executed statement, on a field list freshly described.
void CRecordset::bindColumns()
{
    const SQLSMALLINT columns = m_stmt->numResultCols();
    // Columns are numbered upward in exchange order, so the last field has the highest number and
    // checking it covers the others. A result with more columns than fields is accepted.
    if (!m_fields.empty() && columns < m_fields.back().column)
        throw CDBException(QStringLiteral("The query returns %1 columns but the recordset binds %2.")
                               .arg(columns)
                               .arg(m_fields.back().column));
    int offset = 0;
    bool anyLong = false;
    for (Field& f : m_fields) {
        int size = 0;
        switch (f.kind) {
        case RfxKind::Text:
            f.cType = SQL_C_WCHAR;
            // A memo is read whole whatever length the set's member declares.
            f.isLong = f.longTextColumn || f.maxLength > kLongTextThreshold;
            // Two bytes per UTF-16 unit and room for the terminator: a length of 50 takes 102
            // bytes. The same two bytes are subtracted wherever the text is read back.
            size = f.isLong ? 0 : (f.maxLength + 1) * 2;
            break;
        // Fetched as 64 bits whatever size long has on the platform; the exchange converts between
        // the two.
        case RfxKind::Long: f.cType = SQL_C_SBIGINT; size = 8; break;
        case RfxKind::Int: f.cType = SQL_C_SLONG; size = 4; break;
        case RfxKind::Byte: f.cType = SQL_C_UTINYINT; size = 1; break;
        case RfxKind::Bool: f.cType = SQL_C_BIT; size = 1; break;
        case RfxKind::Single: f.cType = SQL_C_FLOAT; size = 4; break;
        case RfxKind::Double: f.cType = SQL_C_DOUBLE; size = 8; break;
        case RfxKind::Date:
        case RfxKind::Timestamp: f.cType = SQL_C_TYPE_TIMESTAMP; size = sizeof(TIMESTAMP_STRUCT); break;
        case RfxKind::Binary: f.cType = SQL_C_BINARY; size = qMax(1, f.maxLength); break;
        case RfxKind::LongBinary: f.cType = SQL_C_BINARY; f.isLong = true; break;
        }
        anyLong = anyLong || f.isLong;
        f.offset = offset;
        f.size = size;
        // Rounds each slot up to a multiple of eight, so the next field starts at such an offset:
        // 102 bytes of text take 104, and a one-byte flag takes 8.
        offset += (size + 7) & ~7;
    }
    m_buffer = QByteArray(qMax(8, offset), '\0');
    // Long columns are read with SQLGetData after the fetch; drivers only allow that for
    // columns after the last bound one, so a set with any long column binds nothing and
    // reads every column that way.
    m_bound = !anyLong;
    if (!m_bound)
        return;
    // The driver keeps these addresses and writes through them at every fetch. Neither m_buffer
    // nor m_fields may be reallocated while this statement is still fetching.
    for (Field& f : m_fields)
        m_stmt->check(SQLBindCol(m_stmt->handle(), static_cast<SQLUSMALLINT>(f.column), f.cType,
                                 m_buffer.data() + f.offset, f.size, &f.indicator));
}

// On success the buffers hold the new row, but the members are unchanged until fixup runs. At the
// end of the result it returns false.
bool CRecordset::fetchRow()
{
    if (!m_stmt->fetch())
        return false;
    if (!m_bound)
        readUnbound(*m_stmt);
    return true;
}

// Reads the columns in ascending order, which drivers may insist on for SQLGetData; the field list
// is already in that order. Each column is read once per row, so its value has to be kept here.
void CRecordset::readUnbound(OdbcStatement& st)
{
    for (Field& f : m_fields) {
        const auto column = static_cast<SQLUSMALLINT>(f.column);
        if (f.isLong) {
            if (f.kind == RfxKind::Text) {
                const QString text = st.getText(column);
                // A null QString marks a database NULL, while an empty but non-null one is an
                // empty text with indicator 0. The difference counts later: one is searched for
                // with IS NULL, the other by its value.
                f.indicator = text.isNull() ? SQL_NULL_DATA : text.size() * 2;
                f.longData = QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
            } else if (f.textColumn) {
                // A memo is read as text and kept as its UTF-8 bytes: read as binary, the
                // PostgreSQL driver drops the last byte of a text longer than its first chunk,
                // so the window would show it cut and its row would never again be found as read.
                const QString text = st.getText(column);
                f.longData = text.isNull() ? QByteArray() : text.toUtf8();
                f.indicator = text.isNull() ? SQL_NULL_DATA : f.longData.size();
            } else {
                f.longData = st.getBinary(column);
                f.indicator = f.longData.isNull() ? SQL_NULL_DATA : f.longData.size();
            }
            continue;
        }
        st.check(SQLGetData(st.handle(), column, f.cType, m_buffer.data() + f.offset, f.size, &f.indicator));
    }
}

// Copies the buffered row into the members and resets their NULL, truncated and dirty states.
// Whoever replaces the buffers, by a fetch or by decodeRow, calls this to make the row visible.
void CRecordset::fixup()
{
    CFieldExchange fx(CFieldExchange::Fixup, this);
    DoFieldExchange(&fx);
}

// The reverse of fixup: fills the buffers from the members after a write. A following Edit or
// Delete then searches for the row by the values just written instead of the old ones.
void CRecordset::storeMembers()
{
    CFieldExchange fx(CFieldExchange::Store, this);
    DoFieldExchange(&fx);
}

// A row is kept as, per field, its indicator followed by the bytes it holds.
void CRecordset::encodeRow(QByteArray& out) const
{
    out.clear();
    for (const Field& f : m_fields) {
        qint64 indicator = f.indicator;
        const char* data = nullptr;
        qint64 length = 0;
        if (indicator != SQL_NULL_DATA) {
            if (f.isLong) {
                data = f.longData.constData();
                length = f.longData.size();
            } else {
                data = m_buffer.constData() + f.offset;
                length = f.size;
                if (f.kind == RfxKind::Text || f.kind == RfxKind::Binary)
                    length = (indicator == SQL_NO_TOTAL || indicator > f.size) ? f.size : indicator;
            }
        }
        out.append(reinterpret_cast<const char*>(&indicator), sizeof indicator);
        out.append(reinterpret_cast<const char*>(&length), sizeof length);
        if (length > 0)
            out.append(data, length);
    }
}

// Trusts its input to come from encodeRow with the same field layout and checks no bounds. For a
// NULL the old bytes stay in the slot, so readers must look at the indicator before the data.
void CRecordset::decodeRow(const QByteArray& in)
{
    const char* p = in.constData();
    for (Field& f : m_fields) {
        qint64 indicator = 0;
        qint64 length = 0;
        std::memcpy(&indicator, p, sizeof indicator);
        p += sizeof indicator;
        std::memcpy(&length, p, sizeof length);
        p += sizeof length;
        f.indicator = static_cast<SQLLEN>(indicator);
        if (f.isLong)
            f.longData = indicator == SQL_NULL_DATA ? QByteArray() : QByteArray(p, length);
        else if (length > 0)
            std::memcpy(m_buffer.data() + f.offset, p, length);
        p += length;
    }
}

// Reads one more row from the driver and appends it to the cache, with its deleted flag at the
// same index. The buffers then hold that row, not the one at m_pos; the caller still has to set
// the position and bring the members into line.
bool CRecordset::fetchIntoCache()
{
    // Once the end was seen the cursor is closed, so no further fetch may be made on it.
    if (m_endReached)
        return false;
    if (!fetchRow()) {
        m_endReached = true;
        m_stmt->closeCursor();
        return false;
    }
    m_cache.emplace_back();
    encodeRow(m_cache.back());
    m_deleted.push_back(false);
    ++m_rowsSeen;
    return true;
}

// Makes a cached row current: buffers, position and members change together. The caller has
// already checked that the index exists and that the row is not deleted.
void CRecordset::moveToCached(qsizetype index)
{
    decodeRow(m_cache[index]);
    m_pos = index;
    m_bBOF = m_bEOF = false;
    fixup();
}

// A forward-only set keeps no deleted flags, so the answer there is false even just after Delete.
bool CRecordset::IsDeleted() const
{
    return m_openType != forwardOnly && m_pos >= 0 && m_pos < static_cast<qsizetype>(m_deleted.size()) &&
           m_deleted[m_pos];
}

// Goes to the next row not deleted, taking it from the cache as long as there is one and from the
// driver after that. A pending AddNew or Edit is dropped without being written, and UndoUpdate has
// nothing left to restore.
void CRecordset::MoveNext()
{
    if (!m_open)
        throw CDBException(QStringLiteral("The recordset is not open."));
    if (m_bEOF)
        throw CDBException(QStringLiteral("Attempt to move past the end of the recordset."));
    m_editMode = noMode;
    m_rowBeforeUpdate.clear();
    if (m_openType == forwardOnly) {
        if (fetchRow()) {
            ++m_rowsSeen;
            fixup();
        } else {
            m_bEOF = true;
        }
        return;
    }
    // With three rows cached and the position at 2, the loop starts at 3, finds no cached row and
    // fetches. Starting from -1 it begins at the first row.
    for (qsizetype i = m_pos + 1;; ++i) {
        if (i < static_cast<qsizetype>(m_cache.size())) {
            if (!m_deleted[i]) {
                moveToCached(i);
                return;
            }
            continue;
        }
        if (!fetchIntoCache()) {
            // One past the last cached row, so that MovePrev from the end starts its search at the
            // last row.
            m_pos = static_cast<qsizetype>(m_cache.size());
            m_bEOF = true;
            return;
        }
        // The row just fetched is already in the buffers.
        m_pos = i;
        m_bBOF = m_bEOF = false;
        fixup();
        return;
    }
}

// Works from the cache alone, since earlier rows have already been fetched. If no undeleted row
// lies before the current one, BOF is set and the members keep the values they had.
void CRecordset::MovePrev()
{
    if (m_openType == forwardOnly)
        throw CDBException(QStringLiteral("A forward-only recordset cannot move back."));
    if (m_bBOF)
        throw CDBException(QStringLiteral("Attempt to move before the start of the recordset."));
    m_editMode = noMode;
    m_rowBeforeUpdate.clear();
    for (qsizetype i = m_pos - 1; i >= 0; --i) {
        if (!m_deleted[i]) {
            moveToCached(i);
            return;
        }
    }
    m_pos = -1;
    m_bBOF = true;
    if (m_cache.empty())
        m_bEOF = true;
}

// Goes back to the start of the cache without running the query again, so rows appear as first
// read or as this set wrote them. Requery is needed to see the changes of others.
void CRecordset::MoveFirst()
{
    if (m_openType == forwardOnly)
        throw CDBException(QStringLiteral("A forward-only recordset cannot move back."));
    m_editMode = noMode;
    m_rowBeforeUpdate.clear();
    m_pos = -1;
    m_bBOF = false;
    m_bEOF = false;
    for (qsizetype i = 0;; ++i) {
        // Fetches when the cache holds no further row, for instance because the cached ones are
        // all deleted. With nothing left to show, both BOF and EOF are set.
        if (i >= static_cast<qsizetype>(m_cache.size()) && !fetchIntoCache()) {
            m_bBOF = m_bEOF = true;
            return;
        }
        if (!m_deleted[i]) {
            moveToCached(i);
            return;
        }
    }
}

// Reads the rest of the result into the cache before it looks backwards for the last undeleted
// row, so on a large result this costs a full read.
void CRecordset::MoveLast()
{
    if (m_openType == forwardOnly)
        throw CDBException(QStringLiteral("A forward-only recordset cannot move to its last row."));
    m_editMode = noMode;
    m_rowBeforeUpdate.clear();
    while (fetchIntoCache()) {
    }
    for (qsizetype i = static_cast<qsizetype>(m_cache.size()) - 1; i >= 0; --i) {
        if (!m_deleted[i]) {
            moveToCached(i);
            return;
        }
    }
    m_pos = -1;
    m_bBOF = m_bEOF = true;
}

// Counts the rows read so far, not the rows of the result: after Open on a non-empty set it gives
// 1, and the full number is known once the end was reached. In a cached set, deleted rows still
// count and added ones are included.
long CRecordset::GetRecordCount() const
{
    return m_openType == forwardOnly ? m_rowsSeen : static_cast<long>(m_cache.size());
}

// Runs the statement again with the same type and options, dropping the cache and any pending
// edit. A closed set is not opened by it and gives false.
bool CRecordset::Requery()
{
    if (!m_open)
        return false;
    const unsigned openType = m_openType;
    const unsigned options = m_options;
    const QString sql = m_baseSQL;
    return Open(openType, sql, options);
}

// ---- writing -------------------------------------------------------------------------

bool CRecordset::CanUpdate() const
{
    return m_open && !(m_options & (readOnly | appendOnly)) && !m_tableName.isEmpty();
}

bool CRecordset::CanAppend() const
{
    return m_open && !(m_options & readOnly) && !m_tableName.isEmpty();
}

// A write needs one known table to name in its statement. A query over a join can be read, but it
// leaves m_tableName empty and is refused here.
void CRecordset::requireUpdatable() const
{
    if (!m_open)
        throw CDBException(QStringLiteral("The recordset is not open."));
    if (m_options & readOnly)
        throw CDBException(QStringLiteral("The recordset is read-only."));
    if (m_tableName.isEmpty())
        throw CDBException(QStringLiteral("The recordset's query does not name a single table, so it cannot be "
                                          "updated."));
}

// Starts a new record: saves the current row for CancelUpdate, then clears the members or gives
// them their "not set" values. Nothing is sent until Update.
void CRecordset::AddNew()
{
    requireUpdatable();
    m_rowBeforeUpdate.clear();
    // A second AddNew without Update keeps the row saved by the first. With no current row the
    // saved one is empty, and CancelUpdate then leaves the members as they are.
    if (m_editMode == noMode) {
        m_savedRow.clear();
        if (m_openType != forwardOnly && m_pos >= 0 && m_pos < static_cast<qsizetype>(m_cache.size()))
            m_savedRow = m_cache[m_pos]; // the cached row is the row as read
        else if (!m_bEOF && !m_bBOF)
            encodeRow(m_savedRow);
    }
    CFieldExchange fx(CFieldExchange::MarkForAddNew, this);
    DoFieldExchange(&fx);
    m_editMode = addnew;
}

// Remembers the current row so that Update can send just the changed columns and recognise the row
// in the table. It has to be called before the members are changed; a value set earlier would
// count as the original and not be written.
void CRecordset::Edit()
{
    requireUpdatable();
    if (m_options & appendOnly)
        throw CDBException(QStringLiteral("The recordset can only add records."));
    if (m_bEOF || m_bBOF || IsDeleted())
        throw CDBException(QStringLiteral("There is no current record to edit."));
    m_rowBeforeUpdate.clear();
    // The buffers still hold the row as the database gave it, whatever the members were
    // turned into after the fetch (an empty date for 30/12/1899, say).
    if (m_editMode == noMode) {
        if (m_openType != forwardOnly)
            m_savedRow = m_cache[m_pos];
        else
            encodeRow(m_savedRow);
    }
    captureOriginals();
    m_editMode = edit;
}

// Takes two snapshots for two purposes: the value as it would be written tells which members
// change afterwards, and the value in the buffer finds the row. The buffers must hold the current
// row when this runs.
void CRecordset::captureOriginals()
{
    for (Field& f : m_fields) {
        f.original = writeValue(f);
        f.explicitDirty = false;
        f.originalRead = bufferValue(f);
    }
}

// Puts the row as it was before the last successful edit back into buffers, members and cache; the
// database is not touched. It works until the next move, AddNew, Edit or Delete, which forget that
// row, and does nothing after an insert.
void CRecordset::UndoUpdate()
{
    if (m_editMode != noMode || m_rowBeforeUpdate.isEmpty())
        return;
    decodeRow(m_rowBeforeUpdate);
    fixup();
    if (m_openType != forwardOnly && m_pos >= 0 && m_pos < static_cast<qsizetype>(m_cache.size()))
        m_cache[m_pos] = m_rowBeforeUpdate;
    m_rowBeforeUpdate.clear();
}

// Gives the members back the row saved by AddNew or Edit. The cache needs no repair, as it changes
// only after a successful write.
void CRecordset::CancelUpdate()
{
    if (m_editMode == noMode)
        return;
    m_editMode = noMode;
    if (!m_savedRow.isEmpty()) {
        decodeRow(m_savedRow);
        fixup();
    }
}

// The value of a field as the database gave it, in the form used to search for the row. An invalid
// result means NULL, or binary data that is not compared; whereOriginal leaves the latter out
// before it tests for NULL.
QVariant CRecordset::bufferValue(const Field& f) const
{
    if (f.indicator == SQL_NULL_DATA)
        return QVariant();
    if (f.isLong) {
        if (!f.longText())
            return QVariant();
        if (f.kind == RfxKind::Text)
            return QString::fromUtf16(reinterpret_cast<const char16_t*>(f.longData.constData()), f.longData.size() / 2);
        return QString::fromUtf8(f.longData);
    }
    const char* buf = m_buffer.constData() + f.offset;
    switch (f.kind) {
    case RfxKind::Text: {
        const SQLLEN bytes = (f.indicator == SQL_NO_TOTAL || f.indicator > f.size - 2) ? f.size - 2 : f.indicator;
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(buf), bytes / 2);
    }
    case RfxKind::Long: {
        SQLBIGINT n = 0;
        std::memcpy(&n, buf, sizeof n);
        return QVariant::fromValue<qlonglong>(n);
    }
    case RfxKind::Int: {
        SQLINTEGER n = 0;
        std::memcpy(&n, buf, sizeof n);
        return QVariant(n);
    }
    case RfxKind::Byte: return QVariant(static_cast<int>(static_cast<unsigned char>(*buf)));
    case RfxKind::Bool: return QVariant(*buf != 0);
    case RfxKind::Single: {
        float n = 0;
        std::memcpy(&n, buf, sizeof n);
        return QVariant(static_cast<double>(n));
    }
    case RfxKind::Double: {
        double n = 0;
        std::memcpy(&n, buf, sizeof n);
        return QVariant(n);
    }
    case RfxKind::Date:
    case RfxKind::Timestamp: {
        TIMESTAMP_STRUCT ts{};
        std::memcpy(&ts, buf, sizeof ts);
        return QVariant(timestampText(ts));
    }
    case RfxKind::Binary:
    case RfxKind::LongBinary: return QVariant();
    }
    return QVariant();
}

// The value a member would be written with now; an invalid QVariant stands for NULL. Insert,
// change detection and NULL tests share it, so a change to these rules affects them together.
QVariant CRecordset::writeValue(const Field& f) const
{
    // A NULL number is read as 0 with nullValue 0, so it stays NULL while the member is 0. After
    // AddNew nullValue is the "not set" value, so a member set to 0 differs from it and is written
    // as 0.
    const auto unchangedSinceNull = [&f](const QVariant& v) { return f.statusNull && v == f.nullValue; };
    switch (f.kind) {
    case RfxKind::Text: {
        const QString& s = *static_cast<QString*>(f.value);
        // An empty text is written as NULL. Since the value captured at Edit follows the same
        // rule, an empty text left alone does not count as changed.
        return s.isEmpty() ? QVariant() : QVariant(s);
    }
    case RfxKind::Long: {
        const QVariant v = QVariant::fromValue<qlonglong>(*static_cast<long*>(f.value));
        return unchangedSinceNull(v) ? QVariant() : v;
    }
    case RfxKind::Int: {
        const QVariant v(*static_cast<int*>(f.value));
        return unchangedSinceNull(v) ? QVariant() : v;
    }
    case RfxKind::Byte: {
        const QVariant v(static_cast<int>(*static_cast<unsigned char*>(f.value)));
        return unchangedSinceNull(v) ? QVariant() : v;
    }
    // A flag has no NULL form here: after AddNew an untouched one is written as false.
    case RfxKind::Bool: return QVariant(*static_cast<bool*>(f.value));
    case RfxKind::Single: {
        const QVariant v(static_cast<double>(*static_cast<float*>(f.value)));
        return unchangedSinceNull(v) ? QVariant() : v;
    }
    case RfxKind::Double: {
        const QVariant v(*static_cast<double*>(f.value));
        return unchangedSinceNull(v) ? QVariant() : v;
    }
    case RfxKind::Date: {
        const QDateTime& dt = *static_cast<QDateTime*>(f.value);
        return dt.isValid() ? QVariant(dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))) : QVariant();
    }
    case RfxKind::Timestamp: {
        const auto& ts = *static_cast<TIMESTAMP_STRUCT*>(f.value);
        return ts.month == 0 ? QVariant() : QVariant(timestampText(ts));
    }
    case RfxKind::Binary: {
        const QByteArray& b = *static_cast<QByteArray*>(f.value);
        return b.isEmpty() ? QVariant() : QVariant(b);
    }
    case RfxKind::LongBinary: {
        // A memo is a long text column read as bytes: it is written back as text, or the
        // driver would store an escaped binary form in it.
        const auto& lb = *static_cast<CLongBinary*>(f.value);
        // The data array alone decides what is written; m_dwDataLength is not consulted.
        if (lb.m_hData.isEmpty())
            return QVariant();
        return f.textColumn ? QVariant(QString::fromUtf8(lb.m_hData)) : QVariant(lb.m_hData);
    }
    }
    return QVariant();
}

// A number past the range of its column's kind is refused in words before it is sent, on
// either engine alike: PostgreSQL would refuse it in its own words, and SQLite store what it
// cannot give back (a whole number past the type's range, a number it reads back as another).
void CRecordset::checkRange(const Field& f, const QVariant& value) const
{
    if (!value.isValid() || m_tableName.isEmpty() || f.kind == RfxKind::Text || f.kind == RfxKind::Bool ||
        f.kind == RfxKind::Date || f.kind == RfxKind::Timestamp || f.kind == RfxKind::Binary ||
        f.kind == RfxKind::LongBinary)
        return;
    // Column kinds are looked up once per table and kept, since each lookup goes through the
    // database object. A set that now names another table starts afresh.
    if (m_rangeTable != m_tableName) {
        m_rangeKinds.clear();
        m_rangeTable = m_tableName;
    }
    auto known = m_rangeKinds.constFind(f.name);
    if (known == m_rangeKinds.cend())
        known = m_rangeKinds.insert(f.name, m_pDatabase->columnKind(unbracket(m_tableName), unbracket(columnName(f))));
    const ColumnKind& column = *known;
    if (column.kind != ColumnKind::Integer && column.kind != ColumnKind::Number)
        return;
    const double number = value.toDouble();
    // Both limits are allowed values. The comparison is made as double.
    if (number >= column.least && number <= column.most)
        return;
    const QLocale locale;
    throw CDBException(QStringLiteral("%1 cannot be stored in %2: a number there lies between %3 and %4.")
                           .arg(locale.toString(number, 'g', 17), columnName(f),
                                locale.toString(column.least, 'f', 0), locale.toString(column.most, 'f', 0)));
}

QString CRecordset::columnName(const Field& f) const
{
    return bareColumn(f.name);
}

// Builds the condition that finds the row as it was read and appends its values to params. The
// values of a SET clause must already be there: "SET [Name] = ? WHERE [Id] = ?" needs the new name
// first, then the old id.
QString CRecordset::whereOriginal(std::vector<QVariant>& params)
{
    QStringList conditions;
    for (const Field& f : m_fields) {
        // This test comes before the NULL test: a picture or a cut text has no comparable value,
        // and without the skip it could be searched for as NULL or by its beginning only.
        if ((f.isLong && !f.longText()) || f.truncated || f.kind == RfxKind::Binary)
            continue;
        const QString column = columnName(f);
        if (!f.originalRead.isValid()) {
            conditions << column + QStringLiteral(" IS NULL");
        } else if (f.kind == RfxKind::Single || f.kind == RfxKind::Double) {
            // A floating-point value may not survive the trip through the driver to the last
            // digit: it matches within a tolerance far below any amount the program keeps.
            const double value = f.originalRead.toDouble();
            // For a double of 2,000,000 the tolerance is 0.000002; for one of 5 the lower limit of
            // 0.000000001 applies. A single of 100 matches within 0.0001.
            const double tolerance = qMax(1e-9, qAbs(value) * (f.kind == RfxKind::Single ? 1e-6 : 1e-12));
            conditions << QStringLiteral("ABS(%1 - ?) <= ?").arg(column);
            params.push_back(value);
            params.push_back(tolerance);
        } else if (f.kind == RfxKind::Text || f.longText()) {
            conditions << ExactlyAsRead(*m_pDatabase, column, f.originalRead, params);
        } else {
            conditions << column + QStringLiteral(" = ?");
            params.push_back(f.originalRead);
        }
    }
    // The extra condition is put in brackets so that an OR inside it cannot widen the whole
    // search. Its values follow those of the fields, as its placeholders do.
    if (!m_rowCondition.isEmpty()) {
        conditions << QLatin1Char('(') + m_rowCondition + QLatin1Char(')');
        params.insert(params.end(), m_rowConditionValues.begin(), m_rowConditionValues.end());
    }
    // Without a condition the statement would reach every row of the table, so it is refused.
    if (conditions.isEmpty())
        throw CDBException(QStringLiteral("The record cannot be identified for writing."));
    return conditions.join(QStringLiteral(" AND "));
}

namespace {
// Counts per thread, so a write running on one thread does not show on another.
thread_local int writesThroughRecordsetCheck = 0;
} // namespace

// True while a write that must find its row is being executed on this thread. Code called during
// that execution can tell by it that a write matching no row will be reported here; inserts do not
// set it.
bool WrittenThroughRecordsetCheck()
{
    return writesThroughRecordsetCheck > 0;
}

// Executes one write through a cache of prepared statements keyed by their SQL. With expectRow
// set, a statement that succeeds but touches no row is turned into the error for a changed record.
void CRecordset::executeWrite(const QString& sql, const std::vector<QVariant>& params, bool expectRow)
{
    // Sets that write many rows (imports, the demo data) write them with a handful of
    // statement shapes: each is prepared once.
    if (m_writeStatements.size() > 32 && !m_writeStatements.count(sql))
        m_writeStatements.clear();
    // The cache is emptied before this reference is taken, because clearing it afterwards would
    // leave the reference dangling. It holds at most 33 statements: a new text arriving at that
    // size clears it first.
    std::unique_ptr<OdbcStatement>& cached = m_writeStatements[sql];
    if (!cached || !cached->isAttached()) { // a connection opened again has none of them
        auto prepared = std::make_unique<OdbcStatement>(*m_pDatabase);
        prepared->prepare(m_pDatabase->rewrite(sql));
        // Stored after prepare succeeded, so a statement that could not be prepared is not kept
        // and the next call prepares it again.
        cached = std::move(prepared);
    }
    OdbcStatement& st = *cached;
    st.bindParameters(params);
    {
        // The destructor lowers the count even when execute throws. Adding the flag itself makes
        // an insert add 0.
        struct Through {
            bool on;
            explicit Through(bool on) : on(on) { writesThroughRecordsetCheck += on; }
            ~Through() { writesThroughRecordsetCheck -= on; }
        } through(expectRow);
        st.execute();
    }
    if (expectRow && st.rowCount() == 0) {
        m_pDatabase->noteFailedStatement();
        throw ChangedByAnotherUser();
    }
}

bool CRecordset::Update()
{
    return write(false);
}

// Like Update, but an edit without changes still checks that the row is as it was read and holds
// it. The result is false in that case, as no column was changed.
bool CRecordset::UpdateAsRead()
{
    return write(true);
}

// Checks and holds the row being edited while the edit stays open, so the members can still be
// changed and written by Update.
void CRecordset::HoldEditedRowAsRead()
{
    if (m_editMode != edit)
        throw CDBException(QStringLiteral("HoldEditedRowAsRead called without Edit."));
    holdAsRead();
}

// Writes the pending record and then makes it the current row. If the range check, CheckWrite or
// the statement throws, the mode, saved row and cache are as before, so the caller can correct the
// members and try again or call CancelUpdate.
bool CRecordset::write(bool evenUnchanged)
{
    if (m_editMode == noMode)
        throw CDBException(QStringLiteral("Update called without AddNew or Edit."));
    {
        // This pass changes no value, but handleField points each field at its member again, which
        // writeValue is about to read.
        CFieldExchange fx(CFieldExchange::MarkForUpdate, this);
        DoFieldExchange(&fx);
    }
    std::vector<QVariant> params;
    if (m_editMode == addnew) {
        // One character per field marks the columns that get a value: with three fields and the
        // second NULL it is "101". Inserts of the same shape share the column list and SQL stored
        // under that key.
        QByteArray included(static_cast<qsizetype>(m_fields.size()), '0');
        Field* generated = nullptr;
        for (size_t i = 0; i < m_fields.size(); ++i) {
            Field& f = m_fields[i];
            QVariant v = writeValue(f);
            if (!v.isValid()) {
                // A generated key left unset is omitted from the insert so that the database
                // assigns it; the field is remembered to receive the number afterwards.
                if (f.autoUnique)
                    generated = &f;
                continue;
            }
            included[i] = '1';
            checkRange(f, v);
            params.push_back(std::move(v));
        }
        if (params.empty())
            return false;
        QStringList& columns = m_insertColumns[included];
        if (columns.isEmpty())
            for (size_t i = 0; i < m_fields.size(); ++i)
                if (included[i] == '1')
                    columns << columnName(m_fields[i]);
        // Gets the columns and their new values in matching order, before anything is sent.
        CheckWrite(columns, params);
        QString& sql = m_insertSql[included];
        if (sql.isEmpty())
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(m_tableName, columns.join(QLatin1Char(',')),
                           QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(',')));
        executeWrite(sql, params, false);
        // Asked for immediately after the insert and on the same database object, before another
        // insert could replace the last number.
        if (generated) {
            OdbcStatement st(*m_pDatabase);
            st.execDirect(m_pDatabase->rewriter().lastInsertedIdQuery());
            if (st.fetch()) {
                const qlonglong id = st.getText(1).toLongLong();
                if (generated->kind == RfxKind::Long)
                    *static_cast<long*>(generated->value) = static_cast<long>(id);
                else if (generated->kind == RfxKind::Int)
                    *static_cast<int*>(generated->value) = static_cast<int>(id);
                // Without this storeMembers could take the key for NULL, and settleAfterWrite
                // would then set it to 0.
                generated->statusNull = false;
            }
        }
    } else {
        QStringList columns;
        for (Field& f : m_fields) {
            QVariant v = writeValue(f);
            // Unchanged columns stay out of the statement, though their values as read still take
            // part in the search for the row.
            if (!f.explicitDirty && v == f.original)
                continue;
            checkRange(f, v);
            columns << columnName(f);
            params.push_back(std::move(v));
        }
        if (columns.isEmpty()) {
            if (evenUnchanged)
                holdAsRead();
            m_editMode = noMode;
            return false;
        }
        // Called while params holds just the new values; whereOriginal adds the search values
        // after this, and they have no counterpart in columns.
        CheckWrite(columns, params);
        QStringList sets;
        for (const QString& column : columns)
            sets << column + QStringLiteral(" = ?");
        const QString where = whereOriginal(params);
        executeWrite(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(m_tableName, sets.join(QLatin1Char(',')), where),
                     params, true);
    }

    // The written record becomes the current row, as the database now holds it.
    if (m_editMode == edit)
        m_rowBeforeUpdate = m_savedRow;
    // The members go through the buffers into the cached row, so moving away and back shows what
    // was written. An added record goes to the end of the cache and becomes the current row.
    storeMembers();
    QByteArray row;
    encodeRow(row);
    if (m_openType != forwardOnly) {
        if (m_editMode == addnew) {
            m_cache.push_back(row);
            m_deleted.push_back(false);
            m_pos = static_cast<qsizetype>(m_cache.size()) - 1;
        } else {
            m_cache[m_pos] = row;
        }
    }
    m_bBOF = m_bEOF = false;
    m_editMode = noMode;
    // Runs last because it reads the indicators set by storeMembers and changes members that the
    // stored row has already taken in as NULL.
    settleAfterWrite();
    return true;
}

// One column written with the value it was read with, where the row still holds every value
// as read: the row is held until the transaction ends (its lock on PostgreSQL, the write lock
// on SQLite), and one changed or deleted meanwhile is reported as a changed one is.
void CRecordset::holdAsRead()
{
    // The value is bound as the write of a changed column is, so that an observer of the
    // statement finds the row's values where it looks for them. A floating-point value may not
    // survive the trip to its last digit: a row of nothing else writes a column over with
    // itself.
    const Field* column = nullptr;
    // Takes the first column whose value can be sent back exactly. With a generated "[Id]" and a
    // "[Name]" read as "Ann", the statement sets "[Name] = ?" to "Ann" and compares the same value
    // again in the WHERE part.
    for (const Field& f : m_fields) {
        if (!f.autoUnique && !f.isLong && !f.truncated && f.kind != RfxKind::Binary && f.kind != RfxKind::Single &&
            f.kind != RfxKind::Double && f.originalRead.isValid()) {
            column = &f;
            break;
        }
    }
    std::vector<QVariant> params;
    QString set;
    if (column) {
        set = columnName(*column) + QStringLiteral(" = ?");
        params.push_back(column->originalRead);
    } else {
        for (const Field& f : m_fields) {
            if (!f.autoUnique) {
                set = QStringLiteral("%1 = %1").arg(columnName(f));
                break;
            }
        }
    }
    if (set.isEmpty())
        throw CDBException(QStringLiteral("The record cannot be identified for writing."));
    const QString where = whereOriginal(params);
    executeWrite(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(m_tableName, set, where), params, true);
}

// After a write the members already hold the row; only the fields written as NULL change,
// to what a fetch of NULL gives (so an untouched number reads 0, not its "not set" value).
void CRecordset::settleAfterWrite()
{
    for (Field& f : m_fields) {
        f.explicitDirty = false;
        f.truncated = false;
        f.statusNull = f.indicator == SQL_NULL_DATA;
        if (!f.statusNull)
            continue;
        switch (f.kind) {
        // The "not set" value gives way to 0 in both the member and nullValue. Changing the member
        // alone would make the next Edit see 0 as a real value and lose the NULL.
        case RfxKind::Long: *static_cast<long*>(f.value) = 0; f.nullValue = QVariant::fromValue<qlonglong>(0); break;
        case RfxKind::Int: *static_cast<int*>(f.value) = 0; f.nullValue = QVariant(0); break;
        case RfxKind::Byte: *static_cast<unsigned char*>(f.value) = 0; f.nullValue = QVariant(0); break;
        case RfxKind::Single: *static_cast<float*>(f.value) = 0; f.nullValue = QVariant(0.0); break;
        case RfxKind::Double: *static_cast<double*>(f.value) = 0; f.nullValue = QVariant(0.0); break;
        default: break;
        }
    }
}

// Deletes the current row if it is still as it was read. The deleted row stays current, with its
// values in the members, until the caller moves on.
void CRecordset::Delete()
{
    requireUpdatable();
    if (m_bEOF || m_bBOF || IsDeleted())
        throw CDBException(QStringLiteral("There is no current record to delete."));
    m_editMode = noMode;
    m_rowBeforeUpdate.clear();
    // Delete needs no Edit before it, so the values to search by are taken here from the buffers.
    captureOriginals();
    std::vector<QVariant> params;
    const QString where = whereOriginal(params);
    executeWrite(QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_tableName, where), params, true);
    if (m_openType != forwardOnly)
        m_deleted[m_pos] = true;
}

// Hands out the addresses of the members, not copies of their values. They are usable as long as
// the recordset exists, and give the current row at the time they are read.
std::vector<CRecordset::BoundField> CRecordset::GetBoundFields() const
{
    std::vector<BoundField> fields;
    for (const Field& f : m_fields)
        fields.push_back({QString::fromUtf8(f.name), f.kind, f.value});
    return fields;
}

// ---- field status --------------------------------------------------------------------

CRecordset::Field* CRecordset::fieldFor(const void* pv)
{
    for (Field& f : m_fields)
        if (f.value == pv)
            return &f;
    return nullptr;
}

const CRecordset::Field* CRecordset::fieldFor(const void* pv) const
{
    for (const Field& f : m_fields)
        if (f.value == pv)
            return &f;
    return nullptr;
}

bool CRecordset::IsFieldNull(const void* pv) const
{
    const Field* f = fieldFor(pv);
    if (!f)
        return false;
    if (!f->statusNull)
        return false;
    switch (f->kind) {
    case RfxKind::Text:
    case RfxKind::Date:
    case RfxKind::Timestamp:
    case RfxKind::Binary:
    case RfxKind::LongBinary:
    case RfxKind::Bool: return true;
    // A number stops being null once the member differs from the value it had when it became NULL,
    // even without a call to SetFieldNull.
    default: return !writeValue(*f).isValid();
    }
}

// A null pointer applies the call to all fields. With isNull false a number is written as it
// stands, which is how a 0 gets into a column that was read as NULL.
void CRecordset::SetFieldNull(const void* pv, bool isNull)
{
    for (Field& f : m_fields) {
        if (pv && f.value != pv)
            continue;
        f.statusNull = isNull;
        f.explicitDirty = true;
        if (isNull) {
            switch (f.kind) {
            case RfxKind::Text: static_cast<QString*>(f.value)->clear(); break;
            case RfxKind::Date: *static_cast<QDateTime*>(f.value) = QDateTime(); break;
            case RfxKind::Timestamp: *static_cast<TIMESTAMP_STRUCT*>(f.value) = TIMESTAMP_STRUCT{}; break;
            case RfxKind::Binary: static_cast<QByteArray*>(f.value)->clear(); break;
            case RfxKind::LongBinary: *static_cast<CLongBinary*>(f.value) = CLongBinary(); break;
            default: break;
            }
            // Numbers keep their value; it is written as NULL until the caller changes it.
            f.statusNull = false;
            // statusNull is lowered for this one call, as writeValue would otherwise answer NULL
            // for an unchanged number. A member holding 5 gets nullValue 5: it is written as NULL
            // until it is set to, say, 7.
            const QVariant current = writeValue(f);
            f.statusNull = true;
            f.nullValue = current;
        }
    }
}

// Outside AddNew and Edit there is nothing to compare with, so the answer is false. After AddNew
// the original is NULL, so a member that would be written with a value counts as dirty.
bool CRecordset::IsFieldDirty(const void* pv) const
{
    const Field* f = fieldFor(pv);
    if (!f || m_editMode == noMode)
        return false;
    return f->explicitDirty || writeValue(*f) != f->original;
}

// Setting the mark forces a column into the UPDATE. Clearing it does not hold back a member whose
// value really differs, because write compares the values as well.
void CRecordset::SetFieldDirty(const void* pv, bool isDirty)
{
    for (Field& f : m_fields)
        if (!pv || f.value == pv)
            f.explicitDirty = isDirty;
}

// ---- the exchange of one field -------------------------------------------------------

void CRecordset::handleField(CFieldExchange* pFX, const char* name, RfxKind kind, void* value, int maxLength)
{
    // Describing is the one operation that adds fields; the others look them up by position and
    // need the list to be complete.
    if (pFX->m_nOperation == CFieldExchange::Describe) {
        Field f;
        f.column = pFX->m_nColumn;
        f.name = QByteArray(name);
        f.kind = kind;
        f.value = value;
        f.maxLength = maxLength;
        m_fields.push_back(std::move(f));
        return;
    }
    // An exchange that makes more calls than were described leaves the extra members alone.
    if (pFX->m_nField >= static_cast<int>(m_fields.size()))
        return;
    Field& f = m_fields[pFX->m_nField];
    // Taken anew on each pass, so writeValue and fieldFor work with the address given last.
    f.value = value;
    char* buf = m_buffer.data() + f.offset;

    switch (pFX->m_nOperation) {
    case CFieldExchange::Describe: break;
    case CFieldExchange::Fixup: {
        const bool isNull = f.indicator == SQL_NULL_DATA;
        f.statusNull = isNull;
        f.truncated = false;
        f.explicitDirty = false;
        switch (kind) {
        case RfxKind::Text: {
            QString& s = *static_cast<QString*>(value);
            if (isNull) {
                s.clear();
            } else if (f.isLong) {
                s = QString::fromUtf16(reinterpret_cast<const char16_t*>(f.longData.constData()), f.longData.size() / 2);
            } else {
                SQLLEN bytes = f.indicator;
                // A slot of 102 bytes holds 50 characters and the terminator. A longer value is
                // cut to those 100 bytes and marked, so the search for the row leaves this column
                // out.
                if (bytes == SQL_NO_TOTAL || bytes > f.size - 2) {
                    bytes = f.size - 2;
                    f.truncated = true;
                }
                // Filled in place: a member nobody else holds keeps its buffer from row to row.
                s.resize(bytes / 2);
                std::memcpy(s.data(), buf, bytes);
            }
            f.nullValue = QVariant();
            break;
        }
        case RfxKind::Long: {
            SQLBIGINT n = 0;
            if (!isNull)
                std::memcpy(&n, buf, sizeof n);
            *static_cast<long*>(value) = static_cast<long>(n);
            // The member reads 0 for a NULL, and nullValue records that, so an untouched NULL is
            // not written back as 0.
            f.nullValue = QVariant::fromValue<qlonglong>(0);
            break;
        }
        case RfxKind::Int: {
            SQLINTEGER n = 0;
            if (!isNull)
                std::memcpy(&n, buf, sizeof n);
            *static_cast<int*>(value) = n;
            f.nullValue = QVariant(0);
            break;
        }
        case RfxKind::Byte:
            *static_cast<unsigned char*>(value) = isNull ? 0 : static_cast<unsigned char>(*buf);
            f.nullValue = QVariant(0);
            break;
        case RfxKind::Bool: *static_cast<bool*>(value) = !isNull && *buf != 0; break;
        case RfxKind::Single: {
            float n = 0;
            if (!isNull)
                std::memcpy(&n, buf, sizeof n);
            *static_cast<float*>(value) = n;
            f.nullValue = QVariant(0.0);
            break;
        }
        case RfxKind::Double: {
            double n = 0;
            if (!isNull)
                std::memcpy(&n, buf, sizeof n);
            *static_cast<double*>(value) = n;
            f.nullValue = QVariant(0.0);
            break;
        }
        case RfxKind::Date: {
            TIMESTAMP_STRUCT ts{};
            if (!isNull)
                std::memcpy(&ts, buf, sizeof ts);
            *static_cast<QDateTime*>(value) = isNull ? QDateTime() : fromTimestamp(ts);
            break;
        }
        case RfxKind::Timestamp: {
            TIMESTAMP_STRUCT ts{};
            if (!isNull)
                std::memcpy(&ts, buf, sizeof ts);
            *static_cast<TIMESTAMP_STRUCT*>(value) = ts;
            break;
        }
        case RfxKind::Binary: {
            QByteArray& b = *static_cast<QByteArray*>(value);
            if (isNull) {
                b.clear();
            } else {
                SQLLEN bytes = f.indicator;
                if (bytes == SQL_NO_TOTAL || bytes > f.size) {
                    bytes = f.size;
                    f.truncated = true;
                }
                b = QByteArray(buf, bytes);
            }
            break;
        }
        case RfxKind::LongBinary: {
            auto& lb = *static_cast<CLongBinary*>(value);
            lb.m_hData = isNull ? QByteArray() : f.longData;
            lb.m_dwDataLength = lb.m_hData.size();
            break;
        }
        }
        break;
    }
    case CFieldExchange::Store: {
        const QVariant v = writeValue(f);
        // The bytes in the slot stay as they are; the indicator alone tells that the value is
        // NULL.
        if (!v.isValid() && kind != RfxKind::Bool) {
            f.indicator = SQL_NULL_DATA;
            f.longData.clear();
            break;
        }
        switch (kind) {
        case RfxKind::Text: {
            const QString& s = *static_cast<QString*>(value);
            if (f.isLong) {
                f.longData = QByteArray(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
                f.indicator = f.longData.size();
            } else {
                // Keeps within the slot: a member longer than the declared length is held in the
                // buffer only up to that length.
                const qsizetype chars = qMin<qsizetype>(s.size(), (f.size - 2) / 2);
                std::memcpy(buf, s.utf16(), chars * 2);
                f.indicator = chars * 2;
            }
            break;
        }
        case RfxKind::Long: {
            const SQLBIGINT n = *static_cast<long*>(value);
            std::memcpy(buf, &n, sizeof n);
            f.indicator = sizeof n;
            break;
        }
        case RfxKind::Int: {
            const SQLINTEGER n = *static_cast<int*>(value);
            std::memcpy(buf, &n, sizeof n);
            f.indicator = sizeof n;
            break;
        }
        case RfxKind::Byte: *buf = static_cast<char>(*static_cast<unsigned char*>(value)); f.indicator = 1; break;
        case RfxKind::Bool: *buf = *static_cast<bool*>(value) ? 1 : 0; f.indicator = 1; break;
        case RfxKind::Single: std::memcpy(buf, value, sizeof(float)); f.indicator = sizeof(float); break;
        case RfxKind::Double: std::memcpy(buf, value, sizeof(double)); f.indicator = sizeof(double); break;
        case RfxKind::Date: {
            // The conversion drops milliseconds, so the buffer holds the same instant as the text
            // sent to the database.
            const TIMESTAMP_STRUCT ts = toTimestamp(*static_cast<QDateTime*>(value));
            std::memcpy(buf, &ts, sizeof ts);
            f.indicator = sizeof ts;
            break;
        }
        case RfxKind::Timestamp:
            std::memcpy(buf, value, sizeof(TIMESTAMP_STRUCT));
            f.indicator = sizeof(TIMESTAMP_STRUCT);
            break;
        case RfxKind::Binary: {
            const QByteArray& b = *static_cast<QByteArray*>(value);
            const qsizetype n = qMin<qsizetype>(b.size(), f.size);
            std::memcpy(buf, b.constData(), n);
            f.indicator = n;
            break;
        }
        case RfxKind::LongBinary:
            f.longData = static_cast<CLongBinary*>(value)->m_hData;
            f.indicator = f.longData.size();
            break;
        }
        break;
    }
    case CFieldExchange::MarkForAddNew:
        // Each number gets its "not set" value together with an equal nullValue; the two must stay
        // equal, or an untouched member would be written as a real number. The buffers are not
        // changed here.
        f.statusNull = true;
        f.explicitDirty = false;
        f.truncated = false;
        f.original = QVariant();
        f.originalRead = QVariant();
        switch (kind) {
        case RfxKind::Text: static_cast<QString*>(value)->clear(); break;
        case RfxKind::Long: *static_cast<long*>(value) = kLongNotSet; f.nullValue = QVariant::fromValue<qlonglong>(kLongNotSet); break;
        case RfxKind::Int: *static_cast<int*>(value) = kIntNotSet; f.nullValue = QVariant(kIntNotSet); break;
        case RfxKind::Byte: *static_cast<unsigned char*>(value) = kByteNotSet; f.nullValue = QVariant(int(kByteNotSet)); break;
        case RfxKind::Bool: *static_cast<bool*>(value) = false; break;
        case RfxKind::Single:
            *static_cast<float*>(value) = kSingleNotSet;
            // Stored as a double because writeValue widens the float before it compares.
            f.nullValue = QVariant(static_cast<double>(kSingleNotSet));
            break;
        case RfxKind::Double: *static_cast<double*>(value) = kDoubleNotSet; f.nullValue = QVariant(kDoubleNotSet); break;
        case RfxKind::Date: *static_cast<QDateTime*>(value) = QDateTime(); break;
        case RfxKind::Timestamp: *static_cast<TIMESTAMP_STRUCT*>(value) = TIMESTAMP_STRUCT{}; break;
        case RfxKind::Binary: static_cast<QByteArray*>(value)->clear(); break;
        case RfxKind::LongBinary: *static_cast<CLongBinary*>(value) = CLongBinary(); break;
        }
        break;
    case CFieldExchange::MarkForUpdate: break;
    }
}

// ---- RFX functions -------------------------------------------------------------------

void RFX_Text(CFieldExchange* pFX, const char* name, QString& value, int nMaxLength, int, short)
{
    pFX->exchange(name, RfxKind::Text, &value, nMaxLength);
}

void RFX_Long(CFieldExchange* pFX, const char* name, long& value)
{
    pFX->exchange(name, RfxKind::Long, &value, 0);
}

void RFX_Int(CFieldExchange* pFX, const char* name, int& value)
{
    pFX->exchange(name, RfxKind::Int, &value, 0);
}

void RFX_Byte(CFieldExchange* pFX, const char* name, unsigned char& value)
{
    pFX->exchange(name, RfxKind::Byte, &value, 0);
}

void RFX_Bool(CFieldExchange* pFX, const char* name, bool& value)
{
    pFX->exchange(name, RfxKind::Bool, &value, 0);
}

void RFX_Single(CFieldExchange* pFX, const char* name, float& value)
{
    pFX->exchange(name, RfxKind::Single, &value, 0);
}

void RFX_Double(CFieldExchange* pFX, const char* name, double& value)
{
    pFX->exchange(name, RfxKind::Double, &value, 0);
}

// A NULL becomes an invalid QDateTime, and an invalid one is written as NULL.
void RFX_Date(CFieldExchange* pFX, const char* name, QDateTime& value)
{
    pFX->exchange(name, RfxKind::Date, &value, 0);
}

// The overload for members kept as an ODBC structure: NULL is an all-zero structure, and month 0
// is written as NULL.
void RFX_Date(CFieldExchange* pFX, const char* name, TIMESTAMP_STRUCT& value)
{
    pFX->exchange(name, RfxKind::Timestamp, &value, 0);
}

// The length is the slot size in bytes. Values of this kind are not used to find the row again, so
// another user's change to them alone goes unnoticed by the check.
void RFX_Binary(CFieldExchange* pFX, const char* name, QByteArray& value, int nMaxLength)
{
    pFX->exchange(name, RfxKind::Binary, &value, nMaxLength);
}

// One field of this kind makes the whole set read its columns with SQLGetData instead of binding
// them. It serves pictures and documents as well as memos, which writeValue sends back as text.
void RFX_LongBinary(CFieldExchange* pFX, const char* name, CLongBinary& value)
{
    pFX->exchange(name, RfxKind::LongBinary, &value, 0);
}
