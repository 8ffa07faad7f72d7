#include "TestDatabase.h"
#include "TestMain.h"

#include <QApplication>
#include <QTest>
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

} // namespace

int TestMain::add(const char* name, Factory factory)
{
    entries().push_back({name, std::move(factory)});
    return static_cast<int>(entries().size());
}

// Arguments: an optional first argument naming one test class; the rest go to QTest.
int main(int argc, char** argv)
{
    // Tests never open windows on the desktop.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A crash prints its signal and ends: the stack dump starts gdb, which can hang.
    if (qEnvironmentVariableIsEmpty("QTEST_DISABLE_STACK_DUMP"))
        qputenv("QTEST_DISABLE_STACK_DUMP", "1");
    QApplication app(argc, argv);
    TestDb::setUpEnvironment();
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
    int failed = 0;
    for (const Entry& e : entries()) {
        if (!only.isEmpty() && only != QLatin1String(e.name))
            continue;
        std::unique_ptr<QObject> test = e.factory();
        failed += QTest::qExec(test.get(), args) != 0 ? 1 : 0;
        test.reset();
        TestDb::dropTestDatabases();
    }
    TestDb::dropAllDatabases();
    return failed == 0 ? 0 : 1;
}
