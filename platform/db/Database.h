#pragma once

#include "ColumnKind.h"
#include "SqlRewriter.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <sql.h>
#include <unordered_set>
#include <vector>

// One ODBC connection. Opened on a data source name or a connect string; knows its engine
// and rewrites the system's SQL for it. Transactions: BeginTrans turns autocommit off until
// CommitTrans or Rollback. A statement that fails inside a transaction marks it failed, and
// CommitTrans then rolls back and reports failure: a transaction is never committed as if
// it were whole.
class CDBException;
class OdbcStatement;

class CDatabase
{
public:
    enum OpenOptions : unsigned {
        openExclusive = 0x0002,
        openReadOnly = 0x0004,
        useCursorLib = 0x0008,
        noOdbcDialog = 0x0010,
    };

    CDatabase();
    virtual ~CDatabase();
    CDatabase(const CDatabase&) = delete;
    CDatabase& operator=(const CDatabase&) = delete;

    // lpszDSN names the data source; lpszConnect is "ODBC;" followed by further attributes
    // ("ODBC;UID=...;PWD=..."). Throws CDBException when the driver refuses.
    bool Open(const QString& dsn, bool exclusive = false, bool readOnly = false,
              const QString& connect = QStringLiteral("ODBC;"), bool useCursorLibrary = true);
    // connect is a complete connect string ("DSN=...;..." or "Driver=...;...").
    bool OpenEx(const QString& connect, unsigned options = 0);
    void Close();
    bool IsOpen() const { return m_hdbc != SQL_NULL_HDBC; }
    // Opens the connection again, as it was opened, when it was lost (a server restart, a
    // failed rollback): called before each statement. Throws CDBException when it cannot.
    void ReopenIfLost();

    // False when a transaction is open already (the caller's work is part of it) or none
    // could be begun: a caller that began none must then write nothing, since every write
    // outside a transaction commits at once.
    bool BeginTrans();
    // Why the last BeginTrans began none, in words for the user, for the caller to say; empty
    // when a transaction was open already, when the login check found the user gone (the
    // program tells him itself), or when the words were told already (RefuseBegin).
    QString BeginRefusal() const;
    // For the session check that refuses the begin under way: why, for BeginRefusal's reader.
    // Words no caller reads are given to untold instead, once, on the screen's thread: when it
    // next runs its events (a caller there has returned by then), or, for another thread's
    // connection, once that connection begins again or ends.
    void RefuseBegin(const QString& words, std::function<void(const QString&)> untold);
    // The session this program runs for, asked of every connection once per transaction begun
    // (inside it, so that what it reads stays held until the transaction ends) and before
    // every write outside one: false refuses the transaction (rolled back at once) or the
    // write. The application installs it once its user's login is to be asked again (another
    // user may delete him); it tells the user itself, once no transaction is open. None
    // before: the login, the tools and the tests' own connections run unasked.
    using SessionCheck = bool (*)(CDatabase& db);
    static void SetSessionCheck(SessionCheck check);
    // False when the installed check refuses this connection's next write or transaction.
    bool SessionMayWrite();
    // The same session asked before a statement reads: once per user action (a click, a key,
    // a double-click: the application notes each with NoteUserAction), outside a
    // transaction (which asked when it began), by the check installed with
    // SetSessionReadCheck; once his login is found gone, no statement reads for him
    // (ProgramEnd::ReadsRefused). False refuses the read.
    // Asked only of the connections the program opens for its user (SetSessionConnection):
    // a tool's or a test's own connection in the same process reads unasked.
    static void SetSessionReadCheck(SessionCheck check);
    bool SessionMayRead();
    // The one ask of the session, whichever road asks it (a read, a transaction, a write, a
    // command): ask runs alone among the program's asks, on any thread and connection, and
    // while it runs no statement of the user's is let through (ReadPass). Once an ask has
    // found him gone, no other ask and no statement of his follows it; ask itself sees
    // whether an earlier one found him gone first. Its own statements pass.
    static bool AskSession(const std::function<bool()>& ask);
    // SessionMayRead passed for a statement about to be sent, held until the statement is
    // on its way: an ask under way on another thread is waited for, and one that found him
    // gone meanwhile refuses the statement (CDBException). Statements inside a transaction
    // (which asked when it began) and on connections not the user's wait for nothing.
    std::shared_lock<std::shared_mutex> ReadPass();
    // Tests: called between SessionMayRead's answer and ReadPass's hold, on the statement's
    // thread (never for an ask's own statements), where another thread's ask may come between.
    static void SetReadDecidedHook(std::function<void(CDatabase&)> hook);
    bool IsSessionConnection() const { return m_sessionConnection; }
    void SetSessionConnection(bool on)
    {
        m_sessionConnection = on;
        m_openingForSession = false;
    }
    // Being opened for the program's user: the open's own statements are not his reads, but
    // once his login is found gone they are not sent either (a worker's open begun before).
    void SetOpeningForSession() { m_openingForSession = true; }
    static void NoteUserAction();
    // The session was asked for the present user action (by any road): no read asks again
    // until the next one.
    static void NoteSessionAsked();
    bool CommitTrans();
    bool Rollback();
    bool InTransaction() const { return m_inTransaction; }
    // A read of several statements that sees the database at one moment, whatever other users
    // commit meanwhile: a read-only repeatable-read transaction on PostgreSQL, a deferred one on
    // SQLite (whose journal keeps the reader's snapshot from its first read to its end). Holds
    // nothing another user's save waits for. False, and nothing begun, when a transaction or a
    // snapshot is open already or none could be begun; the reads then go on as they would.
    // A transaction begun meanwhile ends the snapshot first. Use CReadSnapshot.
    bool BeginReadSnapshot();
    void EndReadSnapshot();
    bool InReadSnapshot() const { return m_inReadSnapshot; }
    // The connections with a transaction the calling thread opened and has not ended: a
    // test fails a message box shown while one of the program's is (every other user's
    // save would wait on the user).
    static QList<const CDatabase*> OpenTransactions();
    // What the open transaction holds, as the data layer's holds name it ("employee:7"),
    // forgotten when the transaction ends. Noted only while HoldsNoted is on (the tests'
    // check of unheld writes turns it on): a hold may then read what it holds.
    static void SetHoldsNoted(bool on);
    static bool HoldsNoted();
    void NoteHeld(const QString& what);
    bool Holds(const QString& what) const;
    bool HoldsAnything() const;
    // Before opening: a connection whose caller keeps every statement that may fail inside a
    // savepoint of its own and goes back to it (a run of many lines, a savepoint a line). On
    // PostgreSQL the driver then sets none of its own around each statement, which costs two
    // round trips more a statement, and a failing statement fails the transaction back to the
    // caller's savepoint.
    void SetOwnSavepoints(bool own) { m_ownSavepoints = own; }
    // A savepoint inside the open transaction: rolling back to it undoes what ran since and
    // forgets the failures noted since, so the transaction may still commit. Throw
    // CDBException. with, when given, is a statement of the system's SQL run just after the
    // savepoint, its rows discarded; on a connection with its own savepoints on PostgreSQL it
    // goes in the same message, one round trip for both.
    void Savepoint(const QString& name, const QString& with = QString());
    // Releases the savepoint of that name, keeping its work, and sets it again (with the
    // statement given, as Savepoint): one round trip on a connection with its own savepoints
    // on PostgreSQL.
    void NextSavepoint(const QString& name, const QString& with = QString());
    void RollbackToSavepoint(const QString& name);
    void ReleaseSavepoint(const QString& name);

    // Runs a statement of the system's SQL that returns no rows. Throws CDBException.
    void ExecuteSQL(const QString& sql);
    // The same with the values of its ? markers bound (typed text goes there, never into sql).
    void ExecuteSQL(const QString& sql, const std::vector<QVariant>& values);

    // The data source's name and its database's name (SQLGetInfo).
    QString GetDatabaseName() const;
    QString GetConnect() const { return m_connectShown; }
    QString GetInfoString(SQLUSMALLINT infoType) const;
    bool usesCursorLibrary() const { return m_cursorLibrary; }

    SqlEngine engine() const { return m_rewriter->engine(); }
    const SqlRewriter& rewriter() const { return *m_rewriter; }
    // The statement in this connection's dialect; repeated statements come from a cache.
    QString rewrite(const QString& sql) const;
    // The key two texts share when this engine's text columns compare them equal: every
    // letter folded on PostgreSQL (citext), only A to Z on SQLite (NOCASE). Rows read once
    // and matched in memory are matched as a statement would match them.
    QString textKey(const QString& text) const;
    // Reloads what the rewriter knows of the schema (after DDL): the names it writes back in
    // their schema case and the yes/no columns it orders TRUE first.
    void refreshIdentifiers();

    // The columns of a table as the driver describes them (SQLColumns), in table order.
    struct ColumnInfo {
        QString name;
        short sqlType = 0;
        int size = 0;
        bool nullable = true;
    };
    QList<ColumnInfo> GetColumns(const QString& table);
    // The names of the database's tables (SQLTables; the current schema on PostgreSQL).
    QStringList GetTables();
    // What one column of a table holds, its kind, size and range (Unknown when the table has
    // no such column), from a per-table cache of the catalogue.
    ColumnKind columnKind(const QString& table, const QString& column);
    // The SQL type of one column of a table (0 when unknown), from the same cache.
    short columnType(const QString& table, const QString& column) { return columnKind(table, column).sqlType; }

    // Primary-key column names of a table in schema case, empty when it has none.
    QStringList primaryKey(const QString& table);

    SQLHDBC handle() const { return m_hdbc; }
    // From another thread: ends the statement this connection is executing now on PostgreSQL
    // (a worker's read that the program's exit must not wait out), whose call then fails;
    // nothing when none is executing, or on SQLite. The statement is never freed meanwhile.
    void CancelExecuting();
    // Called by statements: a failure inside a transaction rolls it back and makes its commit
    // a rollback; a lost connection is opened again for the next action.
    void noteFailedStatement(const CDBException* error = nullptr);
    // A SQLite write that a file-size limit (ulimit -f) or a full disk or database stopped,
    // which the driver says only as an input/output error or "database or disk is full": its
    // text becomes the reason in words, naming the database, so that every save says it alike.
    void nameNoRoom(CDBException& error);

private:
    // Nothing is asked of the catalogue for a session whose user is gone, as nothing is read.
    void refuseCatalogueOfLostSession();
    friend class OdbcStatement;

    void connectWith(const QString& connect, bool readOnly);
    void detectEngine();
    void setAutoCommit(bool on);
    // Ends the transaction as rolled back, whatever state the driver is in.
    bool rollBackInDriver();
    void loadKeys(const QString& table);
    void runSavepointStatement(const QString& sql);
    // Sends what goes before a savepoint, the savepoint and the statement after it as one
    // message; false (nothing sent) unless the connection has its own savepoints on PostgreSQL.
    bool sendWithSavepoint(const QString& before, const QString& name, const QString& with);

    SQLHDBC m_hdbc = SQL_NULL_HDBC;
    QString m_connectShown; // the connect string without its password
    bool m_cursorLibrary = false;
    bool m_sessionConnection = false;
    std::atomic<bool> m_openingForSession{false};
    bool m_inTransaction = false;
    bool m_inReadSnapshot = false;
    // Where the session is asked while a snapshot reads (sessionAskedOn).
    std::unique_ptr<CDatabase> m_present;
    CDatabase& sessionAskedOn();
    void setInTransaction(bool open);
    bool m_transactionFailed = false;
    QString m_beginRefusal;
    struct RefusalWords;
    std::shared_ptr<RefusalWords> m_refusalWords; // RefuseBegin's, until the next begin
    QSet<QString> m_held; // NoteHeld, within the open transaction
    bool m_lost = false;     // opened again before the next statement
    bool m_readOnly = false;
    bool m_ownSavepoints = false; // the caller's savepoints only (SetOwnSavepoints)
    QString m_connect;       // as the driver was given it, for opening again
    QHash<QString, bool> m_failedAtSavepoint;
    std::map<QString, std::unique_ptr<OdbcStatement>> m_savepointStatements;
    std::unique_ptr<SqlRewriter> m_rewriter;
    // Statements still allocated on this connection: closing frees them first, so a
    // recordset that outlives its connection (a window deleted later) frees nothing twice.
    std::unordered_set<OdbcStatement*> m_statements;
    // The statement inside its driver's execute, for CancelExecuting; null between statements.
    std::mutex m_executingLock;
    SQLHSTMT m_executing = SQL_NULL_HSTMT;
    std::atomic<bool> m_onServer{false}; // PostgreSQL, whose statements CancelExecuting ends
    mutable QHash<QString, QString> m_rewriteCache;
    QHash<QString, QStringList> m_keys;      // lower-case table -> key columns
    QHash<QString, QHash<QString, ColumnKind>> m_columnKinds; // lower-case table -> column -> kind
};
