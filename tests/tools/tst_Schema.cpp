/*
 * Builds test databases through TestDb and checks what Schema puts into them: the first rows, the
 * order, types and defaults of columns, the comparison of text, and the revision recorded for the
 * definition. Tests that need a database open their own inside the slot, so they can insert rows
 * or drop tables and still count on the starting state. Much of the checking is by column
 * position, because the program binds several sets by number and not by name. Other slots run the
 * statements of the maintenance screens to see that their names resolve, provoke the refusals of
 * Schema::create, and feed small scripts to the two statement splitters, which need no database.
 */
#include "DBException.h"
#include "Database.h"
#include "PasswordHash.h"
#include "Query.h"
#include "Schema.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QHash>
#include <QRegularExpression>
#include <QTest>
#include <sqlext.h>

using Query::count;
using Query::scalar;

// Qt Test runs the private slots in the order they are declared. A slot ending in _data is not a
// test itself: it fills the rows for the slot of the same name without the suffix, which then runs
// once for each row and reads its values with QFETCH. The column names given to addColumn must
// therefore match the QFETCH names exactly, and so must the types.
class SchemaTest : public QObject
{
    Q_OBJECT

private slots:
    // Reads back what Schema::create writes besides the tables. A new database must be usable at
    // once, with a version, an organisation, one administrator and one row of parameters.
    void createWritesTheFirstRows()
    {
        auto db = TestDb::openWithSchema();
        QCOMPARE(Query::column(*db, QStringLiteral("SELECT [version] FROM [version]")),
                 QStringList{Schema::programVersion()});
        // The version is also held against a literal, because the comparison above takes both
        // sides from the program and would pass for whatever value programVersion() returns. A new
        // program version has to be entered here too.
        QCOMPARE(Schema::programVersion(), QStringLiteral("5.1"));
        QCOMPARE(Query::column(*db, QStringLiteral("SELECT [OrganisationName] FROM [Organisation]")),
                 QStringList{QStringLiteral("Test Organisation Ltd")});

        QCOMPARE(count(*db, QStringLiteral("SELECT COUNT(*) FROM [Users]")), 1);
        // An Argon2 hash carries its own salt, so the stored text cannot be compared with a fixed
        // string. The prefix proves the algorithm, and verifyPassword proves that the hash belongs
        // to the password.
        const QString hash =
            scalar(*db, QStringLiteral("SELECT [Password] FROM [Users] WHERE [Initials] = 'ADMIN'"));
        QVERIFY(hash.startsWith(QLatin1String("$argon2id$")));
        QVERIFY(verifyPassword(hash, QStringLiteral("ADMIN")));
        // Passwords keep their case although text in the database compares without it. The check
        // must therefore be made against the hash in the program, not by an SQL comparison.
        QVERIFY(!verifyPassword(hash, QStringLiteral("admin")));
        QCOMPARE(scalar(*db, QStringLiteral("SELECT [SecLevel] FROM [Users] WHERE [Initials] = 'ADMIN'")),
                 QStringLiteral("0"));
        // isEmpty() accepts both NULL and an empty string, so either may stand for an
        // administrator without a profile. The check of [AbsencesUpdated] further down uses
        // isNull() and is stricter: an empty string would fail there.
        QVERIFY(scalar(*db, QStringLiteral("SELECT [Profile] FROM [Users] WHERE [Initials] = 'ADMIN'"))
                    .isEmpty());
        // Without this row the administrator would be outside every employee's access.
        QCOMPARE(
            count(*db, QStringLiteral("SELECT COUNT(*) FROM [v-deptlocover] WHERE [Initials] = 'ADMIN' AND "
                                      "[DeptCode] = '<<ALL>>' AND [LocCode] = '<<ALL>>'")),
            1);

        // Exactly one row matters because the parameter reads that follow have no WHERE clause.
        // With a second row it would be left open which one they return.
        QCOMPARE(count(*db, QStringLiteral("SELECT COUNT(*) FROM [SystemParameters]")), 1);
        QVERIFY(Query::isTrue(scalar(*db, QStringLiteral("SELECT [PayrollInUse] FROM [SystemParameters]"))));
        QVERIFY(
            Query::isTrue(scalar(*db, QStringLiteral("SELECT [Diary_VP_Notes] FROM [SystemParameters]"))));
        QCOMPARE(scalar(*db, QStringLiteral("SELECT [AbsenceHolidayWarning] FROM [SystemParameters]")),
                 QStringLiteral("10"));
        QVERIFY(scalar(*db, QStringLiteral("SELECT [AbsencesUpdated] FROM [SystemParameters]")).isNull());
        // Company details start without a row, unlike the system parameters, so code that reads
        // them has to cope with an empty set in a new database.
        QCOMPARE(count(*db, QStringLiteral("SELECT COUNT(*) FROM [CompanyDetails]")), 0);

        // Only membership is tested for the prefilled lists, so further titles or periods can be
        // added to them without touching this test. Taking out 'Mr' or 'Monthly' breaks it.
        QVERIFY(Query::column(*db, QStringLiteral("SELECT [keyfield] FROM [v-title]"))
                    .contains(QStringLiteral("Mr")));
        QVERIFY(Query::column(*db, QStringLiteral("SELECT [keyfield] FROM [v-period]"))
                    .contains(QStringLiteral("Monthly")));
    }

    // Code lists are read by position (code, then [InUse]), and a few sets are opened on
    // "SELECT *" and take their columns by position.
    void columnsStandWhereTheSetsReadThem_data()
    {
        // Each row gives a table, the names its columns must begin with, and the number of columns
        // in the whole table. Where the first names are fewer than the total, as with 11 names for
        // the 26 columns of e-jobs, the order of the rest is not checked here.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("leading");
        QTest::addColumn<int>("total");
        // The table name serves as the row's tag as well, so a failure says which table it was.
        // Splitting is on commas alone, which keeps a name with a space whole: "Firstname,Middle
        // Names,title" gives three names.
        auto row = [](const char* table, const QString& leading, int total) {
            QTest::newRow(table) << QString::fromLatin1(table) << leading.split(QLatin1Char(',')) << total;
        };
        row("Users", QStringLiteral("Initials,UserName,Password,Profile,SecLevel"), 5);
        // The total is the two leading columns plus the 105 rights whose order
        // profileRightsStandInTheirBindOrder checks: 2 + 105 = 107. A new right changes the
        // figures in both tests.
        row("v-profile", QStringLiteral("Profile,ProfileDesc,Total,Salary,Main"), 107);
        row("SystemParameters", QStringLiteral("PayrollInUse,VTAnalysisCode1Mandatory"), 14);
        row("CompanyDetails", QStringLiteral("Address1,Address2,Address3,Address4,Address5,Postcode"), 10);
        row("ValidAnalysisCode1", QStringLiteral("AnalysisCode1,InUse"), 2);
        row("ValidBudgetHolder", QStringLiteral("BudgetHolder,InUse"), 2);
        row("ValidVRRejectionReason", QStringLiteral("RejectionReason,InUse"), 2);
        row("validVRProvider", QStringLiteral("Provider,InUse,Telephone,Fax,Email"), 12);
        row("UserDef", QStringLiteral("Field,DialogID,Type,Title"), 4);
        row("version", QStringLiteral("version"), 1);
        // The 125 here is the same count that employeeColumnsServeBothLists splits up: 119 bound
        // columns and 6 unbound ones. A column added to Employee has to be entered in both places,
        // and in PIEmployee as well.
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
        row("Employee_TrainingNeed",
            QStringLiteral("EmployeeID,TrainingNeed,CourseCode,TargetDate,Status,Narrative"), 6);
        row("EARProperties", QStringLiteral("UserID,StartOfWeek,StartMonth"), 18);
    }

    void columnsStandWhereTheSetsReadThem()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, leading);
        QFETCH(int, total);
        auto db = TestDb::openWithSchema();
        const QStringList names = Query::columnNames(*db, table);
        // The count catches a column added or removed behind the leading ones, which the
        // comparison of names below cannot see. It also comes first because a failed QCOMPARE
        // leaves the slot, so a wrong total is reported before a wrong order.
        QCOMPARE(names.size(), total);
        // Spelling is checked elsewhere; here only the order counts.
        QCOMPARE(names.mid(0, leading.size()).join(QLatin1Char(',')).toLower(),
                 leading.join(QLatin1Char(',')).toLower());
    }

    // The profile set binds its rights by position: 27 three-state levels and 78 yes/no
    // switches, in this order after [Profile] and [ProfileDesc].
    void profileRightsStandInTheirBindOrder()
    {
        // A leading '#' marks a three-state level.
        const QStringList rights =
            QStringLiteral(
                "#Total,Salary,#Main,#Address,#NOK,#Medical,#Work,#Job,#SalaryHistory,#Picture,#Grievance,"
                "#Note,#Training,#Qualifications,#Leaver,#Holiday,#Document,#Bank,#BlankPage1,#Benefit,"
                "#Benefit2,#Appraisal,#Absence,#Car,#Disciplinary,NewEmployee,DeleteEmployee,Password,User,"
                "Table,HolidayCard,Diary_Personnel,Diary_Access,PhoneList,Emergency,BenefitList,PayList,"
                "CarList,LeaverList,LOSList,TrainingList,NoteList,AbsenceList,ProfileMaint,ReportWriter,"
                "UserReports,HolYearPlanner,AttendanceRecord,ScreenDesigner,EmploymentDetailsReport,"
                "ManagementReport,AttendanceReport,EmployeeDetailsReport,GlobalPayChange,PayrollInterface,"
                "OrgPlusExport,BlankPage2,BlankPage3,BlankPage4,GenderMixReport,EthnicReport,DisabledReport,"
                "AbsenceSummaryReport,AbsenceSummaryByReasonReport,AgeProfileReport,StaffTurnoverReport,"
                "GrievReport,DiscipReport,GrievSummaryReport,DiscipSummaryReport,LeaverAnalysisSummaryReport,"
                "SkillsMatchingReport,QualificationsReport,JobHistoryReport,PhoneListByDeptLoc,"
                "HolidayCardReport,HolidayListByEmployee,HolidayListByDate,VeltroAnswers,GenderMixChart,"
                "GenderMixDLChart,EthnicChart,EthnicDLChart,EthnicMixChart,DisabledChart,DisabledDLChart,"
                "AgeChart,Post,PostSummary,PersonnelMailMerge,#TrainingNeeds,#TrainingProfiles,#TrainingTABS,"
                "OtherVeltroTrainingScreens,TrainingDetailsReport,TrainingNeedsReport,StandardCoursesReport,"
                "CourseBookingReport,TrainingBudgetReport,CostAnalysisSummaryReport,CostDetailReport,"
                "CourseDelegatesReport,StandardTrainingNeedsReport,OpenEndedAbsencesReport,"
                "OpenEndedAbsencesConflict")
                .split(QLatin1Char(','));
        // These two checks test the list above, not the schema: 27 levels and 78 switches make
        // 105. A name lost or a '#' forgotten while editing is reported here, before it can look
        // like a fault in the table.
        QCOMPARE(rights.size(), 105);
        QCOMPARE(rights.filter(QRegularExpression(QStringLiteral("^#"))).size(), 27);

        auto db = TestDb::openWithSchema();
        const auto columns = db->GetColumns(QStringLiteral("v-profile"));
        // The sizes must agree before the loop, which reaches columns.at(i + 2) for each right.
        // With fewer columns that access would run past the end of the list.
        QCOMPARE(columns.size(), 2 + rights.size());
        QCOMPARE(columns.at(0).name.toLower(), QStringLiteral("profile"));
        QCOMPARE(columns.at(1).name.toLower(), QStringLiteral("profiledesc"));
        // The right at index i stands in the column at index i + 2, behind [Profile] and
        // [ProfileDesc]: "Total" at 0 belongs to column 2, "Salary" at 1 to column 3. The failure
        // message counts rights from 1, so it would call "Salary" right 2.
        for (qsizetype i = 0; i < rights.size(); ++i) {
            const bool level = rights.at(i).startsWith(QLatin1Char('#'));
            const QString name = level ? rights.at(i).mid(1) : rights.at(i);
            const auto& column = columns.at(i + 2);
            QVERIFY2(
                column.name.compare(name, Qt::CaseInsensitive) == 0,
                qPrintable(QStringLiteral("right %1: %2, expected %3").arg(i + 1).arg(column.name, name)));
            // Works in both directions: a right marked '#' must be an SQL_INTEGER column, and an
            // unmarked one must not be. A switch turned into an integer fails just as a level
            // turned into a yes/no column does.
            QVERIFY2((column.sqlType == SQL_INTEGER) == level, qPrintable(name));
        }
    }

    // The employee set binds 119 columns; the designed fields address 124 by number, the
    // same order without [leavenotes] and with the six columns no set binds.
    void employeeColumnsServeBothLists()
    {
        auto db = TestDb::openWithSchema();
        const QStringList names = Query::columnNames(*db, QStringLiteral("Employee"));
        const QStringList unbound{QStringLiteral("PayrollNo"),
                                  QStringLiteral("PayrollSystem"),
                                  QStringLiteral("Password"),
                                  QStringLiteral("PasswordExpiryDate"),
                                  QStringLiteral("PasswordExpiryAttempts"),
                                  QStringLiteral("Initials")};
        // Takes the unbound names out of a copy and leaves the order of the others alone, which
        // gives the list the set binds: 125 - 6 = 119. removeOne returns false for a name it does
        // not find and compares case exactly, so the loop also proves that each of the six exists
        // in this spelling.
        QStringList bound = names;
        for (const QString& name : unbound)
            QVERIFY2(bound.removeOne(name), qPrintable(name));
        QCOMPARE(bound.size(), 119);
        QCOMPARE(bound.mid(0, 8).join(QLatin1Char(',')).toLower(),
                 QStringLiteral("empid,surname,firstname,middle names,title,dob,status,sex"));
        // Positions here count from 0 within the reduced list, so 32 means the 33rd bound column.
        // These are sample points along the list: a column moved across one of them shifts the
        // index, even though the total stays at 119.
        QCOMPARE(bound.indexOf(QStringLiteral("leavenotes")), 32);
        QCOMPARE(bound.indexOf(QStringLiteral("FixedTermEndDate")), 86);
        QCOMPARE(bound.indexOf(QStringLiteral("SurgeryTelephone")), 99);
        // Index 115 starts the last four of the 119 columns, 115 to 118. Together with the first
        // eight this pins both ends of the bound list.
        QCOMPARE(bound.mid(115).join(QLatin1Char(',')),
                 QStringLiteral("SurgeryTelephone2,PayrollID,IncludeInPayroll,HolProfile"));

        // The designed list slots the unbound columns in beside their neighbours.
        QCOMPARE(names.indexOf(QStringLiteral("PayrollNo")),
                 names.indexOf(QStringLiteral("FixedTermEndDate")) + 1);
        // indexOf returns -1 for a name it does not find, and -1 + 1 would be 0. That is the place
        // of [empid], so a neighbour that is not there cannot make these comparisons pass.
        QCOMPARE(names.indexOf(QStringLiteral("Password")), names.indexOf(QStringLiteral("KnownAs")) + 1);
        QCOMPARE(names.indexOf(QStringLiteral("Initials")),
                 names.indexOf(QStringLiteral("SurgeryTelephone")) + 1);
        // The second list comes from the full one and not from the bound one, because it keeps the
        // six unbound columns and lacks only [leavenotes]: 125 - 1 = 124. The result of removeOne
        // is not tested here, but the size check below would show a name that was not found.
        QStringList designed = names;
        designed.removeOne(QStringLiteral("leavenotes"));
        QCOMPARE(designed.size(), 124);
        QCOMPARE(designed.first(), QStringLiteral("empid"));
        QCOMPARE(designed.last(), QStringLiteral("HolProfile"));
    }

    // The employee set is opened on the payroll snapshot as well, and the export compares
    // the two rows column by column.
    void thePayrollSnapshotHasTheEmployeeColumns()
    {
        auto db = TestDb::openWithSchema();
        const auto employee = db->GetColumns(QStringLiteral("Employee"));
        const auto snapshot = db->GetColumns(QStringLiteral("PIEmployee"));
        // The loop walks the employee columns and uses the same index in the snapshot, so equal
        // sizes have to be established first.
        QCOMPARE(snapshot.size(), employee.size());
        for (qsizetype i = 0; i < employee.size(); ++i) {
            const QString where = QStringLiteral("column %1, %2").arg(i + 1).arg(employee.at(i).name);
            // Spelling is compared with case here, more strictly than in the order tests. Type,
            // size and nullability must match as well, since a value copied from one table has to
            // fit the other unchanged and a row-by-row comparison must not differ because of the
            // column itself.
            QVERIFY2(snapshot.at(i).name == employee.at(i).name, qPrintable(where));
            QVERIFY2(snapshot.at(i).sqlType == employee.at(i).sqlType, qPrintable(where));
            QVERIFY2(snapshot.at(i).size == employee.at(i).size, qPrintable(where));
            QVERIFY2(snapshot.at(i).nullable == employee.at(i).nullable, qPrintable(where));
        }
        QCOMPARE(db->primaryKey(QStringLiteral("PIEmployee")), db->primaryKey(QStringLiteral("Employee")));

        // A snapshot row starts from its id alone, so the defaults must match too.
        for (const char* table : {"Employee", "PIEmployee"})
            db->ExecuteSQL(QStringLiteral("INSERT INTO [%1] ([empid]) VALUES (7)").arg(QLatin1String(table)));
        // Collects one text for each table in the order of the loop: index 0 is Employee and index
        // 1 is PIEmployee. Both rows have the id 7, so a difference between the texts can only
        // come from a default.
        QStringList rows;
        for (const char* table : {"Employee", "PIEmployee"}) {
            OdbcStatement st(*db);
            // The statement goes straight to the ODBC statement object here, so it is passed
            // through rewrite() by hand first.
            st.execDirect(db->rewrite(QStringLiteral("SELECT * FROM [%1]").arg(QLatin1String(table))));
            QVERIFY(st.fetch());
            QStringList values;
            // ODBC numbers result columns from 1, so the loop starts there and includes the last
            // number.
            for (SQLSMALLINT c = 1; c <= st.numResultCols(); ++c) {
                const QString value = st.getText(static_cast<SQLUSMALLINT>(c));
                // NULL is written out as a word because a null QString would otherwise be joined
                // as empty text. A column defaulting to NULL in one table and to an empty string
                // in the other would then look the same.
                values << (value.isNull() ? QStringLiteral("NULL") : value);
            }
            rows << values.join(QLatin1Char('|'));
        }
        QCOMPARE(rows.at(1), rows.at(0));
    }

    // Statements the maintenance screens run against other subsystems' tables, mostly the
    // checks that keep a code in use from being deleted; each must find its columns.
    void statementsOfTheMaintenanceScreensRun_data()
    {
        QTest::addColumn<QString>("sql");
        // The values are placeholders that need not match a row, since the tables are nearly
        // empty. What counts is that each table and column name resolves and that the dialect is
        // accepted, including bracketed names, #...# dates and FALSE. A statement changed on a
        // screen should be changed here as well.
        const char* const statements[] = {
            "SELECT * FROM [Users] where [Users].Initials = 'X' and [Users].Password = 'X'",
            "SELECT * FROM [Users] where [Users].profile = 'X'",
            "SELECT * FROM [v-profile] where [v-profile].profile = 'X'",
            "SELECT * FROM [v-notesprofile] where [v-notesprofile].profile = 'X' and "
            "[v-notesprofile].notescat = 'X'",
            "SELECT * FROM [v-deptlocover] where [v-deptlocover].initials = 'X'",
            "SELECT * FROM [Action_Diary_Personnel] WHERE [Action_Diary_Personnel].[UserID] = 'X'",
            "SELECT * FROM [EARProperties] WHERE [UserID] = 'X'",
            "SELECT * FROM [Action_Diary_Access] WHERE [Action_Diary_Access].[UserID] = 'X' OR "
            "[Action_Diary_Access].[Diary] = 'X'",
            "SELECT * FROM [UserDef] where [UserDef].DialogID = 274 and [UserDef].Type = 'T'",
            "SELECT * FROM [employee] where [employee].title = 'X' or [employee].employtype = 'X' or "
            "[employee].ethnic = 'X' or [employee].hometype = 'X' or [employee].leavereas = 'X' or "
            "[employee].nationality = 'X' or [employee].religion = 'X' or [employee].status = 'X'",
            "SELECT * FROM [employee] WHERE [employee].NOK1Rel = 'X' OR NOK2Rel = 'X'",
            "SELECT * FROM [e-discipline] WHERE [e-discipline].ActType = 'X'",
            "SELECT * FROM [e-jobs] where [e-jobs].period = 'X'",
            "SELECT * FROM [v-profileheader] where [v-profileheader].frequency = 'X'",
            "SELECT * FROM [v-salarygrade] where [v-salarygrade].PayPeriod = 'X'",
            "SELECT * FROM [e-notes] where [e-notes].ncat = 'X'",
            "SELECT * FROM [e-benefit] where [e-benefit].bencode = 'X'",
            "SELECT * FROM [e-absence] where [e-absence].absreason = 'X'",
            "SELECT * FROM [e-qualifications] where [e-qualifications].Grade = 'X'",
            "SELECT * FROM [v-holyear] where [v-holyear].Profile = 'X'",
            "SELECT * FROM [employee] where [employee].deptcode = 'X' or [employee].loccode = 'X'",
            "SELECT * FROM [v-deptlocover] where [v-deptlocover].deptcode = 'X' or "
            "[v-deptlocover].loccode = 'X'",
            "SELECT COUNT(*) FROM [Vacancy] WHERE [Department] = 'X' OR [Location] = 'X' OR "
            "[SalaryBand] = 'X'",
            "SELECT * FROM [e-jobs] WHERE [e-jobs].Position = 'X' OR [e-jobs].SalaryBand = 'X' OR "
            "[e-jobs].Shift = 'X'",
            "SELECT COUNT(*) AS [Total] FROM [e-jobs], [Employee] WHERE [e-jobs].[empid] <> 1 AND "
            "[e-jobs].[position] = 'X' AND [Employee].[EmpID] = [e-jobs].[EmpID] AND "
            "[Employee].[Left] = FALSE AND ([e-jobs].[datefrom] <= #2024-05-01# AND "
            "([e-jobs].[DateTo] >= #2024-05-01# OR [e-jobs].[DateTo] IS NULL))",
            "SELECT * FROM [e-payhist] where [e-payhist].GradeCode = 'X'",
            "SELECT * FROM [e-qualifications] where [e-qualifications].QualCode = 'X' or "
            "[e-qualifications].SubjectCode = 'X'",
            "SELECT BudgetHolder FROM DiariedCourse_Cost WHERE AnalysisCode1 = 'X' OR AnalysisCode2 = 'X' "
            "OR CostType = 'X'",
            "SELECT BudgetHolder FROM DelegatePlace_Cost WHERE AnalysisCode1 = 'X' OR AnalysisCode2 = 'X' "
            "OR CostType = 'X'",
            "SELECT * FROM DiariedCourse_CourseAction WHERE CourseAction = 'X'",
            "SELECT * FROM DelegatePlace_DelegateAction WHERE DelegateAction = 'X'",
            "SELECT * FROM TrainingBudget WHERE BudgetHolder = 'X' OR BudgetType = 'X' OR BudgetYear = 'X'",
            "SELECT StartDate FROM ValidBudgetYear WHERE #2024-04-01 00:00:00# <= EndDate AND "
            "#2024-04-01 00:00:00# >= StartDate AND NOT BudgetYear = 'X'",
            "SELECT * FROM ValidBudgetYearPeriod WHERE BudgetYear = 'X' ORDER BY EndDate",
            "SELECT [CostID] FROM [Vacancy_Cost] WHERE [AnalysisCode1] = 'X' OR [AnalysisCode2] = 'X' OR "
            "[CostType] = 'X'",
            "SELECT [CostID] FROM [Applicant_Cost] WHERE [AnalysisCode1] = 'X' OR [AnalysisCode2] = 'X' OR "
            "[CostType] = 'X'",
            "SELECT [ApplicantID] FROM [Applicant] WHERE [RejectionReason] = 'X'",
            "SELECT COUNT(*) FROM [Vacancy_Advert] WHERE [Provider] = 'X'",
        };
        // The statement's own text is the tag of its row, so a failing run shows the SQL without a
        // further lookup.
        for (const char* sql : statements)
            QTest::newRow(sql) << QString::fromLatin1(sql);
    }

    void statementsOfTheMaintenanceScreensRun()
    {
        QFETCH(QString, sql);
        auto db = TestDb::openWithSchema();
        // The result is dropped on purpose: the test passes if the statement runs without an
        // exception, and an empty result is as good as a full one.
        Query::column(*db, sql);
    }

    // Budget periods are written with the end date in the year/month/day form.
    void budgetPeriodsAreWrittenAsTheSheetWritesThem()
    {
        auto db = TestDb::openWithSchema();
        db->ExecuteSQL(QStringLiteral("INSERT INTO ValidBudgetYear (BudgetYear, Periods, StartDate, EndDate) "
                                      "VALUES ('2024/25', 1, #2024-04-01 00:00:00#, #2025-03-31 00:00:00#)"));
        db->ExecuteSQL(QStringLiteral("INSERT INTO ValidBudgetYearPeriod (BudgetYear, Period, EndDate) "
                                      "VALUES ('2024/25', 1, #2025/03/31#)"));
        // The date was written with slashes and no time, and is read back with hyphens and
        // midnight: #2025/03/31# becomes 2025-03-31 00:00:00. Both ways of writing a date must
        // therefore lead to the same stored form.
        QCOMPARE(scalar(*db, QStringLiteral("SELECT EndDate FROM ValidBudgetYearPeriod WHERE BudgetYear = "
                                            "'2024/25' AND Period = 1")),
                 QStringLiteral("2025-03-31 00:00:00"));
    }

    // Names are matched without regard to case and written back in the one spelling the
    // schema gives them, so no name may be spelt two ways.
    void everyNameHasOneSpelling()
    {
        auto db = TestDb::openWithSchema();
        QHash<QString, QString> spelling;
        QStringList clashes;
        const QStringList tables = Query::tableNames(*db);
        // Guards against an empty success: if tableNames() returned nothing, the loop below would
        // find no clash and the test would pass without having looked at a name.
        QVERIFY(tables.contains(QStringLiteral("e-jobs")));
        // Files each name under its lower-case form and reports a second spelling of it. If
        // "EmpID" came first and "empid" later, the key "empid" would be found with another value
        // and "EmpID/empid" would be noted.
        auto note = [&](const QString& name) {
            const QString key = name.toLower();
            if (spelling.contains(key) && spelling.value(key) != name)
                clashes << spelling.value(key) + QLatin1Char('/') + name;
            // The newest spelling replaces the older one, so each name is compared with the one
            // met just before it. A single odd spelling between two regular ones is therefore
            // listed twice, once in each direction.
            spelling.insert(key, name);
        };
        // Tables and columns go into the same hash, because a name is matched by its text and not
        // by its kind. The table [version] and its column [version], for example, have to be spelt
        // alike.
        for (const QString& table : tables) {
            note(table);
            for (const QString& column : Query::columnNames(*db, table))
                note(column);
        }
        // Clashes are gathered over the whole schema and shown together, so one run gives the full
        // list to correct.
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QStringLiteral(", "))));
    }

    // Covers the code column and the plain description column, so that comparing without case is
    // not a property of the key alone. The row itself keeps the spelling it was inserted with in
    // the statement.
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

    // Inserts rows that name nothing but their key and reads other columns back. Besides fixing
    // the values, this requires that the columns left out either have a default or accept NULL, or
    // the inserts would fail.
    void newRowsTakeTheirDefaults()
    {
        auto db = TestDb::openWithSchema();
        db->ExecuteSQL(QStringLiteral("INSERT INTO [v-dept] ([DeptCode]) VALUES ('X')"));
        db->ExecuteSQL(QStringLiteral("INSERT INTO [v-profile] ([Profile]) VALUES ('CLERK')"));
        db->ExecuteSQL(QStringLiteral("INSERT INTO [v-position] ([keyfield]) VALUES ('Clerk')"));
        QVERIFY(Query::isTrue(
            scalar(*db, QStringLiteral("SELECT [InUse] FROM [v-dept] WHERE [DeptCode] = 'X'"))));
        // The reads from [v-profile] and [v-position] have no WHERE clause and so rely on the row
        // inserted above being the one returned. A new profile grants nothing by default: its
        // level is 0 and its switch is off.
        QCOMPARE(scalar(*db, QStringLiteral("SELECT [Total] FROM [v-profile]")), QStringLiteral("0"));
        QVERIFY(!Query::isTrue(scalar(*db, QStringLiteral("SELECT [PayrollInterface] FROM [v-profile]"))));
        // The default is a single space, neither NULL nor an empty string. Code that tests this
        // column for being empty has to allow for the space.
        QCOMPARE(scalar(*db, QStringLiteral("SELECT [reportsto] FROM [v-position]")), QStringLiteral(" "));
        QCOMPARE(scalar(*db, QStringLiteral("SELECT [shares] FROM [v-position]")), QStringLiteral("1"));
    }

    // A revision stands for one definition of the tables: whoever changes a script of them
    // gives the program a new revision, with the checksum below, and teaches the upgrade to
    // bring a database of the last revision up to it; a new database has that revision.
    void theTablesAreTheOnesTheirRevisionWasRecordedFor()
    {
        // The message is written for whoever changed a script, and carries the checksum to record.
        // Were the current revision 7, both places marked %1 would show 7 and %2 would show 8,
        // since arg() replaces every occurrence of the lowest marker.
        QVERIFY2(Schema::definitionChecksum() == Schema::revisionChecksum(),
                 qPrintable(QStringLiteral("The tables' definition changed since revision %1 was recorded: give the "
                                           "program revision %2 with the checksum %3, and the upgrade what makes a "
                                           "database of revision %1 so.")
                                .arg(Schema::revision())
                                .arg(Schema::revision() + 1)
                                .arg(QString::fromLatin1(Schema::definitionChecksum()))));
        auto db = TestDb::openWithSchema();
        QCOMPARE(Schema::storedRevision(*db), Schema::revision());
        QCOMPARE(count(*db, QStringLiteral("SELECT COUNT(*) FROM [SchemaRevision]")), 1);
        // A database without the revision table must be read as revision 0 instead of causing an
        // error. The table is dropped last because the checks above need it.
        db->ExecuteSQL(QStringLiteral("DROP TABLE [SchemaRevision]"));
        QCOMPARE(Schema::storedRevision(*db), 0);
    }

    void createRefusesADatabaseWithTables()
    {
        auto db = TestDb::openEmpty();
        QVERIFY(!Schema::hasTables(*db));
        // A single table that has nothing to do with the program is enough for the database to
        // count as occupied.
        db->ExecuteSQL(QStringLiteral("CREATE TABLE [Other] ([Id] LONG)"));
        QVERIFY(Schema::hasTables(*db));
        QVERIFY_THROWS_EXCEPTION(CDBException,
                                 Schema::create(*db, {QStringLiteral("PW"), QStringLiteral("Org")}));
        // The refusal must leave the database as it was: [Other] is still there, and the query for
        // [version] fails because none of the program's tables has been created.
        QCOMPARE(count(*db, QStringLiteral("SELECT COUNT(*) FROM [Other]")), 0);
        QVERIFY_THROWS_EXCEPTION(CDBException, db->ExecuteSQL(QStringLiteral("SELECT * FROM [version]")));

        // The same refusal has to hold for a database that already has the schema. A second
        // create() that got through to its inserts would show up as two rows in [version] or
        // [Users].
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
        // The refused call must leave no tables behind. Otherwise a second attempt with a proper
        // password would be turned down as well, because create() refuses a database with tables.
        QVERIFY(!Schema::hasTables(*db));
    }

    // The cases fix the rules for plain scripts: a semicolon at the end of a line closes a
    // statement and is removed, comment lines go even when indented, and text left at the end
    // still counts as a statement.
    void statementsOfScripts_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("statements");
        QTest::newRow("comments and blank lines dropped")
            << QStringLiteral("-- heading\n\nCREATE TABLE [a] ([x] LONG);\n  -- note\nDROP TABLE [a];\n")
            << QStringList{QStringLiteral("CREATE TABLE [a] ([x] LONG)"), QStringLiteral("DROP TABLE [a]")};
        // Lines are trimmed and joined with one space, which is why the expected text has a space
        // after the opening bracket and before the closing one.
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

    // Function bodies contain semicolons of their own, so this file is split at lines that hold
    // only a separator. The semicolon ending a statement stays part of it, unlike in statementsOf.
    void statementsOfTheFunctionsFile_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("statements");
        const QString body =
            QStringLiteral("CREATE FUNCTION f() RETURNS int AS $$ SELECT 1; $$ LANGUAGE sql;\n");
        // The first piece holds nothing but a comment and gives no statement, so the script yields
        // two entries and not three. They are compared with body.trimmed() because the line break
        // before each separator is not kept.
        QTest::newRow("default separator, comment header dropped")
            << QStringLiteral("-- Access functions.\n;;\n") + body + QStringLiteral(";;\n") + body
            << QStringList{body.trimmed(), body.trimmed()};
        // The header names `/` as the separator, which then replaces the default. No separator
        // stands between header and first function, so the comment remains part of the first
        // statement; the closing "-- end" is a piece of its own with only a comment and is
        // dropped.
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

// The class with Q_OBJECT is defined in a .cpp file, so the code moc generates for it has to be
// included here, after the full definition. Without that include the class's meta-object functions
// would be undefined when linking.
PERSONNEL_TEST(SchemaTest)
#include "tst_Schema.moc"
