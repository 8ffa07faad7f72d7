#include "DBException.h"
#include "Database.h"
#include "PasswordHash.h"
#include "Query.h"
#include "Schema.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QHash>
#include <QTest>

using Query::count;
using Query::scalar;

class SchemaTest : public QObject
{
    Q_OBJECT

private slots:
    void createWritesTheFirstRows()
    {
        auto db = TestDb::openWithSchema();
        QCOMPARE(Query::column(*db, QStringLiteral("SELECT [version] FROM [version]")),
                 QStringList{Schema::programVersion()});
        QCOMPARE(Schema::programVersion(), QStringLiteral("5.1"));
        QCOMPARE(Query::column(*db, QStringLiteral("SELECT [OrganisationName] FROM [Organisation]")),
                 QStringList{QStringLiteral("Test Organisation Ltd")});

        QCOMPARE(count(*db, QStringLiteral("SELECT COUNT(*) FROM [Users]")), 1);
        const QString hash =
            scalar(*db, QStringLiteral("SELECT [Password] FROM [Users] WHERE [Initials] = 'ADMIN'"));
        QVERIFY(hash.startsWith(QLatin1String("$argon2id$")));
        QVERIFY(verifyPassword(hash, QStringLiteral("ADMIN")));
        QVERIFY(!verifyPassword(hash, QStringLiteral("admin")));
        QCOMPARE(scalar(*db, QStringLiteral("SELECT [SecLevel] FROM [Users] WHERE [Initials] = 'ADMIN'")),
                 QStringLiteral("0"));
        QVERIFY(scalar(*db, QStringLiteral("SELECT [Profile] FROM [Users] WHERE [Initials] = 'ADMIN'"))
                    .isEmpty());
        // Without this row the administrator would be outside every employee's access.
        QCOMPARE(
            count(*db, QStringLiteral("SELECT COUNT(*) FROM [v-deptlocover] WHERE [Initials] = 'ADMIN' AND "
                                      "[DeptCode] = '<<ALL>>' AND [LocCode] = '<<ALL>>'")),
            1);

        QCOMPARE(count(*db, QStringLiteral("SELECT COUNT(*) FROM [SystemParameters]")), 1);
        QVERIFY(Query::isTrue(scalar(*db, QStringLiteral("SELECT [PayrollInUse] FROM [SystemParameters]"))));
        QVERIFY(
            Query::isTrue(scalar(*db, QStringLiteral("SELECT [Diary_VP_Notes] FROM [SystemParameters]"))));
        QCOMPARE(scalar(*db, QStringLiteral("SELECT [AbsenceHolidayWarning] FROM [SystemParameters]")),
                 QStringLiteral("10"));
        QVERIFY(scalar(*db, QStringLiteral("SELECT [AbsencesUpdated] FROM [SystemParameters]")).isNull());
        QCOMPARE(count(*db, QStringLiteral("SELECT COUNT(*) FROM [CompanyDetails]")), 0);

        QVERIFY(Query::column(*db, QStringLiteral("SELECT [keyfield] FROM [v-title]"))
                    .contains(QStringLiteral("Mr")));
        QVERIFY(Query::column(*db, QStringLiteral("SELECT [keyfield] FROM [v-period]"))
                    .contains(QStringLiteral("Monthly")));
    }

    // Code lists are read by position (code, then [InUse]), and a few sets are opened on
    // "SELECT *" and take their columns by position.
    void columnsStandWhereTheSetsReadThem_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("leading");
        QTest::addColumn<int>("total");
        auto row = [](const char* table, const QString& leading, int total) {
            QTest::newRow(table) << QString::fromLatin1(table) << leading.split(QLatin1Char(',')) << total;
        };
        row("Users", QStringLiteral("Initials,UserName,Password,Profile,SecLevel"), 5);
        row("v-profile", QStringLiteral("Profile,ProfileDesc,Total,Salary,Main"), 107);
        row("SystemParameters", QStringLiteral("PayrollInUse,VTAnalysisCode1Mandatory"), 14);
        row("CompanyDetails", QStringLiteral("Address1,Address2,Address3,Address4,Address5,Postcode"), 10);
        row("ValidAnalysisCode1", QStringLiteral("AnalysisCode1,InUse"), 2);
        row("ValidBudgetHolder", QStringLiteral("BudgetHolder,InUse"), 2);
        row("ValidVRRejectionReason", QStringLiteral("RejectionReason,InUse"), 2);
        row("validVRProvider", QStringLiteral("Provider,InUse,Telephone,Fax,Email"), 12);
        row("UserDef", QStringLiteral("Field,DialogID,Type,Title"), 4);
        row("version", QStringLiteral("version"), 1);
        row("Employee", QStringLiteral("empid,Surname,Firstname,Middle Names,title,dob"), 125);
        row("Employee2", QStringLiteral("empid,SurgeryAddress3,SurgeryPostcode,MedicalNotes"), 19);
        row("e-jobs",
            QStringLiteral("empid,datefrom,dateto,position,period,notes,changereason,pay,HoursPerWeek,"
                           "Shift,SalaryBand"),
            26);
        row("e-payhist", QStringLiteral("empid,datefrom,dateto,notes,changereason,pay,GradeCode,period"), 23);
        row("e-hols", QStringLiteral("empid,Profile,YearNo,StartDate,EndDate,Taken,Nar"), 7);
        row("DelegatePlace", QStringLiteral("DiariedCourseID,EmployeeID,Notes,Status"), 4);
        row("DiariedCourse",
            QStringLiteral("DiariedCourseID,CourseCode,Description,StartDate,EndDate,Duration,"
                           "Internal,Provider,TrainerName,MaximumPlaces,MinimumPlaces,Location,"
                           "Status,Notes,Type"),
            15);
        row("Applicant", QStringLiteral("ApplicantID,VacancyRef,Post,Surname,Forename"), 78);
        row("EARProperties", QStringLiteral("UserID,StartOfWeek,StartMonth"), 18);
    }

    void columnsStandWhereTheSetsReadThem()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, leading);
        QFETCH(int, total);
        auto db = TestDb::openWithSchema();
        const QStringList names = Query::columnNames(*db, table);
        QCOMPARE(names.size(), total);
        // Spelling is checked elsewhere; here only the order counts.
        QCOMPARE(names.mid(0, leading.size()).join(QLatin1Char(',')).toLower(),
                 leading.join(QLatin1Char(',')).toLower());
    }

    // The designed fields of the employee record bind by position in this column list.
    void employeeColumnsOfTheDesignedFields()
    {
        auto db = TestDb::openWithSchema();
        const QStringList names = Query::columnNames(*db, QStringLiteral("Employee"));
        QCOMPARE(names.indexOf(QStringLiteral("leavenotes")), names.indexOf(QStringLiteral("leavereas")) + 1);
        QCOMPARE(names.indexOf(QStringLiteral("PayrollNo")),
                 names.indexOf(QStringLiteral("FixedTermEndDate")) + 1);
        QCOMPARE(names.indexOf(QStringLiteral("Password")), names.indexOf(QStringLiteral("KnownAs")) + 1);
        QCOMPARE(names.indexOf(QStringLiteral("Initials")),
                 names.indexOf(QStringLiteral("SurgeryTelephone")) + 1);
        QCOMPARE(names.last(), QStringLiteral("HolProfile"));
    }

    // Names are matched without regard to case and written back in the one spelling the
    // schema gives them, so no name may be spelt two ways.
    void everyNameHasOneSpelling()
    {
        auto db = TestDb::openWithSchema();
        QHash<QString, QString> spelling;
        QStringList clashes;
        const QStringList tables = Query::tableNames(*db);
        QVERIFY(tables.contains(QStringLiteral("e-jobs")));
        auto note = [&](const QString& name) {
            const QString key = name.toLower();
            if (spelling.contains(key) && spelling.value(key) != name)
                clashes << spelling.value(key) + QLatin1Char('/') + name;
            spelling.insert(key, name);
        };
        for (const QString& table : tables) {
            note(table);
            for (const QString& column : Query::columnNames(*db, table))
                note(column);
        }
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QStringLiteral(", "))));
    }

    void textComparesWithoutCase()
    {
        auto db = TestDb::openWithSchema();
        db->ExecuteSQL(
            QStringLiteral("INSERT INTO [v-dept] ([DeptCode], [DeptDesc]) VALUES ('Sales', 'Sales Team')"));
        QCOMPARE(count(*db, QStringLiteral("SELECT COUNT(*) FROM [v-dept] WHERE [DeptCode] = 'SALES'")), 1);
        QCOMPARE(count(*db, QStringLiteral("SELECT COUNT(*) FROM [v-dept] WHERE [DeptDesc] = 'sales team'")),
                 1);
        // A code differing only in case is the same code.
        QVERIFY_THROWS_EXCEPTION(CDBException, db->ExecuteSQL(QStringLiteral(
                                                   "INSERT INTO [v-dept] ([DeptCode]) VALUES ('SALES')")));
    }

    void newRowsTakeTheirDefaults()
    {
        auto db = TestDb::openWithSchema();
        db->ExecuteSQL(QStringLiteral("INSERT INTO [v-dept] ([DeptCode]) VALUES ('X')"));
        db->ExecuteSQL(QStringLiteral("INSERT INTO [v-profile] ([Profile]) VALUES ('CLERK')"));
        db->ExecuteSQL(QStringLiteral("INSERT INTO [v-position] ([keyfield]) VALUES ('Clerk')"));
        QVERIFY(Query::isTrue(
            scalar(*db, QStringLiteral("SELECT [InUse] FROM [v-dept] WHERE [DeptCode] = 'X'"))));
        QCOMPARE(scalar(*db, QStringLiteral("SELECT [Total] FROM [v-profile]")), QStringLiteral("0"));
        QVERIFY(!Query::isTrue(scalar(*db, QStringLiteral("SELECT [PayrollInterface] FROM [v-profile]"))));
        QCOMPARE(scalar(*db, QStringLiteral("SELECT [reportsto] FROM [v-position]")), QStringLiteral(" "));
        QCOMPARE(scalar(*db, QStringLiteral("SELECT [shares] FROM [v-position]")), QStringLiteral("1"));
    }

    void createRefusesADatabaseWithTables()
    {
        auto db = TestDb::openEmpty();
        QVERIFY(!Schema::hasTables(*db));
        db->ExecuteSQL(QStringLiteral("CREATE TABLE [Other] ([Id] LONG)"));
        QVERIFY(Schema::hasTables(*db));
        QVERIFY_THROWS_EXCEPTION(CDBException,
                                 Schema::create(*db, {QStringLiteral("PW"), QStringLiteral("Org")}));
        QCOMPARE(count(*db, QStringLiteral("SELECT COUNT(*) FROM [Other]")), 0);
        QVERIFY_THROWS_EXCEPTION(CDBException, db->ExecuteSQL(QStringLiteral("SELECT * FROM [version]")));

        auto created = TestDb::openWithSchema();
        QVERIFY_THROWS_EXCEPTION(CDBException,
                                 Schema::create(*created, {QStringLiteral("PW"), QStringLiteral("Org")}));
        QCOMPARE(count(*created, QStringLiteral("SELECT COUNT(*) FROM [version]")), 1);
        QCOMPARE(count(*created, QStringLiteral("SELECT COUNT(*) FROM [Users]")), 1);
    }

    void createRefusesAnEmptyPassword()
    {
        auto db = TestDb::openEmpty();
        QVERIFY_THROWS_EXCEPTION(CDBException, Schema::create(*db, {QString(), QStringLiteral("Org")}));
        QVERIFY(!Schema::hasTables(*db));
    }

    void statementsOfScripts_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("statements");
        QTest::newRow("comments and blank lines dropped")
            << QStringLiteral("-- heading\n\nCREATE TABLE [a] ([x] LONG);\n  -- note\nDROP TABLE [a];\n")
            << QStringList{QStringLiteral("CREATE TABLE [a] ([x] LONG)"), QStringLiteral("DROP TABLE [a]")};
        QTest::newRow("statement over several lines")
            << QStringLiteral("CREATE TABLE [a] (\n    [x] LONG,\n    [y] TEXT(5)\n);")
            << QStringList{QStringLiteral("CREATE TABLE [a] ( [x] LONG, [y] TEXT(5) )")};
        QTest::newRow("semicolon inside a line does not end it")
            << QStringLiteral("INSERT INTO [a] ([y]) VALUES ('a;b');\n")
            << QStringList{QStringLiteral("INSERT INTO [a] ([y]) VALUES ('a;b')")};
        QTest::newRow("last statement without semicolon")
            << QStringLiteral("DROP TABLE [a]") << QStringList{QStringLiteral("DROP TABLE [a]")};
    }

    void statementsOfScripts()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, statements);
        QCOMPARE(Schema::statementsOf(script), statements);
    }

    void statementsOfTheFunctionsFile_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("statements");
        const QString body =
            QStringLiteral("CREATE FUNCTION f() RETURNS int AS $$ SELECT 1; $$ LANGUAGE sql;\n");
        QTest::newRow("default separator, comment header dropped")
            << QStringLiteral("-- Access functions.\n;;\n") + body + QStringLiteral(";;\n") + body
            << QStringList{body.trimmed(), body.trimmed()};
        QTest::newRow("separator named in the header")
            << QStringLiteral("-- Statements are separated by a line holding only `/`.\n") + body +
                   QStringLiteral("/\n") + body + QStringLiteral("/\n-- end\n")
            << QStringList{
                   (QStringLiteral("-- Statements are separated by a line holding only `/`.\n") + body)
                       .trimmed(),
                   body.trimmed()};
    }

    void statementsOfTheFunctionsFile()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, statements);
        QCOMPARE(Schema::functionStatementsOf(script), statements);
    }
};

PERSONNEL_TEST(SchemaTest)
#include "tst_Schema.moc"
