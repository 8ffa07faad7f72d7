// Pressing Login with the right password until the program's main frame is shown (the real
// start-up path, off screen, on a demo company of 500 employees), against the password
// check alone (the login check on the same database). Each figure is the best of several
// runs; the ratio is to the check.

#include "CheckLogin.h"
#include "Database.h"
#include "KybApp.h"
#include "LoginDlg.h"
#include "MessageBox.h"
#include "ProgramBench.h"
#include "Startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMainWindow>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace bench_login {
namespace {

const int kEmployees = BenchRun::Size(500, 50);
const int kRuns = BenchRun::Runs(5);

// One start-up: the login box is filled in once its connections are open, and the time
// runs from pressing Login to the maximised main frame having painted.
double loginToMainFrame(const QString& connect)
{
    CKybApp app;
    CStartup startup(app, CStartup::ProgramMainFrame(app));
    QElapsedTimer pressed;
    QTimer typist;
    QObject::connect(&typist, &QTimer::timeout, [&] {
        if (!app.m_eventConnectionsSettled.IsSet())
            return;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* login = qobject_cast<CLoginDlg*>(window); login && login->isVisible()) {
                typist.stop();
                login->GetDlgItem<QLineEdit>(1003)->setText(QStringLiteral("ADMIN"));
                login->GetDlgItem<QLineEdit>(1002)->setText(QStringLiteral("ADMIN"));
                pressed.start();
                login->RouteCommand(IDOK);
                return;
            }
    });
    typist.start(1);
    if (!startup.Run({connect}))
        throw std::runtime_error("the start-up did not reach the main frame");
    startup.MainFrame()->repaint();
    return double(pressed.nsecsElapsed()) / 1e6;
}

double passwordCheck()
{
    QElapsedTimer timer;
    timer.start();
    QString name;
    if (!CheckLogin(QStringLiteral("ADMIN"), QStringLiteral("ADMIN"), &name))
        throw std::runtime_error("the login check refused the right password");
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int run(int argc, char** argv)
{
    QTemporaryDir dir;
    ProgramBench::UsePrivateFolder(dir);
    QApplication qapp(argc, argv);
    ProgramBench::PrepareProgram(dir);
    // The first screens and reminders the start-up posts answer themselves.
    SetMessageBoxHook([](const QString&, unsigned) { return IDOK; });
    try {
        const QString connect = ProgramBench::DemoCompany(dir, kEmployees);
        double check = 1e300;
        double login = 1e300;
        for (int run = 0; run < kRuns; ++run) {
            login = std::min(login, loginToMainFrame(connect));
            CKybApp app;
            app.SetDataSourceName(connect);
            app.GetDatabase(false);
            check = std::min(check, passwordCheck());
        }
        std::printf("login      right password to the shown main frame, %d employees: password check %6.1f ms, "
                    "login to main frame %6.1f ms (goal < 500 ms), ratio %.2f (goal <= 1.5)\n",
                    kEmployees, check, login, login / check);
        return BenchRun::Exit(login < 500 && login / check <= 1.5);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "benchmark failed: %s\n", e.what());
        return 2;
    }
}

} // namespace bench_login
