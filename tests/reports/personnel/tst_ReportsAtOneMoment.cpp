#include "ChangeBetweenStatements.h"
#include "Database.h"
#include "PersonnelFixture.h"
#include "RepAbsenceSummaryReason.h"
#include "RepAttendance.h"
#include "ReportCompany.h"
#include "ReportCriteria.h"
#include "TestMain.h"

#include <QTest>
#include <functional>

using namespace ReportCriteria;

// A report reads at one moment: another user's save committed between two of its statements
// is in none of its figures, which stay those of the moment it began (the same report written
// before the save), while the next report shows the save (the rows changed are the report's).
class ReportsAtOneMomentTest : public QObject
{
    Q_OBJECT

    using Report = std::function<QString(ReportCompany&)>;
    std::unique_ptr<ReportCompany> f;
    CDatabase other;

private slots:
    void init()
    {
        f = std::make_unique<ReportCompany>();
        AddAttendanceRows(*f);
        f->app->OpenPrivateConnection(other);
    }
    void cleanup()
    {
        other.Close();
        f.reset();
    }

    void aSaveBetweenStatementsIsNotRead_data()
    {
        QTest::addColumn<Report>("report");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("passes");
        QTest::addColumn<QStringList>("changes");
        const Report attendance = [](ReportCompany& company) {
            company.app->SetPendingNumber(1);
            auto view = company.open<CRepAttendance>(QStringLiteral("Employee Attendance Report"));
            company.app->SetPendingNumber(0);
            period(*view, QStringLiteral("01/01/2025"), QStringLiteral("31/12/2025"));
            return view->UpdateData(true) ? ReportText(*view) : QString();
        };
        // ReportText writes a report twice, as printed and then as exported: the change comes
        // in the export's writing, whose text the test reads. The holidays are read before the
        // absences, which two statements of each writing read.
        QTest::newRow("attendance: a holiday day turned into an absence day")
            << attendance << "e-absence" << 2
            << QStringList{"UPDATE [e-hols] SET [Taken] = 0 WHERE [empid] = 1 AND [Taken] = 1",
                           "UPDATE [e-absence] SET [NoOfDays] = [NoOfDays] + 1 WHERE [empid] = 1 AND "
                           "[AbsReason] = 'SICK'"};
        const Report byReason = [](ReportCompany& company) {
            auto view = company.open<CRepAbsenceSummaryReason>(QStringLiteral("Absence Summary by Reason"));
            view->CheckRadioButton(CRepAbsenceSummaryReason::IDC_BREAKDOWN_NONE,
                                   CRepAbsenceSummaryReason::IDC_BREAKDOWN_NONE + 2,
                                   CRepAbsenceSummaryReason::IDC_BREAKDOWN_NONE + 1);
            period(*view, QStringLiteral("11/01/2025"), QStringLiteral("31/12/2025"));
            return view->UpdateData(true) ? ReportText(*view) : QString();
        };
        // The reasons' lines are read before the company's totals: three statements a writing.
        QTest::newRow("absence summary by reason: lines before the totals")
            << byReason << "e-absence" << 4
            << QStringList{"UPDATE [e-absence] SET [NoOfDays] = [NoOfDays] + 2 WHERE [empid] = 1 AND "
                           "[AbsReason] = 'SICK'"};
    }
    void aSaveBetweenStatementsIsNotRead()
    {
        QFETCH(Report, report);
        QFETCH(QString, table);
        QFETCH(int, passes);
        QFETCH(QStringList, changes);
        const QString before = report(*f);
        QVERIFY(!before.isEmpty());
        QString during;
        {
            const ChangeBetweenStatements change(other, table, passes, changes);
            during = report(*f);
            QVERIFY(ChangeBetweenStatements::Committed());
        }
        const QString after = report(*f);
        QVERIFY2(after != before, "the change is one the report shows");
        QCOMPARE(during, before);
        QVERIFY(f->messages.isEmpty());
    }
};

PERSONNEL_TEST(ReportsAtOneMomentTest)
#include "tst_ReportsAtOneMoment.moc"
