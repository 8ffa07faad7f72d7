#pragma once

#include <QObject>
#include <functional>
#include <memory>

// Every test folder builds one executable; each test class registers itself here and the
// shared main runs them all, failing when any fails.
namespace TestMain {
using Factory = std::function<std::unique_ptr<QObject>()>;
int add(const char* name, Factory factory);
}

#define PERSONNEL_TEST(Class)                                                                  \
    static const int personnelTestRegistered_##Class =                                        \
        TestMain::add(#Class, [] { return std::unique_ptr<QObject>(new Class); });
