#include "DBException.h"

#include <sqlext.h>

CDBException::CDBException(SQLRETURN retCode, SQLSMALLINT handleType, SQLHANDLE handle)
    : m_nRetCode(retCode)
{
    for (SQLSMALLINT record = 1;; ++record) {
        SQLWCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLWCHAR message[SQL_MAX_MESSAGE_LENGTH + 1] = {};
        SQLSMALLINT length = 0;
        const SQLRETURN rc = SQLGetDiagRecW(handleType, handle, record, state, &native, message,
                                            SQL_MAX_MESSAGE_LENGTH, &length);
        if (!SQL_SUCCEEDED(rc))
            break;
        const QString stateText = QString::fromUtf16(reinterpret_cast<const char16_t*>(state), 5);
        const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(message),
                                                qMin<int>(length, SQL_MAX_MESSAGE_LENGTH));
        if (record == 1) {
            m_sqlState = stateText;
            m_nativeError = native;
        }
        if (!m_strError.isEmpty())
            m_strError += QLatin1Char('\n');
        m_strError += text;
        m_strStateNativeOrigin += QStringLiteral("State:%1,Native:%2,Origin:%3\n").arg(stateText).arg(native).arg(text);
    }
    if (m_sqlState.isEmpty())
        m_sqlState = QStringLiteral("HY000");
}

CDBException::CDBException(const QString& text, const QString& sqlState, int nativeError)
    : m_strError(text), m_sqlState(sqlState), m_nativeError(nativeError)
{
    m_strStateNativeOrigin = QStringLiteral("State:%1,Native:%2,Origin:\n").arg(sqlState).arg(nativeError);
}

const char* CDBException::what() const noexcept
{
    m_what = m_strError.toUtf8();
    return m_what.constData();
}

bool CDBException::isDuplicateKey() const
{
    if (m_sqlState == QLatin1String("23505") || m_sqlState == QLatin1String("23000"))
        return true;
    return m_sqlState == QLatin1String("HY000") && (m_nativeError & 0xff) == 19 &&
           (m_strError.contains(QLatin1String("UNIQUE constraint failed")) ||
            m_strError.contains(QLatin1String("PRIMARY KEY must be unique")) ||
            m_strError.contains(QLatin1String("is not unique")));
}
