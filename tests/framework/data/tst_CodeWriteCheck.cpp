/*
 * Runs writes that give columns a code, some after holding that code and some without, and checks
 * which of them the write check reports. Before each test a new database gets one department, FIN,
 * the statement observer is pointed at a collecting function and a transaction is begun. Faults
 * gather in one shared list, which the tests read after the write. A hold is taken before the
 * write it covers and inside the same transaction. The last test stands apart: it gives SQL text
 * to the statement reader and compares the table, columns and values that come back.
 */
#include "BaseSet.h"
#include "CodeReferences.h"
#include "DBException.h"
#include "ExecuteSqlMark.h"
#include "Database.h"
#include "FieldExchange.h"
#include "OdbcStatement.h"
#include "Recordset.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "WriteCheck.h"

#include <QTest>

namespace {

// What the check found while a test's writer ran, in place of failing the test.
QStringList codeFaults;

// Has the signature SetObserver takes, and as a plain function it carries no test object, which is
// why the faults lie in a variable of the file. An empty answer from CodeFaultOf means no fault
// and adds nothing, so an empty list after a write means the write passed. The batch branch of the
// test below also calls it directly.
void noteCodeFault(CDatabase& db, const QString& sql, const std::vector<QVariant>& values)
{
    const QString fault = WriteCheck::CodeFaultOf(db, sql, values, GivenThroughExecuteSQL());
    if (!fault.isEmpty())
        codeFaults << fault;
}

// A user's access row, written through a recordset: the program's sets find its codes.
template <class Base> class ScratchAccessRows : public Base
{
public:
    // The count must agree with the three RFX_Text calls in DoFieldExchange; a column added there
    // needs a higher number here. The this-> is required because Base is a template parameter, and
    // a plain m_nFields would not be looked up in it.
    explicit ScratchAccessRows(CDatabase* db) : Base(db) { this->m_nFields = 3; }
    QString m_Initials;
    QString m_DeptCode;
    QString m_LocCode;
    QString GetDefaultSQL() override { return QStringLiteral("[v-deptlocover]"); }
    void DoFieldExchange(CFieldExchange* pFX) override
    {
        RFX_Text(pFX, "[Initials]", m_Initials);
        RFX_Text(pFX, "[DeptCode]", m_DeptCode);
        RFX_Text(pFX, "[LocCode]", m_LocCode);
    }
};

} // namespace

// The tests' write check of the code rule: a write that gives a column of the code list a
// code it did not find in its list under the hold fails, whatever its road. Each writer here
// is a scratch one on the real road.
class CodeWriteCheckTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<CDatabase> db;

private slots:
    void init()
    {
        db = TestDb::openWithSchema();
        // Written before the observer is set and before the transaction begins, so this insert
        // adds no fault to the list and a rollback within a test leaves the department in place.
        db->ExecuteSQL(QStringLiteral("INSERT INTO [v-dept] ([DeptCode], [DeptDesc], [InUse]) VALUES ('FIN', 'Finance', TRUE)"));
        codeFaults.clear();
        OdbcStatement::SetObserver(&noteCodeFault);
        QVERIFY(db->BeginTrans());
    }
    void cleanup()
    {
        WriteCheck::Install();
        // A failed QVERIFY returns from the test at once, so the transaction may be open at
        // whatever point the test reached. It is ended here, taking the scratch rows with it,
        // before the connection is let go.
        if (db && db->InTransaction())
            db->Rollback();
        db.reset();
    }

    void aCodeWrittenIsFoundFirst_data()
    {
        QTest::addColumn<int>("writer");
        QTest::addColumn<bool>("fault");
        // The enum is local to this function, so the test's switch repeats its values as bare
        // numbers: ProgramsSet is case 0 and SecondPartHoldingIt is case 10. A new writer goes at
        // the end, or the cases must be renumbered with it.
        enum
        {
            ProgramsSet,
            SetAroundTheHold,
            StatementHoldingIt,
            StatementAroundTheHold,
            UpdateAroundTheHold,
            ParameterAroundTheHold,
            NoCodeNamed,
            AccessRowsEveryCode,
            SecondPartAroundTheHold,
            SecondPartsParameterAroundTheHold,
            SecondPartHoldingIt,
        };
        QTest::newRow("the program's recordset: passes") << int(ProgramsSet) << false;
        QTest::newRow("a recordset around the hold: fails") << int(SetAroundTheHold) << true;
        QTest::newRow("a statement that holds its code: passes") << int(StatementHoldingIt) << false;
        QTest::newRow("an INSERT around the hold: fails") << int(StatementAroundTheHold) << true;
        QTest::newRow("an UPDATE around the hold: fails") << int(UpdateAroundTheHold) << true;
        QTest::newRow("a parameter around the hold: fails") << int(ParameterAroundTheHold) << true;
        // Here the department stands in the WHERE clause alone. The statement compares with the
        // code but does not give it to a column, so no hold is expected.
        QTest::newRow("no code named: passes") << int(NoCodeNamed) << false;
        // The markers <<ALL>> and <<BLANK>> are written without any hold and still pass: they
        // stand in the code columns but are not expected to be found in a list.
        QTest::newRow("every code of an access row: passes") << int(AccessRowsEveryCode) << false;
        // The first part writes empty codes, which raise no fault, so the fault can come from the
        // second part alone. A check that stopped at the first ';' would miss it.
        QTest::newRow("a second part around the hold: fails") << int(SecondPartAroundTheHold) << true;
        QTest::newRow("a second part's parameter around the hold: fails")
            << int(SecondPartsParameterAroundTheHold) << true;
        QTest::newRow("a second part that holds its code: passes") << int(SecondPartHoldingIt) << false;
    }
    void aCodeWrittenIsFoundFirst()
    {
        QFETCH(int, writer);
        QFETCH(bool, fault);
        // Statements joined with ';' are sent as one, as a batch of a run's is.
        const QString twoParts =
            QStringLiteral("INSERT INTO [v-deptlocover] ([Initials], [DeptCode], [LocCode]) VALUES ('AB', '', ''); "
                           "INSERT INTO [v-deptlocover] ([Initials], [DeptCode], [LocCode]) VALUES ('CD', 'FIN', '')");
        const auto run = [this](const QString& sql, const std::vector<QVariant>& values = {}) {
            // SQLite's driver takes one statement at a time: a batch is checked as it would be
            // sent, the check being what is under test.
            if (db->engine() == SqlEngine::SQLite && sql.contains(QLatin1Char(';'))) {
                // The same function the observer calls, given the rewritten SQL as the other
                // branch would send it. Nothing is executed here, so on SQLite the batch rows
                // leave no data behind.
                noteCodeFault(*db, db->rewrite(sql), values);
                return;
            }
            OdbcStatement st(*db);
            st.prepare(db->rewrite(sql));
            st.bindParameters(values);
            st.execute();
        };
        switch (writer) {
        case 0: {
            ScratchAccessRows<CBaseSet> set(db.get());
            // The condition 1 = 0 opens the set with no rows, so the record added by AddNew is the
            // one thing Update has to write.
            set.Open(CRecordset::dynaset, QStringLiteral("SELECT * FROM [v-deptlocover] WHERE 1 = 0"));
            set.AddNew();
            set.m_Initials = QStringLiteral("AB");
            set.m_DeptCode = QStringLiteral("FIN");
            set.m_LocCode = QStringLiteral("<<ALL>>");
            QVERIFY(set.Update());
            break;
        }
        case 1: {
            // The same values and the same calls as case 0; the base class is the one difference.
            // With CRecordset in place of CBaseSet nothing holds FIN before the row is written, so
            // a fault is expected.
            ScratchAccessRows<CRecordset> set(db.get());
            set.Open(CRecordset::dynaset, QStringLiteral("SELECT * FROM [v-deptlocover] WHERE 1 = 0"));
            set.AddNew();
            set.m_Initials = QStringLiteral("AB");
            set.m_DeptCode = QStringLiteral("FIN");
            set.m_LocCode = QStringLiteral("<<ALL>>");
            QVERIFY(set.Update());
            break;
        }
        case 2: {
            const QString sql = QStringLiteral("INSERT INTO [v-deptlocover] ([Initials], [DeptCode], [LocCode]) VALUES ('AB', 'FIN', '<<ALL>>')");
            // The hold takes the same text that is run afterwards, in the transaction init began.
            // Case 3 runs this very statement without the hold and is expected to fail.
            HoldCodesOfStatement(*db, sql, {});
            run(sql);
            break;
        }
        case 3: run(QStringLiteral("INSERT INTO [v-deptlocover] ([Initials], [DeptCode], [LocCode]) VALUES ('AB', 'FIN', '<<ALL>>')")); break;
        // No access row was added for AB in this test, yet a fault is expected: the check goes by
        // the code the statement gives, not by the rows it changes.
        case 4: run(QStringLiteral("UPDATE [v-deptlocover] SET [DeptCode] = 'FIN' WHERE [Initials] = 'AB'")); break;
        case 5:
            run(QStringLiteral("INSERT INTO [v-deptlocover] ([Initials], [DeptCode], [LocCode]) VALUES (?, ?, ?)"),
                {QStringLiteral("AB"), QStringLiteral("FIN"), QStringLiteral("<<ALL>>")});
            break;
        case 6: run(QStringLiteral("UPDATE [v-deptlocover] SET [Initials] = 'CD' WHERE [DeptCode] = 'FIN'")); break;
        case 7:
            run(QStringLiteral("INSERT INTO [v-deptlocover] ([Initials], [DeptCode], [LocCode]) VALUES ('AB', '<<ALL>>', '<<BLANK>>')"));
            break;
        case 8: run(twoParts); break;
        case 9:
            // The second part's parameters come after the first part's: read from the first,
            // the department would be the first part's empty location.
            run(QStringLiteral("UPDATE [v-deptlocover] SET [LocCode] = ? WHERE [Initials] = ?; "
                               "UPDATE [v-deptlocover] SET [DeptCode] = ? WHERE [Initials] = ?"),
                {QStringLiteral(""), QStringLiteral("AB"), QStringLiteral("FIN"), QStringLiteral("AB")});
            break;
        case 10:
            // One call holds the codes of both parts, so FIN in the second INSERT counts as found.
            // Case 8 sends the same batch without it.
            HoldCodesOfStatement(*db, twoParts, {});
            run(twoParts);
            break;
        }
        // The row passes when the list is empty and no fault was expected, or has entries and one
        // was. The joined faults are shown when the two disagree.
        QVERIFY2(codeFaults.isEmpty() != fault, qPrintable(codeFaults.join(QLatin1Char('\n'))));
        // Each failing row writes FIN, with a location that is empty or <<ALL>>. The first fault
        // must therefore speak of the department, which shows that the right column was caught.
        if (fault)
            QVERIFY2(codeFaults.first().contains(QLatin1String("department")), qPrintable(codeFaults.first()));
    }

    // An entry whose delete counts only some rows (a live profile's restrictions) or clears
    // them (a diary's grants) is still a code a write must find under its hold.
    void conditionedAndClearedEntriesAreStillFound_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("noun");
        QTest::newRow("a profile's restricted category")
            << "INSERT INTO [v-notesprofile] ([Profile], [NotesCat]) VALUES ('CLERK', 'Private')" << "notes category";
        // The code under check is the diary, CD, and the fault calls it a user. AB in [UserID]
        // raises no fault of its own: one fault is expected in all, and the test later adds CD
        // alone to the users.
        QTest::newRow("a diary granted") << "INSERT INTO [Action_Diary_Access] ([UserID], [Diary]) VALUES ('AB', 'CD')"
                                         << "user";
    }
    void conditionedAndClearedEntriesAreStillFound()
    {
        QFETCH(QString, sql);
        QFETCH(QString, noun);
        const auto write = [this](const QString& statement) {
            OdbcStatement st(*db);
            st.execDirect(db->rewrite(statement));
        };
        write(sql);
        // The first write has no hold, and exactly one fault must come of it. The size is compared
        // before first() is called, since a failed QCOMPARE leaves the test and first() needs an
        // entry.
        QCOMPARE(codeFaults.size(), 1);
        QVERIFY2(codeFaults.first().startsWith(QStringLiteral("A %1 written").arg(noun)), qPrintable(codeFaults.first()));
        codeFaults.clear();
        // Undoes the unheld row so that the same statement can be run again. The list entries
        // below are then added outside a transaction, and a new one is begun for the hold and the
        // write.
        db->Rollback();
        db->ExecuteSQL(QStringLiteral("INSERT INTO [v-NotesCat] ([keyfield]) VALUES ('Private')"));
        db->ExecuteSQL(QStringLiteral("INSERT INTO [Users] ([Initials], [UserName]) VALUES ('CD', 'Carol')"));
        QVERIFY(db->BeginTrans());
        HoldCodesOfStatement(*db, sql, {});
        write(sql);
        QVERIFY2(codeFaults.isEmpty(), qPrintable(codeFaults.join(QLatin1Char('\n'))));
    }

    // The statement's codes are read as the database would take them: from a parameter or a
    // quoted text, in its column's place, whatever else the statement computes.
    void statementValues_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QStringList>("values"); // "<none>" for a value the statement computes
        QTest::newRow("insert of values")
            << "INSERT INTO [StdDocs] ([Description], [Document], [InUse], [Group]) VALUES (?, ?, ?, ?)" << "[StdDocs]"
            << QStringList{"[Description]", "[Document]", "[InUse]", "[Group]"}
            << QStringList{"p1", "p2", "p3", "p4"};
        // Columns are matched by place and parameters by their order among the question marks.
        // [Document] takes a column's value and uses up no parameter, so [InUse] gets p2 and
        // [Group] p3; the parameter in the WHERE clause belongs to no column.
        QTest::newRow("insert of a select")
            << "INSERT INTO [StdDocs] ([Description], [Document], [InUse], [Group]) SELECT ?, [Document], ?, ? "
               "FROM [StdDocs] WHERE [Description] = ?"
            << "[StdDocs]" << QStringList{"[Description]", "[Document]", "[InUse]", "[Group]"}
            << QStringList{"p1", "<none>", "p2", "p3"};
        // The bare number 7 counts as computed, since a value is read from a parameter or a quoted
        // text. The doubled quote comes back as one, and the table name is returned as written,
        // here without brackets.
        QTest::newRow("quoted texts") << "INSERT INTO Employee_TNAProfile (EmployeeID, TNAProfile) VALUES (7, 'O''Neil')"
                                      << "Employee_TNAProfile" << QStringList{"EmployeeID", "TNAProfile"}
                                      << QStringList{"<none>", "O'Neil"};
        // The product ? * 2 yields no value but still uses up p1, so [period] gets p2. The WHERE
        // clause adds no column.
        QTest::newRow("update") << "UPDATE [e-payhist] SET [pay] = ? * 2, [period] = ? WHERE [empid] = ?"
                                << "[e-payhist]" << QStringList{"[pay]", "[period]"}
                                << QStringList{"<none>", "p2"};
        // The comma inside COALESCE must not end the assignment. Were it to, the columns would no
        // longer line up with their values; the question mark inside still counts, which leaves p2
        // for [LocCode].
        QTest::newRow("a function's commas") << "UPDATE [Employee] SET [DeptCode] = COALESCE(?, 'X'), [LocCode] = ?"
                                             << "[Employee]" << QStringList{"[DeptCode]", "[LocCode]"}
                                             << QStringList{"<none>", "p2"};
    }
    void statementValues()
    {
        QFETCH(QString, sql);
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        QFETCH(QStringList, values);
        // Each value names its own position, so a wrong count shows up in the comparison as the
        // wrong name. Some of the statements use fewer than the five.
        const std::vector<QVariant> params{QStringLiteral("p1"), QStringLiteral("p2"), QStringLiteral("p3"),
                                           QStringLiteral("p4"), QStringLiteral("p5")};
        QString readTable;
        QStringList readColumns;
        std::vector<QVariant> read;
        QVERIFY(StatementValues(sql, params, &readTable, &readColumns, &read));
        QCOMPARE(readTable, table);
        QCOMPARE(readColumns, columns);
        QStringList readValues;
        // An invalid QVariant marks a value the statement computes. It is turned into a visible
        // word, so that it cannot be mistaken for an empty text.
        for (const QVariant& v : read)
            readValues << (v.isValid() ? v.toString() : QStringLiteral("<none>"));
        QCOMPARE(readValues, values);
    }
};

PERSONNEL_TEST(CodeWriteCheckTest)
#include "tst_CodeWriteCheck.moc"
