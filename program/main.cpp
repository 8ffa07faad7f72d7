#include "FrameworkControls.h"
#include "KybApp.h"
#include "Startup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("personnel"));
    RegisterFrameworkControls();

    CKybApp app;
    CStartup startup(app, CStartup::ProgramMainFrame(app));
    if (!startup.Run(QApplication::arguments().mid(1)))
        return startup.ExitCode();
    // The time from the login to the maximised main frame, for measuring the start-up.
    if (qEnvironmentVariableIsSet("PERSONNEL_STARTUP_TIMING"))
        qInfo("Main frame shown %lld ms after the login",
              static_cast<long long>(startup.MillisecondsAfterLogin()));
    return QApplication::exec();
}
