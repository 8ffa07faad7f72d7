/*
 * Runs list pages inside a property sheet, over the same departments, and checks their buttons,
 * wizard steps and deletes. Creating the sheet brings a page to OnInitDialog, where it finds its
 * list and has FillList call back AddRow for the records. DeptPage can be left empty to test the
 * button states, while DatedPage supplies the date, the record lookup and the note id by which a
 * delete finds linked diary actions. Answers that would come from a user or the diary come from
 * hooks, and RecordWindowView counts the saves a wizard's Finish asks for.
 */
#include "ActiveEmpDoc.h"
#include "BasePage.h"
#include "ChildFrm2.h"
#include "DeptFixture.h"
#include "DiaryActionHook.h"
#include "DocTemplate.h"
#include "Document.h"
#include "FrameworkControls.h"
#include "MDIFrameWnd.h"
#include "PropertySheet.h"
#include "Resources.h"
#include "SqlText.h"
#include "TestMain.h"
#include "TestWait.h"
#include "UserEvent.h"
#include "View.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace {

// A list page of departments, as the history pages of the record windows are written.
class DeptPage : public CBasePage
{
public:
    // Null until OnInitDialog has run, so tests use it only after the sheet is created.
    CTypedListCtrl* m_list = nullptr;
    explicit DeptPage(bool fill = true) : CBasePage(9120), m_fill(fill) {}
    bool OnInitDialog() override
    {
        CBasePage::OnInitDialog();
        m_list = GetDlgItem<CTypedListCtrl>(1170);
        m_list->SetColumns(QStringLiteral("Department     ,Description      ,In Use,"));
        DeptSet set;
        // An empty page skips FillList, so it has to ask for its button states itself.
        if (m_fill)
            FillList(QString(), &set, m_list);
        else
            UpdateButtons(m_list);
        return true;
    }
    void AddRow(int index, CRecordset* set, const QString& mode) override
    {
        WriteDeptRow(m_list, index, set, mode);
    }

private:
    bool m_fill;
};

// The same departments shown by a date in column 0, as an appraisal page shows its rows,
// with diary actions linked by that date (or, for notes, by a note id).
class DatedPage : public CBasePage
{
public:
    CTypedListCtrl* m_list = nullptr;
    DatedPage() : CBasePage(9120) {}
    bool OnInitDialog() override
    {
        CBasePage::OnInitDialog();
        m_list = GetDlgItem<CTypedListCtrl>(1170);
        m_list->SetColumns(QStringLiteral("Date       ,Department      ,"));
        DeptSet set;
        FillList(QString(), &set, m_list);
        return true;
    }
    void AddRow(int index, CRecordset* s, const QString&) override
    {
        // The cast relies on this page passing nothing but a DeptSet to FillList.
        const QString code = static_cast<DeptSet*>(s)->m_DeptCode;
        // Only SALES gets a date, so the list reads: row 0 ADMIN with none, row 1 SALES with
        // 05/03/1999, row 2 STORES with none.
        m_list->SetTextCell(index, 0,
                            code == QLatin1String("SALES") ? QStringLiteral("05/03/1999") : QString());
        m_list->SetTextCell(index, 1, code);
    }
    // Reopens the caller's set on the record behind the selected row, found by the code in column
    // 1, and hands back the row through index. The code goes into a quoted SQL literal, hence the
    // escaping. The result tells whether the set could be opened.
    bool GetSelectedRecord(CRecordset* set, int* index) override
    {
        *index = m_list->GetSelectedRow();
        return OpenSet(QStringLiteral("[v-dept] WHERE [DeptCode] = '%1'")
                           .arg(EscapeSqlQuotes(m_list->GetCellText(*index, 1))),
                       set);
    }
    // A fixed id that the notes case expects back, both in its condition and in its delete.
    long GetRecordNoteId(CRecordset*) override { return 7; }
};

// The record window whose File Save a wizard's Finish asks for.
class RecordWindowView : public CView
{
public:
    RecordWindowView()
    {
        // Counts the command instead of saving anything, which lets the test see the moment it
        // arrives.
        OnCommand(CBasePage::ID_FILE_SAVE, [this] { ++saves; });
    }
    int saves = 0;
    QList<unsigned> sysCommands;
    void OnSysCommand(unsigned nID) override { sysCommands << nID; }
};

} // namespace

// List pages: buttons by rows, read-only and designer mode, wizard buttons, and deletes that
// take the record's diary actions with them.
class BasePageTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<DeptFixture> fx;

private slots:
    void initTestCase()
    {
        RegisterFrameworkControls();
        CResources::Get().AddFile(QStringLiteral(":/test/bases.dlg"));
    }
    void init() { fx = std::make_unique<DeptFixture>(); }
    void cleanup()
    {
        SetDiaryHooks({});
        SetActiveEmpIdGetter({});
        fx.reset();
    }

    void buttonsFollowRowsAndReadOnly_data()
    {
        // Add depends only on read-only, Edit only on there being rows, and Delete needs rows and
        // a writable page. The Edit button turns into View only when both rows and read-only hold:
        // an empty read-only page keeps the Edit text on a disabled button.
        QTest::addColumn<bool>("rows");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("add");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<bool>("del");
        QTest::addColumn<QString>("editText");
        QTest::newRow("rows") << true << false << true << true << true << "&Edit...";
        QTest::newRow("rows, read-only: view only") << true << true << false << true << false << "V&iew...";
        QTest::newRow("empty") << false << false << true << false << false << "&Edit...";
        QTest::newRow("empty, read-only: nothing") << false << true << false << false << false << "&Edit...";
    }
    void buttonsFollowRowsAndReadOnly()
    {
        QFETCH(bool, rows);
        QFETCH(bool, readOnly);
        CPropertySheet sheet;
        auto* page = new DeptPage(rows);
        // Set before the page has any controls, so the state must be remembered until the buttons
        // exist.
        if (readOnly)
            page->SetReadOnly();
        sheet.AddPage(page);
        sheet.Create();
        QCOMPARE(page->m_list->GetRowCount(), rows ? 3 : 0);
        QTEST(page->GetDlgItem(CBasePage::IDC_ADD)->isEnabled(), "add");
        QTEST(page->GetDlgItem(CBasePage::IDC_EDIT)->isEnabled(), "edit");
        QTEST(page->GetDlgItem(CBasePage::IDC_DELETE)->isEnabled(), "del");
        QTEST(page->GetDlgItemText(CBasePage::IDC_EDIT), "editText");
        // isHidden reads the button's own state; isVisible would also be false merely because a
        // parent is not shown.
        QVERIFY(page->GetDlgItem(CBasePage::IDC_DESIGNER)->isHidden());
        QCOMPARE(page->IsReadOnly(), readOnly);
    }

    void designModeSwapsTheButtons()
    {
        CPropertySheet sheet;
        auto* page = new DeptPage;
        sheet.AddPage(page);
        sheet.Create();
        // The flag is changed after the page was set up, so the buttons follow only once
        // UpdateButtons runs.
        fx->app->m_bDesignMode = true;
        page->UpdateButtons(page->m_list);
        for (int id : {int(CBasePage::IDC_ADD), int(CBasePage::IDC_EDIT), int(CBasePage::IDC_DELETE)})
            QVERIFY(page->GetDlgItem(id)->isHidden());
        QVERIFY(!page->GetDlgItem(CBasePage::IDC_DESIGNER)->isHidden());
        bool ran = false;
        DeptSet set;
        page->m_list->SelectRow(0);
        // Row 0 is selected first, so a missing selection cannot be why the edit is not run. The
        // callback's assignment both records the call and reports success.
        page->EditRecord(&set, page->m_list, [&](CBaseSet*) { return ran = true; });
        QVERIFY(!ran);
        fx->app->m_bDesignMode = false;
        // The way back uses the message, not a direct UpdateButtons call, to check that the page
        // refreshes itself on it.
        SendUserMessage(page, CBasePage::kDesignModeChanged);
        QVERIFY(!page->GetDlgItem(CBasePage::IDC_EDIT)->isHidden());
        QVERIFY(page->GetDlgItem(CBasePage::IDC_DESIGNER)->isHidden());
    }

    void wizardButtonsByPosition_data()
    {
        // Back is enabled when active is above 0, and Finish takes the place of Next when active
        // is pages - 1. For three pages, active 1 gives Back and Next, active 2 gives Back and
        // Finish; a single page is first and last at once.
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("active");
        QTest::addColumn<bool>("back");
        QTest::addColumn<bool>("finish");
        QTest::newRow("one page: finish") << 1 << 0 << false << true;
        QTest::newRow("first of three: next") << 3 << 0 << false << false;
        QTest::newRow("middle: back and next") << 3 << 1 << true << false;
        QTest::newRow("last: back and finish") << 3 << 2 << true << true;
    }
    void wizardButtonsByPosition()
    {
        QFETCH(int, pages);
        QFETCH(int, active);
        CPropertySheet sheet;
        sheet.SetWizardMode();
        for (int i = 0; i < pages; ++i)
            sheet.AddPage(new DeptPage(false));
        sheet.Create();
        sheet.SetActivePage(active);
        QCoreApplication::processEvents(); // the buttons are posted
        QTEST(sheet.GetButton(ID_WIZBACK)->isEnabled(), "back");
        QTEST(!sheet.GetButton(ID_WIZFINISH)->isHidden(), "finish");
        // The same column serves twice, since Next must be hidden exactly when Finish is shown.
        QTEST(sheet.GetButton(ID_WIZNEXT)->isHidden(), "finish");
    }

    void finishAsksTheRecordWindowToSaveAndStays()
    {
        CMDIFrameWnd main;
        main.show();
        auto* records = new CMultiDocTemplate(128, Factory<CDocument>(), Factory<CChildFrm2>(),
                                              Factory<RecordWindowView>());
        fx->app->AddDocTemplate(records);
        records->OpenDocumentFile();
        // The cast holds because the only document opened comes from the template above, whose
        // view is a RecordWindowView.
        auto* view = static_cast<RecordWindowView*>(main.MDIGetActive()->GetActiveView());
        CPropertySheet sheet;
        sheet.SetWizardMode();
        sheet.AddPage(new DeptPage(false));
        sheet.Create();
        QCoreApplication::processEvents();
        sheet.GetButton(ID_WIZFINISH)->click();
        QVERIFY(sheet.isVisible());
        QCOMPARE(view->saves, 0); // posted
        QTRY_COMPARE_WITH_TIMEOUT(view->saves, 1, TestWait::kBoundMs);
        QVERIFY(sheet.isVisible());
        // The record window is closed while main, a local of this test, still exists.
        fx->app->CloseAllDocuments(true);
    }

    void deleteTakesTheLinkedActions_data()
    {
        // "answers" are given to the message boxes in order. "condition" is the filter the diary
        // is asked about, and "deleted" is what its delete hook receives, as
        // employee|date|type|note; empty means the hook was not called.
        QTest::addColumn<int>("category");
        QTest::addColumn<bool>("diary");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("deleted");
        // The list shows the date day first, so 05/03/1999 must become 1999-03-05 in the
        // condition, not the 3rd of May.
        const QString dated = "[Action_Diary_Personnel] WHERE [Action_Diary_Personnel].[EmpID] = 42 AND "
                              "[Action_Diary_Personnel].[LookupDate] = #1999-03-05 00:00:00# AND "
                              "[Action_Diary_Personnel].[ActionType] = 'Appraisal'";
        QTest::newRow("appraisal: actions deleted")
            << 345 << true << QList<int>{IDYES, IDYES} << dated << "42|05/03/1999|Appraisal|0";
        QTest::newRow("appraisal: actions kept") << 345 << true << QList<int>{IDYES, IDNO} << dated << "";
        // Notes are matched by id, not by date: the condition has no LookupDate, and the delete
        // gets an empty date with note 7, where an appraisal gets its date and note 0.
        QTest::newRow("notes: by note id")
            << 349 << true << QList<int>{IDYES, IDYES}
            << "[Action_Diary_Personnel] WHERE [Action_Diary_Personnel].[EmpID] = 42 AND "
               "[Action_Diary_Personnel].[NoteID] = 7 AND [Action_Diary_Personnel].[ActionType] = 'Notes'"
            << "42||Notes|7";
        QTest::newRow("no diary: the record alone") << 345 << false << QList<int>{IDYES} << ""
                                                    << "";
    }
    void deleteTakesTheLinkedActions()
    {
        QFETCH(int, category);
        QFETCH(bool, diary);
        QFETCH(QList<int>, answers);
        QFETCH(QString, condition);
        QFETCH(QString, deleted);
        QStringList questions;
        SetMessageBoxHook([&](const QString& text, unsigned) {
            questions << text;
            // Once the answers run out, a further question gets No and still shows up in the count
            // of questions.
            return answers.isEmpty() ? IDNO : answers.takeFirst();
        });
        QString asked;
        QString done;
        if (diary)
            SetDiaryHooks({[](const DiaryActionRequest&) { return false; },
                           [&](const QString& c) {
                               // Says that linked actions exist, after which the second question
                               // is expected.
                               asked = c;
                               return true;
                           },
                           [&](long emp, const QString& date, const QString& cat, long note) {
                               done = QStringLiteral("%1|%2|%3|%4").arg(emp).arg(date, cat).arg(note);
                           }});
        SetActiveEmpIdGetter([] { return 42L; });
        CPropertySheet sheet;
        auto* page = new DatedPage;
        sheet.AddPage(page);
        sheet.Create();
        // Row 1 is SALES, the one row with a date to look up.
        page->m_list->SelectRow(1);
        DeptSet set;
        page->DeleteRecordWithActions(&set, page->m_list, QStringLiteral("Delete this appraisal?"), category);
        QCOMPARE(questions.size(), diary ? 2 : 1);
        QCOMPARE(questions.first(), QStringLiteral("Delete this appraisal?"));
        // The first answer is Yes in every case, so the record goes even when the second answer
        // keeps its actions.
        QCOMPARE(fx->rows().size(), 2);
        QCOMPARE(page->m_list->GetRowCount(), 2);
        // The selection moves up to ADMIN; staying on index 1 would have picked STORES, which has
        // moved into the deleted row's place.
        QCOMPARE(page->m_list->GetSelectedRow(), 0);
        QCOMPARE(asked, condition);
        // When the actions are kept, the condition has been asked but this stays empty.
        QCOMPARE(done, deleted);
    }
};

PERSONNEL_TEST(BasePageTest)
#include "tst_BasePage.moc"
