#include "RecruitmentFixture.h"
#include "ReportCompany.h"
#include "ReportCriteria.h"
#include "RepRecruitmentCostAnalysisSummary.h"
#include "TestMain.h"
#include "VRCostAnalysisReport.h"
#include "VRCostSummaryReport.h"
#include "VRRepVacancyCost.h"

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

private slots:
    void initTestCase()
    {
        f = std::make_unique<ReportCompany>();
        AddVacancies(*f);
    }
    void cleanupTestCase() { f.reset(); }

    void reportFile_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("criteria");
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
        auto view = open(kind);
        if (criteria == QLatin1String("advertising")) {
            choose(*view, CVRCostReportView::IDC_COST_TYPE, QStringLiteral("Advertising"));
        } else if (criteria == QLatin1String("clerk")) {
            choose(*view, CVRCostReportView::IDC_POST, QStringLiteral("Clerk"));
        } else if (criteria == QLatin1String("typed")) {
            // A quote is dropped, the wildcards kept.
            view->GetDlgItem<QComboBox>(CVRCostReportView::IDC_VACANCY_REF)->setEditText(QStringLiteral("V'?"));
        } else if (criteria == QLatin1String("from")) {
            tick(*view, CVRCostReportView::IDC_DATE_RANGE, true);
            view->GetDlgItem<CMaskedEdit>(CReportView::IDC_START_DATE)->SetData(QStringLiteral("03/03/2025"));
            view->GetDlgItem<CMaskedEdit>(CReportView::IDC_END_DATE)->SetData(QString());
        } else if (criteria == QLatin1String("closed")) {
            tick(*view, CVRCostReportView::IDC_OPEN, false);
            tick(*view, CVRCostReportView::IDC_CLOSED, true);
        } else if (criteria == QLatin1String("suspended-closed")) {
            tick(*view, CVRCostReportView::IDC_OPEN, false);
            tick(*view, CVRCostReportView::IDC_SUSPENDED, true);
            tick(*view, CVRCostReportView::IDC_CLOSED, true);
        }
        QVERIFY(view->UpdateData(true));
        COMPARE_WITH_EXPECTED(ReportText(*view),
                              QStringLiteral("recruitment/expected/cost-%1.rpt").arg(QString::fromLatin1(QTest::currentDataTag())));
        QVERIFY(f->messages.isEmpty());
    }

    void analysisCodeSummary_data()
    {
        QTest::addColumn<bool>("byCode2");
        QTest::addColumn<bool>("breakdown");
        QTest::addColumn<QString>("end");
        QTest::newRow("code1") << false << false << QString();
        QTest::newRow("code1-breakdown") << false << true << QString();
        QTest::newRow("code2") << true << true << QString();
        QTest::newRow("code1-until") << false << false << QStringLiteral("05/03/2025");
    }
    void analysisCodeSummary()
    {
        QFETCH(bool, byCode2);
        QFETCH(bool, breakdown);
        QFETCH(QString, end);
        auto view = f->open<CRepRecruitmentCostAnalysisSummary>(QStringLiteral("Recruitment Analysis Code Summary Report"));
        tick(*view, CRepTrainingCostAnalysisSummary::IDC_BREAKDOWN, breakdown);
        if (byCode2)
            view->GetDlgItem<QAbstractButton>(CRepTrainingCostAnalysisSummary::IDC_GROUP_BY_CODE2)->click();
        // Both dates may be left empty: the period is then every cost.
        view->GetDlgItem<CMaskedEdit>(CReportView::IDC_START_DATE)->SetData(QString());
        view->GetDlgItem<CMaskedEdit>(CReportView::IDC_END_DATE)->SetData(end);
        QVERIFY(view->UpdateData(true));
        COMPARE_WITH_EXPECTED(ReportText(*view), QStringLiteral("recruitment/expected/analysis-codes-%1.rpt")
                                                     .arg(QString::fromLatin1(QTest::currentDataTag())));
    }

    void vacancyCost_data()
    {
        QTest::addColumn<QString>("criteria");
        for (const char* criteria : {"open", "all-statuses", "clerk", "from", "nobody"})
            QTest::newRow(criteria) << QString::fromLatin1(criteria);
    }
    void vacancyCost()
    {
        QFETCH(QString, criteria);
        auto view = f->open<CVRRepVacancyCost>(QStringLiteral("Recruitment Vacancy Cost Details Report"));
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
            choose(*view, CVRCostReportView::IDC_POST, QStringLiteral("Porter"));
        }
        QVERIFY(view->UpdateData(true));
        COMPARE_WITH_EXPECTED(ReportText(*view),
                              QStringLiteral("recruitment/expected/vacancy-cost-%1.rpt").arg(criteria));
    }

    // Where no report file can be made, the cost reports send the user to his administrator.
    void openFailure_data()
    {
        QTest::addColumn<int>("kind");
        for (int kind = 0; kind < 6; ++kind)
            QTest::newRow(qPrintable(QStringLiteral("report %1").arg(kind))) << kind;
    }
    void openFailure()
    {
        QFETCH(int, kind);
        QTemporaryDir dir;
        const QString blocker = dir.filePath(QStringLiteral("not-a-folder"));
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        std::unique_ptr<CReportView> view;
        if (kind == 4)
            view = f->open<CVRRepVacancyCost>(QStringLiteral("Recruitment Vacancy Cost Details Report"));
        else if (kind == 5)
            view = f->open<CRepRecruitmentCostAnalysisSummary>(QStringLiteral("Recruitment Analysis Code Summary Report"));
        else
            view = open(kind);
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", blocker.toLocal8Bit());
        const bool written = view->RegenerateReportFile();
        qputenv("XDG_RUNTIME_DIR", runtime);
        QVERIFY(!written);
        QCOMPARE(f->messages,
                 QStringList(QStringLiteral("Could not open report file - Please consult the System Administrator.")));
        f->messages.clear();
    }

    // The dates count only while the range is ticked, and then as dates.
    void dateRange()
    {
        auto view = open(0);
        QVERIFY(!view->GetDlgItem<QWidget>(CReportView::IDC_START_DATE)->isEnabled());
        view->GetDlgItem<CMaskedEdit>(CReportView::IDC_START_DATE)->SetData(QStringLiteral("31/02/2025"));
        QVERIFY(view->UpdateData(true));
        QVERIFY(!view->CostWhereClause().contains(QStringLiteral("[Date]")));
        tick(*view, CVRCostReportView::IDC_DATE_RANGE, true);
        QVERIFY(view->GetDlgItem<QWidget>(CReportView::IDC_START_DATE)->isEnabled());
        QVERIFY(!view->UpdateData(true));
        QCOMPARE(f->messages.last(), QStringLiteral("Invalid Start date."));
        f->messages.clear();
    }
};

PERSONNEL_TEST(VRCostReportsTest)
#include "tst_VRCostReports.moc"
