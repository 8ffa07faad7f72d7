#include "ReportCompany.h"
#include "ReportCriteria.h"
#include "RecruitmentFixture.h"
#include "TestMain.h"
#include "VRReportEthnicRep.h"
#include "VRReportVacancyDetails.h"
#include "VRReportVacancySummary.h"
#include "VRRepresentationReport.h"

#include <QListWidget>
#include <QTest>

using namespace ReportCriteria;

namespace {

void setCategory(CVRReportEthnicRep& view, const QString& code, bool ticked)
{
    auto* list = view.GetDlgItem<QListWidget>(CVRReportEthnicRep::IDC_CATEGORIES);
    QVERIFY(list);
    const QList<QListWidgetItem*> items = list->findItems(code, Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    items.first()->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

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

    template <class View> std::unique_ptr<View> open(const char* caption)
    {
        return f->open<View>(QString::fromLatin1(caption));
    }

private slots:
    void initTestCase()
    {
        f = std::make_unique<ReportCompany>();
        AddVacancies(*f);
    }
    void cleanupTestCase() { f.reset(); }
    void cleanup() { f->messages.clear(); }

    void reportFile_data()
    {
        QTest::addColumn<int>("report"); // 0 ethnic, 1 disabled, 2 gender
        QTest::addColumn<QString>("criteria");
        QTest::addColumn<QString>("expected");
        for (int report = 0; report < 3; ++report) {
            const char* name = report == 0 ? "ethnic" : report == 1 ? "disabled" : "gender";
            const auto row = [&](const char* criteria) {
                const QString file = QStringLiteral("%1-%2.rpt").arg(QLatin1String(name), QLatin1String(criteria));
                QTest::newRow(qPrintable(file)) << report << QString::fromLatin1(criteria) << file;
            };
            row("open");
            row("all-statuses");
            row("internet");
            row("adm-ranged");
        }
        QTest::newRow("ethnic with <<BLANK>> ticked") << 0 << QStringLiteral("blank-ticked")
                                                       << QStringLiteral("ethnic-blank-ticked.rpt");
        QTest::newRow("a typed pattern") << 1 << QStringLiteral("pattern") << QStringLiteral("disabled-pattern.rpt");
    }
    void reportFile()
    {
        QFETCH(int, report);
        QFETCH(QString, criteria);
        QFETCH(QString, expected);
        std::unique_ptr<CVRVacancyReportView> view;
        if (report == 0)
            view = open<CVRReportEthnicRep>("Recruitment Ethnic Representation Report");
        else if (report == 1)
            view = open<CVRReportDisabilityRep>("Recruitment Disabled Representation Report");
        else
            view = open<CVRReportGenderMix>("Recruitment Gender Mix Report");
        QVERIFY(!view->GetDlgItem<QWidget>(CVRVacancyReportView::IDC_FROM_DATE)->isEnabled());
        if (criteria == QLatin1String("all-statuses")) {
            tick(*view, CVRVacancyReportView::IDC_INCLUDE_SUSPENDED, true);
            tick(*view, CVRVacancyReportView::IDC_INCLUDE_CLOSED, true);
        } else if (criteria == QLatin1String("internet")) {
            choose(*view, CVRVacancyReportView::IDC_SOURCE, QStringLiteral("Internet"));
        } else if (criteria == QLatin1String("adm-ranged")) {
            tick(*view, CVRVacancyReportView::IDC_INCLUDE_CLOSED, true);
            choose(*view, CReportView::IDC_DEPARTMENT, QStringLiteral("ADM"));
            tick(*view, CVRVacancyReportView::IDC_DATE_RANGE, true);
            QVERIFY(view->GetDlgItem<QWidget>(CVRVacancyReportView::IDC_FROM_DATE)->isEnabled());
            view->GetDlgItem<CMaskedEdit>(CVRVacancyReportView::IDC_FROM_DATE)->SetData(QStringLiteral("01/01/2025"));
        } else if (criteria == QLatin1String("blank-ticked")) {
            setCategory(*static_cast<CVRReportEthnicRep*>(view.get()), kReportBlankCode, true);
        } else if (criteria == QLatin1String("pattern")) {
            tick(*view, CVRVacancyReportView::IDC_INCLUDE_CLOSED, true);
            typeReference(*view, QStringLiteral("V?"));
        }
        QVERIFY(view->UpdateData(true));
        COMPARE_WITH_EXPECTED(ReportText(*view), QStringLiteral("recruitment/expected/") + expected);
        QVERIFY(f->messages.isEmpty());
    }

    void vacancyDetails_data()
    {
        QTest::addColumn<bool>("allStatuses");
        QTest::addColumn<bool>("sections");
        QTest::addColumn<QString>("expected");
        QTest::newRow("open vacancies, every section") << false << true << QStringLiteral("details-open.rpt");
        QTest::newRow("every vacancy, no section") << true << false << QStringLiteral("details-bare.rpt");
    }
    void vacancyDetails()
    {
        QFETCH(bool, allStatuses);
        QFETCH(bool, sections);
        QFETCH(QString, expected);
        auto view = open<CVRReportVacancyDetails>("Recruitment Vacancy Details Report");
        QVERIFY(!view->GetDlgItem<QWidget>(CVRVacancyReportView::IDC_SOURCE));
        tick(*view, CVRVacancyReportView::IDC_INCLUDE_SUSPENDED, allStatuses);
        tick(*view, CVRVacancyReportView::IDC_INCLUDE_CLOSED, allStatuses);
        view->GetDlgItem<QAbstractButton>(sections ? CVRReportVacancyDetails::IDC_SELECT_ALL
                                                   : CVRReportVacancyDetails::IDC_CLEAR_ALL)
            ->click();
        QVERIFY(view->UpdateData(true));
        COMPARE_WITH_EXPECTED(ReportText(*view), QStringLiteral("recruitment/expected/") + expected);
    }

    void vacancySummary_data()
    {
        QTest::addColumn<bool>("equalOpps");
        QTest::addColumn<bool>("applicants");
        QTest::addColumn<bool>("names");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("expected");
        QTest::newRow("equal opportunities") << true << false << true << QString() << QStringLiteral("summary-eo.rpt");
        QTest::newRow("both summaries") << true << true << true << QString() << QStringLiteral("summary-both.rpt");
        QTest::newRow("applicants without names, one source")
            << false << true << false << QStringLiteral("Internet") << QStringLiteral("summary-internet.rpt");
    }
    void vacancySummary()
    {
        QFETCH(bool, equalOpps);
        QFETCH(bool, applicants);
        QFETCH(bool, names);
        QFETCH(QString, source);
        QFETCH(QString, expected);
        auto view = open<CVRReportVacancySummary>("Recruitment Vacancy Summary Report");
        QVERIFY(!view->GetDlgItem<QWidget>(CVRReportVacancySummary::IDC_APPLICANT_NAME)->isEnabled());
        tick(*view, CVRReportVacancySummary::IDC_EQUAL_OPPS, equalOpps);
        tick(*view, CVRReportVacancySummary::IDC_APPLICANT_SUMMARY, applicants);
        QCOMPARE(view->GetDlgItem<QWidget>(CVRReportVacancySummary::IDC_APPLICANT_NAME)->isEnabled(), applicants);
        tick(*view, CVRReportVacancySummary::IDC_APPLICANT_NAME, names);
        if (!source.isEmpty())
            choose(*view, CVRVacancyReportView::IDC_SOURCE, source);
        QVERIFY(view->UpdateData(true));
        COMPARE_WITH_EXPECTED(ReportText(*view), QStringLiteral("recruitment/expected/") + expected);
    }

    // Ticked codes are ethnic; "<<BLANK>>" stands for an empty or NULL origin and turns the
    // condition round when ticked; codes go into the SQL escaped.
    void nonEthnicCondition()
    {
        auto view = open<CVRReportEthnicRep>("Recruitment Ethnic Representation Report");
        const QString byDefault = view->NonEthnicCondition();
        QCOMPARE(byDefault, QStringLiteral("([Applicant].[EthnicOrigin] IN ('British', '') OR [Applicant].[EthnicOrigin] IS NULL)"));
        setCategory(*view, QStringLiteral("Q's Own"), false);
        QCOMPARE(view->NonEthnicCondition(),
                 QStringLiteral("([Applicant].[EthnicOrigin] IN ('British', 'Q''s Own', '') OR [Applicant].[EthnicOrigin] IS NULL)"));
        setCategory(*view, kReportBlankCode, true);
        QVERIFY(view->NonEthnicCondition().startsWith(QStringLiteral("NOT ([Applicant].[EthnicOrigin] IN ('Asian or Asian British', ")));
    }

    // A form the report refuses keeps what the user typed and writes nothing.
    void refusals()
    {
        auto view = open<CVRReportGenderMix>("Recruitment Gender Mix Report");
        tick(*view, CVRVacancyReportView::IDC_INCLUDE_OPEN, false);
        QVERIFY(!view->UpdateData(true));
        QCOMPARE(f->messages, QStringList{QStringLiteral("At Least One Status Must Be Selected")});
        tick(*view, CVRVacancyReportView::IDC_INCLUDE_OPEN, true);
        typeReference(*view, QStringLiteral("O'V1"));
        QVERIFY(!view->UpdateData(true));
        QCOMPARE(f->messages.last(), QStringLiteral("Invalid Character in Vacancy Ref, try again"));
        tick(*view, CVRVacancyReportView::IDC_DATE_RANGE, true);
        typeReference(*view, QStringLiteral("V1"));
        QVERIFY(!view->UpdateData(true)); // a range needs its from date
        QCOMPARE(f->messages.last(), QStringLiteral("Invalid From Date."));
    }
};

PERSONNEL_TEST(VRVacancyReportsTest)
#include "tst_VRVacancyReports.moc"
