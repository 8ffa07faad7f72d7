/*
 * Checks the qualifications report in its two forms, for a department and location or for one
 * employee, and how it breaks into pages. The form is settled when the view opens: openFor leaves
 * an employee number with the application, and zero means the report was called from the menu. The
 * tests then set the controls, call UpdateData(true) and compare the text from ReportText with the
 * expected files. They share one company, and the last test adds rows that it does not remove.
 */
#include "JobsCompany.h"
#include "JobsHeadings.h"
#include "RepQualifications.h"
#include "ReportCompany.h"
#include "ReportCriteria.h"
#include "ReportPages.h"
#include "TestMain.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

using namespace ReportCriteria;

// The qualifications report of the fixture company, by department and location or for one
// employee, against the expected report files (the same on every database).
class RepQualificationsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportCompany> f;

    // The number has to be pending before the view opens, since the view takes its employee from
    // there. openFor(2), for example, gives a view labelled "2 - O'Brien, Siobhan" with the
    // employee choice already made.
    std::unique_ptr<CRepQualifications> openFor(long employee)
    {
        f->app->SetPendingNumber(int(employee));
        auto view = f->open<CRepQualifications>(QStringLiteral("Qualifications Report"));
        // Set back to zero so that a view opened later does not start with this employee.
        f->app->SetPendingNumber(0);
        return view;
    }

private slots:
    void initTestCase()
    {
        f = std::make_unique<ReportCompany>();
        AddJobsCompanyQualifications(*f);
    }
    void cleanupTestCase() { f.reset(); }
    void cleanup()
    {
        f->unrestrict();
        f->messages.clear();
    }

    void reportFile_data()
    {
        // The column is a long, so the rows write 0L and 1L: Qt Test stops on a value whose type
        // differs from its column's, and a plain 0 is an int.
        QTest::addColumn<long>("employee");
        QTest::addColumn<QString>("department");
        QTest::addColumn<bool>("leavers");
        QTest::addColumn<QString>("qualification");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("restricted");
        QTest::addColumn<QString>("expected");
        // The selection lines of the title block.
        QTest::addColumn<QStringList>("selection");
        // In this form the empty line comes before the selection; in the one-employee form it
        // comes after the employee line. That is why the empty line is part of each row's list and
        // not added by reportFile.
        const QStringList all{"", "#E#Department: <<ALL>>", "#E#Location: <<ALL>>"};
        QTest::newRow("everyone, no period") << 0L << "<<ALL>>" << false << "<<ALL>>"
                                             << "<<ALL>>"
                                             << ""
                                             << "" << false << "quals-all.rpt" << all;
        QTest::newRow("leavers too") << 0L << "<<ALL>>" << true << "<<ALL>>"
                                     << "<<ALL>>"
                                     << ""
                                     << "" << false << "quals-leavers.rpt"
                                     << all + QStringList{"#E#Including Leavers"};
        // Qualification and subject are missing from the row's list because reportFile adds their
        // lines from the codes themselves.
        QTest::newRow("codes with quotes") << 0L << "<<ALL>>" << false << "HND"
                                           << "IT'S"
                                           << ""
                                           << "" << false << "quals-quoted-subject.rpt" << all;
        QTest::newRow("a qualification with a quote, from 2000") << 0L << "<<ALL>>" << false << "O'LEVEL"
                                                                 << "<<ALL>>"
                                                                 << "01/01/2000"
                                                                 << "" << false << "quals-olevel.rpt" << all;
        // Both ends of the period are included.
        QTest::newRow("a period ending on a date passed")
            << 0L << "<<BLANK>>" << false << "<<ALL>>"
            << "<<ALL>>"
            << "05/05/2010"
            << "05/05/2010" << false << "quals-blank-period.rpt"
            << QStringList{"", "#E#Department: <<BLANK>>", "#E#Location: <<ALL>>"};
        // The department and leavers values only fill their columns here; reportFile does not use
        // them when there is an employee number.
        QTest::newRow("one employee")
            << 1L << "<<ALL>>" << false << "<<ALL>>"
            << "<<ALL>>"
            << ""
            << "" << false << "quals-one.rpt" << QStringList{"#T#Employee: 1 - Smith, John", ""};
        // A leaver's own report lists his qualifications: the leavers box is not his.
        QTest::newRow("a leaver's own")
            << 4L << "<<ALL>>" << false << "<<ALL>>"
            << "<<ALL>>"
            << ""
            << "" << false << "quals-leaver-own.rpt" << QStringList{"#T#Employee: 4 - Leaver, Larry", ""};
        // Leavers are asked for as well, so the expected file shows the restriction and the
        // leavers box at work together.
        QTest::newRow("a restricted user")
            << 0L << "<<ALL>>" << true << "<<ALL>>"
            << "<<ALL>>"
            << ""
            << "" << true << "quals-restricted.rpt" << all + QStringList{"#E#Including Leavers"};
    }
    void reportFile()
    {
        QFETCH(long, employee);
        QFETCH(QString, department);
        QFETCH(bool, leavers);
        QFETCH(QString, qualification);
        QFETCH(QString, subject);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(bool, restricted);
        QFETCH(QString, expected);
        QFETCH(QStringList, selection);
        if (restricted)
            f->restrict();
        auto view = openFor(employee);
        // With an employee chosen these controls are disabled, as modes checks, so they are left
        // alone.
        if (employee == 0) {
            choose(*view, CReportView::IDC_DEPARTMENT, department);
            tick(*view, CRepQualifications::IDC_INCLUDE_LEAVERS, leavers);
        }
        // Codes and period apply to both forms of the report, so they are set outside the
        // condition.
        choose(*view, CRepQualifications::IDC_QUALIFICATION, qualification);
        choose(*view, CRepQualifications::IDC_SUBJECT, subject);
        period(*view, start, end);
        QVERIFY(view->UpdateData(true));
        const QString text = ReportText(*view);
        // The title block: the selection, the codes and the period (a date left empty shows
        // its label alone), an empty line and the heading.
        VERIFY_REPORT_LINES(
            text, QStringList{"#T#Fixture & Sons 100% Ltd", "#T#Qualifications Report"} + selection +
                      QStringList{"#E#Qualification: " + qualification, "#E#Subject: " + subject,
                                  "#E#Start Date: " + start, "#E#End Date: " + end, "",
                                  JobsHeadings::kQualificationsHeading});
        COMPARE_WITH_EXPECTED(text, QStringLiteral("employees/jobs/expected/") + expected);
        QVERIFY(f->messages.isEmpty());
    }

    // From the menu there is no employee to choose; from a record the employee is chosen and
    // the department, location and leavers belong to the other choice.
    void modes()
    {
        // Zero opens the view as the menu does: the employee choice is off and department and
        // location is the one selected.
        auto menu = openFor(0);
        QVERIFY(!menu->GetDlgItem(CRepQualifications::IDC_CURRENT_EMPLOYEE)->isEnabled());
        QCOMPARE(menu->GetDlgItem<QLabel>(CRepQualifications::IDC_EMPLOYEE_LABEL)->text(),
                 QStringLiteral("None"));
        QVERIFY(menu->IsDlgButtonChecked(CRepQualifications::IDC_BY_DEPT_LOC));
        QVERIFY(menu->GetDlgItem(CReportView::IDC_DEPARTMENT)->isEnabled());

        auto record = openFor(2);
        QVERIFY(record->IsDlgButtonChecked(CRepQualifications::IDC_CURRENT_EMPLOYEE));
        QCOMPARE(record->GetDlgItem<QLabel>(CRepQualifications::IDC_EMPLOYEE_LABEL)->text(),
                 QStringLiteral("2 - O'Brien, Siobhan"));
        // The ids come from two classes; the casts give the braced list the single element type it
        // needs.
        for (int id : {int(CReportView::IDC_DEPARTMENT), int(CReportView::IDC_LOCATION),
                       int(CRepQualifications::IDC_INCLUDE_LEAVERS)})
            QVERIFY(!record->GetDlgItem(id)->isEnabled());
        // The controls follow the choice at once, without UpdateData, and the next step checks the
        // way back.
        tick(*record, CRepQualifications::IDC_BY_DEPT_LOC, true);
        QVERIFY(record->GetDlgItem(CRepQualifications::IDC_INCLUDE_LEAVERS)->isEnabled());
        tick(*record, CRepQualifications::IDC_CURRENT_EMPLOYEE, true);
        QVERIFY(!record->GetDlgItem(CReportView::IDC_DEPARTMENT)->isEnabled());
    }

    // Printed, a long list breaks its pages, each later page starting with the titles, three
    // empty lines and the heading; exported, it runs on without a break. (Adds rows: last.)
    void pagesBreakOnPaperOnly()
    {
        // One arg call fills both %1 places with the number padded to two digits, so the rows run
        // from S00 with Note 00 to S59 with Note 59. They all go to employee 6.
        for (int n = 0; n < 60; ++n)
            f->exec(QStringLiteral(
                        "INSERT INTO [e-qualifications] ([empid], [QualCode], [SubjectCode], [DatePassed], "
                        "[Notes]) VALUES (6, 'DEG', 'S%1', #2001-01-01 00:00:00#, 'Note %1')")
                        .arg(n, 2, 10, QLatin1Char('0')));
        auto view = openFor(0);
        // An empty period keeps the rows dated 2001 in the list, whatever dates the view opens
        // with.
        period(*view, QString(), QString());
        QVERIFY(view->UpdateData(true));
        // The same view is written as text first and printed afterwards, so only the way of output
        // differs between the two results.
        QVERIFY(!ReportText(*view).contains(QLatin1Char('\f')));
        // The directory and the PDF in it are deleted when the test returns, also after a failed
        // check.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("quals.pdf"));
        const QString printed = PrintJobsCompanyReport(*view, pdf);
        const int pages = view->GetPageCount();
        // Without a second page the checks below would have no break to look at.
        QVERIFY(pages >= 2);
        // Breaks stand between pages, so three pages have two of them; a break after the last page
        // would fail here.
        QCOMPARE(int(printed.count(QLatin1Char('\f'))), pages - 1);
        // The pages are counted in the PDF as well, so the view's own count is not the only
        // evidence.
        QCOMPARE(ReportPages::pageCount(pdf), pages);
        // Section 1 is all the text after the first break, the start of page two. Four newlines
        // follow the second title: one ends its line and three are the empty lines. Only the first
        // column of the heading is compared.
        QVERIFY2(printed.section(QStringLiteral("\f\n"), 1)
                     .startsWith(QStringLiteral(
                         "#T#Fixture & Sons 100% Ltd\n#T#Qualifications Report\n\n\n\n#C#Employee ID,")),
                 qPrintable(printed.section(QStringLiteral("\f\n"), 1).left(200)));
        QVERIFY(f->messages.isEmpty());
    }
};

PERSONNEL_TEST(RepQualificationsTest)
#include "tst_RepQualifications.moc"
