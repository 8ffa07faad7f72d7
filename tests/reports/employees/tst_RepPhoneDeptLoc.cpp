/*
 * Checks the phone list that groups employees by department or by location. openWith turns a
 * test's parameters into ticked controls, UpdateData(true) then writes the report or refuses, and
 * ReportText gives the text to compare with stored files or with lines in the source. Two tests
 * open the form directly, because they need its untouched state or a list with nothing ticked,
 * which openWith does not offer. The company is built once and shared, so cleanup lifts the
 * restriction and empties the messages after each row.
 */
#include "EmployeeListsCompany.h"
#include "RepPhoneDeptLoc.h"
#include "ReportCompany.h"
#include "ReportCriteria.h"
#include "TestMain.h"

#include <QListWidget>
#include <QTest>

using namespace ReportCriteria;

namespace {

// Ticks exactly these items of a code list.
void tickOnly(CReportView& view, int listId, const QStringList& codes)
{
    auto* list = view.GetDlgItem<QListWidget>(listId);
    // Ends the helper before the loop would follow a null pointer, and marks the test as failed.
    // QVERIFY leaves by a plain return, so it needs a function that returns void.
    QVERIFY(list);
    // Each item is set, not just the named ones, since the form opens with its items ticked. With
    // the codes Q'A and <<BLANK>> over the items <<BLANK>>, ADM, PRD and Q'A, the first and last
    // are ticked and the two between are cleared. A code must match the item's text in full and in
    // case, and an empty list of codes clears everything.
    for (int n = 0; n < list->count(); ++n)
        list->item(n)->setCheckState(codes.contains(list->item(n)->text()) ? Qt::Checked : Qt::Unchecked);
}

} // namespace

// The phone list grouped by the ticked departments or locations, against the expected
// report files (the same on every database).
class RepPhoneDeptLocTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportCompany> f;

    // The form with these criteria; `ticked` empty: every item as the form opens.
    std::unique_ptr<CRepPhoneDeptLoc> openWith(bool byLocations, const QStringList& ticked,
                                               bool withoutExtension, bool byName, int breaks)
    {
        auto view = f->open<CRepPhoneDeptLoc>(QStringLiteral("Phone List by Dept/Loc"));
        // The same flag picks the grouping here and the list for tickOnly below, so the codes go
        // to the list that belongs to the grouping.
        tick(*view, byLocations ? CRepPhoneDeptLoc::IDC_BY_LOCATIONS : CRepPhoneDeptLoc::IDC_BY_DEPARTMENTS,
             true);
        // No codes means that the list is left alone, not that nothing is ticked.
        // nothingTickedIsRefused therefore calls tickOnly itself.
        if (!ticked.isEmpty())
            tickOnly(*view, byLocations ? CRepPhoneDeptLoc::IDC_LOCATIONS : CRepPhoneDeptLoc::IDC_DEPARTMENTS,
                     ticked);
        tick(*view, CRepPhoneDeptLoc::IDC_WITHOUT_EXTENSION, withoutExtension);
        tick(*view, byName ? CRepPhoneDeptLoc::IDC_SORT_BY_NAME : CRepPhoneDeptLoc::IDC_SORT_BY_ID, true);
        // breaks is an offset from the first of three buttons whose ids must be consecutive: 0 for
        // no breaks, 1 for line breaks, 2 for page breaks. If those ids were reordered, the rows
        // would tick another button than their names say.
        tick(*view, CRepPhoneDeptLoc::IDC_NO_BREAKS + breaks, true);
        return view;
    }

private slots:
    void initTestCase()
    {
        f = std::make_unique<ReportCompany>();
        AddEmployeeListRows(*f);
    }
    void cleanupTestCase() { f.reset(); }
    void cleanup()
    {
        f->unrestrict();
        // nothingTickedIsRefused leaves a message in the shared company. If it stayed, the second
        // row of that test would find two messages where it expects exactly one.
        f->messages.clear();
    }

    void reportFile_data()
    {
        QTest::addColumn<bool>("byLocations");
        QTest::addColumn<QStringList>("ticked"); // empty: every item as the form opens
        QTest::addColumn<bool>("withoutExtension");
        QTest::addColumn<bool>("byName");
        QTest::addColumn<int>("breaks");
        QTest::addColumn<QString>("expected");
        QTest::newRow("every department by id")
            << false << QStringList() << false << false << 0 << "phonedeptloc-dept.rpt";
        QTest::newRow("every department by name, line breaks, without extensions too")
            << false << QStringList() << true << true << 1 << "phonedeptloc-dept-name.rpt";
        QTest::newRow("locations with page breaks")
            << true << QStringList() << false << false << 2 << "phonedeptloc-loc-pages.rpt";
        QTest::newRow("only the blank department: empty and NULL codes")
            << false << QStringList{"<<BLANK>>"} << true << false << 0 << "phonedeptloc-blank.rpt";
        QTest::newRow("a quoted code and the blank one")
            << false << QStringList{"Q'A", "<<BLANK>>"} << false << false << 1 << "phonedeptloc-qa-blank.rpt";
        QTest::newRow("one location")
            << true << QStringList{"MCR"} << false << true << 0 << "phonedeptloc-mcr.rpt";
    }
    void reportFile()
    {
        QFETCH(bool, byLocations);
        QFETCH(QStringList, ticked);
        QFETCH(bool, withoutExtension);
        QFETCH(bool, byName);
        QFETCH(int, breaks);
        QFETCH(QString, expected);
        auto view = openWith(byLocations, ticked, withoutExtension, byName, breaks);
        QVERIFY(view->UpdateData(true));
        COMPARE_WITH_EXPECTED(ReportText(*view), QStringLiteral("employees/expected/") + expected);
        QVERIFY(f->messages.isEmpty());
    }

    // The page head, the group label on a group's first row only, and what parts groups, as
    // the list lays them out; no criteria lines but the extension one.
    void layout_data()
    {
        QTest::addColumn<bool>("byLocations");
        QTest::addColumn<bool>("withoutExtension");
        QTest::addColumn<bool>("byName");
        QTest::addColumn<int>("breaks");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("departments by id, no breaks")
            << false << false << false << 0
            << QStringList{"#T#Fixture & Sons 100% Ltd",
                           "#T#Phone List by Dept/Loc",
                           "",
                           "",
                           "#C#Department                              ,Employee ID ,"
                           "Employee Name                    ,Extension    ,Mobile                     ,",
                           "...",
                           "#L#ADM - Administration|~1|Smith,John|201|07700 900001|",
                           "#L#\u00ACADM - Administration|~9|smith,Anne|209||",
                           "...",
                           "#L#\u00ACPRD - Production|~7|Hundred%,Pat|207||",
                           "#L#Q'A - Quality 'A'|~2|O'Brien,Siobhan|202||",
                           "#L#\u00ACQ'A - Quality 'A'|~21|Lastday,Ex|321||"};
        // With the extension option on, its line stands between the two empty lines of the head.
        // The empty line before the Manchester rows is the break between groups, and sorting by
        // name has moved the name column before the ID.
        QTest::newRow("locations by name, line breaks, without extensions too")
            << true << true << true << 1
            << QStringList{"#T#Fixture & Sons 100% Ltd",
                           "#T#Phone List by Dept/Loc",
                           "",
                           "#E#Including Employees without Internal Extension Numbers",
                           "",
                           "#C#Location                                ,Employee Name                    ,"
                           "Employee ID ,Extension    ,Mobile                     ,",
                           "...",
                           "",
                           "#L#MCR - Manchester|Hundred%,Pat|~7|207||",
                           "#L#\u00ACMCR - Manchester|Lastday,Ex|~21|321||"};
        QTest::newRow("locations by id, page breaks")
            << true << false << false << 2
            << QStringList{"#L#\u00ACLDN - London|~23|Nodept,Ex|323||",
                           "\f",
                           "#T#Fixture & Sons 100% Ltd",
                           "#T#Phone List by Dept/Loc",
                           "",
                           "",
                           "#C#Location                                ,Employee ID ,"
                           "Employee Name                    ,Extension    ,Mobile                     ,",
                           "#L#MCR - Manchester|~2|O'Brien,Siobhan|202||"};
    }
    void layout()
    {
        QFETCH(bool, byLocations);
        QFETCH(bool, withoutExtension);
        QFETCH(bool, byName);
        QFETCH(int, breaks);
        QFETCH(QStringList, lines);
        // The empty list keeps the items ticked as the form opens, so the expected lines can run
        // from one group into the next.
        auto view = openWith(byLocations, {}, withoutExtension, byName, breaks);
        QVERIFY(view->UpdateData(true));
        VERIFY_REPORT_LINES(ReportText(*view), lines);
    }

    void newFormTicksEverythingAndGroupsByDepartment()
    {
        auto view = f->open<CRepPhoneDeptLoc>(QStringLiteral("Phone List by Dept/Loc"));
        auto* departments = view->GetDlgItem<QListWidget>(CRepPhoneDeptLoc::IDC_DEPARTMENTS);
        auto* locations = view->GetDlgItem<QListWidget>(CRepPhoneDeptLoc::IDC_LOCATIONS);
        QStringList items;
        // The texts are gathered while the ticks are checked, so that one comparison below covers
        // the items, their number and their order.
        for (int n = 0; n < departments->count(); ++n) {
            items << departments->item(n)->text();
            QCOMPARE(departments->item(n)->checkState(), Qt::Checked);
        }
        // The extra parentheses keep the commas inside the braces from being read as further
        // arguments of the QCOMPARE macro. The blank item must come first, before the codes.
        QCOMPARE(items, (QStringList{"<<BLANK>>", "ADM", "PRD", "Q'A"}));
        QCOMPARE(locations->count(), 3);
        QVERIFY(view->IsDlgButtonChecked(CRepPhoneDeptLoc::IDC_BY_DEPARTMENTS));
        QVERIFY(departments->isEnabled());
        QVERIFY(!locations->isEnabled());
        // Changing the grouping must swap which list is enabled at once, without a call to
        // UpdateData.
        tick(*view, CRepPhoneDeptLoc::IDC_BY_LOCATIONS, true);
        QVERIFY(!departments->isEnabled());
        QVERIFY(locations->isEnabled());
    }

    // Nothing ticked in the grouping's list: refused with the list's message, nothing written.
    void nothingTickedIsRefused_data()
    {
        QTest::addColumn<bool>("byLocations");
        QTest::addColumn<QString>("message");
        QTest::newRow("departments") << false << "There are no departments selected.";
        QTest::newRow("locations") << true << "There are no locations selected.";
    }
    void nothingTickedIsRefused()
    {
        QFETCH(bool, byLocations);
        QFETCH(QString, message);
        auto view = f->open<CRepPhoneDeptLoc>(QStringLiteral("Phone List by Dept/Loc"));
        tick(*view, byLocations ? CRepPhoneDeptLoc::IDC_BY_LOCATIONS : CRepPhoneDeptLoc::IDC_BY_DEPARTMENTS,
             true);
        // Only the list of the chosen grouping is cleared, and the other one stays as it opened.
        // Ticks in the list that is not in use must not keep the form from refusing.
        tickOnly(*view, byLocations ? CRepPhoneDeptLoc::IDC_LOCATIONS : CRepPhoneDeptLoc::IDC_DEPARTMENTS,
                 {});
        QVERIFY(!view->UpdateData(true));
        // Comparing the whole list, not just looking for the text in it, also checks that the
        // message was given once and that no other came with it.
        QCOMPARE(f->messages, QStringList{message});
    }
};

PERSONNEL_TEST(RepPhoneDeptLocTest)
#include "tst_RepPhoneDeptLoc.moc"
