// The soak run: many users saving on one database at once through the program's own
// classes, with the invariants of their saves checked during and after (scripts/soak).
//
//   soak [--minutes M | --seconds S] [--users N] [--employees K] [--engine sqlite|postgres]
//
// PostgreSQL is the default while scripts/pg-up's cluster is named (PERSONNEL_PG_PORT).
// Started with --user, it is one of the simulated users (SoakRun starts them).

#include "DataSource.h"
#include "FrameworkControls.h"
#include "Settings.h"
#include "SoakRecruiter.h"
#include "SoakRules.h"
#include "SoakRun.h"
#include "SoakUser.h"
#include "WriteCheck.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSet>
#include <cstdio>
#include <cstring>

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: soak [--minutes M | --seconds S] [--users N] [--employees K] "
                         "[--engine sqlite|postgres]\n");
    return 2;
}

// Before the application object: everything the program keeps goes into the folder.
void UseFolder(const QString& folder)
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder + QStringLiteral("/config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(folder + QStringLiteral("/data")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(folder + QStringLiteral("/cache")));
    qputenv("ODBCINI", QFile::encodeName(folder + QStringLiteral("/odbc.ini")));
    // The test cluster's password, made for its run (scripts/pg-up).
    if (const QString password = qEnvironmentVariable("PERSONNEL_PG_PASSWORD"); !password.isEmpty())
        Settings::setValue(QStringLiteral("Database/Password"), password);
}

// Every write the user's program sends is checked as the tests check theirs; one without its
// guard is a broken invariant of the run, written down for SoakRun to count.
void CheckWrites(const QString& folder)
{
    const QString path = folder + QLatin1Char('/') + SoakRun::UnguardedWritesFile();
    WriteCheck::Install([path](const QString& fault) {
        static QMutex mutex;
        const QMutexLocker lock(&mutex);
        QFile file(path);
        if (file.open(QIODevice::Append | QIODevice::Text))
            file.write(fault.simplified().toUtf8() + '\n');
    });
    // Every column the user's program changes on rows already there (to another value than it
    // held), once for each save that changes it, so that the run knows which inputs of the rules its users change, and by
    // which save.
    const QString columns = folder + QLatin1Char('/') + SoakRun::ColumnsWrittenFile();
    WriteCheck::NoteStatements([columns](CDatabase& db, const QString& sql, const std::vector<QVariant>& values) {
        // Read before the lock: the look is a statement of its own, handed here as well.
        const QStringList changed = WriteCheck::ColumnsChangedOf(db, sql, values);
        static QMutex mutex;
        static QSet<QString> noted;
        const QMutexLocker lock(&mutex);
        QStringList added;
        for (const QString& column : changed)
            if (const QString line = SoakRuleInputs::Noted(column); !noted.contains(line)) {
                noted.insert(line);
                added << line;
            }
        QFile file(columns);
        if (!added.isEmpty() && file.open(QIODevice::Append | QIODevice::Text))
            file.write(added.join(QLatin1Char('\n')).toUtf8() + '\n');
    });
}

int RunUser(int argc, char** argv)
{
    const QString folder = qEnvironmentVariable("SOAK_FOLDER");
    UseFolder(folder);
    CheckWrites(folder);
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("personnel"));
    DataSource::useQuietDriverConfig(folder);
    RegisterFrameworkControls();
    SoakUser::Options options;
    options.connect = qEnvironmentVariable("SOAK_CONNECT");
    const QStringList args = qapp.arguments();
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        const QString& name = args.at(i);
        const QString& value = args.at(i + 1);
        if (name == QLatin1String("--user"))
            options.user = value.toInt();
        else if (name == QLatin1String("--employees"))
            for (const QString& id : value.split(QLatin1Char(',')))
                options.employees << id.toLong();
        else if (name == QLatin1String("--epoch"))
            options.epochMs = value.toLongLong();
        else if (name == QLatin1String("--end"))
            options.endMs = value.toLongLong();
        else if (name == QLatin1String("--log"))
            options.logPath = value;
        else if (name == QLatin1String("--role"))
            options.role = value;
    }
    options.eachInTurn = qEnvironmentVariableIsSet("SOAK_EACH_IN_TURN");
    if (options.connect.isEmpty() || options.employees.isEmpty() || options.logPath.isEmpty())
        return Usage();
    if (SoakRecruiter::IsRecruiter(options.user))
        return SoakRecruiter(options).Run();
    return SoakUser(options).Run();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--user") == 0)
        return RunUser(argc, argv);
    QCoreApplication app(argc, argv);
    SoakRun::Options options;
    options.program = QCoreApplication::applicationFilePath();
    options.postgres = qEnvironmentVariableIntValue("PERSONNEL_PG_PORT") != 0;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& name = args.at(i);
        if (i + 1 >= args.size())
            return Usage();
        const QString value = args.at(++i);
        bool ok = true;
        if (name == QLatin1String("--minutes"))
            options.seconds = value.toDouble(&ok) * 60;
        else if (name == QLatin1String("--seconds"))
            options.seconds = value.toDouble(&ok);
        else if (name == QLatin1String("--users"))
            options.users = value.toInt(&ok);
        else if (name == QLatin1String("--employees"))
            options.employees = value.toInt(&ok);
        else if (name == QLatin1String("--engine") &&
                 (value == QLatin1String("sqlite") || value == QLatin1String("postgres")))
            options.postgres = value == QLatin1String("postgres");
        else
            return Usage();
        if (!ok || options.seconds <= 0 || options.users < 1 || options.employees < 1)
            return Usage();
    }
    if (options.postgres && qEnvironmentVariableIntValue("PERSONNEL_PG_PORT") == 0) {
        std::fprintf(stderr, "soak: PostgreSQL needs the cluster of scripts/pg-up (PERSONNEL_PG_PORT)\n");
        return 2;
    }
    // The parent's own settings and driver configuration stay in a folder of its own.
    const QString folder =
        QDir::tempPath() + QStringLiteral("/personnel-soak-%1").arg(QCoreApplication::applicationPid());
    QDir().mkpath(folder);
    UseFolder(folder);
    DataSource::useQuietDriverConfig(folder);
    const int result = SoakRun(options).Run();
    QDir(folder).removeRecursively();
    return result;
}
