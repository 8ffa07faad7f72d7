/*
 * Runs the personnel diary's commands against a test database and checks the list, the messages
 * shown and the rows stored afterwards. A test fills the tables through DiaryFixture, opens a view
 * with OnInitialUpdate, selects rows and calls the command's handler directly. Dialogs are
 * answered by a handler given to onModal before the command that opens them, and fx.messages and
 * fx.answer stand for the message boxes. Changes by another user come as SQL between the reading
 * and the command, or from a second process that runs a helper slot of this same class.
 */
#include "DiaryAccessView.h"
#include "DiaryActionPersonnelFilterSheet.h"
#include "DiaryActionPersonnelView.h"
#include "DiaryActionSheet.h"
#include "DiaryFixture.h"
#include "DocTemplate.h"
#include "DocTemplates.h"
#include "EmpDoc.h"
#include "EmpRecordWindows.h"
#include "EmpView.h"
#include "FrameworkControls.h"
#include "MainFrame.h"
#include "OdbcStatement.h"
#include "OtherUserProcess.h"
#include "PersonnelDiary.h"
#include "ProfileSet.h"
#include "ProgramEnd.h"
#include "PropertySheetEX.h"
#include "Resources.h"
#include "SavePause.h"
#include "SystemParameters.h"
#include "TableFaults.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "TypedListCtrl.h"
#include "UserSet.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include "TabSet.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

// Dates are counted from today because the window's own default dates move with the day: its end
// date, for one, is expected to be isoDay(6). The format is the stored one; the list shows
// dd/MM/yyyy instead.
QString isoDay(int fromToday)
{
    return QDate::currentDate().addDays(fromToday).toString(QStringLiteral("yyyy-MM-dd"));
}

// One column of the window's list, top to bottom.
QStringList column(CDiaryActionPersonnelView& view, int col)
{
    // The cells are read back as the list shows them, so a comparison checks the order and the
    // number of rows together. An empty list gives an empty QStringList.
    QStringList cells;
    for (int row = 0; row < view.GetList()->GetRowCount(); ++row)
        cells << view.GetList()->GetCellText(row, col);
    return cells;
}

// Replaces the selection rather than adding to it. The numbers are positions in the list at the
// time of the call, not action ids, and each must exist because the item is used without a check.
void selectRows(CDiaryActionPersonnelView& view, const QList<int>& rows)
{
    CTypedListCtrl* list = view.GetList();
    list->clearSelection();
    for (int row : rows)
        list->topLevelItem(row)->setSelected(true);
}

// Delete (its question answered as the fixture answers) or Reassign to CD, on the selected rows.
void deleteOrReassignToCD(CDiaryActionPersonnelView& view, bool reassign)
{
    // Delete opens no dialog of its own to fill in, only the question, so fx.answer must be set by
    // the caller beforehand. The reassign path ignores that setting and answers its dialog below.
    if (!reassign) {
        view.OnDelete();
        return;
    }
    // The handler is registered before OnReassign because the dialog is modal: the call does not
    // return until the handler has closed it.
    onModal<CReassignActionDlg>([](CReassignActionDlg* dlg) {
        auto* users = dlg->GetDlgItem<QComboBox>(CReassignActionDlg::IDC_NEW_USER);
        // findText gives -1 when CD is not offered, which leaves the dialog without a choice, and
        // OK then refuses it.
        users->setCurrentIndex(users->findText(QStringLiteral("CD")));
        dlg->GetDlgItem<QPushButton>(IDOK)->click();
    });
    view.OnReassign();
}

// The program's main frame with every screen's template, for the commands that open windows.
struct DiaryWindows
{
    // Owned here and not by the fixture, so that the destructor can decide when the frame goes in
    // relation to the documents shown in it.
    std::unique_ptr<CMainFrame> frame;

    // Takes the program object from the fixture, so the fixture must be declared first in the
    // test: locals are destroyed in reverse order, and the destructor here still uses the program.
    explicit DiaryWindows(DiaryFixture& fx)
    {
        fx.app->SetUserProfile(std::make_shared<CProfileSet>());
        fx.exec(QStringLiteral("INSERT INTO [v-deptlocover] ([Initials], [DeptCode], [LocCode]) "
                               "VALUES ('JS', '<<ALL>>', '<<ALL>>')"));
        // Employees 12 and 14 are the ones the window tests work with, so each gets its Employee2
        // row before a record window can be opened for it.
        for (long empid : {12, 14})
            fx.exec(QStringLiteral("INSERT INTO [Employee2] ([empid]) VALUES (%1)").arg(empid));
        frame = std::make_unique<CMainFrame>(*fx.app);
        frame->LoadFrame(128);
        RegisterDocTemplates(*fx.app);
        frame->show();
        app = fx.app.get();
    }
    // The documents are closed while the frame still exists, and only then is the frame destroyed.
    // The other way round, the documents would outlive the frame their windows belong to.
    ~DiaryWindows()
    {
        app->CloseAllDocuments(true);
        frame.reset();
    }
    DiaryWindows(const DiaryWindows&) = delete;
    DiaryWindows& operator=(const DiaryWindows&) = delete;

    // Counts the open diary documents through their template, which is how a test tells whether a
    // diary window was opened without holding a pointer to it.
    size_t diaries() const
    {
        return app->GetDocTemplate(QStringLiteral("CDiaryActionPersonnelView"))->GetDocuments().size();
    }

    // Not owned: it points into the fixture and is set at the end of the constructor, so it is
    // valid only while the fixture lives.
    CKybApp* app = nullptr;
};

} // namespace

// The diary window's commands: add, delete, reassign, open the employees, sort and filter;
// when it opens by itself; and the diary access window.
class DiaryWindowCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test function, so the controls are registered
    // before a test builds its first view.
    void initTestCase() { RegisterFrameworkControls(); }

    // Reassign with one row offers everybody but its user; with several, everybody. The rows
    // go to the chosen user and, no longer in the user's diary, leave the list. An empty
    // choice is refused and the dialog stays.
    void reassign_data()
    {
        // The rows are positions from 0. The three actions fall due one, two and three days from
        // today and are listed by date, so position 1 is action 2, and positions 0 and 2 are
        // actions 1 and 3.
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QStringList>("offered");
        QTest::newRow("one row") << QList<int>{1} << "JS" << QStringList{"AB", "ADMIN", "CD"};
        QTest::newRow("two rows") << QList<int>{0, 2} << "Multiple Items Selected"
                                  << QStringList{"AB", "ADMIN", "CD", "JS"};
    }
    void reassign()
    {
        QFETCH(QList<int>, rows);
        QFETCH(QString, current);
        QFETCH(QStringList, offered);
        DiaryFixture fx;
        for (long id : {1, 2, 3})
            fx.action(id, QStringLiteral("JS"), isoDay(int(id)), 0, QStringLiteral("Call"));
        CDiaryActionPersonnelView view;
        view.OnInitialUpdate();
        selectRows(view, rows);
        // Starts as false so that the test fails if the dialog never opens and the handler never
        // runs.
        bool refusedKeptOpen = false;
        QString shown;
        QStringList listed;
        onModal<CReassignActionDlg>([&](CReassignActionDlg* dlg) {
            shown = dlg->GetDlgItemText(CReassignActionDlg::IDC_CURRENT);
            auto* users = dlg->GetDlgItem<QComboBox>(CReassignActionDlg::IDC_NEW_USER);
            for (int i = 0; i < users->count(); ++i)
                listed << users->itemText(i);
            // First try: index -1 is a combo box with no choice. The refusal happens inside
            // click(), so the visibility read straight afterwards tells whether the dialog stayed.
            users->setCurrentIndex(-1);
            dlg->GetDlgItem<QPushButton>(IDOK)->click();
            refusedKeptOpen = dlg->isVisible();
            // Second try in the same dialog, which shows that a refusal leaves it usable. It also
            // closes the dialog, without which OnReassign would not return.
            users->setCurrentIndex(users->findText(QStringLiteral("CD")));
            dlg->GetDlgItem<QPushButton>(IDOK)->click();
        });
        view.OnReassign();
        QCOMPARE(shown, current);
        // Sorted because the test is about who is offered, not about the order in the combo box.
        listed.sort();
        QCOMPARE(listed, offered);
        QVERIFY(refusedKeptOpen);
        // The whole list of messages is compared, so the successful second try must have added
        // none.
        QCOMPARE(fx.messages, QStringList{"You must assign a user to this action. If you do not have permission to "
                                          "assign actions to other users please select Cancel."});
        // Reassigned rows leave the list: one of three leaves 2, two of three leave 1. The count
        // below then checks that the same number arrived at CD.
        QCOMPARE(view.GetList()->GetRowCount(), 3 - int(rows.size()));
        CLongTotalSet set;
        QVERIFY(OpenSet(QStringLiteral("SELECT COUNT(*) AS [Total] FROM [Action_Diary_Personnel] WHERE [UserID] = 'CD'"),
                        &set, CRecordset::forwardOnly, CRecordset::readOnly));
        QCOMPARE(set.m_Total, long(rows.size()));
    }

    // The user the actions are reassigned to, deleted by another administrator while the
    // dialog stood: refused in words, the actions kept as they were; still there, they are his.
    void reassignToAUserDeletedMeanwhile_data()
    {
        // The row without a deletion is the control case: it shows that the refusal in the other
        // row comes from the deletion and not from the way the test is set up.
        QTest::addColumn<bool>("deleted");
        QTest::newRow("still there: reassigned") << false;
        QTest::newRow("deleted: refused") << true;
    }
    void reassignToAUserDeletedMeanwhile()
    {
        QFETCH(bool, deleted);
        DiaryFixture fx;
        fx.action(1, QStringLiteral("JS"), isoDay(1), 0, QStringLiteral("Call"));
        CDiaryActionPersonnelView view;
        view.OnInitialUpdate();
        selectRows(view, {0});
        onModal<CReassignActionDlg>([&](CReassignActionDlg* dlg) {
            auto* users = dlg->GetDlgItem<QComboBox>(CReassignActionDlg::IDC_NEW_USER);
            users->setCurrentIndex(users->findText(QStringLiteral("CD")));
            // CD goes after the dialog has filled its combo box and CD has been chosen, so the
            // choice on screen is stale and the save itself has to notice.
            if (deleted)
                fx.exec(QStringLiteral("DELETE FROM [Users] WHERE [Initials] = 'CD'"));
            dlg->GetDlgItem<QPushButton>(IDOK)->click();
        });
        view.OnReassign();
        QCOMPARE(fx.messages, deleted ? QStringList{"This user has been deleted by another user."} : QStringList());
        CLongTotalSet set;
        QVERIFY(OpenSet(QStringLiteral("SELECT COUNT(*) AS [Total] FROM [Action_Diary_Personnel] WHERE [UserID] = 'JS'"),
                        &set, CRecordset::forwardOnly, CRecordset::readOnly));
        // Counted for JS, the old owner: 1 means that the action was left with him, 0 that it
        // moved away.
        QCOMPARE(set.m_Total, deleted ? 1L : 0L);
    }

    // Delete asks first; No keeps everything, Yes removes the selected rows from the diary and
    // the list. The commands that need a row grey once the list is empty.
    void deleteSelected()
    {
        DiaryFixture fx;
        for (long id : {1, 2, 3})
            fx.action(id, QStringLiteral("JS"), isoDay(int(id)), 0, QStringLiteral("Call"));
        CDiaryActionPersonnelView view;
        view.OnInitialUpdate();
        // With nothing selected, the command must stop before its question. The comparison below
        // expects the one message and no question after it.
        view.GetList()->clearSelection();
        view.OnDelete();
        QCOMPARE(fx.messages, QStringList{"Please select a line."});
        // Positions 0 and 2 are actions 1 and 3, since the list runs by date and the dates follow
        // the ids.
        selectRows(view, {0, 2});
        // Cleared because the next comparison is of the whole list, which would otherwise still
        // hold the message about selecting a line.
        fx.messages.clear();
        fx.answer = IDNO;
        view.OnDelete();
        QCOMPARE(fx.messages, QStringList{"Are you sure you wish to delete the selected items?"});
        QCOMPARE(fx.ids(), (QList<long>{1, 2, 3}));
        fx.answer = IDYES;
        view.OnDelete();
        QCOMPARE(fx.ids(), QList<long>{2});
        QCOMPARE(view.GetList()->GetRowCount(), 1);
        // The row left is action 2, due two days from today. Comparing its date shows that the
        // list dropped the right rows and not merely the right number of them.
        QCOMPARE(column(view, 0), QStringList{QDate::currentDate().addDays(2).toString(QStringLiteral("dd/MM/yyyy"))});
        // Checked while a row remains, so that the disabled state expected further down can be put
        // down to the empty list.
        for (int id : {CDiaryActionPersonnelView::IDC_DELETE, CDiaryActionPersonnelView::IDC_SELECT})
            QVERIFY(view.GetDlgItem(id)->isEnabled());
        selectRows(view, {0});
        view.OnDelete();
        QCOMPARE(fx.ids(), QList<long>{});
        for (int id : {CDiaryActionPersonnelView::IDC_DELETE, CDiaryActionPersonnelView::IDC_EDIT,
                       CDiaryActionPersonnelView::IDC_REASSIGN, CDiaryActionPersonnelView::IDC_SELECT})
            QVERIFY(!view.GetDlgItem(id)->isEnabled());
    }

    // Another administrator deletes the user while his diary is open: its Delete and
    // Reassign change nothing and tell him he no longer has a login.
    void aDeletedUserChangesNoAction_data()
    {
        QTest::addColumn<bool>("reassign");
        QTest::newRow("delete: refused") << false;
        QTest::newRow("reassign: refused") << true;
    }
    void aDeletedUserChangesNoAction()
    {
        QFETCH(bool, reassign);
        DiaryFixture fx;
        for (long id : {1, 2})
            fx.action(id, QStringLiteral("JS"), isoDay(int(id)), 0, QStringLiteral("Call"));
        // The checks are running before the user's row is deleted below; the message about the
        // lost login that this test looks for depends on them.
        fx.app->StartLoginChecks();
        CDiaryActionPersonnelView view;
        view.OnInitialUpdate();
        selectRows(view, {0});
        // Deleted after the list was read and the row selected, so the window still offers its
        // commands on data it read while the user existed.
        fx.exec(QStringLiteral("DELETE FROM [Users] WHERE [Initials] = 'JS'"));
        fx.answer = IDYES;
        deleteOrReassignToCD(view, reassign);
        // Searched for rather than compared whole, because Delete also leaves its question among
        // the messages. On failure all the messages are printed, joined by a bar.
        QVERIFY2(fx.messages.contains(CKybApp::LostLoginMessage()), qPrintable(fx.messages.join(QLatin1Char('|'))));
        // Read as another user: his program reads nothing more.
        const std::unique_ptr<CDatabase> other = TestDb::open(fx.app->GetDataSourceName());
        OdbcStatement st(*other);
        // This statement goes straight to the connection and not through a record set, so its text
        // is passed through rewrite first.
        st.execDirect(other->rewrite(QStringLiteral(
            "SELECT [ActionID] FROM [Action_Diary_Personnel] WHERE [UserID] = 'JS' ORDER BY [ActionID]")));
        QList<long> ids;
        // Columns of the result are counted from 1, and ActionID is the only one selected. Both
        // ids must come back: the command may touch neither the selected action nor the other.
        while (st.fetch())
            ids << st.getText(1).toLong();
        QCOMPARE(ids, (QList<long>{1, 2}));
    }

    // Delete and Reassign find each row by the action and the employee the list read: an
    // action another user deleted meanwhile, whose id another user's new action for another
    // employee took (as ids once were given again), is not deleted or reassigned for him; the
    // user is told and the list shows what is stored.
    void staleRowsActOnNoOtherAction_data()
    {
        QTest::addColumn<bool>("reassign");
        // The employee of the action the list reads, with 0 for a general action linked to nobody.
        // Both are tried because the row has to be told apart from its successor by this value
        // too.
        QTest::addColumn<long>("empid");
        QTest::newRow("delete, an employee's action: refused") << false << 12L;
        QTest::newRow("delete, a general action: refused") << false << 0L;
        QTest::newRow("reassign, an employee's action: refused") << true << 12L;
        QTest::newRow("reassign, a general action: refused") << true << 0L;
    }
    void staleRowsActOnNoOtherAction()
    {
        QFETCH(bool, reassign);
        QFETCH(long, empid);
        DiaryFixture fx;
        // Action 1 is never changed by the other user and is selected along with the stale row. It
        // must also survive, so one stale row is enough to refuse the whole command.
        fx.action(1, QStringLiteral("JS"), isoDay(1), 14, QStringLiteral("Call"));
        fx.action(2, QStringLiteral("JS"), isoDay(2), empid, QStringLiteral("Call"));
        CDiaryActionPersonnelView view;
        view.OnInitialUpdate();
        QCOMPARE(view.GetList()->GetRowCount(), 2);
        selectRows(view, {0, 1});
        // From here the list is out of date: its second row still describes the old action 2,
        // while the table is about to hold a different action under that id.
        fx.exec(QStringLiteral("DELETE FROM [Action_Diary_Personnel] WHERE [ActionID] = 2"));
        // The new employee differs from the old one in every case: 12 becomes 14, and 0 becomes
        // 12. An id match alone would therefore hit the wrong action, while the id and employee
        // together find nothing.
        fx.action(2, QStringLiteral("JS"), isoDay(3), empid == 0 ? 12 : 14, QStringLiteral("Visit"));
        fx.answer = IDYES;
        deleteOrReassignToCD(view, reassign);
        // Only the last message matters, as Delete's question comes before it. With no messages,
        // value(-1) returns an empty string instead of reading outside the list, so the test fails
        // cleanly.
        QCOMPARE(fx.messages.value(fx.messages.size() - 1),
                 QStringLiteral("This action is no longer available. It may have been deleted by you or another user."));
        QCOMPARE(fx.ids(), (QList<long>{1, 2}));
        CLongTotalSet set;
        QVERIFY(OpenSet(QStringLiteral("SELECT COUNT(*) AS [Total] FROM [Action_Diary_Personnel] WHERE [UserID] = 'JS'"),
                        &set, CRecordset::forwardOnly, CRecordset::readOnly));
        // Both actions still belong to JS: neither the stale row nor the good one was deleted or
        // handed to CD.
        QCOMPARE(set.m_Total, 2L);
        // The second cell now reads Visit where the list had Call, which shows that the refusal
        // was followed by a fresh reading of the table.
        QCOMPARE(column(view, 2), (QStringList{"Call", "Visit"}));
    }

    // A new action goes to the top of the list whatever the order, with its cells as saved.
    void addPutsTheActionOnTop()
    {
        DiaryFixture fx;
        // Visit has to be among the valid actions before the sheet opens, because the test picks
        // it by its text in the sheet's combo box.
        fx.exec(QStringLiteral("INSERT INTO [validPersonnelAction] ([Action], [InUse]) VALUES ('Visit', TRUE)"));
        // One action lies three days back and the other five days ahead, so a new one dated today
        // would sort between them. Finding it in row 0 therefore cannot be the work of the date
        // order.
        fx.action(1, QStringLiteral("JS"), isoDay(-3), 0, QStringLiteral("Call"));
        fx.action(2, QStringLiteral("JS"), isoDay(5), 12, QStringLiteral("Call"));
        CDiaryActionPersonnelView view;
        view.OnInitialUpdate();
        QCOMPARE(view.GetList()->GetRowCount(), 2);
        QString title;
        onModal<CDiaryActionSheet>([&](CDiaryActionSheet* sheet) {
            title = sheet->windowTitle();
            auto& page = sheet->m_mainPage;
            // Only the action and the time are entered. The date and the user expected in the row
            // further down, today and JS, are what the sheet offered by itself.
            page.GetDlgItem<QComboBox>(CDiaryActionMainPage::IDC_ACTION)->setCurrentText(QStringLiteral("Visit"));
            page.SetDlgItemText(CDiaryActionMainPage::IDC_TIME, QStringLiteral("09:15"));
            sheet->GetButton(IDOK)->click();
        });
        view.OnAdd();
        QCOMPARE(title, QStringLiteral("Add Action"));
        // The new action got id 3, the next after the two stored, which also proves that it was
        // saved and not just shown.
        QCOMPARE(fx.ids(), (QList<long>{1, 2, 3}));
        const QStringList top{QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")), "09:15", "Visit", "JS", "",
                              "Yes", ""};
        QStringList cells;
        // Columns 0 to 6 are compared as one list, so a value that slipped into a neighbouring
        // column is caught. The employee cell is empty because the action is linked to nobody.
        for (int col = 0; col < 7; ++col)
            cells << view.GetList()->GetCellText(0, col);
        QCOMPARE(cells, top);
        QCOMPARE(column(view, 2), (QStringList{"Visit", "Call", "Call"}));
        // Row 2 is action 2, moved down by the new row. Its employee is shown as the id and the
        // name, where the general action has an empty cell.
        QCOMPARE(view.GetList()->GetCellText(2, 4), QStringLiteral("12 - Anna Smith"));
        QVERIFY(fx.messages.isEmpty());
    }

    // A heading sorts by its column, ascending when it differs from the last one clicked and
    // the other way when clicked again; Notes sorts by the date.
    void columnSorting()
    {
        // The dates are two days ahead, today and tomorrow for ids 1, 2 and 3, so the first order
        // by date is 2, 3, 1: Visit, Appraisal, Call. It differs from both the id order and the
        // alphabetical one.
        DiaryFixture fx;
        fx.action(1, QStringLiteral("JS"), isoDay(2), 0, QStringLiteral("Call"));
        fx.action(2, QStringLiteral("JS"), isoDay(0), 0, QStringLiteral("Visit"));
        fx.action(3, QStringLiteral("JS"), isoDay(1), 0, QStringLiteral("Appraisal"));
        CDiaryActionPersonnelView view;
        view.OnInitialUpdate();
        QCOMPARE(column(view, 2), (QStringList{"Visit", "Appraisal", "Call"}));
        // Each entry is a click and the order expected after it, and the clicks build on each
        // other. The first on column 2 gives A to Z, the second reverses it. Column 6 then starts
        // ascending again, by date from today to two days ahead, and its second click turns that
        // round.
        const QList<std::pair<int, QStringList>> clicks{
            {3, {"Call", "Visit", "Appraisal"}},  // one user: the ids' order
            {2, {"Appraisal", "Call", "Visit"}},
            {2, {"Visit", "Call", "Appraisal"}},
            {6, {"Visit", "Appraisal", "Call"}},
            {6, {"Call", "Appraisal", "Visit"}},
        };
        for (const auto& [col, order] : clicks) {
            view.OnColumnClick(col);
            QCOMPARE(column(view, 2), order);
        }
        // The last click was the second on column 6, so the view must remember that column with
        // the descending direction.
        QVERIFY(!view.m_bAscending);
        QCOMPARE(view.m_nSortColumn, 6);
    }

    // A system action whose diary parameter is off is not listed.
    void hiddenSystemActions()
    {
        DiaryFixture fx;
        fx.action(1, QStringLiteral("JS"), isoDay(0), 12, QStringLiteral("Appraisal"));
        fx.action(2, QStringLiteral("JS"), isoDay(0), 12, QStringLiteral("Benefit"));
        fx.action(3, QStringLiteral("JS"), isoDay(0), 0, QStringLiteral("Call"));
        // A reference to parameters shared by the whole program, so the change below reaches the
        // view. A full copy is kept to put them back.
        CSystemParameters& parameters = GetSystemParameters();
        const CSystemParameters kept = parameters;
        parameters.m_Diary_VP_Appraisal = false;
        CDiaryActionPersonnelView view;
        view.OnInitialUpdate();
        const QStringList listed = column(view, 2);
        // Restored before the comparison, because a failing QCOMPARE returns from the function at
        // once and would leave the parameter off for the tests that follow.
        parameters = kept;
        // Only Appraisal is missing: Benefit has its own parameter, left alone here, and Call is
        // not hidden either.
        QCOMPARE(listed, (QStringList{"Benefit", "Call"}));
    }

    // The filter's dates: an invalid date or a range that ends before it starts keeps the
    // sheet open with its message; an open start with an end is a range.
    void filterDates_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        // An empty message stands for a filter that is accepted. The checks derive the rest from
        // it: whether the sheet stays open, and whether the view takes the dates.
        QTest::addColumn<QString>("message");
        QTest::newRow("start after end") << "10/03/2024" << "09/03/2024" << "Invalid Date Range.";
        QTest::newRow("no such start") << "31/02/2024" << "09/03/2024" << "Invalid Start Date.";
        QTest::newRow("no such end") << "01/03/2024" << "32/03/2024" << "Invalid End Date.";
        QTest::newRow("no start") << "" << "09/03/2024" << "";
        QTest::newRow("one day") << "09/03/2024" << "09/03/2024" << "";
    }
    void filterDates()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, message);
        DiaryFixture fx;
        CDiaryActionPersonnelView view;
        view.OnInitialUpdate();
        bool keptOpen = false;
        bool onDates = false;
        onModal<CDiaryActionPersonnelFilterSheet>([&](CDiaryActionPersonnelFilterSheet* sheet) {
            sheet->SetActivePage(&sheet->m_datePage);
            auto& page = sheet->m_datePage;
            page.GetDlgItem<QAbstractButton>(CDiaryActionPersonnelFilterDatePage::IDC_BETWEEN)->click();
            page.SetDlgItemText(CDiaryActionPersonnelFilterDatePage::IDC_START, start);
            page.SetDlgItemText(CDiaryActionPersonnelFilterDatePage::IDC_END, end);
            sheet->GetButton(IDOK)->click();
            // An accepted sheet is already closed when click() returns. A refused one has to be
            // cancelled here, or OnFilter would never come back.
            keptOpen = sheet->isVisible();
            if (keptOpen) {
                // Noted before Cancel, while the sheet still has an active page: after a refusal
                // the user should be looking at the dates he must correct.
                onDates = sheet->GetActivePage() == &page;
                sheet->GetButton(IDCANCEL)->click();
            }
        });
        view.OnFilter();
        QCOMPARE(keptOpen, !message.isEmpty());
        QCOMPARE(onDates, keptOpen);
        QCOMPARE(fx.messages, message.isEmpty() ? QStringList{} : QStringList{message});
        // Turns a date as typed into the form the view keeps: 09/03/2024 becomes 2024-03-09. An
        // empty date stays empty, which is the case of the open start.
        const auto stored = [](const QString& shown) {
            return shown.isEmpty() ? QString() : QDate::fromString(shown, QStringLiteral("dd/MM/yyyy")).toString(Qt::ISODate);
        };
        if (message.isEmpty()) {
            QCOMPARE(view.m_strStartDate, stored(start));
            QCOMPARE(view.m_strEndDate, stored(end));
            // The option stays Between even when the start is empty, so an end date alone is not
            // turned into another kind of filter.
            QCOMPARE(view.m_nDateOption, int(CDiaryActionPersonnelFilterDatePage::Between));
        } else {
            // After a refusal and Cancel, the view must still have the end date it opened with,
            // six days from today, and nothing of what was typed.
            QCOMPARE(view.m_strEndDate, isoDay(6));
        }
    }

    // Select opens each linked employee once at the page of the action, an employee already
    // open too; an action linked to nobody is said once, an employee gone since the list was
    // read is said and passed over.
    void selectOpensTheEmployees()
    {
        DiaryFixture fx;
        DiaryWindows windows(fx);
        // Employee 16 exists while the list is read, so his action is listed with a link. He is
        // deleted afterwards, which makes the link stale.
        fx.exec(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname], [FirstName]) VALUES (16, 'Gone', 'Al')"));
        fx.action(1, QStringLiteral("JS"), isoDay(0), 12, QStringLiteral("Appraisal"));
        fx.action(2, QStringLiteral("JS"), isoDay(1), 0, QStringLiteral("Call"));
        fx.action(3, QStringLiteral("JS"), isoDay(2), 14, QStringLiteral("Call"));
        fx.action(4, QStringLiteral("JS"), isoDay(3), 0, QStringLiteral("Visit"));
        fx.action(5, QStringLiteral("JS"), isoDay(4), 16, QStringLiteral("Call"));
        // Opens employee 12 beforehand and keeps his document, so that the test can tell a reused
        // window from a second one. The check below shows that he starts on the first page, index
        // 0.
        OpenEmployeeRecord(12, -1);
        CEmpDoc* first = FindOpenEmployeeDoc(12);
        QVERIFY(first);
        QCOMPARE(first->GetEmpView()->GetSheet()->GetActiveIndex(), 0);
        CDiaryActionPersonnelView view;
        view.OnInitialUpdate();
        fx.exec(QStringLiteral("DELETE FROM [Employee] WHERE [empid] = 16"));
        // In date order the rows belong to 12, nobody, 14, nobody and 16. The two rows without an
        // employee must give one message between them.
        selectRows(view, {0, 1, 2, 3, 4});
        view.OnSelectEmployees();
        QCOMPARE(fx.messages, (QStringList{"At least one of the selected actions is not linked to an employee.",
                                           "Employee 16 is no longer available. It may have been deleted by you or "
                                           "another user."}));
        // The same pointer as before: the record that was open is used again and not opened twice.
        QVERIFY(FindOpenEmployeeDoc(12) == first);
        // The open record was moved from its first page to the one captioned with string 324,
        // because its action is an Appraisal. Employee 14, reached through a Call, stays on the
        // first page.
        QCOMPARE(first->GetEmpView()->GetSheet()->GetActivePage()->GetCaption(), LoadResString(324));
        CEmpDoc* second = FindOpenEmployeeDoc(14);
        QVERIFY(second);
        QCOMPARE(second->GetEmpView()->GetSheet()->GetActiveIndex(), 0);
        // The row that failed left no half-opened record behind, and the message above was all
        // that came of it.
        QVERIFY(!FindOpenEmployeeDoc(16));

        fx.messages.clear();
        view.GetList()->clearSelection();
        view.OnSelectEmployees();
        QCOMPARE(fx.messages, QStringList{"Please select a line."});
    }

    // At start-up the diary opens only for a user with open actions of his own; later it
    // opens always, for the employee it is asked for.
    void opening_data()
    {
        QTest::addColumn<QString>("actions"); // "user:closed" pairs
        QTest::addColumn<bool>("startUp");
        QTest::addColumn<bool>("opens");
        QTest::newRow("start-up, no actions") << "" << true << false;
        QTest::newRow("start-up, closed and others' only") << "JS:1,AB:0" << true << false;
        QTest::newRow("start-up, one open") << "AB:0,JS:0" << true << true;
        QTest::newRow("later, no actions") << "" << false << true;
    }
    void opening()
    {
        QFETCH(QString, actions);
        QFETCH(bool, startUp);
        QFETCH(bool, opens);
        DiaryFixture fx;
        DiaryWindows windows(fx);
        long id = 0;
        // SkipEmptyParts matters for the empty string, which would otherwise give one action with
        // an empty user. JS:1,AB:0 makes action 1 closed for JS and action 2 open for AB.
        for (const QString& action : actions.split(QLatin1Char(','), Qt::SkipEmptyParts))
            fx.action(++id, action.section(QLatin1Char(':'), 0, 0), isoDay(0), 0, QStringLiteral("Call"),
                      action.endsWith(QLatin1String(":1")));
        // The start-up call passes false and no employee; the later call passes true and employee
        // 14, who must turn up in the view's filter below.
        OpenPersonnelActionDiary(!startUp, startUp ? 0 : 14);
        QCOMPARE(windows.diaries(), size_t(opens ? 1 : 0));
        if (!opens)
            return;
        // The cast gives null if the template's first view is of another class, and the check
        // after it stops the test before the pointer is used.
        auto* view = dynamic_cast<CDiaryActionPersonnelView*>(
            windows.app->GetDocTemplate(QStringLiteral("CDiaryActionPersonnelView"))->GetDocuments().front()->GetViews().front());
        QVERIFY(view);
        QCOMPARE(view->GetDocument()->GetTitle(), QStringLiteral("Personnel Action Diary"));
        // Employee 0 means that the diary is not limited to one employee; opened later, it keeps
        // the employee it was asked for. The user filter is JS either way.
        QCOMPARE(view->m_nEmpFilter, startUp ? 0L : 14L);
        QCOMPARE(view->m_strUserFilter, QStringLiteral("JS"));
    }

    // The access window lists every user but ADMIN; its dialog ticks the diaries granted and
    // saves exactly the ticked ones of users that still exist.
    void diaryAccess()
    {
        DiaryFixture fx;
        fx.exec(QStringLiteral("INSERT INTO [Users] ([Initials], [UserName]) VALUES ('EF', 'EF')"));
        // The UserID is the one who may look and Diary is whose diary it is: JS may see AB's. The
        // next row, CD seeing JS's, is another user's grant and must not appear as a tick for JS.
        fx.exec(QStringLiteral("INSERT INTO [Action_Diary_Access] ([UserID], [Diary]) VALUES ('JS', 'AB')"));
        fx.exec(QStringLiteral("INSERT INTO [Action_Diary_Access] ([UserID], [Diary]) VALUES ('CD', 'JS')"));
        CDiaryAccessView view;
        view.OnInitialUpdate();
        auto* users = view.GetDlgItem<QListWidget>(CDiaryAccessView::IDC_LIST);
        QStringList listed;
        for (int row = 0; row < users->count(); ++row)
            listed << users->item(row)->text();
        QVERIFY2(!listed.contains(QStringLiteral("ADMIN")), qPrintable(listed.join(',')));
        QCOMPARE(listed, (QStringList{"AB", "CD", "EF", "JS"}));
        QCOMPARE(users->currentRow(), 0);

        // Row 3 is JS in the order just checked: AB, CD, EF, JS.
        users->setCurrentRow(3);
        QString label;
        QStringList offered, ticked;
        bool closed = false;
        onModal<CDiaryAccessDlg>([&](CDiaryAccessDlg* dlg) {
            label = dlg->GetDlgItemText(CDiaryAccessDlg::IDC_USER);
            auto* diaries = dlg->GetDlgItem<QListWidget>(CDiaryAccessDlg::IDC_DIARIES);
            for (int row = 0; row < diaries->count(); ++row) {
                offered << diaries->item(row)->text();
                // The tick is read before the same loop changes it, so ticked holds the state the
                // dialog opened with.
                if (diaries->item(row)->checkState() == Qt::Checked)
                    ticked << diaries->item(row)->text();
                // AB untaken, CD and EF ticked.
                diaries->item(row)->setCheckState(row == 0 ? Qt::Unchecked : Qt::Checked);
            }
            // EF is deleted while he is ticked in the dialog. The save must leave him out and
            // still succeed, which the closed dialog shows.
            fx.exec(QStringLiteral("DELETE FROM [Users] WHERE [Initials] = 'EF'")); // meanwhile
            dlg->GetDlgItem<QPushButton>(IDOK)->click();
            closed = !dlg->isVisible();
            if (!closed)
                dlg->GetDlgItem<QPushButton>(IDCANCEL)->click();
        });
        view.OnUpdate();
        QCOMPARE(label, QStringLiteral("User: JS"));
        // The user's own diary is not among those offered, as he needs no grant for it.
        QCOMPARE(offered, (QStringList{"AB", "CD", "EF"}));
        QCOMPARE(ticked, QStringList{"AB"});
        QVERIFY(closed);
        // Read back through the filter page, which is where the grants take effect: AB was
        // unticked, EF no longer exists, so CD is left together with JS himself.
        QCOMPARE(CDiaryActionPersonnelFilterMainPage::UsersOffered(QStringLiteral("JS")), (QStringList{"CD", "JS"}));

        // A user deleted since the window listed him is refused.
        users->setCurrentRow(2);
        // Row 2 is EF, still listed because the window has not been read again. No handler is set,
        // as no dialog should open. The messages were not cleared before, so the comparison also
        // shows that the earlier save said nothing.
        view.OnUpdate();
        QCOMPARE(fx.messages,
                 QStringList{"This user is no longer available. It may have been deleted by another user."});
    }

    // Another administrator's save of the user's access comes while the dialog stands: this
    // save is refused in words and the access stays as he left it.
    void diaryAccessSavedOverAnotherUsersChange_data()
    {
        // SQL run as the other user while the dialog is open; an empty list is the control case,
        // in which the save must go through.
        QTest::addColumn<QStringList>("otherUser");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("accessAfter");
        QTest::newRow("nobody else: saved") << QStringList{} << QString() << QStringList{"AB", "CD", "EF"};
        QTest::newRow("tick cleared by another: refused, it stays cleared")
            << QStringList{QStringLiteral("DELETE FROM [Action_Diary_Access] WHERE [UserID] = 'JS' AND [Diary] = 'CD'")}
            << QStringLiteral("The record has been changed or deleted by another user since it was read. Close the "
                              "window and open the record again.")
            << QStringList{"AB"};
        // Both tables are changed, as deleting a user takes his grants along. The expected access
        // is empty: the save must not write grants back for a user who is gone.
        QTest::newRow("user deleted by another: refused, nothing written")
            << QStringList{QStringLiteral("DELETE FROM [Users] WHERE [Initials] = 'JS'"),
                           QStringLiteral("DELETE FROM [Action_Diary_Access] WHERE [UserID] = 'JS' OR [Diary] = 'JS'")}
            << QStringLiteral("This user is no longer available. It may have been deleted by another user.")
            << QStringList{};
    }
    void diaryAccessSavedOverAnotherUsersChange()
    {
        QFETCH(QStringList, otherUser);
        QFETCH(QString, message);
        QFETCH(QStringList, accessAfter);
        DiaryFixture fx;
        fx.exec(QStringLiteral("INSERT INTO [Users] ([Initials], [UserName]) VALUES ('EF', 'EF')"));
        fx.exec(QStringLiteral("INSERT INTO [Action_Diary_Access] ([UserID], [Diary]) VALUES ('JS', 'AB')"));
        fx.exec(QStringLiteral("INSERT INTO [Action_Diary_Access] ([UserID], [Diary]) VALUES ('JS', 'CD')"));
        CDiaryAccessView view;
        view.OnInitialUpdate();
        // Row 3 is JS, since the users are listed as AB, CD, EF, JS.
        view.GetDlgItem<QListWidget>(CDiaryAccessView::IDC_LIST)->setCurrentRow(3);
        bool closed = false;
        onModal<CDiaryAccessDlg>([&](CDiaryAccessDlg* dlg) {
            auto* diaries = dlg->GetDlgItem<QListWidget>(CDiaryAccessDlg::IDC_DIARIES);
            // Run after the dialog has read the grants, so its ticks for AB and CD are those of
            // the earlier state.
            for (const QString& sql : otherUser)
                fx.exec(sql);
            // Item 2 is EF because JS himself is left out of AB, CD, EF. The tick gives the save
            // something to write, so a refusal can be seen in the stored rows.
            diaries->item(2)->setCheckState(Qt::Checked); // EF
            fx.messages.clear();
            dlg->GetDlgItem<QPushButton>(IDOK)->click();
            closed = !dlg->isVisible();
            if (!closed)
                dlg->GetDlgItem<QPushButton>(IDCANCEL)->click();
        });
        view.OnUpdate();
        QCOMPARE(closed, message.isEmpty());
        QCOMPARE(fx.messages, message.isEmpty() ? QStringList{} : QStringList{message});
        // The first entry of the result is not one of the rows, so mid(1) drops it before
        // comparing. In the refused case with CD cleared, AB alone is left: neither the stale CD
        // tick nor the new EF tick was stored.
        QCOMPARE(ListFromQuery(QStringLiteral("SELECT [Diary] AS [keyfield] FROM [Action_Diary_Access] WHERE [UserID] = 'JS' "
                                              "ORDER BY [Diary]"))
                     .mid(1),
                 accessAfter);
    }

    // A save whose transaction cannot begin (here the administrator's own login found gone:
    // nothing more of his is stored) says why and stores nothing; the dialog stands as ticked.
    void diaryAccessRefusedAtItsBeginSaysWhy()
    {
        DiaryFixture fx;
        fx.exec(QStringLiteral("INSERT INTO [Users] ([Initials], [UserName]) VALUES ('EF', 'EF')"));
        fx.exec(QStringLiteral("INSERT INTO [Action_Diary_Access] ([UserID], [Diary]) VALUES ('JS', 'AB')"));
        CDiaryAccessView view;
        view.OnInitialUpdate();
        view.GetDlgItem<QListWidget>(CDiaryAccessView::IDC_LIST)->setCurrentRow(3);
        const QString why = QStringLiteral("You no longer have a login to the database, so this could not be stored.");
        // The refusal is set for the whole program, so the guard lifts it even when a failing
        // check returns early. Without that, later tests could not write either.
        auto writesAgain = qScopeGuard([] { ProgramEnd::ClearWriteRefusal(); });
        // Starts as true, the opposite of what is expected, so the test also fails if the dialog
        // never opened.
        bool closed = true;
        onModal<CDiaryAccessDlg>([&](CDiaryAccessDlg* dlg) {
            dlg->GetDlgItem<QListWidget>(CDiaryAccessDlg::IDC_DIARIES)->item(2)->setCheckState(Qt::Checked); // EF
            fx.messages.clear();
            // Set once the dialog is open and ticked, just before OK, so that the opening is not
            // affected and the refusal meets the save as it begins.
            ProgramEnd::RefuseWrites(why);
            dlg->GetDlgItem<QPushButton>(IDOK)->click();
            closed = !dlg->isVisible();
            // Lifted as soon as the result is known, so that closing the dialog and the checks
            // afterwards run under normal conditions.
            ProgramEnd::ClearWriteRefusal();
            if (!closed)
                dlg->GetDlgItem<QPushButton>(IDCANCEL)->click();
        });
        view.OnUpdate();
        QVERIFY(!closed);
        QCOMPARE(fx.messages, QStringList{why});
        QCOMPARE(ListFromQuery(QStringLiteral("SELECT [Diary] AS [keyfield] FROM [Action_Diary_Access] WHERE [UserID] = 'JS' "
                                              "ORDER BY [Diary]"))
                     .mid(1),
                 QStringList{"AB"});
    }

    // A diary granted while another administrator's delete of its user is under way (his
    // program has deleted the user and the grants of his diary, not yet committed): the grant
    // waits for him and then finds the user gone, so that no grant outlives its diary's user.
    void grantWhileTheDiarysUserIsBeingDeleted()
    {
        // The test needs two transactions open side by side, one waiting for a lock held by the
        // other.
        if (!TestDb::isPostgres())
            QSKIP("On SQLite the grant's save holds the write lock: the delete waits for it whole");
        DiaryFixture fx;
        fx.exec(QStringLiteral("INSERT INTO [Users] ([Initials], [UserName]) VALUES ('EF', 'EF')"));
        const QString connect = fx.app->GetDataSourceName();
        // Holds a file whose mere existence tells the other process that the save has ended. The
        // directory is removed with this object, so it has to last until that process is finished.
        QTemporaryDir marks;
        const QString saved = marks.filePath(QStringLiteral("saved"));
        std::unique_ptr<OtherUserProcess::Running> deleting;
        QString ready;
        // Runs inside the save and starts the other administrator there. The hook may be called
        // more than once, and the check on deleting keeps it to one process.
        SetSavePauseHook([&] {
            if (deleting)
                return;
            // The class and the slot are given as text, so renaming either means changing these
            // strings too. The three arguments are the ones the slot reads back in the same order:
            // data source, user to delete, and the file to watch for.
            deleting = std::make_unique<OtherUserProcess::Running>(
                QStringLiteral("DiaryWindowCommandsTest"), QStringLiteral("anotherAdministratorDeletesAUserSlowly"),
                QStringList{connect, QStringLiteral("EF"), saved});
            ready = deleting->Ready();
        });
        // The hook holds references to locals of this function. The guard is declared after them
        // and so runs first on the way out, also when a check fails, and no later save can call
        // the hook with dead references.
        auto noPause = qScopeGuard([] { SetSavePauseHook({}); });
        CDiaryAccessView view;
        view.OnInitialUpdate();
        auto* users = view.GetDlgItem<QListWidget>(CDiaryAccessView::IDC_LIST);
        users->setCurrentItem(users->findItems(QStringLiteral("JS"), Qt::MatchExactly).value(0));
        bool closed = false;
        onModal<CDiaryAccessDlg>([&](CDiaryAccessDlg* dlg) {
            auto* diaries = dlg->GetDlgItem<QListWidget>(CDiaryAccessDlg::IDC_DIARIES);
            QListWidgetItem* ef = diaries->findItems(QStringLiteral("EF"), Qt::MatchExactly).value(0);
            QVERIFY(ef);
            ef->setCheckState(Qt::Checked);
            dlg->GetDlgItem<QPushButton>(IDOK)->click();
            closed = !dlg->isVisible();
            if (!closed)
                dlg->GetDlgItem<QPushButton>(IDCANCEL)->click();
        });
        view.OnUpdate();
        {
            // Written after the save has returned and before End is called. The other process
            // waits for a blocked lock or for this file, so it can finish even if the save never
            // had to wait for it.
            QFile mark(saved);
            QVERIFY(mark.open(QIODevice::WriteOnly));
        }
        // Checked before it is used: if the save never reached the hook, no process was started
        // and the pointer is null.
        QVERIFY(deleting);
        QVERIFY2(ready.isEmpty(), qPrintable(ready));
        // An empty text means that the other process passed its own checks; otherwise the text
        // says what failed there.
        const QString theirs = deleting->End();
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        QVERIFY(closed);
        // The delete was committed, and no grant for EF's diary was stored after it. The dialog
        // closed all the same, so the vanished diary did not count as a failed save.
        QCOMPARE(CountRows(QStringLiteral("[Users] WHERE [Initials] = 'EF'")), 0L);
        QCOMPARE(CountRows(QStringLiteral("[Action_Diary_Access] WHERE [Diary] = 'EF'")), 0L);
    }
    // The other administrator of grantWhileTheDiarysUserIsBeingDeleted: deletes the user in a
    // transaction he holds until the grant's save waits for him or has ended.
    void anotherAdministratorDeletesAUserSlowly()
    {
        // As a private slot this is also called in an ordinary run of the tests. Without the three
        // lines that the parent passes, it skips itself.
        const QStringList other = OtherUserProcess::Lines();
        if (other.size() != 3)
            QSKIP("The other administrator of grantWhileTheDiarysUserIsBeingDeleted, run by it");
        // Built on the parent's data source, so both processes work on the same database and their
        // locks meet.
        DiaryFixture fx(other.at(0));
        CUserSet set;
        QVERIFY(OpenSet(QStringLiteral("[Users] where [Users].Initials = '%1'").arg(other.at(1)), &set));
        QVERIFY(!set.IsEOF());
        QVERIFY(fx.db()->BeginTrans()); // the delete joins it, and leaves it to him
        QVERIFY(set.SafeDelete());
        {
            // Written after the delete and before the commit: when the parent goes on, the user's
            // row is already locked by this open transaction.
            QFile ready(qEnvironmentVariable("PERSONNEL_TEST_OTHER_USER_READY"));
            QVERIFY(ready.open(QIODevice::WriteOnly));
            ready.write("ready");
        }
        // A second connection does the watching, apart from the one whose transaction is being
        // held open.
        const auto watch = TestDb::open(other.at(0));
        // Ends on whichever comes first: a waiting lock, which is the meeting the test is after,
        // or the parent's file, which means that the save ended without waiting. The commit below
        // then lets a waiting save go on.
        QVERIFY(TestWait::Until([&] { return TestWait::LockWaiters(*watch) > 0 || QFile::exists(other.at(2)); }));
        QVERIFY(fx.db()->CommitTrans());
        char buffer[256];
        // Keeps the process and its fixture in place until the parent closes the input. The data
        // is thrown away; read gives 0 at the end and a negative number on an error, and both end
        // the loop.
        while (::read(0, buffer, sizeof buffer) > 0) {
        }
    }

    // Another administrator takes away this user's access to AB's diary while his window shows
    // it. The window's next read (a heading clicked) lists none of AB's actions, one AB added
    // after among them; Edit, Delete and Reassign of a row still shown are refused as no longer
    // there, and nothing of AB's diary changes.
    void accessTakenAwayReachesAnOpenWindow_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("heading: none of his diary read") << "heading";
        QTest::newRow("Edit: refused, nothing shown") << "edit";
        QTest::newRow("Delete: refused") << "delete";
        QTest::newRow("Reassign: refused") << "reassign";
    }
    void accessTakenAwayReachesAnOpenWindow()
    {
        QFETCH(QString, command);
        DiaryFixture fx;
        fx.exec(QStringLiteral("INSERT INTO [Action_Diary_Access] ([UserID], [Diary]) VALUES ('JS', 'AB')"));
        const QString today = isoDay(0);
        fx.action(1, QStringLiteral("AB"), today, 0, QStringLiteral("A1"));
        fx.action(2, QStringLiteral("AB"), today, 0, QStringLiteral("A2"));
        fx.action(3, QStringLiteral("JS"), today, 0, QStringLiteral("A3"));
        CDiaryActionPersonnelView view;
        view.OnInitialUpdate();
        // The view opens on the user's own diary. The filter is set directly and the list read
        // again, as if he had chosen AB's diary.
        view.m_strUserFilter = QStringLiteral("AB");
        view.FillList();
        QCOMPARE(column(view, 2), (QStringList{"A1", "A2"}));
        // Done by a real second process through the access window, so this program's window hears
        // nothing of the change and has to find it in the database.
        const QString theirs = OtherUserProcess::Run(QStringLiteral("DiaryWindowCommandsTest"),
                                                     QStringLiteral("anotherAdministratorTakesDiaryAccessAway"),
                                                     {fx.app->GetDataSourceName(), QStringLiteral("JS")});
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        // Makes sure that the grant is really gone; otherwise the checks below would test a window
        // that still has its access.
        QCOMPARE(CountRows(QStringLiteral("[Action_Diary_Access]")), 0L);
        // Added after the grant was taken away, so a fresh reading that still let AB's diary
        // through would show this action as well.
        fx.action(4, QStringLiteral("AB"), today, 0, QStringLiteral("A4"));
        // The action types and then the users, each in id order, joined into one list: A1, A2, A3,
        // A4, AB, AB, JS, AB. Types alone would miss a reassignment, which changes only the user.
        const auto stored = [] {
            return ListFromQuery(QStringLiteral("SELECT [ActionType] AS [keyfield] FROM [Action_Diary_Personnel] "
                                                "ORDER BY [ActionID]"))
                       .mid(1) +
                   ListFromQuery(QStringLiteral("SELECT [UserID] AS [keyfield] FROM [Action_Diary_Personnel] "
                                                "ORDER BY [ActionID]"))
                       .mid(1);
        };
        const QStringList before = stored();
        fx.messages.clear();
        if (command == QLatin1String("heading")) {
            view.OnColumnClick(2);
            QCOMPARE(column(view, 2), QStringList{});
            QCOMPARE(fx.messages, QStringList{});
        } else {
            // Row 0 is A1, still on screen from the reading made while the access stood.
            selectRows(view, {0});
            bool sheetShown = false;
            if (command == QLatin1String("edit")) {
                // The handler accepts a null sheet, for the expected case in which Edit opens
                // none. If a sheet does open, it is noted and cancelled so that OnEdit can return.
                onModal<CDiaryActionSheet>([&sheetShown](CDiaryActionSheet* sheet) {
                    if (!sheet)
                        return;
                    sheetShown = true;
                    sheet->GetButton(IDCANCEL)->click();
                });
                view.OnEdit();
                // Handles what is still queued while sheetShown is in scope, since the handler
                // writes to it by reference.
                QCoreApplication::processEvents();
            } else {
                deleteOrReassignToCD(view, command == QLatin1String("reassign"));
            }
            QVERIFY(!sheetShown);
            QCOMPARE(fx.messages.value(fx.messages.size() - 1),
                     QStringLiteral("This action is no longer available. It may have been deleted by you or another "
                                    "user."));
            // The refused command read the list again, and AB's rows went with that reading.
            QVERIFY2(!column(view, 2).contains(QStringLiteral("A1")), qPrintable(column(view, 2).join(',')));
        }
        QCOMPARE(stored(), before);
    }
    // The other administrator of accessTakenAwayReachesAnOpenWindow: takes away every diary
    // the user was given, through the diary access window.
    void anotherAdministratorTakesDiaryAccessAway()
    {
        const QStringList other = OtherUserProcess::Lines();
        // Also called as an ordinary test, where there are no lines from a parent and it skips
        // itself. The two expected are the data source and the user whose access goes.
        if (other.size() != 2)
            QSKIP("The other administrator of accessTakenAwayReachesAnOpenWindow, run by it");
        DiaryFixture fx(other.at(0));
        // Set before the view is made, so that the window works as the administrator and not as
        // JS, whose access is being taken away.
        fx.app->SetUserInitials(QStringLiteral("ADMIN"));
        CDiaryAccessView view;
        view.OnInitialUpdate();
        auto* users = view.GetDlgItem<QListWidget>(CDiaryAccessView::IDC_LIST);
        const QList<QListWidgetItem*> found = users->findItems(other.at(1), Qt::MatchExactly);
        // The user must be found exactly once before first() is used. A failed check here ends
        // this process's test, and the parent gets the reason as text.
        QCOMPARE(found.size(), 1);
        users->setCurrentItem(found.first());
        bool closed = false;
        onModal<CDiaryAccessDlg>([&closed](CDiaryAccessDlg* dlg) {
            auto* diaries = dlg->GetDlgItem<QListWidget>(CDiaryAccessDlg::IDC_DIARIES);
            // Each tick is cleared, whoever it was for, so the test that starts this needs no
            // knowledge of which diaries were granted.
            for (int row = 0; row < diaries->count(); ++row)
                diaries->item(row)->setCheckState(Qt::Unchecked);
            dlg->GetDlgItem<QPushButton>(IDOK)->click();
            closed = !dlg->isVisible();
            if (!closed)
                dlg->GetDlgItem<QPushButton>(IDCANCEL)->click();
        });
        view.OnUpdate();
        QVERIFY(closed);
        QCOMPARE(fx.messages, QStringList{});
    }

    // Rights the database refuses to change stay as they were; the refusal is shown once the
    // transaction is over, not while it holds the rows, and the dialog stays for another try.
    void refusedDiaryAccessKeepsTheRights()
    {
        DiaryFixture fx;
        fx.exec(QStringLiteral("INSERT INTO [Action_Diary_Access] ([UserID], [Diary]) VALUES ('JS', 'AB')"));
        // Makes the database itself refuse deletions from this table, with a text that can be
        // recognised in the message. Inserts are not refused, so a save that was half kept would
        // leave a trace.
        TableFaults::RefuseChanges(*fx.db(), QStringLiteral("Action_Diary_Access"), QStringLiteral("DELETE"),
                                   QStringLiteral("rights are kept"));
        CDiaryAccessView view;
        view.OnInitialUpdate();
        auto* users = view.GetDlgItem<QListWidget>(CDiaryAccessView::IDC_LIST);
        const QList<QListWidgetItem*> js = users->findItems(QStringLiteral("JS"), Qt::MatchExactly);
        QCOMPARE(js.size(), 1);
        users->setCurrentItem(js.first());
        bool stayed = false;
        onModal<CDiaryAccessDlg>([&](CDiaryAccessDlg* dlg) {
            auto* diaries = dlg->GetDlgItem<QListWidget>(CDiaryAccessDlg::IDC_DIARIES);
            // AB's tick cleared (a row to delete, which the database refuses), the rest set.
            for (int row = 0; row < diaries->count(); ++row)
                diaries->item(row)->setCheckState(diaries->item(row)->text() == QLatin1String("AB") ? Qt::Unchecked
                                                                                                    : Qt::Checked);
            dlg->GetDlgItem<QPushButton>(IDOK)->click();
            // Read straight after OK and before Cancel, which would close the dialog in any case.
            stayed = dlg->isVisible();
            if (stayed)
                dlg->GetDlgItem<QPushButton>(IDCANCEL)->click();
        });
        view.OnUpdate();
        QVERIFY(stayed);
        // One message and no more: the failure is reported once and not again for each tick.
        QCOMPARE(fx.messages.size(), 1);
        QVERIFY2(fx.messages.first().contains(QStringLiteral("rights are kept")), qPrintable(fx.messages.first()));
        // One row in the whole table means that the newly ticked diary was not stored either, so
        // the insert was undone with the refused delete. The next line makes sure that the row
        // left is the old one.
        QCOMPARE(CountRows(QStringLiteral("[Action_Diary_Access]")), 1L);
        QCOMPARE(CountRows(QStringLiteral("[Action_Diary_Access] WHERE [UserID] = 'JS' AND [Diary] = 'AB'")), 1L);
    }
};

// The class is declared in a source file and uses Q_OBJECT, so the code that moc generates for it
// has to be included here, after the declaration.
PERSONNEL_TEST(DiaryWindowCommandsTest)
#include "tst_DiaryWindowCommands.moc"
