#include "Database.h"
#include "Demo.h"
#include "Query.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QDate>
#include <QTest>

using Query::count;

// The demonstration company's holidays and absences hold to the rules the screens enforce.
class DemoAbsenceTest : public QObject
{
    Q_OBJECT

private slots:
    void followsTheAbsenceAndHolidayRules()
    {
        auto db = TestDb::openWithSchema();
        Demo::fill(*db, 200);
        CDatabase& d = *db;

        QVERIFY(count(d, QStringLiteral("SELECT COUNT(*) FROM [e-absence] WHERE [OpenEnded] = TRUE")) > 0);
        QVERIFY(count(d, QStringLiteral("SELECT COUNT(*) FROM [e-absence] WHERE [OpenEnded] = FALSE")) > 0);
        QVERIFY(count(d, QStringLiteral("SELECT COUNT(*) FROM [e-hols]")) > 200);
        // The employees' profile has a year holding today.
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM [v-holyear] WHERE [StartDate] <= #%1# AND "
                                         "[EndDate] >= #%1#")
                              .arg(today)),
                 1);

        const char* const broken[] = {
            // At most one open-ended absence each, and nothing starting after it.
            "SELECT COUNT(*) FROM [e-absence] AS [a], [e-absence] AS [b] WHERE [a].[empid] = [b].[empid] AND "
            "[a].[OpenEnded] = TRUE AND [b].[datefrom] > [a].[datefrom]",
            "SELECT COUNT(*) FROM [e-absence] AS [a], [e-absence] AS [b] WHERE [a].[empid] = [b].[empid] AND "
            "[a].[OpenEnded] = TRUE AND [b].[OpenEnded] = TRUE AND [b].[datefrom] <> [a].[datefrom]",
            // No absence overlaps another, nor a holiday.
            "SELECT COUNT(*) FROM [e-absence] AS [a], [e-absence] AS [b] WHERE [a].[empid] = [b].[empid] AND "
            "[a].[datefrom] < [b].[datefrom] AND [a].[dateto] >= [b].[datefrom]",
            "SELECT COUNT(*) FROM [e-absence], [e-hols] WHERE [e-absence].[empid] = [e-hols].[empid] AND "
            "[e-absence].[datefrom] <= [e-hols].[EndDate] AND [e-absence].[dateto] >= [e-hols].[StartDate]",
            // Within the employment.
            "SELECT COUNT(*) FROM [e-absence], [Employee] WHERE [e-absence].[empid] = [Employee].[empid] AND "
            "([e-absence].[datefrom] < [Employee].[dateemploy] OR [e-absence].[dateto] > "
            "[Employee].[dateleft])",
            "SELECT COUNT(*) FROM [e-hols], [Employee] WHERE [e-hols].[empid] = [Employee].[empid] AND "
            "([e-hols].[StartDate] < [Employee].[dateemploy] OR [e-hols].[EndDate] > [Employee].[dateleft])",
            // Each booking inside a year the employee holds, each of his years a company year.
            "SELECT COUNT(*) FROM [e-hols] WHERE NOT EXISTS (SELECT * FROM [e-holyear] WHERE "
            "[e-holyear].[empid] = "
            "[e-hols].[empid] AND [e-holyear].[Profile] = [e-hols].[Profile] AND [e-holyear].[YearNo] = "
            "[e-hols].[YearNo])",
            "SELECT COUNT(*) FROM [e-hols], [v-holyear] WHERE [e-hols].[Profile] = [v-holyear].[Profile] AND "
            "[e-hols].[YearNo] = [v-holyear].[YearNo] AND ([e-hols].[StartDate] < [v-holyear].[StartDate] OR "
            "[e-hols].[EndDate] > [v-holyear].[EndDate])",
            "SELECT COUNT(*) FROM [e-holyear] WHERE NOT EXISTS (SELECT * FROM [v-holyear] WHERE "
            "[v-holyear].[Profile] = [e-holyear].[Profile] AND [v-holyear].[YearNo] = [e-holyear].[YearNo])",
            "SELECT COUNT(*) FROM [e-absence] WHERE [absreason] NOT IN (SELECT [keyfield] FROM [v-absreas])",
        };
        for (const char* sql : broken)
            QVERIFY2(count(d, QString::fromLatin1(sql)) == 0, sql);
    }
};

PERSONNEL_TEST(DemoAbsenceTest)
#include "tst_DemoAbsence.moc"
