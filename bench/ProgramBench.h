#pragma once

// What the benchmarks of the whole program share: a private folder for the settings, the
// single-instance key, the data sources and the database, and a demo company there.

#include "DataSource.h"
#include "Database.h"
#include "Demo.h"
#include "DocTemplates.h"
#include "FrameworkControls.h"
#include "KybApp.h"
#include "MainFrame.h"
#include "MessageBox.h"
#include "ProfileSet.h"
#include "Schema.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace ProgramBench {

// Before the application object: everything the program keeps goes into dir.
inline void UsePrivateFolder(const QTemporaryDir& dir)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("data"))));
    qputenv("ODBCINI", QFile::encodeName(dir.filePath(QStringLiteral("odbc.ini"))));
}

// After the application object: the program's name, the quiet driver and the controls.
inline void PrepareProgram(const QTemporaryDir& dir)
{
    QApplication::setApplicationName(QStringLiteral("personnel"));
    DataSource::useQuietDriverConfig(dir.path());
    RegisterFrameworkControls();
}

// A SQLite database in dir with the schema (ADMIN's password "ADMIN") and a demo company of
// the given size; its connect string.
inline QString DemoCompany(const QTemporaryDir& dir, int employees)
{
    const QString connect =
        DataSource::connectString(DataSource::sqliteOptions(dir.filePath(QStringLiteral("bench.sqlite"))));
    CDatabase db;
    db.OpenEx(connect);
    Schema::CreateOptions options;
    options.adminPassword = QStringLiteral("ADMIN");
    options.organisationName = QStringLiteral("Bench Ltd");
    Schema::create(db, options);
    Demo::fill(db, employees);
    return connect;
}

// Message boxes print their text on stderr and answer OK.
inline void PrintMessageBoxes()
{
    SetMessageBoxHook([](const QString& text, unsigned) {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return IDOK;
    });
}

// The program as the start-up leaves it for a user who sees everything: the application
// on the data source, the main frame shown with every screen's template.
inline void StartProgram(CKybApp& app, CMainFrame& frame, const QString& connect)
{
    app.SetDataSourceName(connect);
    app.SetUserInitials(QStringLiteral("BENCH"));
    app.SetUserProfile(std::make_shared<CProfileSet>());
    if (!frame.LoadFrame(128))
        throw std::runtime_error("the main frame could not be made");
    RegisterDocTemplates(app);
    frame.show();
}

} // namespace ProgramBench
