/*
 * Runs the recruitment cost reports on the fixture's costs and compares their text both with whole
 * expected files and with chosen lines whose sums can be followed by hand. Four reports are opened
 * by a kind number through one helper, which another helper sets to named criteria; the vacancy
 * details and analysis code reports are opened by the tests themselves. One company serves the
 * whole class, so a test that adds rows removes them again through a scope guard, and a test that
 * provokes a message clears it. The test rows' names are part of the expected files' names.
 */
#include "RecruitmentFixture.h"
#include "RepRecruitmentCostAnalysisSummary.h"
#include "ReportCompany.h"
#include "ReportCriteria.h"
#include "TestMain.h"
#include "VRCostAnalysisReport.h"
#include "VRCostSummaryReport.h"
#include "VRRepVacancyCost.h"
#include "WriteCheck.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace ReportCriteria;

// The four recruitment cost reports on the fixture's vacancy and applicant costs, against
// the expected report files (the same on every database).
class VRCostReportsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportCompany> f;

    // The numbers must keep the order of the names listed in reportFile_data. Any number other
    // than 0, 1 or 2 gives the last report, so callers handle their own kinds 4 and 5 before
    // coming here.
    std::unique_ptr<CVRCostReportView> open(int kind)
    {
        switch (kind) {
        case 0:
            return f->open<CVRRepCostTypeAnalysis>(QStringLiteral("Recruitment Cost Type Analysis Report"));
        case 1:
            return f->open<CVRRepCostTypeAnalysisByVacancy>(
                QStringLiteral("Recruitment Cost Type Analysis by Vacancy Report"));
        case 2:
            return f->open<CVRRepCostTypeSummary>(QStringLiteral("Recruitment Cost Type Analysis Summary Report"));
        default:
            return f->open<CVRRepByVacancySummary>(QStringLiteral("Recruitment Cost Type Analysis by Vacancy Summary"));
        }
    }

    // The report of a kind on the criteria named as the expected files name them.
    std::unique_ptr<CVRCostReportView> withCriteria(int kind, const QString& criteria)
    {
        // Names without a branch below, such as "all", leave the window as it opened. A misspelt
        // name would therefore run with the opening criteria and not fail here.
        auto view = open(kind);
        if (criteria == QLatin1String("advertising")) {
            choose(*view, CVRCostReportView::IDC_COST_TYPE, QStringLiteral("Advertising"));
        } else if (criteria == QLatin1String("clerk")) {
            choose(*view, CVRCostReportView::IDC_POST, QStringLiteral("Clerk"));
        } else if (criteria == QLatin1String("typed")) {
            // A quote is dropped, the wildcards kept.
            view->GetDlgItem<QComboBox>(CVRCostReportView::IDC_VACANCY_REF)->setEditText(QStringLiteral("V'?"));
        } else if (criteria == QLatin1String("from")) {
            // The dates count only while the range is ticked. With the end left empty the period
            // is open: from 03/03/2025 the two V1 adverts of 02/03 drop out and the one of 09/03
            // stays.
            tick(*view, CVRCostReportView::IDC_DATE_RANGE, true);
            view->GetDlgItem<CMaskedEdit>(CReportView::IDC_START_DATE)->SetData(QStringLiteral("03/03/2025"));
            view->GetDlgItem<CMaskedEdit>(CReportView::IDC_END_DATE)->SetData(QString());
        } else if (criteria == QLatin1String("closed")) {
            // The window opens with Open ticked, so it has to be unticked to print closed
            // vacancies alone.
            tick(*view, CVRCostReportView::IDC_OPEN, false);
            tick(*view, CVRCostReportView::IDC_CLOSED, true);
        } else if (criteria == QLatin1String("suspended-closed")) {
            tick(*view, CVRCostReportView::IDC_OPEN, false);
            tick(*view, CVRCostReportView::IDC_SUSPENDED, true);
            tick(*view, CVRCostReportView::IDC_CLOSED, true);
        }
        // Refused criteria give a null pointer, which callers must check before using the view.
        if (!view->UpdateData(true))
            return nullptr;
        return view;
    }

private slots:
    void initTestCase()
    {
        // The rows are added once and shared by the tests below, whose expected totals hold as
        // long as each test leaves the tables as it found them.
        f = std::make_unique<ReportCompany>();
        AddVacancies(*f);
    }
    void cleanupTestCase() { f.reset(); }

    // Crosses the four kinds with five criteria, less one pair, and adds two rows for vacancy
    // status: 4 x 5 - 1 + 2 = 21 reports. The summary by vacancy is not run for one cost type; its
    // criteria lines show none.
    void reportFile_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("criteria");
        // The position in this list is the kind passed to open, and the name becomes part of the
        // tag: kind 1 with "clerk" gives "by-vacancy-clerk".
        const char* const kinds[] = {"analysis", "by-vacancy", "summary", "by-vacancy-summary"};
        for (int kind = 0; kind < 4; ++kind)
            for (const char* criteria : {"all", "advertising", "clerk", "typed", "from"})
                if (!(kind == 3 && QByteArray(criteria) == "advertising"))
                    QTest::newRow(qPrintable(QStringLiteral("%1-%2").arg(QLatin1String(kinds[kind]), QLatin1String(criteria))))
                        << kind << QString::fromLatin1(criteria);
        QTest::newRow("summary-closed") << 2 << QStringLiteral("closed");
        QTest::newRow("by-vacancy-summary-suspended-closed") << 3 << QStringLiteral("suspended-closed");
    }
    void reportFile()
    {
        QFETCH(int, kind);
        QFETCH(QString, criteria);
        const auto view = withCriteria(kind, criteria);
        QVERIFY(view);
        // The tag completes the file name, so the row "summary-closed" reads
        // cost-summary-closed.rpt.
        COMPARE_WITH_EXPECTED(ReportText(*view),
                              QStringLiteral("recruitment/expected/cost-%1.rpt").arg(QString::fromLatin1(QTest::currentDataTag())));
        QVERIFY(f->messages.isEmpty());
    }

    // The lines each cost-type report is laid out with: the title block and its empty line,
    // the criteria lines, each group's line with its heading, the totals.
    void costTypeLines_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("criteria");
        QTest::addColumn<QStringList>("lines");
        // Widths are counted in characters and belong to this report's layout. The other reports
        // print some of the same titles at other widths, so each has its own heading.
        const QString analysis = PaddedHeading({{"Vacancy Reference", 20}, {"Post", 46}, {"Date", 18},
                                                {"Applicant Reference", 19}, {"Applicant Name", 49},
                                                {"Description", 63}, {"Cost", 25}});
        // Advertising is 3 x 125.50 + 2.50 = 379.00, interview expenses are 40.00 for V1 and 99.99
        // for V2, together 139.99, and the agency fee is 1,000.00, which makes 1,518.99 over 7
        // cost rows. A vacancy's own cost has no applicant and prints 0 and "n/a". The "..."
        // stands for lines left out of the list.
        QTest::newRow("analysis grouped by cost type, sub-totals per vacancy")
            << 0 << QStringLiteral("all")
            << QStringList{"#T#Fixture & Sons 100% Ltd", "#T#Recruitment Cost Type Analysis Report", "",
                           "#E#Cost Type: << ALL >>", "#E#Vacancy Reference: << ALL >>", "#E#Post: << ALL >>",
                           "#E#Start Date: << ALL >>", "#E#End Date: << ALL >>", "",
                           "#E#Cost Type: Advertising", analysis, "",
                           "#L#V1|Clerk|02/03/2025|~0|n/a|Local paper|~125.50|", "...",
                           "#L#V1|Clerk|21/03/2025|~1|Applicant 1, |Reprint|~2.50|", "#O#|||||Sub Total|<379.00|",
                           "#O#|||||Cost Type Total|>379.00|", "#E#Cost Type: Agency Fee", analysis, "", "...",
                           "#E#Cost Type: Interview Expenses", analysis, "",
                           "#L#V1|Clerk|20/03/2025|~1|Applicant 1, |Train fare|~40.00|", "#O#|||||Sub Total|<40.00|",
                           "...", "#O#|||||Sub Total|<99.99|", "#O#|||||Cost Type Total|>139.99|", "", "",
                           "#O#Total Expenditure||||||>1,518.99|", "#L#Total Records Found||~7|||"};
        // The end date was left empty, so its line reads as unlimited although the range is
        // ticked.
        QTest::newRow("analysis criteria of a period and a typed reference")
            << 0 << QStringLiteral("from")
            << QStringList{"#E#Cost Type: << ALL >>", "#E#Vacancy Reference: << ALL >>", "#E#Post: << ALL >>",
                           "#E#Start Date: 03/03/2025", "#E#End Date: << ALL >>", ""};
        QTest::newRow("analysis criteria show the reference as typed, less its quote")
            << 0 << QStringLiteral("typed") << QStringList{"#E#Vacancy Reference: V?"};
        const QString byVacancy = PaddedHeading(
            {{"Cost Type", 40}, {"Date", 20}, {"Applicant Reference", 19}, {"Applicant Name", 75}, {"Cost", 22}});
        // The same seven costs regrouped: V1 has 379.00 + 40.00 = 419.00 and V2 has 1,000.00 +
        // 99.99 = 1,099.99, so the grand total stays 1,518.99.
        QTest::newRow("analysis grouped by vacancy, sub-totals per cost type")
            << 1 << QStringLiteral("all")
            << QStringList{"#T#Recruitment Cost Type Analysis by Vacancy Report", "",
                           "#E#Vacancy Reference: << ALL >>", "#E#Post: << ALL >>", "#E#Cost Type: << ALL >>",
                           "#E#Start Date: << ALL >>", "#E#End Date: << ALL >>", "",
                           "#E#Vacancy Reference: V1 - Clerk", byVacancy, "",
                           "#L#Advertising|02/03/2025|~0|n/a|~125.50|", "...",
                           "#L#Advertising|21/03/2025|~1|Applicant 1, |~2.50|", "#O#|||Sub Total|<379.00|",
                           "#L#Interview Expenses|20/03/2025|~1|Applicant 1, |~40.00|", "#O#|||Sub Total|<40.00|",
                           "#O#|||Vacancy Total|>419.00|", "...", "#O#|||Vacancy Total|>1,099.99|", "", "",
                           "#O#Total Expenditure||||>1,518.99|", "#L#Total Records Found||~7|||"};
        // The chosen type appears in the criteria line, and the first group is still a vacancy
        // with its post.
        QTest::newRow("analysis by vacancy of one cost type")
            << 1 << QStringLiteral("advertising")
            << QStringList{"#E#Vacancy Reference: << ALL >>", "#E#Post: << ALL >>", "#E#Cost Type: Advertising",
                           "#E#Start Date: << ALL >>", "#E#End Date: << ALL >>", "",
                           "#E#Vacancy Reference: V1 - Clerk", byVacancy, ""};
        const QString summary = PaddedHeading({{"Vacancy Reference", 27}, {"Post", 75}, {"Cost", 33}});
        // Clerk is the post of V1 alone, so the advertising line carries the 379.00 of that
        // vacancy. The summaries also print a status line, which the two analyses do not.
        QTest::newRow("summary of one post")
            << 2 << QStringLiteral("clerk")
            << QStringList{"#E#Cost Type: << ALL >>", "#E#Vacancy Reference: << ALL >>", "#E#Post: Clerk",
                           "#E#Start Date: << ALL >>", "#E#End Date: << ALL >>", "#E#Vacancy Status: Open", "",
                           "#E#Cost Type: Advertising", summary, "", "#L#V1|Clerk|~379.00|"};
        // Each line is already a sum: the four advertising costs of V1 become one line of 379.00,
        // and interview expenses add 40.00 and 99.99 to 139.99.
        QTest::newRow("summary grouped by cost type, a line per vacancy")
            << 2 << QStringLiteral("all")
            << QStringList{"#T#Recruitment Cost Type Analysis Summary Report", "",
                           "#E#Cost Type: << ALL >>", "#E#Vacancy Reference: << ALL >>", "#E#Post: << ALL >>",
                           "#E#Start Date: << ALL >>", "#E#End Date: << ALL >>", "#E#Vacancy Status: Open", "",
                           "#E#Cost Type: Advertising", summary, "", "#L#V1|Clerk|~379.00|",
                           "#O#|Cost Type Total|>379.00|", "...", "#E#Cost Type: Interview Expenses", summary, "",
                           "#L#V1|Clerk|~40.00|", "...", "#O#|Cost Type Total|>139.99|", "", "",
                           "#O#Total Expenditure||>1,518.99|"};
        // V3 is the fixture's one closed vacancy and has no costs, so the row checks the status
        // line and not any sums.
        QTest::newRow("summary of closed vacancies") << 2 << QStringLiteral("closed")
                                                     << QStringList{"#E#End Date: << ALL >>", "#E#Vacancy Status: Closed", ""};
        const QString byVacancySummary = PaddedHeading({{"Cost Type", 75}, {"Cost", 33}});
        // One line per cost type, with the status behind the vacancy's post. The criteria lines
        // hold no cost type, since the report breaks each vacancy down by it.
        QTest::newRow("summary grouped by vacancy, a line per cost type")
            << 3 << QStringLiteral("all")
            << QStringList{"#T#Recruitment Cost Type Analysis by Vacancy Summary", "",
                           "#E#Vacancy Reference: << ALL >>", "#E#Post: << ALL >>", "#E#Start Date: << ALL >>",
                           "#E#End Date: << ALL >>", "#E#Vacancy Status: Open", "",
                           "#E#Vacancy Reference: V1 - Clerk (OPEN)", byVacancySummary, "",
                           "#L#Advertising|~379.00|", "#L#Interview Expenses|~40.00|", "#O#Vacancy Total|>419.00|",
                           "...", "#O#Vacancy Total|>1,099.99|", "", "", "#O#Total Expenditure|>1,518.99|"};
        // The start date must show in the criteria while the vacancy's heading keeps its form. The
        // sums for this period are checked by the expected file.
        QTest::newRow("summary by vacancy from a date")
            << 3 << QStringLiteral("from")
            << QStringList{"#E#Post: << ALL >>", "#E#Start Date: 03/03/2025", "#E#End Date: << ALL >>",
                           "#E#Vacancy Status: Open", "", "#E#Vacancy Reference: V1 - Clerk (OPEN)", byVacancySummary,
                           ""};
        // No vacancy is suspended and closed V3 has no costs, so a single message line takes the
        // place of the groups.
        QTest::newRow("summary by vacancy of suspended and closed ones, none with costs")
            << 3 << QStringLiteral("suspended-closed")
            << QStringList{"#E#Vacancy Status: Suspended, Closed", "",
                           "#E#*** No Records found to match Search Criteria ***"};
    }
    // Looks for the listed lines in the report, while reportFile compares the whole text. A change
    // of layout thus shows here against values worked out by hand.
    void costTypeLines()
    {
        QFETCH(int, kind);
        QFETCH(QString, criteria);
        QFETCH(QStringList, lines);
        const auto view = withCriteria(kind, criteria);
        QVERIFY(view);
        VERIFY_REPORT_LINES(ReportText(*view), lines);
    }

    // Each grouping with its criteria lines, its heading as the padded titles make it and
    // its lines of sums.
    void analysisCodeSummary_data()
    {
        QTest::addColumn<bool>("byCode2");
        QTest::addColumn<bool>("breakdown");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QStringList>("lines");
        // The title has 10 characters and is filled with 10 blanks. It closes each heading of this
        // report, whichever columns come before it.
        const QString total = QStringLiteral("Total Cost").leftJustified(20) + QLatin1Char(',');
        // The line without a code is the hotel cost of 99.99, the one cost given no code. HR is
        // 1,000 + 40 and MKT is 376.50 + 2.50, and the three add up to 1,518.99. The title of 15
        // characters with 35 blanks makes a column of 50.
        QTest::newRow("code1") << false << false << QString()
                               << QStringList{"#T#Fixture & Sons 100% Ltd", "#T#Recruitment Analysis Code Summary Report", "",
                                              "#E#Start Date: << ALL >>", "#E#End Date: << ALL >>",
                                              "#E#Analysis Code 1", "",
                                              "#C#Analysis Code 1" + QString(35, QLatin1Char(' ')) + "," + total,
                                              "#L#|~99.99|", "#L#HR|~1,040.00|", "#L#MKT|~379.00|", "", "#O#|>1,518.99|"};
        // Within HR, the 1,000.00 has an empty second code and the 40.00 has TRAVEL, with a
        // sub-total of 1,040.00. The first code is printed on the group's first line and left
        // blank on the next.
        QTest::newRow("code1-breakdown")
            << false << true << QString()
            << QStringList{"#E#Analysis Code 1", "#E#Breakdown by Analysis Code 2", "",
                           "#C#Analysis Code 1" + QString(35, QLatin1Char(' ')) + ",Analysis Code 2" +
                               QString(35, QLatin1Char(' ')) + "," + total,
                           "...", "#L#HR||~1,000.00|", "#L#|TRAVEL|~40.00|", "#O#||<1,040.00|", "...", "",
                           "#O#||>1,518.99|"};
        // The breakdown is ticked here as well, yet no breakdown line is expected: grouped by the
        // second code, the report has a single code column, here 15 + 30 = 45 wide.
        QTest::newRow("code2") << true << true << QString()
                               << QStringList{"#E#End Date: << ALL >>", "#E#Analysis Code 2", "",
                                              "#C#Analysis Code 2" + QString(30, QLatin1Char(' ')) + "," + total,
                                              "...", "#L#TRAVEL|~40.00|", "", "#O#|>1,518.99|"};
        // An end date without a start date is accepted, and the start line still reads as
        // unlimited.
        QTest::newRow("code1-until") << false << false << QStringLiteral("05/03/2025")
                                     << QStringList{"#E#Start Date: << ALL >>", "#E#End Date: 05/03/2025"};
    }
    void analysisCodeSummary()
    {
        QFETCH(bool, byCode2);
        QFETCH(bool, breakdown);
        QFETCH(QString, end);
        QFETCH(QStringList, lines);
        auto view = f->open<CRepRecruitmentCostAnalysisSummary>(QStringLiteral("Recruitment Analysis Code Summary Report"));
        // The control ids are those declared by the training cost summary, which serve this window
        // too.
        tick(*view, CRepTrainingCostAnalysisSummary::IDC_BREAKDOWN, breakdown);
        if (byCode2)
            view->GetDlgItem<QAbstractButton>(CRepTrainingCostAnalysisSummary::IDC_GROUP_BY_CODE2)->click();
        // Both dates may be left empty: the period is then every cost.
        view->GetDlgItem<CMaskedEdit>(CReportView::IDC_START_DATE)->SetData(QString());
        // Empty for each row but "code1-until".
        view->GetDlgItem<CMaskedEdit>(CReportView::IDC_END_DATE)->SetData(end);
        QVERIFY(view->UpdateData(true));
        const QString text = ReportText(*view);
        // The tag is put behind "analysis-codes-", so the rows here cannot meet the files of the
        // other cost reports.
        COMPARE_WITH_EXPECTED(text, QStringLiteral("recruitment/expected/analysis-codes-%1.rpt")
                                        .arg(QString::fromLatin1(QTest::currentDataTag())));
        VERIFY_REPORT_LINES(text, lines);
    }

    // Each vacancy with its applicant and vacancy levels, their headings as the padded
    // titles make them, their totals; the lines said for missing costs.
    void vacancyCost_data()
    {
        QTest::addColumn<QString>("criteria");
        QTest::addColumn<QStringList>("lines");
        // The applicant level has a column for reference and name that the vacancy level lacks, so
        // the two tables of one vacancy need separate headings.
        const QString applicants = PaddedHeading({{"Date", 33}, {"Applicant Reference", 19}, {"Applicant Name", 45},
                                                         {"Cost Type", 54}, {"Description", 69}, {"Cost", 22}});
        const QString vacancies =
            PaddedHeading({{"Date", 33}, {"Cost Type", 87}, {"Description", 133}, {"Cost", 22}});
        // V1 has 40.00 + 2.50 = 42.50 at applicant level and 3 x 125.50 = 376.50 at vacancy level,
        // together 419.00. V10 has no costs but is still printed, with a line said for each level,
        // and comes before V2 because references sort as text. V2 adds 1,099.99, which gives
        // 1,518.99.
        QTest::newRow("open") << QStringLiteral("open")
                              << QStringList{"#T#Fixture & Sons 100% Ltd", "#T#Recruitment Vacancy Cost Details Report", "",
                                             "#E#Vacancy Reference: << ALL >>", "#E#Post: << ALL >>",
                                             "#E#Start Date: << ALL >>", "#E#End Date: << ALL >>",
                                             "#E#Vacancy Status: OPEN", "", "#E#Vacancy Reference: V1- Clerk (OPEN)", "",
                                             "Applicant Level Costs", "", applicants, "",
                                             "#L#20/03/2025|~1|Applicant 1, |Interview Expenses|Train fare|~40.00|", "...",
                                             "#O#||||Applicant Level Total|>42.50|", "", "Vacancy Level Costs", "",
                                             vacancies, "", "#L#02/03/2025|Advertising|Local paper|~125.50|", "...",
                                             "#O#||Vacancy Level Total|>376.50|", "#O#||Total Vacancy Costs|>419.00|",
                                             "#E#Vacancy Reference: V10 - Nobody Applied (OPEN)", "", "",
                                             "No Applicant Level Costs for this Vacancy", "", "",
                                             "No Vacancy Level Costs for this Vacancy", "...",
                                             "#O#||Total Vacancy Costs|>1,099.99|", "", "",
                                             "#O#Total Expenditure|||>1,518.99|"};
        // This report names the statuses in capitals, unlike the summaries, and lists them in the
        // fixed order open, suspended, closed.
        QTest::newRow("all-statuses") << QStringLiteral("all-statuses")
                                      << QStringList{"#E#End Date: << ALL >>", "#E#Vacancy Status: OPEN, SUSPENDED, CLOSED", ""};
        QTest::newRow("clerk") << QStringLiteral("clerk") << QStringList{"#E#Post: Clerk"};
        QTest::newRow("from") << QStringLiteral("from")
                              << QStringList{"#E#Start Date: 03/03/2025", "#E#End Date: 31/03/2025"};
        // The message has no blank before its closing stars, unlike the one in the summary by
        // vacancy, and is compared as it stands.
        QTest::newRow("nobody") << QStringLiteral("nobody")
                                << QStringList{"#E#Vacancy Status: OPEN", "",
                                               "#E#*** No Records found to match Search Criteria***"};
    }
    void vacancyCost()
    {
        QFETCH(QString, criteria);
        QFETCH(QStringList, lines);
        auto view = f->open<CVRRepVacancyCost>(QStringLiteral("Recruitment Vacancy Cost Details Report"));
        // Open is already ticked when the window opens, so two more ticks choose all three
        // statuses. The criteria "open" has no branch and uses the window untouched.
        if (criteria == QLatin1String("all-statuses")) {
            tick(*view, CVRCostReportView::IDC_SUSPENDED, true);
            tick(*view, CVRCostReportView::IDC_CLOSED, true);
        } else if (criteria == QLatin1String("clerk")) {
            choose(*view, CVRCostReportView::IDC_POST, QStringLiteral("Clerk"));
        } else if (criteria == QLatin1String("from")) {
            tick(*view, CVRCostReportView::IDC_DATE_RANGE, true);
            view->GetDlgItem<CMaskedEdit>(CReportView::IDC_START_DATE)->SetData(QStringLiteral("03/03/2025"));
            view->GetDlgItem<CMaskedEdit>(CReportView::IDC_END_DATE)->SetData(QStringLiteral("31/03/2025"));
        } else if (criteria == QLatin1String("nobody")) {
            // Porter is a known position without a vacancy, so the choice is valid and the report
            // is empty.
            choose(*view, CVRCostReportView::IDC_POST, QStringLiteral("Porter"));
        }
        QVERIFY(view->UpdateData(true));
        const QString text = ReportText(*view);
        // The file is named by the criteria and not by the tag, and
        // costsOfAVacancyGoneChangeNothing compares with three of these same files.
        COMPARE_WITH_EXPECTED(text, QStringLiteral("recruitment/expected/vacancy-cost-%1.rpt").arg(criteria));
        VERIFY_REPORT_LINES(text, lines);
    }

    // Applicant costs of an applicant no longer on file, of one with a quote and other names,
    // one without an amount, one booked to another vacancy: each cost row names its applicant
    // as the applicant's own record does, or nobody.
    void applicantNamesOfCosts()
    {
        // Id 95 lies well above the fixture's applicants, so the row can be added and removed
        // without touching them. The doubled quotes store the surname D'Arcy.
        f->exec(QStringLiteral("INSERT INTO [Applicant] ([ApplicantID], [VacancyRef], [Surname], [Forename], "
                               "[OtherNames]) VALUES (95, 'V1', 'D''Arcy', 'Jo', 'Lee')"));
        // Cost 95 has a NULL amount, cost 96 names applicant 999, who does not exist, and cost 97
        // is booked to V2 although its applicant belongs to V1.
        f->exec(QStringLiteral("INSERT INTO [Applicant_Cost] ([CostID], [ApplicantID], [VacancyRef], [CostType], [Date], "
                               "[Description], [Cost]) VALUES (95, 95, 'V1', 'Interview Expenses', #2025-03-05#, "
                               "'Fare', NULL), (96, 999, 'V1', 'Interview Expenses', #2025-03-05#, 'Gone', 4), "
                               "(97, 95, 'V2', 'Advertising', #2025-06-05#, 'Flyer', 1.25)"));
        // The guard runs however the function is left, also when a failed check returns early, so
        // later tests find the fixture's rows alone. The fixture's cost ids end at 4, so deleting
        // from 95 up removes just these.
        const auto undo = qScopeGuard([&] {
            f->exec(QStringLiteral("DELETE FROM [Applicant_Cost] WHERE [CostID] >= 95"));
            f->exec(QStringLiteral("DELETE FROM [Applicant] WHERE [ApplicantID] = 95"));
        });
        auto view = f->open<CVRRepVacancyCost>(QStringLiteral("Recruitment Vacancy Cost Details Report"));
        QVERIFY(view->UpdateData(true));
        COMPARE_WITH_EXPECTED(ReportText(*view), QStringLiteral("recruitment/expected/vacancy-cost-names.rpt"));
    }

    // Costs that name their vacancy in other letters ('v1' for 'V1') are the vacancy's costs
    // (the database matches them so): printed among its rows and counted in its totals.
    void costsUnderReferenceInOtherCase_data()
    {
        // The post decides how the vacancies are chosen: empty leaves the window as opened, and
        // Clerk narrows it to V1. Costs under 'v1' must be found both ways.
        QTest::addColumn<QString>("post");
        QTest::newRow("all") << QString();
        QTest::newRow("clerk") << QStringLiteral("Clerk");
    }
    void costsUnderReferenceInOtherCase()
    {
        QFETCH(QString, post);
        // Cost 95 is booked to 'v1' and cost 96 to 'V1'. Counted together with the fixture's
        // 42.50, the applicant level of V1 comes to 42.50 + 7.25 + 1.50 = 51.25.
        f->exec(QStringLiteral("INSERT INTO [Applicant_Cost] ([CostID], [ApplicantID], [VacancyRef], [CostType], [Date], "
                               "[Description], [Cost]) VALUES (95, 1, 'v1', 'Interview Expenses', #2025-03-20#, "
                               "'Taxi', 7.25), (96, 1, 'V1', 'Interview Expenses', #2025-03-22#, 'Bus', 1.5)"));
        // The same at vacancy level: 376.50 + 30 = 406.50, which brings V1 to 457.75 in all.
        f->exec(QStringLiteral("INSERT INTO [Vacancy_Cost] ([CostID], [VacancyRef], [Date], [CostType], [Description], "
                               "[Cost]) VALUES (95, 'v1', #2025-03-05#, 'Advertising', 'Radio', 30)"));
        // Both cost tables were added to, so both are cleared again, even after a failed check.
        const auto undo = qScopeGuard([&] {
            f->exec(QStringLiteral("DELETE FROM [Applicant_Cost] WHERE [CostID] >= 95"));
            f->exec(QStringLiteral("DELETE FROM [Vacancy_Cost] WHERE [CostID] >= 95"));
        });
        auto view = f->open<CVRRepVacancyCost>(QStringLiteral("Recruitment Vacancy Cost Details Report"));
        if (!post.isEmpty())
            choose(*view, CVRCostReportView::IDC_POST, post);
        QVERIFY(view->UpdateData(true));
        // The post in small letters ends the file name, so Clerk reads
        // vacancy-cost-other-case-clerk.rpt.
        COMPARE_WITH_EXPECTED(ReportText(*view),
                              QStringLiteral("recruitment/expected/vacancy-cost-other-case-%1.rpt")
                                  .arg(post.isEmpty() ? QStringLiteral("all") : post.toLower()));
    }

    // Costs of a vacancy no longer on file, sorting before, between and after the vacancies and
    // in letters of their own, are nobody's: every vacancy's costs and totals are printed as
    // without them, whichever criteria choose the vacancies.
    void costsOfAVacancyGoneChangeNothing_data()
    {
        // Each name is also one of vacancyCost's criteria, since the expected files are shared
        // with that test.
        QTest::addColumn<QString>("criteria");
        QTest::newRow("open") << QStringLiteral("open");
        QTest::newRow("clerk") << QStringLiteral("clerk");
        QTest::newRow("nobody") << QStringLiteral("nobody");
    }
    void costsOfAVacancyGoneChangeNothing()
    {
        QFETCH(QString, criteria);
        // No vacancy has these references. A0 sorts before V1, v1x falls after V10 and before V2,
        // and zz comes after the last, so a report that walks costs and vacancies side by side
        // meets strays at each place.
        f->exec(QStringLiteral("INSERT INTO [Applicant_Cost] ([CostID], [ApplicantID], [VacancyRef], [CostType], [Date], "
                               "[Description], [Cost]) VALUES (95, 1, 'A0', 'Interview Expenses', #2025-03-20#, "
                               "'Taxi', 7.25), (96, 1, 'v1x', 'Interview Expenses', #2025-03-22#, 'Bus', 1.5), "
                               "(97, 1, 'zz', 'Interview Expenses', #2025-03-22#, 'Tram', 2)"));
        // The same three references at vacancy level, with the letters' case changed. Wrongly
        // counted, the six costs would raise the total by 10.75 + 37 = 47.75.
        f->exec(QStringLiteral("INSERT INTO [Vacancy_Cost] ([CostID], [VacancyRef], [Date], [CostType], [Description], "
                               "[Cost]) VALUES (95, 'a0', #2025-03-05#, 'Advertising', 'Radio', 30), (96, 'V1X', "
                               "#2025-03-06#, 'Advertising', 'Poster', 3), (97, 'ZZ', #2025-03-07#, 'Advertising', "
                               "'Flyer', 4)"));
        // Needed more than usual: the strays belong to no vacancy, so a later test would have
        // little to show where they came from.
        const auto undo = qScopeGuard([&] {
            f->exec(QStringLiteral("DELETE FROM [Applicant_Cost] WHERE [CostID] >= 95"));
            f->exec(QStringLiteral("DELETE FROM [Vacancy_Cost] WHERE [CostID] >= 95"));
        });
        auto view = f->open<CVRRepVacancyCost>(QStringLiteral("Recruitment Vacancy Cost Details Report"));
        // "open" has no branch, as in vacancyCost. The choices must match the ones made there,
        // because the output is held against the same files.
        if (criteria == QLatin1String("clerk"))
            choose(*view, CVRCostReportView::IDC_POST, QStringLiteral("Clerk"));
        else if (criteria == QLatin1String("nobody"))
            choose(*view, CVRCostReportView::IDC_POST, QStringLiteral("Porter"));
        QVERIFY(view->UpdateData(true));
        // These are the files of the reports without the added costs. Equal text therefore means
        // the strays changed neither a row nor a total.
        COMPARE_WITH_EXPECTED(ReportText(*view), QStringLiteral("recruitment/expected/vacancy-cost-%1.rpt").arg(criteria));
    }

    // A post holding a bar chooses its vacancies as stored, and a vacancy whose reference holds
    // "%1" (as another user typed it) has its costs read by that reference as stored: every
    // cost report binds both.
    void postsAndReferencesAsStored_data()
    {
        QTest::addColumn<int>("kind");
        // Kinds 0 to 3 are those of open; 4 is the vacancy details report, which the test opens
        // itself.
        for (int kind = 0; kind < 5; ++kind)
            QTest::newRow(qPrintable(QStringLiteral("report %1").arg(kind))) << kind;
    }
    void postsAndReferencesAsStored()
    {
        QFETCH(int, kind);
        // The reference holds a marker of its own, so each statement below takes it through a
        // single arg call. A second arg on the result would fill the marker inside the reference.
        const QString ref = QString::fromLatin1(WriteCheck::kTypedText);
        f->exec(
            QStringLiteral("INSERT INTO [Vacancy] ([VacancyRef], [Post], [Status], [Department], [Location], "
                           "[CreationDate]) VALUES ('%1', 'Porter', 'OPEN', 'ADM', 'LDN', #2025-03-01#)")
                .arg(ref));
        // The cost has the same type as V2's fee, so one check for "Agency Fee" serves both posts,
        // and its 12.50 tells the two apart.
        f->exec(QStringLiteral(
                    "INSERT INTO [Vacancy_Cost] ([CostID], [VacancyRef], [Date], [CostType], [Description], "
                    "[Cost]) VALUES (95, '%1', #2025-03-04#, 'Agency Fee', 'Marker', 12.5)")
                    .arg(ref));
        // The vacancy is removed by its post, which keeps the marked reference out of the
        // statement. The fixture has no vacancy for Porter, so no other row goes with it.
        const auto undo = qScopeGuard([&] {
            f->exec(QStringLiteral("DELETE FROM [Vacancy_Cost] WHERE [CostID] = 95"));
            f->exec(QStringLiteral("DELETE FROM [Vacancy] WHERE [Post] = 'Porter'"));
        });
        // "Fitter | Turner" is the post of V2 and checks the bar; Porter is now the post of the
        // marked vacancy and checks the reference.
        for (const QString& post : {QStringLiteral("Fitter | Turner"), QStringLiteral("Porter")}) {
            // Held as the common base, because the two branches open different view classes. The
            // post is chosen before the move, while the pointer still has the type that was
            // opened.
            std::unique_ptr<CReportView> view;
            if (kind == 4) {
                auto details =
                    f->open<CVRRepVacancyCost>(QStringLiteral("Recruitment Vacancy Cost Details Report"));
                choose(*details, CVRCostReportView::IDC_POST, post);
                view = std::move(details);
            } else {
                auto costs = open(kind);
                choose(*costs, CVRCostReportView::IDC_POST, post);
                view = std::move(costs);
            }
            QVERIFY(view->UpdateData(true));
            const QString text = ReportText(*view);
            QVERIFY2(text.contains(QLatin1String("Agency Fee")), qPrintable(post + QLatin1Char('\n') + text));
            // Porter must show 12.50 and the other post the 1,000.00 of V2. The cost type alone
            // could come from the wrong vacancy.
            QVERIFY2(text.contains(post == QLatin1String("Porter") ? QLatin1String("12.50")
                                                                   : QLatin1String("1,000.00")),
                     qPrintable(text));
        }
        // A message here would mean that a statement failed or criteria were refused, so its text
        // is put into the failure output.
        QVERIFY2(f->messages.isEmpty(), qPrintable(f->messages.join(QLatin1Char('|'))));
    }

    // Where no report file can be made, the cost reports send the user to his administrator.
    void openFailure_data()
    {
        QTest::addColumn<int>("kind");
        // Kinds 0 to 3 go through open, 4 is the vacancy details report and 5 the analysis code
        // summary.
        for (int kind = 0; kind < 6; ++kind)
            QTest::newRow(qPrintable(QStringLiteral("report %1").arg(kind))) << kind;
    }
    void openFailure()
    {
        QFETCH(int, kind);
        // The directory removes itself and its contents when the function ends, and the blocking
        // file with it.
        QTemporaryDir dir;
        const QString blocker = dir.filePath(QStringLiteral("not-a-folder"));
        QFile file(blocker);
        // Opening for writing creates the file. A plain file cannot hold other files, so no report
        // can be made beneath its path.
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The view is opened before the environment changes, so the failure comes from writing the
        // report and not from opening the window.
        std::unique_ptr<CReportView> view;
        if (kind == 4)
            view = f->open<CVRRepVacancyCost>(QStringLiteral("Recruitment Vacancy Cost Details Report"));
        else if (kind == 5)
            view = f->open<CRepRecruitmentCostAnalysisSummary>(QStringLiteral("Recruitment Analysis Code Summary Report"));
        else
            view = open(kind);
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        // The runtime directory now names the plain file. The variable belongs to the whole
        // process, so it is changed for the one call below.
        qputenv("XDG_RUNTIME_DIR", blocker.toLocal8Bit());
        const bool written = view->RegenerateReportFile();
        // Put back before the checks: a failed QVERIFY returns at once and would leave the next
        // tests with the blocked path.
        qputenv("XDG_RUNTIME_DIR", runtime);
        QVERIFY(!written);
        // The whole list is compared, so the message must come once and be the only one.
        QCOMPARE(f->messages,
                 QStringList(QStringLiteral("Could not open report file - Please consult the System Administrator.")));
        // Other tests require an empty list, and the company is shared with them.
        f->messages.clear();
    }

    // The dates count only while the range is ticked, and then as dates.
    void dateRange()
    {
        // Kind 0 stands for the cost reports here. As opened, the range is not ticked and the
        // start date is disabled.
        auto view = open(0);
        QVERIFY(!view->GetDlgItem<QWidget>(CReportView::IDC_START_DATE)->isEnabled());
        // A date that does not exist is put in first, so the same text can be seen ignored while
        // the range is off and refused once it is on.
        view->GetDlgItem<CMaskedEdit>(CReportView::IDC_START_DATE)->SetData(QStringLiteral("31/02/2025"));
        QVERIFY(view->UpdateData(true));
        std::vector<QVariant> values;
        // UpdateData accepted the criteria, and the clause must not mention the date column at
        // all, so the ignored text cannot narrow the costs.
        QVERIFY(!view->CostWhereClause(values).contains(QStringLiteral("[Date]")));
        // The tick alone changes the outcome: the field is enabled, its text is read as a date,
        // and UpdateData refuses it.
        tick(*view, CVRCostReportView::IDC_DATE_RANGE, true);
        QVERIFY(view->GetDlgItem<QWidget>(CReportView::IDC_START_DATE)->isEnabled());
        QVERIFY(!view->UpdateData(true));
        QCOMPARE(f->messages.last(), QStringLiteral("Invalid Start date."));
        // Leaves the shared company without messages for the tests that check for none.
        f->messages.clear();
    }
};

PERSONNEL_TEST(VRCostReportsTest)
#include "tst_VRCostReports.moc"
