#include "EveryPaper.h"
#include "PaperWalk.h"
#include "RecruitmentFixture.h"
#include "RepRecruitmentCostAnalysisSummary.h"
#include "ReportCompany.h"
#include "ReportCriteria.h"
#include "TestMain.h"
#include "VRCostAnalysisReport.h"
#include "VRCostSummaryReport.h"
#include "VRRepAgeProfile.h"
#include "VRRepApplicantActionDiary.h"
#include "VRRepMailMergeQueue.h"
#include "VRRepVacancyCost.h"
#include "VRReportEthnicRep.h"
#include "VRReportVacancyDetails.h"
#include "VRReportVacancySummary.h"
#include "VRRepresentationReport.h"

#include <QTest>
#include <functional>

using namespace ReportCriteria;

namespace {

// Six more open vacancies of four applicants each, every applicant with a cost, an open
// action with a letter to produce and an age; two costs and an advert for every vacancy:
// enough rows for every recruitment report to fill a short page several times.
void AddLongerCompany(ReportCompany& f)
{
    const char* const origins[] = {"Mixed", "British", "Chinese", ""};
    int cost = 100;
    for (int vacancy = 1; vacancy <= 6; ++vacancy) {
        const QString ref = QStringLiteral("W%1").arg(vacancy);
        f.exec(
            QStringLiteral("INSERT INTO [Vacancy] ([VacancyRef], [Post], [Status], [Department], [Location], "
                           "[CreationDate]) VALUES ('%1', 'Clerk', 'OPEN', 'ADM', 'LDN', #2025-04-01#)")
                .arg(ref));
        f.exec(QStringLiteral(
                   "INSERT INTO [Vacancy_Advert] ([AdvertID], [VacancyRef], [Provider], [Source], "
                   "[Description], [Date]) VALUES (%1, '%2', 'The Echo', 'Newspaper', 'Quarter page', "
                   "#2025-04-02#)")
                   .arg(100 + vacancy)
                   .arg(ref));
        for (int line = 0; line < 2; ++line, ++cost)
            f.exec(
                QStringLiteral("INSERT INTO [Vacancy_Cost] ([CostID], [VacancyRef], [Date], [CostType], "
                               "[Description], [Cost], [AnalysisCode1], [AnalysisCode2]) VALUES (%1, '%2', "
                               "#2025-04-0%3#, '%4', 'Advert', 50, 'A%5', 'B%6')")
                    .arg(cost)
                    .arg(ref)
                    .arg(line + 3)
                    .arg(line ? QStringLiteral("Agency Fee") : QStringLiteral("Advertising"))
                    .arg(cost % 7)
                    .arg(cost % 3));
        for (int i = 0; i < 4; ++i, ++cost) {
            const int id = 100 + vacancy * 10 + i;
            f.exec(QStringLiteral(
                       "INSERT INTO [Applicant] ([ApplicantID], [VacancyRef], [Surname], [Forename], [Post], "
                       "[Source], [EthnicOrigin], [sex], [disabled], [DateOfBirth], [EnquiryDate]) VALUES "
                       "(%1, '%2', 'Applicant %1', 'Pat', 'Clerk', 'Internet', '%3', %4, %5, #%6-02-03#, "
                       "#2025-04-05#)")
                       .arg(id)
                       .arg(ref, QLatin1String(origins[i]),
                            i % 2 ? QStringLiteral("TRUE") : QStringLiteral("FALSE"),
                            i == 3 ? QStringLiteral("TRUE") : QStringLiteral("FALSE"))
                       .arg(1950 + vacancy * 5 + i * 3));
            f.exec(QStringLiteral(
                       "INSERT INTO [Applicant_Cost] ([CostID], [ApplicantID], [VacancyRef], [CostType], "
                       "[Date], [Description], [Cost], [AnalysisCode1], [AnalysisCode2]) VALUES (%1, %2, "
                       "'%3', 'Interview Expenses', #2025-04-1%4#, 'Travel', 20, 'A%5', 'B%6')")
                       .arg(cost)
                       .arg(id)
                       .arg(ref)
                       .arg(i)
                       .arg(cost % 7)
                       .arg(cost % 3));
            f.exec(QStringLiteral(
                       "INSERT INTO [Applicant_Action] ([ID], [Action], [ApplicantID], [VacancyRef], "
                       "[CreationDate], [ActionDate], [ActionOwner], [Closed], [TemplateAttached], "
                       "[DocTemplate], [NeedToGenerate]) VALUES (%1, 'Interview', %2, '%3', #2025-04-01#, "
                       "#2025-04-2%4#, 'JS', FALSE, TRUE, 'Offer letter', TRUE)")
                       .arg(id)
                       .arg(id)
                       .arg(ref)
                       .arg(i));
        }
    }
}

// Two dozen open vacancies with one cost each, of a type of their own, and every third with an
// applicant's cost of that type too: by vacancy and by cost type, groups of one record each,
// and groups whose first line sums a vacancy's and an applicant's cost.
void AddOneCostVacancies(ReportCompany& f)
{
    for (int vacancy = 1; vacancy <= 24; ++vacancy) {
        const QString ref = QStringLiteral("S%1").arg(vacancy, 2, 10, QLatin1Char('0'));
        const QString type = QStringLiteral("Type %1").arg(vacancy, 2, 10, QLatin1Char('0'));
        f.exec(QStringLiteral("INSERT INTO [Vacancy] ([VacancyRef], [Post], [Status], [Department], [Location], "
                              "[CreationDate]) VALUES ('%1', 'Porter', 'OPEN', 'ADM', 'LDN', #2025-04-01#)")
                   .arg(ref));
        f.exec(QStringLiteral("INSERT INTO [Vacancy_Cost] ([CostID], [VacancyRef], [Date], [CostType], "
                              "[Description], [Cost]) VALUES (%1, '%2', #2025-04-03#, '%3', 'Advert', 75)")
                   .arg(vacancy)
                   .arg(ref, type));
        if (vacancy % 3 != 1)
            continue;
        f.exec(QStringLiteral("INSERT INTO [Applicant] ([ApplicantID], [VacancyRef], [Surname], [Forename], "
                              "[EnquiryDate]) VALUES (%1, '%2', 'Applicant %1', 'Sam', #2025-04-05#)")
                   .arg(vacancy)
                   .arg(ref));
        f.exec(QStringLiteral("INSERT INTO [Applicant_Cost] ([CostID], [ApplicantID], [VacancyRef], [CostType], "
                              "[Date], [Description], [Cost]) VALUES (%1, %1, '%2', '%3', #2025-04-10#, "
                              "'Travel', 12.5)")
                   .arg(vacancy)
                   .arg(ref, type));
    }
}

} // namespace

// The companies the walks are written for.
enum class VRPageBreaksCompany
{
    Longer,     // AddVacancies and AddLongerCompany: several costs to every vacancy
    OneCostEach // AddOneCostVacancies
};
using Company = VRPageBreaksCompany;

// The recruitment reports written for a longer company on short paper, so that each breaks
// at least twice, and on paper a little longer each time over the height of its lines or
// tested blocks, so that some break falls exactly at the end of a line or block and one step
// past it: every page drawn must read cleanly, the rows and blocks after each break included.
class VRPageBreaksTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportCompany> f;
    Company m_company = Company::Longer;

    // The company of a case, built anew when the case before was written for the other one.
    ReportCompany& company(Company wanted)
    {
        if (f && m_company == wanted)
            return *f;
        f.reset();
        f = std::make_unique<ReportCompany>();
        m_company = wanted;
        if (wanted == Company::Longer) {
            AddVacancies(*f);
            AddLongerCompany(*f);
        } else {
            AddOneCostVacancies(*f);
        }
        return *f;
    }

private slots:
    void cleanupTestCase() { f.reset(); }

    void breaksCleanly_data()
    {
        QTest::addColumn<Opener>("open");
        // The shortest paper walked: room for the page head, a restart block and a few rows.
        QTest::addColumn<double>("millimetres");
        // How far the walk goes: a little past the height of the report's rows and totals lines,
        // or of the blocks it tests whole before writing them, so that for some length a break
        // falls exactly at the end of one.
        QTest::addColumn<double>("span");
        // The lines every later page begins with; "heading" stands for the first page's column
        // heading.
        QTest::addColumn<QStringList>("restart");
        const auto titles = [](const char* caption) { return TitleBlock(QString::fromLatin1(caption)); };
        const QStringList emptyLineAndHeading{"", "heading"};
        // A few rows and sub-totals a page.
        const auto interviews = [](CVRCostReportView& view) {
            choose(view, CVRCostReportView::IDC_COST_TYPE, QStringLiteral("Interview Expenses"));
        };
        QTest::newRow("cost type analysis")
            << opener<CVRRepCostTypeAnalysis>("Recruitment Cost Type Analysis Report", interviews) << 130.0
            << 6.0 
            << titles("Recruitment Cost Type Analysis Report");
        QTest::newRow("cost type analysis by vacancy")
            << opener<CVRRepCostTypeAnalysisByVacancy>("Recruitment Cost Type Analysis by Vacancy Report",
                                                       interviews)
            << 130.0 << 6.0 
            << titles("Recruitment Cost Type Analysis by Vacancy Report");
        QTest::newRow("cost type summary")
            << opener<CVRRepCostTypeSummary>("Recruitment Cost Type Analysis Summary Report") << 130.0 << 6.0 
            << titles("Recruitment Cost Type Analysis Summary Report");
        QTest::newRow("cost type by vacancy summary")
            << opener<CVRRepByVacancySummary>("Recruitment Cost Type Analysis by Vacancy Summary") << 130.0
            << 6.0 
            << titles("Recruitment Cost Type Analysis by Vacancy Summary");
        QTest::newRow("analysis code summary")
            << opener<CRepRecruitmentCostAnalysisSummary>(
                   "Recruitment Analysis Code Summary Report",
                   [](CRepRecruitmentCostAnalysisSummary& view) {
                       tick(view, CRepTrainingCostAnalysisSummary::IDC_BREAKDOWN, true);
                       period(view, QString(), QString());
                   })
            << 70.0 << 6.0 
            << titles("Recruitment Analysis Code Summary Report") + emptyLineAndHeading;
        QTest::newRow("vacancy cost")
            << opener<CVRRepVacancyCost>("Recruitment Vacancy Cost Details Report",
                                         [](CVRRepVacancyCost& view) {
                                             view.GetDlgItem<QComboBox>(CVRCostReportView::IDC_VACANCY_REF)
                                                 ->setEditText(QStringLiteral("W1"));
                                         })
            << 90.0 << 28.0 
            << titles("Recruitment Vacancy Cost Details Report");
        QTest::newRow("action diary")
            << opener<CVRRepApplicantActionDiary>(
                   "Recruitment Diary",
                   [](CVRRepApplicantActionDiary& view) {
                       choose(view, CVRActionReportView::IDC_OWNER, QStringLiteral("<<ALL>>"));
                       view.GetDlgItem<CMaskedEdit>(CVRRepApplicantActionDiary::IDC_DATE)
                           ->SetData(QStringLiteral("31/12/2025"));
                   })
            << 70.0 << 6.0 
            << QStringList{"#T#Fixture & Sons 100% Ltd", "#T#Recruitment Action Diary Dates Until - 31/12/2025", "", "", "heading"};
        QTest::newRow("mail merge queue")
            << opener<CVRRepMailMergeQueue>("Mail Merge Queue",
                                            [](CVRRepMailMergeQueue& view) {
                                                choose(view, CVRActionReportView::IDC_OWNER,
                                                       QStringLiteral("<<ALL>>"));
                                            })
            << 70.0 << 6.0 
            << QStringList{"#T#Fixture & Sons 100% Ltd", "#T#Recruitment Mail Merge Letters", "", "", "heading"};
        QTest::newRow("ethnic representation")
            << opener<CVRReportEthnicRep>("Recruitment Ethnic Representation Report") << 80.0 << 6.0 
            << titles("Recruitment Ethnic Representation Report") + emptyLineAndHeading;
        QTest::newRow("disabled representation")
            << opener<CVRReportDisabilityRep>("Recruitment Disabled Representation Report") << 80.0 << 6.0 
            << titles("Recruitment Disabled Representation Report") + emptyLineAndHeading;
        QTest::newRow("gender mix") << opener<CVRReportGenderMix>("Recruitment Gender Mix Report") << 80.0
                                    << 6.0 
            << titles("Recruitment Gender Mix Report") + emptyLineAndHeading;
        QTest::newRow("vacancy details")
            << opener<CVRReportVacancyDetails>(
                   "Recruitment Vacancy Details Report",
                   [](CVRReportVacancyDetails& view) {
                       view.GetDlgItem<QAbstractButton>(CVRReportVacancyDetails::IDC_SELECT_ALL)->click();
                       // One vacancy, every section of it.
                       view.GetDlgItem<QComboBox>(CVRVacancyReportView::IDC_VACANCY_REF)
                           ->setEditText(QStringLiteral("W1"));
                   })
            << 110.0 << 21.0 
            << titles("Recruitment Vacancy Details Report");
        QTest::newRow("vacancy summary")
            << opener<CVRReportVacancySummary>(
                   "Recruitment Vacancy Summary Report",
                   [](CVRReportVacancySummary& view) {
                       tick(view, CVRReportVacancySummary::IDC_EQUAL_OPPS, true);
                       tick(view, CVRReportVacancySummary::IDC_APPLICANT_SUMMARY, true);
                       tick(view, CVRReportVacancySummary::IDC_APPLICANT_NAME, true);
                       view.GetDlgItem<QComboBox>(CVRVacancyReportView::IDC_VACANCY_REF)
                           ->setEditText(QStringLiteral("W1"));
                   })
            << 150.0 << 8.0 
            << titles("Recruitment Vacancy Summary Report") + QStringList{""};
        // Paper too short for the summary block on a page of its own: the block goes on over
        // the page above the footer.
        QTest::newRow("vacancy summary on short paper")
            << opener<CVRReportVacancySummary>("Recruitment Vacancy Summary Report",
                                               [](CVRReportVacancySummary& view) {
                                                   view.GetDlgItem<QComboBox>(CVRVacancyReportView::IDC_VACANCY_REF)
                                                       ->setEditText(QStringLiteral("W1"));
                                               })
            << 95.0 << 8.0 
            << titles("Recruitment Vacancy Summary Report") + QStringList{""};
        QTest::newRow("applicant age profile")
            << opener<CVRRepAgeProfile>("Recruitment Age Profile Report") << 80.0 << 16.0 
            << titles("Recruitment Age Profile Report");
    }
    void breaksCleanly()
    {
        QFETCH(Opener, open);
        QFETCH(double, millimetres);
        QFETCH(double, span);
        QFETCH(QStringList, restart);
        // Reports whose pages are not yet full: a vacancy or a cost type group kept together
        // ends its page short when the next does not fit.
        static const QStringList notYetFull{"cost type analysis by vacancy", "cost type summary",
                                            "cost type by vacancy summary", "vacancy summary",
                                            "vacancy summary on short paper"};
        VerifyPageBreaks(company(Company::Longer), open, millimetres, span, restart, {},
                         !notYetFull.contains(QLatin1String(QTest::currentDataTag())));
        PrintOnEveryPaper(company(Company::Longer), open);
    }

    // The cost summaries when every group is one record, or opens with a line summing two: each
    // group's opening stays with its first line and its last line with its total, and every
    // vacancy and the total are on a page.
    void oneCostGroupsBreakCleanly_data()
    {
        QTest::addColumn<Opener>("open");
        QTest::addColumn<double>("millimetres");
        QTest::addColumn<QStringList>("restart");
        // A4, Letter and two short papers.
        for (const double millimetres : {297.0, 279.4, 160.0, 130.0}) {
            QTest::addRow("cost type summary, %.0f mm", millimetres)
                << opener<CVRRepCostTypeSummary>("Recruitment Cost Type Analysis Summary Report") << millimetres
                << TitleBlock(QStringLiteral("Recruitment Cost Type Analysis Summary Report"));
            QTest::addRow("cost type by vacancy summary, %.0f mm", millimetres)
                << opener<CVRRepByVacancySummary>("Recruitment Cost Type Analysis by Vacancy Summary")
                << millimetres << TitleBlock(QStringLiteral("Recruitment Cost Type Analysis by Vacancy Summary"));
        }
    }
    void oneCostGroupsBreakCleanly()
    {
        QFETCH(Opener, open);
        QFETCH(double, millimetres);
        QFETCH(QStringList, restart);
        // Not yet full where a vacancy's groups, kept together, do not fit the page they follow.
        VerifyPageBreaks(company(Company::OneCostEach), open, millimetres, 6.0, restart, {},
                         !QByteArray(QTest::currentDataTag()).startsWith("cost type by vacancy summary"));
    }
};

PERSONNEL_TEST(VRPageBreaksTest)
#include "tst_VRPageBreaks.moc"
