/*
 * Builds the throwaway database a soak run works on and drops it again when it lives on a
 * PostgreSQL server. Create() makes the database, or names an SQLite file in the run's folder,
 * then lays the schema, the demo company and the soak's own users, courses, codes and documents
 * over it in one pass. The steps lean on each other: the shared employees are picked first, and
 * the clerks' holiday months and the seeded documents are then hung on that list. The connect
 * string and the employee list stay in the object, and the kept database name tells the destructor
 * whether there is a database to drop.
 */
#include "SoakDatabase.h"

#include "DBException.h"
#include "DataSource.h"
#include "Database.h"
#include "Demo.h"
#include "OdbcStatement.h"
#include "OleContainer.h"
#include "Schema.h"
#include "Settings.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <cstdio>

namespace {

constexpr int kCompany = 40;

} // namespace

// Only keeps its arguments; nothing is opened or made until Create().
SoakDatabase::SoakDatabase(bool postgres, const QString& folder) : m_postgres(postgres), m_folder(folder) {}

// The name is empty for an SQLite run and for a PostgreSQL run whose CREATE DATABASE never
// succeeded, so neither sends a drop. An SQLite file stays in its folder.
SoakDatabase::~SoakDatabase()
{
    if (m_name.isEmpty())
        return;
    try {
        CDatabase admin;
        // PostgreSQL refuses to drop the database a session is connected to, so the drop goes
        // through the server's own postgres database.
        admin.OpenEx(PostgresConnect(QStringLiteral("postgres")));
        // FORCE ends sessions still connected, such as one left by a user's program; without it a
        // single open connection would make the drop fail.
        admin.ExecuteSQL(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
    } catch (const CDBException& e) {
        // A destructor must not let the exception out, so a failed drop is reported with the
        // database's name, which is then left on the server to be dropped by hand.
        std::fprintf(stderr, "soak: could not drop %s: %s\n", qPrintable(m_name), qPrintable(e.m_strError));
    }
}

// Joins the local server, the port from the environment and the settings' login into a connect
// string; just the database name differs between callers. The port reads as 0 when the variable is
// unset or not a number.
QString SoakDatabase::PostgresConnect(const QString& database) const
{
    return DataSource::connectString(
        DataSource::postgresOptions(QStringLiteral("127.0.0.1"),
                                    qEnvironmentVariableIntValue("PERSONNEL_PG_PORT"), database),
        Settings::databaseUser(), Settings::databasePassword());
}

// Call it once per object: the employees found are appended to the list, and a second database
// name would replace the first. An exception part way leaves a PostgreSQL database half filled,
// which the destructor still drops.
void SoakDatabase::Create(int users, int sharedEmployees)
{
    if (m_postgres) {
        // The process id keeps two runs at the same time on one server apart: process 4711 works
        // on soak_4711. Ids are used again, so a database left under the same name by an earlier
        // run is dropped first.
        const QString name = QStringLiteral("soak_%1").arg(QCoreApplication::applicationPid());
        CDatabase admin;
        admin.OpenEx(PostgresConnect(QStringLiteral("postgres")));
        admin.ExecuteSQL(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
        // template0 is the server's untouched template, so objects someone added to template1 do
        // not turn up in the soak's tables.
        admin.ExecuteSQL(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0").arg(name));
        // Kept only once the database exists, because a name here is what makes the destructor
        // drop it.
        m_name = name;
        m_connect = PostgresConnect(name);
    } else {
        m_connect = DataSource::connectString(
            DataSource::sqliteOptions(QDir(m_folder).filePath(QStringLiteral("soak.sqlite"))));
    }
    CDatabase db;
    db.OpenEx(m_connect);
    Schema::CreateOptions options;
    options.adminPassword = QStringLiteral("ADMIN");
    options.organisationName = QStringLiteral("Soak Ltd");
    Schema::create(db, options);
    Demo::fill(db, kCompany);
    for (int user = 1; user <= users; ++user) {
        db.ExecuteSQL(
            QStringLiteral(
                "INSERT INTO [Users] ([Initials], [UserName], [SecLevel]) VALUES ('S%1', 'Soak user %1', 0)")
                .arg(user));
        db.ExecuteSQL(QStringLiteral("INSERT INTO [v-deptlocover] ([Initials], [DeptCode], [LocCode]) "
                                     "VALUES ('S%1', '<<ALL>>', '<<ALL>>')")
                          .arg(user));
    }
    {
        OdbcStatement st(db);
        // Text given straight to a statement is put through the rewriter first, since the
        // bracketed names and FALSE are written in the program's own SQL form.
        st.execDirect(db.rewriter().rewrite(QStringLiteral(
            "SELECT [empid] FROM [Employee] WHERE [left] = FALSE AND [FixedTermEndDate] IS NULL "
            "ORDER BY [empid]")));
        // The size is tested before the fetch, so no row is read beyond the number asked for.
        // Fewer matches simply give a shorter list.
        while (m_employees.size() < sharedEmployees && st.fetch())
            m_employees << st.getText(1).toLong();
    }
    // An empty list would make the IN () lists below invalid SQL and leave first() without an
    // element. Asking for 0 shared employees ends here too.
    if (m_employees.isEmpty())
        throw CDBException(QStringLiteral("The demo company has no current employee on an open-ended term."));
    QStringList ids;
    for (long empid : m_employees)
        ids << QString::number(empid);
    db.ExecuteSQL(QStringLiteral("UPDATE [e-jobs] SET [SalaryBand] = NULL WHERE [empid] IN (%1)")
                      .arg(ids.join(QLatin1Char(','))));
    // One department's officers: a global change over it reaches every shared employee.
    db.ExecuteSQL(
        QStringLiteral(
            "UPDATE [Employee] SET [DeptCode] = (SELECT [DeptCode] FROM [Employee] WHERE [empid] = %1) "
            "WHERE [empid] IN (%2)")
            .arg(m_employees.first())
            .arg(ids.join(QLatin1Char(','))));
    {
        // The clerks' profile's own holders: current employees on open-ended terms besides the
        // shared ones.
        QStringList holders;
        OdbcStatement st(db);
        st.execDirect(db.rewriter().rewrite(
            QStringLiteral("SELECT [empid] FROM [Employee] WHERE [left] = FALSE AND [FixedTermEndDate] IS NULL AND [empid] "
                           "NOT IN (%1) ORDER BY [empid] DESC")
                .arg(ids.join(QLatin1Char(',')))));
        // Taken from the highest empid down, while the shared employees came from the lowest up.
        // With too few employees left the list is short or empty, and an empty one skips the
        // update.
        while (holders.size() < kClerkProfileHolders && st.fetch())
            holders << st.getText(1);
        st.closeCursor();
        if (!holders.isEmpty())
            db.ExecuteSQL(QStringLiteral("UPDATE [Employee] SET [HolProfile] = '%1' WHERE [empid] IN (%2)")
                              .arg(ClerkProfile(), holders.join(QLatin1Char(','))));
        // The shared employees get rows for the clerks' months as well, though their own
        // HolProfile is left as it was.
        AddClerkProfile(db, ids + holders);
    }
    // Every current employee is paid through the payroll, under a number of his own.
    {
        // The ids are all read and the cursor closed before the first update, so the table is not
        // changed under an open read. The number is the empid with a P before it, which makes it
        // unique: employee 17 gets P17.
        QList<long> all;
        OdbcStatement st(db);
        st.execDirect(
            db.rewriter().rewrite(QStringLiteral("SELECT [empid] FROM [Employee] WHERE [left] = FALSE")));
        while (st.fetch())
            all << st.getText(1).toLong();
        st.closeCursor();
        for (long empid : all)
            db.ExecuteSQL(
                QStringLiteral(
                    "UPDATE [Employee] SET [PayrollID] = 'P%1', [IncludeInPayroll] = TRUE WHERE [empid] = %1")
                    .arg(empid));
    }
    // Each course lasts three days and starts a day after the one before: SOAK1 runs 1 to 3 March
    // 2040, SOAK2 2 to 4 March, so neighbours overlap. The day is 1 + k, so more than 31 courses
    // would give an invalid date.
    for (int k = 0; k < kCourses; ++k) {
        const QDate start(2040, 3, 1 + k);
        db.ExecuteSQL(
            QStringLiteral(
                "INSERT INTO [DiariedCourse] ([DiariedCourseID], [CourseCode], [Description], [StartDate], "
                "[EndDate], [Duration], [MaximumPlaces], [Status]) VALUES (%1, 'SOAK%2', 'Soak course %2', "
                "%3, %4, 3, %5, 'Booked')")
                .arg(kFirstCourse + k)
                .arg(k + 1)
                .arg(start.toString(QStringLiteral("#yyyy-MM-dd#")),
                     start.addDays(2).toString(QStringLiteral("#yyyy-MM-dd#")))
                .arg(kPlacesEach));
    }
    // Standard actions for the soak's codes: a booking makes two delegate actions and a new
    // course two course actions, each under a key made as the highest plus one, so that two
    // users' bookings or new courses at once meet on those keys.
    db.ExecuteSQL(QStringLiteral("INSERT INTO [StandardCourse_CourseAction] ([StandardCourseActionID], [CourseCode], "
                                 "[CourseAction], [Days]) VALUES (901, '%1', 'Soak venue', -3), (902, '%1', "
                                 "'Soak evaluations', 1)")
                      .arg(NewCourseCode()));
    QStringList delegateActions;
    // The loop runs one past the last course to give the new courses' code its pair too. Ids go up
    // in twos: k = 0 takes 911 and 912, k = 1 takes 913 and 914. AddSharedCodes() uses 951, which
    // k = 20 would also reach, so kCourses has to stay below 20.
    for (int k = 0; k <= kCourses; ++k) {
        const QString code = k < kCourses ? QStringLiteral("SOAK%1").arg(k + 1) : NewCourseCode();
        delegateActions << QStringLiteral("(%1, '%2', 'Soak joining letter', -2)").arg(911 + 2 * k).arg(code)
                        << QStringLiteral("(%1, '%2', 'Soak record update', 1)").arg(912 + 2 * k).arg(code);
    }
    db.ExecuteSQL(QStringLiteral("INSERT INTO [StandardCourse_DelegateAction] ([StandardDelegateActionID], "
                                 "[CourseCode], [DelegateAction], [Days]) VALUES ") +
                  delegateActions.join(QStringLiteral(", ")));
    // The actions a standard course names are codes of the action lists: a course or booking
    // naming one missing there is refused.
    db.ExecuteSQL(QStringLiteral("INSERT INTO [ValidCourseAction] ([CourseAction], [InUse]) VALUES ('Soak venue', TRUE), "
                                 "('Soak evaluations', TRUE)"));
    db.ExecuteSQL(QStringLiteral("INSERT INTO [ValidDelegateAction] ([DelegateAction], [InUse]) VALUES ('Soak joining "
                                 "letter', TRUE), ('Soak record update', TRUE)"));
    // The analysis codes a training cost needs, so that the users' costs are stored and meet
    // on their keys.
    for (int code = 1; code <= 2; ++code)
        db.ExecuteSQL(QStringLiteral("INSERT INTO [ValidAnalysisCode%1] ([AnalysisCode%1], [InUse]) VALUES ('SOAK', TRUE)")
                          .arg(code));
    db.ExecuteSQL(QStringLiteral("INSERT INTO [ValidBudgetType] ([BudgetType], [InUse]) VALUES ('%1', TRUE)").arg(BudgetType()));
    // The budget goes on whichever budget year holds today's date; if none does, the SELECT finds
    // nothing and no budget is stored. The spare budget year is added afterwards, so it gets none
    // from here.
    db.ExecuteSQL(QStringLiteral("INSERT INTO [TrainingBudget] ([BudgetHolder], [BudgetType], [BudgetYear], [TrainingBudget]) "
                                 "SELECT '%1', '%2', [BudgetYear], 1000 FROM [ValidBudgetYear] WHERE [StartDate] <= %3 AND "
                                 "[EndDate] >= %3")
                      .arg(BudgetHolder(), BudgetType(), QDate::currentDate().toString(QStringLiteral("#yyyy-MM-dd#"))));
    AddSharedCodes(db);
    OdbcStatement insert(db);
    // Prepared once and run twice for each shared employee, with the document's bytes bound as a
    // parameter rather than written into the SQL text.
    insert.prepare(
        db.rewrite(QStringLiteral("INSERT INTO [EmployeeDocuments] ([empid], [Description], [Documents]) "
                                  "VALUES (?, ?, ?)")));
    for (long empid : m_employees)
        for (const QString& description : {DocumentDescription(), LetterDescriptions().first()}) {
            insert.bindParameters({qlonglong(empid), description, SeedDocument()});
            insert.execute();
        }
}

// Gives the clerks' profile a run of holiday years one calendar month long, all before the
// earliest year already stored, and a row in each of them for every id passed in.
void SoakDatabase::AddClerkProfile(CDatabase& db, const QStringList& ids)
{
    QDate first;
    {
        OdbcStatement st(db);
        st.execDirect(db.rewriter().rewrite(QStringLiteral("SELECT MIN([StartDate]) FROM [v-holyear]")));
        if (st.fetch())
            first = QDate::fromString(st.getText(1).left(10), Qt::ISODate);
    }
    // MIN over an empty table gives no date, so the run is then counted back from 1 April of last
    // year.
    if (!first.isValid())
        first = QDate(QDate::currentDate().year() - 1, 4, 1);
    // Going back to the first of the month and then by the number of months makes the last one end
    // before the earliest stored year starts. With 12 months in all and an earliest start of 6
    // April 2023, they run from 1 April 2022 to 31 March 2023.
    first = QDate(first.year(), first.month(), 1).addMonths(-kClerkYears - kSpareYears);
    QStringList years, rows;
    for (int k = 0; k < kClerkYears + kSpareYears; ++k) {
        const QDate start = first.addMonths(k);
        // The clerks' months come first and begin with C, the spare ones follow with S, as in
        // C2022-04. Year and month make each name unique.
        const QString name = (k < kClerkYears ? QStringLiteral("C") : QStringLiteral("S")) +
                             start.toString(QStringLiteral("yyyy-MM"));
        // The end is the day before the next month's first, which gets month lengths right: 1
        // February 2024 ends on 29 February.
        years << QStringLiteral("('%1', '%2', %3, %4)")
                     .arg(ClerkProfile(), name, start.toString(QStringLiteral("#yyyy-MM-dd#")),
                          start.addMonths(1).addDays(-1).toString(QStringLiteral("#yyyy-MM-dd#")));
        for (const QString& id : ids)
            rows << QStringLiteral("(%1, '%2', %3, 0, '%4', TRUE)").arg(id, name).arg(kClerkEntitlement).arg(ClerkProfile());
    }
    db.ExecuteSQL(QStringLiteral("INSERT INTO [vHolYearProfiles] ([keyfield]) VALUES ('%1')").arg(ClerkProfile()));
    db.ExecuteSQL(QStringLiteral("INSERT INTO [v-holyear] ([Profile], [YearNo], [StartDate], [EndDate]) VALUES ") +
                  years.join(QStringLiteral(", ")));
    db.ExecuteSQL(QStringLiteral("INSERT INTO [e-holyear] ([empid], [YearNo], [Entitlement], [PrevYear], [Profile], "
                                 "[Open]) VALUES ") +
                  rows.join(QStringLiteral(", ")));
    // Moves later starters back to a year before the first month, so that they were employed
    // throughout the run of months. Earlier dates stay: with a first month of April 2022, someone
    // employed since 2015 is not touched.
    db.ExecuteSQL(QStringLiteral("UPDATE [Employee] SET [dateemploy] = %1 WHERE [empid] IN (%2) AND [dateemploy] > %1")
                      .arg(first.addYears(-1).toString(QStringLiteral("#yyyy-MM-dd#")), ids.join(QLatin1Char(','))));
}

// Adds the list codes that the users' edits share. It runs after Create() has stored the action
// codes, which the spare course's standard actions name.
void SoakDatabase::AddSharedCodes(CDatabase& db)
{
    const QStringList courses = NeedCourses() << SpareCourseCode();
    for (const QString& code : courses)
        db.ExecuteSQL(QStringLiteral("INSERT INTO [ValidStandardCourse] ([CourseCode], [Description], [InUse]) VALUES "
                                     "('%1', 'Soak standard course %1', TRUE)")
                          .arg(code));
    // The need starts on the first of the need courses, which the loop above has just stored.
    db.ExecuteSQL(QStringLiteral("INSERT INTO [ValidStandardTrainingNeed] ([TrainingNeed], [CourseCode], [InUse]) VALUES "
                                 "('%1', '%2', TRUE)")
                      .arg(StandardNeed(), NeedCourses().first()));
    db.ExecuteSQL(QStringLiteral("INSERT INTO [ValidTNAProfile] ([TNAProfile], [InUse]) VALUES ('%1', TRUE)").arg(TrainingProfile()));
    db.ExecuteSQL(QStringLiteral("INSERT INTO [TNAProfile_StandardTrainingNeed] ([TNAProfile], [TrainingNeed]) VALUES "
                                 "('%1', '%2')")
                      .arg(TrainingProfile(), StandardNeed()));
    db.ExecuteSQL(QStringLiteral("INSERT INTO [v-salarygrade] ([GradeCode], [Description], [InUse], [SalaryAmount], "
                                 "[PayPeriod]) VALUES ('%1', 'Soak grade', TRUE, 20000, 'Annually')")
                      .arg(Grade()));
    db.ExecuteSQL(QStringLiteral("INSERT INTO [v-shift] ([ShiftCode], [InUse]) VALUES ('%1%2', TRUE)").arg(ShiftPrefix()).arg(1));
    db.ExecuteSQL(QStringLiteral("INSERT INTO [validVRAction] ([Action], [InUse], [Type]) VALUES ('%1%2', TRUE, 'NRR')")
                      .arg(RecruitActionPrefix())
                      .arg(1));
    // The spare budget year has a single period, so both end on the same day, one year less a day
    // after the start: 1 January would give 31 December.
    const QDate start = SpareBudgetYearStart();
    db.ExecuteSQL(QStringLiteral("INSERT INTO [ValidBudgetYear] ([BudgetYear], [Periods], [StartDate], [EndDate]) VALUES "
                                 "('%1', 1, %2, %3)")
                      .arg(SpareBudgetYear(), start.toString(QStringLiteral("#yyyy-MM-dd#")),
                           start.addYears(1).addDays(-1).toString(QStringLiteral("#yyyy-MM-dd#"))));
    db.ExecuteSQL(QStringLiteral("INSERT INTO [ValidBudgetYearPeriod] ([BudgetYear], [period], [EndDate]) VALUES "
                                 "('%1', 1, %2)")
                      .arg(SpareBudgetYear(), start.addYears(1).addDays(-1).toString(QStringLiteral("#yyyy-MM-dd#"))));
    db.ExecuteSQL(QStringLiteral("INSERT INTO [StandardCourse_CourseAction] ([StandardCourseActionID], [CourseCode], "
                                 "[CourseAction], [Days]) VALUES (903, '%1', 'Soak venue', -3)")
                      .arg(SpareCourseCode()));
    db.ExecuteSQL(QStringLiteral("INSERT INTO [StandardCourse_DelegateAction] ([StandardDelegateActionID], [CourseCode], "
                                 "[DelegateAction], [Days]) VALUES (951, '%1', 'Soak joining letter', -2)")
                      .arg(SpareCourseCode()));
}

// Packs one small text file into a container and returns its stored form, so each seeded document
// starts with the same known content.
QByteArray SoakDatabase::SeedDocument()
{
    COleContainer container;
    COleItem item;
    item.name = QStringLiteral("contract.txt");
    item.userType = QStringLiteral("Text Document");
    item.data = QByteArrayLiteral("The contract as it was before the run.\n");
    container.items << item;
    return container.Write();
}
