/*
 * Prints the personnel reports on paper of many lengths and checks how their pages break. addCrowd
 * gives the fixture company enough departments, locations and long texts to run over several
 * pages, and initTestCase calls it once, after the rows of the single reports. Each data row then
 * names a report, sets its criteria through a small function and says how short the paper is and
 * how far the walk goes. breaksCleanly hands that function to two checks in turn, and all rows
 * share the one company.
 */
#include "MaskedEdit.h"
#include "EveryPaper.h"
#include "PaperWalk.h"
#include "PersonnelFixture.h"
#include "RepAbs.h"
#include "RepAbsenceSummary.h"
#include "RepAbsenceSummaryReason.h"
#include "RepAge.h"
#include "RepAttendance.h"
#include "RepBen.h"
#include "RepCar.h"
#include "RepDisabled.h"
#include "RepDisciplinary.h"
#include "RepDisciplinarySummary.h"
#include "RepEthnic.h"
#include "RepGenderMix.h"
#include "RepGrievance.h"
#include "RepGrievanceSummary.h"
#include "RepHolidayListDate.h"
#include "RepHolidayListEmployee.h"
#include "RepLOS.h"
#include "RepLeaver.h"
#include "RepLeaverSummary.h"
#include "RepManagement.h"
#include "ReportCompany.h"
#include "ReportCriteria.h"
#include "TestMain.h"

#include <QAbstractButton>
#include <QDate>
#include <QListWidget>
#include <QTest>
#include <functional>

using namespace ReportCriteria;

namespace {

// A crowd beside the fixture company: sixteen departments and locations, each with one
// employee in post and one who left in 2025, so that the level reports have groups enough
// to fill pages; each employee in post has an absence, a holiday, a disciplinary incident,
// a grievance, a benefit and a company car, some with texts that wrap.
void addCrowd(ReportCompany& company)
{
    // Some rows below take this text once and some twice, so wrapped texts of different heights
    // meet the page ends.
    const QString words = QStringLiteral("The text of a case that runs over more than one printed line, "
                                         "so that the wrap rule writes it in pieces under its label.");
    // One code holds an apostrophe and so has to go through quoted before it enters a statement. n
    // % 3 picks the reason: n = 1 gives DENTIST, 2 gives O'TIME and 3 gives SICK.
    const char* reasons[] = {"SICK", "DENTIST", "O'TIME"};
    for (int n = 1; n <= 16; ++n) {
        // Padded to two digits, so that codes sort as their numbers do: C02 comes before C10,
        // where C2 would come after it.
        const QString number = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        company.exec(QStringLiteral("INSERT INTO [v-dept] ([DeptCode], [DeptDesc], [InUse]) VALUES ('C%1', "
                                    "'Crowd department %1', TRUE)")
                         .arg(number));
        company.exec(QStringLiteral("INSERT INTO [v-loc] ([LocCode], [LocDesc], [InUse]) VALUES ('K%1', "
                                    "'Crowd location %1', TRUE)")
                         .arg(number));
        // Those in post get 101 to 116 and those who left, 100 higher, get 201 to 216, so the two
        // ranges cannot meet. Further fixture rows should keep out of both.
        const long id = 100 + n;
        // Five months apart, from 1 June 2010 (n = 1) to 1 September 2016 (n = 16), so each length
        // of service is different.
        const QString started = QDate(2010, 1, 1).addMonths(n * 5).toString(Qt::ISODate);
        // Two years apart, from 1 March 1962 to 1 March 1992. At the end of 2025 that makes ages
        // from 63 down to 33, on both sides of the cut-off 45 that the age profile keeps.
        const QString born = QDate(1960, 3, 1).addYears(n * 2).toString(Qt::ISODate);
        // The remainders mix the categories: the sex changes with each n, every third employee is
        // disabled (5 of 16) and every fourth is British (4, against 12 Irish). The id has an arg
        // of its own, because the arg that takes several values at once accepts only strings; that
        // one then fills the numbers left, %2 to %7, in order.
        company.exec(
            QStringLiteral("INSERT INTO [Employee] ([empid], [Surname], [Firstname], [DeptCode], "
                           "[LocCode], [left], [SecLevel], [Sex], [Disabled], [Ethnic], [dob], "
                           "[DateEmploy]) VALUES (%1, 'Crowd%2', 'Cy', 'C%2', 'K%2', FALSE, 5, %3, %4, "
                           "%5, #%6 00:00:00#, #%7 00:00:00#)")
                .arg(id)
                .arg(number, n % 2 ? QStringLiteral("TRUE") : QStringLiteral("FALSE"),
                     n % 3 ? QStringLiteral("FALSE") : QStringLiteral("TRUE"),
                     n % 4 ? QStringLiteral("'Irish'") : QStringLiteral("'British'"), born, started));
        // n % 12 + 1 keeps the month between 1 and 12: n = 11 leaves in December, n = 12 in
        // January and n = 13 in February again. The leaving reason alternates, so the leaver
        // reports have two to tell apart.
        company.exec(
            QStringLiteral("INSERT INTO [Employee] ([empid], [Surname], [Firstname], [DeptCode], "
                           "[LocCode], [left], [dateleft], [LeaveReas], [SecLevel], [DateEmploy]) VALUES "
                           "(%1, 'Gone%2', 'Gil', 'C%2', 'K%2', TRUE, #2025-%3-15 00:00:00#, %4, 5, "
                           "#2015-01-01 00:00:00#)")
                .arg(id + 100)
                .arg(number, QStringLiteral("%1").arg(n % 12 + 1, 2, 10, QLatin1Char('0')),
                     n % 2 ? QStringLiteral("'RES'") : QStringLiteral("'RET'")));
        // Three days apart, from 4 February (n = 1) to 21 March 2025 (n = 16), so all lie in the
        // year that wholeYear sets. The rows below share this day.
        const QString day = QDate(2025, 2, 1).addDays(n * 3).toString(Qt::ISODate);
        // %2 stands twice and arg replaces both, so the absence begins and ends on one day, in
        // step with its noofdays of 1. Odd numbers get the doubled text and even ones NULL, so
        // tall and short rows follow each other.
        company.exec(QStringLiteral("INSERT INTO [e-absence] ([empid], [datefrom], [dateto], [noofdays], "
                                    "[absreason], [comments], [OpenEnded]) VALUES (%1, #%2 00:00:00#, "
                                    "#%2 00:00:00#, 1, %3, %4, FALSE)")
                         .arg(id)
                         .arg(day, ReportCompany::quoted(QString::fromLatin1(reasons[n % 3])),
                              n % 2 ? ReportCompany::quoted(words + words) : QStringLiteral("NULL")));
        // The narrative of odd numbers wraps and also holds a line break of its own, so both ways
        // to a further line are printed.
        company.exec(
            QStringLiteral("INSERT INTO [e-hols] ([empid], [Profile], [YearNo], [StartDate], [EndDate], "
                           "[Taken], [Nar]) VALUES (%1, 'STD', '2025', #%2 00:00:00#, #%2 00:00:00#, 1, "
                           "%3)")
                .arg(id)
                .arg(day, n % 2 ? ReportCompany::quoted(words + QStringLiteral("\nA second line."))
                                : QStringLiteral("NULL")));
        // No NULL here: each incident has the doubled text, so long texts follow one another
        // without a short row between.
        company.exec(
            QStringLiteral("INSERT INTO [e-discipline] ([empid], [ActDate], [ActType], [Closed], "
                           "[ProblemDesc], [ActionTaken]) VALUES (%1, #%2 00:00:00#, 'Warning', FALSE, "
                           "%3, 'Told')")
                .arg(id)
                .arg(day, ReportCompany::quoted(words + words)));
        company.exec(QStringLiteral("INSERT INTO [e-griev] ([empid], [grdate], [ToBeActionedBy], [Closed], "
                                    "[Details]) VALUES (%1, #%2 00:00:00#, 'HR', TRUE, %3)")
                         .arg(id)
                         .arg(day, ReportCompany::quoted(words)));
        company.exec(QStringLiteral("INSERT INTO [e-benefit] ([empid], [BenCode], [StartDate], [number], "
                                    "[AnnualValue]) VALUES (%1, 'HEALTH', #%2 00:00:00#, 1, 300)")
                         .arg(id)
                         .arg(day));
        // The month of issue wraps after December as the leaving month does: n = 11 gives
        // 2023-12-01 and n = 12 gives 2023-01-01. The padded number gives each car a registration
        // of its own.
        company.exec(QStringLiteral("INSERT INTO [e-carhistory] ([empid], [DateIssued], [Make], [Model], "
                                    "[RegNo]) VALUES (%1, #2023-%2-01 00:00:00#, 'Ford', 'Focus', 'CR%3')")
                         .arg(id)
                         .arg(QStringLiteral("%1").arg(n % 12 + 1, 2, 10, QLatin1Char('0')), number));
    }
}

// The level counts from the company's button: 0 is the company, 1 the departments, 2 the
// locations. This rests on the three buttons having consecutive ids, so a level outside 0 to 2
// would name a button outside the group.
void atLevel(CReportView& view, int level)
{
    view.CheckRadioButton(CReportView::IDC_LEVEL_COMPANY, CReportView::IDC_LEVEL_COMPANY + 2,
                          CReportView::IDC_LEVEL_COMPANY + level);
}

// For the reports that cover a period. The crowd's absences, holidays, cases and leaving dates all
// fall in this year.
void wholeYear(CReportView& view)
{
    period(view, QStringLiteral("01/01/2025"), QStringLiteral("31/12/2025"));
}

// For the reports that describe the company on one day. The crowd's last leaving date is 15
// December 2025, so by this day all its leavers have gone.
void yearEnd(CReportView& view)
{
    view.GetDlgItem<CMaskedEdit>(CReportView::IDC_REPORT_DATE)->SetData(QStringLiteral("31/12/2025"));
}

} // namespace

// Every personnel report, on the fixture company and a crowd of departments, printed on
// paper short enough for its pages to break at least twice; then on paper a little longer,
// step by step, over the height of the report's tallest line or block, so that some break
// falls exactly at the end of a row, a block or a section and one step past it. Every page
// of every length must read cleanly.
class PersonnelPageBreaksTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportCompany> f;

private slots:
    // One company serves all the reports, so rows added for one of them can show up in the others
    // and move their page breaks. The crowd alone takes 16 rounds of ten inserts, which is why it
    // is not built anew for each report.
    void initTestCase()
    {
        f = std::make_unique<ReportCompany>();
        AddEmploymentDetails(*f);
        AddAttendanceRows(*f);
        AddHolidayListRows(*f);
        AddAgeRows(*f);
        AddBenefitRows(*f);
        AddCaseRows(*f);
        AddLeaverRows(*f);
        addCrowd(*f);
    }
    void cleanupTestCase() { f.reset(); }

    // A row holds the way to open a report, not an open one: opener takes the view's class, the
    // title and a function that sets the criteria, so both checks in breaksCleanly can start from
    // the same recipe.
    void breaksCleanly_data()
    {
        // Each report with the criteria that give it the most lines.
        QTest::addColumn<Opener>("open");
        // The shortest paper, whose pages break at least twice, and how much longer the walk
        // goes: a little more than the tallest line or block the report keeps together.
        QTest::addColumn<double>("millimetres");
        QTest::addColumn<double>("span");

        // The walk goes from 90 mm to 94. A span of 4 is for lists that can break between single
        // rows; reports that keep a group together need more, up to the 20 further down.
        QTest::newRow("absence analysis with comments")
            << opener<CRepAbs>("Absence Analysis Report",
                               [](CRepAbs& v) {
                                   tick(v, CRepAbs::IDC_INCLUDE_LEAVERS, true);
                                   wholeYear(v);
                               })
            << 90.0 << 4.0;
        QTest::newRow("absence summary by department")
            << opener<CRepAbsenceSummary>("Absence Summary Report",
                                          [](CRepAbsenceSummary& v) {
                                              atLevel(v, 1);
                                              wholeYear(v);
                                          })
            << 90.0 << 10.0;
        // The breakdown adds lines to each location's block, so the walk is 18 mm long, against 10
        // for the same report without it.
        QTest::newRow("absence summary by location, reasons and company totals")
            << opener<CRepAbsenceSummary>("Absence Summary Report",
                                          [](CRepAbsenceSummary& v) {
                                              atLevel(v, 2);
                                              tick(v, CRepAbsenceSummary::IDC_BREAKDOWN, true);
                                              wholeYear(v);
                                          })
            << 90.0 << 18.0;
        // This form has a button group of its own for the breakdown, so atLevel does not fit. The
        // second of its three buttons splits the reasons by department.
        QTest::newRow("absence summary by reason and department")
            << opener<CRepAbsenceSummaryReason>("Absence Summary by Reason",
                                                [](CRepAbsenceSummaryReason& v) {
                                                    v.CheckRadioButton(
                                                        CRepAbsenceSummaryReason::IDC_BREAKDOWN_NONE,
                                                        CRepAbsenceSummaryReason::IDC_BREAKDOWN_NONE + 2,
                                                        CRepAbsenceSummaryReason::IDC_BREAKDOWN_NONE + 1);
                                                    wholeYear(v);
                                                })
            << 90.0 << 20.0;
        // This report and the next two take one report date in place of a period, hence yearEnd.
        // Each crowd department is a group with a single employee in post, so the groups are many
        // and short.
        QTest::newRow("gender mix by department") << opener<CRepGenderMix>("Gender Mix Report",
                                                                           [](CRepGenderMix& v) {
                                                                               atLevel(v, 1);
                                                                               yearEnd(v);
                                                                           })
                                                  << 90.0 << 10.0;
        QTest::newRow("disabled by location") << opener<CRepDisabled>("Disabled Representation Report",
                                                                      [](CRepDisabled& v) {
                                                                          atLevel(v, 2);
                                                                          yearEnd(v);
                                                                      })
                                              << 90.0 << 10.0;
        QTest::newRow("ethnic by department") << opener<CRepEthnic>("Ethnic Representation Report",
                                                                    [](CRepEthnic& v) {
                                                                        atLevel(v, 1);
                                                                        yearEnd(v);
                                                                    })
                                              << 90.0 << 10.0;
        // ADM belongs to the fixture company, as the crowd's codes run from C01 to C16, so this
        // report gets its length from the fixture's own rows.
        QTest::newRow("attendance of a department")
            << opener<CRepAttendance>("Employee Attendance Report",
                                      [](CRepAttendance& v) {
                                          choose(v, CReportView::IDC_DEPARTMENT, QStringLiteral("ADM"));
                                          tick(v, CRepAttendance::IDC_INCLUDE_LEAVERS, true);
                                          wholeYear(v);
                                      })
            << 90.0 << 10.0;
        QTest::newRow("holiday list by date")
            << opener<CRepHolidayListDate>("Holiday List by Date",
                                           [](CRepHolidayListDate& v) {
                                               tick(v, CRepHolidayListDate::IDC_INCLUDE_LEAVERS, true);
                                               wholeYear(v);
                                           })
            << 90.0 << 4.0;
        // The narratives print under their rows and make the blocks taller, so the walk is 10 mm,
        // against 4 for the list by date.
        QTest::newRow("holiday list by employee with narratives")
            << opener<CRepHolidayListEmployee>(
                   "Holiday List by Employee",
                   [](CRepHolidayListEmployee& v) {
                       tick(v, CRepHolidayListEmployee::IDC_INCLUDE_NARRATIVE, true);
                       tick(v, CRepHolidayListEmployee::IDC_INCLUDE_LEAVERS, true);
                       wholeYear(v);
                   })
            << 90.0 << 10.0;
        // One cut-off: two bands a group, so that the many statements of a group stay few.
        QTest::newRow("age profile by department, one cut-off")
            << opener<CRepAge>("Age Profile Report",
                               [](CRepAge& v) {
                                   // Selects every cut-off but 45 and clicks the form's own Remove
                                   // button, so the list is shortened by the same path as for a
                                   // user.
                                   QListWidget* cutOffs = v.CutOffs();
                                   for (int i = 0; i < cutOffs->count(); ++i)
                                       cutOffs->item(i)->setSelected(cutOffs->item(i)->text() != u"45");
                                   v.GetDlgItem<QAbstractButton>(CRepAge::IDC_REMOVE)->click();
                                   atLevel(v, 1);
                                   yearEnd(v);
                               })
            << 90.0 << 8.0;
        // The empty function leaves the criteria as the form opens with them.
        QTest::newRow("length of service")
            << opener<CRepLOS>("Length Of Service Report", [](CRepLOS&) {}) << 90.0 << 4.0;
        QTest::newRow("benefits with leavers") << opener<CRepBen>("Benefits List", [](CRepBen& v) {
            tick(v, CRepBen::IDC_INCLUDE_LEAVERS, true);
            wholeYear(v);
        }) << 90.0 << 4.0;
        QTest::newRow("company cars")
            << opener<CRepCar>("Company Car Report", [](CRepCar&) {}) << 90.0 << 4.0;
        // The span stays at 4 although each crowd incident has a doubled text: what counts is the
        // tallest piece kept together, not the length of the whole text.
        QTest::newRow("disciplinary incidents with their texts")
            << opener<CRepDisciplinary>("Disciplinary Report",
                                        [](CRepDisciplinary& v) {
                                            tick(v, CRepDisciplinary::IDC_INCLUDE_LEAVERS, true);
                                            wholeYear(v);
                                        })
            << 90.0 << 4.0;
        QTest::newRow("disciplinary summary by location")
            << opener<CRepDisciplinarySummary>("Disciplinary Summary Report",
                                               [](CRepDisciplinarySummary& v) {
                                                   atLevel(v, 2);
                                                   wholeYear(v);
                                               })
            << 90.0 << 6.0;
        QTest::newRow("grievances with their texts")
            << opener<CRepGrievance>("Grievance Report", [](CRepGrievance& v) { wholeYear(v); }) << 90.0
            << 4.0;
        QTest::newRow("grievance summary by department")
            << opener<CRepGrievanceSummary>("Grievance Summary Report",
                                            [](CRepGrievanceSummary& v) {
                                                atLevel(v, 1);
                                                wholeYear(v);
                                            })
            << 90.0 << 6.0;
        QTest::newRow("leavers") << opener<CRepLeaver>("Leaver Analysis Report", [](CRepLeaver& v) {
            wholeYear(v);
        }) << 90.0 << 4.0;
        // Here the groups are departments, each with one crowd leaver, and the company totals
        // follow them; the longer span of 14 allows for taller blocks than the 4 of the plain
        // leaver list above.
        QTest::newRow("leaver summary by department and company totals")
            << opener<CRepLeaverSummary>("Leaver Analysis Summary Report",
                                         [](CRepLeaverSummary& v) {
                                             atLevel(v, 1);
                                             wholeYear(v);
                                         })
            << 90.0 << 14.0;
        // No box is touched: the form opens on Show all, so every section is written. They differ
        // much in height, and the span of 20 is among the longest here.
        QTest::newRow("management report, every section")
            << opener<CRepManagement>("Management Report", [](CRepManagement& v) { wholeYear(v); }) << 90.0
            << 20.0;
    }
    // Qt Test runs this once per row, so a failure names the report. The walk over the lengths
    // comes first, for example 90 to 108 mm for the absence summary by location; PrintOnEveryPaper
    // then takes the same opener but neither length, as its papers do not depend on the row.
    void breaksCleanly()
    {
        QFETCH(Opener, open);
        QFETCH(double, millimetres);
        QFETCH(double, span);
        VerifyPageBreaks(*f, open, millimetres, span);
        PrintOnEveryPaper(*f, open);
    }
};

PERSONNEL_TEST(PersonnelPageBreaksTest)
#include "tst_PersonnelPageBreaks.moc"
