#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

class CDatabase;

// The whole numbers a column holds, the same on both engines (the schema's SHORT is a
// smallint on each, its LONG an integer), as the driver describes the table. A window lets
// a user type no number past it: refused in the program's words, never in the server's,
// and never stored on SQLite where PostgreSQL could not hold it.
struct WholeNumberRange
{
    qint64 least = 0;
    qint64 most = 0;

    // The range of an SQL type; none for a type that is not a whole number.
    static std::optional<WholeNumberRange> OfType(short sqlType);
    // The range of a table's column; none for a column that is not a whole number, or
    // unknown.
    static std::optional<WholeNumberRange> OfColumn(CDatabase& db, const QString& table, const QString& column);
};
