#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <sql.h>
#include <vector>

class CDatabase;

// One ODBC statement handle on a connection, freed with the object. Statements given to it
// are already in the engine's dialect (CDatabase::rewrite); every failure throws CDBException
// and marks the connection's open transaction as failed.
class OdbcStatement
{
public:
    explicit OdbcStatement(CDatabase& db);
    ~OdbcStatement();
    OdbcStatement(const OdbcStatement&) = delete;
    OdbcStatement& operator=(const OdbcStatement&) = delete;

    SQLHSTMT handle() const { return m_stmt; }
    CDatabase& database() const { return m_db; }

    void prepare(const QString& sql);
    // Parameters are bound from values: QString (text), int/qlonglong (integer), double,
    // bool (bit), QByteArray (long binary, sent in chunks); an invalid QVariant is NULL.
    // Dates are passed as their text "yyyy-mm-dd hh:mm:ss".
    void bindParameters(const std::vector<QVariant>& values);
    void execute();
    void execDirect(const QString& sql);
    // The statement with its values bound, run at once: nothing is left prepared on the
    // server (no statement for the driver to drop later, a round trip of its own).
    void execDirect(const QString& sql, const std::vector<QVariant>& values);
    SQLLEN rowCount() const;
    SQLSMALLINT numResultCols() const;
    // Fetches the next row; false at the end.
    bool fetch();
    void closeCursor();

    // Reads a whole column of the current row with SQLGetData, in chunks for long data.
    // Null values give a null QString / QByteArray.
    QString getText(SQLUSMALLINT column);
    QByteArray getBinary(SQLUSMALLINT column);
    // A yes/no column as either engine gives it back ("1", "-1", "true", "t"), or as another
    // program may have stored it on SQLite ("Y", "yes", "2"), read as a record set's flag
    // reads it there; false for null.
    bool getFlag(SQLUSMALLINT column);
    // The same reading of a yes/no value already fetched as text.
    static bool IsFlagText(const QString& text);

    // Throws with this statement's diagnostics when rc failed.
    void check(SQLRETURN rc);

    // Called with every statement before it runs, with its values: the tests' check of the
    // rows written inside a transaction. Empty (the default) costs nothing.
    using Observer = void (*)(CDatabase& db, const QString& sql, const std::vector<QVariant>& values);
    static void SetObserver(Observer observer);
    // Asked, while set, with every statement before it runs: a non-empty answer names a write
    // whose writer must read its row count (rowCount). When the statement is done with (run
    // again, closed, detached or destroyed) after running without its count read, the answer
    // is handed to unread. Unset (the default) costs nothing.
    using RowCountWanted = QString (*)(CDatabase& db, const QString& sql, const std::vector<QVariant>& values);
    using RowCountUnread = void (*)(const QString& what);
    static void SetRowCountObserver(RowCountWanted wanted, RowCountUnread unread);

    // The connection is closing: free the handle now; the object stays, inert.
    void detach();
    // False once the connection it was made on has closed (or was opened again).
    bool isAttached() const { return m_attached; }

private:
    // Runs the driver's execute, known to the connection meanwhile (CDatabase::CancelExecuting).
    template <class Call> SQLRETURN executing(Call call);

    CDatabase& m_db;
    bool m_attached = true;
    SQLHSTMT m_stmt = SQL_NULL_HSTMT;
    // The bound parameters; their buffers must live until execute() ends.
    struct Param {
        QByteArray data;
        SQLLEN length = 0;
        SQLSMALLINT cType = 0;
        SQLSMALLINT sqlType = 0;
        SQLULEN columnSize = 0;
        bool atExec = false;
        bool bound = false;
    };
    std::vector<Param> m_params;
    std::vector<int> m_dataAtExec; // parameter indexes sent with SQLPutData
    // Kept for the observer only.
    QString m_sql;
    std::vector<QVariant> m_values;
    // The write run last whose row count is wanted (RowCountWanted's answer), until read.
    QString m_countWanted;
    mutable bool m_countRead = false;
    QString countWanted(const QString& sql, const std::vector<QVariant>& values);
    void writeDone();
    void noteRun(QString countWanted);
};
