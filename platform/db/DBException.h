#pragma once

#include <QString>
#include <exception>
#include <sql.h>

// A database error as the driver reported it: every diagnostic record's text, the SQLSTATE
// and native code of the first one. Thrown by value by the whole data layer.
class CDBException : public std::exception
{
public:
    // Reads the diagnostic records of the handle that failed.
    CDBException(SQLRETURN retCode, SQLSMALLINT handleType, SQLHANDLE handle);
    // An error raised by the data layer itself (no driver diagnostics).
    explicit CDBException(const QString& text, const QString& sqlState = QStringLiteral("HY000"),
                          int nativeError = 0);

    SQLRETURN m_nRetCode = SQL_ERROR;
    // The database's own text, one line per record; for a busy database or a lost connection
    // the words a user can act on (the driver's text stays in m_strStateNativeOrigin).
    QString m_strError;
    QString m_strStateNativeOrigin;  // "State:%s,Native:%d,Origin:%s" of each record

    const QString& sqlState() const { return m_sqlState; }
    int nativeError() const { return m_nativeError; }
    // A duplicate key: PostgreSQL's unique violation (23505), a driver's generic integrity
    // violation (23000), or SQLite's constraint code 19 for a UNIQUE or PRIMARY KEY clash
    // (the SQLite driver reports those as HY000). Other constraint failures (NOT NULL,
    // CHECK, foreign keys) are not duplicates.
    bool isDuplicateKey() const;
    // Another user holds what the statement needs: SQLite reports a locked database as HY000
    // with native code 5 (SQLITE_BUSY, also in its extended forms); PostgreSQL gives up
    // waiting for a row lock with 55P03, ends its side of a deadlock with another user's
    // transaction with 40P01, and refuses a write that another user's commit made unsafe
    // with 40001. Each says nothing about what was being saved: the same save tried again
    // in a moment can go through.
    bool isBusy() const;
    // The program's own state for a row that another user changed or deleted since it was
    // read, found by a recordset's write (kChangedByAnotherUser). Not busy: the same write
    // tried again never goes through, the record must be read again.
    bool isChangedByAnotherUser() const;
    // A class of states no database uses, so that a server's own state is never read as it.
    static inline const QString kChangedByAnotherUser = QStringLiteral("PR001");
    // The connection to the server is gone (a communication failure, the server ended the
    // session); nothing of an open transaction was kept.
    bool isConnectionLost() const;
    // A connection could not be made because no server answered (08001 without the server's
    // own words: refused, timed out, no such host) or the server is starting or stopping.
    bool isServerUnreachable() const;
    // Puts the words for an unreachable server, naming it, in place of the client library's.
    void nameUnreachableServer(const QString& server);
    // A refusal's text without the advice to try again, for where the program tries again
    // itself or keeps what was refused, and there is nothing for the user to try.
    static QString WithoutRetryAdvice(QString text);

    const char* what() const noexcept override;

private:
    QString m_sqlState;
    int m_nativeError = 0;
    mutable QByteArray m_what;
};
