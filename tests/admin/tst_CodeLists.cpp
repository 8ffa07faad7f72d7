/*
 * Drives the department, location and post lists through the same life cycle: refused entries,
 * add, edit, delete refused while in use, delete declined, delete confirmed. Cases() holds the
 * data, and addEditInUseDelete() runs one entry by its index against a new fixture and a new list.
 * The steps build on one another: the added row is the one edited, then put in use by SQL, then
 * deleted. Work inside a modal dialog is handed to whenShown() before the call that opens the
 * dialog, since that call returns once the dialog has closed.
 */
#include "CodeListHarness.h"
#include "DeptList.h"
#include "LocList.h"
#include "PostList.h"
#include "Resources.h"
#include "TestMain.h"

#include <QTest>

using namespace CodeListHarness;

namespace {

const QString kInvalidChar = QStringLiteral("Invalid character entered.");
const QString kAllOrBlank = QStringLiteral("Invalid value, you cannot enter <<ALL>> or <<BLANK>>.");

// One lookup list as a user meets it: the record added (after the values that are refused
// on the way), its row, the edit, a use of the code that keeps it, and the delete.
struct ListCase
{
    const char* name;
    std::function<std::unique_ptr<CCodeList>()> make;
    // Tried in order in one open dialog, so an entry may rely on fields typed by those before it:
    // departments type 1200 once and then vary 1199 alone.
    std::vector<std::pair<Values, QString>> refused; // typed, then the message of the refusal
    Values add;
    QString addedRow;
    // Has the form table, WHERE, conditions. The condition on the code must come first, because
    // the check after the delete keeps just the text before the first AND.
    QString stored; // the added record's row in its table
    Values edit;
    QString editedRow;
    QString use;     // a statement that makes another row use the code
    QString inUse;   // the refusal of the delete while it does
    QString release; // the statement that ends that use
    QString question;
};

// Defers construction: the static table can be built without creating a list, and each call hands
// the caller a new one.
template <class List> std::function<std::unique_ptr<CCodeList>()> Make()
{
    return [] { return std::make_unique<List>(); };
}

const std::vector<ListCase>& Cases()
{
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
    };
    return cases;
}

} // namespace

// Every lookup list through one table: add (refusing bad values and keeping what was typed),
// edit, delete refused while the code is used, delete.
class CodeListsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        RegisterFrameworkControls();
        CResources::Get();
    }

    void addEditInUseDelete_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(Cases().size()); ++i)
            QTest::newRow(Cases()[i].name) << i;
    }
    void addEditInUseDelete()
    {
        QFETCH(int, index);
        const ListCase& c = Cases()[index];
        Fixture fx;
        std::unique_ptr<CCodeList> list = c.make();
        list->OnInitialUpdate();
        CTypedListCtrl* rows = list->GetListCtrl();
        const int before = rows->GetRowCount();

        QStringList refusals;
        bool keptOpen = true;
        whenShown([&] {
            for (const auto& [values, message] : c.refused) {
                fill(values);
                const qsizetype shown = fx.messages.size();
                press(IDOK);
                // Without a new message the entry becomes (none), so a value wrongly accepted
                // shows up as a mismatch instead of borrowing the previous refusal.
                refusals << (fx.messages.size() > shown ? fx.messages.last() : QStringLiteral("(none)"));
                keptOpen = keptOpen && QApplication::activeModalWidget();
            }
            fill(c.add);
            press(IDOK);
            // Still open means the save was refused. Cancelling lets OnAdd() return, so the test
            // fails on the checks below rather than waiting in the dialog.
            if (QApplication::activeModalWidget())
                press(IDCANCEL);
        });
        list->OnAdd();
        QStringList expected;
        for (const auto& refused : c.refused)
            expected << refused.second;
        // Compared out here because QCOMPARE returns from the function it stands in; inside the
        // lambda a failure would skip the closing of the dialog.
        QCOMPARE(refusals, expected);
        QVERIFY(keptOpen);
        QCOMPARE(rows->GetRowCount(), before + 1);
        QCOMPARE(rowText(rows, before), c.addedRow);
        // OnEdit() and OnDelete() below rely on this selection; the test selects no row itself.
        QCOMPARE(rows->GetSelectedRow(), before);
        QCOMPARE(fx.count(c.stored), 1L);

        whenShown([&] {
            fill(c.edit);
            press(IDOK);
            if (QApplication::activeModalWidget())
                press(IDCANCEL);
        });
        list->OnEdit();
        QCOMPARE(rowText(rows, before), c.editedRow);

        fx.exec(c.use);
        list->OnDelete();
        QCOMPARE(fx.messages.last(), c.inUse);
        QCOMPARE(rows->GetRowCount(), before + 1);

        fx.exec(c.release);
        // The question is logged in messages like a refusal, and the answer No must leave the row
        // in place.
        fx.answer = IDNO;
        list->OnDelete();
        QCOMPARE(fx.messages.last(), c.question);
        QCOMPARE(rows->GetRowCount(), before + 1);
        fx.answer = IDYES;
        list->OnDelete();
        QCOMPARE(rows->GetRowCount(), before);
        // The edit may have changed other columns, so the full condition could count 0 even
        // without a delete. Cut at the first AND, departments ask for [v-dept] WHERE [DeptCode] =
        // 'SALES' alone.
        QCOMPARE(fx.count(c.stored.section(QStringLiteral(" AND "), 0, 0)), 0L);
    }
};

PERSONNEL_TEST(CodeListsTest)
#include "tst_CodeLists.moc"
