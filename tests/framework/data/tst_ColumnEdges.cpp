#include "ColumnKind.h"
#include "DBException.h"
#include "Database.h"
#include "DateFunctions.h"
#include "OdbcStatement.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QTest>
#include <sqlext.h>

// Every whole-number and date column of the schema at the edges of what the program lets it
// take, on either engine: a whole-number column holds the least and the most of the range
// the column's kind gives it (the range the windows keep to), a date column the first and the
// last day a date field takes; each is read back as written, and none is refused.
class ColumnEdgesTest : public QObject
{
    Q_OBJECT

    static bool isDate(short sqlType)
    {
        return sqlType == SQL_DATE || sqlType == SQL_TYPE_DATE || sqlType == SQL_TIMESTAMP ||
               sqlType == SQL_TYPE_TIMESTAMP;
    }
    static bool isText(short sqlType)
    {
        return sqlType == SQL_CHAR || sqlType == SQL_VARCHAR || sqlType == SQL_LONGVARCHAR || sqlType == SQL_WCHAR ||
               sqlType == SQL_WVARCHAR || sqlType == SQL_WLONGVARCHAR;
    }
    static QString filler(short sqlType)
    {
        if (isText(sqlType))
            return QStringLiteral("'x'");
        if (sqlType == SQL_BIT)
            return QStringLiteral("FALSE");
        if (isDate(sqlType))
            return QStringLiteral("#2000-01-01#");
        if (sqlType == SQL_BINARY || sqlType == SQL_VARBINARY || sqlType == SQL_LONGVARBINARY)
            return QStringLiteral("NULL");
        return QStringLiteral("1");
    }
    // One row of the table, its required columns filled; false when it cannot be made.
    static bool oneRow(CDatabase& db, const QString& table, const QList<CDatabase::ColumnInfo>& columns,
                       QString& error)
    {
        QStringList names;
        QStringList values;
        for (const CDatabase::ColumnInfo& column : columns)
            if (!column.nullable) {
                names << QLatin1Char('[') + column.name + QLatin1Char(']');
                values << filler(column.sqlType);
            }
        try {
            db.ExecuteSQL(QStringLiteral("DELETE FROM [%1]").arg(table));
            db.ExecuteSQL(names.isEmpty() ? QStringLiteral("INSERT INTO [%1] DEFAULT VALUES").arg(table)
                                          : QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                                                .arg(table, names.join(QStringLiteral(", ")),
                                                     values.join(QStringLiteral(", "))));
            return true;
        } catch (const CDBException& e) {
            error = e.m_strError;
            return false;
        }
    }
    // Writes the value (in the system's SQL) into the table's one row and reads it back as
    // text; the database's words when it refuses.
    static QString writeAndRead(CDatabase& db, const QString& table, const QString& column, const QString& value)
    {
        try {
            db.ExecuteSQL(QStringLiteral("UPDATE [%1] SET [%2] = %3").arg(table, column, value));
            OdbcStatement st(db);
            st.execDirect(db.rewrite(QStringLiteral("SELECT [%1] FROM [%2]").arg(column, table)));
            return st.fetch() ? st.getText(1) : QStringLiteral("(no row)");
        } catch (const CDBException& e) {
            return QStringLiteral("refused: ") + e.m_strError;
        }
    }

private slots:
    void everyWholeNumberAndDateColumnHoldsItsEdges()
    {
        auto db = TestDb::openWithSchema();
        const QString first = QDateToStoredDate(QDate(kEarliestTypedYear, 1, 1));
        const QString last = QDateToStoredDate(QDate(9999, 12, 31));
        QStringList wrong;
        bool walkedNumbers = false;
        bool walkedDates = false;
        for (const QString& table : db->GetTables()) {
            const QList<CDatabase::ColumnInfo> columns = db->GetColumns(table);
            QString error;
            if (!oneRow(*db, table, columns, error)) {
                wrong << table + QStringLiteral(": no row: ") + error;
                continue;
            }
            for (const CDatabase::ColumnInfo& column : columns) {
                QStringList edges;
                const ColumnKind kind = db->columnKind(table, column.name);
                const bool range = kind.kind == ColumnKind::Integer;
                if (range) {
                    edges << QString::number(qint64(kind.least)) << QString::number(qint64(kind.most));
                    walkedNumbers = true;
                } else if (isDate(column.sqlType)) {
                    edges << first << last;
                    walkedDates = true;
                }
                for (const QString& edge : edges) {
                    const QString literal = range ? edge : QLatin1Char('#') + edge + QLatin1Char('#');
                    const QString read = writeAndRead(*db, table, column.name, literal);
                    if (read.left(edge.size()) != edge)
                        wrong << QStringLiteral("%1.%2 = %3 read back as %4").arg(table, column.name, edge, read);
                }
            }
        }
        QVERIFY(walkedNumbers && walkedDates);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    // The ranges themselves, by the driver's types: a smallint on both engines is SHORT's.
    void rangesOfTheTypes()
    {
        QCOMPARE(ColumnKind::fromSqlType(SQL_SMALLINT).most, 32767);
        QCOMPARE(ColumnKind::fromSqlType(SQL_SMALLINT).least, -32768);
        QCOMPARE(ColumnKind::fromSqlType(SQL_INTEGER).most, 2147483647);
        QVERIFY(ColumnKind::fromSqlType(SQL_DOUBLE).kind != ColumnKind::Integer);
        QVERIFY(ColumnKind::fromSqlType(SQL_VARCHAR).kind != ColumnKind::Integer);
    }
};

PERSONNEL_TEST(ColumnEdgesTest)
#include "tst_ColumnEdges.moc"
