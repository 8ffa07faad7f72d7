/*
 * Runs the deletes of an employee's rows against a fixture database, called directly and through
 * the hooks the services install. Routines() pairs a delete with the tables it empties, and
 * kTables tells how to plant one row in such a table and which column holds the employee. The
 * data-driven tests pick a routine by index, run it under SaveEmployeeRows, then compare the ids
 * left and the messages collected. Further tests drive the transaction by hand, narrow diary
 * deletes by condition and write a document row and read it back. The hooks are shared state, so
 * the services are installed before a hook is called.
 */
#include "AbsenceServices.h"
#include "MessageBox.h"
#include "DiaryActionDeletes.h"
#include "DocumentDeletes.h"
#include "DocumentsServices.h"
#include "EmpDeleteHooks.h"
#include "EmpDetailDeletes.h"
#include "EmpOleSet.h"
#include "EmployeeFixture.h"
#include "EmployeeHold.h"
#include "HolidayDeletes.h"
#include "TestMain.h"
#include "TrainingDeletes.h"
#include "TrainingServices.h"

#include <QTest>
#include <functional>
#include <vector>

namespace {
struct Table
{
    const char* name;
    const char* idColumn;
    // The part of the INSERT after the table name. QString::arg replaces each %1, so for employee
    // 12 e-notes gets VALUES (12, 12), and the notes of different employees have different ids.
    const char* insert; // one row of employee %1
};

// A table that a test fills or reads back needs an entry here, because AddRows and Employees look
// it up by name.
const Table kTables[] = {
    {"e-absence", "empid", "([empid], [datefrom]) VALUES (%1, #2024-01-02#)"},
    {"e-appraisal", "empid", "([empid], [rdate]) VALUES (%1, #2024-01-02#)"},
    {"e-benefit", "empid", "([empid], [BenCode], [StartDate]) VALUES (%1, 'CAR', #2024-01-02#)"},
    {"e-carhistory", "empid", "([empid], [DateIssued]) VALUES (%1, #2024-01-02#)"},
    {"e-discipline", "empid", "([empid], [ActDate]) VALUES (%1, #2024-01-02#)"},
    {"e-griev", "empid", "([empid], [grdate]) VALUES (%1, #2024-01-02#)"},
    {"e-holyear", "empid", "([empid], [YearNo], [Profile]) VALUES (%1, '2024', 'Birthday')"},
    {"e-jobs", "empid", "([empid], [datefrom]) VALUES (%1, #2024-01-02#)"},
    {"e-notes", "empid", "([NoteID], [empid]) VALUES (%1, %1)"},
    {"e-payhist", "empid", "([empid], [datefrom]) VALUES (%1, #2024-01-02#)"},
    {"e-qualifications", "empid", "([empid], [QualCode], [SubjectCode]) VALUES (%1, 'BSC', 'MATHS')"},
    {"e-hols", "empid", "([empid], [Profile], [YearNo], [StartDate]) VALUES (%1, 'Birthday', '2024', #2024-01-02#)"},
    {"e-training", "empid", "([empid], [CourseDate], [CourseCode]) VALUES (%1, #2024-01-02#, 'FIRST AID')"},
    {"DelegatePlace", "EmployeeID", "([DiariedCourseID], [EmployeeID]) VALUES (1, %1)"},
    {"DelegatePlace_Cost", "EmployeeID", "([DelegateCostID], [DiariedCourseID], [EmployeeID]) VALUES (%1, 1, %1)"},
    {"DelegatePlace_DelegateAction", "EmployeeID",
     "([DelegateActionID], [DiariedCourseID], [EmployeeID]) VALUES (%1, 1, %1)"},
    {"Employee_TNAProfile", "EmployeeID", "([EmployeeID], [TNAProfile]) VALUES (%1, 'Induction')"},
    {"Employee_TrainingNeed", "EmployeeID", "([EmployeeID], [TrainingNeed]) VALUES (%1, 'Fire Safety')"},
    {"EmployeeDocuments", "empid", "([empid], [Description]) VALUES (%1, 'Contract')"},
    {"Action_Diary_Personnel", "EmpID", "([ActionID], [EmpID]) VALUES (%1, %1)"},
};

// The match is exact and case-sensitive. An unknown name ends the test program through qFatal, so
// a misspelt table cannot pass for an empty one.
const Table& TableNamed(const QString& name)
{
    for (const Table& table : kTables)
        if (name == QLatin1String(table.name))
            return table;
    qFatal("no table %s", qPrintable(name));
}

// Looks the hook up when the routine is called, not when the list is built: a _data slot builds
// the list before its test has run InstallServices. The lambda keeps just the pointer, so
// subsystem must outlive it, as a string literal does.
std::function<bool(long)> Hook(const char* subsystem)
{
    return [subsystem](long empid) { return GetEmpDeleteHooks().deleteRows.at(QLatin1String(subsystem))(empid); };
}

struct Routine
{
    const char* name;
    std::function<bool(long)> run;
    QStringList tables; // the first is the one a refusal is provoked on
};

// Built on the first call and then shared. Positions matter: RoutineRows hands out indexes and
// trainingDeleteStopsAtTheFirstRefusal takes entry 21, so an entry inserted before that one shifts
// it.
const std::vector<Routine>& Routines()
{
    static const std::vector<Routine> routines = {
        {"DeleteEmployeeAbsences", DeleteEmployeeAbsences, {"e-absence"}},
        {"DeleteEmployeeAppraisals", DeleteEmployeeAppraisals, {"e-appraisal"}},
        {"DeleteEmployeeBenefits", DeleteEmployeeBenefits, {"e-benefit"}},
        {"DeleteEmployeeCarHistory", DeleteEmployeeCarHistory, {"e-carhistory"}},
        {"DeleteEmployeeDisciplinary", DeleteEmployeeDisciplinary, {"e-discipline"}},
        {"DeleteEmployeeGrievances", DeleteEmployeeGrievances, {"e-griev"}},
        {"DeleteEmployeeHolidayYears", DeleteEmployeeHolidayYears, {"e-holyear"}},
        {"DeleteEmployeeJobs", DeleteEmployeeJobs, {"e-jobs"}},
        {"DeleteEmployeeNotes", DeleteEmployeeNotes, {"e-notes"}},
        {"DeleteEmployeePayHistory", DeleteEmployeePayHistory, {"e-payhist"}},
        {"DeleteEmployeeQualifications", DeleteEmployeeQualifications, {"e-qualifications"}},
        {"DeleteEmployeeHolidays", DeleteEmployeeHolidays, {"e-hols"}},
        {"DeleteEmployeeTrainingRecords", DeleteEmployeeTrainingRecords, {"e-training"}},
        {"DeleteEmployeeDelegatePlaces", DeleteEmployeeDelegatePlaces, {"DelegatePlace"}},
        {"DeleteEmployeeTrainingCosts", DeleteEmployeeTrainingCosts, {"DelegatePlace_Cost"}},
        {"DeleteEmployeeDelegateActions", DeleteEmployeeDelegateActions, {"DelegatePlace_DelegateAction"}},
        {"DeleteEmployeeTNAProfiles", DeleteEmployeeTNAProfiles, {"Employee_TNAProfile"}},
        {"DeleteEmployeeTrainingNeeds", DeleteEmployeeTrainingNeeds, {"Employee_TrainingNeed"}},
        {"DeleteEmployeeDocuments", DeleteEmployeeDocuments, {"EmployeeDocuments"}},
        {"DeleteDiaryActions of the employee", [](long empid) { return DeleteDiaryActions(empid, QString(), 0, 0); },
         {"Action_Diary_Personnel"}},
        {"installed: absence", Hook("absence"), {"e-hols"}},
        {"installed: training", Hook("training"),
         {"e-training", "DelegatePlace", "DelegatePlace_Cost", "DelegatePlace_DelegateAction", "Employee_TNAProfile",
          "Employee_TrainingNeed"}},
        {"installed: documents", Hook("documents"), {"EmployeeDocuments"}},
        {"installed: diary actions", [](long empid) { return GetEmpDeleteHooks().deleteDiaryActions(empid); },
         {"Action_Diary_Personnel"}},
    };
    return routines;
}

void InstallServices()
{
    InstallAbsenceServices();
    InstallTrainingServices();
    InstallDocumentsServices();
}

void AddRows(EmployeeFixture& fx, const QString& tableName, const QList<long>& employees)
{
    const Table& table = TableNamed(tableName);
    // The id is filled in first, then the finished text joins the statement: INSERT INTO [e-jobs]
    // ([empid], [datefrom]) VALUES (12, #2024-01-02#).
    for (long id : employees)
        fx.exec(QStringLiteral("INSERT INTO [%1] %2").arg(QLatin1String(table.name), QString::fromLatin1(table.insert).arg(id)));
}

// QCOMPARE compares lists position by position, so the expected lists, written in ascending order,
// count on fx.ids returning the ids that way.
QList<long> Employees(EmployeeFixture& fx, const QString& tableName)
{
    const Table& table = TableNamed(tableName);
    return fx.ids(QStringLiteral("[%1]").arg(QLatin1String(table.name)),
                  QStringLiteral("[%1]").arg(QLatin1String(table.idColumn)));
}

// The employees 12 and 13, whose rows the routines delete as the employee's delete runs them:
// in one transaction that holds him (SaveEmployeeRows).
void AddEmployees(EmployeeFixture& fx)
{
    for (long id : {12, 13})
        fx.exec(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname]) VALUES (%1, 'Held')").arg(id));
}

void RoutineRows()
{
    QTest::addColumn<int>("routine");
    for (size_t i = 0; i < Routines().size(); ++i)
        QTest::newRow(Routines()[i].name) << int(i);
}
} // namespace

// Deleting an employee's rows from the tables that refer to the employee: each routine
// removes exactly that employee's rows, joins the transaction open on the shared
// connection, and reports a refusal instead of letting the employee delete go on.
class EmployeeRowDeletesTest : public QObject
{
    Q_OBJECT

private slots:
    void onlyThatEmployeesRowsGo_data() { RoutineRows(); }
    void onlyThatEmployeesRowsGo()
    {
        QFETCH(int, routine);
        const Routine& r = Routines()[size_t(routine)];
        EmployeeFixture fx;
        InstallServices();
        AddEmployees(fx);
        // The neighbours catch a loose match on the id: 12 begins with 1, 120 begins with 12 and
        // 312 ends with 12. Their rows must survive.
        for (const QString& table : r.tables)
            AddRows(fx, table, {1, 12, 120, 312});
        QVERIFY(SaveEmployeeRows(12, [&] { return r.run(12); }));
        for (const QString& table : r.tables)
            QCOMPARE(Employees(fx, table), (QList<long>{1, 120, 312}));
        // An employee without rows: nothing to delete, nothing refused.
        QVERIFY(SaveEmployeeRows(13, [&] { return r.run(13); }));
        QCOMPARE(Employees(fx, r.tables.first()), (QList<long>{1, 120, 312}));
        QVERIFY(fx.messages.isEmpty());
    }

    void refusalIsShownAndReported_data() { RoutineRows(); }
    void refusalIsShownAndReported()
    {
        QFETCH(int, routine);
        const Routine& r = Routines()[size_t(routine)];
        EmployeeFixture fx;
        InstallServices();
        AddEmployees(fx);
        // With its table gone the database itself refuses the delete. Where a routine has several
        // tables, the first in its list is dropped, and the message must name that one.
        fx.exec(QStringLiteral("DROP TABLE [%1]").arg(r.tables.first()));
        QVERIFY(!SaveEmployeeRows(12, [&] { return r.run(12); }));
        // QCOMPARE leaves the test when it fails, so the calls to first() below run with exactly
        // one message present.
        QCOMPARE(fx.messages.size(), 1);
        QVERIFY2(fx.messages.first().contains(r.tables.first(), Qt::CaseInsensitive), qPrintable(fx.messages.first()));
        QCOMPARE(fx.flags.first(), unsigned(MB_OK | MB_ICONEXCLAMATION));
    }

    // The deletes are part of the employee delete's transaction: undone with it, and a
    // refusal inside it makes its commit fail.
    void deletesJoinTheOpenTransaction()
    {
        EmployeeFixture fx;
        InstallServices();
        // Inserted before BeginTrans, so the rollback undoes the deletes and not these rows.
        AddRows(fx, QStringLiteral("e-jobs"), {12});
        AddRows(fx, QStringLiteral("e-training"), {12});
        CDatabase* db = fx.db();
        QVERIFY(db->BeginTrans());
        // Held first, as the employee's delete holds him.
        (void)HoldEmployee(*db, 12);
        QVERIFY(DeleteEmployeeJobs(12));
        QVERIFY(GetEmpDeleteHooks().deleteRows.at(QStringLiteral("training"))(12));
        QVERIFY(db->Rollback());
        // The rows are back, which they would not be if a routine had committed by itself or
        // worked on another connection.
        QCOMPARE(Employees(fx, QStringLiteral("e-jobs")), QList<long>{12});
        QCOMPARE(Employees(fx, QStringLiteral("e-training")), QList<long>{12});

        fx.exec(QStringLiteral("DROP TABLE [e-notes]"));
        {
            // As the employee's delete does: the refusal is shown once the transaction ends.
            const CMessagesAfterSave messagesAfter;
            QVERIFY(db->BeginTrans());
            (void)HoldEmployee(*db, 12);
            // This delete succeeds and the next is refused. The failed commit must keep neither,
            // so the e-jobs row of 12 is still there at the end.
            QVERIFY(DeleteEmployeeJobs(12));
            QVERIFY(!DeleteEmployeeNotes(12));
            QVERIFY(!db->CommitTrans());
        }
        QCOMPARE(Employees(fx, QStringLiteral("e-jobs")), QList<long>{12});
    }

    // The training routine stops at the first table the database refuses.
    void trainingDeleteStopsAtTheFirstRefusal()
    {
        EmployeeFixture fx;
        InstallServices();
        AddEmployees(fx);
        const QStringList tables = Routines()[21].tables;
        // The index is written out as a number, so the name is checked to catch a list whose order
        // has changed.
        QCOMPARE(QString::fromLatin1(Routines()[21].name), QStringLiteral("installed: training"));
        for (const QString& table : tables)
            AddRows(fx, table, {1, 12});
        // Dropped after the loop, because AddRows still needs the table. The rows of 1 and 12 in
        // the other five tables must be there afterwards.
        fx.exec(QStringLiteral("DROP TABLE [DelegatePlace_Cost]"));
        QVERIFY(!SaveEmployeeRows(12, [] { return GetEmpDeleteHooks().deleteRows.at(QStringLiteral("training"))(12); }));
        // One refusal said: a routine that went on would be refused again on PostgreSQL, whose
        // transaction takes no statement after a refused one.
        QCOMPARE(fx.messages.size(), 1);
        // The rollback brings back what went before the refusal.
        for (const QString& table : tables)
            if (table != QLatin1String("DelegatePlace_Cost"))
                QCOMPARE(Employees(fx, table), (QList<long>{1, 12}));
    }

    // Which actions go: every condition given narrows the delete; a condition that cannot
    // be applied (no employee, a date that is not one, a kind without its link) refuses the
    // whole delete rather than widen it.
    void diaryActionConditions_data()
    {
        // The values of a row must follow this column order and these types, hence 12L and 0L for
        // the long columns. QtTest stores a string literal as a QString.
        QTest::addColumn<long>("empid");
        QTest::addColumn<QString>("lookupDate");
        QTest::addColumn<int>("type");
        QTest::addColumn<long>("noteId");
        QTest::addColumn<bool>("done");
        QTest::addColumn<QList<long>>("remaining");
        const QList<long> all{1, 2, 3, 4, 5, 6, 7};
        // An empty date, type 0 and note 0 add no condition. Actions 1 to 5 belong to 12 and go; 6
        // belongs to employee 1 and 7 to 120.
        QTest::newRow("the employee's actions") << 12L << "" << 0 << 0L << true << QList<long>{6, 7};
        // Just action 1 goes: 2 is a day later, 3 has another type, and 6 matches both conditions
        // but belongs to employee 1.
        QTest::newRow("date and type") << 12L << "05/03/2024" << 345 << 0L << true
                                       << QList<long>{2, 3, 4, 5, 6, 7};
        QTest::newRow("stored date and type") << 12L << "2024-03-05 00:00:00" << 345 << 0L << true
                                              << QList<long>{2, 3, 4, 5, 6, 7};
        // Read day first, with a two-digit year, this is 5 March 2024, so actions 1 and 3 go. Read
        // month first it would match nothing.
        QTest::newRow("date only") << 12L << "5/3/24" << 0 << 0L << true << QList<long>{2, 4, 5, 6, 7};
        // A note is found by its id without a date: action 4 carries note 7 and goes, 5 carries
        // note 8 and stays.
        QTest::newRow("one note") << 12L << "" << 349 << 7L << true << QList<long>{1, 2, 3, 5, 6, 7};
        QTest::newRow("type without its date is refused") << 12L << "" << 350 << 0L << false << all;
        QTest::newRow("notes without a note id are refused") << 12L << "" << 349 << 0L << false << all;
        // Dropping the unusable date would leave employee and type as the conditions and take
        // action 2 along with 1.
        QTest::newRow("invalid date is refused") << 12L << "31/02/2024" << 345 << 0L << false << all;
        // Blanks and slashes count as a date given wrongly, unlike the empty string above, which
        // sets no condition.
        QTest::newRow("separators only are no date") << 12L << "  /  /    " << 345 << 0L << false << all;
        // Date and type alone would also match action 6, which belongs to employee 1.
        QTest::newRow("no employee is refused") << 0L << "05/03/2024" << 345 << 0L << false << all;
        QTest::newRow("nothing given") << 0L << "" << 0 << 0L << false << all;
        QTest::newRow("invalid date alone") << 0L << "not a date" << 0 << 0L << false << all;
    }
    void diaryActionConditions()
    {
        QFETCH(long, empid);
        QFETCH(QString, lookupDate);
        QFETCH(int, type);
        QFETCH(long, noteId);
        QFETCH(bool, done);
        QFETCH(QList<long>, remaining);
        EmployeeFixture fx;
        AddEmployees(fx);
        // The date goes into the SQL unquoted, so callers pass a complete literal such as
        // #2024-03-05# or the word NULL; the type gets its quotes here.
        auto action = [&](int id, int emp, const char* date, const char* actionType, int note) {
            fx.exec(QStringLiteral("INSERT INTO [Action_Diary_Personnel] ([ActionID], [EmpID], [LookupDate], "
                                   "[ActionType], [NoteID], [Status]) VALUES (%1, %2, %3, '%4', %5, TRUE)")
                        .arg(id)
                        .arg(emp)
                        .arg(QLatin1String(date), QLatin1String(actionType))
                        .arg(note));
        };
        action(1, 12, "#2024-03-05#", "Appraisal", 0);
        action(2, 12, "#2024-03-06#", "Appraisal", 0);
        action(3, 12, "#2024-03-05#", "Benefit", 0);
        action(4, 12, "NULL", "Notes", 7);
        action(5, 12, "NULL", "Notes", 8);
        action(6, 1, "#2024-03-05#", "Appraisal", 0);
        action(7, 120, "#2024-03-06#", "Company Car", 0);
        // Under the hold of the employee whose actions they are, whatever the condition names.
        QCOMPARE(SaveEmployeeRows(12, [&] { return DeleteDiaryActions(empid, lookupDate, type, noteId); }), done);
        QCOMPARE(fx.ids(QStringLiteral("[Action_Diary_Personnel]"), QStringLiteral("[ActionID]")), remaining);
        // A condition that is refused shows in the return value alone, without the message that a
        // refusal by the database brings.
        QVERIFY(fx.messages.isEmpty());
    }

    // Whether to ask about the employee's diary actions: any action, open or closed; when the
    // diary cannot be read, the question is asked.
    void diaryActionsOfTheEmployee()
    {
        EmployeeFixture fx;
        InstallDocumentsServices();
        fx.exec(QStringLiteral(
            "INSERT INTO [Action_Diary_Personnel] ([ActionID], [EmpID], [Status]) VALUES (1, 12, TRUE)"));
        const auto& has = GetEmpDeleteHooks().hasDiaryActions;
        QVERIFY(has(12));
        QVERIFY(!has(1));
        QVERIFY(!has(120));
        QVERIFY(fx.messages.isEmpty());
        fx.exec(QStringLiteral("DROP TABLE [Action_Diary_Personnel]"));
        // Employee 1 got false above. With the table gone the answer turns to true and one message
        // is shown, so a failed read is not taken for an empty diary.
        QVERIFY(has(1));
        QCOMPARE(fx.messages.size(), 1);
    }

    void documentRowIsWrittenAndReadBack()
    {
        EmployeeFixture fx;
        AddEmployees(fx);
        fx.exec(QStringLiteral("INSERT INTO [v-doccat] ([DocCat], [InUse]) VALUES ('HR', TRUE)")); // its group
        // The length is passed because the data holds a zero byte: 19 bytes come before it, and
        // without the 22 the array would end there.
        const QByteArray document("\xd0\xcf\x11\xe0 compound file \x00\x01\x02", 22);
        // The lambda returns false on failure instead of using QVERIFY, whose bare return does not
        // fit a function returning bool.
        QVERIFY(SaveEmployeeRows(12, [&] {
            CEmpOleSet set;
            if (!OpenSet(QString(), &set))
                return false;
            set.AddNew();
            set.m_empid = 12;
            set.m_Description = QStringLiteral("Contract");
            set.m_Documents.m_hData = document;
            set.m_Documents.m_dwDataLength = document.size();
            // The bytes and length were assigned directly, so the field is marked changed and not
            // null by hand, as MFC recordsets require for long binary data.
            set.SetFieldDirty(&set.m_Documents);
            set.SetFieldNull(&set.m_Documents, false);
            set.m_Notes = QStringLiteral("Signed copy\nfiled");
            set.m_Location = QStringLiteral("/docs/contract.odt");
            set.m_Type = true;
            set.m_ClassType = QStringLiteral("Package");
            set.m_DocCat = QStringLiteral("HR");
            set.m_InUse = false;
            return set.SafeUpdate();
        }));
        // A new set, so the values compared come from the database and not from the members
        // assigned above.
        CEmpOleSet set;
        QVERIFY(OpenSet(QStringLiteral("[EmployeeDocuments] WHERE [empid] = 12"), &set));
        QVERIFY(!set.IsEOF());
        QCOMPARE(set.m_Description, QStringLiteral("Contract"));
        QCOMPARE(set.m_Documents.m_hData, document);
        QCOMPARE(set.m_Notes, QStringLiteral("Signed copy\nfiled"));
        QCOMPARE(set.m_Location, QStringLiteral("/docs/contract.odt"));
        QVERIFY(set.m_Type);
        QCOMPARE(set.m_ClassType, QStringLiteral("Package"));
        QCOMPARE(set.m_DocCat, QStringLiteral("HR"));
        QVERIFY(!set.m_InUse);
        QVERIFY(fx.messages.isEmpty());
    }
};

// The class with Q_OBJECT is declared in a .cpp, so the moc output has to be included after it for
// its slots to be found and linked.
PERSONNEL_TEST(EmployeeRowDeletesTest)
#include "tst_EmployeeRowDeletes.moc"
