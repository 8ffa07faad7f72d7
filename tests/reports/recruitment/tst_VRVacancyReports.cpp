/*
 * Fills in the forms of five recruitment vacancy reports (ethnic, disabled, gender, details and
 * summary) and compares the text they produce with stored expected files and with lines spelled
 * out in the code. The report tests follow one path: open a view, set its controls, have
 * UpdateData(true) accept the form, then take ReportText. Functions ending in _data supply the
 * rows that Qt Test hands one at a time to the function of the same name. One company is shared
 * from initTestCase to cleanupTestCase, so tests that insert rows remove them through a scope
 * guard, and the collected messages are cleared between rows. Further tests check refused forms
 * and the SQL condition for non-ethnic applicants, without a report.
 */
#include "RecruitmentFixture.h"
#include "ReportCompany.h"
#include "ReportCriteria.h"
#include "ReportFile.h"
#include "TestMain.h"
#include "VRReportEthnicRep.h"
#include "VRReportVacancyDetails.h"
#include "VRReportVacancySummary.h"
#include "VRRepresentationReport.h"
#include "WriteCheck.h"

#include <QListWidget>
#include <QTest>

using namespace ReportCriteria;

namespace {

// Ticks or unticks one origin code in the ethnic report's list. The code must match one item
// exactly: a missing or doubled code fails the test instead of leaving the wrong boxes set.
// QVERIFY and QCOMPARE return from the function they stand in, so after a failure here the calling
// test still runs on, already marked as failed.
void setCategory(CVRReportEthnicRep& view, const QString& code, bool ticked)
{
    auto* list = view.GetDlgItem<QListWidget>(CVRReportEthnicRep::IDC_CATEGORIES);
    QVERIFY(list);
    const QList<QListWidgetItem*> items = list->findItems(code, Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    items.first()->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

// Puts text into the edit line of the reference box instead of choosing an item, so patterns such
// as "V?" and references the report refuses can be entered. The box has to be editable for this,
// which is checked first.
void typeReference(CVRVacancyReportView& view, const QString& text)
{
    auto* combo = view.GetDlgItem<QComboBox>(CVRVacancyReportView::IDC_VACANCY_REF);
    QVERIFY(combo && combo->isEditable());
    combo->setEditText(text);
}

} // namespace

// The recruitment vacancy reports on the fixture company's vacancies, against the expected
// report files (the same on every database).
class VRVacancyReportsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportCompany> f;

    // Opens a report by its view class and its caption; the two must belong together. The caller
    // owns the view, which closes when the pointer goes out of scope.
    template <class View> std::unique_ptr<View> open(const char* caption)
    {
        return f->open<View>(QString::fromLatin1(caption));
    }

private slots:
    void initTestCase()
    {
        // Built once for the whole class, so rows left behind by one test would show up in the
        // reports of those that run after it.
        f = std::make_unique<ReportCompany>();
        AddVacancies(*f);
    }
    // Qt Test calls this after the last test, so the company goes while the test object still
    // exists.
    void cleanupTestCase() { f.reset(); }
    // Runs after each test function and each data row. Without it, a message from one row would
    // fail the next row's check that no message was shown.
    void cleanup() { f->messages.clear(); }

    // Each report's layout: the title block and its empty line, the criteria lines, the
    // heading after an empty line, the rows and the totals line ending with a blank cell.
    void reportFile_data()
    {
        // The number is also the first index into the lines table below and picks the view class
        // in reportFile(), so the three places must keep the same order.
        QTest::addColumn<int>("report"); // 0 ethnic, 1 disabled, 2 gender
        QTest::addColumn<QString>("criteria");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("lines");
        // In the "#M#" headings a title over two lines has a bar inside it, as in "Ethnic| No",
        // and each title has a bar before it. The gender report's "#C#" heading has neither. The
        // padding belongs to the title text.
        const QString ethnic = QStringLiteral("#M#|Vacancy Reference   ,") + "|Post                                              ," +
                               "|Total Applicants    ," + "Ethnic| No   ," + "|    %      ," + "Non-Ethnic| No  ," +
                               "|    %      ,";
        const QString disabled = QStringLiteral("#M#|Vacancy Reference   ,") +
                                 "|Post                                              ," + "|Status              ," +
                                 "|Total Applicants    ," + "Disabled| No   ," + "|    %      ," + "Able-bodied| No  ," +
                                 "|    %      ,";
        const QString gender = QStringLiteral("#C#Vacancy Reference   ,") + "Status              ," +
                               "Total Applicants    ," + "Male No   ," + " Male %   ," + "Female No  ," + "Female %   ,";
        const QStringList open{"#E#Vacancy Ref : <<ALL>>", "#E#Applicant Source : <<ALL>>", "#E#Department : <<ALL>>",
                               "#E#Location : <<ALL>>", "#E#Open", ""};
        // The criteria lines for the "adm-ranged" rows. Only a From date is entered there, so the
        // To line still reads <<ALL>>.
        const QStringList ranged{"#E#Report Date From : 01/01/2025", "#E#Report Date To : <<ALL>>",
                                 "#E#Vacancy Ref : <<ALL>>", "#E#Applicant Source : <<ALL>>", "#E#Department : ADM",
                                 "#E#Location : <<ALL>>", "#E#Open, Closed", ""};
        // Indexed by report, then by criteria in the order of the row() calls below. A "..."
        // stands where lines are left out. V1 has 6 applicants and V2 has 3, and the totals line
        // takes its percentages from the summed counts, not from the rows' percentages: for
        // gender, 4 of 6 and 0 of 3 give 4 of 9, or 44.44, where the mean of 66.67 and 0.00 would
        // be 33.33. Adding closed V3, with 1 of 2, gives 5 of 11, or 45.45.
        const QStringList lines[3][4] = {
            {QStringList{"#T#Fixture & Sons 100% Ltd", "#T#Recruitment Ethnic Representation Report", ""} + open +
                 QStringList{ethnic, "#L#V1|Clerk|~6|~3|~50.00|~3|~50.00| ", "...", "#O#||>9|>5|>55.56|>4|>44.44| "},
             {"#E#Open, Suspended, Closed", "", ethnic},
             {"#E#Applicant Source : Internet"},
             QStringList{"#T#Recruitment Ethnic Representation Report", ""} + ranged +
                 QStringList{ethnic, "#L#V1|Clerk|~6|~3|~50.00|~3|~50.00| ", "#O#||>6|>3|>50.00|>3|>50.00| "}},
            {QStringList{"#T#Recruitment Disabled Representation Report", ""} + open +
                 QStringList{disabled, "#L#V1|Clerk|OPEN|~6|~1|~16.67|~5|~83.33| ", "...",
                             "#O#|||>9|>2|>22.22|>7|>77.78| "},
             {"#E#Open, Suspended, Closed", "", disabled},
             {"#E#Applicant Source : Internet"},
             QStringList{"#T#Recruitment Disabled Representation Report", ""} + ranged +
                 QStringList{disabled, "#L#V1|Clerk|OPEN|~6|~1|~16.67|~5|~83.33| ", "#O#|||>6|>1|>16.67|>5|>83.33| "}},
            {QStringList{"#T#Recruitment Gender Mix Report", ""} + open +
                 QStringList{gender, "#L#V1|OPEN|~6|~4|~66.67|~2|~33.33| ", "#L#V2|OPEN|~3|~0|~0.00|~3|~100.00| ",
                             "#O#||>9|>4|>44.44|>5|>55.56| "},
             {"#E#Open, Suspended, Closed", "", gender, "...", "#L#V3|CLOSED|~2|~1|~50.00|~1|~50.00| ",
              "#O#||>11|>5|>45.45|>6|>54.55| "},
             {"#E#Applicant Source : Internet"},
             QStringList{"#T#Recruitment Gender Mix Report", ""} + ranged + QStringList{gender}}};
        for (int report = 0; report < 3; ++report) {
            const char* name = report == 0 ? "ethnic" : report == 1 ? "disabled" : "gender";
            // Starts again at 0 for each report and moves on by one with each row() call, so it is
            // the second index into the lines table.
            int variant = 0;
            // Makes the row's name and its expected file name from the same two parts: "ethnic"
            // and "open" give "ethnic-open.rpt".
            const auto row = [&](const char* criteria) {
                const QString file = QStringLiteral("%1-%2.rpt").arg(QLatin1String(name), QLatin1String(criteria));
                QTest::newRow(qPrintable(file)) << report << QString::fromLatin1(criteria) << file
                                                << lines[report][variant++];
            };
            // These four calls must stay in the order of the inner lists above. Swapping two would
            // pair a criteria name with another one's lines, as the index comes from counting and
            // not from the name.
            row("open");
            row("all-statuses");
            row("internet");
            row("adm-ranged");
        }
        // Has no lines of its own, so the stored file alone decides this row. The report number
        // must be 0, because the branch for "blank-ticked" treats the view as the ethnic report.
        QTest::newRow("ethnic with <<BLANK>> ticked") << 0 << QStringLiteral("blank-ticked")
                                                       << QStringLiteral("ethnic-blank-ticked.rpt") << QStringList();
        // The criteria line has to print the pattern as it was typed, not the references it finds.
        QTest::newRow("a typed pattern") << 1 << QStringLiteral("pattern") << QStringLiteral("disabled-pattern.rpt")
                                         << QStringList{"#E#Vacancy Ref : V?", "...", "#E#Open, Closed", "", disabled};
    }
    void reportFile()
    {
        QFETCH(int, report);
        QFETCH(QString, criteria);
        QFETCH(QString, expected);
        // Held by the common base class, since the criteria controls set below have their ids
        // there or in CReportView, and the same code can then fill in any of the three forms.
        std::unique_ptr<CVRVacancyReportView> view;
        if (report == 0)
            view = open<CVRReportEthnicRep>("Recruitment Ethnic Representation Report");
        else if (report == 1)
            view = open<CVRReportDisabilityRep>("Recruitment Disabled Representation Report");
        else
            view = open<CVRReportGenderMix>("Recruitment Gender Mix Report");
        // A new form starts with the date range off and its From date disabled. The "adm-ranged"
        // branch checks the other half, that ticking the range enables the field.
        QVERIFY(!view->GetDlgItem<QWidget>(CVRVacancyReportView::IDC_FROM_DATE)->isEnabled());
        if (criteria == QLatin1String("all-statuses")) {
            tick(*view, CVRVacancyReportView::IDC_INCLUDE_SUSPENDED, true);
            tick(*view, CVRVacancyReportView::IDC_INCLUDE_CLOSED, true);
        } else if (criteria == QLatin1String("internet")) {
            choose(*view, CVRVacancyReportView::IDC_SOURCE, QStringLiteral("Internet"));
        } else if (criteria == QLatin1String("adm-ranged")) {
            tick(*view, CVRVacancyReportView::IDC_INCLUDE_CLOSED, true);
            choose(*view, CReportView::IDC_DEPARTMENT, QStringLiteral("ADM"));
            // Ticked before the date is entered, because the From field is disabled until then.
            // The To date is left empty.
            tick(*view, CVRVacancyReportView::IDC_DATE_RANGE, true);
            QVERIFY(view->GetDlgItem<QWidget>(CVRVacancyReportView::IDC_FROM_DATE)->isEnabled());
            view->GetDlgItem<CMaskedEdit>(CVRVacancyReportView::IDC_FROM_DATE)->SetData(QStringLiteral("01/01/2025"));
        } else if (criteria == QLatin1String("blank-ticked")) {
            // The cast is valid only because the "blank-ticked" row asks for report 0, which
            // opened a CVRReportEthnicRep above. A row with this name for another report would
            // make it undefined behaviour.
            setCategory(*static_cast<CVRReportEthnicRep*>(view.get()), kReportBlankCode, true);
        } else if (criteria == QLatin1String("pattern")) {
            tick(*view, CVRVacancyReportView::IDC_INCLUDE_CLOSED, true);
            typeReference(*view, QStringLiteral("V?"));
        }
        // UpdateData(true) returns false when the form is refused, as refusals() shows, so the
        // report is read only once the criteria have been accepted.
        QVERIFY(view->UpdateData(true));
        const QString text = ReportText(*view);
        // The same text is checked twice: as a whole against the stored file, then for the lines
        // given in the data row. The second check still holds the report to its layout and figures
        // if the stored file is replaced.
        COMPARE_WITH_EXPECTED(text, QStringLiteral("recruitment/expected/") + expected);
        QFETCH(QStringList, lines);
        VERIFY_REPORT_LINES(text, lines);
        QVERIFY(f->messages.isEmpty());
    }

    // A vacancy to a page: its line, the main block, each section under its heading line and
    // column heading, or its line for nothing found.
    void vacancyDetails_data()
    {
        QTest::addColumn<bool>("allStatuses");
        QTest::addColumn<bool>("sections");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("lines");
        // Shared by V1 and V2, whose cost sections carry the same column heading.
        const QString costs = QStringLiteral("#C#Date           ,") + "Cost Type                       ," +
                              "Description                                                  ," + "Cost              ,";
        // Printed again at the top of each vacancy's page, while the criteria lines follow it on
        // the first page only. That is why it is added once more before V10 in both rows.
        const QStringList titles{"#T#Fixture & Sons 100% Ltd", "#T#Recruitment Vacancy Details Report", ""};
        // Vacancies come in text order, so V10 stands between V1 and V2. V1 shows the sections
        // filled, V10 shows them empty, with the "(No ... Found!)" text on the section's own
        // heading line and no column heading, and V2 has a single cost, so its total repeats the
        // 1,000.00 of the row. A vacancy without a closing date prints N/A.
        QTest::newRow("open vacancies, every section")
            << false << true << QStringLiteral("details-open.rpt")
            << titles + QStringList{"#E#Vacancy Ref : <<ALL>>", "#E#Department : <<ALL>>", "#E#Location : <<ALL>>",
                                    "#E#Open", "#S#Vacancy Reference : V1", "", "#S#Main", "",
                                    "#Z#Vacancy Reference :|V1|Department :|ADM|", "#Z#Post :|Clerk|Location :|LDN|", "",
                                    "#Z#Status :|OPEN|||", "", "#Z#Creation Date :|01/03/2025|Salary Band :|B2|",
                                    "#Z#Closing Date :|N/A|Specific Salary :|21,000|", "#Z#Target Date :|31/05/2025|||",
                                    "#S#Advertising", "",
                                    QStringLiteral("#C#Date           ,") + "Description                                       ," +
                                        "Provider                                              ," +
                                        "Source                           ,",
                                    "", "#L#02/03/2025|Half page|The Echo|Newspaper|", "#S#Costs", "", costs, "", "...",
                                    "#O#|||>376.50|", "#S#Applicants", "",
                                    QStringLiteral("#M#Applicant|Reference ,") + "|Applicant Name               ," +
                                        "|Rejected ," + "|Reason for Rejection                                        ,",
                                    "", "#L#1|Applicant 1 , |No||", "...", "#L#3|Applicant 3 ,Ann Jo|Yes|Position Filled|",
                                    "...", "#S#Summary of \"Open\" Actions", "",
                                    QStringLiteral("#M#Applicant|Reference ,") + "|Applicant Name             ," +
                                        "|Action Date ," + "|Action                                                       ," +
                                        "|Created      ," + "|Owner             ,",
                                    "", "#L#1|Applicant 1 , |20/03/2025|Interview|10/03/2025|JS|", "#S#Documents", "",
                                    QStringLiteral("#C#Description          ,") +
                                        "Type                                                       ," +
                                        "Location                                                                                   ,",
                                    "", "#L#Job description|OpenDocument Text||", "..."} +
                   titles +
                   QStringList{"#S#Vacancy Reference : V10", "", "#S#Main", "", "...",
                               "#S#Advertising  - (No Adverts Found!)", "", "#S#Costs  - (No Costs Found!)", "",
                               "#S#Applicants  - (No Applicants Found!)", "",
                               "#S#Summary of \"Open\" Actions  - (No Open Actions Found!)", "",
                               "#S#Documents  - (No Documents Found!)", "", "...", "#S#Vacancy Reference : V2", "...",
                               "#S#Costs", "", costs, "", "#L#02/06/2025|Agency Fee|Agency|~1,000.00|",
                               "#O#|||>1,000.00|"};
        // The flags are allStatuses, then sections: here the statuses are all ticked and the
        // sections all cleared. The title block and reference line still start a page for each
        // vacancy.
        QTest::newRow("every vacancy, no section")
            << true << false << QStringLiteral("details-bare.rpt")
            << titles + QStringList{"#E#Vacancy Ref : <<ALL>>", "#E#Department : <<ALL>>", "#E#Location : <<ALL>>",
                                    "#E#Open, Suspended, Closed", "#S#Vacancy Reference : V1", "", "..."} +
                   titles + QStringList{"#S#Vacancy Reference : V10", ""};
    }
    void vacancyDetails()
    {
        QFETCH(bool, allStatuses);
        QFETCH(bool, sections);
        QFETCH(QString, expected);
        auto view = open<CVRReportVacancyDetails>("Recruitment Vacancy Details Report");
        // This form has no applicant source control, so the lookup gives null. The expected
        // criteria lines accordingly go from Vacancy Ref straight to Department.
        QVERIFY(!view->GetDlgItem<QWidget>(CVRVacancyReportView::IDC_SOURCE));
        tick(*view, CVRVacancyReportView::IDC_INCLUDE_SUSPENDED, allStatuses);
        tick(*view, CVRVacancyReportView::IDC_INCLUDE_CLOSED, allStatuses);
        // One of the two buttons is clicked in both cases, so the test does not depend on which
        // sections are ticked when the form opens.
        view->GetDlgItem<QAbstractButton>(sections ? CVRReportVacancyDetails::IDC_SELECT_ALL
                                                   : CVRReportVacancyDetails::IDC_CLEAR_ALL)
            ->click();
        QVERIFY(view->UpdateData(true));
        const QString text = ReportText(*view);
        COMPARE_WITH_EXPECTED(text, QStringLiteral("recruitment/expected/") + expected);
        QFETCH(QStringList, lines);
        VERIFY_REPORT_LINES(text, lines);
    }

    // A vacancy's summary page after the criteria lines; the equal opportunities and applicant
    // summaries each after the restart block with its two empty lines.
    void vacancySummary_data()
    {
        // Of the three flags, names matters only together with applicants, since the form enables
        // the name box only while the applicant summary is ticked.
        QTest::addColumn<bool>("equalOpps");
        QTest::addColumn<bool>("applicants");
        QTest::addColumn<bool>("names");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("lines");
        const QStringList restart{"#T#Fixture & Sons 100% Ltd", "#T#Recruitment Vacancy Summary Report", "", ""};
        // The shares are of V1's 6 applicants: 4 male give 66.67 and 1 disabled gives 16.67. By
        // origin there are 2 blank, 1 British, 1 Chinese and 2 Mixed, which adds up to the 6. The
        // ethnic report's 3 non-ethnic applicants for V1 are the 2 blank and the 1 British counted
        // here.
        const QStringList equalOpps = restart + QStringList{"#S#Equal Opportunities Summary", "", "",
                                                            "#Z#MALE : |66.67%|FEMALE : |33.33%|", "",
                                                            "#Z#DISABLED : |16.67%|ABLE-BODIED : |83.33%|", "",
                                                            "#Z#Origin |%|||||", "", "#Z#<<BLANK>>|33.33|||||",
                                                            "#Z#British|16.67|||||", "#Z#Chinese|16.67|||||",
                                                            "#Z#Mixed|33.33|||||"};
        // The recruitment total is the sum of the two lines above it: 376.50 of vacancy costs and
        // 42.50 of applicant costs make 419.00. Several advertisement sources take one line each,
        // and only the first carries the label.
        const QStringList firstPage{"#T#Fixture & Sons 100% Ltd", "#T#Recruitment Vacancy Summary Report", "",
                                    "#E#Vacancy Ref :             <<ALL>>", "#E#Advertisement Source : <<ALL>>",
                                    "#E#Department :             <<ALL>>", "#E#Location :               <<ALL>>",
                                    "#E#Open", "", "#S#Vacancy Summary", "", "#Z#Vacancy Ref : |V1|",
                                    "#Z#Post : |Clerk|", "", "#Z#Status : |OPEN|", "", "#Z#Department : |ADM|",
                                    "#Z#Location : |LDN|", "", "#Z#Creation Date : |01/03/2025|",
                                    "#Z#Closing Date : |N/A|", "#Z#Target Date : |31/05/2025|", "",
                                    "#Z#Salary Band : |B2|", "#Z#Specific Salary : |21,000|", "",
                                    "#Z#Number of Applicants : |6|", "#Z#Total Vacancy Costs : |376.50|",
                                    "#Z#Total Applicant Costs : |42.50|", "", "#Z#Total Recruitment Costs : |419.00|",
                                    "", "#Z#Advertisement Source : |Internet|", "#Z# |Newspaper|", "..."};
        QTest::newRow("equal opportunities") << true << false << true << QString() << QStringLiteral("summary-eo.rpt")
                                             << firstPage + equalOpps;
        // Applicant 1 has no forename, which leaves an empty cell and keeps the surname in its
        // column. The column total, 42.50, is the same figure as the Total Applicant Costs on the
        // first page.
        QTest::newRow("both summaries")
            << true << true << true << QString() << QStringLiteral("summary-both.rpt")
            << firstPage + equalOpps +
                   QStringList{"#S#Applicant Summary", "",
                               "#C#Applicant ref      ,Applicant Forename   ,Surname            ,"
                               "Applicant Cost \u00a3     ,Enquiry Date         ,",
                               "", "#L#1||Applicant 1|~42.50|14/02/2025|", "#L#2||Applicant 2|~0.00|N/A|",
                               "#L#3|Ann|Applicant 3|~0.00|N/A|", "...", "#O#|||>42.50||"};
        // Without names the forename and surname columns disappear, so the cost total moves from
        // the fourth cell to the second. The source narrows the applicants, here to numbers 3 and
        // 5, but not the list of advertisement sources, which still shows Newspaper.
        QTest::newRow("applicants without names, one source")
            << false << true << false << QStringLiteral("Internet") << QStringLiteral("summary-internet.rpt")
            << QStringList{"#E#Vacancy Ref :             <<ALL>>", "#E#Advertisement Source : Internet", "...",
                           "#Z#Number of Applicants : |2|", "...", "#Z# |Newspaper|", "..."} +
                   restart +
                   QStringList{"#S#Applicant Summary", "",
                               "#C#Applicant ref      ,Applicant Cost \u00a3     ,Enquiry Date         ,", "",
                               "#L#3|~0.00|N/A|", "#L#5|~0.00|N/A|", "#O#|>0.00||"};
        // The percentages are taken over the applicants of the chosen source, not over all 6 of
        // the vacancy. Both Internet applicants are female and able-bodied, hence 100.00 where the
        // unfiltered page has 33.33 and 83.33.
        QTest::newRow("equal opportunities and applicants of one source")
            << true << true << true << QStringLiteral("Internet") << QStringLiteral("summary-eo-internet.rpt")
            << QStringList{"#E#Advertisement Source : Internet", "...", "#Z#Number of Applicants : |2|", "...",
                           "#Z#MALE : |0.00%|FEMALE : |100.00%|", "",
                           "#Z#DISABLED : |0.00%|ABLE-BODIED : |100.00%|", "..."};
    }
    void vacancySummary()
    {
        QFETCH(bool, equalOpps);
        QFETCH(bool, applicants);
        QFETCH(bool, names);
        QFETCH(QString, source);
        QFETCH(QString, expected);
        auto view = open<CVRReportVacancySummary>("Recruitment Vacancy Summary Report");
        // The name box starts disabled and then follows the applicant summary box, as the
        // comparison after the two ticks checks.
        QVERIFY(!view->GetDlgItem<QWidget>(CVRReportVacancySummary::IDC_APPLICANT_NAME)->isEnabled());
        tick(*view, CVRReportVacancySummary::IDC_EQUAL_OPPS, equalOpps);
        tick(*view, CVRReportVacancySummary::IDC_APPLICANT_SUMMARY, applicants);
        QCOMPARE(view->GetDlgItem<QWidget>(CVRReportVacancySummary::IDC_APPLICANT_NAME)->isEnabled(), applicants);
        tick(*view, CVRReportVacancySummary::IDC_APPLICANT_NAME, names);
        // An empty source leaves the form's own choice in place, which the criteria line prints as
        // <<ALL>>.
        if (!source.isEmpty())
            choose(*view, CVRVacancyReportView::IDC_SOURCE, source);
        QVERIFY(view->UpdateData(true));
        const QString text = ReportText(*view);
        COMPARE_WITH_EXPECTED(text, QStringLiteral("recruitment/expected/") + expected);
        QFETCH(QStringList, lines);
        VERIFY_REPORT_LINES(text, lines);
    }

    // Every kind of criterion the form offers, over vacancies that test the counting: a
    // suspended one whose status is stored in other letters, with applicants of no sex,
    // disability or origin, an origin and a source in other letters, costs of no amount and
    // a cost booked to another vacancy; an open one with costs and no applicant.
    void vacancySummaryByCriteria_data()
    {
        QTest::addColumn<QString>("criteria");
        QTest::addColumn<QString>("expected");
        // Each name serves as row name, as branch selector in the test and as part of the file
        // name. "none" has no branch of its own: it falls to the last one, which still sets a
        // criterion, the department Q'A.
        for (const char* criteria : {"department", "location-closed", "created-between", "suspended-closed",
                                     "pattern", "source-closed", "none"})
            QTest::newRow(criteria) << QString::fromLatin1(criteria)
                                    << QStringLiteral("summary-criteria-%1.rpt").arg(QLatin1String(criteria));
    }
    void vacancySummaryByCriteria()
    {
        QFETCH(QString, criteria);
        QFETCH(QString, expected);
        // The function runs once per data row, so these inserts are repeated for each one and rely
        // on the guard below having removed the same keys. V4 has its status stored as
        // 'Suspended', where V1's reads OPEN in capitals.
        f->exec(QStringLiteral(
            "INSERT INTO [Vacancy] ([VacancyRef], [Post], [Status], [Department], [Location], "
            "[CreationDate]) VALUES ('V4', 'Porter', 'Suspended', 'PRD', 'LDN', #2024-06-01#), "
            "('V5', 'Porter', 'OPEN', 'PRD', 'LDN', #2025-02-01#)"));
        // All four belong to V4, though applicant 81 names it 'v4'; matching by exact letters
        // would count 3. Two have no sex, two no disability, one no origin and one no source, so
        // each figure of the summary meets a NULL.
        f->exec(QStringLiteral(
            "INSERT INTO [Applicant] ([ApplicantID], [VacancyRef], [Surname], [Forename], [Source], "
            "[EthnicOrigin], [sex], [disabled], [Post]) VALUES (81, 'v4', 'Nul', NULL, 'JOB CENTRE', "
            "NULL, NULL, NULL, 'Porter'), (82, 'V4', 'Low', 'Kim', 'Job Centre', 'mixed', TRUE, NULL, "
            "'Porter'), (83, 'V4', 'Odd', 'Lou', NULL, 'British', NULL, TRUE, 'Porter'), (84, 'V4', "
            "'Lee', 'Sam', 'Internet', 'mixed', FALSE, FALSE, 'Porter')"));
        // V5 gets 60. V4 gets one cost without an amount and one of 30.25, so its sum has to stay
        // 30.25 and must not become NULL.
        f->exec(QStringLiteral(
            "INSERT INTO [Vacancy_Cost] ([CostID], [VacancyRef], [Date], [CostType], [Description], "
            "[Cost]) VALUES (81, 'V5', #2025-02-02#, 'Advertising', 'Board', 60), (82, 'v4', "
            "#2024-06-02#, 'Advertising', 'Board', NULL), (83, 'V4', #2024-06-02#, 'Advertising', "
            "'Radio', 30.25)"));
        // Cost 81 is the awkward one: its applicant applied for V4 but the 4.75 is booked to V5,
        // so counting by applicant and counting by vacancy give different totals. The stored files
        // settle which total is printed.
        f->exec(QStringLiteral(
            "INSERT INTO [Applicant_Cost] ([CostID], [ApplicantID], [VacancyRef], [CostType], [Date], "
            "[Description], [Cost]) VALUES (81, 81, 'V5', 'Interview Expenses', #2024-06-03#, 'Bus', "
            "4.75), (82, 82, 'V4', 'Interview Expenses', #2024-06-03#, 'Lunch', NULL), (83, 82, 'v4', "
            "'Interview Expenses', #2024-06-04#, 'Taxi', 11)"));
        // The guard runs however the function ends, including the early return of a failed check,
        // so the next row can insert the same keys. Rows that refer to others are deleted before
        // those they refer to. The fixture's own ids must stay below 81, or they would be deleted
        // too.
        const auto undo = qScopeGuard([&] {
            f->exec(QStringLiteral("DELETE FROM [Vacancy_Cost] WHERE [CostID] >= 81"));
            f->exec(QStringLiteral("DELETE FROM [Applicant_Cost] WHERE [CostID] >= 81"));
            f->exec(QStringLiteral("DELETE FROM [Applicant] WHERE [ApplicantID] >= 81"));
            f->exec(QStringLiteral("DELETE FROM [Vacancy] WHERE [VacancyRef] IN ('V4', 'V5')"));
        });
        // Declared after the guard, so it is destroyed first and the inserted rows exist for as
        // long as the view does.
        auto view = open<CVRReportVacancySummary>("Recruitment Vacancy Summary Report");
        tick(*view, CVRReportVacancySummary::IDC_EQUAL_OPPS, true);
        tick(*view, CVRReportVacancySummary::IDC_APPLICANT_SUMMARY, true);
        tick(*view, CVRReportVacancySummary::IDC_APPLICANT_NAME, true);
        if (criteria == QLatin1String("department")) {
            tick(*view, CVRVacancyReportView::IDC_INCLUDE_SUSPENDED, true);
            choose(*view, CReportView::IDC_DEPARTMENT, QStringLiteral("PRD"));
        } else if (criteria == QLatin1String("location-closed")) {
            tick(*view, CVRVacancyReportView::IDC_INCLUDE_CLOSED, true);
            choose(*view, CReportView::IDC_LOCATION, QStringLiteral("LDN"));
        } else if (criteria == QLatin1String("created-between")) {
            for (int status :
                 {CVRVacancyReportView::IDC_INCLUDE_SUSPENDED, CVRVacancyReportView::IDC_INCLUDE_CLOSED})
                tick(*view, status, true);
            // V4 and V5 were created inside this range, and its last day, 1 March 2025, is V1's
            // creation date, which puts a vacancy right on the end of the range.
            tick(*view, CVRVacancyReportView::IDC_DATE_RANGE, true);
            view->GetDlgItem<CMaskedEdit>(CVRVacancyReportView::IDC_FROM_DATE)
                ->SetData(QStringLiteral("01/01/2024"));
            view->GetDlgItem<CMaskedEdit>(CVRVacancyReportView::IDC_TO_DATE)
                ->SetData(QStringLiteral("01/03/2025"));
        } else if (criteria == QLatin1String("suspended-closed")) {
            // Open can be unticked here because two other statuses are ticked. With none left the
            // form would be refused, as refusals() checks.
            tick(*view, CVRVacancyReportView::IDC_INCLUDE_OPEN, false);
            for (int status :
                 {CVRVacancyReportView::IDC_INCLUDE_SUSPENDED, CVRVacancyReportView::IDC_INCLUDE_CLOSED})
                tick(*view, status, true);
        } else if (criteria == QLatin1String("pattern")) {
            tick(*view, CVRVacancyReportView::IDC_INCLUDE_SUSPENDED, true);
            // Typed in lower case, while the vacancies' own references start with a capital V.
            typeReference(*view, QStringLiteral("v?"));
        } else if (criteria == QLatin1String("source-closed")) {
            for (int status :
                 {CVRVacancyReportView::IDC_INCLUDE_SUSPENDED, CVRVacancyReportView::IDC_INCLUDE_CLOSED})
                tick(*view, status, true);
            // Applicant 82 has the source in these letters and applicant 81 has it as 'JOB
            // CENTRE', so the choice is tested against both spellings.
            choose(*view, CVRVacancyReportView::IDC_SOURCE, QStringLiteral("Job Centre"));
        } else {
            choose(*view, CReportView::IDC_DEPARTMENT, QStringLiteral("Q'A"));
        }
        QVERIFY(view->UpdateData(true));
        COMPARE_WITH_EXPECTED(ReportText(*view), QStringLiteral("recruitment/expected/") + expected);
        QVERIFY(f->messages.isEmpty());
    }

    // A vacancy whose rows name it in other letters than its own reference (the database
    // matches references whatever their case), with a quote in it, costs without an amount
    // and an applicant whose costs were booked to another vacancy: each report prints the
    // vacancy's rows under it, the same as reading them vacancy by vacancy.
    void referencesInOtherCase()
    {
        // The doubled quote is how SQL writes one quote inside a text, so the reference is Q'9.
        // The rows below name it mostly as q'9.
        f->exec(QStringLiteral("INSERT INTO [Vacancy] ([VacancyRef], [Post], [Status], [Department], [Location], "
                               "[CreationDate]) VALUES ('Q''9', 'Porter', 'OPEN', 'ADM', 'LDN', #2025-04-01#)"));
        // The two applicants have opposite values for sex and for disabled, so if both are found
        // under Q'9 each of the four shares is 50.00. Losing either one would show as 0.00 and
        // 100.00.
        f->exec(QStringLiteral("INSERT INTO [Applicant] ([ApplicantID], [VacancyRef], [Surname], [Forename], [Source], "
                               "[EthnicOrigin], [sex], [disabled], [Post]) VALUES (91, 'q''9', 'O''Neil', 'Pat', "
                               "'Newspaper', 'Mixed', TRUE, FALSE, 'Porter'), (92, 'q''9', 'Ray', 'Al', 'Internet', "
                               "'British', FALSE, TRUE, 'Porter')"));
        // One cost has no amount and names q'9, the other is 12.25 and names Q'9. The vacancy's
        // sum is therefore 12.25.
        f->exec(QStringLiteral("INSERT INTO [Vacancy_Cost] ([CostID], [VacancyRef], [Date], [CostType], [Description], "
                               "[Cost]) VALUES (91, 'q''9', #2025-04-02#, 'Advertising', 'Flyer', NULL), (92, 'Q''9', "
                               "#2025-04-02#, 'Advertising', 'Flyer', 12.25)"));
        // Applicant 91 has 3.5 booked to its own vacancy and 7 booked to V1, and applicant 92 has
        // a cost without an amount. This separates totals taken by applicant from totals taken by
        // vacancy.
        f->exec(QStringLiteral("INSERT INTO [Applicant_Cost] ([CostID], [ApplicantID], [VacancyRef], [CostType], [Date], "
                               "[Description], [Cost]) VALUES (91, 91, 'q''9', 'Interview Expenses', #2025-04-03#, "
                               "'Bus', 3.5), (92, 91, 'V1', 'Interview Expenses', #2025-04-04#, 'Taxi', 7), (93, 92, "
                               "'Q''9', 'Interview Expenses', #2025-04-03#, 'Lunch', NULL)"));
        f->exec(QStringLiteral("INSERT INTO [Vacancy_Advert] ([AdvertID], [VacancyRef], [Provider], [Source], "
                               "[Description], [Date]) VALUES (91, 'q''9', 'The Echo', 'Newspaper', 'Box', "
                               "#2025-04-02#)"));
        // Closed is FALSE because the details report lists open actions only under its heading; a
        // closed one would leave that section untested for this vacancy.
        f->exec(QStringLiteral("INSERT INTO [Applicant_Action] ([ID], [Action], [ApplicantID], [VacancyRef], "
                               "[CreationDate], [ActionDate], [ActionOwner], [Closed]) VALUES (91, 'Interview', 91, "
                               "'q''9', #2025-04-03#, #2025-04-09#, 'JS', FALSE)"));
        f->exec(QStringLiteral("INSERT INTO [VacancyOLEDocument] ([VacancyRef], [Description], [ClassType], [Location], "
                               "[InUse]) VALUES ('q''9', 'Advert text', 'Text', '', FALSE)"));
        const auto undo = qScopeGuard([&] {
            // The four tables name their key differently, so the inner choice gives AdvertID, ID
            // or, for both cost tables, CostID. A table added to the list without its own case
            // would be deleted from by CostID.
            for (const char* table : {"Vacancy_Cost", "Applicant_Cost", "Vacancy_Advert", "Applicant_Action"})
                f->exec(QStringLiteral("DELETE FROM [%1] WHERE [%2] >= 91")
                            .arg(QLatin1String(table),
                                 QLatin1String(QByteArray(table) == "Vacancy_Advert"     ? "AdvertID"
                                               : QByteArray(table) == "Applicant_Action" ? "ID"
                                                                                         : "CostID")));
            // The document was inserted without an id of its own, so it is removed by reference.
            // It was stored as q'9, and the delete finds it because the database ignores case when
            // matching references.
            f->exec(QStringLiteral("DELETE FROM [VacancyOLEDocument] WHERE [VacancyRef] = 'Q''9'"));
            f->exec(QStringLiteral("DELETE FROM [Applicant] WHERE [ApplicantID] >= 91"));
            f->exec(QStringLiteral("DELETE FROM [Vacancy] WHERE [VacancyRef] = 'Q''9'"));
        });
        {
            // Each report has its own block, so the first view is closed before the second opens
            // and both are gone before the guard deletes the rows.
            auto view = open<CVRReportVacancySummary>("Recruitment Vacancy Summary Report");
            tick(*view, CVRReportVacancySummary::IDC_EQUAL_OPPS, true);
            tick(*view, CVRReportVacancySummary::IDC_APPLICANT_SUMMARY, true);
            tick(*view, CVRReportVacancySummary::IDC_APPLICANT_NAME, true);
            QVERIFY(view->UpdateData(true));
            COMPARE_WITH_EXPECTED(ReportText(*view), QStringLiteral("recruitment/expected/summary-other-case.rpt"));
        }
        {
            auto view = open<CVRReportVacancyDetails>("Recruitment Vacancy Details Report");
            view->GetDlgItem<QAbstractButton>(CVRReportVacancyDetails::IDC_SELECT_ALL)->click();
            QVERIFY(view->UpdateData(true));
            COMPARE_WITH_EXPECTED(ReportText(*view), QStringLiteral("recruitment/expected/details-other-case.rpt"));
        }
        QVERIFY(f->messages.isEmpty());
    }

    // A reference typed as a criterion chooses the vacancies holding it as typed: a bar is kept,
    // a "%1" is a "%1" (both bound, never in the statement).
    void typedReferenceChoosesItsVacancy_data()
    {
        // "other" is a second vacancy that must not be found. For the bar it is the typed
        // reference with the bar left out: a form that dropped the bar from Q|7 would report Q7
        // instead.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("other");
        QTest::newRow("a bar") << QStringLiteral("Q|7") << QStringLiteral("Q7");
        QTest::newRow("%1 and %3") << QString::fromLatin1(WriteCheck::kTypedText)
                                   << QStringLiteral("QzTypedX");
    }
    void typedReferenceChoosesItsVacancy()
    {
        QFETCH(QString, typed);
        QFETCH(QString, other);
        // Takes its text by value because replace() changes it in place. Q'9 becomes 'Q''9', ready
        // to stand in a statement.
        const auto quoted = [](QString text) {
            return QLatin1Char('\'') + text.replace(u'\'', QStringLiteral("''")) + QLatin1Char('\'');
        };
        // The typed reference comes first in the loop, so its applicant is 81 and the other's is
        // 82. The summary check below relies on that order.
        int id = 81;
        for (const QString& ref : {typed, other}) {
            // A single arg() call puts the reference in, and inserted text is not searched again,
            // so a "%1" within the reference is stored as it stands.
            f->exec(QStringLiteral(
                        "INSERT INTO [Vacancy] ([VacancyRef], [Post], [Status], [Department], [Location], "
                        "[CreationDate]) VALUES (%1, 'Porter', 'OPEN', 'ADM', 'LDN', #2025-04-01#)")
                        .arg(quoted(ref)));
            // Both values go in through one arg() call, which replaces the markers in one pass.
            // With two chained calls, the second could replace a marker that came in with the
            // reference itself. %1 is used twice, so the surname carries the id, as in 'Applicant
            // 81'.
            f->exec(
                QStringLiteral("INSERT INTO [Applicant] ([ApplicantID], [VacancyRef], [Surname], [Source], "
                               "[EthnicOrigin], [sex], [disabled], [Post]) VALUES (%1, %2, 'Applicant %1', "
                               "'Newspaper', 'Mixed', TRUE, FALSE, 'Porter')")
                    .arg(QString::number(id++), quoted(ref)));
        }
        // Vacancies are removed by their post, which avoids putting the odd references into
        // another statement. No fixture vacancy may therefore have the post 'Porter'.
        const auto undo = qScopeGuard([&] {
            f->exec(
                QStringLiteral("DELETE FROM [Applicant] WHERE [ApplicantID] >= 81 AND [ApplicantID] <= 82"));
            f->exec(QStringLiteral("DELETE FROM [Vacancy] WHERE [Post] = 'Porter'"));
        });
        // Looks for one text that must appear and one that must not, so a criterion that was
        // ignored and listed both vacancies fails as well. The whole report is printed on failure.
        // A failed check leaves only this lambda, and the test goes on with the next report.
        const auto check = [&](CVRVacancyReportView& view, const QString& shown, const QString& notShown) {
            typeReference(view, typed);
            QVERIFY(view.UpdateData(true));
            const QString text = ReportText(view);
            QVERIFY2(text.contains(shown), qPrintable(text));
            QVERIFY2(!text.contains(notShown), qPrintable(text));
        };
        {
            auto view = open<CVRReportVacancyDetails>("Recruitment Vacancy Details Report");
            // The file shows a bar in a cell as a broken bar.
            check(*view, QStringLiteral("#S#Vacancy Reference : ") + CReportFile::SafeCell(typed),
                  QStringLiteral("#S#Vacancy Reference : ") + CReportFile::SafeCell(other));
        }
        {
            // The name box has to be ticked, as the check looks for the surnames 'Applicant 81'
            // and 'Applicant 82' and the summary leaves out the name columns without it.
            auto view = open<CVRReportVacancySummary>("Recruitment Vacancy Summary Report");
            tick(*view, CVRReportVacancySummary::IDC_EQUAL_OPPS, true);
            tick(*view, CVRReportVacancySummary::IDC_APPLICANT_SUMMARY, true);
            tick(*view, CVRReportVacancySummary::IDC_APPLICANT_NAME, true);
            check(*view, QStringLiteral("Applicant 81"), QStringLiteral("Applicant 82"));
        }
        QVERIFY(f->messages.isEmpty());
    }

    // Applicants naming their vacancy in two spellings: the summary shows the vacancy's own
    // reference, whichever spelling the database keeps for the group.
    void applicantsNamingVacancyInTwoSpellings()
    {
        // The applicants write kX7 and KX7, and neither is the vacancy's own Kx7. A report that
        // took the reference from a group of applicants would print one of their spellings, so the
        // expected file shows the difference.
        f->exec(QStringLiteral("INSERT INTO [Vacancy] ([VacancyRef], [Post], [Status], [Department], [Location], "
                               "[CreationDate]) VALUES ('Kx7', 'Porter', 'OPEN', 'ADM', 'LDN', #2025-04-01#)"));
        f->exec(QStringLiteral("INSERT INTO [Applicant] ([ApplicantID], [VacancyRef], [Surname], [Forename], [Source], "
                               "[EthnicOrigin], [sex], [disabled], [Post]) VALUES (93, 'kX7', 'Ray', 'Al', 'Internet', "
                               "'British', FALSE, TRUE, 'Porter'), (94, 'KX7', 'Lee', 'Jo', 'Internet', 'British', "
                               "TRUE, FALSE, 'Porter')"));
        // Deletes by exact ids and reference, applicants before their vacancy, and runs even when
        // a check ends the test early.
        const auto undo = qScopeGuard([&] {
            f->exec(QStringLiteral("DELETE FROM [Applicant] WHERE [ApplicantID] IN (93, 94)"));
            f->exec(QStringLiteral("DELETE FROM [Vacancy] WHERE [VacancyRef] = 'Kx7'"));
        });
        auto view = open<CVRReportVacancySummary>("Recruitment Vacancy Summary Report");
        tick(*view, CVRReportVacancySummary::IDC_APPLICANT_SUMMARY, true);
        QVERIFY(view->UpdateData(true));
        COMPARE_WITH_EXPECTED(ReportText(*view), QStringLiteral("recruitment/expected/summary-two-spellings.rpt"));
        QVERIFY(f->messages.isEmpty());
    }

    // Ticked codes are ethnic; "<<BLANK>>" stands for an empty or NULL origin and turns the
    // condition round when ticked; codes go into the SQL escaped.
    void nonEthnicCondition()
    {
        // No report is produced here: the SQL text is read straight from the view after each
        // change to the list.
        auto view = open<CVRReportEthnicRep>("Recruitment Ethnic Representation Report");
        const QString byDefault = view->NonEthnicCondition();
        // While <<BLANK>> is unticked the condition lists the unticked codes, by default British
        // and the blank one. The blank one needs both '' in the list and a separate IS NULL, since
        // IN never matches a NULL.
        QCOMPARE(byDefault, QStringLiteral("([Applicant].[EthnicOrigin] IN ('British', '') OR [Applicant].[EthnicOrigin] IS NULL)"));
        // Unticking a code moves it into the non-ethnic list. The quote in it is doubled, as
        // otherwise it would end the SQL text early.
        setCategory(*view, QStringLiteral("Q's Own"), false);
        QCOMPARE(view->NonEthnicCondition(),
                 QStringLiteral("([Applicant].[EthnicOrigin] IN ('British', 'Q''s Own', '') OR [Applicant].[EthnicOrigin] IS NULL)"));
        // With <<BLANK>> ticked the list holds the ticked codes instead and stands under NOT.
        // 'Asian or Asian British' is ticked by default, which is why it was absent from the two
        // conditions above and opens this one.
        setCategory(*view, kReportBlankCode, true);
        QVERIFY(view->NonEthnicCondition().startsWith(QStringLiteral("NOT ([Applicant].[EthnicOrigin] IN ('Asian or Asian British', ")));
    }

    // A form the report refuses keeps what the user typed and writes nothing.
    void refusals()
    {
        // One view is used for all three refusals, and each fault is put right before the next is
        // made, so every message has a single cause.
        auto view = open<CVRReportGenderMix>("Recruitment Gender Mix Report");
        tick(*view, CVRVacancyReportView::IDC_INCLUDE_OPEN, false);
        QVERIFY(!view->UpdateData(true));
        // The whole list is compared for the first refusal. The messages then pile up within this
        // test, so the later checks look at the last one.
        QCOMPARE(f->messages, QStringList{QStringLiteral("At Least One Status Must Be Selected")});
        tick(*view, CVRVacancyReportView::IDC_INCLUDE_OPEN, true);
        // The apostrophe makes this form refuse the reference, whereas the age profile's form
        // drops it and carries on.
        typeReference(*view, QStringLiteral("O'V1"));
        QVERIFY(!view->UpdateData(true));
        QCOMPARE(f->messages.last(), QStringLiteral("Invalid Character in Vacancy Ref, try again"));
        tick(*view, CVRVacancyReportView::IDC_DATE_RANGE, true);
        // Back to a valid reference, which leaves the empty From date of the range just ticked as
        // the only fault.
        typeReference(*view, QStringLiteral("V1"));
        QVERIFY(!view->UpdateData(true)); // a range needs its from date
        QCOMPARE(f->messages.last(), QStringLiteral("Invalid From Date."));
    }
};

// The .moc include after this line is needed because a class with Q_OBJECT is defined in a source
// file and not in a header; without it the class's meta-object code would be missing at link time.
PERSONNEL_TEST(VRVacancyReportsTest)
#include "tst_VRVacancyReports.moc"
