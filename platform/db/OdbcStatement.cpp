#include "OdbcStatement.h"

#include "DBException.h"
#include "Database.h"
#include "ProgramEnd.h"
#include "SqlRewriter.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <utility>
#include <sqlext.h>

namespace {
constexpr SQLLEN kChunk = 64 * 1024;
std::atomic<OdbcStatement::Observer> statementObserver{nullptr};
std::atomic<OdbcStatement::RowCountWanted> rowCountWanted{nullptr};
std::atomic<OdbcStatement::RowCountUnread> rowCountUnread{nullptr};

// Whether a statement changes the database: its first word is one of those that write.
bool writesRows(const QString& sql)
{
    static const char* const writers[] = {"INSERT", "UPDATE", "DELETE", "REPLACE", "MERGE",
                                          "CREATE", "DROP",   "ALTER",  "TRUNCATE"};
    qsizetype start = 0;
    while (start < sql.size() && (sql.at(start).isSpace() || sql.at(start) == QLatin1Char('(')))
        ++start;
    qsizetype end = start;
    while (end < sql.size() && sql.at(end).isLetter())
        ++end;
    const QStringView word = QStringView(sql).mid(start, end - start);
    for (const char* writer : writers)
        if (word.compare(QLatin1String(writer), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Nothing the user did not confirm is stored once the program's end is asked, in a
// transaction (whose commit is refused too) or outside one; nor for a session whose user is
// gone (a transaction asked when it began).
void refuseWriteAfterEnd(CDatabase& db, const QString& sql)
{
    if (!writesRows(sql))
        return;
    // A write outside a transaction, on a connection reading at one moment, is stored now:
    // the snapshot ends first (its end would otherwise take the write back on SQLite).
    if (!db.InTransaction())
        db.EndReadSnapshot();
    if (ProgramEnd::WritesRefused() || (!db.InTransaction() && !db.SessionMayWrite())) {
        db.noteFailedStatement();
        throw CDBException(ProgramEnd::WriteRefusal());
    }
}

// Nothing new is read for a session whose user is gone, whatever asks; the statement is let
// through and noted as one step against another thread's ask of the session.
void passAndNote(CDatabase& db, const QString& sql, const std::vector<QVariant>& values)
{
    const std::shared_lock pass = db.ReadPass();
    if (const OdbcStatement::Observer observer = statementObserver)
        observer(db, sql, values);
}

} // namespace

void OdbcStatement::SetObserver(Observer observer)
{
    statementObserver = observer;
}

void OdbcStatement::SetRowCountObserver(RowCountWanted wanted, RowCountUnread unread)
{
    rowCountUnread = unread;
    rowCountWanted = wanted;
}

QString OdbcStatement::countWanted(const QString& sql, const std::vector<QVariant>& values)
{
    writeDone();
    const RowCountWanted wanted = rowCountWanted;
    return wanted ? wanted(m_db, sql, values) : QString();
}

void OdbcStatement::noteRun(QString countWanted)
{
    m_countWanted = std::move(countWanted);
    m_countRead = false;
}

void OdbcStatement::writeDone()
{
    if (m_countWanted.isEmpty())
        return;
    const QString what = std::exchange(m_countWanted, QString());
    // A writer failing before it read the count leaves its transaction to be rolled back.
    if (m_countRead || std::uncaught_exceptions() > 0)
        return;
    if (const RowCountUnread unread = rowCountUnread)
        unread(what);
}

OdbcStatement::OdbcStatement(CDatabase& db) : m_db(db)
{
    db.ReopenIfLost();
    if (!db.IsOpen())
        throw CDBException(QStringLiteral("The database connection is not open."), QStringLiteral("08003"));
    const SQLRETURN rc = SQLAllocHandle(SQL_HANDLE_STMT, db.handle(), &m_stmt);
    if (!SQL_SUCCEEDED(rc))
        throw CDBException(rc, SQL_HANDLE_DBC, db.handle());
    db.m_statements.insert(this);
}

OdbcStatement::~OdbcStatement()
{
    // A detached statement's connection may be gone with its CDatabase: touch neither.
    if (!m_attached)
        return;
    writeDone();
    m_db.m_statements.erase(this);
    if (m_stmt != SQL_NULL_HSTMT)
        SQLFreeHandle(SQL_HANDLE_STMT, m_stmt);
}

void OdbcStatement::detach()
{
    writeDone();
    if (m_stmt != SQL_NULL_HSTMT)
        SQLFreeHandle(SQL_HANDLE_STMT, m_stmt);
    m_stmt = SQL_NULL_HSTMT;
    m_attached = false;
}

void OdbcStatement::check(SQLRETURN rc)
{
    if (SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA)
        return;
    if (!m_attached)
        throw CDBException(QStringLiteral("The database connection is not open."), QStringLiteral("08003"));
    CDBException e(rc, SQL_HANDLE_STMT, m_stmt);
    m_db.nameNoRoom(e);
    m_db.noteFailedStatement(&e);
    throw e;
}

void OdbcStatement::prepare(const QString& sql)
{
    // Kept for the observer and for the refusal of writes after the program's end.
    m_sql = sql;
    check(SQLPrepareW(m_stmt, const_cast<SQLWCHAR*>(reinterpret_cast<const SQLWCHAR*>(sql.utf16())),
                      static_cast<SQLINTEGER>(sql.size())));
}

namespace {

// One parameter value in its ODBC form.
struct ParamValue {
    SQLSMALLINT cType = SQL_C_WCHAR;
    SQLSMALLINT sqlType = SQL_WVARCHAR;
    SQLULEN columnSize = 255;
    const char* bytes = nullptr;
    qsizetype size = 0;     // bytes to copy
    SQLLEN length = 0;      // indicator
    bool atExec = false;
};

} // namespace

void OdbcStatement::bindParameters(const std::vector<QVariant>& values)
{
    // Writers execute the same statement many times with values of the same shape: a
    // parameter whose shape is unchanged keeps its binding and only its bytes are copied.
    if (values.size() != m_params.size()) {
        SQLFreeStmt(m_stmt, SQL_RESET_PARAMS);
        m_params.assign(values.size(), Param());
    }
    m_dataAtExec.clear();
    if (statementObserver)
        m_values = values;
    for (size_t i = 0; i < values.size(); ++i) {
        const QVariant& v = values[i];
        ParamValue p;
        union {
            unsigned char bit;
            SQLINTEGER integer;
            SQLBIGINT bigint;
            double real;
        } number{};
        QString text;
        QByteArray binary;
        if (!v.isValid()) {
            p.sqlType = SQL_VARCHAR;
            p.columnSize = 1;
            p.length = SQL_NULL_DATA;
        } else {
            switch (v.typeId()) {
            case QMetaType::Bool:
                p.cType = SQL_C_BIT;
                p.sqlType = SQL_BIT;
                p.columnSize = 1;
                number.bit = v.toBool() ? 1 : 0;
                p.bytes = reinterpret_cast<const char*>(&number.bit);
                p.size = p.length = 1;
                break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::Short:
            case QMetaType::UChar:
                p.cType = SQL_C_SLONG;
                p.sqlType = SQL_INTEGER;
                p.columnSize = 10;
                number.integer = v.toInt();
                p.bytes = reinterpret_cast<const char*>(&number.integer);
                p.size = p.length = sizeof(SQLINTEGER);
                break;
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
                p.cType = SQL_C_SBIGINT;
                p.sqlType = SQL_BIGINT;
                p.columnSize = 19;
                number.bigint = v.toLongLong();
                p.bytes = reinterpret_cast<const char*>(&number.bigint);
                p.size = p.length = sizeof(SQLBIGINT);
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                p.cType = SQL_C_DOUBLE;
                p.sqlType = SQL_DOUBLE;
                p.columnSize = 15;
                number.real = v.toDouble();
                p.bytes = reinterpret_cast<const char*>(&number.real);
                p.size = p.length = sizeof(double);
                break;
            case QMetaType::QByteArray:
                binary = v.toByteArray();
                p.cType = SQL_C_BINARY;
                p.sqlType = SQL_LONGVARBINARY;
                p.columnSize = qMax<SQLULEN>(1, binary.size());
                if (m_db.engine() == SqlEngine::SQLite) {
                    // The SQLite driver, meeting another connection's write lock past its
                    // wait, was seen to run such a statement again on its own once the lock
                    // went, without the values sent at execute time: an empty value stored
                    // and the statement reported done. Given whole, the value is either
                    // stored or refused.
                    p.bytes = binary.constData();
                    p.size = p.length = binary.size();
                } else {
                    // Sent in chunks at execute time so that large documents never need a
                    // second copy in the driver's buffers.
                    p.atExec = true;
                    p.length = SQL_LEN_DATA_AT_EXEC(static_cast<SQLLEN>(binary.size()));
                }
                break;
            default:
                text = v.toString();
                p.columnSize = qMax<SQLULEN>(255, text.size());
                if (text.size() > 4000)
                    p.sqlType = SQL_WLONGVARCHAR;
                p.bytes = reinterpret_cast<const char*>(text.utf16());
                p.size = text.size() * 2 + 2; // with the terminating zero
                p.length = text.size() * 2;
                break;
            }
        }

        Param& bound = m_params[i];
        const bool sameShape = bound.bound && !p.atExec && !bound.atExec && bound.cType == p.cType &&
                               bound.sqlType == p.sqlType && bound.columnSize == p.columnSize &&
                               p.size <= bound.data.size();
        if (p.atExec) {
            bound.data = binary;
            m_dataAtExec.push_back(static_cast<int>(i));
        } else if (!sameShape && bound.data.size() < qMax<qsizetype>(p.size, 2)) {
            bound.data = QByteArray(qMax<qsizetype>(qMax<qsizetype>(p.size, 2), p.cType == SQL_C_WCHAR ? 512 : 8),
                                    '\0');
        }
        if (!p.atExec && p.size > 0)
            std::memcpy(bound.data.data(), p.bytes, p.size);
        bound.length = p.length;
        if (sameShape)
            continue;
        bound.cType = p.cType;
        bound.sqlType = p.sqlType;
        bound.columnSize = p.columnSize;
        bound.atExec = p.atExec;
        bound.bound = true;
        SQLPOINTER buffer = p.atExec ? reinterpret_cast<SQLPOINTER>(static_cast<intptr_t>(i + 1)) : bound.data.data();
        check(SQLBindParameter(m_stmt, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, p.cType, p.sqlType,
                               p.columnSize, 0, buffer, p.atExec ? 0 : bound.data.size(), &bound.length));
    }
}

template <class Call> SQLRETURN OdbcStatement::executing(Call call)
{
    // Known to the connection while the driver executes, so that another thread may cancel
    // it; taken back under the same lock, so a cancel never reaches a statement finished with.
    {
        std::lock_guard lock(m_db.m_executingLock);
        m_db.m_executing = m_stmt;
    }
    const SQLRETURN rc = call();
    std::lock_guard lock(m_db.m_executingLock);
    m_db.m_executing = SQL_NULL_HSTMT;
    return rc;
}

void OdbcStatement::execute()
{
    refuseWriteAfterEnd(m_db, m_sql);
    passAndNote(m_db, m_sql, m_values);
    QString countWanted = rowCountWanted || !m_countWanted.isEmpty() ? this->countWanted(m_sql, m_values) : QString();
    SQLRETURN rc = executing([this] { return SQLExecute(m_stmt); });
    if (rc != SQL_NEED_DATA) {
        check(rc);
        noteRun(std::move(countWanted));
        return;
    }
    // Every value sent at execute time is asked for once and sent whole, an empty one as one
    // empty piece: a statement the driver ends before all of them were sent would store NULL
    // in place of a document. Any failure cancels the statement, so that the handle never
    // stays half-executed for the next execution.
    std::vector<int> waiting = m_dataAtExec;
    const auto refuse = [this](const QString& why) {
        SQLCancel(m_stmt);
        m_db.noteFailedStatement();
        throw CDBException(why);
    };
    try {
        SQLPOINTER token = nullptr;
        while ((rc = SQLParamData(m_stmt, &token)) == SQL_NEED_DATA) {
            const int index = static_cast<int>(reinterpret_cast<intptr_t>(token)) - 1;
            const auto asked = std::find(waiting.begin(), waiting.end(), index);
            if (asked == waiting.end())
                refuse(QStringLiteral("The database driver asked for a value it was not given."));
            waiting.erase(asked);
            const QByteArray& data = m_params.at(index).data;
            SQLLEN offset = 0;
            do {
                const SQLLEN n = qMin<SQLLEN>(kChunk, data.size() - offset);
                check(SQLPutData(m_stmt, const_cast<char*>(data.constData()) + offset, n));
                offset += n;
            } while (offset < data.size());
        }
        check(rc);
    } catch (const CDBException&) {
        SQLCancel(m_stmt);
        throw;
    }
    if (!waiting.empty())
        refuse(QStringLiteral("The database driver did not take every value of the statement."));
    noteRun(std::move(countWanted));
}

void OdbcStatement::execDirect(const QString& sql)
{
    execDirect(sql, {});
}

void OdbcStatement::execDirect(const QString& sql, const std::vector<QVariant>& values)
{
    if (!values.empty()) {
        bindParameters(values);
        // A value sent at execute time is sent as execute sends it.
        if (!m_dataAtExec.empty()) {
            prepare(sql);
            execute();
            return;
        }
    }
    refuseWriteAfterEnd(m_db, sql);
    passAndNote(m_db, sql, values);
    QString countWanted = rowCountWanted || !m_countWanted.isEmpty() ? this->countWanted(sql, values) : QString();
    check(executing([&] {
        return SQLExecDirectW(m_stmt, const_cast<SQLWCHAR*>(reinterpret_cast<const SQLWCHAR*>(sql.utf16())),
                              static_cast<SQLINTEGER>(sql.size()));
    }));
    noteRun(std::move(countWanted));
}

SQLLEN OdbcStatement::rowCount() const
{
    SQLLEN n = -1;
    m_countRead = true;
    SQLRowCount(m_stmt, &n);
    return n;
}

SQLSMALLINT OdbcStatement::numResultCols() const
{
    SQLSMALLINT n = 0;
    SQLNumResultCols(m_stmt, &n);
    return n;
}

bool OdbcStatement::fetch()
{
    const SQLRETURN rc = SQLFetch(m_stmt);
    if (rc == SQL_NO_DATA)
        return false;
    check(rc);
    return true;
}

void OdbcStatement::closeCursor()
{
    writeDone();
    SQLFreeStmt(m_stmt, SQL_CLOSE);
}

bool OdbcStatement::getFlag(SQLUSMALLINT column)
{
    return IsFlagText(getText(column));
}

bool OdbcStatement::IsFlagText(const QString& text)
{
    bool number = false;
    if (const double value = text.toDouble(&number); number)
        return value != 0;
    const QString trimmed = text.trimmed();
    return trimmed.startsWith(u't', Qt::CaseInsensitive) || trimmed.startsWith(u'y', Qt::CaseInsensitive);
}

QString OdbcStatement::getText(SQLUSMALLINT column)
{
    QString result;
    std::vector<char16_t> buffer(4096);
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN rc = SQLGetData(m_stmt, column, SQL_C_WCHAR, buffer.data(),
                                        static_cast<SQLLEN>(buffer.size() * 2), &indicator);
        if (rc == SQL_NO_DATA)
            break;
        check(rc);
        if (indicator == SQL_NULL_DATA)
            return QString();
        const SQLLEN room = static_cast<SQLLEN>(buffer.size()) - 1;
        const SQLLEN got = (indicator == SQL_NO_TOTAL || indicator / 2 > room) ? room : indicator / 2;
        result.append(QStringView(buffer.data(), got));
        if (rc == SQL_SUCCESS)
            break;
    }
    if (result.isNull())
        result = QLatin1String("");
    return result;
}

QByteArray OdbcStatement::getBinary(SQLUSMALLINT column)
{
    QByteArray result;
    // A value read row after row (a memo of every row of a report) mostly fits a small
    // buffer on the stack; only a longer one goes on in chunks from the heap.
    char small[4096];
    QByteArray chunk;
    char* buffer = small;
    SQLLEN size = sizeof small;
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN rc = SQLGetData(m_stmt, column, SQL_C_BINARY, buffer, size, &indicator);
        if (rc == SQL_NO_DATA)
            break;
        check(rc);
        if (indicator == SQL_NULL_DATA)
            return QByteArray();
        const SQLLEN got = (indicator == SQL_NO_TOTAL || indicator > size) ? size : indicator;
        if (result.isEmpty() && indicator != SQL_NO_TOTAL && indicator > size)
            result.reserve(indicator);
        result.append(buffer, got);
        if (rc == SQL_SUCCESS)
            break;
        if (chunk.isEmpty()) {
            chunk = QByteArray(kChunk, Qt::Uninitialized);
            buffer = chunk.data();
            size = chunk.size();
        }
    }
    if (result.isNull())
        result = QByteArray("");
    return result;
}
