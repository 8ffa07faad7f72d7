#include "ProgramEnd.h"

#include <QMutex>
#include <atomic>

namespace {

// Read by workers' commits as well as by the screen's thread.
std::atomic<bool> endRequested{false};
std::atomic<bool> writesRefused{false};
std::atomic<bool> readsRefused{false};
QMutex refusalLock;
QString refusal;
QString readRefusal;

thread_local int releasingOwnMarks = 0;

} // namespace

namespace ProgramEnd {

void Request()
{
    endRequested.store(true);
}

bool Requested()
{
    return endRequested.load();
}

ReleasingOwnMarks::ReleasingOwnMarks()
{
    ++releasingOwnMarks;
}

ReleasingOwnMarks::~ReleasingOwnMarks()
{
    --releasingOwnMarks;
}

void RefuseWrites(const QString& reason)
{
    const QMutexLocker locked(&refusalLock);
    refusal = reason;
    writesRefused.store(true);
}

void ClearWriteRefusal()
{
    const QMutexLocker locked(&refusalLock);
    writesRefused.store(false);
    readsRefused.store(false);
    refusal.clear();
    readRefusal.clear();
}

bool WritesRefused()
{
    return (endRequested.load() || writesRefused.load()) && releasingOwnMarks == 0;
}

QString WriteRefusal()
{
    if (endRequested.load())
        return QStringLiteral("The program is ending: nothing more is stored.");
    const QMutexLocker locked(&refusalLock);
    return refusal;
}

void RefuseReads(const QString& reason)
{
    const QMutexLocker locked(&refusalLock);
    readRefusal = reason;
    readsRefused.store(true);
}

bool ReadsRefused()
{
    return readsRefused.load() && releasingOwnMarks == 0;
}

QString ReadRefusal()
{
    const QMutexLocker locked(&refusalLock);
    return readRefusal;
}

} // namespace ProgramEnd
