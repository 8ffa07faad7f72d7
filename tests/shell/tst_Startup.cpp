#include "CompletedCoursesDlg.h"
#include "Database.h"
#include "DatabaseIdentity.h"
#include "Demo.h"
#include "DesignerEvents.h"
#include "DesignerState.h"
#include "DocumentEditor.h"
#include "DocumentRow.h"
#include "DynToolBar.h"
#include "DynUserDef.h"
#include "EmpPageBlank.h"
#include "EmpDoc.h"
#include "EmpView.h"
#include "FrameworkControls.h"
#include "Event.h"
#include "FrameworkControls.h"
#include "KeptDocuments.h"
#include "KybApp.h"
#include "LoginDlg.h"
#include "MDIChildWnd.h"
#include "MDIFrameWnd.h"
#include "MainFrame.h"
#include "MessageBox.h"
#include "MessageBoxRecorder.h"
#include "OdbcStatement.h"
#include "OleContainer.h"
#include "OtherUserProcess.h"
#include "ProcessExit.h"
#include "ProgramEnd.h"
#include "ProfileSet.h"
#include "Resources.h"
#include "PropertySheet.h"
#include "PropertySheetEX.h"
#include "SingleInstance.h"
#include "RepPhone.h"
#include "Startup.h"
#include "StandInOpener.h"
#include "StoredPassword.h"
#include "TemporaryFiles.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "TestWait.h"
#include "TypedListCtrl.h"
#include "UserDlg.h"
#include "UserList.h"
#include "UserSet.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocalServer>
#include <QMainWindow>
#include <QPushButton>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <csignal>
#include <signal.h>

// The start-up sequence against a database made by the database tool (ADMIN, password
// "ADMIN"), with a plain main window standing in for the main frame. The login box is driven
// as a user would: a timer types into it once it is connected.
class StartupTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<CKybApp> app;
    QString connect;
    std::unique_ptr<MessageBoxRecorder> boxes;
    QList<unsigned> commands;
    QStringList calls;
    QStringList logins; // "INITIALS/PASSWORD" per attempt, or "cancel"

    CStartup::Frame frame()
    {
        CStartup::Frame f;
        f.create = [this] {
            calls << QStringLiteral("create");
            return std::make_unique<QMainWindow>();
        };
        f.registerTemplates = [this] { calls << QStringLiteral("templates"); };
        f.refreshRights = [this] { calls << QStringLiteral("rights"); };
        f.postCommand = [this](unsigned id) { commands << id; };
        f.startAbsenceCheck = [this] { calls << QStringLiteral("absences"); };
        return f;
    }

    // Types the next scripted attempt whenever the login box waits for one.
    void driveLogin(QTimer& timer)
    {
        QObject::connect(&timer, &QTimer::timeout, this, [this] {
            if (logins.isEmpty() || !app->m_eventConnectFinished.IsSet())
                return;
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* dlg = qobject_cast<CLoginDlg*>(window);
                if (!dlg || !dlg->isVisible())
                    continue;
                const QString next = logins.takeFirst();
                if (next == QLatin1String("cancel")) {
                    dlg->RouteCommand(IDCANCEL);
                    return;
                }
                dlg->GetDlgItem<QLineEdit>(1003)->setText(next.section(QLatin1Char('/'), 0, 0));
                dlg->GetDlgItem<QLineEdit>(1002)->setText(next.section(QLatin1Char('/'), 1));
                dlg->RouteCommand(IDOK);
                return;
            }
        });
        timer.start(5);
    }

    bool run(CStartup& startup)
    {
        QTimer timer;
        driveLogin(timer);
        return startup.Run({connect});
    }

    // The number of a process that has ended; 0 when none could be started.
    static qint64 endedProcessId()
    {
        QProcess over;
        over.start(QStringLiteral("true"));
        if (!over.waitForStarted(TestWait::kBoundMs))
            return 0;
        const qint64 pid = over.processId();
        return over.waitForFinished(TestWait::kBoundMs) ? pid : 0;
    }

    void exec(const QString& sql)
    {
        auto db = TestDb::open(connect);
        db->ExecuteSQL(sql);
    }

    QString storedPassword(const QString& initials)
    {
        auto db = TestDb::open(connect);
        OdbcStatement st(*db);
        st.prepare(db->rewrite(QStringLiteral("SELECT [Password] FROM [Users] WHERE [Initials] = ?")));
        st.bindParameters({initials});
        st.execute();
        return st.fetch() ? st.getText(1) : QString();
    }

    // JB (password PW), a clerk who sees the SALES department, and employee 7 (Ann Smith) of
    // the department given.
    void clerkAndEmployee(const QString& department)
    {
        exec(QStringLiteral("INSERT INTO [v-profile] ([Profile], [ProfileDesc]) VALUES ('CLERK', 'Clerks')"));
        exec(QStringLiteral("INSERT INTO [Users] ([Initials], [UserName], [Password], [Profile], [SecLevel]) "
                            "VALUES ('JB', 'Jo Bloggs', '%1', 'CLERK', 5)")
                 .arg(StoredPassword(QStringLiteral("PW"))));
        exec(QStringLiteral("INSERT INTO [v-deptlocover] ([Initials], [DeptCode], [LocCode]) VALUES ('JB', 'SALES', '<<ALL>>')"));
        exec(QStringLiteral("INSERT INTO [Employee] ([empid], [Firstname], [Surname], [DeptCode], [SecLevel]) "
                            "VALUES (7, 'Ann', 'Smith', '%1', 5)")
                 .arg(department));
    }

private slots:
    // As the program does: the first screen (the employee selector) has lists.
    void initTestCase() { RegisterFrameworkControls(); }
    void init()
    {
        app = std::make_unique<CKybApp>();
        // The other user's run works on the database of the test that started it.
        connect = OtherUserProcess::Lines().isEmpty() ? TestDb::freshWithSchema() : OtherUserProcess::Lines().value(0);
        commands.clear();
        calls.clear();
        m_closeTried = false;
        boxes = std::make_unique<MessageBoxRecorder>();
    }
    void cleanup()
    {
        boxes.reset();
        app.reset();
    }

    void goodLoginShowsTheMaximisedFrame_data()
    {
        QTest::addColumn<bool>("employees");
        QTest::addColumn<unsigned>("firstCommand");
        QTest::newRow("no employees: New Employee") << false << CStartup::ID_NEW_EMPLOYEE;
        QTest::newRow("employees: Employee Maintenance") << true << CStartup::ID_EMPLOYEE_MAINTENANCE;
    }
    void goodLoginShowsTheMaximisedFrame()
    {
        QFETCH(bool, employees);
        QFETCH(unsigned, firstCommand);
        if (employees)
            exec(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname]) VALUES (1, 'Smith')"));
        logins = {QStringLiteral("ADMIN/WRONG"), QStringLiteral("ADMIN/ADMIN")};
        CStartup startup(*app, frame());
        QVERIFY(run(startup));
        QCOMPARE(app->GetDataSourceName(), connect);
        QCOMPARE(calls, (QStringList{"create", "templates", "rights", "absences"}));
        QCOMPARE(commands, (QList<unsigned>{firstCommand, CStartup::ID_PERSONNEL_ACTION_DIARY}));
        QVERIFY(!app->m_bPersonnelDiaryOpened);
        QVERIFY(startup.MainFrame()->isVisible());
        QVERIFY(startup.MainFrame()->isMaximized());
        QCOMPARE(app->GetUserInitials(), QStringLiteral("ADMIN"));
        QVERIFY(app->GetUserProfile());
        QCOMPARE(boxes->messages, QStringList{"Invalid login details."});
    }

    void programMainFrameOnTheDemoCompany()
    {
        // The demo company's open actions open the diary window, as in the program.
        RegisterFrameworkControls();
        {
            auto db = TestDb::open(connect);
            Demo::fill(*db, 500);
        }
        logins = {QStringLiteral("ADMIN/ADMIN")};
        CStartup startup(*app, CStartup::ProgramMainFrame(*app));
        QVERIFY(run(startup));
        QCOMPARE(static_cast<QMainWindow*>(app->m_pMainWnd), startup.MainFrame());
        QVERIFY(startup.MainFrame()->isMaximized());
        // How soon it is shown is measured by bench/run (bench_login), not here.
        qInfo("Main frame shown %lld ms after the login (500 employees)",
              static_cast<long long>(startup.MillisecondsAfterLogin()));
        // The posted first screen, diary and absence check run once the loop does; the frame
        // refuses to close until the check has ended.
        QTest::qWait(50);
        QTRY_VERIFY_WITH_TIMEOUT(app->m_eventAbsencesIdle.Wait(0), TestWait::kBoundMs);
        boxes->answer = IDYES;
        QVERIFY(startup.MainFrame()->close());
    }

    // A company without employees starts on the new employee's wizard.
    void emptyCompanyStartsOnTheNewEmployeeWizard()
    {
        logins = {QStringLiteral("ADMIN/ADMIN")};
        CStartup startup(*app, CStartup::ProgramMainFrame(*app));
        QVERIFY(run(startup));
        QTRY_VERIFY_WITH_TIMEOUT(AfxGetMainWnd()->MDIGetActive(), TestWait::kBoundMs);
        CMDIChildWnd* child = AfxGetMainWnd()->MDIGetActive();
        auto* view = dynamic_cast<CEmpView*>(child->GetActiveView());
        QVERIFY(view);
        QVERIFY(view->GetDocument()->IsNew());
        QVERIFY(view->GetSheet()->IsWizard());
        QCOMPARE(child->GetWindowText(), QStringLiteral("New Employee"));
        // The frame refuses to close while the absence check started after the login runs.
        QTest::qWait(50);
        QTRY_VERIFY_WITH_TIMEOUT(app->m_eventAbsencesIdle.Wait(0), TestWait::kBoundMs);
        boxes->answer = IDYES;
        QVERIFY(startup.MainFrame()->close());
    }

    void loginThatFailsEndsTheProgram_data()
    {
        QTest::addColumn<QStringList>("attempts");
        QTest::addColumn<int>("invalidMessages");
        QTest::newRow("three wrong passwords") << QStringList{"ADMIN/A", "ADMIN/B", "NOBODY/ADMIN"} << 3;
        QTest::newRow("cancel") << QStringList{"cancel"} << 0;
        QTest::newRow("wrong, then cancel") << QStringList{"ADMIN/A", "cancel"} << 1;
    }
    void loginThatFailsEndsTheProgram()
    {
        QFETCH(QStringList, attempts);
        QFETCH(int, invalidMessages);
        logins = attempts;
        CStartup startup(*app, frame());
        QVERIFY(!run(startup));
        QCOMPARE(startup.ExitCode(), 2);
        QVERIFY(!startup.MainFrame());
        QVERIFY(commands.isEmpty());
        QCOMPARE(calls, (QStringList{"create", "templates"}));
        QCOMPARE(boxes->messages, QStringList(invalidMessages, QStringLiteral("Invalid login details.")));
    }

    // A report's working file holds its pages (personal data): the program's end removes it
    // with the report window still open, as File > Exit or the end of the session leaves it.
    void reportsWorkingFileGoesWithTheProgram()
    {
        logins = {QStringLiteral("ADMIN/ADMIN")};
        auto startup = std::make_unique<CStartup>(*app, frame());
        QVERIFY(run(*startup));
        auto view = std::make_unique<CRepPhone>();
        view->OnFilePrintPreview();
        QVERIFY(view->GetPrintPreview());
        const QString report = view->GetReportFile().GetPath();
        QVERIFY(QFileInfo(report).isFile());
        startup.reset();
        QVERIFY2(!QFileInfo::exists(QFileInfo(report).absolutePath()), qPrintable(report));
    }

    // What a run that is over (killed) left of its reports goes at the next start; what a
    // run still going has is kept.
    void reportFoldersOfRunsThatAreOverGoAtTheStart()
    {
        const qint64 overPid = endedProcessId();
        QVERIFY(overPid > 0);
        QProcess going;
        going.start(QStringLiteral("sleep"), {QStringLiteral("60")});
        QVERIFY(going.waitForStarted(TestWait::kBoundMs));
        const QDir base(TemporaryFiles::PrivateFolder());
        QVERIFY(QDir().mkpath(base.path()));
        auto leave = [&](qint64 pid) {
            const QString folder = base.filePath(QStringLiteral("VPM-%1-report-Ab12Cd").arg(pid));
            QDir().mkpath(folder);
            QFile file(folder + QStringLiteral("/vp.rpt"));
            file.open(QIODevice::WriteOnly);
            file.write("#T#Employee Details\n");
            return folder;
        };
        const QString left = leave(overPid);
        const QString kept = leave(going.processId());
        logins = {QStringLiteral("ADMIN/ADMIN")};
        CStartup startup(*app, frame());
        QVERIFY(run(startup));
        const bool leftGone = !QFileInfo::exists(left);
        const bool keptThere = QFileInfo(kept + QStringLiteral("/vp.rpt")).isFile();
        going.kill();
        going.waitForFinished(TestWait::kBoundMs);
        QDir(kept).removeRecursively();
        QVERIFY(leftGone);
        QVERIFY(keptThere);
    }

    // An X display of its own for a run of the program: ended, it ends the program through
    // Qt's exit().
    void startDisplay(QProcess& display, QProcessEnvironment& environment)
    {
        display.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                               QStringLiteral("0"), QStringLiteral("1600x1000x24"),
                                               QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!display.waitForStarted(TestWait::kBoundMs))
            QSKIP("Xvfb is not installed (scripts/install-deps installs it).");
        QTRY_VERIFY_WITH_TIMEOUT(display.canReadLine(), TestWait::kBoundMs);
        const QString number = QString::fromLatin1(display.readLine()).trimmed();
        environment.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + number);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    }

    // A run of the program in a process of its own, for the tests below: logged in, with a
    // report's preview open, until something ends it. Skipped in a run of the tests' own.
    void runUntilEnded()
    {
        const QString note = qEnvironmentVariable("PERSONNEL_TEST_RUN_UNTIL_ENDED");
        if (note.isEmpty())
            QSKIP("Run by runEndedBySignalOrDisplayLeavesNoWorkingFolder in a process of its own.");
        logins = {QStringLiteral("ADMIN/ADMIN")};
        CStartup startup(*app, frame());
        QVERIFY(run(startup));
        CRepPhone view;
        view.OnFilePrintPreview();
        QVERIFY(view.GetPrintPreview());
        QFile file(note);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QFile::encodeName(view.GetReportFile().GetPath()));
        file.close();
        QApplication::exec();
    }

    // A run ended by SIGTERM (a log-out, kill), SIGHUP (the session gone), SIGINT or SIGQUIT
    // (Ctrl+C or Ctrl+\ in the terminal that started it) or the end of its X display (the
    // server killed under it) leaves no working folder of its reports.
    void runEndedBySignalOrDisplayLeavesNoWorkingFolder_data()
    {
        QTest::addColumn<int>("signalNumber"); // 0: the display's end
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGHUP") << int(SIGHUP);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGQUIT") << int(SIGQUIT);
        QTest::newRow("display's end") << 0;
    }
    void runEndedBySignalOrDisplayLeavesNoWorkingFolder()
    {
        QFETCH(int, signalNumber);
        QTemporaryDir dir;
        const QString note = dir.filePath(QStringLiteral("report"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PERSONNEL_TEST_RUN_UNTIL_ENDED"), note);
        // A session's runtime folder of the test's own, which outlives the run's own files.
        const QString runtime = dir.filePath(QStringLiteral("runtime"));
        QVERIFY(QDir().mkpath(runtime));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        // A temporary folder of its own, where its single-instance socket is made.
        const QString temporary = dir.filePath(QStringLiteral("tmp"));
        QVERIFY(QDir().mkpath(temporary));
        environment.insert(QStringLiteral("TMPDIR"), temporary);
        QProcess display;
        if (signalNumber == 0) {
            startDisplay(display, environment);
            if (QTest::currentTestFailed() || display.state() != QProcess::Running)
                return;
        }
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QCoreApplication::applicationFilePath(), {QStringLiteral("StartupTest"), QStringLiteral("runUntilEnded")});
        QVERIFY(program.waitForStarted(TestWait::kBoundMs));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(note).size() > 0 || program.state() == QProcess::NotRunning,
                                 TestWait::kBoundMs);
        QFile file(note);
        QVERIFY2(file.open(QIODevice::ReadOnly), program.readAll().constData());
        const QString report = QFile::decodeName(file.readAll());
        QVERIFY2(QFileInfo(report).isFile() && report.startsWith(runtime), qPrintable(report));
        if (signalNumber != 0) {
            QCOMPARE(::kill(pid_t(program.processId()), signalNumber), 0);
        } else {
            display.kill();
            display.waitForFinished(TestWait::kBoundMs);
        }
        QVERIFY(TestWait::Ended(program));
        const QByteArray said = program.readAll();
        QVERIFY2(program.exitStatus() == QProcess::NormalExit, said.constData());
        QVERIFY2(!QFileInfo::exists(QFileInfo(report).absolutePath()), qPrintable(report + QLatin1Char('\n') + QString::fromLocal8Bit(said)));
        const QStringList sockets =
            QDir(temporary).entryList({app->m_strWindowClass + QStringLiteral("-*")}, QDir::AllEntries | QDir::System);
        QVERIFY2(sockets.isEmpty(), qPrintable(sockets.join(QLatin1Char(' '))));
    }

    // A run of the program in a process of its own, for the test below: logged in, editing
    // the standard document "Contract" (its application a stand-in that stays open), until
    // something ends it. Skipped in a run of the tests' own.
    void editUntilEnded()
    {
        const QStringList given = qEnvironmentVariable("PERSONNEL_TEST_EDIT_UNTIL_ENDED").split(QLatin1Char('\n'));
        if (given.size() != 2)
            QSKIP("Run by anEndSignalReleasesTheMarksTheProgramHolds in a process of its own.");
        connect = given.at(1);
        logins = {QStringLiteral("ADMIN/ADMIN")};
        CStartup startup(*app, frame());
        QVERIFY(run(startup));
        StandInOpener opener(QStringLiteral("exec sleep 600"));
        CDocumentEditor editor(app->GetDatabase(false),
                               CDocumentRow(QStringLiteral("[StdDocs]"), QStringLiteral("[Document]"),
                                            {{QStringLiteral("[Description]"), QStringLiteral("Contract")}}));
        QVERIFY(editor.Activate());
        QFile file(given.at(0));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("editing");
        file.close();
        QApplication::exec();
    }

    // An end signal (a log-out, the terminal gone, Ctrl+C, Ctrl+\) ends the program through its
    // own end, and its display's end through exit(): either releases the document marks it
    // holds, and only them: read from another connection, the document is free and no note
    // of the program's is left.
    void anEndSignalReleasesTheMarksTheProgramHolds_data()
    {
        QTest::addColumn<int>("signalNumber"); // 0: the display's end
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGHUP") << int(SIGHUP);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGQUIT") << int(SIGQUIT);
        QTest::newRow("display's end") << 0;
    }
    void anEndSignalReleasesTheMarksTheProgramHolds()
    {
        QFETCH(int, signalNumber);
        auto db = TestDb::open(connect);
        COleContainer document;
        document.items << COleItem{COleItem::Embedded, QStringLiteral("letter.txt"), QStringLiteral("Text"), QString(),
                                   "Terms"};
        {
            OdbcStatement st(*db);
            st.prepare(db->rewrite(QStringLiteral(
                "INSERT INTO [StdDocs] ([Description], [Group], [InUse], [Document]) VALUES ('Contract', 'Letters', FALSE, ?)")));
            st.bindParameters({document.Write()});
            st.execute();
        }
        const auto flag = [&db] {
            OdbcStatement st(*db);
            st.execDirect(db->rewrite(QStringLiteral("SELECT [InUse] FROM [StdDocs] WHERE [Description] = 'Contract'")));
            return st.fetch() ? st.getText(1).toLower() : QString();
        };
        const auto notes = [&db] {
            OdbcStatement st(*db);
            st.execDirect(db->rewrite(QStringLiteral("SELECT COUNT(*) FROM [DocumentMarks]")));
            return st.fetch() ? st.getText(1) : QString();
        };
        QTemporaryDir dir;
        const QString note = dir.filePath(QStringLiteral("editing"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PERSONNEL_TEST_EDIT_UNTIL_ENDED"), note + QLatin1Char('\n') + connect);
        // A temporary folder of its own: the run ends by a signal, before its stand-in opener's
        // folder is removed, and the opener it started runs on.
        const QString temporary = dir.filePath(QStringLiteral("tmp"));
        QVERIFY(QDir().mkpath(temporary));
        environment.insert(QStringLiteral("TMPDIR"), temporary);
        const auto endOpener = qScopeGuard([&temporary] {
            QDirIterator pids(temporary, {QStringLiteral("pid")}, QDir::Files, QDirIterator::Subdirectories);
            while (pids.hasNext()) {
                QFile file(pids.next());
                if (file.open(QIODevice::ReadOnly))
                    if (const pid_t pid = pid_t(file.readAll().trimmed().toLongLong()); pid > 0)
                        ::kill(pid, SIGKILL);
            }
        });
        QProcess display;
        if (signalNumber == 0) {
            startDisplay(display, environment);
            if (QTest::currentTestFailed() || display.state() != QProcess::Running)
                return;
        }
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QCoreApplication::applicationFilePath(), {QStringLiteral("StartupTest"), QStringLiteral("editUntilEnded")});
        QVERIFY(program.waitForStarted(TestWait::kBoundMs));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(note).size() > 0 || program.state() == QProcess::NotRunning,
                                 TestWait::kBoundMs);
        QVERIFY2(QFileInfo(note).size() > 0, program.readAll().constData());
        QVERIFY(flag() == QLatin1String("1") || flag() == QLatin1String("true"));
        QCOMPARE(notes(), QStringLiteral("1"));
        if (signalNumber != 0) {
            QCOMPARE(::kill(pid_t(program.processId()), signalNumber), 0);
        } else {
            display.kill();
            display.waitForFinished(TestWait::kBoundMs);
        }
        QVERIFY(TestWait::Ended(program));
        const QByteArray said = program.readAll();
        QVERIFY2(program.exitStatus() == QProcess::NormalExit, said.constData());
        QVERIFY2(flag() == QLatin1String("0") || flag() == QLatin1String("false"), qPrintable(flag() + QLatin1Char('\n') + QString::fromLocal8Bit(said)));
        QCOMPARE(notes(), QStringLiteral("0"));
    }

    // A start removes what ended runs left in every place the program keeps working
    // folders (the session's runtime folder and the cache, whichever this run uses), of the
    // earlier naming too, and tells a running program's folder by the lock it holds, not by
    // its process number (which on a home shared by two hosts may be another's).
    void startRemovesEveryLeftoverAndKeepsRunningProgramsFolders()
    {
        QTemporaryDir runtime;
        const QByteArray runtimeBefore = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        const auto restore = qScopeGuard([&] { qputenv("XDG_RUNTIME_DIR", runtimeBefore); });
        const QDir here(runtime.filePath(QStringLiteral("personnel")));
        QCOMPARE(TemporaryFiles::PrivateFolder(), here.path());
        const QDir cache(QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
        QVERIFY(QDir().mkpath(here.path()) && QDir().mkpath(cache.path()));
        const qint64 overPid = endedProcessId();
        QVERIFY(overPid > 0);
        QProcess going;
        going.start(QStringLiteral("sleep"), {QStringLiteral("60")});
        QVERIFY(going.waitForStarted(TestWait::kBoundMs));
        auto leave = [](const QDir& place, const QString& name, bool lockFile) {
            const QString folder = place.filePath(name);
            QDir().mkpath(folder);
            QFile file(folder + QStringLiteral("/vp.rpt"));
            file.open(QIODevice::WriteOnly);
            file.write("#T#Employee Details\n");
            if (lockFile) {
                QFile lock(folder + QStringLiteral("/running.lock"));
                lock.open(QIODevice::WriteOnly);
            }
            return folder;
        };
        const QStringList gone{
            leave(here, QStringLiteral("report-Ab12Cd"), false),
            leave(cache, QStringLiteral("report-Ef34Gh"), false),
            leave(cache, QStringLiteral("VPM-%1-report-Ij56Kl").arg(overPid), false),
            // Its lock free: its program has ended, whoever has its number now.
            leave(here, QStringLiteral("VPM-%1-report-Mn78Op").arg(going.processId()), true)};
        // Another host's running program, whose number means nothing here.
        const QString kept = leave(cache, QStringLiteral("VPM-%1-report-Qr90St").arg(overPid), true);
        QProcess holder;
        holder.start(QStringLiteral("flock"), {kept + QStringLiteral("/running.lock"), QStringLiteral("sleep"),
                                               QStringLiteral("60")});
        QVERIFY(holder.waitForStarted(TestWait::kBoundMs));
        QTRY_VERIFY_WITH_TIMEOUT(
            TestWait::HoldsLockOn(holder.processId(), kept + QStringLiteral("/running.lock")),
            TestWait::kBoundMs);
        logins = {QStringLiteral("ADMIN/ADMIN")};
        bool started = false;
        {
            CStartup startup(*app, frame());
            started = run(startup);
        }
        QStringList left;
        for (const QString& folder : gone)
            if (QFileInfo::exists(folder))
                left << folder;
        const bool keptThere = QFileInfo(kept + QStringLiteral("/vp.rpt")).isFile();
        holder.kill();
        holder.waitForFinished(TestWait::kBoundMs);
        going.kill();
        going.waitForFinished(TestWait::kBoundMs);
        for (const QString& folder : gone + QStringList{kept})
            QDir(folder).removeRecursively();
        QVERIFY(started);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char('\n'))));
        QVERIFY(keptThere);
    }

    // The connection never comes (a driver stuck in the network): once the login box has
    // said so, the program ends at once, without waiting for the worker still inside it.
    void connectionThatNeverComesEndsTheProcessAtOnce_data()
    {
        QTest::addColumn<int>("button");
        QTest::newRow("login") << int(IDOK);
        QTest::newRow("cancel") << int(IDCANCEL);
    }
    void connectionThatNeverComesEndsTheProcessAtOnce()
    {
        QFETCH(int, button);
        CEvent driverReturns(CEvent::ManualReset, false);
        app->SetBeforeConnectHook([&](bool) { driverReturns.Wait(60000); });
        QList<int> ended;
        EndProcessHook endHook([&](int code) { ended << code; });
        {
            CStartup startup(*app, frame());
            startup.SetConnectTimeout(50);
            QTimer press;
            QObject::connect(&press, &QTimer::timeout, this, [&] {
                for (QWidget* window : QApplication::topLevelWidgets())
                    if (auto* dlg = qobject_cast<CLoginDlg*>(window); dlg && dlg->isVisible()) {
                        press.stop();
                        dlg->GetDlgItem<QLineEdit>(1003)->setText(QStringLiteral("ADMIN"));
                        dlg->GetDlgItem<QLineEdit>(1002)->setText(QStringLiteral("ADMIN"));
                        dlg->RouteCommand(button);
                    }
            });
            press.start(5);
            QVERIFY(!startup.Run({connect}));
            QCOMPARE(startup.ExitCode(), 2);
            QCOMPARE(ended, QList<int>{2});
            QCOMPARE(boxes->messages, QStringList{QStringLiteral("Timed out waiting for database connection")});
            // In a test the process goes on: let the worker finish before the start-up goes.
            driverReturns.SetEvent();
        }
    }

    // A data source that does not exist is named once, with the command that makes one.
    void missingDataSourceIsReportedOnce()
    {
        logins = {QStringLiteral("ADMIN/ADMIN"), QStringLiteral("cancel")};
        CStartup startup(*app, frame());
        QTimer timer;
        driveLogin(timer);
        QVERIFY(!startup.Run({QStringLiteral("NoSuchDataSource")}));
        QStringList named;
        for (const QString& message : boxes->messages) {
            QVERIFY2(!message.contains(QLatin1String("[unixODBC]")), qPrintable(message));
            if (message.contains(QLatin1String("\"NoSuchDataSource\"")))
                named << message;
        }
        QCOMPARE(named.size(), 1);
        QVERIFY2(named.first().contains(QLatin1String("personnel-db dsn --name NoSuchDataSource")),
                 qPrintable(named.first()));
    }

    void databaseOfAnotherVersionEndsTheProgram_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("other version") << "UPDATE [version] SET [version] = '5.10'";
        QTest::newRow("trailing blank") << "UPDATE [version] SET [version] = '5.1 '";
        QTest::newRow("no version row") << "DELETE FROM [version]";
        QTest::newRow("unreadable version") << "DROP TABLE [version]";
    }
    void databaseOfAnotherVersionEndsTheProgram()
    {
        QFETCH(QString, change);
        exec(change);
        logins = {QStringLiteral("ADMIN/ADMIN")};
        CStartup startup(*app, frame());
        QVERIFY(!run(startup));
        QCOMPARE(startup.ExitCode(), 1);
        QVERIFY(!boxes->messages.isEmpty());
        QVERIFY(boxes->messages.last().startsWith(
            QStringLiteral("This version of Veltro Personnel will not work with the current database.")));
        QVERIFY(commands.isEmpty());
    }

    // A database of this version made before its later tables (its payroll exports' files)
    // is refused at the login, before any table is read, with what the administrator must
    // run; one of an earlier or a later revision of the tables as well.
    void databaseOfAnotherRevisionEndsTheProgramWithWhatToRun_data()
    {
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QString>("words");
        const QString upgrade = QStringLiteral("Please ask your system administrator to run \"personnel-db upgrade\"");
        QTest::newRow("made before: no payroll export files")
            << QStringList{QStringLiteral("DROP TABLE [PayrollExportFile]"), QStringLiteral("DROP TABLE [SchemaRevision]"),
                           QStringLiteral("DROP TABLE [SystemParameters]")}
            << upgrade;
        QTest::newRow("an earlier revision")
            << QStringList{QStringLiteral("UPDATE [SchemaRevision] SET [Revision] = 0")} << upgrade;
        QTest::newRow("a later revision")
            << QStringList{QStringLiteral("UPDATE [SchemaRevision] SET [Revision] = 1000")}
            << QStringLiteral("This version of Veltro Personnel will not work with the current database.");
    }
    void databaseOfAnotherRevisionEndsTheProgramWithWhatToRun()
    {
        QFETCH(QStringList, changes);
        QFETCH(QString, words);
        {
            auto db = TestDb::open(connect);
            const QStringList tables = db->GetTables();
            for (const QString& change : changes)
                // A database made before the revisions has no table of them to drop.
                if (!change.startsWith(QLatin1String("DROP")) ||
                    tables.contains(change.section(QLatin1Char('['), 1).section(QLatin1Char(']'), 0, 0), Qt::CaseInsensitive))
                    db->ExecuteSQL(change);
        }
        logins = {QStringLiteral("ADMIN/ADMIN")};
        CStartup startup(*app, frame());
        QVERIFY(!run(startup));
        QCOMPARE(startup.ExitCode(), 1);
        QCOMPARE(boxes->messages.size(), 1);
        QVERIFY2(boxes->messages.first().startsWith(words), qPrintable(boxes->messages.first()));
        QVERIFY(commands.isEmpty());
    }

    void userWhoseProfileCannotBeLoadedIsToldWhyAndStopped()
    {
        exec(QStringLiteral("INSERT INTO [Users] ([Initials], [UserName], [Password], [Profile], [SecLevel]) "
                            "VALUES ('JB', 'Jo Bloggs', '%1', 'MISSING', 5)")
                 .arg(StoredPassword(QStringLiteral("PW"))));
        logins = {QStringLiteral("JB/PW")};
        CStartup startup(*app, frame());
        QVERIFY(!run(startup));
        QCOMPARE(boxes->messages.size(), 1);
        QVERIFY2(boxes->messages.first().contains(
                     QStringLiteral("Access profile MISSING of user JB does not exist.")),
                 qPrintable(boxes->messages.first()));
        QVERIFY(!calls.contains(QStringLiteral("rights")));
    }

    void userWithProfileGetsItsRights()
    {
        exec(QStringLiteral(
            "INSERT INTO [v-profile] ([Profile], [ProfileDesc], [NewEmployee]) VALUES ('CLERK', "
            "'Clerks', TRUE)"));
        exec(QStringLiteral("INSERT INTO [Users] ([Initials], [UserName], [Password], [Profile], [SecLevel]) "
                            "VALUES ('JB', 'Jo Bloggs', '%1', 'CLERK', 5)")
                 .arg(StoredPassword(QStringLiteral("PW"))));
        logins = {QStringLiteral("JB/PW")};
        CStartup startup(*app, frame());
        QVERIFY(run(startup));
        QVERIFY(app->GetUserProfile()->m_NewEmployee);
        QCOMPARE(app->GetUserProfile()->m_nSecLevel, 5);
        QCOMPARE(app->GetUserName(), QStringLiteral("Jo Bloggs"));
    }

    // VIC (profile FULL, which denies nothing) works in the program's own main frame while
    // ADMIN, in a process of his own, deletes him or changes his level through the program's
    // own code. VIC then takes the main frame's User Maintenance command, or saves ADMIN's
    // password in the user dialog he had opened from the list before.
    void deletedUserCanDoNothing_data()
    {
        QTest::addColumn<QString>("change"); // what ADMIN does to VIC
        QTest::addColumn<bool>("throughSave");
        QTest::addColumn<bool>("refused");
        QTest::newRow("deleted, then the command: refused, told, session ended") << "delete" << false << true;
        QTest::newRow("deleted, then the dialog's save: nothing stored, told, session ended")
            << "delete" << true << true;
        QTest::newRow("level changed, then the command: opens, rights of his start") << "level" << false << false;
        QTest::newRow("level changed, then the dialog's save: stored") << "level" << true << false;
    }
    void deletedUserCanDoNothing()
    {
        QFETCH(QString, change);
        QFETCH(bool, throughSave);
        QFETCH(bool, refused);
        exec(QStringLiteral("INSERT INTO [v-profile] ([Profile], [ProfileDesc]) VALUES ('FULL', 'Everything')"));
        exec(QStringLiteral("INSERT INTO [Users] ([Initials], [UserName], [Password], [Profile], [SecLevel]) "
                            "VALUES ('VIC', 'Vic Reeves', '%1', 'FULL', 0)")
                 .arg(StoredPassword(QStringLiteral("VP"))));
        // An employee: the first screen is the selector, which asks nothing at the end.
        exec(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname]) VALUES (1, 'Smith')"));
        const QString adminPassword = storedPassword(QStringLiteral("ADMIN"));
        logins = {QStringLiteral("VIC/VP")};
        CStartup startup(*app, CStartup::ProgramMainFrame(*app));
        QVERIFY(run(startup));
        auto* frame = static_cast<CMainFrame*>(startup.MainFrame());
        // The start-up's own commands and check have run.
        QTRY_VERIFY_WITH_TIMEOUT(app->m_bPersonnelDiaryOpened, TestWait::kBoundMs);
        QCoreApplication::processEvents();
        QTRY_VERIFY_WITH_TIMEOUT(app->m_eventAbsencesIdle.IsSet(), TestWait::kBoundMs);
        boxes->messages.clear();
        QString theirs;
        const auto adminChangesVic = [&] {
            theirs = OtherUserProcess::Run(QStringLiteral("StartupTest"), QStringLiteral("anotherUserChangesAUser"),
                                           {connect, change, QStringLiteral("VIC")});
        };

        if (throughSave) {
            QVERIFY(frame->RouteCommand(32819));
            auto* list = dynamic_cast<CUserList*>(frame->MDIGetActive()->GetActiveView());
            QVERIFY(list);
            auto* rows = list->GetDlgItem<CTypedListCtrl>(CBaseList::IDC_LIST);
            for (int row = 0; row < rows->GetRowCount(); ++row)
                if (rows->GetCellText(row, 0) == QLatin1String("ADMIN"))
                    rows->SelectRow(row);
            bool typed = false;
            QTimer user;
            QObject::connect(&user, &QTimer::timeout, this, [&] {
                auto* dlg = dynamic_cast<CUserDlg*>(QApplication::activeModalWidget());
                if (!dlg || typed)
                    return;
                typed = true;
                adminChangesVic();
                dlg->SetDlgItemText(CUserDlg::IDC_PASSWORD, QStringLiteral("STOLEN"));
                dlg->SetDlgItemText(CUserDlg::IDC_CONFIRM, QStringLiteral("STOLEN"));
                dlg->GetDlgItem<QPushButton>(IDOK)->click();
            });
            user.start(20);
            list->RouteCommand(CBaseList::IDC_EDIT); // returns once the dialog has gone
            user.stop();
            QVERIFY(typed);
        } else {
            adminChangesVic();
            QVERIFY(frame->RouteCommand(32819));
        }
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));

        if (refused) {
            QTRY_VERIFY_WITH_TIMEOUT(!frame->isVisible(), TestWait::kBoundMs);
            QCOMPARE(boxes->messages, QStringList{CKybApp::LostLoginMessage()});
            QCOMPARE(storedPassword(QStringLiteral("ADMIN")), adminPassword);
            if (!throughSave)
                QVERIFY(!frame->FindOpenChildForCommand(32819));
            QVERIFY(ProgramEnd::WritesRefused());
        } else {
            QVERIFY(frame->isVisible());
            QCOMPARE(boxes->messages, QStringList{});
            QCOMPARE(storedPassword(QStringLiteral("ADMIN")) != adminPassword, throughSave);
            if (!throughSave)
                QVERIFY(frame->FindOpenChildForCommand(32819));
            QCOMPARE(app->GetUserProfile()->m_nSecLevel, 0); // his level counts from his next start
            QVERIFY(!ProgramEnd::WritesRefused());
        }
    }
    // ADMIN's change of deletedUserCanDoNothing, through the program's own code; nothing to do
    // in a run of its own.
    void anotherUserChangesAUser()
    {
        const QStringList other = OtherUserProcess::Lines();
        if (other.size() != 3)
            QSKIP("The other user of deletedUserCanDoNothing, run by it");
        app->SetDataSourceName(other.at(0));
        app->SetUserInitials(QStringLiteral("ADMIN"));
        CUserSet user;
        QVERIFY(OpenSet(QStringLiteral("[Users] where [Users].Initials = '%1'").arg(other.at(2)), &user,
                        CRecordset::dynaset));
        QVERIFY(!user.IsEOF());
        if (other.at(1) == QLatin1String("delete")) {
            QVERIFY(user.SafeDelete());
            return;
        }
        QVERIFY(user.SaveRecord(QStringLiteral("UPDATE"), [&user] {
            user.m_SecLevel = 7;
            return true;
        }));
    }

    void secondCopyBringsTheFirstForwardAndEnds()
    {
        CSingleInstance first(app->m_strWindowClass);
        QVERIFY(first.Claim());
        QSignalSpy activated(&first, &CSingleInstance::activationRequested);
        CStartup startup(*app, frame());
        QVERIFY(!startup.Run({connect}));
        QCOMPARE(startup.ExitCode(), 0);
        QVERIFY(calls.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(activated.size(), 1, TestWait::kBoundMs);
    }

    // A socket that answers, planted in the shared temporary folder under the name the
    // running copy's socket once had there: the program does not take it for its running
    // copy and end without a word; it starts, logs in and shows its frame.
    void socketPlantedInTheSharedFolderIsNoRunningCopy()
    {
        QLocalServer planted;
        const QString name = QDir(QDir::tempPath()).filePath(CSingleInstance(app->m_strWindowClass).ServerName());
        QVERIFY(planted.listen(name));
        logins = {QStringLiteral("ADMIN/ADMIN")};
        CStartup startup(*app, frame());
        QVERIFY(run(startup));
        QVERIFY(startup.MainFrame()->isVisible());
        QVERIFY(!planted.waitForNewConnection(0));
        QCOMPARE(boxes->messages, QStringList());
        boxes->answer = IDYES;
        QVERIFY(startup.MainFrame()->close());
    }

    void secondCopyRestoresTheMinimisedFrameAsItWas()
    {
        logins = {QStringLiteral("ADMIN/ADMIN")};
        CStartup startup(*app, frame());
        QVERIFY(run(startup));
        QMainWindow* main = startup.MainFrame();
        main->showMinimized();
        QVERIFY(main->isMinimized());
        CSingleInstance second(app->m_strWindowClass);
        QVERIFY(!second.Claim());
        QTRY_VERIFY_WITH_TIMEOUT(!main->isMinimized(), TestWait::kBoundMs);
        QVERIFY(main->isMaximized());
        boxes->answer = IDYES;
        QVERIFY(main->close());
    }

    void closingTheFrameIsGuarded_data()
    {
        QTest::addColumn<bool>("absencesBusy");
        QTest::addColumn<bool>("mergeBusy");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("message");
        QTest::newRow("absence check running")
            << true << false << int(IDYES) << false
            << "You cannot exit while the open ended absences are being updated.";
        QTest::newRow("merge running") << false << true << int(IDYES) << false
                                       << "You cannot exit while a document merge is in progress.";
        QTest::newRow("not confirmed")
            << false << false << int(IDNO) << false << "Do you wish to exit Veltro Personnel?";
        QTest::newRow("confirmed") << false << false << int(IDYES) << true
                                   << "Do you wish to exit Veltro Personnel?";
    }
    void closingTheFrameIsGuarded()
    {
        QFETCH(bool, absencesBusy);
        QFETCH(bool, mergeBusy);
        QFETCH(int, answer);
        QFETCH(bool, closes);
        QFETCH(QString, message);
        logins = {QStringLiteral("ADMIN/ADMIN")};
        CStartup startup(*app, frame());
        QVERIFY(run(startup));
        boxes->messages.clear();
        if (absencesBusy)
            app->m_eventAbsencesIdle.ResetEvent();
        if (mergeBusy)
            app->m_eventMergeIdle.ResetEvent();
        boxes->answer = answer;
        QCOMPARE(startup.MainFrame()->close(), closes);
        QCOMPARE(startup.MainFrame()->isVisible(), !closes);
        QCOMPARE(boxes->messages, QStringList{message});
    }

    // The exit with the Screen Designer on: once the exit is confirmed the layout designed is
    // saved as the designer's own off saves it, with its message; an exit not confirmed
    // leaves the design going and saves nothing.
    void exitWithTheDesignerOnSavesTheLayout_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::newRow("confirmed: saved with the designer's message") << int(IDYES) << true;
        QTest::newRow("not confirmed: design goes on, nothing saved") << int(IDNO) << false;
    }
    void exitWithTheDesignerOnSavesTheLayout()
    {
        QFETCH(int, answer);
        QFETCH(bool, closes);
        const QString designerExit = QStringLiteral(
            "The Screen Designer is now exiting. Any changes you have made to this and other screens will now be "
            "saved. In order for some of the changes to take effect, you must exit and restart Veltro Personnel.");
        logins = {QStringLiteral("ADMIN/ADMIN")};
        CStartup::Frame hooks = frame();
        CDynToolBar* palette = nullptr;
        CEmpPageBlank* userTab = nullptr;
        // The user tab in a sheet of the main window, and the palette floating on its own, as
        // the main frame and the employee window have them.
        hooks.create = [&] {
            auto window = std::make_unique<QMainWindow>();
            auto* central = new QWidget(window.get());
            auto* layout = new QVBoxLayout(central);
            auto* pages = new CPropertySheet(QString(), central);
            userTab = new CEmpPageBlank;
            pages->AddPage(userTab);
            pages->Create(central);
            layout->addWidget(pages);
            window->setCentralWidget(central);
            palette = new CDynToolBar(window.get(), window.get());
            palette->setWindowFlags(Qt::Tool);
            return window;
        };
        CStartup startup(*app, hooks);
        QVERIFY(run(startup));
        const auto designOff = qScopeGuard([] { DesignerState::SetDesignMode(false); });
        QVERIFY(palette && userTab);
        palette->ToggleDesigner();
        QVERIFY(DesignerState::DesignMode());
        const QPoint at(20, 20);
        SendUserMessage(userTab, kAddDesignedControlMessage, 2, reinterpret_cast<qintptr>(&at));
        boxes->messages.clear();
        boxes->answer = answer;
        QCOMPARE(startup.MainFrame()->close(), closes);
        const QString exitQuestion = QStringLiteral("Do you wish to exit Veltro Personnel?");
        QCOMPARE(boxes->messages, closes ? QStringList({exitQuestion, designerExit}) : QStringList{exitQuestion});
        QCOMPARE(DesignerState::DesignMode(), !closes);
        QByteArray layout;
        QVERIFY(CDynUserDef::LoadLayout(CEmpPageBlank::kTemplateId, layout));
        QCOMPARE(!layout.isEmpty(), closes);
    }

    // On the way to the main window: the reminder of scheduled courses that have ended, then
    // the conversion of old training records, offered while nothing is diaried to a user who
    // may change training records.
    void remindersAndOffersOnTheWay_data()
    {
        QTest::addColumn<bool>("endedCourse");
        QTest::addColumn<bool>("oldRecords");
        QTest::addColumn<int>("trainingRight"); // of the user's profile
        QTest::addColumn<bool>("reminded");
        QTest::addColumn<QStringList>("messages");
        const QStringList offer{LoadResString(299)};
        QTest::newRow("nothing due") << false << false << 0 << false << QStringList{};
        QTest::newRow("a course has ended") << true << false << 0 << true << QStringList{};
        QTest::newRow("old records only") << false << true << 0 << false << offer;
        QTest::newRow("old records and a course") << true << true << 0 << true << QStringList{};
        QTest::newRow("old records, training read-only") << false << true << 2 << false << QStringList{};
    }
    void remindersAndOffersOnTheWay()
    {
        QFETCH(bool, endedCourse);
        QFETCH(bool, oldRecords);
        QFETCH(int, trainingRight);
        QFETCH(bool, reminded);
        QFETCH(QStringList, messages);
        exec(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname]) VALUES (1, 'Smith')"));
        if (endedCourse)
            exec(QStringLiteral("INSERT INTO [DiariedCourse] ([DiariedCourseID], [CourseCode], [Description], "
                                "[StartDate], [EndDate], [Duration], [Status], [Type]) VALUES (1, 'FA', 'First Aid', "
                                "#2020-01-06#, #2020-01-07#, 2, 'Scheduled', 'Ad Hoc')"));
        if (oldRecords)
            exec(QStringLiteral("INSERT INTO [e-training] ([empid], [CourseDate], [CourseCode], [DurationDays], "
                                "[Type], [Cost], [Expenses]) VALUES (1, #2019-05-04#, 'FA', 1, TRUE, 10, 0)"));
        exec(QStringLiteral("INSERT INTO [v-profile] ([Profile], [ProfileDesc], [Training]) VALUES ('CLERK', "
                            "'Clerks', %1)")
                 .arg(trainingRight));
        exec(QStringLiteral("INSERT INTO [Users] ([Initials], [UserName], [Password], [Profile], [SecLevel]) "
                            "VALUES ('JB', 'Jo Bloggs', '%1', 'CLERK', 5)")
                 .arg(StoredPassword(QStringLiteral("PW"))));
        bool remindedNow = false;
        bool frameShownFirst = false;
        CStartup startup(*app, frame());
        QTimer reminder;
        QObject::connect(&reminder, &QTimer::timeout, this, [&] {
            if (auto* dlg = qobject_cast<CCompletedCoursesDlg*>(QApplication::activeModalWidget())) {
                remindedNow = true;
                frameShownFirst = startup.MainFrame() && startup.MainFrame()->isVisible();
                dlg->RouteCommand(IDOK);
            }
        });
        reminder.start(5);
        boxes->answer = IDNO;
        logins = {QStringLiteral("JB/PW")};
        QVERIFY(run(startup));
        QCOMPARE(remindedNow, reminded);
        QVERIFY(!frameShownFirst);
        QCOMPARE(boxes->messages, messages);
        auto db = TestDb::open(connect);
        OdbcStatement count(*db);
        count.execDirect(db->rewrite(QStringLiteral("SELECT COUNT(*) FROM [DiariedCourse] WHERE [Status] = 'Completed'")));
        QVERIFY(count.fetch());
        QCOMPARE(count.getText(1).toLong(), reminded ? 1L : 0L);
        QVERIFY(startup.MainFrame()->isVisible());
    }

    // An edit a database refused is offered after the login to that database only, to the
    // program user who edited it, while that user may see the employee: anyone else is neither
    // asked nor told, nothing is stored, and the edit stays.
    void keptEditIsOfferedOnItsOwnDatabaseOnly_data()
    {
        QTest::addColumn<bool>("own");
        QTest::addColumn<QString>("keptBy");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("department"); // the employee's now; JB sees SALES
        QTest::addColumn<bool>("asked");
        QTest::newRow("its own database and user") << true << "JB" << "JB/PW" << "SALES" << true;
        QTest::newRow("another database") << false << "JB" << "JB/PW" << "SALES" << false;
        QTest::newRow("another user") << true << "JB" << "ADMIN/ADMIN" << "SALES" << false;
        QTest::newRow("an employee the user may see no more") << true << "JB" << "JB/PW" << "FIN" << false;
        QTest::newRow("kept before users were recorded") << true << "" << "ADMIN/ADMIN" << "FIN" << true;
    }
    void keptEditIsOfferedOnItsOwnDatabaseOnly()
    {
        QFETCH(bool, own);
        QFETCH(QString, keptBy);
        QFETCH(QString, login);
        QFETCH(QString, department);
        QFETCH(bool, asked);
        const auto document = [](const QByteArray& text) {
            COleContainer c;
            c.items << COleItem{COleItem::Embedded, QStringLiteral("letter.txt"), QStringLiteral("Text"), QString(), text};
            return c;
        };
        clerkAndEmployee(department);
        const CDocumentRow row(QStringLiteral("[EmployeeDocuments]"), QStringLiteral("[Documents]"),
                               {{QStringLiteral("[empid]"), 7}, {QStringLiteral("[Description]"), QStringLiteral("Contract")}});
        exec(QStringLiteral("INSERT INTO [EmployeeDocuments] ([empid], [Description], [InUse]) VALUES (7, 'Contract', FALSE)"));
        const QByteArray terms = document("Terms").Write();
        QVERIFY(row.Write(*TestDb::open(connect), terms, std::nullopt));
        std::unique_ptr<CDatabase> keptFor = TestDb::open(own ? connect : TestDb::freshWithSchema());
        const KeptDocuments::Origin origin =
            KeptDocuments::OriginOf(*keptFor, keptBy, CDocumentRow::FingerprintOf(terms));
        keptFor.reset();
        const QString kept = KeptDocuments::Keep(row, origin, document("Terms, edited"),
                                                 {QStringLiteral("/edited/letter.txt")}, QString(), nullptr);
        QVERIFY(!kept.isEmpty());

        boxes->answer = IDYES;
        logins = {login};
        CStartup startup(*app, frame());
        QVERIFY(run(startup));
        QCOMPARE(boxes->messages.size(), asked ? 1 : 0);
        if (asked)
            QVERIFY2(boxes->messages.front().contains(QLatin1String("the document \"Contract\" of employee 7 (Ann Smith)")),
                     qPrintable(boxes->messages.front()));
        const std::optional<QByteArray> stored = row.ReadDocument(*TestDb::open(connect));
        QVERIFY(stored);
        QCOMPARE(*stored, asked ? document("Terms, edited").Write() : terms);
        QCOMPARE(QFileInfo::exists(kept), !asked);
        QDir(KeptDocuments::Folder()).removeRecursively();
    }

    // Folders an earlier version kept name no database, so none is offered them: the login
    // says once where they are. Edits this version kept are not among them.
    void foldersOfAnEarlierVersionAreNamedOnce()
    {
        QDir folder(KeptDocuments::Folder());
        const QString older = folder.filePath(QStringLiteral("EmployeeDocuments 7 Contract"));
        QVERIFY(QDir().mkpath(older));
        for (const QString& name : {QStringLiteral(".row"), QStringLiteral(".document"), QStringLiteral("letter.txt")}) {
            QFile file(QDir(older).filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("kept");
        }
        const CDocumentRow row(QStringLiteral("[EmployeeDocuments]"), QStringLiteral("[Documents]"),
                               {{QStringLiteral("[empid]"), 8}, {QStringLiteral("[Description]"), QStringLiteral("Offer")}});
        COleContainer edited;
        edited.items << COleItem{COleItem::Embedded, QStringLiteral("letter.txt"), QStringLiteral("Text"), QString(), "Offer"};
        const QString current = KeptDocuments::Keep(row, KeptDocuments::OriginOf(*TestDb::open(TestDb::freshWithSchema()), QString(), {}),
                                                    edited, {QStringLiteral("/edited/letter.txt")}, QString(), nullptr);
        QVERIFY(!current.isEmpty());

        for (int login = 1; login <= 2; ++login) {
            app = std::make_unique<CKybApp>();
            boxes->messages.clear();
            logins = {QStringLiteral("ADMIN/ADMIN")};
            CStartup startup(*app, frame());
            QVERIFY(run(startup));
            if (login == 1) {
                QCOMPARE(boxes->messages.size(), 1);
                QVERIFY2(boxes->messages.front().contains(QDir::toNativeSeparators(older)), qPrintable(boxes->messages.front()));
                QVERIFY2(!boxes->messages.front().contains(QDir::toNativeSeparators(current)),
                         qPrintable(boxes->messages.front()));
            } else {
                QCOMPARE(boxes->messages, QStringList());
            }
        }
        QVERIFY(QFileInfo::exists(QDir(older).filePath(QStringLiteral("letter.txt"))));
        QVERIFY(QFileInfo::exists(current));
        folder.removeRecursively();
    }

    // A folder of an earlier version names its employee's document by its row: it is named
    // only to a user who may see that employee, or to the administrator; one whose row cannot
    // be read, to the administrator alone. Until then it waits, unnamed, for such a login.
    void foldersOfAnEarlierVersionAreNamedToWhoMaySeeThem_data()
    {
        QTest::addColumn<QString>("department"); // employee 7's; JB sees SALES
        QTest::addColumn<bool>("rowReadable");
        QTest::addColumn<QString>("login");
        QTest::addColumn<bool>("named");
        QTest::newRow("a user who may see the employee") << "SALES" << true << "JB/PW" << true;
        QTest::newRow("a user who may not") << "FIN" << true << "JB/PW" << false;
        QTest::newRow("the administrator") << "FIN" << true << "ADMIN/ADMIN" << true;
        QTest::newRow("no row, a user") << "SALES" << false << "JB/PW" << false;
        QTest::newRow("no row, the administrator") << "SALES" << false << "ADMIN/ADMIN" << true;
    }
    void foldersOfAnEarlierVersionAreNamedToWhoMaySeeThem()
    {
        QFETCH(QString, department);
        QFETCH(bool, rowReadable);
        QFETCH(QString, login);
        QFETCH(bool, named);
        clerkAndEmployee(department);
        const CDocumentRow row(QStringLiteral("[EmployeeDocuments]"), QStringLiteral("[Documents]"),
                               {{QStringLiteral("[empid]"), 7}, {QStringLiteral("[Description]"), QStringLiteral("Contract")}});
        const QString older = QDir(KeptDocuments::Folder()).filePath(QStringLiteral("EmployeeDocuments 7 Contract"));
        QVERIFY(QDir().mkpath(older));
        for (const QString& name : {QStringLiteral(".row"), QStringLiteral("letter.txt")}) {
            QFile file(QDir(older).filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(name == QLatin1String(".row") && rowReadable ? row.Identity().toUtf8() : QByteArray("kept"));
        }
        {
            logins = {login};
            CStartup startup(*app, frame());
            QVERIFY(run(startup));
        }
        QCOMPARE(boxes->messages.size(), named ? 1 : 0);
        if (named)
            QVERIFY2(boxes->messages.front().contains(QDir::toNativeSeparators(older)), qPrintable(boxes->messages.front()));
        if (!named) {
            // Named at the next login of one who may see it.
            app = std::make_unique<CKybApp>();
            logins = {QStringLiteral("ADMIN/ADMIN")};
            CStartup again(*app, frame());
            QVERIFY(run(again));
            QCOMPARE(boxes->messages.size(), 1);
            QVERIFY2(boxes->messages.front().contains(QDir::toNativeSeparators(older)), qPrintable(boxes->messages.front()));
        }
        QVERIFY(QFileInfo::exists(QDir(older).filePath(QStringLiteral("letter.txt"))));
        QDir(KeptDocuments::Folder()).removeRecursively();
    }

    // The user closes the window as soon as it shows, while the old training records are
    // converted: the close is refused, the conversion ends, and the window stays with the
    // exit question guarding it.
    void closingDuringTheConversionIsRefused()
    {
        exec(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname]) VALUES (1, 'Smith')"));
        exec(QStringLiteral("INSERT INTO [e-training] ([empid], [CourseDate], [CourseCode], [DurationDays], [Type], "
                            "[Cost], [Expenses]) VALUES (1, #2020-05-04#, 'FA', 1, TRUE, 10, 0)"));
        logins = {QStringLiteral("ADMIN/ADMIN")};
        CStartup::Frame hooks = frame();
        hooks.create = [this] {
            calls << QStringLiteral("create");
            auto window = std::make_unique<QMainWindow>();
            window->setObjectName(QStringLiteral("closesWhenShown"));
            window->installEventFilter(this);
            return window;
        };
        boxes->answer = IDYES;
        CStartup startup(*app, hooks);
        QVERIFY(run(startup));
        QVERIFY(m_closeTried);
        QCOMPARE(boxes->messages, (QStringList{LoadResString(299),
                                               "You cannot exit while the training data is being converted.",
                                               LoadResString(300)}));
        QVERIFY(startup.MainFrame()->isVisible());
        boxes->messages.clear();
        QVERIFY(startup.MainFrame()->close());
        QCOMPARE(boxes->messages, QStringList{"Do you wish to exit Veltro Personnel?"});
    }

protected:
    // A window that the user closes the moment it shows: the close waits in the queue for
    // whatever event loop runs next.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("closesWhenShown") &&
            !m_closeTried) {
            m_closeTried = true;
            auto* window = static_cast<QWidget*>(watched);
            QMetaObject::invokeMethod(window, [window] { window->close(); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_closeTried = false;
};

PERSONNEL_TEST(StartupTest)
#include "tst_Startup.moc"
