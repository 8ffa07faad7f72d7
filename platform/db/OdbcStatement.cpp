#include "OdbcStatement.h"

#include "DBException.h"
#include "Database.h"

#include <sqlext.h>

namespace {
constexpr SQLLEN kChunk = 64 * 1024;
}

OdbcStatement::OdbcStatement(CDatabase& db) : m_db(db)
{
    if (!db.IsOpen())
        throw CDBException(QStringLiteral("The database connection is not open."), QStringLiteral("08003"));
    const SQLRETURN rc = SQLAllocHandle(SQL_HANDLE_STMT, db.handle(), &m_stmt);
    if (!SQL_SUCCEEDED(rc))
        throw CDBException(rc, SQL_HANDLE_DBC, db.handle());
}

OdbcStatement::~OdbcStatement()
{
    if (m_stmt != SQL_NULL_HSTMT)
        SQLFreeHandle(SQL_HANDLE_STMT, m_stmt);
}

void OdbcStatement::check(SQLRETURN rc)
{
    if (SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA)
        return;
    CDBException e(rc, SQL_HANDLE_STMT, m_stmt);
    m_db.noteFailedStatement();
    throw e;
}

void OdbcStatement::prepare(const QString& sql)
{
    check(SQLPrepareW(m_stmt, const_cast<SQLWCHAR*>(reinterpret_cast<const SQLWCHAR*>(sql.utf16())),
                      static_cast<SQLINTEGER>(sql.size())));
}

void OdbcStatement::bindParameters(const std::vector<QVariant>& values)
{
    SQLFreeStmt(m_stmt, SQL_RESET_PARAMS);
    m_paramData.assign(values.size(), QByteArray());
    m_paramLengths.assign(values.size(), 0);
    m_dataAtExec.clear();
    for (size_t i = 0; i < values.size(); ++i) {
        const QVariant& v = values[i];
        const SQLUSMALLINT number = static_cast<SQLUSMALLINT>(i + 1);
        QByteArray& data = m_paramData[i];
        SQLLEN& length = m_paramLengths[i];
        SQLSMALLINT cType = SQL_C_WCHAR;
        SQLSMALLINT sqlType = SQL_WVARCHAR;
        SQLULEN columnSize = 255;
        if (!v.isValid()) {
            data = QByteArray(2, '\0');
            length = SQL_NULL_DATA;
            check(SQLBindParameter(m_stmt, number, SQL_PARAM_INPUT, cType, SQL_VARCHAR, 1, 0, data.data(), 0,
                                   &length));
            continue;
        }
        switch (v.typeId()) {
        case QMetaType::Bool:
            cType = SQL_C_BIT;
            sqlType = SQL_BIT;
            columnSize = 1;
            data = QByteArray(1, v.toBool() ? 1 : 0);
            length = 1;
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::Short:
        case QMetaType::UChar: {
            cType = SQL_C_SLONG;
            sqlType = SQL_INTEGER;
            columnSize = 10;
            const SQLINTEGER n = v.toInt();
            data = QByteArray(reinterpret_cast<const char*>(&n), sizeof n);
            length = sizeof n;
            break;
        }
        case QMetaType::LongLong:
        case QMetaType::ULongLong: {
            cType = SQL_C_SBIGINT;
            sqlType = SQL_BIGINT;
            columnSize = 19;
            const SQLBIGINT n = v.toLongLong();
            data = QByteArray(reinterpret_cast<const char*>(&n), sizeof n);
            length = sizeof n;
            break;
        }
        case QMetaType::Double:
        case QMetaType::Float: {
            cType = SQL_C_DOUBLE;
            sqlType = SQL_DOUBLE;
            columnSize = 15;
            const double d = v.toDouble();
            data = QByteArray(reinterpret_cast<const char*>(&d), sizeof d);
            length = sizeof d;
            break;
        }
        case QMetaType::QByteArray:
            cType = SQL_C_BINARY;
            sqlType = SQL_LONGVARBINARY;
            data = v.toByteArray();
            columnSize = qMax<SQLULEN>(1, data.size());
            // Sent in chunks at execute time so that large documents never need a second
            // copy in the driver's buffers.
            length = SQL_LEN_DATA_AT_EXEC(static_cast<SQLLEN>(data.size()));
            m_dataAtExec.push_back(static_cast<int>(i));
            break;
        default: {
            const QString text = v.toString();
            data = QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2 + 2);
            columnSize = qMax<SQLULEN>(1, text.size());
            length = text.size() * 2;
            if (text.size() > 4000)
                sqlType = SQL_WLONGVARCHAR;
            break;
        }
        }
        const bool atExec = !m_dataAtExec.empty() && m_dataAtExec.back() == static_cast<int>(i);
        SQLPOINTER buffer = atExec ? reinterpret_cast<SQLPOINTER>(static_cast<intptr_t>(i + 1)) : data.data();
        check(SQLBindParameter(m_stmt, number, SQL_PARAM_INPUT, cType, sqlType, columnSize, 0, buffer,
                               data.size(), &length));
    }
}

void OdbcStatement::execute()
{
    SQLRETURN rc = SQLExecute(m_stmt);
    if (rc == SQL_NEED_DATA) {
        SQLPOINTER token = nullptr;
        while ((rc = SQLParamData(m_stmt, &token)) == SQL_NEED_DATA) {
            const int index = static_cast<int>(reinterpret_cast<intptr_t>(token)) - 1;
            const QByteArray& data = m_paramData.at(index);
            for (SQLLEN offset = 0; offset < data.size(); offset += kChunk) {
                const SQLLEN n = qMin<SQLLEN>(kChunk, data.size() - offset);
                check(SQLPutData(m_stmt, const_cast<char*>(data.constData()) + offset, n));
            }
        }
    }
    check(rc);
}

void OdbcStatement::execDirect(const QString& sql)
{
    check(SQLExecDirectW(m_stmt, const_cast<SQLWCHAR*>(reinterpret_cast<const SQLWCHAR*>(sql.utf16())),
                         static_cast<SQLINTEGER>(sql.size())));
}

SQLLEN OdbcStatement::rowCount() const
{
    SQLLEN n = -1;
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
    SQLFreeStmt(m_stmt, SQL_CLOSE);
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
    QByteArray chunk(kChunk, Qt::Uninitialized);
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN rc = SQLGetData(m_stmt, column, SQL_C_BINARY, chunk.data(), chunk.size(), &indicator);
        if (rc == SQL_NO_DATA)
            break;
        check(rc);
        if (indicator == SQL_NULL_DATA)
            return QByteArray();
        const SQLLEN got = (indicator == SQL_NO_TOTAL || indicator > chunk.size()) ? chunk.size() : indicator;
        if (result.isEmpty() && indicator != SQL_NO_TOTAL && indicator > chunk.size())
            result.reserve(indicator);
        result.append(chunk.constData(), got);
        if (rc == SQL_SUCCESS)
            break;
    }
    if (result.isNull())
        result = QByteArray("");
    return result;
}
