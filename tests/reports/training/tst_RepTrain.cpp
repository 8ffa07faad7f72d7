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
    void cleanup() { f->unrestrict(); }

    void reportFile_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("course");
        QTest::addColumn<bool>("restricted");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("expected");
        QTest::newRow("everyone, every course") << "<<ALL>>"
                                                << "<<ALL>>" << false << "01/01/2024"
                                                << "31/12/2024"
                                                << "train-all.rpt";
        QTest::newRow("one course") << "<<ALL>>"
                                    << "FA" << false << "01/01/2024"
                                    << "31/12/2024"
                                    << "train-course.rpt";
        QTest::newRow("one department") << "ADM"
                                        << "<<ALL>>" << false << "01/01/2024"
                                        << "31/12/2024"
                                        << "train-adm.rpt";
        QTest::newRow("blank department: nobody") << "<<BLANK>>"
                                                  << "<<ALL>>" << false << "01/01/2024"
                                                  << "31/12/2024"
                                                  << "train-blank.rpt";
        QTest::newRow("a restricted user") << "<<ALL>>"
                                           << "<<ALL>>" << true << "01/01/2024"
                                           << "31/12/2024"
                                           << "train-restricted.rpt";
        QTest::newRow("no record: grand totals of 0") << "<<ALL>>"
                                                      << "<<ALL>>" << false << "30/12/2024"
                                                      << "30/12/2024"
                                                      << "train-none.rpt";
    }
    void reportFile()
    {
        QFETCH(QString, department);
        QFETCH(QString, course);
        QFETCH(bool, restricted);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, expected);
        if (restricted)
            f->restrict();
        auto view = f->open<CRepTrain>(QStringLiteral("Training Report"));
        choose(*view, CReportView::IDC_DEPARTMENT, department);
        choose(*view, CRepTrain::IDC_COURSE, course);
        period(*view, start, end);
        QVERIFY(view->UpdateData(true));
        COMPARE_WITH_EXPECTED(ReportText(*view), QStringLiteral("training/expected/") + expected);
    }
};

PERSONNEL_TEST(RepTrainTest)
#include "tst_RepTrain.moc"
