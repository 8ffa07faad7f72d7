#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

class CDatabase;

// Runs one statement of the system's SQL that returns no rows on the shared connection
// without the cursor library, so that a transaction open on that connection includes it.
// A database error is shown in the database's own words (exclamation icon) and gives false;
// a failed statement inside a transaction also makes that transaction's commit a rollback.
// A deleted user writes nothing: the database layer asks his login (SessionLogin).
// values: those of the statement's ? markers, in order (typed text goes there, never into sql).
bool ExecuteStatement(const QString& sql, const std::vector<QVariant>& values = {});

// The connection ExecuteStatement runs on from this thread (null when there is none).
CDatabase* StatementDatabase();

// A refusal of the program's own in place of a statement's: shown, or kept, as
// ExecuteStatement does a database error; gives false.
bool RefuseStatement(const QString& why);

// Inside a transaction on that connection, holds the tables from every other writer until it
// ends, so that a check counting their rows (a code's uses before its delete) waits for a save
// under way and counts what it stored, and no save begins before the transaction is over.
// PostgreSQL only: on SQLite the transaction's write lock holds every table already. A refusal
// is shown as ExecuteStatement shows one and gives false. The lists (tables named "Valid…" or
// "v-…") are held before the other tables, in the order the saves write them: a list's row
// first, then the rows that name its codes (a standard need, then the employees' needs); held
// the other way, a check and such a save each waited for the other.
bool HoldTablesFromWriters(const QStringList& tables);
// The tables in the order HoldTablesFromWriters holds them.
QStringList TablesInHoldOrder(QStringList tables);

// Commits the connection's transaction. The database may refuse the commit itself (a
// deferred check, a lost connection): the transaction is then rolled back, the refusal shown
// in the database's words, and false given, never an exception.
bool CommitOrShowRefusal(CDatabase& db);

// Runs write as one transaction of its own on the shared connection: a box shown inside waits
// until the transaction is over; false from write rolls it back, else it is committed
// (CommitOrShowRefusal). False when anything was refused: nothing is stored.
bool SaveInOneTransaction(const std::function<bool(CDatabase&)>& write);

// Runs the statements in order as one transaction of their own on that connection: all of
// them are kept, or, after the first refusal (shown as above) or a failed commit, none.
bool ExecuteStatementsTogether(const QStringList& statements);

// While one lives, ExecuteStatement on its thread runs on the connection given (a run off the
// window's thread, inside its transaction) and keeps a refusal's text in Error() instead of
// showing it.
class StatementConnection
{
public:
    explicit StatementConnection(CDatabase& db);
    ~StatementConnection();
    StatementConnection(const StatementConnection&) = delete;
    StatementConnection& operator=(const StatementConnection&) = delete;
    const QString& Error() const { return m_error; }

private:
    friend CDatabase* StatementDatabase();
    friend bool RefuseStatement(const QString& why);
    CDatabase& m_db;
    StatementConnection* m_outer;
    QString m_error;
};
