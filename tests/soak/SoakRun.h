#pragma once

#include <QString>

// The soak run as a whole: makes the shared database, starts one process per simulated user
// (each the program on its own connection, so that one user's crash or hang is seen and
// ends nothing else), looks at the history rules while they work, and then checks every
// invariant against what each user was told, printing each with its count of breaks and the
// run's figures. Its exit code is 1 when an invariant broke, 2 when the run could not be made.
class SoakRun
{
public:
    struct Options
    {
        double seconds = 180;
        int users = 8;
        int employees = 5;
        bool postgres = false;
        QString program; // this executable, started again for each user
    };

    // In each user's folder: every write its program sent without the guard the list of table
    // guards names, one a line, as the tests' write check found it.
    static QString UnguardedWritesFile() { return QStringLiteral("unguarded-writes"); }
    // In each user's folder: every column its program changed with the save that changed it
    // (SoakRuleInputs::Noted), one a line. The run prints the inputs of the rules (SoakRules)
    // with the saves that changed them, names those no user changed, and writes every line to
    // the file SOAK_COLUMNS_WRITTEN names, when it names one.
    static QString ColumnsWrittenFile() { return QStringLiteral("columns-written"); }

    explicit SoakRun(Options options) : m_options(std::move(options)) {}
    int Run();

private:
    Options m_options;
};
