#pragma once

#include "Database.h"
#include "OdbcStatement.h"
#include "WriteCheck.h"

#include <QMutex>
#include <QStringList>
#include <QTest>

// Another user's save, committed on a connection of its own just before any other connection
// of this process sends the statement that names a table for the (passes + 1)th time: it
// lands between two of a reader's statements, after the earlier ones have read. While it
// lives it takes the place of the write check, which comes back when it goes.
class ChangeBetweenStatements
{
public:
    ChangeBetweenStatements(CDatabase& other, const QString& table, int passes, const QStringList& change)
    {
        const QMutexLocker lock(&mutex());
        state() = {&other, table, passes, change, false};
        OdbcStatement::SetObserver(&observe);
    }
    ~ChangeBetweenStatements()
    {
        OdbcStatement::SetObserver(nullptr);
        WriteCheck::Install();
    }
    ChangeBetweenStatements(const ChangeBetweenStatements&) = delete;
    ChangeBetweenStatements& operator=(const ChangeBetweenStatements&) = delete;

    static bool Committed()
    {
        const QMutexLocker lock(&mutex());
        return state().committed;
    }

private:
    struct State
    {
        CDatabase* other = nullptr;
        QString table;
        int passes = 0;
        QStringList change;
        bool committed = false;
    };
    static QMutex& mutex()
    {
        static QMutex m;
        return m;
    }
    static State& state()
    {
        static State s;
        return s;
    }
    static void observe(CDatabase& db, const QString& sql, const std::vector<QVariant>&)
    {
        // The change's own statements come here too, from inside the lock.
        if (&db == state().other)
            return;
        const QMutexLocker lock(&mutex());
        State& s = state();
        if (s.committed || !sql.contains(s.table, Qt::CaseInsensitive) || s.passes-- > 0)
            return;
        s.committed = true;
        QVERIFY(s.other->BeginTrans());
        for (const QString& statement : s.change)
            s.other->ExecuteSQL(statement);
        QVERIFY(s.other->CommitTrans());
    }
};
