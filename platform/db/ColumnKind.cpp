/*
 * Sorts the driver's SQL type codes into the few kinds the program tells apart, filling in a size
 * only for short text and a range only for numbers.
 */
#include "ColumnKind.h"

#include <sql.h>
#include <sqlext.h>

ColumnKind ColumnKind::fromSqlType(short sqlType, int size, bool nullable)
{
    ColumnKind c;
    c.sqlType = sqlType;
    c.nullable = nullable;
    switch (sqlType) {
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
        c.kind = ShortText;
        c.size = size > 0 ? size : 0;
        break;
    case SQL_LONGVARCHAR:
    case SQL_WLONGVARCHAR: c.kind = LongText; break;
    case SQL_BIT: c.kind = YesNo; break;
    case SQL_TINYINT: c.setRange(Integer, 0, 255); break;
    case SQL_SMALLINT: c.setRange(Integer, -32768, 32767); break;
    case SQL_INTEGER: c.setRange(Integer, -2147483648.0, 2147483647.0); break;
    // A double cannot hold 9223372036854775807: both bounds round to 2^63 in size, so most is one
    // past the largest qint64 and must not be cast to it.
    case SQL_BIGINT: c.setRange(Integer, -9223372036854775807.0, 9223372036854775807.0); break;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_NUMERIC:
    case SQL_DECIMAL: c.setRange(Number, -kNumberMost, kNumberMost); break;
    case SQL_DATE:
    case SQL_TIME:
    case SQL_TIMESTAMP:
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME:
    case SQL_TYPE_TIMESTAMP: c.kind = Date; break;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY: c.kind = Binary; break;
    // The kind stays Unknown, but sqlType still holds the driver's code.
    default: break;
    }
    return c;
}
