#include "CancelPartWay.h"
#include "Database.h"
#include "EmployeeDetailsCompany.h"
#include "KybApp.h"
#include "MaskedEdit.h"
#include "OdbcStatement.h"
#include "ReportCompany.h"
#include "ReportView.h"
#include "ReportViews.h"
#include "TestMain.h"
#include "WriteCheck.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>
#include <atomic>
#include <memory>
#include <optional>

namespace {

// Every report the menus open, by its view's class.
const char* const kReportsByView[] = {
    "CRepAbs", "CRepManagement", "CRepAge", "CRepAbsenceSummary", "CRepAbsenceSummaryReason", "CRepAttendance",
    "CRepBen", "CRepCar", "CRepDisciplinary", "CRepDisciplinarySummary", "CRepDisabled", "CRepEthnic",
    "CRepGenderMix", "CRepGrievance", "CRepGrievanceSummary", "CRepHolidayListDate", "CRepHolidayListEmployee",
    "CRepLeaver", "CRepLeaverSummary", "CRepLOS", "CRepPhone", "CRepRecruitmentCostAnalysisSummary",
    "CRepEmployment", "CRepJobs", "CRepPay", "CRepNotes", "CRepQualifications", "CRepSkillsMatching", "CRepPost",
    "CRepPostSummary", "CRepTrainingCostAnalysisSummary", "CVRRepByVacancySummary", "CVRRepCostTypeAnalysis",
    "CVRRepCostTypeAnalysisByVacancy", "CVRRepCostTypeSummary", "CVRRepVacancyCost", "CVRReportDisabilityRep",
    "CVRReportEthnicRep", "CVRReportGenderMix", "CVRReportVacancyDetails", "CVRReportVacancySummary",
    "CVRRepAgeProfile", "CVRRepApplicantActionDiary", "CVRRepMailMergeQueue", "CRepEmployee", "CRepEmr",
    "CRepOpenEndedAbsences", "CRepPhoneDeptLoc", "CRepTurnover", "CRepCourseActionDiary", "CRepCourseBooking",
    "CRepCourseDelegates", "CRepCourseDiary", "CRepDelegateActionDiary", "CRepStandardCourses",
    "CRepStandardTrainingNeeds", "CRepTrain", "CRepTrainingBudget", "CRepTrainingCostDetail",
    "CRepTrainingDetails", "CRepTrainingNeeds",
};

} // namespace

// Every report is written off the window's thread, on a connection of its own, whichever
// road asks for it; a Cancel in the progress the window shows leaves no report file and
// tells nothing, and the report is written whole when asked again. A report whose writer
// still reads the form's controls says so, and is written on the window's thread.
class ReportWritingTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportCompany> f;

    std::unique_ptr<CReportView> open(const QString& viewClass)
    {
        const ReportViewFactory make = FindReportView(qPrintable(viewClass));
        if (!make)
            return {};
        std::unique_ptr<CView> made(make());
        auto* view = dynamic_cast<CReportView*>(made.get());
        if (!view)
            return {};
        made.release();
        std::unique_ptr<CReportView> report(view);
        f->app->SetPendingNumber(0);
        f->openView(report.get(), viewClass);
        report->show();
        // Every period the company's rows fall in, leavers too.
        if (auto* start = report->GetDlgItem<CMaskedEdit>(CReportView::IDC_START_DATE))
            start->SetData(QStringLiteral("01/01/1990"));
        if (auto* end = report->GetDlgItem<CMaskedEdit>(CReportView::IDC_END_DATE))
            end->SetData(QStringLiteral("31/12/2030"));
        for (QCheckBox* box : report->findChildren<QCheckBox*>())
            if (box->text().contains(QStringLiteral("Leavers")) && !box->isChecked())
                box->click();
        return report;
    }

    static void everyReport()
    {
        QTest::addColumn<QString>("viewClass");
        for (const char* viewClass : kReportsByView)
            QTest::newRow(viewClass) << QString::fromLatin1(viewClass);
    }

private slots:
    void initTestCase()
    {
        f = std::make_unique<ReportCompany>();
        AddEmployeeDetailsRows(*f);
    }
    void cleanupTestCase() { f.reset(); }
    void cleanup() { f->messages.clear(); }

    void writtenOnAConnectionOfItsOwn_data() { everyReport(); }
    void writtenOnAConnectionOfItsOwn()
    {
        QFETCH(QString, viewClass);
        auto view = open(viewClass);
        QVERIFY(view);
        if (!static_cast<CBaseView&>(*view).WritesOffThread())
            QSKIP("its writer reads the form's controls: written on the window's thread");
        QVERIFY(view->UpdateData(true));
        static std::atomic<CDatabase*> window;
        static std::atomic<int> onWindows;
        static std::atomic<int> onOthers;
        window = f->app->GetDatabase(false);
        onWindows = 0;
        onOthers = 0;
        OdbcStatement::SetObserver([](CDatabase& db, const QString&, const std::vector<QVariant>&) {
            ++(&db == window.load() ? onWindows : onOthers);
        });
        const auto restore = qScopeGuard([] { WriteCheck::Install(); });
        QVERIFY(view->RegenerateReportFile());
        QCOMPARE(onWindows.load(), 0);
        QVERIFY(onOthers.load() > 0);
        QVERIFY2(f->messages.isEmpty(), qPrintable(f->messages.join(u'|')));
    }

    // The writing is held at its first line until the user has pressed Cancel in the
    // progress the window shows.
    void cancelLeavesNothing_data() { everyReport(); }
    void cancelLeavesNothing()
    {
        QFETCH(QString, viewClass);
        auto view = open(viewClass);
        QVERIFY(view);
        if (!static_cast<CBaseView&>(*view).WritesOffThread())
            QSKIP("its writer reads the form's controls: written on the window's thread");
        QVERIFY(view->UpdateData(true));
        {
            CancelPartWay cancel(1);
            const bool written = view->RegenerateReportFile();
            if (written && QFileInfo(view->GetReportFile().GetPath()).size() == 0)
                QSKIP("it writes no line for this company: nothing to cancel");
            QVERIFY(!written);
            QVERIFY2(cancel.Pressed(), "the window showed no progress to cancel while the report was written");
        }
        QVERIFY(!QFile::exists(view->GetReportFile().GetPath()));
        QVERIFY2(f->messages.isEmpty(), qPrintable(f->messages.join(u'|')));
        QVERIFY(view->RegenerateReportFile());
        QVERIFY(QFile::exists(view->GetReportFile().GetPath()));
        QVERIFY(view->GetPageCount() >= 1);
        QVERIFY2(f->messages.isEmpty(), qPrintable(f->messages.join(u'|')));
    }
};

PERSONNEL_TEST(ReportWritingTest)
#include "tst_ReportWriting.moc"
