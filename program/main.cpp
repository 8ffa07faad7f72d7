#include "FrameworkControls.h"
#include "KybApp.h"
#include "Startup.h"

#include <QApplication>
#include <QMainWindow>

namespace {

// What the start-up asks of the main frame.
CStartup::Frame mainFrame()
{
    CStartup::Frame frame;
    // Stand-in until the main frame lands: a plain window in its place.
    frame.create = [] { return std::make_unique<QMainWindow>(); };
    frame.registerTemplates = [] {};
    frame.refreshRights = [] {};
    frame.postCommand = [](unsigned) {};
    frame.startAbsenceCheck = [] {};
    return frame;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("personnel"));
    RegisterFrameworkControls();

    CKybApp app;
    CStartup startup(app, mainFrame());
    if (!startup.Run(QApplication::arguments().mid(1)))
        return startup.ExitCode();
    // The time from the login to the maximised main frame, for measuring the start-up.
    if (qEnvironmentVariableIsSet("PERSONNEL_STARTUP_TIMING"))
        qInfo("Main frame shown %lld ms after the login",
              static_cast<long long>(startup.MillisecondsAfterLogin()));
    return QApplication::exec();
}
