#include "OneRowTable.h"

#include "DBException.h"
#include "Database.h"
#include "MessageBox.h"
#include "OdbcStatement.h"
#include "TableGuards.h"

namespace OneRowTable {

QString Order(const QStringList& columns)
{
    return columns.join(QStringLiteral(", "));
}

long Hold(CDatabase& db, const QString& table, const QStringList& columns)
{
    {
        OdbcStatement hold(db);
        hold.execDirect(db.engine() == SqlEngine::PostgreSQL
                            ? db.rewrite(QStringLiteral("LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE").arg(table))
                            : db.rewrite(QStringLiteral("UPDATE %1 SET %2 = %2 WHERE 1 = 0").arg(table, columns.first())));
    }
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
    // Under the hold of the whole table, which no other writer passes: the save's own
    // changed-since-read check then finds the first row as read in every row, or none.
    const GuardKeptAnotherWay kept("the copies of a one-row table made alike under the hold of the table");
    OdbcStatement alike(db);
    alike.execDirect(db.rewrite(QStringLiteral("UPDATE %1 SET %2").arg(table, sets.join(QStringLiteral(", ")))));
    return rows;
}

bool HoldForSheet(CDatabase& db, const QString& table, const QStringList& columns, bool adding, const QString& taken)
{
    try {
        if (Hold(db, table, columns) == 0 || !adding)
            return true;
        AfxMessageBox(taken, MB_OK | MB_ICONEXCLAMATION);
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
    }
    return false;
}

} // namespace OneRowTable
