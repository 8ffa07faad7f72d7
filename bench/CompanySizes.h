#pragma once

// The benchmarks of a large company: each figure on a demo company of 20,000 employees, and of
// 50,000 too when the benchmark is given --large, on SQLite and, while scripts/pg-up runs, on
// PostgreSQL, each company in a database of its own.

#include "BenchCompany.h"
#include "PostgresBench.h"

#include <QString>
#include <cstring>
#include <functional>
#include <vector>

namespace CompanySizes {

// 20,000, and 50,000 with --large; a smoke run's small company alone.
inline std::vector<int> Sizes(int argc, char** argv)
{
    if (BenchRun::Smoke())
        return {200};
    bool large = false;
    for (int i = 1; i < argc; ++i)
        large = large || std::strcmp(argv[i], "--large") == 0;
    return large ? std::vector<int>{20000, 50000} : std::vector<int>{20000};
}

// Runs the measurement on a demo company of each size, on each engine; false when any run
// missed a goal.
inline bool
EachCompany(const QTemporaryDir& dir, const std::vector<int>& sizes, const QString& bench,
            const std::function<bool(const QString& engine, const QString& connect, int employees)>& run)
{
    bool ok = true;
    for (int employees : sizes) {
        const QString connect = DataSource::connectString(
            DataSource::sqliteOptions(dir.filePath(QStringLiteral("company-%1.sqlite").arg(employees))));
        ProgramBench::CreateDemoCompany(connect, employees);
        ok = run(QStringLiteral("SQLite"), connect, employees) && ok;
    }
    for (int employees : sizes) {
        PostgresBench::Run(bench, [&](const QString& connect) {
            ProgramBench::CreateDemoCompany(connect, employees);
            ok = run(QStringLiteral("PostgreSQL"), connect, employees) && ok;
        });
    }
    return ok;
}

// A benchmark that runs the measurement on each company: its exit code.
inline int Main(int argc, char** argv, const char* bench,
                const std::function<bool(const QString& engine, const QString& connect, int employees)>& run)
{
    return ProgramBench::Main(argc, argv, bench, [&](const QTemporaryDir& dir) {
        return BenchRun::Exit(EachCompany(dir, Sizes(argc, argv), QString::fromLatin1(bench), run));
    });
}

} // namespace CompanySizes
