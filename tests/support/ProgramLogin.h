#pragma once

#include "KybApp.h"
#include "LoginDlg.h"
#include "MessageBox.h"
#include "MessageBoxRecorder.h"
#include "Startup.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include <memory>

// Logs in as the user types it, once the login box is up and its connection made: started
// before the start-up's Run, which shows the box and waits for it.
inline void LogInWhenAsked(QTimer& timer, CKybApp& app, const QString& user, const QString& password)
{
    QObject::connect(&timer, &QTimer::timeout, &timer, [&timer, &app, user, password] {
        if (!app.m_eventConnectFinished.IsSet())
            return;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* login = qobject_cast<CLoginDlg*>(window); login && login->isVisible()) {
                login->GetDlgItem<QLineEdit>(1003)->setText(user);
                login->GetDlgItem<QLineEdit>(1002)->setText(password);
                timer.stop();
                login->RouteCommand(IDOK);
                return;
            }
    });
    timer.start(5);
}

// The real program started on a database and logged in as ADMIN, as the user types it: the
// real main frame without the first screens the start-up opens for the user, the start-up's
// own boxes answered by a recorder. It ends, as the program does, when this goes.
class LoggedInProgram
{
public:
    explicit LoggedInProgram(const QString& connect)
        : m_app(std::make_unique<CKybApp>()), m_startup(*m_app, FrameWithoutFirstScreens(*m_app))
    {
        MessageBoxRecorder startBoxes;
        QTimer login;
        LogInWhenAsked(login, *m_app, QStringLiteral("ADMIN"), QStringLiteral("ADMIN"));
        m_started = m_startup.Run({connect});
    }
    LoggedInProgram(const LoggedInProgram&) = delete;
    LoggedInProgram& operator=(const LoggedInProgram&) = delete;

    // Whether it got past the login and its start.
    bool Started() const { return m_started; }
    CKybApp& App() { return *m_app; }

private:
    static CStartup::Frame FrameWithoutFirstScreens(CKybApp& app)
    {
        CStartup::Frame frame = CStartup::ProgramMainFrame(app);
        frame.postCommand = [](unsigned) {};
        frame.startAbsenceCheck = [] {};
        return frame;
    }

    std::unique_ptr<CKybApp> m_app;
    CStartup m_startup;
    bool m_started = false;
};
