/*
 * Checks the main frame as a user meets it: its menus, tool bar and palette, which commands are
 * greyed, what they open and how the windows are arranged. init builds the application, the frame
 * and the registered templates afresh for each test, and cleanup also clears the settings some
 * tests write. Commands are run by routing their numbers to the frame, and greying is read by
 * sending an update request the same way. Where a test needs a screen of its own, it puts a
 * template with a simple view under the screen's name. State is shared through the application:
 * pending values, the user's profile, events and design mode.
 */
#include "ChildFrm2.h"
#include "CmdUI.h"
#include "CommandTable.h"
#include "CommonDialogs.h"
#include "DocTemplate.h"
#include "DocTemplates.h"
#include "Document.h"
#include "FrameworkControls.h"
#include "KybApp.h"
#include "KybDoc.h"
#include "MDIChildWnd.h"
#include "MainFrame.h"
#include "MessageBox.h"
#include "MessageBoxRecorder.h"
#include "ModalScript.h"
#include "OpenEndedAbsenceListView.h"
#include "TypedListCtrl.h"
#include "ProfileSet.h"
#include "ProgressStatusBar.h"
#include "Settings.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "TestWait.h"
#include "UserEvent.h"
#include "View.h"

#include <QFile>
#include <QListWidget>
#include <QScrollBar>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QTest>
#include <QToolBar>

namespace {

// A built screen as the later subsystems make them: its title is the pending caption.
class TitledView : public CView
{
public:
    // Takes the title from the pending caption, so a test can read from the window's title which
    // caption the command had set before opening it.
    void OnInitialUpdate() override
    {
        GetDocument()->SetTitle(CKybApp::instance()->GetPendingCaption());
        CView::OnInitialUpdate();
    }
};

// A record form of a fixed size, as the record windows have.
class FixedForm : public CView
{
public:
    // The size that the tile and cascade tests count on, whatever the window round the form is
    // asked to be.
    QSize sizeHint() const override { return {420, 300}; }
    void OnInitialUpdate() override
    {
        GetDocument()->SetTitle(CKybApp::instance()->GetPendingCaption());
        CView::OnInitialUpdate();
    }
};

// Records the design-mode and grid messages that reach a window.
class MessageWatcher : public QWidget
{
public:
    using QWidget::QWidget;
    // Message number and first parameter of each, in order of arrival.
    QList<std::pair<int, quintptr>> received;

protected:
    bool event(QEvent* e) override
    {
        // The type is tested before the cast, because other Qt events pass through here too; each
        // event then goes on to QWidget.
        if (e->type() == CUserEvent::TypeOf(100) || e->type() == CUserEvent::TypeOf(376))
            received << std::pair(static_cast<CUserEvent*>(e)->Offset(),
                                  static_cast<CUserEvent*>(e)->m_wParam);
        return QWidget::event(e);
    }
};

} // namespace

// The main frame with every template registered and no screen built, except those a test
// builds itself.
class MainFrameTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<CKybApp> app;
    std::unique_ptr<CMainFrame> frame;
    // Collects message texts, so that a test can check both what was said and that nothing was.
    std::unique_ptr<MessageBoxRecorder> boxes;

    bool enabled(unsigned id)
    {
        // Asks for the command's state at this moment, so no menu has to be opened and the state
        // last painted on an action does not matter.
        CCmdUI ui{int(id)};
        ui.DoUpdate(frame.get(), true);
        return ui.m_bEnabled;
    }
    // Gives a screen its view, as its subsystem will.
    void build(const char* viewClass)
    {
        // The name then leads to a new template whose view only sets its title; the one registered
        // under it before is no longer found by that name.
        auto* docTemplate = new CMultiDocTemplate(128, Factory<CKybDoc>(), Factory<CMDIChildWnd>(),
                                                  [] { return new TitledView; });
        app->AddDocTemplate(docTemplate);
        app->SetDocTemplate(QString::fromLatin1(viewClass), docTemplate);
    }
    CProfileSet& profile()
    {
        // Makes an empty profile on first use, so that a test restricts exactly the rights it
        // sets.
        if (!app->GetUserProfile())
            app->SetUserProfile(std::make_shared<CProfileSet>());
        return *app->GetUserProfile();
    }
    CMDIChildWnd* openChild(const QString& title)
    {
        // The title is set after opening, since the view has by then put the pending caption
        // there. The window just opened is the active one, which is how it is found.
        build("CTestChild");
        app->SetPendingCaption(0);
        CDocument* doc = app->GetDocTemplate(QStringLiteral("CTestChild"))->OpenDocumentFile();
        doc->SetTitle(title);
        return frame->MDIGetActive();
    }
    // A record window: fixed in size, asked to open at the area's top left.
    CMDIChildWnd* openRecord(const QString& title)
    {
        // Record windows share one template, made at the first call; the later ones only add
        // documents to it.
        if (!app->GetDocTemplate(QStringLiteral("CTestRecord"))) {
            auto* t = new CMultiDocTemplate(128, Factory<CKybDoc>(), Factory<CChildFrm2>(), [] { return new FixedForm; });
            app->AddDocTemplate(t);
            app->SetDocTemplate(QStringLiteral("CTestRecord"), t);
        }
        app->SetPendingCaption(0);
        CDocument* doc = app->GetDocTemplate(QStringLiteral("CTestRecord"))->OpenDocumentFile();
        doc->SetTitle(title);
        CMDIChildWnd* child = frame->MDIGetActive();
        // Fits the window round the form's fixed size after the template has placed it.
        child->ResizeToFitView(false);
        return child;
    }
    QMenu* windowMenu()
    {
        // Found by its text with the ampersand, as the menu bar holds it; null when there is none.
        for (QAction* title : frame->menuBar()->actions())
            if (title->text() == QLatin1String("&Window"))
                return title->menu();
        return nullptr;
    }
    void showFrame(QSize size)
    {
        frame->resize(size);
        // The frame must be on screen before windows are placed in it, since the area has its real
        // size only then.
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
    }
    // The session of VIC, who has no [Users] row.
    void loseTheLogin()
    {
        // Static, so the database is made once and serves each row of the refusal test; making one
        // per command would be slow.
        static const QString connect = TestDb::freshWithSchema();
        app->SetDataSourceName(connect);
        app->SetUserInitials(QStringLiteral("VIC"));
        app->StartLoginChecks();
    }
    static QStringList menuTexts(QMenu* menu)
    {
        QStringList texts;
        // Separators are kept as "-", so one left hanging at the end of a menu shows up in a check
        // of the last entry.
        for (QAction* action : menu->actions())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return texts;
    }

private slots:
    // Done once for the whole class, before the first frame is loaded.
    void initTestCase() { RegisterFrameworkControls(); }
    void init()
    {
        boxes = std::make_unique<MessageBoxRecorder>();
        app = std::make_unique<CKybApp>();
        // The frame is built on the application, so it comes after it here and goes before it in
        // cleanup.
        frame = std::make_unique<CMainFrame>(*app);
        QVERIFY(frame->LoadFrame(128));
        RegisterDocTemplates(*app);
    }
    void cleanup()
    {
        frame.reset();
        app.reset();
        boxes.reset();
        // Settings outlive the application object; an empty value keeps one test's marker or
        // program from reaching the next.
        Settings::setValue(QStringLiteral("Paths/RandomApplicantsMarker"), QVariant());
        Settings::setValue(QStringLiteral("Programs/QueryTool"), QVariant());
        Settings::setValue(QStringLiteral("Programs/ReportDesigner"), QVariant());
    }

    void framePieces()
    {
        // Loading the frame must not show it; that is left to the caller.
        QVERIFY(!frame->isVisible());
        QCOMPARE(frame->menuBar()->actions().size(), 9);
        QCOMPARE(frame->GetToolBar()->actions().size(), 22);
        QVERIFY(!frame->GetPalette()->isVisible());
        QCOMPARE(frame->GetPalette()->windowTitle(), QStringLiteral("Tools"));
        QCOMPARE(frame->GetStatusBar()->GetPaneCount(), 4);
        QAction* newEmployee = frame->CommandAction(32788);
        QCOMPARE(newEmployee->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
        QCOMPARE(newEmployee->statusTip(), QStringLiteral("Create a new employee"));
        QCOMPARE(newEmployee->toolTip(), QStringLiteral("New Employee"));
        QVERIFY(!newEmployee->icon().isNull());
        QCOMPARE(frame->CommandAction(57634)->shortcuts().size(), 2); // Ctrl+C and Ctrl+Insert
        QVERIFY(enabled(57665));                                      // Exit
        QVERIFY(enabled(57664));                                      // About
        QVERIFY(!enabled(32796));                                     // Save: only a record view handles it
        QPrinter* chosen = nullptr;
        // The hook takes the dialog's place, notes which printer it was given and answers Cancel,
        // so nothing blocks the test.
        SetPageSetupDialogHook([&chosen](QPrinter& printer) {
            chosen = &printer;
            return IDCANCEL;
        });
        QVERIFY(frame->RouteCommand(57606));
        // Removed at once, because the hook refers to a local variable of this test.
        SetPageSetupDialogHook({});
        // Compares addresses: the page setup must work on the application's own printer, not on a
        // copy.
        QCOMPARE(chosen, &app->GetPrinter());
    }

    void templatesInOrder()
    {
        const QStringList views = DocTemplateViews();
        QCOMPARE(views.size(), 140);
        QCOMPARE(views.first(), QStringLiteral("CTabView"));
        // The order counts, not just the contents: the first, one inner and the last position are
        // pinned down.
        QCOMPARE(views.at(44), QStringLiteral("CChartGenderMixView"));
        QCOMPARE(views.last(), QStringLiteral("CUpdateWizardHolidayView"));
        // A set drops duplicates, so 140 left in it means that each name occurs once.
        QCOMPARE(QSet<QString>(views.begin(), views.end()).size(), 140);
        QCOMPARE(app->GetDocTemplates().size(), size_t(140));
        // Every screen a command opens has its template.
        for (const CommandRow& row : CommandTable::Rows()) {
            if (row.view)
                QVERIFY2(app->GetDocTemplate(QString::fromLatin1(row.view)), row.view);
        }
    }

    // A screen that is not built yet keeps its command greyed whatever the rights; once its
    // template has a view, the rights and the open window decide.
    void greyingOfAScreen()
    {
        // A screen whose view no subsystem has registered is greyed.
        CDocTemplate* emergencyContacts = app->GetDocTemplate(QStringLiteral("CRepEmr"));
        // A null template stands for a screen nobody has registered. The real one is put back
        // below, and the command comes alive again.
        app->SetDocTemplate(QStringLiteral("CRepEmr"), nullptr);
        QVERIFY(!enabled(32801));
        app->SetDocTemplate(QStringLiteral("CRepEmr"), emergencyContacts);
        QVERIFY(enabled(32801));
        QVERIFY(enabled(32819));  // the user list is
        // The profile's flags take rights away: true greys the command, false leaves it open.
        profile().m_User = true;
        QVERIFY(!enabled(32819));
        profile().m_User = false;
        QVERIFY(frame->CommandAction(32822)->statusTip() == QStringLiteral("Maintain Department Details"));
        build("CDeptList");
        QVERIFY(enabled(32822));
        profile().m_Table = true;
        // Carries the changed right over to the menu and tool bar action, which the check on the
        // action itself needs; enabled() asks afresh and would do without.
        frame->RefreshRights();
        QVERIFY(!enabled(32822));
        QVERIFY(!frame->CommandAction(32822)->isEnabled());
        profile().m_Table = false;
        QVERIFY(enabled(32822));

        QVERIFY(frame->RouteCommand(32822));
        CMDIChildWnd* child = frame->MDIGetActive();
        QVERIFY(child);
        QCOMPARE(child->GetWindowText(), QStringLiteral("Department Maintenance"));
        // The command is greyed while its own window is open, and is offered again once that
        // window is destroyed.
        QVERIFY(!enabled(32822));
        child->DestroyWindow();
        QVERIFY(enabled(32822));
    }

    void commandsThatNeverOpen()
    {
        build("CTrainList");
        build("CRepTrain");
        // Having a view is not enough for these two: they stay greyed although their screens were
        // just built.
        QVERIFY(!enabled(32772));
        QVERIFY(!enabled(32816));
        // The administration's and the absences' dialogs have their functions.
        QVERIFY(enabled(32983));
        QVERIFY(enabled(32809));
        QVERIFY(enabled(32894));
        QVERIFY(enabled(32959));
        // The diary runs its own handler.
        build("CDiaryActionPersonnelView");
        QVERIFY(enabled(32806));
    }

    void pendingValues()
    {
        build("CTabView");
        build("CPostList");
        build("CRepAttendance");
        // Emptied first, so that the name read after the command can only have come from it.
        app->SetPendingTable(QString());
        QVERIFY(frame->RouteCommand(32771));
        QCOMPARE(app->GetPendingTable(), QStringLiteral("[v-title]"));
        QCOMPARE(frame->MDIGetActive()->GetWindowText(), QStringLiteral("Title Maintenance"));
        QVERIFY(!enabled(32771));
        // The open title window greys its own command, not this one, which sets another table.
        QVERIFY(frame->RouteCommand(32776));
        QCOMPARE(app->GetPendingTable(), QStringLiteral("[v-position]"));
        // A leftover number from an earlier command; the report must set it back to 0 before its
        // window reads it.
        app->SetPendingNumber(42);
        QVERIFY(frame->RouteCommand(32839));
        QCOMPARE(app->GetPendingNumber(), 0);
        QCOMPARE(frame->MDIGetActive()->GetWindowText(), QStringLiteral("Employee Attendance Report"));
    }

    void personnelDocumentCaptions()
    {
        build("CDocList");
        QVERIFY(enabled(32888));
        QVERIFY(frame->RouteCommand(32888));
        QCOMPARE(frame->MDIGetActive()->GetWindowText(), QStringLiteral("Document Groups"));
        // The window's caption differs from the command's class name, and the command still finds
        // it and greys itself.
        QVERIFY(!enabled(32888));
    }

    void findOpenChild_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<unsigned>("command");
        QTest::addColumn<bool>("ignorePage");
        QTest::addColumn<bool>("found");
        // The title must match whole and in the same case. A trailing " - Page 2" is passed over
        // only when the caller asks for it, and the last row shows that a caption's number works
        // like a command's.
        QTest::newRow("exact") << "Department Maintenance" << 32822u << false << true;
        QTest::newRow("case differs") << "department maintenance" << 32822u << false << false;
        QTest::newRow("longer") << "Department Maintenance 2" << 32822u << false << false;
        QTest::newRow("page kept") << "Global Holiday Allocation Wizard - Page 2" << 32993u << false << false;
        QTest::newRow("page ignored")
            << "Global Holiday Allocation Wizard - Page 2" << 32993u << true << true;
        QTest::newRow("caption string") << "Standard Documents" << 148u << false << true;
    }
    void findOpenChild()
    {
        QFETCH(QString, title);
        QFETCH(unsigned, command);
        QFETCH(bool, ignorePage);
        QFETCH(bool, found);
        // With no window open, nothing may be found, whatever the row expects later.
        QVERIFY(!frame->FindOpenChildForCommand(command, ignorePage));
        openChild(title);
        QCOMPARE(frame->FindOpenChildForCommand(command, ignorePage), found);
    }

    void wizardWithPageGreysItsCommand()
    {
        build("CUpdateWizardHolidayView");
        QVERIFY(enabled(32993));
        // The page number in the title must not hide the open wizard from its command.
        openChild(QStringLiteral("Global Holiday Allocation Wizard - Page 1"));
        QVERIFY(!enabled(32993));
    }

    void holidayRights_data()
    {
        QTest::addColumn<int>("holiday");
        QTest::addColumn<bool>("closeYear");
        QTest::addColumn<bool>("allocate");
        // A level of 0 restricts nothing; both 1 and 2 take away both commands, since each of them
        // writes.
        QTest::newRow("no restriction") << 0 << true << true;
        QTest::newRow("hidden") << 1 << false << false;
        QTest::newRow("read-only") << 2 << false << false;
    }
    void holidayRights()
    {
        QFETCH(int, holiday);
        QFETCH(bool, closeYear);
        QFETCH(bool, allocate);
        build("CHolYearClose");
        build("CUpdateWizardHolidayView");
        profile().m_Holiday = holiday;
        QCOMPARE(enabled(32896), closeYear);
        QCOMPARE(enabled(32993), allocate);
    }

    void absenceCheckGreysPayroll()
    {
        build("CPayrollExport");
        build("CPayrollImport");
        QVERIFY(enabled(32890));
        // Reset means that a check is running. The export and the import both wait for it, and the
        // rights play no part here.
        app->m_eventAbsencesIdle.ResetEvent();
        QVERIFY(!enabled(32890));
        QVERIFY(!enabled(32891));
        app->m_eventAbsencesIdle.SetEvent();
        QVERIFY(enabled(32891));
    }

    void progressOfTheAbsenceCheck()
    {
        CProgressStatusBar* bar = frame->GetStatusBar();
        // A first parameter of -1 starts the run with the second as its maximum, -2 ends it, and
        // other values here are the position reached.
        SendUserMessage(frame.get(), 108, quintptr(-1), 50);
        QCOMPARE(bar->GetWindowText(), QStringLiteral("Updating Absences"));
        QProgressBar* progress = bar->GetProgressCtrl();
        QVERIFY(progress);
        QCOMPARE(progress->maximum(), 50);
        SendUserMessage(frame.get(), 108, 20);
        QCOMPARE(progress->value(), 20);
        // From 20 a step of 40 gives 60; the maximum is 50, so the bar goes round and stands at
        // 10.
        bar->SetProgressStep(40);
        bar->StepProgress();
        QCOMPARE(progress->value(), 10); // past the end it starts again
        SendUserMessage(frame.get(), 108, quintptr(-2));
        // The end takes the bar away, so the pointer fetched above must not be used from here on.
        QVERIFY(!bar->GetProgressCtrl());
        QCOMPARE(bar->GetWindowText(), QString());
        // The bar is made again for the next run.
        QVERIFY(bar->BeginProgress(0, 5, QStringLiteral("Again")));
        QCOMPARE(bar->GetProgressCtrl()->maximum(), 5);
    }

    // The check's end opens the conflicts window when it found a conflict the window lists:
    // one of an employee the user may see. Employee 1 is in his department, 2 is not.
    void absenceCheckFinished_data()
    {
        QTest::addColumn<QStringList>("conflicts");
        QTest::addColumn<QStringList>("listed"); // empty: no window opens
        QTest::newRow("none: no window") << QStringList() << QStringList();
        // An entry holds a letter, the employee's number, a comma and a date: "H2,2026-01-05"
        // concerns employee 2, whom this user may not see.
        QTest::newRow("only one he may not see: no window") << QStringList{"H2,2026-01-05"} << QStringList();
        QTest::newRow("one he may see: his alone listed")
            << QStringList{"H2,2026-01-05", "C1,2026-01-06"} << QStringList{"1"};
    }
    void absenceCheckFinished()
    {
        QFETCH(QStringList, conflicts);
        QFETCH(QStringList, listed);
        const QString connect = TestDb::freshWithSchema();
        {
            // In a block of its own, so that this connection is released before the application
            // opens the same database.
            auto db = TestDb::open(connect);
            for (const char* sql : {"INSERT INTO [Employee] ([empid], [Surname], [DeptCode], [LocCode]) "
                                    "VALUES (1, 'Seen', 'D1', 'L1')",
                                    "INSERT INTO [Employee] ([empid], [Surname], [DeptCode], [LocCode]) "
                                    "VALUES (2, 'Hidden', 'D2', 'L1')",
                                    "INSERT INTO [v-deptlocover] ([Initials], [DeptCode], [LocCode]) "
                                    "VALUES ('TU', 'D1', '<<ALL>>')"})
                db->ExecuteSQL(QString::fromLatin1(sql));
        }
        app->SetDataSourceName(connect);
        // The user's one row gives him department D1 at every location. That lets employee 1
        // through, while employee 2 in D2 stays hidden.
        app->SetUserInitials(QStringLiteral("TU"));
        app->SetUserProfile(std::make_shared<CProfileSet>());
        // The check leaves its findings in the application, and the message only says that it has
        // ended; so the list is set first.
        app->m_openEndedAbsenceConflicts = conflicts;
        SendUserMessage(frame.get(), 109);
        QCOMPARE(frame->MDIClient()->subWindowList().size(), listed.isEmpty() ? 0 : 1);
        QCOMPARE(boxes->messages, QStringList());
        if (listed.isEmpty())
            return;
        QCOMPARE(frame->MDIGetActive()->GetWindowText(), QStringLiteral("Open Ended Absence Conflicts"));
        auto* view = dynamic_cast<COpenEndedAbsenceListView*>(frame->MDIGetActive()->GetActiveView());
        QVERIFY(view);
        QStringList ids;
        // The first column holds the employee's number, which is enough to tell whose conflicts
        // are listed.
        for (int row = 0; row < view->GetList()->GetRowCount(); ++row)
            ids << view->GetList()->GetCellText(row, 0);
        QCOMPARE(ids, listed);
        // The windows go before the databases, since the list's view was filled from them.
        app->CloseAllDocuments(true);
        app->CloseDatabases();
    }

    void designerItemsFollowTheRight()
    {
        QMenu* view = frame->GetMenu(QStringLiteral("&View"));
        frame->RefreshRights();
        QCOMPARE(menuTexts(view).last(), QStringLiteral("Show &Grid"));
        QVERIFY(enabled(32846));
        QVERIFY(!enabled(32847)); // the grid only while designing

        // A child of the frame, which deletes it; it has to be there before design mode is
        // switched on, or it would miss the first message.
        auto* watcher = new MessageWatcher(frame.get());
        QVERIFY(frame->RouteCommand(32846));
        QVERIFY(frame->GetPalette()->isVisible());
        QVERIFY(app->m_bDesignMode);
        QVERIFY(enabled(32847));
        QVERIFY(frame->RouteCommand(32847));
        QVERIFY(app->m_bShowGrid);
        QVERIFY(frame->RouteCommand(32846));
        QVERIFY(!app->m_bDesignMode);
        // Design mode on, grid on, design mode off. Leaving design mode sends no message of its
        // own for the grid, though that was still showing.
        QCOMPARE(watcher->received, (QList<std::pair<int, quintptr>>{{100, 1}, {376, 1}, {100, 0}}));

        // Set to true, the flag takes the designer away: its entries leave the menu with their
        // separator, so Status Bar comes last.
        profile().m_ScreenDesigner = true;
        frame->RefreshRights();
        QCOMPARE(menuTexts(view).last(), QStringLiteral("&Status Bar"));
        QVERIFY(!app->m_bDesignerAllowed);
    }

    void randomApplicantsNeedTheirMarker()
    {
        const QString marker = TestDb::tempDir() + QStringLiteral("/special.vr");
        Settings::setValue(QStringLiteral("Paths/RandomApplicantsMarker"), marker);
        QFile file(marker);
        // The file stays empty; that it exists is what counts.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QMenu* fileMenu = frame->GetMenu(QStringLiteral("&File"));
        frame->RefreshRights();
        QVERIFY(fileMenu->actions().contains(frame->CommandAction(32941)));
        QVERIFY(enabled(32941)); // with its marker the generator is offered
        QVERIFY(QFile::remove(marker));
        // Once the marker is found missing at a refresh, the entry goes and stays away, even
        // though the file is made again below.
        frame->RefreshRights();
        QVERIFY(!fileMenu->actions().contains(frame->CommandAction(32941)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        frame->RefreshRights();
        QVERIFY(!fileMenu->actions().contains(frame->CommandAction(32941))); // for the rest of the run
        QFile::remove(marker);
    }

    void outsidePrograms()
    {
        // The spaces in the name make the quotes in the settings matter: without them the
        // program's name would end at the first space.
        const QString missing = TestDb::tempDir() + QStringLiteral("/no such program");
        QVERIFY(frame->RouteCommand(32961)); // no report writer set: nothing happens
        QCOMPARE(boxes->messages, QStringList());
        // A quoted path with an argument after it; the two have to be parted before the program is
        // looked for.
        Settings::setValue(QStringLiteral("Programs/ReportDesigner"),
                           QString(QLatin1Char('"') + missing + "\" -x"));
        // The command counts as handled even when the program cannot be started; the failure shows
        // in the message alone.
        QVERIFY(frame->RouteCommand(32961));
        Settings::setValue(QStringLiteral("Programs/QueryTool"), QString(QLatin1Char('"') + missing + '"'));
        QVERIFY(frame->RouteCommand(32881));
        QCOMPARE(boxes->messages.size(), 2);
        QVERIFY(
            boxes->messages[0].startsWith(QStringLiteral("Veltro Personnel cannot find Crystal Reports.")));
        QCOMPARE(boxes->messages[1], QStringLiteral("Veltro Personnel cannot start Veltro Answers."));
    }

    // A user whose login is gone (another user deleted him) runs no command of the table that
    // opens a window or writes: each, found from the table itself, tells him and opens
    // nothing, its screen built or not. The commands that only arrange what shows run.
    void commandsOfAUserWithoutLoginAreRefused_data()
    {
        QTest::addColumn<unsigned>("id");
        // This function runs before init has made a frame, so the table is installed here before
        // its rows are read.
        CommandTable::Install();
        for (const CommandRow& row : CommandTable::Rows())
            if (row.NeedsLogin())
                QTest::newRow(qPrintable(QStringLiteral("%1 %2: refused")
                                             .arg(row.id)
                                             .arg(QString::fromUtf8(row.caption ? row.caption : row.text))))
                    << row.id;
    }
    void commandsOfAUserWithoutLoginAreRefused()
    {
        QFETCH(unsigned, id);
        loseTheLogin();
        const CommandRow* row = CommandTable::Find(id);
        // The screen is given its view, so that a refusal cannot be mistaken for a screen that is
        // not built.
        if (row->view)
            build(row->view);
        // True although nothing opens: telling the user is the handling of the command.
        QVERIFY(frame->RouteCommand(int(id)));
        QCOMPARE(boxes->messages, QStringList{CKybApp::LostLoginMessage()});
        QVERIFY(frame->MDIClient()->subWindowList().isEmpty());
    }
    void arrangingCommandsRunWithoutLogin()
    {
        loseTheLogin();
        // A tool bar inside a hidden frame never counts as visible, so the frame has to be shown
        // for the check to mean anything.
        frame->show();
        QVERIFY(frame->GetToolBar()->isVisible());
        QVERIFY(frame->RouteCommand(59392)); // View > Toolbar
        QVERIFY(!frame->GetToolBar()->isVisible());
        QCOMPARE(boxes->messages, QStringList{});
    }

    // Past nine windows the menu offers "More Windows...", whose list holds every window and
    // activates the one chosen; the active window is always among the nine.
    void moreWindows_data()
    {
        QTest::addColumn<int>("windows");
        QTest::addColumn<QString>("ninth");  // the ninth item, the active one checked
        QTest::addColumn<bool>("more");      // "More Windows..." offered
        QTest::addColumn<int>("choose");     // the row chosen in its list (-1: Cancel)
        QTest::addColumn<QString>("active"); // the window active after it
        QTest::newRow("nine fit") << 9 << "&9 W9*" << false << -1 << "W9";
        // The eleventh window is active and takes the ninth place, so W9 and W10 are reached only
        // through the list. Rows count from 0, which makes row 3 W4.
        QTest::newRow("eleven, the last active") << 11 << "&9 W11*" << true << 3 << "W4";
        QTest::newRow("eleven, cancelled") << 11 << "&9 W11*" << true << -1 << "W11";
        QTest::newRow("eleven, the tenth chosen") << 11 << "&9 W11*" << true << 9 << "W10";
    }
    void moreWindows()
    {
        QFETCH(int, windows);
        QFETCH(QString, ninth);
        QFETCH(bool, more);
        QFETCH(int, choose);
        QFETCH(QString, active);
        // The windows open one after another, so the last one made is the active one.
        showFrame({1000, 700});
        for (int i = 1; i <= windows; ++i)
            openChild(QStringLiteral("W%1").arg(i));
        QMenu* menu = windowMenu();
        QVERIFY(menu);
        // The menu is not popped up here, so the signal that comes before showing is sent by hand
        // to bring the window list up to date.
        emit menu->aboutToShow();
        QStringList listed;
        QAction* moreAction = nullptr;
        for (QAction* a : menu->actions()) {
            // The window entries are those that start with an ampersand and a digit; an asterisk
            // marks the checked one.
            if (a->text().startsWith(QLatin1Char('&')) && a->text().at(1).isDigit())
                listed << a->text() + (a->isChecked() ? QStringLiteral("*") : QString());
            if (a->text() == QLatin1String("&More Windows..."))
                moreAction = a;
        }
        QCOMPARE(listed.size(), 9);
        QCOMPARE(listed.last(), ninth);
        QCOMPARE(moreAction != nullptr, more);
        if (!moreAction)
            return;
        QStringList shown;
        // Set up before the command is triggered, because the modal dialog holds the test inside
        // trigger() until the script answers it. It refers to local variables, so it must be done
        // before the test ends.
        ModalScript script({[&](CDialog* dialog) {
            auto* list = dialog->GetDlgItem<QListWidget>(1000);
            // Noted before anything is chosen, so the asterisk marks the row the dialog itself had
            // selected.
            for (int row = 0; row < list->count(); ++row)
                shown << list->item(row)->text() + (row == list->currentRow() ? QStringLiteral("*") : QString());
            if (choose < 0) {
                dialog->RouteCommand(IDCANCEL);
                return;
            }
            list->setCurrentRow(choose);
            dialog->RouteCommand(IDOK);
        }});
        moreAction->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(script.done(), TestWait::kBoundMs);
        QTRY_COMPARE_WITH_TIMEOUT(frame->MDIGetActive()->windowTitle(), active, TestWait::kBoundMs);
        // The list keeps the order of opening and starts on the active window, W11, although the
        // menu had moved that one to the ninth place.
        QCOMPARE(shown.join(QLatin1Char(' ')), QStringLiteral("W1 W2 W3 W4 W5 W6 W7 W8 W9 W10 W11*"));
        QCOMPARE(boxes->messages, QStringList{});
    }

    // Alt+Hyphen opens the active window's system menu, holding what the desktop's holds.
    void altHyphenOpensTheSystemMenu()
    {
        showFrame({1000, 700});
        // Key presses reach shortcuts only in the active window, so the test waits for that first.
        QVERIFY(QTest::qWaitForWindowActive(frame.get()));
        openChild(QStringLiteral("First"));
        // Two windows, so that the menu can be seen to belong to the active one and not simply to
        // the first.
        CMDIChildWnd* second = openChild(QStringLiteral("Second"));
        // The key goes where a user's would, to the widget with the focus, or to the frame when
        // there is none.
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : frame.get();
        QTest::keyClick(focus, Qt::Key_Minus, Qt::AltModifier);
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(popup);
        QCOMPARE(popup, second->systemMenu());
        QStringList texts;
        for (QAction* a : popup->actions())
            if (!a->isSeparator())
                texts << a->text().remove(QLatin1Char('&'));
        QCOMPARE(texts, (QStringList{"Restore", "Move", "Size", "Minimize", "Maximize", "Close"}));
        // An open popup keeps grabbing the input, so it is closed before the next test.
        popup->close();
    }

    // Tile cannot make a fixed-size window smaller: one left past the area's edge (here
    // taller than the area) is reached through the area's scroll bars.
    void tiledFixedWindowsStayReachable()
    {
        // Smaller than four forms of 420 by 300 need, so tiling cannot fit them all.
        showFrame({600, 380});
        QList<CMDIChildWnd*> records;
        for (int i = 1; i <= 4; ++i)
            records << openRecord(QStringLiteral("Record %1").arg(i));
        QVERIFY(frame->RouteCommand(57651)); // Window > Tile
        QMdiArea* area = frame->MDIClient();
        QCoreApplication::processEvents();
        QRect reach;
        for (CMDIChildWnd* record : records) {
            // The difference between window and form is the border; adding it to 420 by 300 means
            // that the form inside has kept exactly its own size.
            QCOMPARE(record->size(), QSize(420, 300) + (record->size() - record->widget()->size()));
            // Grows to the rectangle that encloses the four windows, which has to pass the visible
            // part for the scroll bars to be needed.
            reach |= record->geometry();
        }
        // The main window keeps its size rather than grow round its windows past the screen.
        QCOMPARE(frame->size(), QSize(600, 380));
        QVERIFY(!area->viewport()->rect().contains(reach));
        QTRY_VERIFY_WITH_TIMEOUT(area->horizontalScrollBar()->isVisible() || area->verticalScrollBar()->isVisible(),
                                 TestWait::kBoundMs);
        // Scrolled to the far corner, the bottom right window shows whole.
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        QRect last;
        for (CMDIChildWnd* record : records)
            if (record->geometry().right() > last.right() || record->geometry().bottom() > last.bottom())
                last |= record->geometry();
        QVERIFY2(area->viewport()->rect().contains(QRect(last.bottomRight(), QSize(1, 1))),
                 qPrintable(QStringLiteral("%1,%2 past %3x%4").arg(last.right()).arg(last.bottom())
                                .arg(area->viewport()->width()).arg(area->viewport()->height())));
    }

    // Record windows asked to open at the top left cascade from there, one title bar further
    // each, and start again from the top left before they would pass the area's edge.
    void recordWindowsCascade()
    {
        showFrame({1000, 700});
        QMdiArea* area = frame->MDIClient();
        QList<QPoint> places;
        // Opens one more record, notes its place and tells whether it lies wholly inside the area.
        auto openOne = [&] {
            CMDIChildWnd* record = openRecord(QStringLiteral("Record %1").arg(places.size() + 1));
            // Lets pending layout and move events run, so that the place read next is the final
            // one.
            QCoreApplication::processEvents();
            places << record->pos();
            return area->viewport()->rect().contains(record->geometry());
        };
        // Till the first window's place comes round again, within a bound.
        do
            QVERIFY2(openOne(), qPrintable(QStringLiteral("window %1 past the edge").arg(places.size())));
        while (places.size() < 40 && (places.size() == 1 || places.last() != places.first()));
        QCOMPARE(places.first(), QPoint(1, 1));
        // The loop ended on the first window's place and not on its bound of 40. The first window
        // alone would also match itself, which is why the loop goes on while there is just one.
        QCOMPARE(places.last(), QPoint(1, 1));
        QVERIFY(places.size() > 3);
        // The first two places give the step; it must go right and down by the same amount, and
        // the others are measured against it.
        const QPoint step = places[1] - places[0];
        QVERIFY(step.x() > 0 && step.x() == step.y());
        // Stops before the last place, because the jump from there back to the top left is not a
        // step.
        for (qsizetype i = 1; i + 1 < places.size(); ++i)
            QCOMPARE(places[i] - places[i - 1], step);
        // The one before the wrap was the last place that fits.
        const QSize size = frame->MDIGetActive()->size();
        // The last entry is the wrapped one, so the one before it is the end of the round. One
        // step further would pass the right or the bottom edge, which is the reason for the wrap.
        const QPoint next = places[places.size() - 2] + step;
        QVERIFY(next.y() + size.height() > area->viewport()->height() ||
                next.x() + size.width() > area->viewport()->width());
        // The round goes on over the windows already there.
        QVERIFY(openOne());
        // The second window of the new round takes the second place of the first round, so the
        // wrap has not upset the step.
        QCOMPARE(places.last(), places[1]);
    }

    void postedCommandRunsLater()
    {
        build("CDeptList");
        frame->PostCommand(32822);
        // Posting only queues the command: nothing is open until the event loop runs, which the
        // bounded wait below does.
        QCOMPARE(frame->MDIClient()->subWindowList().size(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(frame->MDIClient()->subWindowList().size(), 1, TestWait::kBoundMs);
        // A posted command whose screen is not built does nothing.
        CDocTemplate* diary = app->GetDocTemplate(QStringLiteral("CVRRepApplicantActionDiary"));
        // Takes the template away for the time of the test, so that the posted command finds no
        // screen.
        app->SetDocTemplate(QStringLiteral("CVRRepApplicantActionDiary"), nullptr);
        frame->PostCommand(32922); // Recruitment Diary
        // That nothing happens cannot be polled for, so the loop runs for 20 ms, time for the
        // posted command to arrive, and the count is then read once.
        QTest::qWait(20);
        QCOMPARE(frame->MDIClient()->subWindowList().size(), 1);
        // Put back, so that the name leads to its template again when the frame and the
        // application are taken down.
        app->SetDocTemplate(QStringLiteral("CVRRepApplicantActionDiary"), diary);
    }
};

PERSONNEL_TEST(MainFrameTest)
#include "tst_MainFrame.moc"
