#include "KybApp.h"

#include "ApplicationPrinter.h"
#include "DBException.h"
#include "Database.h"
#include "MessageBox.h"
#include "Settings.h"

namespace {
CKybApp* theApp = nullptr;
}

CKybApp::CKybApp()
    : m_database(std::make_unique<CDatabase>()), m_cursorDatabase(std::make_unique<CDatabase>())
{
    theApp = this;
}

CKybApp::~CKybApp()
{
    if (theApp == this)
        theApp = nullptr;
}

CKybApp* CKybApp::instance()
{
    return theApp;
}

void CKybApp::SetDataSourceName(const QString& name)
{
    m_dataSourceName = name.isEmpty() ? QStringLiteral("Personnel") : name;
}

CDatabase* CKybApp::GetDatabase(bool withCursorLibrary)
{
    CDatabase* db = withCursorLibrary ? m_cursorDatabase.get() : m_database.get();
    if (db->IsOpen())
        return db;
    // A DSN-less connect string stands in for the data source name when it holds '='
    // (tests, and data sources given on the command line as connect strings).
    const QString connect = QStringLiteral("ODBC;UID=%1;PWD={%2}").arg(Settings::databaseUser(),
                                                                       Settings::databasePassword());
    try {
        if (m_dataSourceName.contains(QLatin1Char('=')))
            db->OpenEx(m_dataSourceName + QStringLiteral(";") + connect.mid(5),
                       withCursorLibrary ? unsigned(CDatabase::useCursorLib) : 0u);
        else
            db->Open(m_dataSourceName, false, false, connect, withCursorLibrary);
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK);
    }
    return db;
}

void CKybApp::CloseDatabases()
{
    m_database->Close();
    m_cursorDatabase->Close();
}

void CKybApp::SetPrinterLandscape()
{
    ::SetPrinterLandscape();
}

void CKybApp::SetPrinterPortrait()
{
    ::SetPrinterPortrait();
}
