/*
 * Checks a list window from both ends: the cells on screen through shownRows and the stored rows
 * through the fixture's own query. Each test gets a new database, main frame and template, and
 * starts by calling open, which yields the view inside the active child frame. Actions that run a
 * modal dialog block the test, so the code that fills and closes the dialog is queued before the
 * click. Message boxes don't block: the fixture records their text and answers them.
 */
#include "ChildFrame.h"
#include "DeptList.h"
#include "DocTemplate.h"
#include "FrameworkControls.h"
#include "Help.h"
#include "MDIFrameWnd.h"
#include "Resources.h"
#include "TestMain.h"
#include "TestWait.h"

#include <QApplication>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>

namespace {

// The texts of the list's rows, "CODE|Description|Yes".
QStringList shownRows(const CTypedListCtrl* list)
{
    // Cells are read as displayed, so the flag comes out as "Yes" or "No", where the fixture's
    // rows() gives 1 or 0 from the database.
    QStringList rows;
    for (int i = 0; i < list->GetRowCount(); ++i)
        rows << QStringLiteral("%1|%2|%3")
                    .arg(list->GetCellText(i, 0), list->GetCellText(i, 1), list->GetCellText(i, 2));
    return rows;
}

// The record dialog the list runs, once it shows.
DeptDlg* activeDialog()
{
    // Null when no modal window is up or it is of another type; callers use the result unchecked,
    // so they must run inside the dialog's loop.
    return dynamic_cast<DeptDlg*>(QApplication::activeModalWidget());
}

} // namespace

// A department list window opened through a document template into the MDI area of a main
// frame and driven as a user drives it: fill, add, edit, delete.
class BaseListTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<DeptFixture> fx;
    std::unique_ptr<CMDIFrameWnd> main;
    // Replaced for each test and handed to the application in init; not to be used after cleanup.
    CDocTemplate* lists = nullptr;

    // Gives null when no child frame is active or its view is not a DeptList, which the tests of
    // opening check first.
    DeptList* open()
    {
        lists->OpenDocumentFile();
        auto* frame = qobject_cast<CChildFrame*>(main->MDIGetActive());
        return frame ? dynamic_cast<DeptList*>(frame->GetActiveView()) : nullptr;
    }
    void click(DeptList* view, int id) { view->GetDlgItem<QPushButton>(id)->click(); }

private slots:
    // Qt Test runs this once before the first test; control classes and dialog templates must be
    // known before a view or dialog is built from them.
    void initTestCase()
    {
        RegisterFrameworkControls();
        CResources::Get().AddFile(QStringLiteral(":/test/bases.dlg"));
    }
    void init()
    {
        // The fixture comes first because it creates the application object that the template is
        // added to below.
        fx = std::make_unique<DeptFixture>();
        main = std::make_unique<CMDIFrameWnd>();
        main->resize(900, 600);
        main->show();
        lists = new CMultiDocTemplate(128, Factory<CDocument>(), Factory<CChildFrame>(), Factory<DeptList>());
        fx->app->AddDocTemplate(lists);
    }
    // The order matters: documents close while their frames and the application still exist, then
    // the main frame goes, then the database and application. The help hook is emptied because a
    // test's hook holds a reference to a local list that is gone by now.
    void cleanup()
    {
        fx->app->CloseAllDocuments(true);
        main.reset();
        fx.reset();
        SetHelpHook({});
    }

    void opensFilledInAFixedFrame()
    {
        DeptList* view = open();
        QVERIFY(view);
        QCOMPARE(shownRows(view->m_list),
                 (QStringList{"ADMIN|ADMIN department|Yes", "SALES|SALES department|Yes",
                              "STORES|STORES department|Yes"}));
        QCOMPARE(view->m_list->GetSelectedRow(), 0);
        QVERIFY(view->GetDlgItem(CBaseList::IDC_EDIT)->isEnabled());
        QVERIFY(view->GetDlgItem(CBaseList::IDC_DELETE)->isEnabled());
        CMDIChildWnd* frame = main->MDIGetActive();
        QCOMPARE(frame->windowTitle(), QStringLiteral("Departments"));
        QVERIFY(!(frame->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(frame->GetStyle() & WS_THICKFRAME));
        frame->ActivateFrame(SW_SHOWMAXIMIZED); // always restored
        QVERIFY(!frame->isMaximized());

        QList<unsigned> topics;
        SetHelpHook([&](unsigned context) { topics << context; });
        QTest::keyClick(frame, Qt::Key_F1);
        // The view's help id 243 is 0xF3, reported here as 0x20000 + 0xF3.
        QCOMPARE(topics, QList<unsigned>{0x200F3});
        static_cast<CChildFrame*>(frame)->OnCommandHelp(0, 0xE140);
        // A command is reported from a different base: 0x10000 + 0xE140.
        QCOMPARE(topics.last(), 0x1E140u);
    }

    void addAppendsTheNewRowLastAndSelectsIt()
    {
        DeptList* view = open();
        // Must be queued before the click below, which doesn't return until the dialog closes.
        QTimer::singleShot(0, [] {
            DeptDlg* dlg = activeDialog();
            dlg->SetDlgItemText(DeptDlg::kCode, QStringLiteral("ACCOUNTS")); // sorts first
            dlg->SetDlgItemText(DeptDlg::kDesc, QStringLiteral("Accounts"));
            dlg->GetDlgItem<QPushButton>(IDOK)->click();
        });
        click(view, CBaseList::IDC_ADD);
        QCOMPARE(view->m_list->GetRowCount(), 4);
        // The list is not re-sorted: the new row sits at index 3 of 4, while the query, ordered by
        // code, returns it first.
        QCOMPARE(shownRows(view->m_list).last(), QStringLiteral("ACCOUNTS|Accounts|Yes"));
        QCOMPARE(view->m_list->GetSelectedRow(), 3);
        QCOMPARE(fx->rows().first(), QStringLiteral("ACCOUNTS|Accounts|1"));
    }

    void refusedEditKeepsTheTextThenSaves()
    {
        DeptList* view = open();
        view->m_list->SelectRow(1);
        // One queued call covers both attempts: the first OK is refused and returns with the
        // dialog still open, so the text can be corrected and OK pressed again in the same loop.
        QTimer::singleShot(0, [this] {
            DeptDlg* dlg = activeDialog();
            dlg->SetDlgItemText(DeptDlg::kDesc, QStringLiteral("Sales|North"));
            dlg->GetDlgItem<QPushButton>(IDOK)->click();
            // QVERIFY and QCOMPARE return from this lambda only; a failure here leaves the dialog
            // open and the outer click waiting.
            QVERIFY(dlg->isVisible());
            QCOMPARE(fx->messages, QStringList{"Invalid character entered."});
            QCOMPARE(dlg->GetDlgItemText(DeptDlg::kDesc), QStringLiteral("Sales|North"));
            dlg->SetDlgItemText(DeptDlg::kDesc, QStringLiteral("Sales North"));
            dlg->GetDlgItem<QPushButton>(IDOK)->click();
        });
        click(view, CBaseList::IDC_EDIT);
        QCOMPARE(shownRows(view->m_list).at(1), QStringLiteral("SALES|Sales North|Yes"));
        QCOMPARE(view->m_list->GetSelectedRow(), 1);
        QCOMPARE(fx->rows().at(1), QStringLiteral("SALES|Sales North|1"));
    }

    void cancelledEditRewritesTheRowUnchanged()
    {
        DeptList* view = open();
        view->m_list->SelectRow(2);
        // Cancel ends the modal loop that the double-click starts, so the checks after it see the
        // finished edit.
        QTimer::singleShot(0, [] {
            DeptDlg* dlg = activeDialog();
            dlg->SetDlgItemText(DeptDlg::kDesc, QStringLiteral("Not saved"));
            dlg->GetDlgItem<QPushButton>(IDCANCEL)->click();
        });
        // A double-click on the list is Edit.
        QTest::mouseDClick(view->m_list->viewport(), Qt::LeftButton, {},
                           view->m_list->visualItemRect(view->m_list->topLevelItem(2)).center());
        QCOMPARE(view->m_list->GetRowCount(), 3);
        QCOMPARE(shownRows(view->m_list).at(2), QStringLiteral("STORES|STORES department|Yes"));
        QCOMPARE(view->m_list->GetSelectedRow(), 2);
    }

    void deleteAsksAndSelectsThePreviousRow_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<int>("selectedAfter");
        // Deleting STORES at index 2 leaves indexes 0 and 1, and the selection moves to 2 - 1 = 1.
        QTest::newRow("yes on row 2 selects row 1") << 2 << int(IDYES) << QStringList{"ADMIN", "SALES"} << 1;
        // There is no row before index 0, so the selection stays at 0, which now holds SALES.
        QTest::newRow("yes on row 0 selects the new row 0")
            << 0 << int(IDYES) << QStringList{"SALES", "STORES"} << 0;
        QTest::newRow("no keeps the row selected")
            << 1 << int(IDNO) << QStringList{"ADMIN", "SALES", "STORES"} << 1;
    }
    void deleteAsksAndSelectsThePreviousRow()
    {
        QFETCH(int, selected);
        QFETCH(int, answer);
        QFETCH(QStringList, left);
        QFETCH(int, selectedAfter);
        DeptList* view = open();
        view->m_list->SelectRow(selected);
        // Set before the click, since the question is answered while the click is being handled;
        // the fixture starts with IDYES.
        fx->answer = answer;
        click(view, CBaseList::IDC_DELETE);
        QCOMPARE(fx->messages, QStringList{"Do you want to permanently delete this department ?"});
        QStringList shown;
        // Only the part before the first bar, the code, is kept, to match the codes in the data
        // rows.
        for (const QString& row : shownRows(view->m_list))
            shown << row.section(QLatin1Char('|'), 0, 0);
        QCOMPARE(shown, left);
        QCOMPARE(fx->rows().size(), left.size());
        QCOMPARE(view->m_list->GetSelectedRow(), selectedAfter);
    }

    void emptyTableOffersOnlyAdd()
    {
        // One row is left so that the list becomes empty through the window's own delete, not just
        // by being filled from an empty table.
        fx->Execute(QStringLiteral("DELETE FROM [v-dept] WHERE [DeptCode] <> 'SALES'"));
        DeptList* view = open();
        click(view, CBaseList::IDC_DELETE); // the only row goes
        QCOMPARE(view->m_list->GetRowCount(), 0);
        QVERIFY(!view->GetDlgItem(CBaseList::IDC_EDIT)->isEnabled());
        QVERIFY(!view->GetDlgItem(CBaseList::IDC_DELETE)->isEnabled());
        QVERIFY(view->GetDlgItem(CBaseList::IDC_ADD)->isEnabled());
        // The delete question was recorded too and would otherwise come before the message checked
        // next.
        fx->messages.clear();
        // A disabled button ignores click(), so the command is sent straight to the view to reach
        // the handler with nothing selected.
        view->RouteCommand(CBaseList::IDC_EDIT);
        QCOMPARE(fx->messages, QStringList{"Please select a line."});

        // The first window is closed so that the next open fills a new one; the old view pointer
        // must not be used in between.
        lists->CloseAllDocuments(false);
        view = open(); // opened on the empty table
        QCOMPARE(view->m_list->GetRowCount(), 0);
        QVERIFY(!view->GetDlgItem(CBaseList::IDC_EDIT)->isEnabled());
        QVERIFY(view->GetDlgItem(CBaseList::IDC_ADD)->isEnabled());
    }

    void failedOpenLeavesTheListEmpty()
    {
        // The table is dropped after the fixture has filled it and before the window opens, so the
        // query of the first fill is what fails.
        fx->Execute(QStringLiteral("DROP TABLE [v-dept]"));
        DeptList* view = open();
        QVERIFY(view);
        QCOMPARE(view->m_list->GetRowCount(), 0);
        QCOMPARE(fx->messages.size(), 1); // the database's own text
        QVERIFY(!fx->messages.first().isEmpty());
        // A wait cursor left behind by the failed fill would show up here as a non-null override.
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void closeButtonClosesTheWindow()
    {
        DeptList* view = open();
        click(view, IDCANCEL);
        // The window may leave the MDI area only after events are processed, so the count is
        // polled up to a time limit rather than checked once.
        QTRY_COMPARE_WITH_TIMEOUT(main->MDIClient()->subWindowList().size(), 0, TestWait::kBoundMs);
    }
};

PERSONNEL_TEST(BaseListTest)
#include "tst_BaseList.moc"
