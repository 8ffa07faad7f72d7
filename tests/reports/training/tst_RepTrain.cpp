/*
 * Prints the training records report for a chosen department, course and period and compares it
 * with a stored file, after checking the criteria lines and the rows that make the case. The
 * fixture is filled once and shared by all rows. A row may restrict the user's access in it, which
 * has to happen before the view is opened and is lifted again after each row.
 */
#include "RepTrain.h"
#include "ReportCompany.h"
#include "ReportCriteria.h"
#include "TestMain.h"
#include "TrainingReportCourses.h"

#include <QTest>

using namespace ReportCriteria;

// The training records report of the fixture's old training records for 2024 under a table
// of criteria: sub-totals per employee, grand totals, notes wrapped and broken, leavers and
// employees outside the user's access left out of rows and totals.
class RepTrainTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportCompany> f;

private slots:
    void initTestCase()
    {
        f = std::make_unique<ReportCompany>();
        AddTrainingReportCourses(*f);
    }
    void cleanupTestCase() { f.reset(); }
    // QtTest calls this after every data row, even a failed one, so a restriction never reaches
    // the next row. Lifting one that was not set must therefore do no harm.
    void cleanup() { f->unrestrict(); }

    void reportFile_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("course");
        QTest::addColumn<bool>("restricted");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        // The title block, the criteria, the empty line, the heading; rows, sub-totals and
        // grand totals where the case shows them.
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("expected");
        // Takes the department as it is printed, which can differ from the value chosen: choosing
        // ADM prints "ADM - Administration". The location is the same in every row because no case
        // changes it.
        const auto head = [](const QString& department, const QString& start, const QString& end,
                             const QString& course) {
            return TitleBlock(QStringLiteral("Training Report")) +
                   QStringList{
                       "#E#Department: " + department,
                       "#E#Location: <<ALL>>",
                       "#E#Start Date: " + start,
                       "#E#End Date: " + end,
                       "#E#Course: " + course,
                       "",
                       "#C#Employee ID,Employee Name                    ,Course Code                       ,"
                       "Course Description                           ,Course Date   ,Duration,Cost          ,"
                       "Expenses   ,Total Cost      ,"};
        };
        // The total is cost plus expenses: 100.00 + 20.50 = 120.50. The sums in the first case add
        // up the same way: 350.25 + 30.50 = 380.75 for an employee and 1659.75 + 35.50 = 1695.25
        // for all. The two sub-totals quoted there make 1584.75 of the cost, and the other 75.00
        // comes from rows not quoted.
        const QString firstRow =
            QStringLiteral("#L#~1|Smith,John|FA|First Aid Course|01/02/2024|~1.00|~100.00|~20.50|~120.50|");
        // An employee's later records leave his id and name undrawn; notes under a record;
        // one sub-total per employee; the grand totals after an empty line.
        QTest::newRow("everyone, every course")
            << "<<ALL>>"
            << "<<ALL>>" << false << "01/01/2024"
            << "31/12/2024"
            << head("<<ALL>>", "01/01/2024", "31/12/2024", "<<ALL>>") +
                   QStringList{firstRow, "",
                               "#L#¬~1|¬Smith,John|XL|Excel|01/05/2024|~0.50|~50.00|~0.00|~50.00|",
                               "#L#|^Line one|", "#L#|^Line two|", "", "...",
                               // Notes of 250 characters without a blank: lines of 110, 110 and 30.
                               "#L#|^" + QString(110, QLatin1Char('n')) + "|",
                               "#L#|^" + QString(110, QLatin1Char('n')) + "|",
                               "#L#|^" + QString(30, QLatin1Char('n')) + "|", "",
                               "#O#||||Subtotals:||<350.25|<30.50|<380.75|", "", "...",
                               "#O#||||Subtotals:||<1234.50|<0.00|<1234.50|", "", "",
                               "#O#||||Grand Totals:||>1659.75|>35.50|>1695.25|", ""}
            << "train-all.rpt";
        // The same first row as before: Smith's record for FA meets this criterion too, while his
        // XL record does not.
        QTest::newRow("one course") << "<<ALL>>"
                                    << "FA" << false << "01/01/2024"
                                    << "31/12/2024"
                                    << head("<<ALL>>", "01/01/2024", "31/12/2024", "FA") +
                                           QStringList{firstRow}
                                    << "train-course.rpt";
        QTest::newRow("one department")
            << "ADM"
            << "<<ALL>>" << false << "01/01/2024"
            << "31/12/2024"
            << head("ADM - Administration", "01/01/2024", "31/12/2024", "<<ALL>>") + QStringList{firstRow}
            << "train-adm.rpt";
        // With nobody selected, the grand totals are still printed, as zeros, straight after the
        // empty line.
        QTest::newRow("blank department: nobody")
            << "<<BLANK>>"
            << "<<ALL>>" << false << "01/01/2024"
            << "31/12/2024"
            << head("<<BLANK>>", "01/01/2024", "31/12/2024", "<<ALL>>") +
                   QStringList{"", "#O#||||Grand Totals:||>0.00|>0.00|>0.00|"}
            << "train-blank.rpt";
        // The criteria lines still say <<ALL>>: the restriction shows only in which employees are
        // listed. Smith is within the user's access and stays.
        QTest::newRow("a restricted user")
            << "<<ALL>>"
            << "<<ALL>>" << true << "01/01/2024"
            << "31/12/2024" << head("<<ALL>>", "01/01/2024", "31/12/2024", "<<ALL>>") + QStringList{firstRow}
            << "train-restricted.rpt";
        // Start and end are the same day, the shortest period there is. No record falls on it, but
        // the heading and the zero totals still appear.
        QTest::newRow("no record: grand totals of 0")
            << "<<ALL>>"
            << "<<ALL>>" << false << "30/12/2024"
            << "30/12/2024"
            << head("<<ALL>>", "30/12/2024", "30/12/2024", "<<ALL>>") +
                   QStringList{"", "#O#||||Grand Totals:||>0.00|>0.00|>0.00|", ""}
            << "train-none.rpt";
    }
    void reportFile()
    {
        QFETCH(QString, department);
        QFETCH(QString, course);
        QFETCH(bool, restricted);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QStringList, lines);
        QFETCH(QString, expected);
        // Comes before the view is opened, so that the form and the report both work under the
        // limited access.
        if (restricted)
            f->restrict();
        auto view = f->open<CRepTrain>(QStringLiteral("Training Report"));
        choose(*view, CReportView::IDC_DEPARTMENT, department);
        choose(*view, CRepTrain::IDC_COURSE, course);
        period(*view, start, end);
        // Reads the department, course and dates just chosen into the view. Without it the report
        // would not be made from them.
        QVERIFY(view->UpdateData(true));
        const QString text = ReportText(*view);
        VERIFY_REPORT_LINES(text, lines);
        COMPARE_WITH_EXPECTED(text, QStringLiteral("training/expected/") + expected);
    }
};

// The class is declared in this source file and not in a header, so the moc output is included
// after it.
PERSONNEL_TEST(RepTrainTest)
#include "tst_RepTrain.moc"
