/*
 * Builds one company database once, then writes the same report from it three times, varying only
 * the access rule and the pay setting, and compares each text with a stored file. The rows are
 * generated from the employee's number and a row counter, so a line that strays to another
 * employee shows whose it is. Every data row shares that database and only reads it, while the
 * restriction and the collected messages are undone after each. The profile settings are not
 * undone there, but set afresh each time the report is opened.
 */
#include "EmployeeDetailsCompany.h"
#include "ProfileSet.h"
#include "RepEmployee.h"
#include "ReportCompany.h"
#include "ReportCriteria.h"
#include "TestMain.h"

#include <QTest>

using namespace ReportCriteria;

// The employee details report of the whole company, every section: several employees with
// rows in every section, some with several, interleaved with employees the user may not
// see and employees without any, so that each employee's rows land under him and nobody
// else's, through page breaks, the access rule and the hidden pay; against the expected
// report files, the same on every database.
class RepEmployeeCompanyTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportCompany> f;

    // Rows of every section for the employee, `count` of each, dated from the year on.
    void addRows(int id, int count, int year)
    {
        // The rows differ by n in date, pay, grade and text. Course places are booked on course 7
        // + n, so a count of 3 needs courses 7, 8 and 9 to exist.
        for (int n = 0; n < count; ++n) {
            // The month and day are built from single digits: employee 6 from 2020 gets
            // 2020-02-16, 2021-03-16 and 2022-04-16. An id above 9 or a count above 8 would give a
            // malformed date.
            const QString day = QStringLiteral("#%1-0%2-1%3 00:00:00#").arg(year + n).arg(n + 2).arg(id);
            // The quotes are part of the value, so the tag goes into the SQL as a finished
            // literal, such as 'E6 row 1'.
            const QString tag = QStringLiteral("'E%1 row %2'").arg(id).arg(n + 1);
            const QStringList rows{
                QStringLiteral("INSERT INTO [e-jobs] ([empid], [datefrom], [dateto], [position], [period], [pay], "
                               "[HoursPerWeek], [Shift], [SalaryBand], [notes]) VALUES (%1, %2, %3, %4, 'Year', "
                               "%5, 37.5, 'Day', 'B%6', %4)")
                    .arg(id)
                    .arg(day, n + 1 < count ? QStringLiteral("#%1-01-01 00:00:00#").arg(year + n + 1)
                                            : QStringLiteral("NULL"),
                         tag)
                    .arg(10000 + 1000 * n)
                    .arg(n),
                QStringLiteral("INSERT INTO [e-payhist] ([empid], [datefrom], [pay], [period], [GradeCode], "
                               "[notes]) VALUES (%1, %2, %3, 'Annum', 'G%4', %5)")
                    .arg(id)
                    .arg(day)
                    .arg(20000 + 500 * n)
                    .arg(n)
                    .arg(tag),
                QStringLiteral("INSERT INTO [e-benefit] ([empid], [BenCode], [StartDate], [Notes], [number], "
                               "[AnnualValue]) VALUES (%1, 'GYM', %2, %3, %4, 100.25)")
                    .arg(id)
                    .arg(day, tag)
                    .arg(n + 1),
                QStringLiteral("INSERT INTO [e-appraisal] ([empid], [rdate], [doneby], [Notes], [Closed]) VALUES "
                               "(%1, %2, 'MGR', %3, FALSE)")
                    .arg(id)
                    .arg(day, tag),
                QStringLiteral("INSERT INTO [e-absence] ([empid], [datefrom], [dateto], [noofdays], [absreason], "
                               "[comments], [OpenEnded]) VALUES (%1, %2, %2, 1, 'SICK', %3, FALSE)")
                    .arg(id)
                    .arg(day, tag),
                QStringLiteral("INSERT INTO [e-carhistory] ([empid], [DateIssued], [Make], [Model], [RegNo], "
                               "[Closed], [Details]) VALUES (%1, %2, 'Ford', 'Ka', 'REG %1', TRUE, %3)")
                    .arg(id)
                    .arg(day, tag),
                QStringLiteral("INSERT INTO [e-discipline] ([empid], [ActDate], [ProblemDesc], [ActType], "
                               "[Closed]) VALUES (%1, %2, %3, 'Warning', FALSE)")
                    .arg(id)
                    .arg(day, tag),
                QStringLiteral("INSERT INTO [e-griev] ([empid], [grdate], [Details], [ToBeActionedBy], [Closed]) "
                               "VALUES (%1, %2, %3, 'HR', TRUE)")
                    .arg(id)
                    .arg(day, tag),
                QStringLiteral("INSERT INTO [e-notes] ([NoteID], [empid], [ndate], [NCat], [Details]) VALUES "
                               "(%1, %2, %3, '%4', %5)")
                    .arg(100 * id + n)
                    .arg(id)
                    .arg(day, n % 2 == 0 ? QStringLiteral("HR") : QStringLiteral("GEN"), tag),
                QStringLiteral("INSERT INTO [e-holyear] ([empid], [YearNo], [Entitlement], [PrevYear], [Profile], "
                               "[Notes], [StartDate], [EndDate]) VALUES (%1, '%2', 20, 1.5, 'STD', %3, NULL, "
                               "NULL)")
                    .arg(id)
                    .arg(year + n)
                    .arg(tag),
                QStringLiteral("INSERT INTO [e-hols] ([empid], [Profile], [YearNo], [StartDate], [EndDate], [Taken], "
                               "[Nar]) VALUES (%1, 'STD', '%2', %3, %3, 1, %4)")
                    .arg(id)
                    .arg(year + n)
                    .arg(day, tag),
                QStringLiteral("INSERT INTO [DelegatePlace] ([DiariedCourseID], [EmployeeID], [Notes], [Status]) "
                               "VALUES (%1, %2, %3, 'Booked')")
                    .arg(7 + n)
                    .arg(id)
                    .arg(tag),
                QStringLiteral("INSERT INTO [e-qualifications] ([empid], [QualCode], [SubjectCode], [DatePassed], "
                               "[Grade], [Establishment], [Notes]) VALUES (%1, 'GCSE', 'S%2', %3, 'B', 'School', "
                               "%4)")
                    .arg(id)
                    .arg(n)
                    .arg(day, tag),
                QStringLiteral("INSERT INTO [EmployeeDocuments] ([empid], [Description], [Notes], [ClassType]) "
                               "VALUES (%1, 'Doc %2', %3, 'Word.Document')")
                    .arg(id)
                    .arg(n)
                    .arg(tag),
            };
            // Run in list order, so a holiday year is stored before the holiday that names the
            // same profile and year. Each job but the last ends on 1 January of the next year; the
            // last has no end date.
            for (const QString& sql : rows)
                f->exec(sql);
        }
    }

    // Opens the report for the whole company. The profile is filled in before the view exists, and
    // both of its fields are written on every call, so nothing carries over from an earlier data
    // row.
    std::unique_ptr<CRepEmployee> open(bool payHidden)
    {
        CProfileSet* profile = f->app->GetUserProfile();
        // True hides the pay, so the flag goes in without being inverted.
        profile->m_Salary = payHidden;
        // The notes of the HR category are withheld from this profile.
        profile->m_Profile = QStringLiteral("CLERK");
        // Zero means no single employee is asked for; a number here would narrow the report to
        // that one.
        f->app->SetPendingNumber(0);
        auto view = f->open<CRepEmployee>(QStringLiteral("Employee Details Report"));
        // A fixed day keeps anything reckoned from the current date equal to the expected files
        // whenever the test runs.
        view->SetReportDay(QDate(2025, 12, 1));
        return view;
    }

private slots:
    void initTestCase()
    {
        f = std::make_unique<ReportCompany>();
        AddEmployeeDetailsRows(*f);
        f->exec(QStringLiteral("INSERT INTO [DiariedCourse] ([DiariedCourseID], [CourseCode], [Description], "
                               "[StartDate], [Duration], [Provider], [Status], [Notes]) VALUES (8, 'XL2', "
                               "'More sheets', #2024-02-03 00:00:00#, 1, 'Acme', 'Planned', 'Course notes')"));
        // Unlike course 8, this one has no notes, so employee 6's three places cover a course with
        // notes and one without.
        f->exec(QStringLiteral("INSERT INTO [DiariedCourse] ([DiariedCourseID], [CourseCode], [Description], "
                               "[StartDate], [Duration], [Provider], [Status]) VALUES (9, 'XL3', 'Most sheets', "
                               "#2023-02-03 00:00:00#, 1, 'Acme', 'Planned')"));
        // Employee 5 the restricted user may not see; 9 has left; 6 has several of each.
        addRows(3, 1, 2022);
        addRows(5, 2, 2021);
        // The years overlap on purpose: employees 3, 5 and 6 all have rows in 2022, so rows
        // ordered by date alone would mix them.
        addRows(6, 3, 2020);
        addRows(9, 1, 2019);
        // A manager the user may not see is named all the same; one who does not exist is not.
        f->exec(QStringLiteral("UPDATE [Employee] SET [ReportsTo] = 5 WHERE [empid] = 6"));
        f->exec(QStringLiteral("UPDATE [Employee] SET [ReportsTo] = 99 WHERE [empid] = 3"));
        f->exec(QStringLiteral("INSERT INTO [Employee2] ([empid], [SurgeryAddress3], [MedicalNotes]) VALUES (6, "
                               "'Leap Surgery', 'Hay fever')"));
    }
    void cleanupTestCase() { f.reset(); }
    // Qt Test runs this after each data row, even a failed one. Without it the "pay hidden" row,
    // which follows the restricted one, would still be limited to the restricted user's employees.
    void cleanup()
    {
        f->unrestrict();
        f->messages.clear();
    }

    void everyEmployeeEverySection_data()
    {
        QTest::addColumn<bool>("restricted");
        QTest::addColumn<bool>("payHidden");
        QTest::addColumn<QString>("expected");
        QTest::newRow("everybody") << false << false << "details-company.rpt";
        QTest::newRow("a restricted user sees his employees only") << true << false
                                                                   << "details-company-restricted.rpt";
        QTest::newRow("pay hidden") << false << true << "details-company-pay-hidden.rpt";
    }
    // The restriction is set before the view is opened, so the report works under it from the
    // start.
    void everyEmployeeEverySection()
    {
        QFETCH(bool, restricted);
        QFETCH(bool, payHidden);
        QFETCH(QString, expected);
        if (restricted)
            f->restrict();
        auto view = open(payHidden);
        // Employee 9 has left, so his rows are in the report only with this ticked. The tick has
        // to come before UpdateData, which takes the form's choices over.
        tick(*view, CRepEmployee::IDC_INCLUDE_LEAVERS, true);
        QVERIFY(view->UpdateData(true));
        COMPARE_WITH_EXPECTED(ReportText(*view), QStringLiteral("employees/details/expected/") + expected);
        // The report must also finish without having shown the user a message, which the text
        // comparison alone would not reveal.
        QVERIFY(f->messages.isEmpty());
    }
};

// The moc file is included below because the Q_OBJECT class is defined in this source file and not
// in a header.
PERSONNEL_TEST(RepEmployeeCompanyTest)
#include "tst_RepEmployeeCompany.moc"
