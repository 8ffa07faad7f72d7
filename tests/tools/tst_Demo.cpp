#include "CodeReferences.h"
#include "DBException.h"
#include "Database.h"
#include "Demo.h"
#include "Query.h"
#include "Resources.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QDate>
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
            "SELECT COUNT(*) FROM [Employee] WHERE [nok2rel] NOT IN (SELECT [keyfield] FROM [v-relation])",
            "SELECT COUNT(*) FROM [Employee] WHERE [HolProfile] NOT IN (SELECT [keyfield] FROM "
            "[vHolYearProfiles])",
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
            "SELECT COUNT(*) FROM [Employee2] WHERE [empid] NOT IN (SELECT [empid] FROM [Employee])",
        };
        for (const char* sql : orphans)
            QVERIFY2(count(d, QString::fromLatin1(sql)) == 0, sql);
        // Every code any row of the company names, by the one list of code columns, is in its
        // code list: a save of the row, or a booking that copies a standard course's actions,
        // finds it there.
        for (const CodeReference& ref : CodeReferences()) {
            // A column counted only may hold a name of the user's own (an ad hoc need).
            if (ref.countedOnly)
                continue;
            QString sql = QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE [%2] IS NOT NULL AND TRIM([%2]) <> '' AND "
                                         "[%2] NOT LIKE '<<%' AND [%2] NOT IN (SELECT [%4] FROM [%3])")
                              .arg(ref.table, ref.column, ref.codeTable, ref.codeColumn);
            if (!ref.fixedBy.isEmpty())
                sql += QStringLiteral(" AND ([%1] IS NULL OR TRIM([%1]) = '')").arg(ref.fixedBy);
            if (!ref.orCodeTable.isEmpty())
                sql += QStringLiteral(" AND [%1] NOT IN (SELECT [%3] FROM [%2])")
                           .arg(ref.column, ref.orCodeTable, ref.codeColumn);
            // Rows the code's delete does not count (a deleted profile's restrictions) may
            // name a code deleted since.
            if (!ref.countedWhile.isEmpty())
                sql += QStringLiteral(" AND ") + ref.countedWhile;
            // The values the program knows as built in (the holiday profiles kept per employee).
            for (int id : ref.builtIn)
                sql += QStringLiteral(" AND [%1] <> '%2'").arg(ref.column, LoadResString(id));
            QVERIFY2(count(d, sql) == 0, qPrintable(sql));
        }

        // Details go with the flag that the employee pages show them under, as the pages
        // would have saved them; a leaver's details belong to leavers only.
        const char* const contradictions[] = {
            "[left] = TRUE AND [dateleft] IS NULL",
            "[left] = FALSE AND ([dateleft] IS NOT NULL OR [leavereas] IS NOT NULL OR [leavenotes] IS NOT "
            "NULL OR [reemploy] = TRUE)",
            "[cocar] = TRUE AND ([cocarreg] IS NULL OR [cocarmake] IS NULL)",
            "[cocar] = FALSE AND ([cocarreg] IS NOT NULL OR [cocarmake] IS NOT NULL OR [perspetrol] = TRUE)",
            "[drivlic] = FALSE AND [licno] IS NOT NULL",
            "[carown] = FALSE AND [Carregno] IS NOT NULL",
            "[disabled] = FALSE AND [regdisno] IS NOT NULL",
            "[phi] = FALSE AND [phidetails] IS NOT NULL",
            "[portphone] = TRUE AND [portno] IS NULL",
            "[pensche] = TRUE AND ([pendatejoin] IS NULL OR [pendatejoin] < [pendateelig])",
            "[pensche] = FALSE AND [pendatejoin] IS NOT NULL",
            "[nok2name] IS NULL AND ([nok2rel] IS NOT NULL OR [nok2address1] IS NOT NULL OR [nok2homeph] IS "
            "NOT NULL OR [nok2workph] IS NOT NULL)",
            "[employtype] = 'Fixed Term' AND [FixedTermEndDate] IS NULL",
            "[employtype] <> 'Fixed Term' AND [FixedTermEndDate] IS NOT NULL",
        };
        for (const char* condition : contradictions)
            QVERIFY2(count(d, QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE ") +
                                  QString::fromLatin1(condition)) == 0,
                     condition);

        // Texts fit the boxes of the employee pages, which would cut them short.
        const struct
        {
            const char* column;
            int limit;
        } boxes[] = {
            {"Surname", 20},    {"Firstname", 15},      {"Middle Names", 20}, {"NIno", 20},
            {"regdisno", 15},   {"homeadd1", 35},       {"homeadd2", 35},     {"homepost", 10},
            {"homephone", 15},  {"portno", 15},         {"homeemail", 30},    {"licno", 20},
            {"Carregno", 10},   {"nok1name", 35},       {"nok2name", 35},     {"nok1homeph", 15},
            {"nok1workph", 15}, {"nok2homeph", 15},     {"nok2workph", 15},   {"intextno", 15},
            {"coemail", 30},    {"bankname", 50},       {"bankadd1", 35},     {"bankadd2", 35},
            {"bankpost", 10},   {"bankacc", 15},        {"phidetails", 50},   {"cocarreg", 10},
            {"cocarmake", 50},  {"commissiondets", 50}, {"otherbens", 50},    {"PayrollID", 20},
            {"howrecruit", 50},
        };
        for (const auto& box : boxes) {
            const QString column = QLatin1String(box.column);
            for (const QString& value :
                 Query::column(d, QStringLiteral("SELECT [%1] FROM [Employee]").arg(column)))
                QVERIFY2(value.size() <= box.limit, qPrintable(column + QStringLiteral(": ") + value));
        }

        // One managing director at the top; everyone else reports to a current employee
        // other than themselves.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE [ReportsTo] = 0")), 1);
        QCOMPARE(
            count(d, QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE [ReportsTo] <> 0 AND ([ReportsTo] "
                                    "= [empid] OR [ReportsTo] NOT IN (SELECT [empid] FROM [Employee] "
                                    "WHERE [left] = FALSE))")),
            0);

        // A current employee has exactly one current job and one current pay row (open, or for
        // a fixed-term employee ending with his term); a leaver none open, and left on or after
        // starting.
        QCOMPARE(count(d, QStringLiteral(
                              "SELECT COUNT(*) FROM [Employee] WHERE [left] = FALSE AND (SELECT COUNT(*) "
                              "FROM [e-jobs] WHERE [e-jobs].[empid] = [Employee].[empid] AND "
                              "([e-jobs].[dateto] IS NULL OR [e-jobs].[dateto] = [Employee].[FixedTermEndDate])) <> 1")),
                 0);
        QCOMPARE(count(d, QStringLiteral(
                              "SELECT COUNT(*) FROM [Employee] WHERE [left] = FALSE AND (SELECT COUNT(*) "
                              "FROM [e-payhist] WHERE [e-payhist].[empid] = [Employee].[empid] AND "
                              "([e-payhist].[dateto] IS NULL OR [e-payhist].[dateto] = [Employee].[FixedTermEndDate])) <> 1")),
                 0);
        // A current employee's fixed term runs on past the day the demo was made.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE [left] = FALSE AND "
                                         "[FixedTermEndDate] < #%1#")
                              .arg(QDate::currentDate().toString(Qt::ISODate))),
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
        if (employees < 200)
            return;
        // Most posts have room for a hire or a promotion; a few are full.
        const int posts = count(d, QStringLiteral("SELECT COUNT(*) FROM [v-position]"));
        const int withRoom =
            count(d, QStringLiteral("SELECT COUNT(*) FROM [v-position] WHERE [number] * [shares] > (SELECT "
                                    "COUNT(*) FROM [e-jobs] WHERE [e-jobs].[position] = "
                                    "[v-position].[keyfield] AND [e-jobs].[dateto] IS NULL)"));
        QVERIFY2(withRoom * 2 > posts, qPrintable(QStringLiteral("%1 of %2").arg(withRoom).arg(posts)));
        QVERIFY(withRoom < posts);
        // The fixed-term road is there to follow: someone on a fixed-term contract now.
        QVERIFY(count(d, QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE [employtype] = 'Fixed Term' AND "
                                        "[left] = FALSE")) > 0);
        // Their current job and pay end with the term, as the record window keeps them: the
        // case the fixed-term rule of a new job or pay row is for.
        for (const char* table : {"[e-jobs]", "[e-payhist]"}) {
            const QString fixedTerm = QStringLiteral("SELECT COUNT(*) FROM %1 INNER JOIN [Employee] ON %1.[empid] = "
                                                     "[Employee].[empid] WHERE [employtype] = 'Fixed Term' AND "
                                                     "[left] = FALSE AND ")
                                          .arg(QLatin1String(table));
            QCOMPARE(count(d, fixedTerm + QStringLiteral("%1.[dateto] IS NULL").arg(QLatin1String(table))), 0);
            QVERIFY(count(d, fixedTerm + QStringLiteral("%1.[dateto] = [FixedTermEndDate]").arg(QLatin1String(table))) > 0);
        }
    }

    void theSameSizeGivesTheSameCompany()
    {
        auto first = TestDb::openWithSchema();
        auto second = TestDb::openWithSchema();
        Demo::fill(*first, 60);
        Demo::fill(*second, 60);
        for (const char* column :
             {"Surname", "Firstname", "DeptCode", "dob", "ReportsTo", "licno", "nok2name", "DoctorsName"}) {
            const QString sql =
                QStringLiteral("SELECT [%1] FROM [Employee] ORDER BY [empid]").arg(QLatin1String(column));
            const QStringList values = Query::column(*first, sql);
            QCOMPARE(values.size(), 60);
            QCOMPARE(Query::column(*second, sql), values);
        }
        const QString pay = QStringLiteral("SELECT [pay] FROM [e-payhist] ORDER BY [empid], [datefrom]");
        QCOMPARE(Query::column(*second, pay), Query::column(*first, pay));
        const QString notes = QStringLiteral("SELECT [MedicalNotes] FROM [Employee2] ORDER BY [empid]");
        QCOMPARE(Query::column(*second, notes), Query::column(*first, notes));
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
