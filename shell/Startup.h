#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

class CDBConnectThread;
class CEndSignals;
class CKybApp;
class CSingleInstance;
class QMainWindow;

// The program's start-up, in its fixed order: one running copy per user and desktop, the
// data source from the command line, the hidden main frame, the login box while a worker
// opens the connections, the document templates, the system parameters, the database
// version, the user's access profile, the first screen, the completed-courses reminder, the
// maximised main frame, the diary and the open-ended absence check. From then on it guards
// the main frame's close with the application's exit checks, from the moment it shows, and
// refuses it while the old training records are converted. When it ends the program while
// the connection worker is still inside the driver, the process ends at once
// (EndProcessNow). SIGTERM, SIGHUP and SIGINT end the program through its normal end
// without asking anything and storing nothing unconfirmed (ProgramEnd), and an end through
// exit() (Qt's platform plugin ends the program so when the display goes) removes the
// program's working files all the same.
class CStartup : public QObject
{

public:
    // What the start-up asks of the main frame; the program passes the real frame's.
    struct Frame
    {
        // Builds the frame (hidden) and makes it the application's main window; null on failure.
        std::function<std::unique_ptr<QMainWindow>()> create;
        std::function<void()> registerTemplates;
        std::function<void()> refreshRights;
        std::function<void(unsigned command)> postCommand;
        std::function<void()> startAbsenceCheck; // posted after the first screen's command
    };

    // The program's main frame (CMainFrame from resource 128) as the start-up sees it.
    static Frame ProgramMainFrame(CKybApp& app);

    CStartup(CKybApp& app, Frame frame, QObject* parent = nullptr);
    ~CStartup() override;

    // Runs the start-up with the program's arguments (without the program's name). True
    // when the program goes on with its main frame shown; false when it ends, with
    // ExitCode() the code to end with.
    bool Run(const QStringList& arguments);
    int ExitCode() const { return m_exitCode; }

    QMainWindow* MainFrame() const { return m_frame.get(); }
    // How long the login box waits for the first connection (a minute; tests shorten it).
    void SetConnectTimeout(int milliseconds) { m_connectTimeoutMs = milliseconds; }
    // The time from the end of the login to the maximised main frame, in milliseconds.
    qint64 MillisecondsAfterLogin() const { return m_afterLoginMs; }

    // First command of the session: the employee selector, or New Employee when there are
    // no employees yet.
    static constexpr unsigned ID_NEW_EMPLOYEE = 32788;
    static constexpr unsigned ID_EMPLOYEE_MAINTENANCE = 32789;
    static constexpr unsigned ID_PERSONNEL_ACTION_DIARY = 32806;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool End(int exitCode);
    void EndOnSignal(int signalNumber);
    int RunLogin();
    bool LoadProfile();
    void ClearOrphanedMarks();
    unsigned FirstCommand();
    void BringForward();

    CKybApp& m_app;
    Frame m_hooks;
    std::unique_ptr<CSingleInstance> m_instance;
    std::unique_ptr<CDBConnectThread> m_connect;
    std::unique_ptr<QMainWindow> m_frame;
    int m_exitCode = 0;
    int m_connectTimeoutMs = 0;
    bool m_connectGaveUp = false;
    bool m_converting = false; // the old training records' conversion is running
    qint64 m_afterLoginMs = 0;
    std::unique_ptr<CEndSignals> m_endSignals;
    // After an end signal: ends every event loop, the main one and any opened meanwhile.
    QTimer m_ending;
    bool m_endRequested = false;
    bool m_running = false; // counted among the start-ups whose end exit() stands in for
};
