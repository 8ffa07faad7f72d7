#include "DBException.h"
#include "Database.h"
#include "Demo.h"
#include "Query.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QTest>

using Query::count;

class DemoTest : public QObject
{
    Q_OBJECT

private slots:
    void fillsAConsistentCompany_data()
    {
        QTest::addColumn<int>("employees");
        QTest::newRow("only the managing director") << 1;
        QTest::newRow("a chain of command without staff") << 12;
        QTest::newRow("a company") << 200;
    }

    void fillsAConsistentCompany()
    {
        QFETCH(int, employees);
        auto db = TestDb::openWithSchema();
        Demo::fill(*db, employees);
        CDatabase& d = *db;

        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM [Employee]")), employees);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM [Employee] INNER JOIN [Employee2] ON "
                                         "[Employee].[empid] = [Employee2].[empid]")),
                 employees);

        // Every code an employee, job or pay row names is in its list.
        const char* const orphans[] = {
            "SELECT COUNT(*) FROM [Employee] WHERE [DeptCode] NOT IN (SELECT [DeptCode] FROM [v-dept])",
            "SELECT COUNT(*) FROM [Employee] WHERE [LocCode] NOT IN (SELECT [LocCode] FROM [v-loc])",
            "SELECT COUNT(*) FROM [Employee] WHERE [title] NOT IN (SELECT [keyfield] FROM [v-title])",
            "SELECT COUNT(*) FROM [Employee] WHERE [status] NOT IN (SELECT [keyfield] FROM [v-status])",
            "SELECT COUNT(*) FROM [Employee] WHERE [nationality] NOT IN (SELECT [keyfield] FROM "
            "[v-nationality])",
            "SELECT COUNT(*) FROM [Employee] WHERE [ethnic] NOT IN (SELECT [keyfield] FROM [v-ethnic])",
            "SELECT COUNT(*) FROM [Employee] WHERE [religion] NOT IN (SELECT [keyfield] FROM [v-religion])",
            "SELECT COUNT(*) FROM [Employee] WHERE [employtype] NOT IN (SELECT [keyfield] FROM "
            "[v-employtype])",
            "SELECT COUNT(*) FROM [Employee] WHERE [nok1rel] NOT IN (SELECT [keyfield] FROM [v-relation])",
            "SELECT COUNT(*) FROM [Employee] WHERE [leavereas] NOT IN (SELECT [keyfield] FROM [v-leavereas])",
            "SELECT COUNT(*) FROM [e-jobs] WHERE [position] NOT IN (SELECT [keyfield] FROM [v-position])",
            "SELECT COUNT(*) FROM [e-jobs] WHERE [SalaryBand] NOT IN (SELECT [salaryband] FROM "
            "[v-salaryband])",
            "SELECT COUNT(*) FROM [e-jobs] WHERE [Shift] NOT IN (SELECT [ShiftCode] FROM [v-shift])",
            "SELECT COUNT(*) FROM [e-payhist] WHERE [GradeCode] NOT IN (SELECT [GradeCode] FROM "
            "[v-salarygrade])",
            "SELECT COUNT(*) FROM [e-payhist] WHERE [period] NOT IN (SELECT [keyfield] FROM [v-period])",
            "SELECT COUNT(*) FROM [v-position] WHERE [reportsto] <> ' ' AND [reportsto] NOT IN "
            "(SELECT [keyfield] FROM [v-position])",
            "SELECT COUNT(*) FROM [e-jobs] WHERE [empid] NOT IN (SELECT [empid] FROM [Employee])",
            "SELECT COUNT(*) FROM [e-payhist] WHERE [empid] NOT IN (SELECT [empid] FROM [Employee])",
        };
        for (const char* sql : orphans)
            QVERIFY2(count(d, QString::fromLatin1(sql)) == 0, sql);

        // One managing director at the top; everyone else reports to a current employee
        // other than themselves.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE [ReportsTo] = 0")), 1);
        QCOMPARE(
            count(d, QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE [ReportsTo] <> 0 AND ([ReportsTo] "
                                    "= [empid] OR [ReportsTo] NOT IN (SELECT [empid] FROM [Employee] "
                                    "WHERE [left] = FALSE))")),
            0);

        // A current employee has exactly one open job and one open pay row; a leaver none,
        // and left on or after starting.
        QCOMPARE(count(d, QStringLiteral(
                              "SELECT COUNT(*) FROM [Employee] WHERE [left] = FALSE AND (SELECT COUNT(*) "
                              "FROM [e-jobs] WHERE [e-jobs].[empid] = [Employee].[empid] AND "
                              "[e-jobs].[dateto] IS NULL) <> 1")),
                 0);
        QCOMPARE(count(d, QStringLiteral(
                              "SELECT COUNT(*) FROM [Employee] WHERE [left] = FALSE AND (SELECT COUNT(*) "
                              "FROM [e-payhist] WHERE [e-payhist].[empid] = [Employee].[empid] AND "
                              "[e-payhist].[dateto] IS NULL) <> 1")),
                 0);
        QCOMPARE(
            count(d, QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE [left] = TRUE AND ([dateleft] < "
                                    "[dateemploy] OR [empid] IN (SELECT [empid] FROM [e-jobs] WHERE [dateto] "
                                    "IS NULL))")),
            0);
        // Every job starts on or after the start date, and history rows do not run backwards.
        QCOMPARE(count(d, QStringLiteral(
                              "SELECT COUNT(*) FROM [e-jobs] INNER JOIN [Employee] ON [e-jobs].[empid] = "
                              "[Employee].[empid] WHERE [e-jobs].[datefrom] < [Employee].[dateemploy]")),
                 0);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM [e-payhist] WHERE [dateto] < [datefrom]")), 0);

        // The pay in force lies inside the band of the job in force, as the job screens
        // insist.
        QCOMPARE(
            count(d, QStringLiteral("SELECT COUNT(*) FROM [e-payhist], [e-jobs], [v-salaryband] WHERE "
                                    "[e-payhist].[empid] = [e-jobs].[empid] AND [e-payhist].[dateto] IS NULL "
                                    "AND [e-jobs].[dateto] IS NULL AND [v-salaryband].[salaryband] = "
                                    "[e-jobs].[SalaryBand] AND ([e-payhist].[pay] < "
                                    "[v-salaryband].[lowersalarylimit] OR [e-payhist].[pay] > "
                                    "[v-salaryband].[uppersalarylimit])")),
            0);
        // No post holds more people than it has places for.
        QCOMPARE(
            count(d, QStringLiteral("SELECT COUNT(*) FROM [v-position] WHERE [number] * [shares] < (SELECT "
                                    "COUNT(*) FROM [e-jobs] WHERE [e-jobs].[position] = "
                                    "[v-position].[keyfield] AND [e-jobs].[dateto] IS NULL)")),
            0);
    }

    void theSameSizeGivesTheSameCompany()
    {
        auto first = TestDb::openWithSchema();
        auto second = TestDb::openWithSchema();
        Demo::fill(*first, 60);
        Demo::fill(*second, 60);
        for (const char* column : {"Surname", "Firstname", "DeptCode", "dob", "ReportsTo"}) {
            const QString sql =
                QStringLiteral("SELECT [%1] FROM [Employee] ORDER BY [empid]").arg(QLatin1String(column));
            const QStringList values = Query::column(*first, sql);
            QCOMPARE(values.size(), 60);
            QCOMPARE(Query::column(*second, sql), values);
        }
        const QString pay = QStringLiteral("SELECT [pay] FROM [e-payhist] ORDER BY [empid], [datefrom]");
        QCOMPARE(Query::column(*second, pay), Query::column(*first, pay));
    }

    void refusesADatabaseWithEmployees()
    {
        auto db = TestDb::openWithSchema();
        Demo::fill(*db, 10);
        QVERIFY_THROWS_EXCEPTION(CDBException, Demo::fill(*db, 10));
        QCOMPARE(count(*db, QStringLiteral("SELECT COUNT(*) FROM [Employee]")), 10);
    }

    void keepsCodesTheDatabaseHasAlready()
    {
        auto db = TestDb::openWithSchema();
        db->ExecuteSQL(QStringLiteral(
            "INSERT INTO [v-dept] ([DeptCode], [DeptDesc], [InUse]) VALUES ('fin', 'Our Money', FALSE)"));
        Demo::fill(*db, 30);
        QCOMPARE(
            Query::column(*db, QStringLiteral("SELECT [DeptDesc] FROM [v-dept] WHERE [DeptCode] = 'FIN'")),
            QStringList{QStringLiteral("Our Money")});
    }
};

PERSONNEL_TEST(DemoTest)
#include "tst_Demo.moc"
