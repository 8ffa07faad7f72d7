#include "WriteCheck.h"
#include "MessageBoxRecorder.h"
#include "NextKey.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "TemplateWnd.h"
#include "TemporaryFiles.h"

#include <QApplication>
#include <QTest>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Entry {
    const char* name;
    TestMain::Factory factory;
};

std::vector<Entry>& entries()
{
    static std::vector<Entry> list;
    return list;
}

// Names the test function that crashed and lets the signal end the process. QTest's own
// handler was seen to catch the same fault again and again, so that a crash became a run
// that hung until ctest's time-out.
extern "C" void reportCrashAndDie(int signalNumber)
{
    static const char prefix[] = "Fatal signal in test function ";
    const char* function = QTest::currentTestFunction();
    (void)!write(STDERR_FILENO, prefix, sizeof prefix - 1);
    if (function)
        (void)!write(STDERR_FILENO, function, std::strlen(function));
    (void)!write(STDERR_FILENO, "\n", 1);
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

// The folder and the handler that removes it at the process's end: registered before any
// static of the run is made, so it runs after each of them has gone.
std::string& privateTemporaryFolder()
{
    static std::string folder;
    return folder;
}

extern "C" void removePrivateTemporaryFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(privateTemporaryFolder(), ignored);
}

void UsePrivateTemporaryFolder()
{
    const char* base = std::getenv("TMPDIR");
    // Short, as the paths under it are shown in windows (the database's, in About).
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/run-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        return;
    privateTemporaryFolder() = pattern;
    std::atexit(removePrivateTemporaryFolder);
    ::setenv("TMPDIR", pattern.c_str(), 1);
}

} // namespace

int TestMain::add(const char* name, Factory factory)
{
    entries().push_back({name, std::move(factory)});
    return static_cast<int>(entries().size());
}

// Arguments: an optional first argument naming one test class, an optional "--shard K/N";
// the rest go to QTest.
int main(int argc, char** argv)
{
    // Tests never open windows on the desktop.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A crash prints its signal and ends: the stack dump starts gdb, which can hang.
    if (qEnvironmentVariableIsEmpty("QTEST_DISABLE_STACK_DUMP"))
        qputenv("QTEST_DISABLE_STACK_DUMP", "1");
    qputenv("QTEST_DISABLE_CRASH_HANDLER", "1");
    // The run keeps its temporary files, and those of every process it starts, in a folder of
    // its own that goes at its very end, after the statics made since (the tests' databases,
    // the settings, which a static's end may write again): also what a child ended by a
    // signal, a stand-in program or an office suite left there.
    UsePrivateTemporaryFolder();
    for (int signalNumber : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        std::signal(signalNumber, reportCrashAndDie);
    QApplication app(argc, argv);
    TestDb::setUpEnvironment();
    MessageBoxRecorder::FailBoxesInsideTransactions();
    // An employee's row written without his hold could outlive him or pass to the next new
    // employee: such a write fails the running test.
    WriteCheck::Install();
    // A key made outside a transaction is held by nothing: two users could make it at once.
    SetKeyOutsideTransactionGuard([](const QString& table) {
        QTest::qFail(qPrintable(QStringLiteral("A key of %1 made outside a transaction").arg(table)), __FILE__, __LINE__);
    });
    // A report's writer runs off the window's thread: one that reads a control there reads a
    // widget another thread owns.
    CTemplateWnd::SetOffThreadControlGuard([](int id) {
        qFatal("Control %d of a form read off the window's thread", id);
    });
    QStringList args = app.arguments();
    QString only;
    if (args.size() > 1 && !args.at(1).startsWith(QLatin1Char('-'))) {
        for (const Entry& e : entries()) {
            if (args.at(1) == QLatin1String(e.name)) {
                only = args.takeAt(1);
                break;
            }
        }
    }
    // "--shard K/N" runs every Nth class from the Kth (from 0), so that ctest can spread a
    // long folder over the machine's cores and keep each run well inside its time limit.
    int shard = 0;
    int shards = 1;
    const qsizetype shardAt = args.indexOf(QStringLiteral("--shard"));
    if (shardAt > 0 && shardAt + 1 < args.size()) {
        const QStringList parts = args.at(shardAt + 1).split(QLatin1Char('/'));
        if (parts.size() == 2 && parts.at(0).toInt() >= 0 && parts.at(1).toInt() > parts.at(0).toInt()) {
            shard = parts.at(0).toInt();
            shards = parts.at(1).toInt();
        }
        args.remove(shardAt, 2);
    }
    int failed = 0;
    int index = -1;
    for (const Entry& e : entries()) {
        ++index;
        if (!only.isEmpty() && only != QLatin1String(e.name))
            continue;
        if (index % shards != shard)
            continue;
        std::unique_ptr<QObject> test = e.factory();
        failed += QTest::qExec(test.get(), args) != 0 ? 1 : 0;
        test.reset();
        TestDb::dropTestDatabases();
    }
    TestDb::dropAllDatabases();
    // The working files the program's code made in this process go, as at the program's end.
    TemporaryFiles::RemoveOwn();
    return failed == 0 ? 0 : 1;
}
