#include "Database.h"
#include "EmployeeHold.h"
#include "EmployeeTables.h"
#include "KybApp.h"
#include "OdbcStatement.h"
#include "TestApp.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QRegularExpression>
#include <QTest>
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
    }
};

PERSONNEL_TEST(EmployeeTablesTest)
#include "tst_EmployeeTables.moc"
