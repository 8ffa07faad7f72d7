#include "BaseView.h"
#include "CancelPartWay.h"
#include "ChartParamDlg.h"
#include "CommonDialogs.h"
#include "DBException.h"
#include "Database.h"
#include "Demo.h"
#include "EmpDoc.h"
#include "EmpPage1.h"
#include "EmpRecordWindows.h"
#include "EmpSelectSheet.h"
#include "EmpSelectView.h"
#include "EmpView.h"
#include "EmpSelect.h"
#include "GraphWindow.h"
#include "ExportFileDlg.h"
#include "FrameworkControls.h"
#include "KybApp.h"
#include "LoginDlg.h"
#include "MDIChildWnd.h"
#include "MainFrame.h"
#include "MessageBox.h"
#include "MessageBoxRecorder.h"
#include "OdbcStatement.h"
#include "OtherUserProcess.h"
#include "PayrollExport.h"
#include "PayrollImport.h"
#include "PrintPreview.h"
#include "PropertySheet.h"
#include "SearchEmployee.h"
#include "SentStatements.h"
#include "Startup.h"
#include "StoredPassword.h"
#include "TabView.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "TestWait.h"
#include "UserSet.h"
#include "WindowWalk.h"
#include "CommandTable.h"
#include "CourseRecordWindows.h"
#include "RecruitmentViews.h"
#include "RepHol.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QWheelEvent>
#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QClipboard>
#include <QScopeGuard>
#include <QFile>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QProgressDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QPrinter>
#include <QTabBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <optional>

// VIC (a profile that denies nothing) works in the program's own main frame, logged in through
// the start-up, while ADMIN, in a process of his own, deletes him through the program's own
// code. Whatever VIC then presses in a window he had open, nothing is stored, no file is
// written, and he is told his login is gone as his program closes.
class DeletedUserTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<MessageBoxRecorder> boxes;
    std::unique_ptr<CKybApp> app;
    QString connect;
    QTemporaryDir dir;

    void exec(const QString& sql)
    {
        auto db = TestDb::open(connect);
        db->ExecuteSQL(sql);
    }
    QString scalar(const QString& sql)
    {
        auto db = TestDb::open(connect);
        OdbcStatement st(*db);
        st.execDirect(db->rewrite(sql));
        return st.fetch() ? st.getText(1) : QString();
    }
    // Every table's row count and the first employee's name; the program's own document marks,
    // which its end releases, left out.
    QStringList stored()
    {
        auto db = TestDb::open(connect);
        QStringList rows;
        for (const QString& table : db->GetTables()) {
            if (table.compare(QLatin1String("DocumentMarks"), Qt::CaseInsensitive) == 0)
                continue;
            OdbcStatement st(*db);
            st.execDirect(db->rewrite(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(table)));
            rows << table + QLatin1Char('=') + (st.fetch() ? st.getText(1) : QString());
        }
        rows << scalar(QStringLiteral("SELECT [Surname] FROM [Employee] WHERE [empid] = 1"));
        return rows;
    }
    // A small company, VIC with every right over every employee, a payroll profile, and
    // employee 1 known to the payroll as P1.
    void company()
    {
        connect = TestDb::freshWithSchema();
        {
            auto db = TestDb::open(connect);
            Demo::fill(*db, 20);
        }
        exec(QStringLiteral("INSERT INTO [v-profile] ([Profile], [ProfileDesc]) VALUES ('FULL', 'Everything')"));
        exec(QStringLiteral("INSERT INTO [Users] ([Initials], [UserName], [Password], [Profile], [SecLevel]) "
                            "VALUES ('VIC', 'Vic Reeves', '%1', 'FULL', 0)")
                 .arg(StoredPassword(QStringLiteral("VP"))));
        exec(QStringLiteral("INSERT INTO [v-deptlocover] ([Initials], [DeptCode], [LocCode]) "
                            "VALUES ('VIC', '<<ALL>>', '<<ALL>>')"));
        exec(QStringLiteral("UPDATE [Employee] SET [PayrollID] = 'P1' WHERE [empid] = 1"));
        exec(QStringLiteral("INSERT INTO [v-ProfileHeader] ([Name], [Frequency]) VALUES ('Monthly Pay', 'Monthly')"));
        exec(QStringLiteral("INSERT INTO [v-ProfileLines] ([Name], [Category], [Field], [Order]) "
                            "VALUES ('Monthly Pay', 'N', '[Employee].[PayrollID]', 1)"));
    }
    // VIC logged in through the start-up, its own first windows and check ended.
    CMainFrame* logIn(CStartup& startup)
    {
        QTimer login;
        bool typed = false;
        QObject::connect(&login, &QTimer::timeout, this, [&] {
            if (typed || !app->m_eventConnectFinished.IsSet())
                return;
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* dlg = qobject_cast<CLoginDlg*>(window); dlg && dlg->isVisible()) {
                    typed = true;
                    dlg->GetDlgItem<QLineEdit>(1003)->setText(QStringLiteral("VIC"));
                    dlg->GetDlgItem<QLineEdit>(1002)->setText(QStringLiteral("VP"));
                    dlg->RouteCommand(IDOK);
                    return;
                }
        });
        login.start(5);
        if (!startup.Run({connect}))
            return nullptr;
        if (!QTest::qWaitFor([this] { return app->m_bPersonnelDiaryOpened; }, TestWait::kBoundMs))
            return nullptr;
        QCoreApplication::processEvents();
        if (!QTest::qWaitFor([this] { return app->m_eventAbsencesIdle.IsSet(); }, TestWait::kBoundMs))
            return nullptr;
        return static_cast<CMainFrame*>(startup.MainFrame());
    }
    // The file a file dialog or a print to PDF would write, none yet.
    QString writtenTo(const QString& name)
    {
        const QString written = dir.filePath(name);
        QFile::remove(written);
        SetFileDialogHook([written](const FileDialogRequest&) { return written; });
        SetPrintDialogHook([written](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(written);
            return int(IDOK);
        });
        return written;
    }
    static CView* activeView(CMainFrame* frame)
    {
        CMDIChildWnd* child = frame->MDIGetActive();
        return child ? child->GetActiveView() : nullptr;
    }
    // A wheel notch over a combo, to the next item (the one before at the end).
    static void wheelOver(QComboBox* combo)
    {
        const QPointF at(combo->rect().center());
        const int notch = combo->currentIndex() + 1 < combo->count() ? -120 : 120;
        QWheelEvent event(at, combo->mapToGlobal(at), QPoint(), QPoint(0, notch), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(combo, &event);
    }
    // The program's window made active again after another program's was, as the desktop
    // tells it.
    static void activateAgain(QWidget* frame)
    {
        QEvent away(QEvent::WindowDeactivate);
        QApplication::sendEvent(frame, &away);
        QEvent back(QEvent::WindowActivate);
        QApplication::sendEvent(frame, &back);
    }
    static void click(CTemplateWnd* window, int id)
    {
        auto* button = window ? window->GetDlgItem<QPushButton>(id) : nullptr;
        QVERIFY2(button && button->isEnabled(), qPrintable(QStringLiteral("button %1").arg(id)));
        button->click();
    }

private slots:
    void initTestCase() { RegisterFrameworkControls(); }
    void init()
    {
        boxes = std::make_unique<MessageBoxRecorder>(IDYES);
        app = std::make_unique<CKybApp>();
    }
    void cleanup()
    {
        SetFileDialogHook({});
        CExportFileDlg::SetHook({});
        app.reset();
        boxes.reset();
    }

    // Each road a window opened before the delete offers him: a record window's close question
    // and File > Exit answered Yes, the payroll export's and import's buttons, a list's Add, the
    // employee search's Search and a report's Export.
    void deletedUserStoresNothingWhateverHePresses_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<int>("saveQuestions"); // asked once at most: no loop
        QTest::newRow("close question Yes") << "close question Yes" << 1;
        QTest::newRow("File > Exit, both questions Yes") << "File > Exit" << 1;
        QTest::newRow("a menu command with typed work: no question") << "menu command" << 0;
        for (const char* road : {"payroll Export", "payroll Import", "Title Maintenance Add", "employee Search",
                                 "report Export"})
            QTest::newRow(road) << QString::fromLatin1(road) << 0;
    }
    void deletedUserStoresNothingWhateverHePresses()
    {
        QFETCH(QString, road);
        QFETCH(int, saveQuestions);
        company();
        CStartup startup(*app, CStartup::ProgramMainFrame(*app));
        CMainFrame* frame = logIn(startup);
        QVERIFY(frame);
        const QString written = dir.filePath(road.section(QLatin1Char(' '), -1) + QStringLiteral(".txt"));
        QFile::remove(written);
        const QString imported = dir.filePath(QStringLiteral("import.csv"));
        const QString chosen = road == QLatin1String("payroll Import") ? imported : written;
        SetFileDialogHook([chosen](const FileDialogRequest&) { return chosen; });
        CExportFileDlg::SetHook([written](CExportFileDlg& dialog) {
            dialog.SetPathName(written);
            return int(IDOK);
        });
        {
            QFile file(imported);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("U,P1,Adams,Ann,,Mr,,,,,,,,,01/01/2000,N,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,01/01/"
                       "2000,,26000,Monthly,,01/01/2000,,,\r\n");
        }
        // A dialog the press opens (which it must not) is answered as the user would: a value
        // typed and OK.
        QTimer dialogs;
        QObject::connect(&dialogs, &QTimer::timeout, this, [] {
            auto* dialog = qobject_cast<CDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            if (auto* edit = dialog->findChild<QLineEdit*>())
                edit->setText(QStringLiteral("ZZ"));
            dialog->RouteCommand(IDOK);
        });

        // The window he opened, and what he typed, before ADMIN deletes him.
        std::function<void()> press;
        if (road == QLatin1String("close question Yes") || road == QLatin1String("File > Exit") ||
            road == QLatin1String("menu command")) {
            OpenEmployeeRecord(1, -1);
            auto* view = dynamic_cast<CEmpView*>(activeView(frame));
            QVERIFY(view);
            auto* surname = view->GetSheet()->GetActivePage()->GetDlgItem<QLineEdit>(CEmpPage1::IDC_SURNAME);
            QVERIFY(surname);
            surname->setFocus();
            QTest::keyClicks(surname, QStringLiteral("Typed"));
            QVERIFY(view->GetDocument()->IsModified());
            if (road == QLatin1String("File > Exit"))
                press = [frame] { frame->RouteCommand(57665); };
            else if (road == QLatin1String("menu command"))
                press = [frame] { frame->RouteCommand(32819); }; // User Maintenance
            else
                press = [frame] { frame->MDIGetActive()->close(); };
        } else if (road == QLatin1String("payroll Export") || road == QLatin1String("payroll Import")) {
            const bool exporting = road == QLatin1String("payroll Export");
            QVERIFY(frame->RouteCommand(exporting ? 32890 : 32891));
            auto* view = dynamic_cast<CFormView*>(activeView(frame));
            QVERIFY(view);
            const int button = exporting ? int(CPayrollExport::IDC_EXPORT_PAYROLL) : int(CPayrollImport::IDC_IMPORT);
            press = [view, button] { click(view, button); };
        } else if (road == QLatin1String("Title Maintenance Add")) {
            QVERIFY(frame->RouteCommand(32771));
            auto* view = dynamic_cast<CTabView*>(activeView(frame));
            QVERIFY(view);
            press = [view] { click(view, CTabView::IDC_ADD); };
        } else if (road == QLatin1String("employee Search")) {
            QVERIFY(frame->RouteCommand(32789));
            auto* view = dynamic_cast<CEmpSelectView*>(activeView(frame));
            QVERIFY(view);
            CSearchEmployee* search = &view->GetSheet()->m_searchPage;
            QVERIFY(view->GetSheet()->SetActivePage(search));
            press = [search] { click(search, CSearchEmployee::IDC_SEARCH); };
        } else {
            QVERIFY(frame->RouteCommand(32794)); // Internal Phone List
            auto* view = dynamic_cast<CFormView*>(activeView(frame));
            QVERIFY(view);
            press = [view] { click(view, IDC_EXPORT); };
        }
        const QString theirs = OtherUserProcess::Run(QStringLiteral("DeletedUserTest"),
                                                     QStringLiteral("anotherUserDeletesVic"), {connect});
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        const QStringList before = stored();
        boxes->messages.clear();
        dialogs.start(20);

        press();
        QTRY_VERIFY_WITH_TIMEOUT(!frame->isVisible(), TestWait::kBoundMs);
        dialogs.stop();
        QVERIFY2(boxes->messages.contains(CKybApp::LostLoginMessage()), qPrintable(boxes->messages.join(u'|')));
        QCOMPARE(boxes->messages.count(QStringLiteral("Do you wish to save the changes?")), saveQuestions);
        QCOMPARE(stored(), before);
        QVERIFY(!QFile::exists(written));
    }

    // Each road a window opened before the delete offers him where no window's button is
    // pressed: the preview's Print, a double-click or Enter in the Employee Tree, a record
    // window's page shown for the first time, a chart's right-click Copy and Save As. His
    // program sends the one read of his login that finds him gone and nothing after it; no
    // window opens, no file is written, he is told and his program closes.
    void deletedUserReadsNothingWhereNoButtonIsPressed_data()
    {
        QTest::addColumn<QString>("road");
        for (const char* road : {"preview Print", "details report Print", "tree double-click", "tree Enter",
                                 "page shown first", "chart Save As PDF", "chart Save As Image", "chart Copy"})
            QTest::newRow(road) << QString::fromLatin1(road);
    }
    void deletedUserReadsNothingWhereNoButtonIsPressed()
    {
        QFETCH(QString, road);
        company();
        CStartup startup(*app, CStartup::ProgramMainFrame(*app));
        CMainFrame* frame = logIn(startup);
        QVERIFY(frame);
        const QString written = writtenTo(QStringLiteral("written.out"));
        const auto unhook = qScopeGuard([] { SetPrintDialogHook({}); });
        QTimer dialogs;
        QObject::connect(&dialogs, &QTimer::timeout, this, [] {
            if (auto* params = dynamic_cast<CChartParamDlg*>(QApplication::activeModalWidget()))
                params->RouteCommand(IDOK);
        });
        dialogs.start(20);

        // The window he opened before ADMIN deletes him, and what he then does in it.
        std::function<void()> press;
        if (road == QLatin1String("preview Print")) {
            QVERIFY(frame->RouteCommand(32794)); // Internal Phone List
            auto* view = dynamic_cast<CBaseView*>(activeView(frame));
            QVERIFY(view);
            view->OnFilePrintPreview();
            CPrintPreview* preview = view->GetPrintPreview();
            QVERIFY(preview);
            QTRY_VERIFY_WITH_TIMEOUT(preview->isVisible(), TestWait::kBoundMs);
            QWidget* print = nullptr;
            for (QToolBar* bar : preview->findChildren<QToolBar*>())
                for (QAction* action : bar->actions())
                    if (action->text() == QLatin1String("&Print..."))
                        print = bar->widgetForAction(action);
            QVERIFY(print);
            press = [print] { QTest::mouseClick(print, Qt::LeftButton); };
        } else if (road == QLatin1String("details report Print")) {
            // The whole company's details, written off the window's thread on a connection of
            // its own.
            QVERIFY(frame->RouteCommand(32840)); // Employee Details
            auto* view = dynamic_cast<CBaseView*>(activeView(frame));
            QVERIFY(view);
            auto* print = view->GetDlgItem<QPushButton>(IDOK);
            QVERIFY(print);
            press = [print] { QTest::mouseClick(print, Qt::LeftButton); };
        } else if (road.startsWith(QLatin1String("tree"))) {
            QVERIFY(frame->RouteCommand(32789));
            auto* view = dynamic_cast<CEmpSelectView*>(activeView(frame));
            QVERIFY(view);
            CEmpSelect* page = &view->GetSheet()->m_treePage;
            QVERIFY(view->GetSheet()->SetActivePage(page));
            QTreeView* tree = page->GetTree();
            QVERIFY(tree);
            const QAbstractItemModel* model = tree->model();
            QTRY_VERIFY_WITH_TIMEOUT(!page->IsFilling() && model->rowCount() > 0 &&
                                         model->rowCount(model->index(0, 0)) > 0,
                                     TestWait::kBoundMs);
            const QModelIndex employee = model->index(0, 0, model->index(0, 0, model->index(0, 0)));
            QVERIFY(employee.isValid());
            tree->expand(employee.parent().parent());
            tree->expand(employee.parent());
            tree->scrollTo(employee);
            tree->setCurrentIndex(employee);
            QTRY_VERIFY_WITH_TIMEOUT(tree->viewport()->rect().contains(tree->visualRect(employee).center()),
                                     TestWait::kBoundMs);
            if (road == QLatin1String("tree Enter"))
                press = [tree] { QTest::keyClick(tree, Qt::Key_Return); };
            else
                press = [tree, employee] {
                    const QPoint at = tree->visualRect(employee).center();
                    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
                    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
                };
        } else if (road == QLatin1String("page shown first")) {
            OpenEmployeeRecord(1, -1);
            auto* view = dynamic_cast<CEmpView*>(activeView(frame));
            QVERIFY(view);
            CPropertySheet* sheet = view->GetSheet();
            QTabBar* tabs = sheet->findChild<QTabBar*>();
            QVERIFY(tabs);
            int unseen = -1;
            for (int i = 0; i < sheet->GetPageCount() && unseen < 0; ++i)
                if (!sheet->GetPage(i)->IsCreated())
                    unseen = i;
            QVERIFY(unseen > 0);
            press = [tabs, unseen] { QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(unseen).center()); };
        } else {
            QVERIFY(frame->RouteCommand(32872)); // Gender Mix
            QTRY_VERIFY_WITH_TIMEOUT(activeView(frame) && activeView(frame)->findChild<CGraphWindow*>(),
                                     TestWait::kBoundMs);
            CGraphWindow* graph = activeView(frame)->findChild<CGraphWindow*>();
            const int key = road.endsWith(QLatin1String("PDF"))     ? Qt::Key_P
                            : road.endsWith(QLatin1String("Image")) ? Qt::Key_I
                                                                    : Qt::Key_C;
            press = [graph, key] {
                QTimer::singleShot(50, [key] {
                    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
                        QTest::keyClick(menu, Qt::Key(key));
                });
                QContextMenuEvent click(QContextMenuEvent::Mouse, graph->rect().center(),
                                        graph->mapToGlobal(graph->rect().center()));
                QApplication::sendEvent(graph, &click);
            };
        }
        QApplication::clipboard()->clear();
        QVERIFY(!QFile::exists(written));
        const QString theirs = OtherUserProcess::Run(QStringLiteral("DeletedUserTest"),
                                                     QStringLiteral("anotherUserDeletesVic"), {connect});
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        const QStringList before = stored();
        const int windows = frame->MDIClient()->subWindowList().size();
        boxes->messages.clear();
        QStringList after;
        {
            const SentStatements sent;
            press();
            QTRY_VERIFY_WITH_TIMEOUT(!frame->isVisible() || frame->MDIClient()->subWindowList().size() > windows ||
                                         QFile::exists(written),
                                     TestWait::kBoundMs);
            QTRY_VERIFY2_WITH_TIMEOUT(!frame->isVisible(),
                                      qPrintable(boxes->messages.join(u'|') + QStringLiteral(" / ") +
                                                 SentStatements::AfterTheLoginRead().join(u'|')),
                                      2000);
            after = SentStatements::AfterTheLoginRead();
        }
        dialogs.stop();
        QVERIFY2(after.isEmpty(), qPrintable(after.join(u'\n')));
        QVERIFY2(boxes->messages.contains(CKybApp::LostLoginMessage()), qPrintable(boxes->messages.join(u'|')));
        QCOMPARE(stored(), before);
        QVERIFY(!QFile::exists(written));
        QVERIFY(QApplication::clipboard()->image().isNull());
    }

    // A wheel notch, neither a press nor a key, made first after ADMIN deleted him over a combo
    // that reads what it turns to: the Holiday Card's year and Global Pay Change's grade. His
    // program sends the one read of his login that finds him gone before any other and nothing
    // after it, and tells him.
    void deletedUserReadsNothingOnAWheel_data()
    {
        QTest::addColumn<QString>("road");
        for (const char* road : {"wheel over the Holiday Card's year", "wheel over Global Pay Change's grade"})
            QTest::newRow(road) << QString::fromLatin1(road);
    }
    void deletedUserReadsNothingOnAWheel()
    {
        QFETCH(QString, road);
        company();
        CStartup startup(*app, CStartup::ProgramMainFrame(*app));
        CMainFrame* frame = logIn(startup);
        QVERIFY(frame);
        const auto wheel = [](QComboBox* combo) { wheelOver(combo); };
        std::function<void()> input;
        if (road.startsWith(QLatin1String("wheel over Global"))) {
            QVERIFY(frame->RouteCommand(32908));
            auto* view = dynamic_cast<CBaseView*>(activeView(frame));
            QVERIFY(view);
            auto* grades = view->GetDlgItem<QComboBox>(1493);
            QVERIFY(grades && grades->count() > 1);
            input = [wheel, grades] { wheel(grades); };
        } else {
            const long empid = scalar(QStringLiteral("SELECT MIN([empid]) FROM [e-holyear]")).toLong();
            QVERIFY(empid > 0);
            OpenHolidayCard(empid);
            auto* card = dynamic_cast<CBaseView*>(activeView(frame));
            QVERIFY(card);
            auto* years = card->GetDlgItem<QComboBox>(1146);
            QVERIFY(years && years->count() > 1);
            input = [wheel, years] { wheel(years); };
        }
        WindowWalk::Settle();
        const QString theirs = OtherUserProcess::Run(QStringLiteral("DeletedUserTest"),
                                                     QStringLiteral("anotherUserDeletesVic"), {connect});
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        const QStringList before = stored();
        boxes->messages.clear();
        QStringList sent;
        {
            const SentStatements statements;
            input();
            // The input leads to a read: asked first, or (the fault) sent unasked.
            QTRY_VERIFY_WITH_TIMEOUT(!SentStatements::All().isEmpty(), TestWait::kBoundMs);
            WindowWalk::Settle();
            sent = SentStatements::AfterTheLoginRead();
        }
        QVERIFY2(sent.isEmpty(), qPrintable(sent.join(u'\n')));
        QVERIFY2(boxes->messages.contains(CKybApp::LostLoginMessage()), qPrintable(boxes->messages.join(u'|')));
        QCOMPARE(stored(), before);
    }

    // A question stands (a real box: Title Maintenance's delete, a record window's close with
    // typed work) while ADMIN deletes him, and he then answers it by the box's own buttons and
    // keys. Going on, his program sends the one read of his login that finds him gone and
    // nothing after it, stores nothing, tells him and closes; stopping, it sends nothing at all
    // and stays as it was.
    void deletedWhileAQuestionStands_data()
    {
        QTest::addColumn<QString>("question");
        QTest::addColumn<int>("key"); // 0: a click on Yes, 1: on No
        QTest::addColumn<bool>("goesOn");
        QTest::newRow("delete, Yes clicked: found gone, nothing deleted") << "delete" << 0 << true;
        QTest::newRow("delete, Enter: found gone, nothing deleted") << "delete" << int(Qt::Key_Return) << true;
        QTest::newRow("delete, No clicked: nothing sent") << "delete" << 1 << false;
        QTest::newRow("delete, Esc: nothing sent") << "delete" << int(Qt::Key_Escape) << false;
        QTest::newRow("close, Yes clicked: found gone, nothing saved") << "close" << 0 << true;
        QTest::newRow("close, Enter: found gone, nothing saved") << "close" << int(Qt::Key_Return) << true;
        QTest::newRow("close, No clicked: nothing sent") << "close" << 1 << false;
        QTest::newRow("close, Esc: nothing sent") << "close" << int(Qt::Key_Escape) << false;
    }
    void deletedWhileAQuestionStands()
    {
        QFETCH(QString, question);
        QFETCH(int, key);
        QFETCH(bool, goesOn);
        company();
        CStartup startup(*app, CStartup::ProgramMainFrame(*app));
        CMainFrame* frame = logIn(startup);
        QVERIFY(frame);
        std::function<void()> ask;
        QString asked;
        if (question == QLatin1String("delete")) {
            QVERIFY(frame->RouteCommand(32771)); // Title Maintenance
            auto* view = dynamic_cast<CTabView*>(activeView(frame));
            QVERIFY(view);
            QListWidget* list = view->GetListBox();
            QVERIFY(list && list->count() > 0);
            list->setCurrentRow(0);
            auto* button = view->GetDlgItem<QPushButton>(CTabView::IDC_DELETE);
            ask = [button] { QTest::mouseClick(button, Qt::LeftButton); };
            asked = QStringLiteral("Are you sure you wish to delete this record ?");
        } else {
            OpenEmployeeRecord(1, -1);
            auto* view = dynamic_cast<CEmpView*>(activeView(frame));
            QVERIFY(view);
            auto* surname = view->GetSheet()->GetActivePage()->GetDlgItem<QLineEdit>(CEmpPage1::IDC_SURNAME);
            QVERIFY(surname);
            surname->setFocus();
            QTest::keyClicks(surname, QStringLiteral("Typed"));
            QVERIFY(view->GetDocument()->IsModified());
            ask = [frame] { frame->MDIGetActive()->close(); };
            asked = QStringLiteral("Do you wish to save the changes?");
        }
        QString before;
        QString theirs;
        QStringList shown;
        QStringList after;
        const int answer = boxes->answer;
        boxes.reset();
        {
            // What his program sends from his answer on.
            std::optional<SentStatements> sent;
            QTimer answering;
            QObject::connect(&answering, &QTimer::timeout, this, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box || !box->isVisible() || shown.contains(box->text()))
                    return;
                shown << box->text();
                if (shown.size() > 1) {
                    box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->reject();
                    return;
                }
                theirs = OtherUserProcess::Run(QStringLiteral("DeletedUserTest"),
                                               QStringLiteral("anotherUserDeletesVic"), {connect});
                before = QStringList(stored()).join(u'|');
                sent.emplace();
                if (key > 1)
                    QTest::keyClick(box, Qt::Key(key));
                else
                    QTest::mouseClick(box->button(key == 0 ? QMessageBox::Yes : QMessageBox::No), Qt::LeftButton);
            });
            answering.start(20);
            ask();
            if (goesOn)
                QTRY_VERIFY_WITH_TIMEOUT(!frame->isVisible(), TestWait::kBoundMs);
            else
                QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty() && !QApplication::activeModalWidget(), TestWait::kBoundMs);
            after = SentStatements::AfterTheLoginRead();
            answering.stop();
        }
        boxes = std::make_unique<MessageBoxRecorder>(answer);
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        QVERIFY2(after.isEmpty(), qPrintable(after.join(u'\n')));
        QCOMPARE(shown.value(0), asked);
        QCOMPARE(shown.contains(CKybApp::LostLoginMessage()), goesOn);
        QCOMPARE(frame->isVisible(), !goesOn);
        QCOMPARE(QStringList(stored()).join(u'|'), before);
    }

    // ADMIN deletes him while a report is written off the window's thread (Employee Details'
    // Print, the whole company), and he then clicks in its progress: the writing's next read
    // is his action's ask, which finds him gone; nothing after it is sent, no file is
    // written, he is told and his program closes.
    void deletedWhileAReportIsWritten()
    {
        company();
        CStartup startup(*app, CStartup::ProgramMainFrame(*app));
        CMainFrame* frame = logIn(startup);
        QVERIFY(frame);
        const QString written = writtenTo(QStringLiteral("details.pdf"));
        QVERIFY(frame->RouteCommand(32840)); // Employee Details
        auto* view = dynamic_cast<CBaseView*>(activeView(frame));
        QVERIFY(view);
        auto* print = view->GetDlgItem<QPushButton>(IDOK);
        QVERIFY(print);

        std::atomic<bool> held{false};
        std::atomic<bool> clicked{false};
        CReportWork::SetProgressHook([&](int done) {
            if (done != 2 || held.exchange(true))
                return;
            TestWait::Until([&] { return clicked.load(); });
        });
        QString theirs;
        QString before;
        QStringList after;
        {
            std::optional<SentStatements> sent;
            QTimer meanwhile;
            QObject::connect(&meanwhile, &QTimer::timeout, this, [&] {
                QProgressDialog* progress = CancelPartWay::Shown();
                if (!held || clicked || !progress || !progress->isVisible())
                    return;
                theirs = OtherUserProcess::Run(QStringLiteral("DeletedUserTest"),
                                               QStringLiteral("anotherUserDeletesVic"), {connect});
                before = QStringList(stored()).join(u'|');
                boxes->messages.clear();
                sent.emplace();
                QTest::mouseClick(progress, Qt::LeftButton, {}, QPoint(2, 2));
                clicked = true;
            });
            meanwhile.start(20);
            QTest::mouseClick(print, Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(!frame->isVisible(), TestWait::kBoundMs);
            meanwhile.stop();
            after = SentStatements::AfterTheLoginRead();
        }
        CReportWork::SetProgressHook({});
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        QVERIFY(clicked);
        QVERIFY2(after.isEmpty(), qPrintable(after.join(u'\n')));
        QVERIFY2(boxes->messages.contains(CKybApp::LostLoginMessage()), qPrintable(boxes->messages.join(u'|')));
        QCOMPARE(QStringList(stored()).join(u'|'), before);
        QVERIFY(!QFile::exists(written));
    }

    // A statement of his let through before ADMIN deletes him but not yet sent, while a
    // command he gives on the window's thread asks for his login and finds him gone: a
    // report's writing is held on its own thread between its check and its sending until
    // then, at its connection's opening or at its first statement on it (its ask of his
    // login, or a read). Nothing of his follows the ask that found him gone, no file is
    // written, he is told and his program closes.
    void nothingLetThroughIsSentAfterHeIsFoundGone_data()
    {
        QTest::addColumn<bool>("opened");
        QTest::newRow("held at its connection's opening") << false;
        QTest::newRow("held at its first statement") << true;
    }
    void nothingLetThroughIsSentAfterHeIsFoundGone()
    {
        QFETCH(bool, opened);
        company();
        CStartup startup(*app, CStartup::ProgramMainFrame(*app));
        CMainFrame* frame = logIn(startup);
        QVERIFY(frame);
        const QString written = writtenTo(QStringLiteral("details.pdf"));
        QVERIFY(frame->RouteCommand(32840)); // Employee Details
        auto* view = dynamic_cast<CBaseView*>(activeView(frame));
        QVERIFY(view);
        auto* print = view->GetDlgItem<QPushButton>(IDOK);
        QVERIFY(print);

        CKybApp* program = app.get();
        std::atomic<bool> held{false};
        CDatabase::SetReadDecidedHook([&](CDatabase& db) {
            if (QThread::currentThread() == qApp->thread() || db.IsSessionConnection() != opened ||
                held.exchange(true))
                return;
            TestWait::Until([&] { return program->LoginLost(); });
        });
        const auto unhook = qScopeGuard([] { CDatabase::SetReadDecidedHook({}); });
        QString theirs;
        QString before;
        QStringList after;
        bool asked = false;
        {
            std::optional<SentStatements> sent;
            QTimer meanwhile;
            QObject::connect(&meanwhile, &QTimer::timeout, this, [&] {
                if (!held || asked)
                    return;
                asked = true;
                theirs = OtherUserProcess::Run(QStringLiteral("DeletedUserTest"),
                                               QStringLiteral("anotherUserDeletesVic"), {connect});
                before = QStringList(stored()).join(u'|');
                boxes->messages.clear();
                sent.emplace();
                frame->RouteCommand(32840);
            });
            meanwhile.start(20);
            QTest::mouseClick(print, Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(!frame->isVisible(), TestWait::kBoundMs);
            meanwhile.stop();
            after = SentStatements::AfterTheLoginRead();
        }
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        QVERIFY(asked);
        QVERIFY2(after.isEmpty(), qPrintable(after.join(u'\n')));
        QVERIFY2(boxes->messages.contains(CKybApp::LostLoginMessage()), qPrintable(boxes->messages.join(u'|')));
        QCOMPARE(QStringList(stored()).join(u'|'), before);
        QVERIFY(!QFile::exists(written));
    }

    // Every window he can open, opened before ADMIN deletes him and left open; then, his
    // program kept open meanwhile, each window's pages, buttons, lists (a double-click and
    // Enter on their first row), a wheel notch over each combo, the program's window activated
    // again, the keyboard shortcuts for Save and Print, and the preview and its Print: once a read of his login has
    // found him gone, his program sends nothing more (no connection opened either), and
    // stores nothing.
    void deletedUserWalkReadsNothing()
    {
        company();
        CStartup startup(*app, CStartup::ProgramMainFrame(*app));
        CMainFrame* frame = logIn(startup);
        QVERIFY(frame);
        const QString written = writtenTo(QStringLiteral("walk.out"));
        SetPageSetupDialogHook([](QPrinter&) { return int(IDCANCEL); });
        SetColourDialogHook([](QColor&) { return int(IDCANCEL); });
        const auto unhook = qScopeGuard([] {
            SetPrintDialogHook({});
            SetPageSetupDialogHook({});
            SetColourDialogHook({});
        });
        WindowWalk walk(*frame, [](QWidget*, const QString&) {}, [](QWidget*, const QString&) {});
        walk.AnswerDialogs();

        // The windows, each opened once: the record windows first, then the menu's.
        OpenEmployeeRecord(1, -1);
        OpenCourseRecord(scalar(QStringLiteral("SELECT MIN([DiariedCourseID]) FROM [DiariedCourse]")).toLong());
        OpenApplicantWindow(scalar(QStringLiteral("SELECT MIN([ApplicantID]) FROM [Applicant]")).toLong());
        OpenVacancyWindow(scalar(QStringLiteral("SELECT MIN([VacancyRef]) FROM [Vacancy]")));
        WindowWalk::Settle();
        for (const CommandRow& row : CommandTable::Rows())
            if ((row.kind == CommandRow::Item || row.kind == CommandRow::Button) && !(row.flags & CommandRow::Always) &&
                row.handler == CommandRow::OpenView)
                walk.Command(row.id);
        QList<QPointer<QMdiSubWindow>> windows;
        for (QMdiSubWindow* window : frame->MDIClient()->subWindowList())
            windows << window;
        QVERIFY(windows.size() > 20);

        const QString theirs = OtherUserProcess::Run(QStringLiteral("DeletedUserTest"),
                                                     QStringLiteral("anotherUserDeletesVic"), {connect});
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        const QStringList before = stored();
        boxes->messages.clear();
        // His program closes once told; kept open here, so that every road is tried.
        struct KeepOpen : QObject
        {
            bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Close; }
        } keepOpen;
        frame->installEventFilter(&keepOpen);

        QStringList faults;
        {
            const SentStatements sent;
            qsizetype reported = 0;
            // Each action, by the user's own input, and the statements it sent.
            const auto tried = [&](const QString& what) {
                WindowWalk::Settle();
                const QStringList after = SentStatements::AfterTheFirstLoginRead();
                for (qsizetype i = reported; i < after.size(); ++i)
                    faults << what + QStringLiteral(": ") + after.at(i).left(160);
                reported = after.size();
            };
            for (const QPointer<QMdiSubWindow>& window : windows) {
                if (!window)
                    continue;
                const QString title = window->windowTitle();
                QTest::mouseClick(window->widget(), Qt::LeftButton, {}, QPoint(2, 2));
                frame->MDIClient()->setActiveSubWindow(window);
                tried(title);
                for (QTabBar* tabs : window->findChildren<QTabBar*>())
                    for (int i = 0; tabs && window && i < tabs->count(); ++i) {
                        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
                        tried(title + QStringLiteral(" / ") + tabs->tabText(i));
                    }
                if (!window)
                    continue;
                QList<QPointer<QAbstractItemView>> lists;
                for (QAbstractItemView* list : window->findChildren<QAbstractItemView*>())
                    lists << list;
                for (const QPointer<QAbstractItemView>& list : lists) {
                    if (!list || !list->isVisible() || !list->model() || list->model()->rowCount() == 0)
                        continue;
                    const QRect row = list->visualRect(list->model()->index(0, 0));
                    if (!row.isValid())
                        continue;
                    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
                    tried(title + QStringLiteral(" double-click"));
                    if (list) {
                        QTest::keyClick(list, Qt::Key_Return);
                        tried(title + QStringLiteral(" Enter"));
                    }
                }
                if (!window)
                    continue;
                QList<QPointer<QPushButton>> buttons;
                for (QPushButton* button : window->findChildren<QPushButton*>())
                    buttons << button;
                for (const QPointer<QPushButton>& button : buttons)
                    if (button && button->isVisible() && button->isEnabled()) {
                        const QString text = QString(button->text()).remove(QLatin1Char('&'));
                        QTest::mouseClick(button, Qt::LeftButton);
                        tried(title + QStringLiteral(" [") + text + QLatin1Char(']'));
                    }
                if (!window)
                    continue;
                // A wheel notch over each list that turns, which reads what it turns to.
                QList<QPointer<QComboBox>> combos;
                for (QComboBox* combo : window->findChildren<QComboBox*>())
                    combos << combo;
                for (const QPointer<QComboBox>& combo : combos)
                    if (combo && combo->isVisible() && combo->isEnabled() && combo->count() > 1) {
                        wheelOver(combo);
                        tried(title + QStringLiteral(" wheel"));
                    }
                if (!window)
                    continue;
                // The program's window activated again with this one on top, and the frame's
                // keyboard shortcuts for Save and Print.
                activateAgain(frame);
                tried(title + QStringLiteral(" activated"));
                for (const int key : {int(Qt::Key_S), int(Qt::Key_P)}) {
                    if (!window)
                        break;
                    QTest::keyClick(frame, Qt::Key(key), Qt::ControlModifier);
                    tried(title + QStringLiteral(" Ctrl+") + QChar(key));
                }
                if (!window)
                    continue;
                // The preview, from the menu, and its Print.
                if (dynamic_cast<CBaseView*>(activeView(frame))) {
                    QTest::keyClick(frame, Qt::Key_Shift);
                    frame->CommandAction(57609)->trigger();
                    tried(title + QStringLiteral(" Print Preview"));
                    if (auto* view = dynamic_cast<CBaseView*>(activeView(frame)); view && view->GetPrintPreview())
                        for (QToolBar* bar : view->GetPrintPreview()->findChildren<QToolBar*>())
                            for (QAction* action : bar->actions())
                                if (action->text() == QLatin1String("&Print...") && bar->widgetForAction(action)) {
                                    QTest::mouseClick(bar->widgetForAction(action), Qt::LeftButton);
                                    tried(title + QStringLiteral(" preview Print"));
                                }
                }
            }
        }
        walk.StopAnswering();
        frame->removeEventFilter(&keepOpen);
        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        QVERIFY2(boxes->messages.contains(CKybApp::LostLoginMessage()), qPrintable(boxes->messages.join(u'|')));
        QCOMPARE(stored(), before);
        QVERIFY(!QFile::exists(written));
        frame->close();
        QTRY_VERIFY_WITH_TIMEOUT(!frame->isVisible(), TestWait::kBoundMs);
    }

    // A transaction begun by any code on any of the program's connections, once its user is
    // deleted, is refused, and so is a write outside one; he is told once none is open.
    void transactionOfADeletedUserIsRefused()
    {
        company();
        app->SetDataSourceName(connect);
        app->SetUserInitials(QStringLiteral("VIC"));
        app->StartLoginChecks();
        CDatabase* db = app->GetDatabase(false);
        QVERIFY(db->BeginTrans());
        QVERIFY(db->Rollback());
        const QString theirs = OtherUserProcess::Run(QStringLiteral("DeletedUserTest"),
                                                     QStringLiteral("anotherUserDeletesVic"), {connect});
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        const QStringList before = stored();
        QVERIFY(!db->BeginTrans());
        QVERIFY(!db->InTransaction());
        CDatabase* other = app->GetDatabase(true);
        QVERIFY(!other->BeginTrans());
        QVERIFY(!other->InTransaction());
        QVERIFY_THROWS_EXCEPTION(CDBException, {
            OdbcStatement st(*db);
            st.execDirect(db->rewrite(QStringLiteral("UPDATE [Employee] SET [Surname] = 'Gone' WHERE [empid] = 1")));
        });
        QCOMPARE(stored(), before);
        QVERIFY(boxes->messages.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(boxes->messages, QStringList{CKybApp::LostLoginMessage()}, TestWait::kBoundMs);
    }

    // ADMIN's delete of VIC, through the program's own code; nothing to do in a run of its own.
    void anotherUserDeletesVic()
    {
        const QStringList other = OtherUserProcess::Lines();
        if (other.size() != 1)
            QSKIP("The other user of the deleted user's tests, run by them");
        app->SetDataSourceName(other.at(0));
        app->SetUserInitials(QStringLiteral("ADMIN"));
        CUserSet user;
        QVERIFY(OpenSet(QStringLiteral("[Users] where [Users].Initials = 'VIC'"), &user, CRecordset::dynaset));
        QVERIFY(!user.IsEOF());
        QVERIFY(user.SafeDelete());
    }
};

PERSONNEL_TEST(DeletedUserTest)
#include "tst_DeletedUser.moc"
