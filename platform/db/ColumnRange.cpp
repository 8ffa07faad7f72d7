/*
 * Gives the limits of a whole-number column as 64-bit integers, exact even at the BIGINT ends,
 * which a double would round.
 */
#include "ColumnRange.h"

#include "Database.h"

#include <limits>
#include <sqlext.h>

std::optional<WholeNumberRange> WholeNumberRange::OfType(short sqlType)
{
    switch (sqlType) {
    case SQL_TINYINT:
        // The schema's BYTE: a tinyint on SQLite, a smallint on PostgreSQL; what both hold.
        return WholeNumberRange{0, 255};
    case SQL_SMALLINT:
        return WholeNumberRange{std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()};
    case SQL_INTEGER:
        return WholeNumberRange{std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()};
    case SQL_BIGINT:
        return WholeNumberRange{std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()};
    default:
        // NUMERIC and DECIMAL end here too, even when declared without decimals, so a caller must
        // test for a value before reading least or most.
        return std::nullopt;
    }
}

std::optional<WholeNumberRange> WholeNumberRange::OfColumn(CDatabase& db, const QString& table, const QString& column)
{
    return OfType(db.columnType(table, column));
}
