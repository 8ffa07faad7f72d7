#pragma once

#include "OdbcStatement.h"
#include "WriteCheck.h"

#include <atomic>

class CDatabase;

// Counts what is sent while one lives: the statements on the window's connection and those
// on any other. For work that must run on a connection of its own, whatever thread sends
// it. The write check comes back when it goes.
class StatementsByConnection
{
public:
    explicit StatementsByConnection(CDatabase* window)
    {
        windowDb() = window;
        onTheWindows() = 0;
        onOthers() = 0;
        OdbcStatement::SetObserver([](CDatabase& db, const QString&, const std::vector<QVariant>&) {
            ++(&db == windowDb().load() ? onTheWindows() : onOthers());
        });
    }
    ~StatementsByConnection() { WriteCheck::Install(); }
    StatementsByConnection(const StatementsByConnection&) = delete;
    StatementsByConnection& operator=(const StatementsByConnection&) = delete;

    int OnTheWindows() const { return onTheWindows().load(); }
    int OnOthers() const { return onOthers().load(); }

private:
    static std::atomic<CDatabase*>& windowDb()
    {
        static std::atomic<CDatabase*> window;
        return window;
    }
    static std::atomic<int>& onTheWindows()
    {
        static std::atomic<int> count;
        return count;
    }
    static std::atomic<int>& onOthers()
    {
        static std::atomic<int> count;
        return count;
    }
};
