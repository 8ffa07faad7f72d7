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
#include <memory>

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

// A SQLite database in dir with the schema (ADMIN's password "ADMIN"), open on db; its
// connect string.
inline QString SchemaDatabase(const QTemporaryDir& dir, CDatabase& db)
{
    const QString connect =
        DataSource::connectString(DataSource::sqliteOptions(dir.filePath(QStringLiteral("bench.sqlite"))));
    db.OpenEx(connect);
    Schema::CreateOptions options;
    options.adminPassword = QStringLiteral("ADMIN");
    options.organisationName = QStringLiteral("Bench Ltd");
    Schema::create(db, options);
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

} // namespace ProgramBench
