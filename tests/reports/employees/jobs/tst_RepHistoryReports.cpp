/*
 * Runs the job details and pay details reports through one set of helpers, as both views derive
 * from CRepHistory. The data functions declare the shared columns and add their rows;
 * compareFile() then sets the user's rights, opens the view, fills in the form and compares the
 * report with an expected file. Further tests cover the start date field and the amounts on paper.
 * The company is shared by the whole run, so rights and collected messages are reset after each
 * data row.
 */
#include "BaseView.h"
#include "JobsCompany.h"
#include "JobsHeadings.h"
#include "MaskedEdit.h"
#include "RepJobs.h"
#include "RepPay.h"
#include "ReportCompany.h"
#include "ReportCriteria.h"
#include "TestMain.h"

#include <QTemporaryDir>
#include <QTest>

using namespace ReportCriteria;

// The job details and pay details reports of the fixture company: current rows and the
// history from a start date, against the expected report files (the same on every
// database), and the history form they share.
class RepHistoryReportsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportCompany> f;

    std::unique_ptr<CRepHistory> openReport(bool pay)
    {
        if (pay)
            return f->open<CRepPay>(QStringLiteral("Pay Details Report"));
        return f->open<CRepJobs>(QStringLiteral("Job Details Report"));
    }

    // The report file under the criteria of the current data row.
    void compareFile(bool pay)
    {
        // QFETCH reads the data row of the test function now running, so this helper works only
        // when called from a test whose data function used criteria(). Names and types here must
        // match the columns declared there.
        QFETCH(QString, department);
        QFETCH(bool, leavers);
        QFETCH(bool, history);
        QFETCH(QString, start);
        QFETCH(bool, payHidden);
        QFETCH(bool, restricted);
        QFETCH(QString, expected);
        QFETCH(QStringList, historyLine);
        if (restricted)
            f->restrict();
        if (payHidden)
            HideJobsCompanyPay(*f);
        auto view = openReport(pay);
        // History is ticked before the date is set, because the start date field is read-only
        // until then.
        tick(*view, CRepHistory::IDC_SHOW_HISTORY, history);
        // A null start leaves the field as the form opened it; the rows without history use this.
        if (!start.isNull())
            view->GetDlgItem<CMaskedEdit>(CReportView::IDC_START_DATE)->SetData(start);
        choose(*view, CReportView::IDC_DEPARTMENT, department);
        tick(*view, CRepHistory::IDC_INCLUDE_LEAVERS, leavers);
        QVERIFY(view->UpdateData(true));
        const QString text = ReportText(*view);
        // The title block, its criteria between two empty lines, and the heading, with its
        // leaver column when leavers are in.
        QStringList block{"#T#Fixture & Sons 100% Ltd",
                          pay ? "#T#Pay Details Report" : "#T#Job Details Report", "",
                          department == "Q'A" ? "#E#Department: Q'A - Quality 'A'" : "#E#Department: <<ALL>>",
                          "#E#Location: <<ALL>>"};
        if (leavers)
            block << "#E#Including Leavers";
        // The history line follows the leavers line, and an empty list adds nothing. With leavers
        // and history from 2020 the jobs block ends with "#E#Including Leavers", "#E#Including Job
        // History from: 01/01/2020", an empty line and the heading with "Leaver?," appended.
        block << historyLine << ""
              << (pay ? JobsHeadings::kPayHeading : JobsHeadings::kJobsHeading) +
                     (leavers ? QStringLiteral("Leaver?,") : QString());
        VERIFY_REPORT_LINES(text, block);
        COMPARE_WITH_EXPECTED(text, QStringLiteral("employees/jobs/expected/") + expected);
        QVERIFY(f->messages.isEmpty());
    }

    // Has to run before the first newRow(). The values of each row follow this order, and as
    // leavers and history, and payHidden and restricted, are neighbouring bools, swapping two of
    // them would still compile and pass the type check.
    static void criteria()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<bool>("leavers");
        QTest::addColumn<bool>("history");
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("payHidden");
        QTest::addColumn<bool>("restricted");
        QTest::addColumn<QString>("expected");
        // The history line of the title block, when there is one.
        QTest::addColumn<QStringList>("historyLine");
    }

private slots:
    void initTestCase()
    {
        f = std::make_unique<ReportCompany>();
        AddJobsCompanyHistory(*f);
    }
    void cleanupTestCase() { f.reset(); }
    // The refused dates in historyStartDate() leave "Invalid date." in the messages, and the other
    // tests require that list to be empty, so it is cleared along with the restriction.
    void cleanup()
    {
        f->unrestrict();
        f->messages.clear();
    }

    void jobsFile_data()
    {
        criteria();
        QTest::newRow("current jobs") << "<<ALL>>" << false << false << QString() << false << false
                                      << "jobs-current.rpt" << QStringList();
        QTest::newRow("history from 2020, leavers too")
            << "<<ALL>>" << true << true << "01/01/2020" << false << false << "jobs-history.rpt"
            << QStringList{"#E#Including Job History from: 01/01/2020"};
        // A job that started on the start date is in; one that ended the day before is out.
        QTest::newRow("history from the start of a job")
            << "<<ALL>>" << false << true << "01/01/2018" << false << false << "jobs-history-2018.rpt"
            << QStringList{"#E#Including Job History from: 01/01/2018"};
        QTest::newRow("pay hidden") << "<<ALL>>" << false << false << QString() << true << false
                                    << "jobs-hidden.rpt" << QStringList();
        QTest::newRow("a department with a quote")
            << "Q'A" << false << true << "01/01/2019" << false << false << "jobs-qa.rpt"
            << QStringList{"#E#Including Job History from: 01/01/2019"};
        QTest::newRow("a restricted user, leavers and history from 2000")
            << "<<ALL>>" << true << true << "01/01/2000" << false << true << "jobs-restricted.rpt"
            << QStringList{"#E#Including Job History from: 01/01/2000"};
    }
    void jobsFile() { compareFile(false); }

    void payFile_data()
    {
        criteria();
        QTest::newRow("current pay") << "<<ALL>>" << false << false << QString() << false << false
                                     << "pay-current.rpt" << QStringList();
        QTest::newRow("history from 2020, leavers too")
            << "<<ALL>>" << true << true << "01/01/2020" << false << false << "pay-history.rpt"
            << QStringList{"#E#Including Pay History from: 01/01/2020"};
        // Employee 1's pay changes on this very day: the row of 18000 ends on 31/12/2017 and the
        // row of 25000.5 starts on 01/01/2018, which puts the start date exactly on the boundary.
        QTest::newRow("history from the start of a pay row")
            << "<<ALL>>" << false << true << "01/01/2018" << false << false << "pay-history-2018.rpt"
            << QStringList{"#E#Including Pay History from: 01/01/2018"};
        QTest::newRow("pay hidden, leavers and history from 2000")
            << "<<ALL>>" << true << true << "01/01/2000" << true << false << "pay-hidden.rpt"
            << QStringList{"#E#Including Pay History from: 01/01/2000"};
        QTest::newRow("a restricted user") << "<<ALL>>" << false << false << QString() << false << true
                                           << "pay-restricted.rpt" << QStringList();
    }
    void payFile() { compareFile(true); }

    // The start date is open only with history, and then it must be a date: an empty or
    // wrong one is refused with what was typed left in place; without history nothing in
    // it stops the report.
    void historyStartDate_data()
    {
        // 31/02/2020 is no day of the calendar, while 29/02/2020 is one, 2020 being a leap year.
        QTest::addColumn<bool>("pay");
        QTest::addColumn<bool>("history");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("jobs: empty with history") << false << true << "" << false;
        QTest::newRow("jobs: wrong with history") << false << true << "31/02/2020" << false;
        QTest::newRow("jobs: a date with history") << false << true << "29/02/2020" << true;
        QTest::newRow("jobs: wrong without history") << false << false << "31/02/2020" << true;
        QTest::newRow("pay: empty with history") << true << true << "" << false;
        QTest::newRow("pay: empty without history") << true << false << "" << true;
    }
    void historyStartDate()
    {
        QFETCH(bool, pay);
        QFETCH(bool, history);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        auto view = openReport(pay);
        auto* edit = view->GetDlgItem<CMaskedEdit>(CReportView::IDC_START_DATE);
        // A newly opened form has history off, so the date and its calendar button start closed;
        // both must then follow the tick.
        QVERIFY(edit->isReadOnly());
        QVERIFY(!view->GetDlgItem(CReportView::IDC_START_CALENDAR)->isEnabled());
        tick(*view, CRepHistory::IDC_SHOW_HISTORY, history);
        QCOMPARE(edit->isReadOnly(), !history);
        QCOMPARE(view->GetDlgItem(CReportView::IDC_START_CALENDAR)->isEnabled(), history);
        edit->SetData(typed);
        // Taken after SetData() and before the check, so the comparison below is with what the
        // field itself displayed, whatever the mask made of the typed text.
        const QString shown = edit->text();
        QCOMPARE(view->UpdateData(true), accepted);
        if (accepted) {
            QVERIFY(f->messages.isEmpty());
        } else {
            QCOMPARE(f->messages.size(), 1);
            QCOMPARE(f->messages.first(), QStringLiteral("Invalid date."));
            QCOMPARE(edit->text(), shown);
        }
    }

    // On paper the amounts are in the user's currency format; the export has plain numbers.
    void printedAmounts()
    {
        auto view = openReport(false);
        QTemporaryDir dir;
        const QString printed = PrintJobsCompanyReport(*view, dir.filePath(QStringLiteral("jobs.pdf")));
        // The line sought is employee 1's open Clerk job, joined with the pay row of the same
        // start: the end date is empty, hence the two bars after 01/01/2018. The amount is built
        // with FormatCurrency(), so the test follows the currency format of the machine it runs
        // on. An unreadable report file gives a null text and fails here too.
        QVERIFY2(printed.contains(QStringLiteral("|Clerk|01/01/2018||Annual|~") +
                                  CBaseView::FormatCurrency(25000.5, true) + QStringLiteral("|G2|")),
                 qPrintable(printed));
        QVERIFY(f->messages.isEmpty());
    }
};

PERSONNEL_TEST(RepHistoryReportsTest)
#include "tst_RepHistoryReports.moc"
