#include "Startup.h"

#include "CompletedCoursesDlg.h"
#include "DBConnectThread.h"
#include "DocTemplates.h"
#include "DocumentMark.h"
#include "DocumentMarks.h"
#include "DynToolBar.h"
#include "DBException.h"
#include "EmpNameSet.h"
#include "EmployeeMergeFile.h"
#include "EndSignals.h"
#include "KeptDocuments.h"
#include "KybApp.h"
#include "LoginDlg.h"
#include "MainFrame.h"
#include "MessageBox.h"
#include "OdbcStatement.h"
#include "ProcessExit.h"
#include "ProfileSet.h"
#include "ProgramEnd.h"
#include "ProgressStatusBar.h"
#include "SingleInstance.h"
#include "SystemParameters.h"
#include "TemporaryFiles.h"
#include "TrainingDataConversion.h"
#include "UserAccess.h"
#include "UserEvent.h"
#include "VerSet.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMainWindow>
#include <QProgressBar>
#include <QScopeGuard>

#include <atomic>
#include <cstdlib>

namespace {

// As long as the login box waits for a connection.
constexpr unsigned long kConnectWorkerWaitMs = 60000;

// Old training records are offered for conversion once the frame shows, its progress in
// the frame's status bar.
void OfferConversionOfOldTraining(QMainWindow* frame)
{
    auto* bar = frame->findChild<CProgressStatusBar*>();
    CTrainingDataConversion::Progress progress;
    if (bar)
        progress = {[bar](int lower, int upper, const QString& text) { bar->BeginProgress(lower, upper, text); },
                    [bar](int position) {
                        bar->SetProgressPos(position);
                        if (QProgressBar* shown = bar->GetProgressCtrl())
                            shown->repaint();
                    },
                    [bar] { bar->EndProgress(); }};
    OfferTrainingDataConversion(progress);
}

// The administrator's own login, which may do what no profile allows.
bool IsAdministrator(const QString& initials)
{
    return initials.compare(QLatin1String("ADMIN"), Qt::CaseInsensitive) == 0;
}

// The program's one rule for seeing an employee, for one employee; a question the database
// refuses shows nobody.
bool MayUserSeeEmployee(CDatabase& db, qint64 empid)
{
    try {
        OdbcStatement st(db);
        st.prepare(db.rewrite(
            QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE [empid] = ? AND (%1)").arg(UserAccessFilter())));
        st.bindParameters({empid});
        st.execute();
        return st.fetch() && st.getText(1).toLongLong() > 0;
    } catch (const CDBException&) {
        return false;
    }
}

// The start-ups begun and not yet ended. Qt's platform plugin ends the program through
// exit() when the display goes (the X server ended or lost), past the start-up's own end:
// the program's working files, personal data, go all the same. The hook runs after the
// statics made since it was set have gone: it is set once the sweep at the start has made
// those the removal uses, and uses nothing made later.
std::atomic<int> startupsRunning{0};

void RemoveWorkingFilesAtExit()
{
    if (startupsRunning.load() > 0) {
        // Nobody answers now: a worker still saving commits nothing. The documents it held
        // open are free for the others at once, as at the end's other roads.
        ProgramEnd::Request();
        CDocumentMark::ReleaseEveryHeld();
        TemporaryFiles::RemoveOwn();
    }
}

} // namespace

CStartup::Frame CStartup::ProgramMainFrame(CKybApp& app)
{
    Frame frame;
    // The frame lives in the start-up; the other hooks reach it through this slot.
    auto slot = std::make_shared<CMainFrame*>(nullptr);
    frame.create = [&app, slot]() -> std::unique_ptr<QMainWindow> {
        auto main = std::make_unique<CMainFrame>(app);
        if (!main->LoadFrame(128))
            return nullptr;
        *slot = main.get();
        app.m_pMainWnd = main.get();
        return main;
    };
    frame.registerTemplates = [&app] { RegisterDocTemplates(app); };
    frame.refreshRights = [slot] { (*slot)->RefreshRights(); };
    frame.postCommand = [slot](unsigned id) { (*slot)->PostCommand(id); };
    frame.startAbsenceCheck = [slot] { PostUserMessage(*slot, 107); };
    return frame;
}

CStartup::CStartup(CKybApp& app, Frame frame, QObject* parent)
    : QObject(parent), m_app(app), m_hooks(std::move(frame))
{
}

CStartup::~CStartup()
{
    End(m_exitCode);
}

bool CStartup::End(int exitCode)
{
    m_exitCode = exitCode;
    m_ending.stop();
    m_endSignals.reset();
    const auto counted = qScopeGuard([this] {
        if (m_running)
            --startupsRunning;
        m_running = false;
    });
    // A connection worker still inside the driver after the login gave up waiting for it
    // may not return for minutes, and would then use the application object that ending
    // here destroys: the program ends now instead, without tearing anything down. A worker
    // still opening the second connection in the usual way is let finish first.
    if (m_connect && m_connect->isRunning() && (m_connectGaveUp || !m_connect->wait(kConnectWorkerWaitMs)))
        EndProcessNow(exitCode);
    // An end signal's end asks no question, whose guards stop the search at the exit: the
    // search is stopped here, before the windows it reports to and the application go.
    m_app.EndSearch();
    if (!m_frame)
        return false;
    m_frame->removeEventFilter(this);
    if (m_app.m_pMainWnd && static_cast<QMainWindow*>(m_app.m_pMainWnd) == m_frame.get())
        m_app.m_pMainWnd = nullptr;
    // The documents' windows go with the frame: close the documents first.
    m_app.CloseAllDocuments(true);
    m_frame.reset();
    // Personal data the program wrote for the office suite goes with it.
    TemporaryFiles::RemoveOwn();
    RemoveEmployeeMergeFile();
    return false;
}

void CStartup::EndOnSignal(int signalNumber)
{
    // Before any loop ends: the question standing then answers that nothing goes on, and
    // nothing unconfirmed is stored on the way out (ProgramEnd).
    ProgramEnd::Request();
    AnswerStandingBoxes();
    m_endRequested = true;
    m_exitCode = 128 + signalNumber;
    QCoreApplication::exit(m_exitCode);
    m_ending.start(0);
}

bool CStartup::Run(const QStringList& arguments)
{
    m_endSignals = std::make_unique<CEndSignals>();
    connect(m_endSignals.get(), &CEndSignals::endRequested, this, &CStartup::EndOnSignal);
    connect(&m_ending, &QTimer::timeout, this, [this] {
        AnswerStandingBoxes();
        QCoreApplication::exit(m_exitCode);
    });
    m_instance = std::make_unique<CSingleInstance>(m_app.m_strWindowClass);
    if (!m_instance->Claim())
        return End(0);
    if (const QString failure = m_instance->LockFailure(); !failure.isEmpty())
        AfxMessageBox(QStringLiteral("The program could not make sure that no other copy of it starts at the same "
                                     "moment, so one may; it goes on.\n\n") +
                          failure,
                      MB_OK | MB_ICONEXCLAMATION);
    connect(m_instance.get(), &CSingleInstance::activationRequested, this, &CStartup::BringForward);
    TemporaryFiles::RemoveLeftovers();
    static const bool hooked = std::atexit(RemoveWorkingFilesAtExit) == 0;
    Q_UNUSED(hooked);
    if (!m_running)
        ++startupsRunning;
    m_running = true;

    m_app.SetDataSourceName(arguments.value(0));

    m_frame = m_hooks.create();
    if (!m_frame)
        return End(1);
    m_frame->hide();

    if (RunLogin() != CLoginDlg::LoginOk)
        return End(m_endRequested ? m_exitCode : 2);
    QElapsedTimer afterLogin;
    afterLogin.start();

    // The database's version first: a database the program cannot use is told as such, before
    // any of its tables is read.
    if (!CheckDatabaseVersion() || !GetSystemParameters().Load() || !LoadProfile())
        return End(1);
    // From here on another user may delete him: his login is asked again where it matters.
    m_app.StartLoginChecks();
    ClearOrphanedMarks();
    // Edits the database refused were kept for their user, who decides what becomes of those
    // of this database; where folders of an earlier version are is said once, to one who may
    // see their employee.
    if (CDatabase* db = m_app.GetDatabase(false)) {
        const KeptDocuments::Asker asker{
            m_app.GetUserInitials(), [db](qint64 empid) { return MayUserSeeEmployee(*db, empid); },
            IsAdministrator(m_app.GetUserInitials())};
        KeptDocuments::OfferToStore(*db, asker);
        KeptDocuments::TellOfOlderFolders(asker);
    }
    m_hooks.refreshRights();
    m_hooks.postCommand(FirstCommand());

    CCompletedCoursesDlg(m_frame.get()).ShowIfDue();

    // The exit question guards the frame from the moment it shows: the conversion offered
    // next runs its own event loop, in which the user can already close the window.
    m_frame->installEventFilter(this);
    m_frame->showMaximized();
    m_converting = true;
    OfferConversionOfOldTraining(m_frame.get());
    m_converting = false;
    m_afterLoginMs = afterLogin.elapsed();

    m_app.m_openEndedAbsenceConflicts.clear();
    // The diary's first run opens it only when the user has open actions.
    m_app.m_bPersonnelDiaryOpened = false;
    m_hooks.postCommand(ID_PERSONNEL_ACTION_DIARY);
    m_hooks.startAbsenceCheck();
    // A signal met on the way ended the loops then running, not the program's own.
    if (m_endRequested)
        return End(m_exitCode);
    return true;
}

int CStartup::RunLogin()
{
    CLoginDlg login(m_app);
    if (m_connectTimeoutMs > 0)
        login.SetConnectTimeout(m_connectTimeoutMs);
    m_connect = std::make_unique<CDBConnectThread>(m_app);
    connect(m_connect.get(), &CDBConnectThread::connectFinished, &login, &CLoginDlg::OnConnectFinished);
    connect(m_connect.get(), &CDBConnectThread::connectError, &login,
            [&login](const QString& text) {
                AfxMessageBox(text, MB_OK);
                login.OnConnectErrorShown(text);
            });
    QEventLoop waiting;
    int result = CLoginDlg::LoginFailed;
    connect(&login, &QDialog::finished, &waiting, [&](int code) {
        result = code;
        waiting.quit();
    });
    login.Create();
    m_connect->start();
    // The templates are registered while the user types.
    m_hooks.registerTemplates();
    if (login.isVisible())
        waiting.exec();
    m_connectGaveUp = login.GaveUpWaiting();
    return result;
}

bool CStartup::LoadProfile()
{
    auto profile = std::make_shared<CProfileSet>();
    QString why;
    if (!profile->LoadUserProfile(m_app.GetUserInitials(), &why)) {
        // Only the administrator may go on without a profile: a user whose rights cannot be
        // read must not work unrestricted.
        if (!IsAdministrator(m_app.GetUserInitials())) {
            AfxMessageBox(
                QStringLiteral("Your access rights could not be loaded, so %1 cannot start.\n\n%2\n\n"
                               "Please ask your system administrator to check your user's access profile.")
                    .arg(CKybApp::ProductName(), why),
                MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        profile = std::make_shared<CProfileSet>();
    }
    m_app.SetUserProfile(std::move(profile));
    return true;
}

// Documents a program of this machine held open when it ended without closing them (killed
// during a merge, say) are free again.
void CStartup::ClearOrphanedMarks()
{
    if (CDatabase* db = m_app.GetDatabase(false)) {
        try {
            DocumentMarks::ClearOrphaned(*db);
        } catch (const CDBException&) {
            // The marks stay as they were: advice, which the user can still override.
        }
    }
}

unsigned CStartup::FirstCommand()
{
    CEmpNameSet employees;
    const bool any =
        OpenSet(QString(), &employees, CRecordset::forwardOnly, CRecordset::readOnly) && !employees.IsEOF();
    return any ? ID_EMPLOYEE_MAINTENANCE : ID_NEW_EMPLOYEE;
}

void CStartup::BringForward()
{
    if (m_frame && m_frame->isVisible()) {
        // Back to the size it had before it was minimised (maximised, as a rule).
        if (m_frame->isMinimized())
            m_frame->setWindowState(m_frame->windowState() & ~Qt::WindowMinimized);
        m_frame->raise();
        m_frame->activateWindow();
    }
    // The window the user works in comes first: a dialog in front of the frame, or the
    // login box while the frame is still hidden.
    QWidget* front = QApplication::activeModalWidget();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (!front && window != m_frame.get() && window->isVisible() && qobject_cast<QDialog*>(window))
            front = window;
    if (front) {
        front->raise();
        front->activateWindow();
    }
}

bool CStartup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_frame.get() || event->type() != QEvent::Close)
        return QObject::eventFilter(watched, event);
    // The conversion's one transaction cannot be cut short, and the start-up goes on after
    // it: a frame closed meanwhile would leave the process running without a window.
    if (m_converting) {
        AfxMessageBox(QStringLiteral("You cannot exit while the training data is being converted."),
                      MB_OK | MB_ICONEXCLAMATION);
        event->ignore();
        return true;
    }
    if (!m_app.SaveAllModified()) {
        event->ignore();
        return true;
    }
    // A layout being designed is the user's change like any other: once the exit is agreed
    // it is saved as the designer's own off saves it, while its windows are still there.
    for (CDynToolBar* palette : m_frame->findChildren<CDynToolBar*>())
        palette->EndDesignForExit();
    return QObject::eventFilter(watched, event);
}
