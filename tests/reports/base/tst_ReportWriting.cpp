#include "CancelPartWay.h"
#include "Database.h"
#include "DBException.h"
#include "EmployeeDetailsCompany.h"
#include "FileSizeLimit.h"
#include "KybApp.h"
#include "MaskedEdit.h"
#include "OdbcStatement.h"
#include "PrintPreview.h"
#include "ReportCompany.h"
#include "ReportView.h"
#include "ReportViews.h"
#include "StatementsByConnection.h"
#include "TestMain.h"
#include "TestWait.h"
#include "WriteCheck.h"

#include <QCheckBox>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>
#include <atomic>
#include <cerrno>
#include <cstring>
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
        const StatementsByConnection sent(f->app->GetDatabase(false));
        QVERIFY(view->RegenerateReportFile());
        QCOMPARE(sent.OnTheWindows(), 0);
        // The worker's connection is kept from one report to the next, so a writer that
        // finds nothing to read for these choices sends no statement at all.
        if (sent.OnOthers() == 0)
            QSKIP("it reads nothing for this company's choices");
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

    // A preview whose report is written off the window's thread and not to its end closes:
    // silently when the user cancelled, else in words said once; no report file is left for
    // a page to read. One that is written stays, with its pages.
    void previewNotWrittenCloses_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("written: shown with its pages") << QString();
        QTest::newRow("cancelled part way: closed, nothing said") << QStringLiteral("cancel");
        QTest::newRow("report file cut by a size limit: closed, the file and the reason said")
            << QStringLiteral("limit");
        QTest::newRow("a read refused by the database part way: closed, the database's words said")
            << QStringLiteral("read");
    }
    void previewNotWrittenCloses()
    {
        QFETCH(QString, fault);
        auto view = open(QStringLiteral("CRepEmployee"));
        QVERIFY(view);
        QVERIFY(static_cast<CBaseView&>(*view).WritesOffThread());
        QVERIFY(view->UpdateData(true));
        QVERIFY(view->RegenerateReportFile());
        const QString report = view->GetReportFile().GetPath();
        const qint64 whole = QFileInfo(report).size();
        QVERIFY(whole > 1024);
        QVERIFY(QFile::remove(report));
        const QString refused = QStringLiteral("The database refused the read.");
        const auto noHook = qScopeGuard([] { CReportWork::SetProgressHook({}); });
        {
            std::optional<CancelPartWay> cancel;
            std::optional<FileSizeLimit> limit;
            if (fault == QLatin1String("cancel"))
                cancel.emplace(2);
            else if (fault == QLatin1String("limit"))
                limit.emplace(rlim_t(whole / 2));
            else if (fault == QLatin1String("read"))
                // Where the writer reads its next employee, as a statement the database refuses.
                CReportWork::SetProgressHook([refused](int done) {
                    if (done == 2)
                        throw CDBException(refused);
                });
            view->OnFilePrintPreview();
            if (cancel)
                QVERIFY2(cancel->Pressed(), "the window showed no progress to cancel while the report was written");
        }
        if (fault.isEmpty()) {
            QVERIFY(view->GetPrintPreview());
            QVERIFY(view->GetPrintPreview()->GetDrawnPageCount() >= 1);
            QVERIFY(QFile::exists(report));
            QVERIFY2(f->messages.isEmpty(), qPrintable(f->messages.join(u'|')));
            view->GetPrintPreview()->close();
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(!view->GetPrintPreview(), TestWait::kBoundMs);
        QVERIFY(!QFile::exists(report));
        if (fault == QLatin1String("cancel")) {
            QVERIFY2(f->messages.isEmpty(), qPrintable(f->messages.join(u'|')));
            return;
        }
        QCOMPARE(f->messages.size(), 1);
        if (fault == QLatin1String("limit"))
            QVERIFY2(f->messages.first().contains(QDir::toNativeSeparators(report) + QStringLiteral(": ") +
                                                  QString::fromLocal8Bit(std::strerror(EFBIG))),
                     qPrintable(f->messages.first()));
        else
            QCOMPARE(f->messages.first(), refused);
    }
};

PERSONNEL_TEST(ReportWritingTest)
#include "tst_ReportWriting.moc"
