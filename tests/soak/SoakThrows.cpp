#include "SoakThrows.h"

#include "DBException.h"
#include "Database.h"

#include <QDateTime>

#include <cxxabi.h>
#include <dlfcn.h>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <set>
#include <typeinfo>
#include <sql.h>
#include <sqlext.h>

// The program shows a refusal in its own words, and a busy database in the same words
// whatever the engine's reason; the soak sees the exception itself as it is thrown. The C++
// runtime's throw is wrapped for this process only (the soak's executable defines it, so every
// throw of the program linked into it comes here first) and then does what it always does.

namespace {

std::mutex& Lock()
{
    static std::mutex lock;
    return lock;
}

std::vector<SoakThrown>& Thrown()
{
    static std::vector<SoakThrown> thrown;
    return thrown;
}

// The pauses of the window's thread so far, and their number when the current save began.
std::atomic<long> soakPauses{0};
std::atomic<long> soakPausesAtStart{0};
// When the current save's first pause began: its rules were checked just before.
std::atomic<qint64> soakFirstPauseMs{0};
// The connections whose open transaction paused: a transaction begins and ends by its
// connection's autocommit, which takes the connection out.
std::mutex& PausedLock()
{
    static std::mutex lock;
    return lock;
}

std::set<SQLHDBC>& PausedConnections()
{
    static std::set<SQLHDBC> paused;
    return paused;
}

// Whether a transaction this thread has open paused.
bool PausedInTransaction()
{
    const QList<const CDatabase*> open = CDatabase::OpenTransactions();
    const std::lock_guard<std::mutex> hold(PausedLock());
    return std::any_of(open.begin(), open.end(),
                       [](const CDatabase* db) { return PausedConnections().count(db->handle()) != 0; });
}

} // namespace

namespace __cxxabiv1 {

extern "C" void __cxa_throw(void* thrown, std::type_info* type, void(_GLIBCXX_CDTOR_CALLABI* destroy)(void*))
{
    using Throw = void (*)(void*, std::type_info*, void (*)(void*));
    static const auto next = reinterpret_cast<Throw>(dlsym(RTLD_NEXT, "__cxa_throw"));
    if (type && *type == typeid(CDBException)) {
        const auto* e = static_cast<const CDBException*>(thrown);
        const std::lock_guard<std::mutex> hold(Lock());
        Thrown().push_back({e->sqlState(), e->nativeError(), soakPauses.load() > soakPausesAtStart.load(),
                            PausedInTransaction()});
    }
    next(thrown, type, destroy);
    __builtin_unreachable();
}

} // namespace __cxxabiv1

// The driver manager's own call, wrapped the same way: every transaction a connection of this
// process begins or ends sets its autocommit.
extern "C" SQLRETURN SQL_API SQLSetConnectAttr(SQLHDBC hdbc, SQLINTEGER attribute, SQLPOINTER value,
                                               SQLINTEGER length)
{
    using Set = SQLRETURN (*)(SQLHDBC, SQLINTEGER, SQLPOINTER, SQLINTEGER);
    static const auto next = reinterpret_cast<Set>(dlsym(RTLD_NEXT, "SQLSetConnectAttr"));
    if (attribute == SQL_ATTR_AUTOCOMMIT) {
        const std::lock_guard<std::mutex> hold(PausedLock());
        PausedConnections().erase(hdbc);
    }
    return next(hdbc, attribute, value, length);
}

void SoakNotePause()
{
    if (soakPauses.load() == soakPausesAtStart.load())
        soakFirstPauseMs = QDateTime::currentMSecsSinceEpoch();
    ++soakPauses;
}

void SoakNoteTransactionPause()
{
    const QList<const CDatabase*> open = CDatabase::OpenTransactions();
    const std::lock_guard<std::mutex> hold(PausedLock());
    for (const CDatabase* db : open)
        PausedConnections().insert(db->handle());
}

qint64 SoakFirstPauseMs()
{
    return soakPauses.load() > soakPausesAtStart.load() ? soakFirstPauseMs.load() : 0;
}

size_t SoakThrownCount()
{
    soakPausesAtStart = soakPauses.load();
    const std::lock_guard<std::mutex> hold(Lock());
    return Thrown().size();
}

std::vector<SoakThrown> SoakThrownSince(size_t count)
{
    const std::lock_guard<std::mutex> hold(Lock());
    return {Thrown().begin() + static_cast<std::ptrdiff_t>(std::min(count, Thrown().size())), Thrown().end()};
}

QStringList SoakThrownNotes(size_t count)
{
    QStringList notes;
    for (const SoakThrown& t : SoakThrownSince(count)) {
        notes << QStringLiteral("(state %1 native %2)").arg(t.state).arg(t.native);
        if (t.afterPause)
            notes << QStringLiteral("(thrown after the save's pause)");
        if (t.inPausedTransaction)
            notes << QStringLiteral("(thrown in its transaction after its pause)");
    }
    return notes;
}
