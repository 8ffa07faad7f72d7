#include "DocTemplates.h"
#include "FrameworkControls.h"
#include "KybApp.h"
#include "MainFrame.h"
#include "Startup.h"
#include "UserEvent.h"

#include <QApplication>
#include <QMainWindow>
#include <memory>

namespace {

// What the start-up asks of the main frame.
CStartup::Frame mainFrame(CKybApp& app)
{
    CStartup::Frame frame;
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

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("personnel"));
    RegisterFrameworkControls();

    CKybApp app;
    CStartup startup(app, mainFrame(app));
    if (!startup.Run(QApplication::arguments().mid(1)))
        return startup.ExitCode();
    // The time from the login to the maximised main frame, for measuring the start-up.
    if (qEnvironmentVariableIsSet("PERSONNEL_STARTUP_TIMING"))
        qInfo("Main frame shown %lld ms after the login",
              static_cast<long long>(startup.MillisecondsAfterLogin()));
    return QApplication::exec();
}
