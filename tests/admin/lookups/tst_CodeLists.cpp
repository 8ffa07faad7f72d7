/*
 * Drives the lookup-code windows through their real Add, Edit and Delete handlers and compares
 * messages, list rows and stored records with the expected ones. A single table of cases supplies
 * the typed values, SQL fragments and texts, and most tests take a row index into it, so a new
 * list is covered mainly by adding a case. Each test builds its own fixture, creates the list from
 * the case and calls OnInitialUpdate before any other handler. Dialog steps are handed to
 * whenModalUp before the handler that opens the dialog. Later tests change the surroundings
 * instead: rows deleted or used by another user, held locks, refused writes.
 */
#include "AnalysisCode1List.h"
#include "AnalysisCode2List.h"
#include "BudgetHolderList.h"
#include "BudgetTypeList.h"
#include "CodeListHarness.h"
#include "CodeReferences.h"
#include "CostTypeList.h"
#include "CourseActionList.h"
#include "DelegateActionList.h"
#include "DeptList.h"
#include "EmployeeLookup.h"
#include "HeldWriteLock.h"
#include "KybApp.h"
#include "LocList.h"
#include "PostList.h"
#include "ProgramEnd.h"
#include "QualLevelList.h"
#include "QualSubjectList.h"
#include "Resources.h"
#include "SalaryBandList.h"
#include "SavePause.h"
#include "SaveUnderWay.h"
#include "SalaryGradeList.h"
#include "ShiftList.h"
#include "TestMain.h"
#include "VRAnalysisCode1List.h"
#include "VRAnalysisCode2List.h"
#include "VRCostTypeList.h"
#include "VRRejectionReasonList.h"

#include <QScopeGuard>
#include <QTest>
#include <algorithm>

using namespace CodeListHarness;

namespace {

// The refusal expected for an apostrophe or a vertical bar in a code field. The budget holder case
// is the exception: it refuses the bar but accepts an apostrophe.
const QString kInvalidChar = QStringLiteral("Invalid character entered.");
// The cases type these reserved words as <<all>>, <<Blank>> and <<BLANK>>, so the refusal is
// expected whatever the letter case.
const QString kAllOrBlank = QStringLiteral("Invalid value, you cannot enter <<ALL>> or <<BLANK>>.");

// One lookup list as a user meets it: the record added (after the values that are refused
// on the way), its row, the edit, a use of the code that keeps it, and the delete.
struct ListCase
{
    // Doubles as the test row's name and as a lookup key. declaredTexts finds a case by the exact
    // text and takes the table name from it, and the budget test matches on it too, so renaming a
    // case means changing those places as well.
    const char* name;
    // A factory rather than a list, so that a test row gets a fresh window of its own, created
    // after its fixture.
    std::function<std::unique_ptr<CCodeList>()> make;
    // All entries are typed into the same open dialog, one after another, so a field that an entry
    // leaves out keeps what the entry before it typed. For departments, 1199 becomes O'Neil while
    // 1200 still holds Sales from the first entry.
    std::vector<std::pair<Values, QString>> refused; // typed, then the message of the refusal
    // Keyed by control id. It has to overwrite whatever the last refused entry left behind:
    // departments ends with an empty 1200, so the add sets 1200 again.
    Values add;
    QString addedRow;
    // A table, then WHERE, then conditions joined by AND. Tests count it, put DELETE FROM before
    // it, or cut it at " WHERE " or at the first " AND ", so the spacing matters and the first
    // condition must be the one on the code.
    QString stored; // the added record's row in its table
    // Only the changed fields are given. The code itself is left alone, which lets the first
    // condition of the stored fragment still find the record after the edit.
    Values edit;
    QString editedRow;
    // Run as it stands against the database, so an apostrophe inside a value is doubled here, as
    // in 'Jane O''Brien', while the typed values and row texts hold a single one.
    QString use;     // a statement that makes another row use the code
    QString inUse;   // the refusal of the delete while it does
    QString release; // the statement that ends that use
    // The question shown before a delete. It is compared word for word, including the space some
    // lists have before the question mark.
    QString question;
};

// Lets the table name a list class without creating a window: the class is default-constructed
// only when the returned function is called.
template <class List> std::function<std::unique_ptr<CCodeList>()> Make()
{
    // The unique_ptr to the concrete list converts to one to CCodeList, which is what lets lists
    // of different classes share one column of the table.
    return [] { return std::make_unique<List>(); };
}

// Built on the first call and kept until the program ends, so the indexes in the test data and the
// references the tests take to a case stay valid throughout.
const std::vector<ListCase>& Cases()
{
    // Two tests about held locks take element 0 directly, so whatever stands first here is what
    // they run on. Two lists appear a second time with an empty refused part, to cover a use by a
    // standard course; their refused values are already tried in the first entry.
    static const std::vector<ListCase> cases = {
        {"departments",
         Make<CDeptList>(),
         {{{{1199, ""}, {1200, "Sales"}}, "Department code must be entered."},
          {{{1199, "O'Neil"}}, kInvalidChar},
          {{{1199, "A|B"}}, kInvalidChar},
          {{{1199, "<<all>>"}}, kAllOrBlank},
          {{{1199, "<<Blank>>"}}, kAllOrBlank},
          {{{1199, "SALES"}, {1200, ""}}, "Department description must be entered."}},
         {{1199, "SALES"}, {1200, "Sales and marketing"}},
         "SALES|Sales and marketing|Yes",
         "[v-dept] WHERE [DeptCode] = 'SALES' AND [DeptDesc] = 'Sales and marketing'",
         {{1200, "Sales"}, {1202, "0"}},
         "SALES|Sales|No",
         "INSERT INTO [v-deptlocover] ([Initials], [DeptCode], [LocCode]) VALUES ('JS', 'SALES', '<<ALL>>')",
         "This department is in use. Cannot delete. (1)",
         "DELETE FROM [v-deptlocover]",
         "Do you want to permanently delete this department ?"},
        {"locations",
         Make<CLocList>(),
         {{{{1203, "Leeds|North"}, {1200, "Leeds"}}, kInvalidChar},
          {{{1203, "'"}}, kInvalidChar},
          {{{1203, "<<BLANK>>"}}, kAllOrBlank}},
         {{1203, "LEEDS"}, {1200, "Leeds"}},
         "LEEDS|Leeds|Yes",
         "[v-loc] WHERE [LocCode] = 'LEEDS'",
         {{1200, "Leeds office"}},
         "LEEDS|Leeds office|Yes",
         "INSERT INTO [Vacancy] ([VacancyRef], [Location]) VALUES ('V1', 'LEEDS')",
         "This location is in use. Cannot delete.",
         "DELETE FROM [Vacancy]",
         "Do you want to permanently delete this location ?"},
        {"posts",
         Make<CPostList>(),
         {{{{1548, ""}}, "Post name must be entered."},
          {{{1548, "Clerk's mate"}}, kInvalidChar},
          {{{1548, "Clerk|mate"}}, kInvalidChar},
          {{{1548, "Clerk"}, {1550, "0"}}, "Number of shares must be greater than zero."}},
         {{1548, "Clerk"}, {1549, "3"}, {1550, "1"}},
         "Clerk|3",
         "[v-position] WHERE [keyfield] = 'Clerk' AND [number] = 3 AND [ReportsTo] = ' '",
         {{1549, "4"}},
         "Clerk|4",
         "INSERT INTO [e-jobs] ([empid], [datefrom], [position]) VALUES (1, #2020-01-01 00:00:00#, 'Clerk')",
         "This post is in use. Cannot delete.",
         "DELETE FROM [e-jobs]",
         "Do you want to permanently delete this post ?"},
        {"qualification levels",
         Make<CQualLevelList>(),
         {{{{1494, ""}}, "Qualification must be entered."},
          {{{1494, "BSc'"}}, kInvalidChar},
          {{{1494, "B|Sc"}}, kInvalidChar},
          {{{1494, "<<BLANK>>"}}, kAllOrBlank}},
         {{1494, "BSC"}},
         "BSC|",
         "[v-qualificationlevel] WHERE [QualCode] = 'BSC'",
         {{1497, "Bachelor of Science"}},
         "BSC|Bachelor of Science",
         "INSERT INTO [e-qualifications] ([empid], [QualCode], [SubjectCode]) VALUES (1, 'BSC', 'MATHS')",
         "This qualification is in use. Cannot delete.",
         "DELETE FROM [e-qualifications]",
         "Do you want to permanently delete this qualification ?"},
        {"qualification subjects",
         Make<CQualSubjectList>(),
         {{{{1495, "Maths|Stats"}}, kInvalidChar}, {{{1495, "<<all>>"}}, kAllOrBlank}},
         {{1495, "ZOOLOGY"}, {1497, "Zoology"}},
         "ZOOLOGY|Zoology",
         "[v-qualsubjects] WHERE [SubjectCode] = 'ZOOLOGY'",
         {{1497, "Animal studies"}},
         "ZOOLOGY|Animal studies",
         "INSERT INTO [e-qualifications] ([empid], [QualCode], [SubjectCode]) VALUES (1, 'BSC', 'ZOOLOGY')",
         "This subject is in use. Cannot delete.",
         "DELETE FROM [e-qualifications]",
         "Do you want to permanently delete this subject ?"},
        {"salary bands",
         Make<CSalaryBandList>(),
         {{{{1481, ""}}, "Salary Band must be entered."},
          {{{1481, "B'1"}}, kInvalidChar},
          {{{1481, "B1"}, {1483, "200"}, {1484, "100"}},
           "The lower salary band must not be greater than the upper salary band"}},
         {{1481, "B1"}, {1200, "Band one"}, {1483, "100"}, {1484, "100"}},
         "B1|Band one",
         "[v-salaryband] WHERE [SalaryBand] = 'B1' AND [lowersalarylimit] = 100 AND [uppersalarylimit] = 100",
         {{1200, "First band"}},
         "B1|First band",
         "INSERT INTO [Vacancy] ([VacancyRef], [SalaryBand]) VALUES ('V1', 'B1')",
         "This salary band is in use. Cannot delete.",
         "DELETE FROM [Vacancy]",
         "Do you want to permanently delete this salary band ?"},
        {"salary grades",
         Make<CSalaryGradeList>(),
         {{{{1490, ""}}, "Salary Grade must be entered."}, {{{1490, "G|1"}}, kInvalidChar}},
         {{1490, "G1"}, {1200, "Grade one"}, {1491, "20000"}},
         "G1|Grade one",
         "[v-salarygrade] WHERE [GradeCode] = 'G1' AND [SalaryAmount] = 20000",
         {{1200, "First grade"}},
         "G1|First grade",
         "INSERT INTO [e-payhist] ([empid], [datefrom], [GradeCode]) VALUES (1, #2020-01-01 00:00:00#, 'G1')",
         "This salary grade is in use. Cannot delete.",
         "DELETE FROM [e-payhist]",
         "Do you want to permanently delete this salary grade ?"},
        {"shifts",
         Make<CShiftList>(),
         {{{{1200, ""}}, "Shift description must be entered."}, {{{1200, "Late's"}}, kInvalidChar}},
         {{1200, "Twilight"}},
         "Twilight|Yes",
         "[v-shift] WHERE [ShiftCode] = 'Twilight'",
         {{1202, "0"}},
         "Twilight|No",
         "INSERT INTO [e-jobs] ([empid], [datefrom], [Shift]) VALUES (1, #2020-01-01 00:00:00#, 'Twilight')",
         "This shift is in use. Cannot delete.",
         "DELETE FROM [e-jobs]",
         "Do you want to permanently delete this shift ?"},
        {"ValidAnalysisCode1",
         Make<CAnalysisCode1List>(),
         {{{{1479, ""}}, "Analysis Code must be entered."},
          {{{1479, "X'1"}}, kInvalidChar},
          {{{1479, "X|1"}}, kInvalidChar}},
         {{1479, "X1"}},
         "X1|Yes",
         "[ValidAnalysisCode1] WHERE [AnalysisCode1] = 'X1'",
         {{1202, "0"}},
         "X1|No",
         "INSERT INTO [DelegatePlace_Cost] ([DelegateCostID], [DiariedCourseID], [EmployeeID], "
         "[AnalysisCode1]) VALUES (1, 1, 1, 'X1')",
         "This Analysis Code is in use. Cannot delete.",
         "DELETE FROM [DelegatePlace_Cost]",
         "Do you want to permanently delete this Analysis Code?"},
        {"ValidAnalysisCode2",
         Make<CAnalysisCode2List>(),
         {{{{1480, ""}}, "Analysis Code must be entered."},
          {{{1480, "X'1"}}, kInvalidChar},
          {{{1480, "X|1"}}, kInvalidChar}},
         {{1480, "X1"}},
         "X1|Yes",
         "[ValidAnalysisCode2] WHERE [AnalysisCode2] = 'X1'",
         {{1202, "0"}},
         "X1|No",
         "INSERT INTO [DiariedCourse_Cost] ([CourseCostID], [DiariedCourseID], [AnalysisCode2]) VALUES (1, "
         "1, 'X1')",
         "This Analysis Code is in use. Cannot delete.",
         "DELETE FROM [DiariedCourse_Cost]",
         "Do you want to permanently delete this Analysis Code?"},
        {"ValidCostType",
         Make<CCostTypeList>(),
         {{{{1477, ""}}, "Cost Type must be entered."},
          {{{1477, "X'1"}}, kInvalidChar},
          {{{1477, "X|1"}}, kInvalidChar}},
         {{1477, "X1"}},
         "X1|Yes",
         "[ValidCostType] WHERE [CostType] = 'X1'",
         {{1202, "0"}},
         "X1|No",
         "INSERT INTO [DiariedCourse_Cost] ([CourseCostID], [DiariedCourseID], [CostType]) VALUES (1, 1, "
         "'X1')",
         "This Cost Type is in use. Cannot delete.",
         "DELETE FROM [DiariedCourse_Cost]",
         "Do you want to permanently delete this Cost Type?"},
        {"ValidCourseAction",
         Make<CCourseActionList>(),
         {{{{153, "X'1"}}, kInvalidChar}, {{{153, "X|1"}}, kInvalidChar}},
         {{153, "X1"}},
         "X1|Yes",
         "[ValidCourseAction] WHERE [CourseAction] = 'X1'",
         {{1202, "0"}},
         "X1|No",
         "INSERT INTO [DiariedCourse_CourseAction] ([DiariedCourseActionID], [DiariedCourseID], "
         "[CourseAction]) VALUES (1, 1, 'X1')",
         "The Course Level Action is in use. Cannot Delete.",
         "DELETE FROM [DiariedCourse_CourseAction]",
         "Do you want to permanently delete this Course Level Action?"},
        {"ValidDelegateAction",
         Make<CDelegateActionList>(),
         {{{{156, "X'1"}}, kInvalidChar}, {{{156, "X|1"}}, kInvalidChar}},
         {{156, "X1"}},
         "X1|Yes",
         "[ValidDelegateAction] WHERE [DelegateAction] = 'X1'",
         {{1202, "0"}},
         "X1|No",
         "INSERT INTO [DelegatePlace_DelegateAction] ([DelegateActionID], [DiariedCourseID], [EmployeeID], "
         "[DelegateAction]) VALUES (1, 1, 1, 'X1')",
         "The Delegate Level Action is in use. Cannot Delete.",
         "DELETE FROM [DelegatePlace_DelegateAction]",
         "Do you want to permanently delete this Delegate Level Action?"},
        {"ValidCourseAction used by a standard course",
         Make<CCourseActionList>(),
         {},
         {{153, "X1"}},
         "X1|Yes",
         "[ValidCourseAction] WHERE [CourseAction] = 'X1'",
         {{1202, "0"}},
         "X1|No",
         "INSERT INTO [StandardCourse_CourseAction] ([StandardCourseActionID], [CourseCode], [CourseAction]) "
         "VALUES (1, 'C1', 'X1')",
         "The Course Level Action is in use. Cannot Delete.",
         "DELETE FROM [StandardCourse_CourseAction]",
         "Do you want to permanently delete this Course Level Action?"},
        {"ValidDelegateAction used by a standard course",
         Make<CDelegateActionList>(),
         {},
         {{156, "X1"}},
         "X1|Yes",
         "[ValidDelegateAction] WHERE [DelegateAction] = 'X1'",
         {{1202, "0"}},
         "X1|No",
         "INSERT INTO [StandardCourse_DelegateAction] ([StandardDelegateActionID], [CourseCode], [DelegateAction]) "
         "VALUES (1, 'C1', 'X1')",
         "The Delegate Level Action is in use. Cannot Delete.",
         "DELETE FROM [StandardCourse_DelegateAction]",
         "Do you want to permanently delete this Delegate Level Action?"},
        {"ValidBudgetHolder (a picked name may hold an apostrophe)",
         Make<CBudgetHolderList>(),
         {{{{1481, ""}}, "Budget Holder must be entered."}, {{{1481, "Jane|Smith"}}, kInvalidChar}},
         {{1481, "Jane O'Brien"}},
         "Jane O'Brien|Yes",
         "[ValidBudgetHolder] WHERE [BudgetHolder] = 'Jane O''Brien'",
         {{1202, "0"}},
         "Jane O'Brien|No",
         "INSERT INTO [TrainingBudget] ([BudgetHolder], [BudgetType], [BudgetYear]) VALUES ('Jane O''Brien', "
         "'T', 'Y')",
         "This Budget Holder is in use. Cannot delete.",
         "DELETE FROM [TrainingBudget]",
         "Do you want to permanently delete this Budget Holder?"},
        {"ValidBudgetType",
         Make<CBudgetTypeList>(),
         {{{{1475, ""}}, "Budget Type must be entered."},
          {{{1475, "X'1"}}, kInvalidChar},
          {{{1475, "X|1"}}, kInvalidChar}},
         {{1475, "X1"}},
         "X1|Yes",
         "[ValidBudgetType] WHERE [BudgetType] = 'X1'",
         {{1202, "0"}},
         "X1|No",
         "INSERT INTO [TrainingBudget] ([BudgetHolder], [BudgetType], [BudgetYear]) VALUES ('H', 'X1', 'Y')",
         "This Budget Type is in use. Cannot delete.",
         "DELETE FROM [TrainingBudget]",
         "Do you want to permanently delete this Budget Type?"},
        {"ValidVRAnalysisCode1",
         Make<CVRAnalysisCode1List>(),
         {{{{1479, ""}}, "Analysis Code must be entered."},
          {{{1479, "X'1"}}, kInvalidChar},
          {{{1479, "X|1"}}, kInvalidChar}},
         {{1479, "X1"}},
         "X1|Yes",
         "[ValidVRAnalysisCode1] WHERE [AnalysisCode1] = 'X1'",
         {{1202, "0"}},
         "X1|No",
         "INSERT INTO [Applicant_Cost] ([CostID], [ApplicantID], [AnalysisCode1]) VALUES (1, 1, 'X1')",
         "This Analysis Code is in use. Cannot delete.",
         "DELETE FROM [Applicant_Cost]",
         "Do you want to permanently delete this Analysis Code?"},
        {"ValidVRAnalysisCode2",
         Make<CVRAnalysisCode2List>(),
         {{{{1480, ""}}, "Analysis Code must be entered."},
          {{{1480, "X'1"}}, kInvalidChar},
          {{{1480, "X|1"}}, kInvalidChar}},
         {{1480, "X1"}},
         "X1|Yes",
         "[ValidVRAnalysisCode2] WHERE [AnalysisCode2] = 'X1'",
         {{1202, "0"}},
         "X1|No",
         "INSERT INTO [Vacancy_Cost] ([CostID], [AnalysisCode2]) VALUES (1, 'X1')",
         "This Analysis Code is in use. Cannot delete.",
         "DELETE FROM [Vacancy_Cost]",
         "Do you want to permanently delete this Analysis Code?"},
        {"ValidVRCostType",
         Make<CVRCostTypeList>(),
         {{{{1477, ""}}, "Cost Type must be entered."},
          {{{1477, "X'1"}}, kInvalidChar},
          {{{1477, "X|1"}}, kInvalidChar}},
         {{1477, "X1"}},
         "X1|Yes",
         "[ValidVRCostType] WHERE [CostType] = 'X1'",
         {{1202, "0"}},
         "X1|No",
         "INSERT INTO [Applicant_Cost] ([CostID], [ApplicantID], [CostType]) VALUES (1, 1, 'X1')",
         "This Cost Type is in use. Cannot delete.",
         "DELETE FROM [Applicant_Cost]",
         "Do you want to permanently delete this Cost Type?"},
        {"ValidVRRejectionReason",
         Make<CVRRejectionReasonList>(),
         {{{{1558, ""}}, "Rejection Reason must be entered."},
          {{{1558, "X'1"}}, kInvalidChar},
          {{{1558, "X|1"}}, kInvalidChar}},
         {{1558, "X1"}},
         "X1|Yes",
         "[ValidVRRejectionReason] WHERE [RejectionReason] = 'X1'",
         {{1202, "0"}},
         "X1|No",
         "INSERT INTO [Applicant] ([ApplicantID], [RejectionReason]) VALUES (1, 'X1')",
         "This Rejection Reason is in use. Cannot delete.",
         "DELETE FROM [Applicant]",
         "Do you want to permanently delete this Rejection Reason?"},
    };
    return cases;
}

} // namespace

// Every lookup list through one table: add (refusing bad values and keeping what was typed),
// edit, delete refused while the code is used, delete.
class CodeListsTest : public QObject
{
    Q_OBJECT

    // The case's list with its code added through the list's Add.
    static std::unique_ptr<CCodeList> listWithItsCode(const ListCase& c)
    {
        // The caller must already hold a Fixture, because the list reads its table as soon as
        // OnInitialUpdate runs.
        std::unique_ptr<CCodeList> list = c.make();
        list->OnInitialUpdate();
        // The steps are given before OnAdd is called, because OnAdd does not return until its
        // dialog is closed; code placed after it would come too late to fill the fields.
        whenModalUp([&] {
            fill(c.add);
            press(IDOK);
            // After a good save the dialog is gone and nothing is pressed. If the save was
            // refused, Cancel closes the dialog so that the test goes on to fail on a comparison
            // instead of waiting.
            if (QApplication::activeModalWidget())
                press(IDCANCEL);
        });
        // The add leaves the new row selected. The callers depend on that, since they call OnEdit
        // or OnDelete straight afterwards without selecting anything.
        list->OnAdd();
        return list;
    }

private slots:
    void initTestCase()
    {
        // Qt Test runs this slot once, before the first test function, so both calls are done
        // before any list or dialog is created.
        RegisterFrameworkControls();
        CResources::Get();
    }

    void addEditInUseDelete_data()
    {
        // The row carries an index and not the case itself, because a test column needs a type
        // that Qt's meta-type system knows. Several other data functions call this one to get one
        // row for each case.
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(Cases().size()); ++i)
            QTest::newRow(Cases()[i].name) << i;
    }
    void addEditInUseDelete()
    {
        // One run takes a code through its whole life, and each stage starts from what the one
        // before left: the row added is the row edited, refused, kept and finally deleted.
        QFETCH(int, index);
        const ListCase& c = Cases()[index];
        // Declared before the list so that it is destroyed after it: locals go in reverse order,
        // and the window must not outlive the fixture it works on.
        Fixture fx;
        std::unique_ptr<CCodeList> list = c.make();
        list->OnInitialUpdate();
        CTypedListCtrl* rows = list->GetListCtrl();
        // Also the index of the row to come, since the add is expected to append: with 3 rows
        // before, the new one is row 3 and the count becomes 4.
        const int before = rows->GetRowCount();

        QStringList refusals;
        bool keptOpen = true;
        // The refused values and the good ones are typed in one dialog session. That shows that a
        // refusal leaves the dialog usable, not merely open.
        whenModalUp([&] {
            for (const auto& [values, message] : c.refused) {
                fill(values);
                // Remembering the count tells a new message from an old one. If OK says nothing,
                // "(none)" is recorded; taking the last message blindly would repeat the previous
                // refusal and could hide the silence.
                const qsizetype shown = fx.messages.size();
                press(IDOK);
                refusals << (fx.messages.size() > shown ? fx.messages.last() : QStringLiteral("(none)"));
                // Once false it stays false, so a dialog that closed at any of the refused entries
                // is still reported after the loop.
                keptOpen = keptOpen && QApplication::activeModalWidget();
            }
            // Runs after every refused entry, or at once when the case has none.
            fill(c.add);
            press(IDOK);
            if (QApplication::activeModalWidget())
                press(IDCANCEL);
        });
        list->OnAdd();
        QStringList expected;
        for (const auto& refused : c.refused)
            expected << refused.second;
        // Comparing the whole lists checks the order and the number of the refusals as well as
        // their words, and a mismatch shows which entry differs.
        QCOMPARE(refusals, expected);
        QVERIFY(keptOpen);
        // The list must show the new row at the end, with it selected, and the table must hold
        // exactly one matching record. The expected count is 1L because QCOMPARE needs both sides
        // to have the same type.
        QCOMPARE(rows->GetRowCount(), before + 1);
        QCOMPARE(rowText(rows, before), c.addedRow);
        QCOMPARE(rows->GetSelectedRow(), before);
        QCOMPARE(fx.count(c.stored), 1L);

        // OnEdit takes no row: it works on the selected one, which the add has just left on the
        // new code.
        whenModalUp([&] {
            fill(c.edit);
            press(IDOK);
            if (QApplication::activeModalWidget())
                press(IDCANCEL);
        });
        list->OnEdit();
        QCOMPARE(rowText(rows, before), c.editedRow);

        // The use is written straight to the database, so the list on screen knows nothing of it
        // and the delete has to find it by asking the database.
        fx.exec(c.use);
        list->OnDelete();
        // Only the last message is looked at here, because the refusals of the add are still in
        // the fixture's messages.
        QCOMPARE(fx.messages.last(), c.inUse);
        QCOMPARE(rows->GetRowCount(), before + 1);

        fx.exec(c.release);
        // The answer must be set before OnDelete, which asks its question during the call. With
        // No, the question has been shown and the row is still there.
        fx.answer = IDNO;
        list->OnDelete();
        QCOMPARE(fx.messages.last(), c.question);
        QCOMPARE(rows->GetRowCount(), before + 1);
        fx.answer = IDYES;
        list->OnDelete();
        QCOMPARE(rows->GetRowCount(), before);
        // Only the condition on the code is kept. For departments the full fragment asks for the
        // description 'Sales and marketing', but the edit made it 'Sales', so it would count 0
        // even if the record had survived; cut to [DeptCode] = 'SALES', a count of 0 proves the
        // delete.
        QCOMPARE(fx.count(c.stored.section(QStringLiteral(" AND "), 0, 0)), 0L);
    }

    // A new code holding a backslash, which the combos show between a code and its
    // description, is refused in words; the dialog keeps what was typed and nothing is stored.
    void aNewCodeHoldingABackslashIsRefused_data() { addEditInUseDelete_data(); }
    void aNewCodeHoldingABackslashIsRefused()
    {
        QFETCH(int, index);
        const ListCase& c = Cases()[index];
        Fixture fx;
        std::unique_ptr<CCodeList> list = c.make();
        list->OnInitialUpdate();
        const int before = list->GetListCtrl()->GetRowCount();
        // The part before WHERE, for example [v-dept]. The whole table is counted because the
        // record refused would have had another code, which the full fragment would never match.
        const QString table = c.stored.section(QStringLiteral(" WHERE "), 0, 0);
        const long rows = fx.count(table);
        // The code's field: the one that takes the code the row shows first.
        const QString code = c.addedRow.section(QLatin1Char('|'), 0, 0);
        // A copy, since the case is shared by the other tests and must keep its own values.
        Values typed = c.add;
        // A lookup from value to key: for departments, SALES gives control 1199. The code must be
        // typed exactly as the row shows it, or no field would be found.
        const int codeField = typed.key(code);
        // The doubled backslash is one character in the text, so SALES becomes SALES\Sub.
        typed[codeField] = code + QStringLiteral("\\Sub");
        bool keptOpen = false;
        QString kept;
        whenModalUp([&] {
            fill(typed);
            press(IDOK);
            // Both the open state and the field's text are read before Cancel, since afterwards
            // the dialog and its controls are gone.
            keptOpen = QApplication::activeModalWidget();
            kept = GetWindowText(control(codeField));
            if (keptOpen)
                press(IDCANCEL);
        });
        list->OnAdd();
        // The fixture is new and nothing was said before the add, so the whole list is compared:
        // the refusal must come once and with nothing beside it.
        QCOMPARE(fx.messages, QStringList{CodeBackslashRefusal()});
        QVERIFY(keptOpen);
        QCOMPARE(kept, typed[codeField]);
        QCOMPARE(list->GetListCtrl()->GetRowCount(), before);
        QCOMPARE(fx.count(table), rows);
    }

    // A budget holder or type that a course's or a delegate's cost uses stays: its delete is
    // refused in words; one that no cost uses goes after the question.
    void aBudgetCodeATrainingCostUsesIsKept_data()
    {
        // Gives six rows: for the holder and for the type, a use by a course's cost, a use by a
        // delegate's cost, and no use at all.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("use");
        // %1 takes the column and %2 the code. Both are passed in one arg call, so text put in for
        // the first is not searched for markers again.
        const QString course = QStringLiteral(
            "INSERT INTO [DiariedCourse_Cost] ([CourseCostID], [DiariedCourseID], [%1]) VALUES (1, 1, '%2')");
        const QString delegate = QStringLiteral("INSERT INTO [DelegatePlace_Cost] ([DelegateCostID], "
                                                "[DiariedCourseID], [EmployeeID], [%1]) VALUES (1, 1, 1, '%2')");
        for (int i = 0; i < int(Cases().size()); ++i) {
            const QString name = QLatin1String(Cases()[i].name);
            // A prefix is compared because the holder's case has a remark after the table name;
            // the type's case is compared whole.
            const bool holder = name.startsWith(QLatin1String("ValidBudgetHolder"));
            if (!holder && name != QLatin1String("ValidBudgetType"))
                continue;
            const char* kind = holder ? "holder" : "type";
            const QString column = holder ? QStringLiteral("BudgetHolder") : QStringLiteral("BudgetType");
            // The holder's apostrophe is doubled because the text goes inside a quoted SQL value.
            // The codes must be the ones the two cases add, or the use would point at some other
            // code and the delete would go through.
            const QString code = holder ? QStringLiteral("Jane O''Brien") : QStringLiteral("X1");
            QTest::addRow("budget %s a course's cost uses: refused", kind) << i << course.arg(column, code);
            QTest::addRow("budget %s a delegate's cost uses: refused", kind) << i << delegate.arg(column, code);
            // An empty statement stands for a code that no cost uses, and the test reads it as the
            // sign to expect a delete.
            QTest::addRow("budget %s no cost uses: deleted", kind) << i << QString();
        }
    }
    void aBudgetCodeATrainingCostUsesIsKept()
    {
        QFETCH(int, index);
        QFETCH(QString, use);
        const ListCase& c = Cases()[index];
        Fixture fx;
        std::unique_ptr<CCodeList> list = listWithItsCode(c);
        CTypedListCtrl* rows = list->GetListCtrl();
        // Counted after the add, so it includes the new code: a kept code leaves this number, a
        // deleted one leaves one less.
        const int withIt = rows->GetRowCount();
        if (!use.isEmpty())
            fx.exec(use);
        // Drops anything said during the add, so that the comparison below sees the messages of
        // the delete alone.
        fx.messages.clear();
        list->OnDelete();
        // A code in use brings the refusal and no question, so the uses must be counted before the
        // user is asked. An unused code brings the question alone; no answer is set here, so that
        // row relies on the fixture's starting answer being yes.
        QCOMPARE(fx.messages, use.isEmpty() ? QStringList{c.question} : QStringList{c.inUse});
        QCOMPARE(rows->GetRowCount(), use.isEmpty() ? withIt - 1 : withIt);
        // The full fragment can be used because the record was not edited since the add.
        QCOMPARE(fx.count(c.stored), use.isEmpty() ? 0L : 1L);
    }

    // A code another user deleted since the list read it: its Edit or Delete says so before
    // anything opens or is asked, and the list is read again, without the code.
    void aCodeDeletedMeanwhileIsSaidGone_data()
    {
        // Two rows for each case, as Edit and Delete have to notice the missing record separately.
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("edit");
        for (int i = 0; i < int(Cases().size()); ++i) {
            QTest::addRow("%s, edit: said gone, list read again", Cases()[i].name) << i << true;
            QTest::addRow("%s, delete: said gone, list read again", Cases()[i].name) << i << false;
        }
    }
    void aCodeDeletedMeanwhileIsSaidGone()
    {
        QFETCH(int, index);
        QFETCH(bool, edit);
        const ListCase& c = Cases()[index];
        Fixture fx;
        std::unique_ptr<CCodeList> list = listWithItsCode(c);
        CTypedListCtrl* rows = list->GetListCtrl();
        const int withIt = rows->GetRowCount();
        const int row = rows->GetSelectedRow();
        // Makes sure the selected row is the code about to vanish; otherwise Edit or Delete would
        // act on another record and the message checked below would mean nothing.
        QCOMPARE(rowText(rows, row), c.addedRow);
        // The stored fragment completes the statement, for example DELETE FROM [v-loc] WHERE
        // [LocCode] = 'LEEDS'. It goes past the list, which still shows the row.
        fx.exec(QStringLiteral("DELETE FROM ") + c.stored);
        fx.messages.clear();
        if (edit)
            list->OnEdit();
        else
            list->OnDelete();
        // Exactly one message is allowed, so a delete question asked before it would fail the test
        // as well.
        QCOMPARE(fx.messages, QStringList{QStringLiteral("This record has been deleted by another user.")});
        QCOMPARE(rows->GetRowCount(), withIt - 1);
        // The count alone could be right with the wrong row removed, so the remaining rows are
        // checked for the old text too.
        for (int r = 0; r < rows->GetRowCount(); ++r)
            QVERIFY(rowText(rows, r) != c.addedRow);
    }

    // Another user starts using the code while the delete's question stands: the delete
    // counts the uses again under its hold and refuses in the same words, the code kept.
    void useMadeWhileTheDeleteQuestionStands_data() { addEditInUseDelete_data(); }
    void useMadeWhileTheDeleteQuestionStands()
    {
        QFETCH(int, index);
        const ListCase& c = Cases()[index];
        Fixture fx;
        std::unique_ptr<CCodeList> list = listWithItsCode(c);
        QCOMPARE(fx.count(c.stored), 1L);
        CTypedListCtrl* rows = list->GetListCtrl();
        const int before = rows->GetRowCount();

        QStringList shown;
        // This hook decides the answers itself and keeps the texts in shown, which is why the test
        // does not look at the fixture's messages or set its answer.
        SetMessageBoxHook([&](const QString& text, unsigned) {
            shown << text;
            // Anything but the question is only acknowledged. The refusal therefore does not run
            // the use statement a second time.
            if (text != c.question)
                return int(IDOK);
            // Running it inside the hook places the use between the first count, which found none,
            // and the delete itself. A delete that trusted the first count would remove a code now
            // in use.
            fx.exec(c.use); // the other user's save, while this user reads the question
            return int(IDYES);
        });
        list->OnDelete();
        // The hook refers to local variables, so it is taken out before they go out of scope.
        SetMessageBoxHook({});
        // The order matters: the question proves that the first count found no use, and the
        // refusal after it proves that a second count was made once the user had said yes.
        QCOMPARE(shown, (QStringList{c.question, c.inUse}));
        QCOMPARE(rows->GetRowCount(), before);
        QCOMPARE(fx.count(c.stored), 1L);
    }

    // Another user's save that makes a use of the code is under way (written, not yet
    // committed) when the delete runs: the delete waits for it, counts the use and refuses in
    // the same words, the code kept.
    void useBeingSavedWhileTheDeleteRuns_data() { addEditInUseDelete_data(); }
    void useBeingSavedWhileTheDeleteRuns()
    {
        // Only PostgreSQL lets the two saves overlap here, so the rows are skipped elsewhere,
        // before the fixture is built.
        if (!TestDb::isPostgres())
            QSKIP("On SQLite the other user's save holds the write lock: the delete waits for it whole");
        QFETCH(int, index);
        const ListCase& c = Cases()[index];
        Fixture fx;
        std::unique_ptr<CCodeList> list = listWithItsCode(c);
        QCOMPARE(fx.count(c.stored), 1L);
        CTypedListCtrl* rows = list->GetListCtrl();
        const int before = rows->GetRowCount();

        // Started after the code is added and before OnDelete, with the use statement on a
        // connection of its own to the same data source. The hook below therefore has nothing to
        // write and only answers.
        SaveUnderWay other(fx.app->GetDataSourceName(), c.use);
        QStringList shown;
        SetMessageBoxHook([&](const QString& text, unsigned) {
            shown << text;
            return text == c.question ? int(IDYES) : int(IDOK);
        });
        list->OnDelete();
        other.ended();
        SetMessageBoxHook({});
        // The question comes first because the uncommitted use is invisible to the first count;
        // the refusal shows that the delete saw it after waiting.
        QCOMPARE(shown, (QStringList{c.question, c.inUse}));
        QCOMPARE(rows->GetRowCount(), before);
        QCOMPARE(fx.count(c.stored.section(QStringLiteral(" AND "), 0, 0)), 1L);
    }

    // What each list declares, word for word: help id, column headings, the statements that
    // read the table and the selected row, every check that keeps a code (in its order, with
    // its refusal), the delete question, and the caption of the window that Add opens.
    void declaredTexts_data()
    {
        // The columns come in the order in which the row lambda streams its values, so both must
        // be changed together.
        QTest::addColumn<int>("index");
        QTest::addColumn<unsigned>("helpId");
        QTest::addColumn<QString>("headings");
        QTest::addColumn<QString>("listSql");
        QTest::addColumn<QString>("selectSql");
        // A flat list in which even places hold a statement and odd places its refusal; the test
        // walks it two at a time.
        QTest::addColumn<QStringList>("inUse"); // statement, then its refusal
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("caption");
        const auto row = [](const char* name, unsigned help, const char* headings, const char* list,
                            const char* select, const QStringList& inUse, const char* question,
                            const char* caption) {
            // The index is looked up by name, so these rows need not follow the order of the
            // cases. The name has to match a case in full, including the holder's remark in
            // brackets; an unknown one would give the index just past the last case.
            const auto found = std::find_if(Cases().begin(), Cases().end(),
                                            [&](const ListCase& c) { return QLatin1String(c.name) == name; });
            QTest::newRow(name) << int(found - Cases().begin()) << help << QString::fromUtf8(headings)
                                << QString::fromUtf8(list) << QString::fromUtf8(select) << inUse
                                << QString::fromUtf8(question) << QString::fromUtf8(caption);
        };
        const QString dept = QStringLiteral("This department is in use. Cannot delete.");
        const QString loc = QStringLiteral("This location is in use. Cannot delete.");
        // The empty text is the expected listSql: the first five lists declare no read statement.
        // The (1) sets the refusal for [v-deptlocover] apart from the two others, and it is the
        // one the department case meets, because its use is written to that table.
        row("departments", 243, "Department     ,Description      ,In Use,", "",
            "[v-dept] where [v-dept].deptcode = '%s'",
            {"[employee] where [employee].deptcode = '%s'", dept,
             "[v-deptlocover] where [v-deptlocover].deptcode = '%s'", dept + QStringLiteral(" (1)"),
             "SELECT COUNT(*) FROM [Vacancy] WHERE [Department] = '%s'", dept},
            "Do you want to permanently delete this department ?", "Department Maintenance");
        row("locations", 244, "Location     ,Description      ,In Use,", "",
            "[v-loc] where [v-loc].loccode = '%s'",
            {"[employee] where [employee].loccode = '%s'", loc,
             "[v-deptlocover] where [v-deptlocover].loccode = '%s'", loc + QStringLiteral(" (1)"),
             "SELECT COUNT(*) FROM [Vacancy] WHERE [Location] = '%s'", loc},
            "Do you want to permanently delete this location ?", "Location Maintenance");
        // A post is kept not only by jobs and vacancies but also by other posts that name it in
        // ReportsTo. The three checks share one refusal, so the words alone do not tell which of
        // them held it.
        row("posts", 350, "Post                        ,Positions,", "",
            "[v-position] where [v-position].keyfield = '%s'",
            {"[e-jobs] WHERE [e-jobs].Position = '%s'", "This post is in use. Cannot delete.",
             "[v-position] WHERE [ReportsTo] = '%s'", "This post is in use. Cannot delete.",
             "SELECT COUNT(*) FROM [Vacancy] WHERE [Post] = '%s'", "This post is in use. Cannot delete."},
            "Do you want to permanently delete this post ?", "Post Maintenance");
        // Levels and subjects are counted in the same table by different columns, and their Add
        // windows have the same caption.
        row("qualification levels", 341, "Qualification      ,Description       ,", "",
            "[v-qualificationlevel] where [v-qualificationlevel].QualCode = '%s'",
            {"[e-qualifications] where [e-qualifications].QualCode = '%s'",
             "This qualification is in use. Cannot delete."},
            "Do you want to permanently delete this qualification ?", "Enter Details");
        row("qualification subjects", 342, "Subject            ,Description       ,", "",
            "[v-qualsubjects] where [v-qualsubjects].SubjectCode = '%s'",
            {"[e-qualifications] where [e-qualifications].SubjectCode = '%s'",
             "This subject is in use. Cannot delete."},
            "Do you want to permanently delete this subject ?", "Enter Details");
        // Builds the two statements from the table and column names, written without brackets. For
        // ValidCostType they are SELECT * FROM ValidCostType and the same with WHERE CostType =
        // '%s'.
        const auto training = [&](const char* name, unsigned help, const char* headings, const char* column,
                                  QStringList inUse, const char* question, const char* caption) {
            // Cuts the name at the first blank, which drops the remark from the holder's name and
            // leaves the other names whole.
            const QString table = QString::fromUtf8(name).section(QLatin1Char(' '), 0, 0); // the case's table
            const QString list = QStringLiteral("SELECT * FROM ") + table;
            const QString select =
                list + QStringLiteral(" WHERE ") + QString::fromUtf8(column) + QStringLiteral(" = '%s'");
            // The temporary byte arrays live until the end of this statement, so the pointers stay
            // valid while row copies the texts into QStrings.
            row(name, help, headings, list.toUtf8().constData(), select.toUtf8().constData(), inUse, question,
                caption);
        };
        // Shared by four analysis code lists, here and in the recruitment rows below.
        const QString code = QStringLiteral("This Analysis Code is in use. Cannot delete.");
        training("ValidAnalysisCode1", 359, "Analysis Code 1               ,In Use,", "AnalysisCode1",
                 {"SELECT BudgetHolder FROM DiariedCourse_Cost WHERE AnalysisCode1 = '%s'", code,
                  "SELECT BudgetHolder FROM DelegatePlace_Cost WHERE AnalysisCode1 = '%s'", code},
                 "Do you want to permanently delete this Analysis Code?", "Analysis Code 1 Maintenance");
        training("ValidAnalysisCode2", 358, "Analysis Code 2               ,In Use,", "AnalysisCode2",
                 {"SELECT BudgetHolder FROM DiariedCourse_Cost WHERE AnalysisCode2 = '%s'", code,
                  "SELECT BudgetHolder FROM DelegatePlace_Cost WHERE AnalysisCode2 = '%s'", code},
                 "Do you want to permanently delete this Analysis Code?", "Analysis Code 2 Maintenance");
        training("ValidCostType", 387, "Cost Type                    ,In Use,", "CostType",
                 {"SELECT BudgetHolder FROM DiariedCourse_Cost WHERE CostType = '%s'",
                  "This Cost Type is in use. Cannot delete.",
                  "SELECT BudgetHolder FROM DelegatePlace_Cost WHERE CostType = '%s'",
                  "This Cost Type is in use. Cannot delete."},
                 "Do you want to permanently delete this Cost Type?", "Cost Type Maintenance");
        // These two action lists write their refusals with The at the start and a capital D in
        // Delete; the messages are compared exactly, so the spelling is part of the expectation.
        training("ValidCourseAction", 142, "Course Action               ,In Use,", "CourseAction",
                 {"SELECT * FROM DiariedCourse_CourseAction WHERE CourseAction = '%s'",
                  "The Course Level Action is in use. Cannot Delete.",
                  "SELECT * FROM StandardCourse_CourseAction WHERE CourseAction = '%s'",
                  "The Course Level Action is in use. Cannot Delete."},
                 "Do you want to permanently delete this Course Level Action?",
                 "Course-Level Action Maintenance");
        training("ValidDelegateAction", 143, "Delegate Action               ,In Use,", "DelegateAction",
                 {"SELECT * FROM DelegatePlace_DelegateAction WHERE DelegateAction = '%s'",
                  "The Delegate Level Action is in use. Cannot Delete.",
                  "SELECT * FROM StandardCourse_DelegateAction WHERE DelegateAction = '%s'",
                  "The Delegate Level Action is in use. Cannot Delete."},
                 "Do you want to permanently delete this Delegate Level Action?",
                 "Delegate-Level Action Maintenance");
        // Budget holders and types have a third check, on TrainingBudget, after the two cost
        // tables. The first test reaches that third check, and the test on training costs reaches
        // the other two.
        training("ValidBudgetHolder (a picked name may hold an apostrophe)", 371,
                 "Budget Holder                 ,In Use,", "BudgetHolder",
                 {"SELECT * FROM DiariedCourse_Cost WHERE BudgetHolder = '%s'",
                  "This Budget Holder is in use. Cannot delete.",
                  "SELECT * FROM DelegatePlace_Cost WHERE BudgetHolder = '%s'",
                  "This Budget Holder is in use. Cannot delete.",
                  "SELECT * FROM TrainingBudget WHERE BudgetHolder = '%s'",
                  "This Budget Holder is in use. Cannot delete."},
                 "Do you want to permanently delete this Budget Holder?", "Budget Holder Maintenance");
        training("ValidBudgetType", 368, "Budget Type                 ,In Use,", "BudgetType",
                 {"SELECT * FROM DiariedCourse_Cost WHERE BudgetType = '%s'",
                  "This Budget Type is in use. Cannot delete.",
                  "SELECT * FROM DelegatePlace_Cost WHERE BudgetType = '%s'",
                  "This Budget Type is in use. Cannot delete.",
                  "SELECT * FROM TrainingBudget WHERE BudgetType = '%s'",
                  "This Budget Type is in use. Cannot delete."},
                 "Do you want to permanently delete this Budget Type?", "Budget Type Maintenance");
        // The same idea as training but with table and column in brackets, as these lists declare
        // them. The whole name goes between the brackets, so it must be the bare table name.
        const auto recruitment = [&](const char* name, unsigned help, const char* headings,
                                     const char* column, QStringList inUse, const char* question,
                                     const char* caption) {
            const QString list = QStringLiteral("SELECT * FROM [%1]").arg(QString::fromUtf8(name));
            // Only %1 is a marker to QString's arg; the %s is left in the text for the test to
            // replace later.
            const QString select = list + QStringLiteral(" WHERE [%1] = '%s'").arg(QString::fromUtf8(column));
            row(name, help, headings, list.toUtf8().constData(), select.toUtf8().constData(), inUse, question,
                caption);
        };
        recruitment("ValidVRAnalysisCode1", 433, "#270#Analysis Code 1,In Use,", "AnalysisCode1",
                    {"SELECT [CostID] FROM [Vacancy_Cost] WHERE [AnalysisCode1] = '%s'", code,
                     "SELECT [CostID] FROM [Applicant_Cost] WHERE [AnalysisCode1] = '%s'", code},
                    "Do you want to permanently delete this Analysis Code?",
                    "Recruitment Cost Analysis Code 1 Maintenance");
        recruitment("ValidVRAnalysisCode2", 434, "#270#Analysis Code 2,In Use,", "AnalysisCode2",
                    {"SELECT [CostID] FROM [Vacancy_Cost] WHERE [AnalysisCode2] = '%s'", code,
                     "SELECT [CostID] FROM [Applicant_Cost] WHERE [AnalysisCode2] = '%s'", code},
                    "Do you want to permanently delete this Analysis Code?",
                    "Recruitment Cost Analysis Code 2 Maintenance");
        recruitment("ValidVRCostType", 453, "#270#Cost Type,In Use,", "CostType",
                    {"SELECT [CostID] FROM [Vacancy_Cost] WHERE [CostType] = '%s'",
                     "This Cost Type is in use. Cannot delete.",
                     "SELECT [CostID] FROM [Applicant_Cost] WHERE [CostType] = '%s'",
                     "This Cost Type is in use. Cannot delete."},
                    "Do you want to permanently delete this Cost Type?", "Recruitment Cost Type Maintenance");
        // The one list in this group with a single check: the reason is looked for in [Applicant]
        // and nowhere else.
        recruitment("ValidVRRejectionReason", 462, "#270#Rejection Reason,In Use,", "RejectionReason",
                    {"SELECT [ApplicantID] FROM [Applicant] WHERE [RejectionReason] = '%s'",
                     "This Rejection Reason is in use. Cannot delete."},
                    "Do you want to permanently delete this Rejection Reason?",
                    "Rejection Reason Maintenance");
    }
    void declaredTexts()
    {
        QFETCH(int, index);
        QFETCH(unsigned, helpId);
        QFETCH(QString, headings);
        QFETCH(QString, listSql);
        QFETCH(QString, selectSql);
        QFETCH(QStringList, inUse);
        QFETCH(QString, question);
        QFETCH(QString, caption);
        // The rows above write the code's place as %s, while the checks of a list hold %1. The
        // surrounding quotes stay.
        const auto placeholder = [](QString sql) {
            return sql.replace(QStringLiteral("%s"), QStringLiteral("%1"));
        };
        // A check counts the rows that its statement would return: what follows FROM.
        const auto rows = [&](const QString& sql) {
            // The statement is cut after " FROM ", which is six characters long. SELECT COUNT(*)
            // FROM [Vacancy] WHERE [Department] = '%s' has it at position 15, so the text from 21
            // on is kept: [Vacancy] WHERE [Department] = '%1'. A text that does not start with
            // SELECT is already in that form.
            const qsizetype from = sql.indexOf(QStringLiteral(" FROM "));
            return placeholder(sql.startsWith(QStringLiteral("SELECT ")) ? sql.mid(from + 6) : sql);
        };
        Fixture fx;
        const std::unique_ptr<CCodeList> list = Cases()[index].make();
        const CodeListSpec& spec = list->GetSpec();
        QCOMPARE(spec.helpId, helpId);
        QCOMPARE(spec.headings, headings);
        QCOMPARE(spec.listSql, listSql);
        // The selected row's code is bound, never part of the statement.
        QCOMPARE(spec.selectSql, QString(selectSql).replace(QStringLiteral("'%s'"), QStringLiteral("?")));
        // Brackets, case and the table's name before its column aside: the uses the code list
        // counts are written by its one list of code columns, which brackets every name.
        const auto bare = [](QString sql) {
            sql = sql.remove(QLatin1Char('[')).remove(QLatin1Char(']')).toLower();
            return sql.remove(sql.section(QLatin1Char(' '), 0, 0) + QLatin1Char('.'));
        };
        QStringList declared;
        // The refusal is added untouched: only the statements are normalised, and the words the
        // user reads must match exactly.
        for (const CodeListSpec::InUse& check : spec.inUse)
            declared << bare(check.rows) << check.message;
        QStringList expected;
        // Steps by two over statement and refusal, so every expected list needs an even number of
        // entries.
        for (int i = 0; i < inUse.size(); i += 2)
            expected << bare(rows(inUse[i])) << inUse[i + 1];
        // One comparison covers the number of checks, their order and their refusals. The order
        // counts because the first check that finds a use decides which refusal is shown.
        QCOMPARE(declared, expected);
        QCOMPARE(spec.deleteQuestion, question);

        QString shown;
        whenModalUp([&] {
            // The title has to be read while the window is up. Cancel then closes it, so nothing
            // is added.
            shown = QApplication::activeModalWidget()->windowTitle();
            press(IDCANCEL);
        });
        list->OnInitialUpdate();
        list->OnAdd();
        QCOMPARE(shown, caption);
    }

    // Every use a code list's delete counts is a column the one list of code columns names
    // as holding that list's codes: a save that gives the column a code finds it under the
    // hold, and a column the list lacks is never counted on the side.
    void everyUseCountedIsInTheCodeList_data() { addEditInUseDelete_data(); }
    void everyUseCountedIsInTheCodeList()
    {
        QFETCH(int, index);
        Fixture fx;
        const std::unique_ptr<CCodeList> list = Cases()[index].make();
        const CodeListSpec& spec = list->GetSpec();
        // Takes off the brackets only; letter case is dealt with by the comparison below.
        const auto bare = [](QString name) { return name.remove(QLatin1Char('[')).remove(QLatin1Char(']')); };
        // The list's table: the one its record is selected from.
        QString codeTable = spec.selectSql.section(QLatin1Char(' '), 0, 0);
        if (codeTable.compare(QLatin1String("SELECT"), Qt::CaseInsensitive) == 0)
            codeTable = spec.selectSql.section(QLatin1Char(' '), 3, 3);
        codeTable = bare(codeTable);
        // Without this, a list that declared no checks would pass, since the loop below would have
        // nothing to examine.
        QVERIFY(!spec.inUse.empty());
        for (const CodeListSpec::InUse& use : spec.inUse) {
            const QString table = bare(use.rows.section(QLatin1Char(' '), 0, 0));
            // Word 0 of a check is its table, word 1 WHERE and word 2 the column. Taking the part
            // after the last dot makes [employee].[DeptCode] and plain [DeptCode] both come out as
            // DeptCode.
            const QString column = bare(use.rows.section(QLatin1Char(' '), 2, 2)).section(QLatin1Char('.'), -1);
            const CodeReference* ref = CodeReferenceOf(table, column);
            // The pointer is tested first, because a column that is not listed gives none. A
            // listed column must also belong to this list's own table: being known as a reference
            // to some other code is not enough.
            QVERIFY2(ref && ref->codeTable.compare(codeTable, Qt::CaseInsensitive) == 0,
                     qPrintable(QStringLiteral("%1 counts %2.%3, which the code list does not name as its code")
                                    .arg(codeTable, table, column)));
        }
    }

    // A list window opens on a table of 5,000 codes without a wait the user would notice.
    void opensALargeTableAtOnce_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("insert");
        // %1 becomes the loop number, so the codes run from D0 to D4999 and no two are alike. The
        // other two statements do the same with P and C.
        QTest::newRow("departments")
            << QStringLiteral("departments")
            << QStringLiteral("INSERT INTO [v-dept] ([DeptCode], [DeptDesc]) VALUES ('D%1', 'x')");
        QTest::newRow("posts") << QStringLiteral("posts")
                               << QStringLiteral(
                                      "INSERT INTO [v-position] ([keyfield], [number]) VALUES ('P%1', 1)");
        QTest::newRow("cost types") << QStringLiteral("ValidCostType")
                                    << QStringLiteral(
                                           "INSERT INTO [ValidCostType] ([CostType]) VALUES ('C%1')");
    }
    void opensALargeTableAtOnce()
    {
        QFETCH(QString, list);
        QFETCH(QString, insert);
        Fixture fx;
        // One transaction around the inserts spares the database a commit for each of the 5,000
        // rows, which would take up most of the test's time.
        fx.db()->BeginTrans();
        for (int i = 0; i < 5000; ++i)
            fx.exec(insert.arg(i));
        fx.db()->CommitTrans();
        const auto found =
            std::find_if(Cases().begin(), Cases().end(), [&](const ListCase& c) { return list == c.name; });
        // Checked before use, since a name that fits no case would leave the iterator at the end.
        QVERIFY(found != Cases().end());
        std::unique_ptr<CCodeList> window = found->make();
        // How fast it opens is measured by bench/run (bench_listfill), not here.
        window->OnInitialUpdate();
        // At least 5,000, not exactly, because the table may already hold codes when the fixture
        // starts.
        QVERIFY(window->GetListCtrl()->GetRowCount() >= 5000);
    }

    // Another user's save (an administrator saving this user) holds his login's row past the
    // wait as he saves a new code: no transaction can begin, so his save is refused and writes
    // nothing, even when the other save has ended before this one would have written its row.
    void aSaveWhoseTransactionCannotBeginWritesNothing()
    {
        const ListCase& c = Cases()[0];
        // Kept in a variable because two parties need the same database: the fixture of this user
        // and the lock that plays the other user's save.
        const QString connect = TestDb::freshWithSchema();
        Fixture fx(HeldWriteLock::ShortLockWait(connect));
        // The lock below is taken on the row with the initials ANN, so that row has to exist and
        // the application has to be running as that user; otherwise the lock would not stand in
        // the save's way.
        fx.exec(QStringLiteral("INSERT INTO [Users] ([Initials], [UserName], [SecLevel]) VALUES ('ANN', 'Ann', 0)"));
        fx.app->SetUserInitials(QStringLiteral("ANN"));
        fx.app->StartLoginChecks();
        std::unique_ptr<CCodeList> list = c.make();
        list->OnInitialUpdate();
        // Taken only after the list has been read, and held through a pointer so that the hook can
        // let it go at a chosen moment.
        auto lock = std::make_unique<HeldWriteLock>(connect, QStringLiteral("[Users]"), QStringLiteral("[Initials] = 'ANN'"));
        // The other save ends at this one's pause before its write, if it comes to one.
        SetSavePauseHook([&] { lock.reset(); });
        bool keptOpen = false;
        QString typed;
        whenModalUp([&] {
            fill(c.add);
            press(IDOK);
            keptOpen = QApplication::activeModalWidget() != nullptr;
            if (keptOpen) {
                // The first key is the lowest control id, 1199 for departments, which is the
                // code's field. Its text is read before Cancel destroys it and is compared with
                // the first value typed.
                typed = qobject_cast<QLineEdit*>(control(c.add.firstKey()))->text();
                press(IDCANCEL);
            }
        });
        list->OnAdd();
        // The hook refers to the local lock, so it is removed before the lock is let go and before
        // the test ends.
        SetSavePauseHook({});
        // Does nothing if the hook has already released the lock, since resetting an empty pointer
        // is allowed.
        lock.reset();
        QCoreApplication::processEvents();
        QVERIFY(keptOpen);
        QCOMPARE(typed, c.add.first());
        QCOMPARE(fx.count(c.stored), 0L);
        // The whole list is compared, so the refusal may be told once only and no second message
        // may follow it.
        QCOMPARE(fx.messages, QStringList{QStringLiteral("Another user is saving to the database just now, so this "
                                                         "could not be done. Please try again in a moment.")});
    }

    // The same for a delete: another user's save holds this user's login row past the wait as
    // he confirms a code's delete. Nothing is deleted, and he is told why once.
    void aDeleteWhoseTransactionCannotBeginSaysWhy()
    {
        const ListCase& c = Cases()[0];
        const QString connect = TestDb::freshWithSchema();
        Fixture fx(HeldWriteLock::ShortLockWait(connect));
        fx.exec(QStringLiteral("INSERT INTO [Users] ([Initials], [UserName], [SecLevel]) VALUES ('ANN', 'Ann', 0)"));
        fx.app->SetUserInitials(QStringLiteral("ANN"));
        fx.app->StartLoginChecks();
        // The code is added before the lock is taken, because the add needs a transaction of its
        // own and would be refused in the same way.
        std::unique_ptr<CCodeList> list = listWithItsCode(c);
        QCOMPARE(fx.count(c.stored), 1L);
        CTypedListCtrl* rows = list->GetListCtrl();
        const int before = rows->GetRowCount();
        // From here on, the messages belong to the delete alone.
        fx.messages.clear();
        auto lock = std::make_unique<HeldWriteLock>(connect, QStringLiteral("[Users]"), QStringLiteral("[Initials] = 'ANN'"));
        fx.answer = IDYES;
        list->OnDelete();
        lock.reset();
        QCoreApplication::processEvents();
        QCOMPARE(rows->GetRowCount(), before);
        QCOMPARE(fx.count(c.stored), 1L);
        // The question still comes first, so the lock is met only after the user has confirmed;
        // then the reason follows once.
        QCOMPARE(fx.messages, (QStringList{c.question, QStringLiteral("Another user is saving to the database just now, "
                                                                      "so this could not be done. Please try again in "
                                                                      "a moment.")}));
    }

    // A delete whose transaction is refused at its begin for a reason of its own (here the
    // user's login already found gone: nothing more of his is stored) says that reason and
    // deletes nothing; once writes go again the delete goes.
    void aDeleteRefusedAtItsBeginSaysWhy_data() { addEditInUseDelete_data(); }
    void aDeleteRefusedAtItsBeginSaysWhy()
    {
        QFETCH(int, index);
        const ListCase& c = Cases()[index];
        Fixture fx;
        std::unique_ptr<CCodeList> list = listWithItsCode(c);
        CTypedListCtrl* rows = list->GetListCtrl();
        const int withIt = rows->GetRowCount();
        // The test supplies the text itself and expects it back unchanged, which shows that the
        // delete passes on the reason it was given and not a general failure message.
        const QString why = QStringLiteral("You no longer have a login to the database, so this could not be stored.");
        ProgramEnd::RefuseWrites(why);
        // A failing QCOMPARE returns from the function at once. The guard lifts the refusal on
        // that path too, so it does not spill over into the tests that follow.
        auto writesAgain = qScopeGuard([] { ProgramEnd::ClearWriteRefusal(); });
        fx.messages.clear();
        list->OnDelete();
        QCOMPARE(fx.messages, (QStringList{c.question, why}));
        QCOMPARE(rows->GetRowCount(), withIt);
        QCOMPARE(fx.count(c.stored), 1L);
        // Lifted here for the second half of the test; the guard will call it once more at the
        // end.
        ProgramEnd::ClearWriteRefusal();
        fx.messages.clear();
        // The same window is used again without being reopened, so the refused delete must have
        // left its row, its selection and its state fit for another try.
        list->OnDelete();
        QCOMPARE(fx.messages, QStringList{c.question});
        QCOMPARE(rows->GetRowCount(), withIt - 1);
        QCOMPARE(fx.count(c.stored), 0L);
    }

    // The holder's name comes from the employee look-up; once saved it cannot be picked again.
    void budgetHolderIsPicked()
    {
        Fixture fx;
        // Stands in for the employee look-up, so that pressing the pick button yields a fixed name
        // without a person having to choose.
        SetEmployeeNameLookup([] { return QStringLiteral("Ann Lee"); });
        CBudgetHolderList list;
        list.OnInitialUpdate();
        whenModalUp([&] {
            // Control 1576 is the button that calls the look-up. The name reaches the dialog
            // through it, and nothing is typed into the name field.
            press(1576);
            press(IDOK);
        });
        list.OnAdd();
        // Row 0 is read, so the test counts on there being no budget holders before the add.
        QCOMPARE(rowText(list.GetListCtrl(), 0), QStringLiteral("Ann Lee|Yes"));
        // Starts as true, so that the check below fails if the dialog never opens and the callback
        // does not run.
        bool pickable = true;
        whenModalUp([&] {
            pickable = control(1576)->isEnabled();
            press(IDCANCEL);
        });
        list.OnEdit();
        QVERIFY(!pickable);
        SetEmployeeNameLookup({});
    }
};

// The include that follows brings in the meta-object code for the class. It is needed here because
// a Q_OBJECT class defined in a source file has no header for moc to work from, and it must come
// after the class definition.
PERSONNEL_TEST(CodeListsTest)
#include "tst_CodeLists.moc"
