#include "Database.h"
#include "EmployeeTables.h"
#include "TableGuards.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QSet>
#include <QTest>

// The one list of the tables and their guards, against the schema itself: a table the list
// misses has writers nobody has checked for another user's rows.
class TableGuardsTest : public QObject
{
    Q_OBJECT

private slots:
    void everyTableOfTheSchemaHasItsGuard()
    {
        auto db = TestDb::openWithSchema();
        QSet<QString> listed;
        for (const TableGuardEntry& entry : TableGuards())
            listed.insert(entry.table.toLower());
        QStringList missing;
        QSet<QString> tables;
        for (const QString& table : db->GetTables()) {
            tables.insert(table.toLower());
            if (!listed.contains(table.toLower()))
                missing << table;
        }
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("Not in TableGuards: ") + missing.join(", ")));
        QStringList unknown;
        for (const TableGuardEntry& entry : TableGuards())
            if (!tables.contains(entry.table.toLower()))
                unknown << entry.table;
        QVERIFY2(unknown.isEmpty(), qPrintable(QStringLiteral("Not in the schema: ") + unknown.join(", ")));
        QCOMPARE(listed.size(), int(TableGuards().size()));
    }

    // A guard by the owner's hold names its owner, and an employee's own rows are guarded by
    // the hold of the employee or of the course they are booked on.
    void holdsNameTheirOwner()
    {
        QStringList wrong;
        for (const TableGuardEntry& entry : TableGuards())
            if ((entry.guard == TableGuard::OwnerHold && entry.owner.isEmpty()) || entry.how.isEmpty())
                wrong << entry.table;
        for (const EmployeeColumn& column : EmployeeTables()) {
            if (column.kind != EmployeeColumnKind::Record && column.kind != EmployeeColumnKind::Rows)
                continue;
            for (const TableGuardEntry& entry : TableGuards())
                if (entry.table.compare(column.table, Qt::CaseInsensitive) == 0 &&
                    (entry.guard != TableGuard::OwnerHold ||
                     (entry.owner != QLatin1String("employee") && entry.owner != QLatin1String("course"))))
                    wrong << entry.table;
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(", ")));
    }
};

PERSONNEL_TEST(TableGuardsTest)
#include "tst_TableGuards.moc"
