#include "KybApp.h"

#include "ApplicationPrinter.h"
#include "DBException.h"
#include "Database.h"
#include "MessageBox.h"
#include "Resources.h"
#include "Settings.h"

#include <QPrinter>

namespace {

CKybApp* theApp = nullptr;

// How long a caller waits for the start-up's worker to finish opening a connection.
constexpr int kConnectWaitMs = 60000;

} // namespace

CKybApp::CKybApp()
    : m_database(std::make_unique<CDatabase>()), m_cursorDatabase(std::make_unique<CDatabase>())
{
    theApp = this;
    m_strAppName = ProductName();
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

QString CKybApp::ProductName()
{
    return LoadResString(288);
}

QString CKybApp::GetCommandCaption(unsigned commandId)
{
    const QString text = LoadResString(int(commandId));
    const qsizetype newline = text.indexOf(QLatin1Char('\n'));
    return newline < 0 ? text : text.mid(newline + 1);
}

void CKybApp::SetDataSourceName(const QString& name)
{
    m_dataSourceName = name.isEmpty() ? QStringLiteral("Personnel") : name;
}

void CKybApp::OpenDatabase(bool withCursorLibrary)
{
    CDatabase* db = withCursorLibrary ? m_cursorDatabase.get() : m_database.get();
    if (db->IsOpen())
        return;
    // A DSN-less connect string stands in for the data source name when it holds '='
    // (tests, and data sources given on the command line as connect strings).
    const QString connect =
        QStringLiteral("ODBC;UID=%1;PWD={%2}").arg(Settings::databaseUser(), Settings::databasePassword());
    if (m_dataSourceName.contains(QLatin1Char('=')))
        db->OpenEx(m_dataSourceName + QStringLiteral(";") + connect.mid(5),
                   withCursorLibrary ? unsigned(CDatabase::useCursorLib) : 0u);
    else
        db->Open(m_dataSourceName, false, false, connect, withCursorLibrary);
}

CDatabase* CKybApp::GetDatabase(bool withCursorLibrary)
{
    if (!m_eventConnectionsSettled.IsSet())
        (withCursorLibrary ? m_eventConnectionsSettled : m_eventConnectFinished).Wait(kConnectWaitMs);
    CDatabase* db = withCursorLibrary ? m_cursorDatabase.get() : m_database.get();
    if (db->IsOpen())
        return db;
    try {
        OpenDatabase(withCursorLibrary);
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

QPrinter& CKybApp::GetPrinter()
{
    return ApplicationPrinter();
}

void CKybApp::SetPrinterLandscape()
{
    ::SetPrinterLandscape();
}

void CKybApp::SetPrinterPortrait()
{
    ::SetPrinterPortrait();
}

bool CKybApp::SaveAllModified()
{
    // The search is stopped even when the exit is then refused or not confirmed.
    if (m_eventSearchRunning.IsSet())
        m_eventStopSearch.SetEvent();
    if (!m_eventAbsencesIdle.IsSet()) {
        AfxMessageBox(QStringLiteral("You cannot exit while the open ended absences are being updated."),
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (!m_eventMergeIdle.IsSet()) {
        AfxMessageBox(QStringLiteral("You cannot exit while a document merge is in progress."),
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (AfxMessageBox(QStringLiteral("Do you wish to exit %1?").arg(ProductName()),
                      MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return false;
    return CWinApp::SaveAllModified();
}

void CKybApp::SetDocTemplate(const QString& viewClass, CDocTemplate* docTemplate)
{
    m_templatesByView.insert(viewClass, docTemplate);
}

bool CKybApp::TitleMatchesKey(const QString& title, const QString& key)
{
    if (key.isEmpty() || !title.endsWith(key))
        return false;
    const qsizetype before = title.size() - key.size() - 1;
    return before < 0 || !title.at(before).isLetterOrNumber();
}
