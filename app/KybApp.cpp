#include "KybApp.h"

#include "ApplicationPrinter.h"
#include "DBException.h"
#include "DataSource.h"
#include "Database.h"
#include "DocTemplate.h"
#include "Document.h"
#include "MDIFrameWnd.h"
#include "MessageBox.h"
#include "OwnDatabaseFiles.h"
#include "ProgramEnd.h"
#include "QuietFileIcons.h"
#include "Resources.h"
#include "SessionLogin.h"
#include "Settings.h"
#include "SqlRewriter.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QMainWindow>
#include <QPointer>
#include <QPrinter>
#include <QTimer>
#include <algorithm>
#include <thread>

namespace {

thread_local CDatabase* threadDatabase = nullptr;

CKybApp* theApp = nullptr;

// How long a caller waits for the start-up's worker to finish opening a connection.
constexpr int kConnectWaitMs = 60000;
// How often the exit polls a search it stopped before it cancels its statement again.
constexpr int kSearchCancelAgainPolls = 50;

} // namespace

CKybApp::CKybApp()
{
    for (SharedConnection& connection : m_connections)
        connection.db = std::make_unique<CDatabase>();
    theApp = this;
    m_strAppName = ProductName();
    // A desktop's own dialog, run inside this process, reads the files it lists to tell their
    // types, which drops the program's locks on its database. Qt's own dialogs, which every
    // dialog then is (also the ones Qt opens itself, such as the print dialog's browse
    // button), list them quietly.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    InstallQuietFileIcons();
}

CKybApp::~CKybApp()
{
    // The refusal was this session's.
    if (m_bLoginLost)
        ProgramEnd::ClearWriteRefusal();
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
    std::lock_guard lock(Connection(withCursorLibrary).lock);
    OpenLocked(withCursorLibrary);
}

void CKybApp::OpenConnection(CDatabase& db, bool withCursorLibrary) const
{
    // A session whose user is gone opens nothing: an open sends statements of its own.
    if (m_bLoginLost)
        throw CDBException(ProgramEnd::ReadRefusal());
    // A DSN-less connect string stands in for the data source name when it holds '='
    // (tests, and data sources given on the command line as connect strings).
    const QString connect =
        DataSource::connectString({}, Settings::databaseUser(), Settings::databasePassword());
    db.SetOpeningForSession();
    if (m_dataSourceName.contains(QLatin1Char('=')))
        db.OpenEx(m_dataSourceName + QStringLiteral(";") + connect,
                  withCursorLibrary ? unsigned(CDatabase::useCursorLib) : 0u);
    else
        db.Open(m_dataSourceName, false, false, QStringLiteral("ODBC;") + connect, withCursorLibrary);
    // Its reads are the user's from here on: asked for his session (the open itself reads
    // nothing of his).
    db.SetSessionConnection(true);
}

void CKybApp::OpenPrivateConnection(CDatabase& db) const
{
    OpenConnection(db, false);
}

QString CKybApp::WorkerConnectionFor() const
{
    return m_dataSourceName + QLatin1Char('\n') + Settings::databaseUser() + QLatin1Char('\n') + m_userInitials;
}

std::unique_ptr<CDatabase> CKybApp::TakeWorkerConnection()
{
    {
        std::lock_guard lock(m_workerLock);
        std::unique_ptr<CDatabase> kept = std::move(m_workerDb);
        if (kept && kept->IsOpen() && m_workerDbFor == WorkerConnectionFor() && !m_bLoginLost)
            return kept;
    }
    auto db = std::make_unique<CDatabase>();
    OpenConnection(*db, false);
    return db;
}

void CKybApp::KeepWorkerConnection(std::unique_ptr<CDatabase> db)
{
    if (!db || !db->IsOpen() || db->InTransaction() || m_bLoginLost)
        return;
    std::lock_guard lock(m_workerLock);
    m_workerDb = std::move(db);
    m_workerDbFor = WorkerConnectionFor();
}

void CKybApp::OpenLocked(bool withCursorLibrary)
{
    SharedConnection& connection = Connection(withCursorLibrary);
    CDatabase* db = connection.db.get();
    if (db->IsOpen())
        return;
    if (m_beforeConnect)
        m_beforeConnect(withCursorLibrary);
    try {
        OpenConnection(*db, withCursorLibrary);
    } catch (const CDBException& e) {
        connection.failedWith = e.m_strError;
        throw;
    }
    connection.failedWith.clear();
    // Every path the user chooses or drops is checked against the database's files before
    // anything opens it: nothing but SQLite may open them, or the locks are lost.
    SetOwnDatabaseFile(db->engine() == SqlEngine::SQLite ? db->GetDatabaseName() : QString());
}

void CKybApp::SetThreadDatabase(CDatabase* db)
{
    threadDatabase = db;
}

CDatabase* CKybApp::GetDatabase(bool withCursorLibrary)
{
    if (threadDatabase)
        return threadDatabase;
    QDeadlineTimer deadline(kConnectWaitMs);
    if (!m_eventConnectionsSettled.IsSet())
        (withCursorLibrary ? m_eventConnectionsSettled : m_eventConnectFinished).Wait(kConnectWaitMs);
    SharedConnection& connection = Connection(withCursorLibrary);
    CDatabase* db = connection.db.get();
    // The worker may still be inside the driver with this very connection: wait for it
    // rather than open the connection a second time from here.
    std::unique_lock lock(connection.lock, std::defer_lock);
    if (!lock.try_lock_for(std::chrono::milliseconds(std::max<qint64>(deadline.remainingTime(), 0)))) {
        AfxMessageBox(QStringLiteral("Timed out waiting for database connection"), MB_OK);
        return db;
    }
    if (db->IsOpen())
        return db;
    const QString failedBefore = connection.failedWith;
    try {
        OpenLocked(withCursorLibrary);
    } catch (const CDBException& e) {
        // The reason the attempt before gave (the worker's, shown by the start-up) is not
        // shown again and again by every use that tries anew; nor is the refusal of a session
        // whose user is gone, which its end tells him.
        if (e.m_strError != failedBefore && !m_bLoginLost)
            AfxMessageBox(e.m_strError, MB_OK);
    }
    return db;
}

void CKybApp::CloseDatabases()
{
    {
        std::lock_guard lock(m_workerLock);
        m_workerDb.reset();
    }
    for (SharedConnection& connection : m_connections) {
        std::lock_guard lock(connection.lock);
        connection.db->Close();
    }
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

QString CKybApp::LostLoginMessage()
{
    return QStringLiteral("You no longer have a login to %1: your user has been deleted. Nothing more can be "
                          "stored, and %1 will now close.")
        .arg(ProductName());
}

void CKybApp::StartLoginChecks()
{
    m_bLoginChecked = true;
    SessionLogin::Install();
}

void CKybApp::NoteLoginLost()
{
    if (m_bLoginLost.exchange(true))
        return;
    ProgramEnd::RefuseWrites(
        QStringLiteral("You no longer have a login to %1, so this could not be stored.").arg(ProductName()));
    ProgramEnd::RefuseReads(
        QStringLiteral("You no longer have a login to %1, so this could not be read.").arg(ProductName()));
}

void CKybApp::EndSessionOfLostLogin()
{
    NoteLoginLost();
    AfxMessageBox(LostLoginMessage(), MB_OK | MB_ICONEXCLAMATION);
    if (m_bEndingSession)
        return;
    m_bEndingSession = true;
    // Once the command or save that found it has returned to the event loop; an application
    // object gone meanwhile (a test's) ends nothing of the next one's.
    QTimer::singleShot(0, qApp, [] {
        if (CKybApp* app = instance(); app && app->m_bEndingSession)
            app->CloseSessionOfLostLogin();
    });
}

void CKybApp::CloseSessionOfLostLogin()
{
    // A dialog open (a record dialog the save was refused in) is cancelled first: the
    // windows under it close only once its own loop has ended. One that stays open (its
    // cancel asked and the user kept it) keeps the session until his next command.
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        const QPointer<QDialog> was(dialog);
        dialog->reject();
        QTimer::singleShot(0, qApp, [was] {
            CKybApp* app = instance();
            if (!app || !app->m_bEndingSession)
                return;
            if (was && was == QApplication::activeModalWidget() && was->isVisible()) {
                app->m_bEndingSession = false;
                return;
            }
            app->CloseSessionOfLostLogin();
        });
        return;
    }
    m_bEndingSession = false;
    auto* frame = static_cast<QMainWindow*>(m_pMainWnd);
    if (!frame)
        return;
    m_bExitConfirmed = true;
    frame->close();
    m_bExitConfirmed = false;
}

void CKybApp::SetSearchConnection(CDatabase* db, const void* owner)
{
    std::lock_guard lock(m_searchDbLock);
    m_searchDb = db;
    m_searchOwner = db ? owner : nullptr;
    if (db)
        m_searchCancelled = false;
}

void CKybApp::CancelSearchStatement(const void* owner)
{
    std::lock_guard lock(m_searchDbLock);
    if (!m_searchDb || (owner && owner != m_searchOwner))
        return;
    m_searchCancelled = true;
    m_searchDb->CancelExecuting();
}

void CKybApp::EndSearchStatement(const std::function<bool()>& ended, const void* owner)
{
    while (!ended()) {
        CancelSearchStatement(owner);
        for (int i = 0; i < kSearchCancelAgainPolls && !ended(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void CKybApp::EndSearch(bool closeItsWindow)
{
    if (!m_eventSearchRunning.IsSet())
        return;
    // The fill stops after the row it is reading.
    (closeItsWindow ? m_eventStopSearchAndClose : m_eventStopSearch).SetEvent();
    EndSearchStatement([this] { return !m_eventSearchRunning.IsSet(); });
}

bool CKybApp::SaveAllModified()
{
    // The search is stopped even when the exit is then refused or not confirmed.
    EndSearch();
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
    if (!m_bExitConfirmed && AfxMessageBox(QStringLiteral("Do you wish to exit %1?").arg(ProductName()),
                                           MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return false;
    // A user whose login is gone can store nothing: his windows are not asked whether to
    // save a change that cannot be saved, and close with what he typed.
    if (m_bLoginLost) {
        for (const auto& docTemplate : GetDocTemplates())
            for (CDocument* doc : docTemplate->GetDocuments())
                doc->SetModifiedFlag(false);
        return true;
    }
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
