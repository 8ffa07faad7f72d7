#pragma once

#include "WinApp.h"

#include <QString>
#include <memory>

class CDatabase;

// The application object: owns what lives as long as the program, starting with the data
// source name and the two shared connections on it (one "with the cursor library", one
// without; both are plain connections here, the distinction only keeps the sets that were
// built on each apart).
class CKybApp : public CWinApp
{
public:
    CKybApp();
    ~CKybApp() override;

    // The one application object of the process; null before it is constructed.
    static CKybApp* instance();

    QString GetDataSourceName() const { return m_dataSourceName; }
    void SetDataSourceName(const QString& name);

    // The shared connection, opened on first use with the user and password of the
    // settings. An open error is shown; the caller then gets a closed connection.
    CDatabase* GetDatabase(bool withCursorLibrary);

    // Closes both shared connections (shut-down, tests).
    void CloseDatabases();

    // The orientation of the application's printer, switched by report and chart views
    // for their job and back.
    void SetPrinterLandscape();
    void SetPrinterPortrait();

    // The screen designer is on: list pages show the designer's button instead of theirs.
    bool m_bDesignMode = false;

private:
    QString m_dataSourceName = QStringLiteral("Personnel");
    std::unique_ptr<CDatabase> m_database;
    std::unique_ptr<CDatabase> m_cursorDatabase;
};
