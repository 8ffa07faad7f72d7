#include "DBException.h"
#include "RecordConflict.h"

#include <QStringList>
#include <sqlext.h>

namespace {

// The words a user can act on, and the advice to try again that follows them.
const QString kBusy = QStringLiteral("Another user is saving to the database just now, so this could not be done.");
const QString kBusyAdvice = QStringLiteral(" Please try again in a moment.");
const QString kLost = QStringLiteral("The connection to the database was lost, so this could not be done.");
const QString kLostAdvice = QStringLiteral(" It is made again for the next action: please try again.");
const QString kUnreachableAdvice = QStringLiteral(" Please try again in a moment; if it goes on, tell the administrator.");
const QString kUnreachableWithout = QStringLiteral(" If it goes on, tell the administrator.");
const QString kNoReason = QStringLiteral("The database refused this without saying why, so it could not be done.");

} // namespace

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
    if (isBusy())
        m_strError = kBusy + kBusyAdvice;
    else if (isConnectionLost())
        m_strError = kLost + kLostAdvice;
    // A driver that fails without a diagnostic record would otherwise leave the user with a
    // refused save and no word of it: every window shows this text.
    else if (m_strError.trimmed().isEmpty())
        m_strError = kNoReason + kUnreachableAdvice;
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

bool CDBException::isBusy() const
{
    if (m_sqlState == QLatin1String("55P03") || m_sqlState == QLatin1String("40P01") ||
        m_sqlState == QLatin1String("40001"))
        return true;
    return m_sqlState == QLatin1String("HY000") && (m_nativeError & 0xff) == 5;
}

bool CDBException::isChangedByAnotherUser() const
{
    return m_sqlState == kChangedByAnotherUser;
}

CDBException ChangedByAnotherUser()
{
    return CDBException(QStringLiteral("The record has been changed or deleted by another user since it was read. "
                                       "Close the window and open the record again."),
                        CDBException::kChangedByAnotherUser);
}

bool CDBException::isConnectionLost() const
{
    // A connection that failed or ended (not one that could not be made: 08001, 08004);
    // 57P01..57P03 a server shutting the session down. psqlODBC reports a connection it
    // already knows dead with its own text (which differs as it prepares on the server or not).
    static const QStringList states{QStringLiteral("08S01"), QStringLiteral("08003"), QStringLiteral("08006"),
                                    QStringLiteral("08007")};
    return states.contains(m_sqlState) || m_sqlState == QLatin1String("57P01") ||
           m_sqlState == QLatin1String("57P02") || m_sqlState == QLatin1String("57P03") ||
           m_strStateNativeOrigin.contains(QLatin1String("connection lost"), Qt::CaseInsensitive) ||
           m_strStateNativeOrigin.contains(QLatin1String("connection dead"), Qt::CaseInsensitive) ||
           m_strStateNativeOrigin.contains(QLatin1String("connection has been lost"), Qt::CaseInsensitive);
}

bool CDBException::isServerUnreachable() const
{
    if (m_sqlState != QLatin1String("08001"))
        return false;
    // A server that answered says why in its own words (a refused password, no such
    // database), which the user or the administrator can act on.
    return !m_strStateNativeOrigin.contains(QLatin1String("FATAL:")) ||
           m_strStateNativeOrigin.contains(QLatin1String("the database system is"));
}

void CDBException::nameUnreachableServer(const QString& server)
{
    m_strError = QStringLiteral("The database server %1 cannot be reached just now (it may be stopped or "
                                "restarting), so this could not be done.")
                     .arg(server) +
                 kUnreachableAdvice;
}

QString CDBException::WithoutRetryAdvice(QString text)
{
    text.replace(kBusy + kBusyAdvice, kBusy);
    text.replace(kLost + kLostAdvice, kLost);
    text.replace(kUnreachableAdvice, kUnreachableWithout);
    return text;
}
