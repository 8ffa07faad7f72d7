#pragma once

// What the benchmarks that run parts of the program share: a private folder for the
// settings, the single-instance key, the data sources and the database, a demo company
// there, the user they run as, and the probe of how long the window keeps a queued event
// waiting.

#include "BenchRun.h"
#include "DataSource.h"
#include "Database.h"
#include "Demo.h"
#include "FrameworkControls.h"
#include "KybApp.h"
#include "MessageBox.h"
#include "ProfileSet.h"
#include "Schema.h"
#include "Settings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>

namespace ProgramBench {

// A queued event goes round the window's event loop again and again; each wait is timed.
// Stop() ends the probing when the work ends: the event then on its way is counted up to
// that moment, not through whatever the window does next (a preview it builds afterwards).
class Prober : public QObject
{
public:
    double longest = 0;
    void Post()
    {
        m_sent.start();
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_stopped)
                    return;
                longest = std::max(longest, double(m_sent.nsecsElapsed()) / 1e6);
                Post();
            },
            Qt::QueuedConnection);
    }
    void Stop()
    {
        if (!m_stopped)
            longest = std::max(longest, double(m_sent.nsecsElapsed()) / 1e6);
        m_stopped = true;
    }

private:
    QElapsedTimer m_sent;
    bool m_stopped = false;
};

// What the user waited for on the window: how long the work took, and the longest wait of a
// queued event in the window meanwhile.
struct WindowWait
{
    double ms = 0;
    double longestWait = 0;
};

// The work started on the window's thread, the window's events handled until it is done.
// pollMs: done is looked at that often as well, for an end no event brings (a file written).
inline WindowWait TimedOnWindow(const std::function<void()>& start, const std::function<bool()>& done,
                                int pollMs = 0)
{
    Prober prober;
    QElapsedTimer timer;
    timer.start();
    prober.Post();
    start();
    while (!done()) {
        if (pollMs > 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, pollMs);
        else
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    WindowWait timed;
    timed.ms = double(timer.nsecsElapsed()) / 1e6;
    prober.Stop();
    QCoreApplication::processEvents();
    timed.longestWait = prober.longest;
    return timed;
}

// Before the application object: everything the program keeps goes into dir.
inline void UsePrivateFolder(const QTemporaryDir& dir)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("data"))));
    qputenv("ODBCINI", QFile::encodeName(dir.filePath(QStringLiteral("odbc.ini"))));
    // The test cluster's password, made for its run (scripts/pg-up).
    if (const QString password = qEnvironmentVariable("PERSONNEL_PG_PASSWORD"); !password.isEmpty())
        Settings::setValue(QStringLiteral("Database/Password"), password);
}

// After the application object: the program's name, the quiet driver and the controls.
inline void PrepareProgram(const QTemporaryDir& dir)
{
    QApplication::setApplicationName(QStringLiteral("personnel"));
    DataSource::useQuietDriverConfig(dir.path());
    RegisterFrameworkControls();
}

// The schema made in the database open on db: ADMIN's password "ADMIN", the organisation
// "Bench Ltd".
inline void CreateSchema(CDatabase& db)
{
    Schema::CreateOptions options;
    options.adminPassword = QStringLiteral("ADMIN");
    options.organisationName = QStringLiteral("Bench Ltd");
    Schema::create(db, options);
}

// The schema and a demo company of the given size, in the database the connect string names.
inline void CreateDemoCompany(const QString& connect, int employees)
{
    CDatabase db;
    db.OpenEx(connect);
    CreateSchema(db);
    Demo::fill(db, employees);
}

// A SQLite database in dir with the schema, open on db; its connect string.
inline QString SchemaDatabase(const QTemporaryDir& dir, CDatabase& db)
{
    const QString connect =
        DataSource::connectString(DataSource::sqliteOptions(dir.filePath(QStringLiteral("bench.sqlite"))));
    db.OpenEx(connect);
    CreateSchema(db);
    return connect;
}

// The same with a demo company of the given size.
inline QString DemoCompany(const QTemporaryDir& dir, int employees)
{
    CDatabase db;
    const QString connect = SchemaDatabase(dir, db);
    Demo::fill(db, employees);
    return connect;
}

// The schema's administrator, whose access row covers every department and location: the
// lists, counts and changes of the program then see the whole company, as bare statements do.
inline void RunAsAdministrator(CKybApp& app)
{
    app.SetUserInitials(QStringLiteral("ADMIN"));
    app.SetUserProfile(std::make_shared<CProfileSet>());
}

// Message boxes print their text on stderr and answer OK.
inline void PrintMessageBoxes()
{
    SetMessageBoxHook([](const QString& text, unsigned) {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return IDOK;
    });
}

// A benchmark of the program from its start: its output by lines, a private folder, the
// application object, the program prepared and its message boxes printed; the exit code of
// body, or 2 when it could not measure, said on stderr after `failure: `.
inline int Main(int argc, char** argv, const char* failure,
                const std::function<int(const QTemporaryDir& dir)>& body)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QTemporaryDir dir;
    UsePrivateFolder(dir);
    QApplication qapp(argc, argv);
    PrepareProgram(dir);
    PrintMessageBoxes();
    try {
        return body(dir);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", failure, e.what());
        return 2;
    }
}

} // namespace ProgramBench
