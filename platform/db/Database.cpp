#include "Database.h"
#include "ExecuteSqlMark.h"
#include "ConnectionClosing.h"

#include <atomic>

#include "DBException.h"
#include "DataSource.h"
#include "DatabaseIdentity.h"
#include "OdbcEnvironment.h"
#include "OdbcStatement.h"
#include "ProgramEnd.h"
#include "SavedFile.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <mutex>
#include <sqlext.h>
#include <string>
#include <thread>
#include <unordered_map>

namespace {

SQLWCHAR* wide(const QString& s)
{
    return const_cast<SQLWCHAR*>(reinterpret_cast<const SQLWCHAR*>(s.utf16()));
}

// The connect string with its password, braced or not, replaced by "*".
QString withoutPassword(QString connect)
{
    static const QRegularExpression pwd(QStringLiteral("(^|;)\\s*PWD\\s*=\\s*(\\{(?:[^}]|\\}\\})*\\}?|[^;]*)"),
                                        QRegularExpression::CaseInsensitiveOption);
    return connect.replace(pwd, QStringLiteral("\\1PWD=*"));
}

constexpr int kRewriteCacheLimit = 4000;

std::mutex& openTransactionsMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::unordered_map<const CDatabase*, std::thread::id>& openTransactions()
{
    static std::unordered_map<const CDatabase*, std::thread::id> open;
    return open;
}

} // namespace

CDatabase::CDatabase() = default;

namespace {
std::atomic<ConnectionClosingHook> closingHook{nullptr};
}

void SetConnectionClosingHook(ConnectionClosingHook hook)
{
    closingHook = hook;
}

CDatabase::~CDatabase()
{
    Close();
}

bool CDatabase::Open(const QString& dsn, bool exclusive, bool readOnly, const QString& connect,
                     bool useCursorLibrary)
{
    QString rest = connect;
    if (rest.startsWith(QLatin1String("ODBC;"), Qt::CaseInsensitive))
        rest = rest.mid(5);
    QString full = rest;
    if (!dsn.isEmpty())
        full = QStringLiteral("DSN=%1;%2").arg(dsn, rest);
    unsigned options = useCursorLibrary ? unsigned(useCursorLib) : 0u;
    if (exclusive)
        options |= openExclusive;
    if (readOnly)
        options |= openReadOnly;
    return OpenEx(full, options);
}

bool CDatabase::OpenEx(const QString& connect, unsigned options)
{
    Close();
    QString full = connect;
    if (full.startsWith(QLatin1String("ODBC;"), Qt::CaseInsensitive))
        full = full.mid(5);
    m_cursorLibrary = (options & useCursorLib) != 0;
    const QString driverConnect = DataSource::forDriver(full);
    connectWith(m_ownSavepoints ? DataSource::withoutStatementRollback(driverConnect) : driverConnect,
                (options & openReadOnly) != 0);
    return true;
}

void CDatabase::connectWith(const QString& connect, bool readOnly)
{
    SQLHDBC hdbc = SQL_NULL_HDBC;
    odbcCheck(SQLAllocHandle(SQL_HANDLE_DBC, odbcEnvironment(), &hdbc), SQL_HANDLE_ENV, odbcEnvironment());
    SQLSetConnectAttr(hdbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(15), 0);
    if (readOnly)
        SQLSetConnectAttr(hdbc, SQL_ATTR_ACCESS_MODE, reinterpret_cast<SQLPOINTER>(SQL_MODE_READ_ONLY), 0);
    SQLWCHAR out[1024];
    SQLSMALLINT outLength = 0;
    const SQLRETURN rc = SQLDriverConnectW(hdbc, nullptr, wide(connect), static_cast<SQLSMALLINT>(connect.size()),
                                           out, 1024, &outLength, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc)) {
        CDBException e(rc, SQL_HANDLE_DBC, hdbc);
        SQLFreeHandle(SQL_HANDLE_DBC, hdbc);
        const QString dsn = DataSource::attribute(connect, QStringLiteral("DSN"));
        if (e.sqlState() == QLatin1String("IM002") && !dsn.isEmpty())
            throw CDBException(
                QStringLiteral("The data source \"%1\" does not exist. Create it with \"personnel-db dsn --name %1 "
                               "--sqlite FILE\" (or --postgres HOST:PORT/DATABASE); scripts/run creates a demo "
                               "database with the data source \"Personnel\".")
                    .arg(dsn),
                e.sqlState());
        if (e.isServerUnreachable() && !DataSource::isSqlite(connect))
            e.nameUnreachableServer(DataSource::serverOf(connect));
        // A driver may repeat the connection text it was given; the password is never part of
        // a message. Its value is hidden where that text gives it; the same letters elsewhere
        // are the driver's own words.
        const QString password = DataSource::attribute(connect, QStringLiteral("PWD"));
        if (!password.isEmpty()) {
            const QString braced = QLatin1Char('{') + QString(password).replace(QLatin1Char('}'), QStringLiteral("}}")) +
                                   QLatin1Char('}');
            const QRegularExpression given(QStringLiteral("\\bPWD\\s*=\\s*(?:%1|%2)")
                                               .arg(QRegularExpression::escape(braced), QRegularExpression::escape(password)),
                                           QRegularExpression::CaseInsensitiveOption);
            e.m_strError.replace(given, QStringLiteral("PWD=*"));
            e.m_strStateNativeOrigin.replace(given, QStringLiteral("PWD=*"));
        }
        throw e;
    }
    m_hdbc = hdbc;
    m_connectShown = withoutPassword(connect);
    m_connect = connect;
    m_readOnly = readOnly;
    m_lost = false;
    try {
        detectEngine();
    } catch (...) {
        Close();
        throw;
    }
}

void CDatabase::detectEngine()
{
    const QString dbms = GetInfoString(SQL_DBMS_NAME);
    if (dbms.contains(QLatin1String("PostgreSQL"), Qt::CaseInsensitive)) {
        m_rewriter = std::make_unique<SqlRewriter>(SqlEngine::PostgreSQL);
        m_onServer = true;
        OdbcStatement settings(*this);
        settings.execDirect(DataSource::postgresSessionSettings());
        refreshIdentifiers();
    } else if (dbms.contains(QLatin1String("SQLite"), Qt::CaseInsensitive)) {
        m_rewriter = std::make_unique<SqlRewriter>(SqlEngine::SQLite);
        m_onServer = false;
        // The Access functions come from our extension, which every connection loads.
        try {
            OdbcStatement probe(*this);
            probe.execDirect(QStringLiteral("SELECT UCase('x')"));
        } catch (const CDBException&) {
            throw CDBException(QStringLiteral("The program's SQLite extension %1 cannot be loaded: build the "
                                              "program again, or name the extension in PERSONNEL_SQLITE_EXT.")
                                   .arg(DataSource::sqliteExtensionPath()),
                               QStringLiteral("IM001"));
        }
        refreshIdentifiers();
    } else {
        throw CDBException(QStringLiteral("The database \"%1\" is not supported; use SQLite or PostgreSQL.").arg(dbms),
                           QStringLiteral("IM001"));
    }
}

void CDatabase::refreshIdentifiers()
{
    m_rewriteCache.clear();
    m_keys.clear();
    m_columnKinds.clear();
    if (!m_rewriter)
        return;
    // Yes/no keys sort TRUE first (see SqlRewriter), on either engine.
    OdbcStatement st(*this);
    st.execDirect(m_rewriter->schemaNamesQuery());
    QStringList names;
    QList<std::pair<QString, QString>> yesNo;
    while (st.fetch()) {
        const QString name = st.getText(1);
        const QString yesNoTable = st.getText(2);
        names << name;
        if (!yesNoTable.isNull())
            yesNo.emplace_back(yesNoTable, name);
    }
    if (m_rewriter->engine() == SqlEngine::PostgreSQL)
        m_rewriter->setIdentifiers(names);
    m_rewriter->setYesNoColumns(yesNo);
}

void CDatabase::ReopenIfLost()
{
    if (!m_lost || m_inTransaction || m_connect.isEmpty())
        return;
    const QString connect = m_connect;
    const bool readOnly = m_readOnly;
    Close();
    try {
        connectWith(connect, readOnly);
    } catch (const CDBException&) {
        m_lost = true; // tried again by the next action
        throw;
    }
}

void CDatabase::Close()
{
    if (const ConnectionClosingHook hook = closingHook.load())
        hook(*this);
    m_present.reset();
    if (m_hdbc == SQL_NULL_HDBC)
        return;
    if (m_inTransaction && !m_lost)
        SQLEndTran(SQL_HANDLE_DBC, m_hdbc, SQL_ROLLBACK);
    for (OdbcStatement* statement : m_statements)
        statement->detach();
    m_statements.clear();
    m_savepointStatements.clear();
    SQLDisconnect(m_hdbc);
    SQLFreeHandle(SQL_HANDLE_DBC, m_hdbc);
    m_hdbc = SQL_NULL_HDBC;
    setInTransaction(false);
    m_inReadSnapshot = false;
    m_transactionFailed = false;
    m_lost = false;
    m_rewriteCache.clear();
    m_keys.clear();
    m_columnKinds.clear();
}

void CDatabase::CancelExecuting()
{
    // SQLite's reads do not wait for other users (its journal keeps each reader's snapshot),
    // and its driver frees the statement it cancels: only a server's statement is cancelled.
    if (!m_onServer)
        return;
    std::lock_guard lock(m_executingLock);
    if (m_executing != SQL_NULL_HSTMT)
        SQLCancel(m_executing);
}

void CDatabase::setInTransaction(bool open)
{
    if (m_inTransaction == open)
        return;
    m_inTransaction = open;
    m_held.clear();
    const std::lock_guard lock(openTransactionsMutex());
    if (open)
        openTransactions()[this] = std::this_thread::get_id();
    else
        openTransactions().erase(this);
}

QList<const CDatabase*> CDatabase::OpenTransactions()
{
    const std::lock_guard lock(openTransactionsMutex());
    QList<const CDatabase*> mine;
    for (const auto& [db, thread] : openTransactions())
        if (thread == std::this_thread::get_id())
            mine << db;
    return mine;
}

namespace {
std::atomic<bool> holdsNoted{false};
std::atomic<CDatabase::SessionCheck> sessionCheck{nullptr};
std::atomic<CDatabase::SessionCheck> sessionReadCheck{nullptr};
std::atomic<quint64> userActions{0};
std::atomic<quint64> sessionAskedAt{0};
// The session's asks, one at a time, and the statements let through while none runs
// (AskSession, ReadPass). An ask's own statements pass on its thread.
std::shared_mutex sessionGate;
thread_local bool askingHere = false;
std::mutex readDecidedHookMutex;
std::function<void(CDatabase&)> readDecidedHook;
std::atomic<bool> readDecidedHookSet{false};
}

void CDatabase::SetSessionReadCheck(SessionCheck check)
{
    sessionReadCheck = check;
}

void CDatabase::NoteUserAction()
{
    ++userActions;
}

void CDatabase::NoteSessionAsked()
{
    sessionAskedAt = userActions.load();
}

bool CDatabase::SessionMayRead()
{
    if (!m_sessionConnection)
        return !(m_openingForSession && ProgramEnd::ReadsRefused());
    if (ProgramEnd::ReadsRefused())
        return false;
    const SessionCheck check = sessionReadCheck.load();
    if (!check || m_inTransaction)
        return true;
    // Marked before the ask, whose own read passes here.
    const quint64 action = userActions.load();
    quint64 asked = sessionAskedAt.load();
    if (asked == action || !sessionAskedAt.compare_exchange_strong(asked, action))
        return true;
    return check(sessionAskedOn()) && !ProgramEnd::ReadsRefused();
}

CDatabase& CDatabase::sessionAskedOn()
{
    // A snapshot's reads see the moment it began, when the user was still there: his login
    // is asked of the present, on the connection of its own the snapshot opened.
    return m_inReadSnapshot && m_present && m_present->IsOpen() ? *m_present : *this;
}

bool CDatabase::AskSession(const std::function<bool()>& ask)
{
    if (askingHere)
        return ask();
    const std::unique_lock alone(sessionGate);
    askingHere = true;
    const auto done = qScopeGuard([] { askingHere = false; });
    return ask();
}

std::shared_lock<std::shared_mutex> CDatabase::ReadPass()
{
    if (!SessionMayRead()) {
        noteFailedStatement();
        throw CDBException(ProgramEnd::ReadRefusal());
    }
    if (askingHere || m_inTransaction || !(m_sessionConnection || m_openingForSession))
        return {};
    if (readDecidedHookSet) {
        std::function<void(CDatabase&)> hook;
        {
            const std::lock_guard lock(readDecidedHookMutex);
            hook = readDecidedHook;
        }
        if (hook)
            hook(*this);
    }
    // Decided before an ask that is still under way, or that found him gone since: it waits
    // for the ask, and follows its answer.
    std::shared_lock pass(sessionGate);
    if (ProgramEnd::ReadsRefused()) {
        pass.unlock();
        noteFailedStatement();
        throw CDBException(ProgramEnd::ReadRefusal());
    }
    return pass;
}

void CDatabase::SetReadDecidedHook(std::function<void(CDatabase&)> hook)
{
    const std::lock_guard lock(readDecidedHookMutex);
    readDecidedHookSet = bool(hook);
    readDecidedHook = std::move(hook);
}

void CDatabase::SetSessionCheck(SessionCheck check)
{
    sessionCheck = check;
}

bool CDatabase::SessionMayWrite()
{
    const SessionCheck check = sessionCheck.load();
    return !check || check(*this);
}

void CDatabase::SetHoldsNoted(bool on)
{
    holdsNoted = on;
}

bool CDatabase::HoldsNoted()
{
    return holdsNoted;
}

void CDatabase::NoteHeld(const QString& what)
{
    if (holdsNoted && m_inTransaction)
        m_held.insert(what);
}

bool CDatabase::Holds(const QString& what) const
{
    return m_held.contains(what);
}

bool CDatabase::HoldsAnything() const
{
    return !m_held.isEmpty();
}

void CDatabase::setAutoCommit(bool on)
{
    odbcCheck(SQLSetConnectAttr(m_hdbc, SQL_ATTR_AUTOCOMMIT,
                                reinterpret_cast<SQLPOINTER>(on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF), 0),
              SQL_HANDLE_DBC, m_hdbc);
}

// The session check's words for a refused begin: read by the caller that began it, or else
// told once by the check's own road, never both.
struct CDatabase::RefusalWords
{
    enum State { Unread, Read, Told };
    QString words;
    std::function<void(const QString&)> untold;
    std::atomic<int> state{Unread};

    // False when they were told already.
    bool TakeForReader()
    {
        int was = Unread;
        return state.compare_exchange_strong(was, Read) || was == Read;
    }
    // Told on the screen's thread: at once when here, else once its events next run.
    void TellIfUnread(bool here)
    {
        int was = Unread;
        if (!state.compare_exchange_strong(was, Told) || !untold)
            return;
        if (here)
            untold(words);
        else if (QCoreApplication* app = QCoreApplication::instance())
            QTimer::singleShot(0, app, [tell = untold, said = words] { tell(said); });
    }
    ~RefusalWords() { TellIfUnread(false); }
};

QString CDatabase::BeginRefusal() const
{
    if (m_refusalWords)
        return m_refusalWords->TakeForReader() ? m_refusalWords->words : QString();
    return m_beginRefusal;
}

void CDatabase::RefuseBegin(const QString& words, std::function<void(const QString&)> untold)
{
    auto refusal = std::make_shared<RefusalWords>();
    refusal->words = words;
    refusal->untold = std::move(untold);
    m_refusalWords = refusal;
    // A caller on the screen's thread has read them, or will not, once its events run again.
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread())
        QTimer::singleShot(0, app, [kept = std::weak_ptr<RefusalWords>(refusal)] {
            if (const auto words = kept.lock())
                words->TellIfUnread(true);
        });
}

bool CDatabase::BeginReadSnapshot()
{
    if (m_inTransaction || m_inReadSnapshot || !IsOpen())
        return false;
    const bool postgres = engine() == SqlEngine::PostgreSQL;
    try {
        // The user's login is asked of the present while the snapshot reads the past: on a
        // connection opened as this one was, once, before any ask comes (kept with this one).
        if (m_sessionConnection && (!m_present || !m_present->IsOpen())) {
            auto present = std::make_unique<CDatabase>();
            present->connectWith(m_connect, m_readOnly);
            m_present = std::move(present);
        }
        OdbcStatement st(*this);
        st.execDirect(postgres ? QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY")
                               : QStringLiteral("BEGIN DEFERRED"));
    } catch (const CDBException&) {
        // The reads go on one by one, and say for themselves why they cannot.
        return false;
    }
    m_inReadSnapshot = true;
    return true;
}

void CDatabase::EndReadSnapshot()
{
    if (!m_inReadSnapshot)
        return;
    m_inReadSnapshot = false;
    if (!IsOpen() || m_lost)
        return;
    // It read only: ending it keeps and drops nothing. Begun by a statement, past the
    // driver's own idea of a transaction, it is ended by one, sent straight to the driver: it
    // reads nothing for anyone, and must end even for a user found gone meanwhile. A
    // connection that cannot end it is no longer to be trusted with the next statements.
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_hdbc, &stmt))) {
        m_lost = true;
        return;
    }
    std::u16string rollback = u"ROLLBACK";
    if (!SQL_SUCCEEDED(SQLExecDirectW(stmt, reinterpret_cast<SQLWCHAR*>(rollback.data()), SQL_NTS)))
        m_lost = true;
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
}

bool CDatabase::BeginTrans()
{
    // After the program's end is asked no save starts: nobody confirmed it (nor after the
    // user's login was found gone: nothing more of his is stored).
    m_beginRefusal.clear();
    m_refusalWords.reset();
    if (m_inTransaction)
        return false;
    // A save on a connection that was reading at one moment writes what is there now.
    EndReadSnapshot();
    if (ProgramEnd::WritesRefused()) {
        m_beginRefusal = ProgramEnd::WriteRefusal();
        return false;
    }
    try {
        ReopenIfLost();
    } catch (const CDBException& e) {
        m_beginRefusal = e.m_strError;
        return false;
    }
    if (!IsOpen()) {
        m_beginRefusal = QStringLiteral("The database connection is not open.");
        return false;
    }
    setAutoCommit(false);
    setInTransaction(true);
    m_transactionFailed = false;
    m_failedAtSavepoint.clear();
    // Whoever begins it: a user deleted meanwhile stores nothing, whatever window he pressed.
    if (!SessionMayWrite()) {
        Rollback();
        return false;
    }
    return true;
}

bool CDatabase::CommitTrans()
{
    if (!IsOpen() || !m_inTransaction)
        return false;
    // A save the end overtook (its question answered by the end, or a run under way) is
    // rolled back whole, never committed in part.
    if (m_transactionFailed || ProgramEnd::WritesRefused()) {
        Rollback();
        return false;
    }
    const SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, m_hdbc, SQL_COMMIT);
    if (!SQL_SUCCEEDED(rc)) {
        CDBException e(rc, SQL_HANDLE_DBC, m_hdbc);
        nameNoRoom(e);
        noteFailedStatement(&e);
        Rollback();
        throw e;
    }
    // psqlODBC reports a commit done when the server had ended the session before it (the
    // server killed or restarted, the connection cut): the server rolled the transaction
    // back, and a run that went on as committed would say so wrongly.
    SQLUINTEGER dead = SQL_CD_FALSE;
    if (SQL_SUCCEEDED(SQLGetConnectAttr(m_hdbc, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr)) && dead == SQL_CD_TRUE) {
        CDBException e(QStringLiteral("The connection to the database ended before the changes were committed: "
                                      "nothing was stored."),
                       QStringLiteral("08S01"));
        noteFailedStatement(&e);
        m_lost = true;
        Rollback();
        throw e;
    }
    setInTransaction(false);
    setAutoCommit(true);
    return true;
}

bool CDatabase::Rollback()
{
    if (!IsOpen() || !m_inTransaction)
        return false;
    const bool rolledBack = rollBackInDriver();
    setInTransaction(false);
    m_transactionFailed = false;
    if (!m_lost) {
        try {
            setAutoCommit(true);
        } catch (const CDBException&) {
            m_lost = true;
        }
    }
    if (m_lost) {
        // The next action finds the connection made again, or says why it cannot be.
        try {
            ReopenIfLost();
        } catch (const CDBException&) {
        }
    }
    return rolledBack && !m_lost;
}

void CDatabase::runSavepointStatement(const QString& sql)
{
    // One statement kept for each: a run of many savepoints (one a line of a file) would
    // allocate each again. SQLite's is prepared once. PostgreSQL's is sent as it stands: when
    // its driver prepares on the server, it wraps a prepared statement in a savepoint of its
    // own and releases that after it, and with it the savepoint just made.
    std::unique_ptr<OdbcStatement>& st = m_savepointStatements[sql];
    const bool postgres = engine() == SqlEngine::PostgreSQL;
    if (!st) {
        st = std::make_unique<OdbcStatement>(*this);
        if (!postgres)
            st->prepare(sql);
    }
    if (postgres)
        st->execDirect(sql);
    else
        st->execute();
}

bool CDatabase::sendWithSavepoint(const QString& before, const QString& name, const QString& with)
{
    if (!m_ownSavepoints || engine() != SqlEngine::PostgreSQL)
        return false;
    // Noted first: a failure of the statement sent with it comes after the savepoint.
    m_failedAtSavepoint.insert(name, m_transactionFailed);
    OdbcStatement st(*this);
    st.execDirect(before + QStringLiteral("SAVEPOINT ") + name +
                  (with.isEmpty() ? QString() : QStringLiteral("; ") + rewrite(with)));
    st.closeCursor();
    return true;
}

void CDatabase::NextSavepoint(const QString& name, const QString& with)
{
    if (sendWithSavepoint(QStringLiteral("RELEASE SAVEPOINT %1; ").arg(name), name, with))
        return;
    ReleaseSavepoint(name);
    Savepoint(name, with);
}

void CDatabase::Savepoint(const QString& name, const QString& with)
{
    const QString savepoint = QStringLiteral("SAVEPOINT ") + name;
    if (!with.isEmpty() && sendWithSavepoint(QString(), name, with))
        return;
    runSavepointStatement(savepoint);
    m_failedAtSavepoint.insert(name, m_transactionFailed);
    if (!with.isEmpty()) {
        OdbcStatement st(*this);
        st.execDirect(rewrite(with));
        st.closeCursor();
    }
}

void CDatabase::RollbackToSavepoint(const QString& name)
{
    // Going back to a savepoint keeps it open: left so, every later statement would run one
    // savepoint deeper (and one more for each time this is done), which both engines pay for.
    if (m_ownSavepoints && engine() == SqlEngine::PostgreSQL) {
        runSavepointStatement(QStringLiteral("ROLLBACK TO SAVEPOINT %1; RELEASE SAVEPOINT %1").arg(name));
    } else {
        runSavepointStatement(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name);
        runSavepointStatement(QStringLiteral("RELEASE SAVEPOINT ") + name);
    }
    m_transactionFailed = m_failedAtSavepoint.value(name, m_transactionFailed);
    m_failedAtSavepoint.remove(name);
}

void CDatabase::ReleaseSavepoint(const QString& name)
{
    runSavepointStatement(QStringLiteral("RELEASE SAVEPOINT ") + name);
    m_failedAtSavepoint.remove(name);
}

bool CDatabase::rollBackInDriver()
{
    if (m_lost)
        return false;
    // A driver that cannot roll back (SQLite ends the transaction itself on a full disk, and
    // its driver then believes one is still open, running every later statement in
    // autocommit) no longer tells the truth about the transaction: only a new connection
    // does.
    if (!SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, m_hdbc, SQL_ROLLBACK)))
        m_lost = true;
    return !m_lost;
}

void CDatabase::nameNoRoom(CDBException& error)
{
    const int code = error.nativeError() & 0xff;
    if (engine() != SqlEngine::SQLite || error.sqlState() != QLatin1String("HY000") || (code != 10 && code != 13))
        return;
    if (const QString limit = CSavedFile::SizeLimitSaid(); !limit.isEmpty())
        error.m_strError = QStringLiteral("The database %1 cannot be written: %2 stops its file, or its journal, "
                                          "from growing.")
                               .arg(DatabaseIdentity::Described(*this), limit);
    // SQLite says a full disk and its own page limit alike: both are said, with the file.
    else if (code == 13)
        error.m_strError = QStringLiteral("The database %1 cannot be written: it is full, or the disk it is on is "
                                          "(database or disk is full).")
                               .arg(DatabaseIdentity::Described(*this));
}

void CDatabase::noteFailedStatement(const CDBException* error)
{
    if (error && error->isConnectionLost())
        m_lost = true;
    if (!m_inTransaction || m_transactionFailed)
        return;
    m_transactionFailed = true;
    // Inside a savepoint the caller goes back to it and carries on (a file's refused line);
    // the whole transaction is not the failed statement's to end.
    if (!m_failedAtSavepoint.isEmpty() && !m_lost)
        return;
    // Released now, not when the caller has told the user: a lock kept while a message box
    // waits for its answer holds every other user's save up.
    rollBackInDriver();
}

namespace {
thread_local int statementsThroughExecuteSql = 0;
} // namespace

bool GivenThroughExecuteSQL()
{
    return statementsThroughExecuteSql > 0;
}

void CDatabase::ExecuteSQL(const QString& sql)
{
    struct Through {
        Through() { ++statementsThroughExecuteSql; }
        ~Through() { --statementsThroughExecuteSql; }
    } through;
    OdbcStatement st(*this);
    st.execDirect(rewrite(sql));
}

void CDatabase::ExecuteSQL(const QString& sql, const std::vector<QVariant>& values)
{
    OdbcStatement st(*this);
    st.execDirect(rewrite(sql), values);
}

QString CDatabase::GetInfoString(SQLUSMALLINT infoType) const
{
    if (!IsOpen())
        return QString();
    SQLWCHAR buffer[512] = {};
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLGetInfoW(m_hdbc, infoType, buffer, sizeof buffer, &length)))
        return QString();
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(buffer), qMin<int>(length / 2, 511));
}

QString CDatabase::GetDatabaseName() const
{
    return GetInfoString(SQL_DATABASE_NAME);
}

QString CDatabase::textKey(const QString& text) const
{
    if (engine() == SqlEngine::PostgreSQL)
        return text.toLower();
    QString key = text;
    for (QChar& c : key)
        if (c >= u'A' && c <= u'Z')
            c = c.toLower();
    return key;
}

QString CDatabase::rewrite(const QString& sql) const
{
    if (!m_rewriter)
        return sql;
    const auto hit = m_rewriteCache.constFind(sql);
    if (hit != m_rewriteCache.constEnd())
        return *hit;
    if (m_rewriteCache.size() >= kRewriteCacheLimit)
        m_rewriteCache.clear();
    const QString result = m_rewriter->rewrite(sql);
    m_rewriteCache.insert(sql, result);
    return result;
}

QStringList CDatabase::primaryKey(const QString& table)
{
    const QString key = table.toLower();
    auto it = m_keys.constFind(key);
    if (it == m_keys.constEnd()) {
        loadKeys(table);
        it = m_keys.constFind(key);
    }
    return *it;
}

void CDatabase::refuseCatalogueOfLostSession()
{
    ReadPass();
}

void CDatabase::loadKeys(const QString& table)
{
    refuseCatalogueOfLostSession();
    const QString exact = m_rewriter ? m_rewriter->exactCase(table) : table;
    QStringList keys;
    OdbcStatement st(*this);
    st.check(SQLPrimaryKeysW(st.handle(), nullptr, 0, nullptr, 0, wide(exact), static_cast<SQLSMALLINT>(exact.size())));
    QMap<int, QString> ordered;
    while (st.fetch())
        ordered.insert(st.getText(5).toInt(), st.getText(4));
    keys = ordered.values();
    m_keys.insert(table.toLower(), keys);
}

QList<CDatabase::ColumnInfo> CDatabase::GetColumns(const QString& table)
{
    refuseCatalogueOfLostSession();
    const QString exact = m_rewriter ? m_rewriter->exactCase(table) : table;
    OdbcStatement st(*this);
    st.check(SQLColumnsW(st.handle(), nullptr, 0, nullptr, 0, wide(exact), static_cast<SQLSMALLINT>(exact.size()),
                         nullptr, 0));
    QList<ColumnInfo> columns;
    while (st.fetch()) {
        ColumnInfo c;
        c.name = st.getText(4);
        c.sqlType = static_cast<short>(st.getText(5).toInt());
        c.size = st.getText(7).toInt();
        c.nullable = st.getText(11).toInt() != SQL_NO_NULLS;
        columns << c;
    }
    return columns;
}

ColumnKind CDatabase::columnKind(const QString& table, const QString& column)
{
    const QString key = table.toLower();
    auto it = m_columnKinds.find(key);
    if (it == m_columnKinds.end()) {
        QHash<QString, ColumnKind> kinds;
        for (const ColumnInfo& c : GetColumns(table))
            kinds.insert(c.name.toLower(), ColumnKind::fromSqlType(c.sqlType, c.size, c.nullable));
        it = m_columnKinds.insert(key, kinds);
    }
    return it->value(column.toLower());
}

QStringList CDatabase::GetTables()
{
    refuseCatalogueOfLostSession();
    OdbcStatement st(*this);
    const QString table = QStringLiteral("TABLE");
    st.check(SQLTablesW(st.handle(), nullptr, 0, nullptr, 0, nullptr, 0, wide(table),
                        static_cast<SQLSMALLINT>(table.size())));
    QStringList names;
    while (st.fetch())
        names << st.getText(3);
    return names;
}
