#include "OneRowTable.h"

#include "Database.h"
#include "OdbcStatement.h"

namespace OneRowTable {

QString Order(const QStringList& columns)
{
    return columns.join(QStringLiteral(", "));
}

void Hold(CDatabase& db, const QString& table, const QString& anyColumn)
{
    OdbcStatement hold(db);
    hold.execDirect(db.engine() == SqlEngine::PostgreSQL
                        ? db.rewrite(QStringLiteral("LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE").arg(table))
                        : db.rewrite(QStringLiteral("UPDATE %1 SET %2 = %2 WHERE 1 = 0").arg(table, anyColumn)));
}

long MakeRowsAlike(CDatabase& db, const QString& table, const QStringList& columns)
{
    long rows = 0;
    {
        OdbcStatement count(db);
        count.execDirect(db.rewrite(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)));
        if (count.fetch())
            rows = count.getText(1).toLong();
    }
    if (rows < 2)
        return rows;
    // Each column from the first row; copying the first row's values into the others keeps it
    // first, so the statement reads the same row for every column and every row.
    QStringList sets;
    for (const QString& column : columns)
        sets << QStringLiteral("%1 = (SELECT %1 FROM %2 ORDER BY %3 LIMIT 1)").arg(column, table, Order(columns));
    OdbcStatement alike(db);
    alike.execDirect(db.rewrite(QStringLiteral("UPDATE %1 SET %2").arg(table, sets.join(QStringLiteral(", ")))));
    return rows;
}

} // namespace OneRowTable
