#include "Database.h"
#include "EmployeeHold.h"
#include "EmployeeTables.h"
#include "WriteCheck.h"
#include "ExecuteStatement.h"
#include "KybApp.h"
#include "MessageBox.h"
#include "MessageBoxRecorder.h"
#include "OdbcStatement.h"
#include "TestApp.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QRegularExpression>
#include <QTest>
#include <optional>
#include <sqlext.h>

// The one list of the columns that hold an employee's id, against the schema itself: a table
// with such a column that the list misses would let a deleted employee's rows pass to a new
// employee, escape his delete and the check of unheld writes.
class EmployeeTablesTest : public QObject
{
    Q_OBJECT

    static QString fillerFor(short sqlType, long id)
    {
        switch (sqlType) {
        case SQL_CHAR:
        case SQL_VARCHAR:
        case SQL_LONGVARCHAR:
        case SQL_WCHAR:
        case SQL_WVARCHAR:
        case SQL_WLONGVARCHAR:
            return QStringLiteral("'x'");
        case SQL_BIT:
            return QStringLiteral("FALSE");
        case SQL_DATE:
        case SQL_TYPE_DATE:
        case SQL_TIMESTAMP:
        case SQL_TYPE_TIMESTAMP:
            return QStringLiteral("#2000-01-01#");
        default:
            return QString::number(id);
        }
    }

    static bool isWholeNumber(short sqlType)
    {
        return sqlType == SQL_INTEGER || sqlType == SQL_BIGINT || sqlType == SQL_SMALLINT || sqlType == SQL_TINYINT;
    }
    // A row of the listed column for the employee, its other required columns filled.
    static void insertRow(CDatabase& db, const EmployeeColumn& c, long id)
    {
        QStringList names{QLatin1Char('[') + c.column + QLatin1Char(']')};
        QStringList values{QString::number(id)};
        for (const CDatabase::ColumnInfo& column : db.GetColumns(c.table)) {
            if (column.nullable || column.name.compare(c.column, Qt::CaseInsensitive) == 0)
                continue;
            names << QLatin1Char('[') + column.name + QLatin1Char(']');
            values << fillerFor(column.sqlType, id);
        }
        db.ExecuteSQL(QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                          .arg(c.table, names.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
    }

private slots:
    void everyEmployeeColumnOfTheSchemaIsListed()
    {
        auto db = TestDb::openWithSchema();
        // Whole-number columns whose names say "an employee's id": [empid], [EmployeeID] and
        // the manager an employee reports to (a post's [ReportsTo] names a post, as text).
        const QRegularExpression employeeId(QStringLiteral("^(.*empid|.*employee_?id|reportsto)$"),
                                            QRegularExpression::CaseInsensitiveOption);
        const auto listed = [](const QString& table, const QString& column) {
            for (const EmployeeColumn& c : EmployeeTables())
                if (c.table.compare(table, Qt::CaseInsensitive) == 0 &&
                    c.column.compare(column, Qt::CaseInsensitive) == 0)
                    return true;
            return false;
        };
        QStringList missing;
        QSet<QString> tables;
        for (const QString& table : db->GetTables()) {
            tables.insert(table.toLower());
            for (const CDatabase::ColumnInfo& column : db->GetColumns(table))
                if (employeeId.match(column.name).hasMatch() && isWholeNumber(column.sqlType) &&
                    !listed(table, column.name))
                    missing << table + QLatin1Char('.') + column.name;
        }
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("Not in EmployeeTables: ") + missing.join(", ")));
        for (const EmployeeColumn& c : EmployeeTables()) {
            QVERIFY2(tables.contains(c.table.toLower()), qPrintable(c.table));
            bool found = false;
            for (const CDatabase::ColumnInfo& column : db->GetColumns(c.table))
                found = found || column.name.compare(c.column, Qt::CaseInsensitive) == 0;
            QVERIFY2(found, qPrintable(c.table + QLatin1Char('.') + c.column));
        }
    }

    // A row of any listed column, even one left by an employee deleted long ago, keeps its id
    // from the next new employee.
    void aNewEmployeeTakesAnIdAboveEveryListedColumn()
    {
        auto db = TestDb::openWithSchema();
        long id = 1000;
        for (const EmployeeColumn& c : EmployeeTables()) {
            id += 10;
            insertRow(*db, c, id);
            QVERIFY(db->BeginTrans());
            const long next = NextEmployeeId(*db);
            db->Rollback();
            QVERIFY2(next == id + 1, qPrintable(QStringLiteral("%1.%2: %3").arg(c.table, c.column).arg(next)));
        }
    }

    // The tests' write check reads, from a statement as the engine gets it, the table it
    // writes and the employees it must hold: a kept row (an applicant, a payroll snapshot)
    // found by other columns needs no one, one it links to or names needs him.
    void theWriteCheckReadsWhoseRowsAreWritten_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("table");
        // Those the write needs held; -1 first: the rows it finds may be anyone's, so the
        // transaction must hold someone too.
        QTest::addColumn<QList<int>>("employees");
        QTest::newRow("a recordset's insert") << "INSERT INTO [e-notes] ([NoteID],[empid],[Details]) VALUES (?,?,?)"
                                              << QVariantList{5, 7, "Called"} << "e-notes" << QList<int>{7};
        QTest::newRow("a recordset's update") << "UPDATE [e-jobs] SET [notes] = ? WHERE [empid] = ? AND [datefrom] = ?"
                                              << QVariantList{"x", 9, "2020-01-01 00:00:00"} << "e-jobs"
                                              << QList<int>{9};
        QTest::newRow("a delete by value") << "DELETE FROM DelegatePlace WHERE EmployeeID = 12" << QVariantList{}
                                           << "DelegatePlace" << QList<int>{12};
        QTest::newRow("several employees") << "DELETE FROM [e-hols] WHERE [e-hols].[empid] IN (3, 4)"
                                           << QVariantList{} << "e-hols" << QList<int>{3, 4};
        QTest::newRow("his own row, naming another") << "UPDATE [Employee] SET [ReportsTo] = ? WHERE [empid] = ?"
                                                     << QVariantList{5, 6} << "Employee" << QList<int>{6};
        QTest::newRow("nobody's row") << "INSERT INTO [Action_Diary_Personnel] ([ActionID],[empid]) VALUES (?,?)"
                                      << QVariantList{3, 0} << "Action_Diary_Personnel" << QList<int>{};
        QTest::newRow("not said") << "UPDATE [e-notes] SET [Details] = 'x' WHERE [NoteID] = 4" << QVariantList{}
                                  << "e-notes" << QList<int>{-1};
        QTest::newRow("an UPDATE moving a row to him") << "UPDATE [e-notes] SET [empid] = ? WHERE [NoteID] = ?"
                                                       << QVariantList{8, 3} << "e-notes" << QList<int>{-1, 8};
        QTest::newRow("a kept row found by other columns")
            << "UPDATE [Applicant] SET [Rejected] = ?,[RejectionReason] = ? WHERE [ApplicantID] = ? AND [Surname] = ?"
            << QVariantList{true, "Late", 3, "Cole"} << "Applicant" << QList<int>{};
        QTest::newRow("kept rows deleted by other columns") << "DELETE FROM [Applicant] WHERE [VacancyRef] = 'V1'"
                                                            << QVariantList{} << "Applicant" << QList<int>{};
        QTest::newRow("a kept row linked to him")
            << "UPDATE [Applicant] SET [EmpID] = ? WHERE [ApplicantID] = ? AND [EmpID] = ?" << QVariantList{9, 1, 0}
            << "Applicant" << QList<int>{9};
        QTest::newRow("a kept row's link to him cleared")
            << "UPDATE [Applicant] SET [EmpID] = ? WHERE [ApplicantID] = ? AND [EmpID] = ?" << QVariantList{0, 2, 5}
            << "Applicant" << QList<int>{5};
        QTest::newRow("a kept row linked by an expression")
            << "UPDATE [Applicant] SET [EmpID] = [ApplicantID] + 1 WHERE [VacancyRef] = 'V1'" << QVariantList{}
            << "Applicant" << QList<int>{-1};
        QTest::newRow("a kept row naming him")
            << "UPDATE [PIEmployee] SET [Surname] = ? WHERE [PIEmployee].[empid] = ?" << QVariantList{"Cole", 4}
            << "PIEmployee" << QList<int>{4};
        QTest::newRow("a kept row made for him") << "INSERT INTO [PIE-Jobs] ([empid], [datefrom]) VALUES (?, ?)"
                                                 << QVariantList{6, "2020-01-01 00:00:00"} << "PIE-Jobs"
                                                 << QList<int>{6};
        QTest::newRow("his rows found by other columns") << "DELETE FROM [EmployeeDocuments] WHERE [DocCat] = 'HR'"
                                                         << QVariantList{} << "EmployeeDocuments" << QList<int>{-1};
        QTest::newRow("no employee's table") << "UPDATE [v-dept] SET [InUse] = TRUE" << QVariantList{} << ""
                                             << QList<int>{};
        QTest::newRow("a read") << "SELECT [empid] FROM [e-notes] WHERE [empid] = 3" << QVariantList{} << ""
                                << QList<int>{};
    }
    void theWriteCheckReadsWhoseRowsAreWritten()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, values);
        QFETCH(QString, table);
        QFETCH(QList<int>, employees);
        auto db = TestDb::openWithSchema();
        const std::vector<QVariant> bound(values.begin(), values.end());
        const std::vector<WriteCheck::Write> writes = WriteCheck::WritesOf(db->rewrite(sql), bound);
        if (table.isEmpty()) {
            QVERIFY(writes.empty());
            return;
        }
        QCOMPARE(writes.size(), size_t(1));
        QCOMPARE(writes.front().table.toLower(), table.toLower());
        const bool known = employees.value(0) != -1;
        QCOMPARE(writes.front().known, known);
        if (!known)
            employees.removeFirst();
        QCOMPARE(QList<long>(writes.front().employees.begin(), writes.front().employees.end()),
                 QList<long>(employees.begin(), employees.end()));
    }

    // The check's verdict on a write: only inside a transaction that holds each employee it
    // names; a write it cannot place to one employee only when marked with the reason; the
    // new-id hold covers the new employee's rows and nobody else's; a statement given through
    // CDatabase::ExecuteSQL outside a transaction is a test's fixture.
    void theWriteCheckFailsEveryWriteNotHeld_data()
    {
        QTest::addColumn<QString>("sql");      // "%new" stands for the id the new-id rule gave
        QTest::addColumn<bool>("transaction");
        QTest::addColumn<QList<int>>("held");  // HoldEmployee each; -1: the new-id rule's hold
        QTest::addColumn<bool>("marked");      // EmployeeWriteNeedsNoHold at the statement
        QTest::addColumn<bool>("fixture");     // given through CDatabase::ExecuteSQL
        QTest::addColumn<QString>("fault");    // a word of the failure; empty: passes
        const QString note = QStringLiteral("INSERT INTO [e-notes] ([NoteID], [empid]) VALUES (1, 7)");
        const bool program = false;
        QTest::newRow("held") << note << true << QList<int>{7} << false << program << "";
        QTest::newRow("outside a transaction")
            << note << false << QList<int>{} << false << program << "outside a transaction";
        QTest::newRow("outside a transaction, marked") << note << false << QList<int>{} << true << program << "";
        QTest::newRow("a fixture's row outside a transaction")
            << note << false << QList<int>{} << false << true << "";
        QTest::newRow("a fixture's row inside a transaction")
            << note << true << QList<int>{8} << false << true << "employee 7";
        QTest::newRow("another employee held") << note << true << QList<int>{8} << false << program << "employee 7";
        QTest::newRow("one of two not held")
            << "DELETE FROM [e-hols] WHERE [e-hols].[empid] IN (7, 8)" << true << QList<int>{7} << false << program
            << "employee 8";
        QTest::newRow("a write it cannot place, someone held")
            << "UPDATE [e-notes] SET [Details] = 'x' WHERE [NoteID] = 4" << true << QList<int>{7} << false << program
            << "names no one employee";
        QTest::newRow("a write it cannot place, marked")
            << "UPDATE [e-notes] SET [Details] = 'x' WHERE [NoteID] = 4" << true << QList<int>{} << true << program << "";
        QTest::newRow("beside a new-id hold, an existing employee's row")
            << note << true << QList<int>{-1} << false << program << "employee 7";
        QTest::newRow("beside a new-id hold, the new employee's row")
            << "INSERT INTO [e-notes] ([NoteID], [empid]) VALUES (1, %new)" << true << QList<int>{-1} << false
            << program << "";
        QTest::newRow("beside a new-id hold, a row it cannot place")
            << "DELETE FROM [e-notes] WHERE [NoteID] = 4" << true << QList<int>{-1} << false << program
            << "names no one employee";
        QTest::newRow("a hold's write that changes no row")
            << "UPDATE [Employee] SET [empid] = [empid] WHERE 1 = 0" << true << QList<int>{} << false << program << "";
        QTest::newRow("nobody's row outside a transaction")
            << "INSERT INTO [Applicant] ([ApplicantID], [empid]) VALUES (3, 0)" << false << QList<int>{} << false
            << program << "";
        QTest::newRow("a kept row found by other columns")
            << "DELETE FROM [Applicant] WHERE [VacancyRef] = 'V1'" << true << QList<int>{} << false << program << "";
    }
    void theWriteCheckFailsEveryWriteNotHeld()
    {
        QFETCH(QString, sql);
        QFETCH(bool, transaction);
        QFETCH(QList<int>, held);
        QFETCH(bool, marked);
        QFETCH(bool, fixture);
        QFETCH(QString, fault);
        auto db = TestDb::openWithSchema();
        for (long id : {7L, 8L})
            db->ExecuteSQL(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname]) VALUES (%1, 'X')").arg(id));
        if (transaction)
            QVERIFY(db->BeginTrans());
        long made = 0;
        for (int id : held)
            if (id < 0)
                made = NextEmployeeId(*db);
            else
                QVERIFY(HoldEmployee(*db, id));
        QString found;
        {
            std::optional<EmployeeWriteNeedsNoHold> mark;
            if (marked)
                mark.emplace("a test of the check");
            found = WriteCheck::FaultOf(
                *db, db->rewrite(QString(sql).replace(QLatin1String("%new"), QString::number(made))), {}, fixture);
        }
        if (db->InTransaction())
            db->Rollback();
        if (fault.isEmpty())
            QVERIFY2(found.isEmpty(), qPrintable(found));
        else
            QVERIFY2(found.contains(fault), qPrintable(found));
    }

    // The delete removes his rows from every table whose rows go with him, and only his.
    void theDeleteReachesEveryTableOfHisRows()
    {
        const auto app = TestApp::withSchema();
        CDatabase& db = *app->GetDatabase(false);
        const auto count = [&db](const EmployeeColumn& c, long id) {
            OdbcStatement st(db);
            st.execDirect(db.rewrite(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE [%2] = %3")
                                         .arg(c.table, c.column)
                                         .arg(id)));
            return st.fetch() ? st.getText(1).toInt() : -1;
        };
        for (const EmployeeColumn& c : EmployeeTables())
            if (c.kind == EmployeeColumnKind::Rows)
                for (long id : {7L, 8L})
                    insertRow(db, c, id);
        QVERIFY(db.BeginTrans());
        // He has no [Employee] row here: the hold stands only as the delete's, taken first.
        (void)HoldEmployee(db, 7);
        QVERIFY(DeleteEmployeeRows(7));
        QVERIFY(db.CommitTrans());
        for (const EmployeeColumn& c : EmployeeTables()) {
            if (c.kind != EmployeeColumnKind::Rows)
                continue;
            QVERIFY2(count(c, 7) == 0, qPrintable(c.table));
            QVERIFY2(count(c, 8) == 1, qPrintable(c.table));
        }
        // His id is kept, so that no new employee is given it.
        QCOMPARE(count({QStringLiteral("DeletedEmployeeId"), QStringLiteral("empid"), EmployeeColumnKind::Kept}, 7), 1);
    }

    // A database made before deleted employees' ids were kept: no employee can be deleted,
    // which is said in words and deletes nothing, and new employees still take ids above
    // every row.
    void aDatabaseThatKeepsNoDeletedIdsDeletesNobody()
    {
        MessageBoxRecorder boxes(IDOK);
        const auto app = TestApp::withSchema();
        CDatabase& db = *app->GetDatabase(false);
        db.ExecuteSQL(QStringLiteral("DROP TABLE [DeletedEmployeeId]"));
        db.ExecuteSQL(QStringLiteral("INSERT INTO [e-notes] ([NoteID], [empid]) VALUES (1, 7)"));
        QVERIFY(!SaveInOneTransaction([](CDatabase& held) {
            (void)HoldEmployee(held, 7);
            return DeleteEmployeeRows(7);
        }));
        QCOMPARE(boxes.messages.size(), 1);
        QVERIFY2(boxes.messages.first().contains(QLatin1String("personnel-db upgrade")), qPrintable(boxes.messages.first()));
        OdbcStatement st(db);
        st.execDirect(db.rewrite(QStringLiteral("SELECT COUNT(*) FROM [e-notes]")));
        QVERIFY(st.fetch());
        QCOMPARE(st.getText(1), QStringLiteral("1"));
        QVERIFY(db.BeginTrans());
        QCOMPARE(NextEmployeeId(db), 8L);
        db.Rollback();
    }
};

PERSONNEL_TEST(EmployeeTablesTest)
#include "tst_EmployeeTables.moc"
