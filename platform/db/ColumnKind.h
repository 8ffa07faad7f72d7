#pragma once

#include <QString>

// What a column of the database holds, as its table declares it: the one answer every road
// that binds, shows, checks or writes the column reads (the connection keeps it per table,
// CDatabase::columnKind), so that no road decides a column's kind or limit by itself.
struct ColumnKind
{
    enum Kind {
        Unknown,    // no such column in the table (an alias, an expression)
        ShortText,  // text of at most size characters
        LongText,   // a memo: text of any length
        YesNo,
        Integer,    // a whole number within least and most
        Number,     // a floating-point number within least and most
        Date,
        Binary,
    };
    Kind kind = Unknown;
    short sqlType = 0; // as the driver describes the column
    int size = 0;      // characters of a short text, where the engine keeps a size; 0 otherwise
    bool nullable = true;
    double least = 0;  // the range of a number column
    double most = 0;

    // The most a floating-point column keeps to its last figure on either engine: the SQLite
    // driver reads a number back as fifteen significant figures, so a larger one would come
    // back another number, and one near the type's own limit as infinity.
    static constexpr double kNumberMost = 999999999999999.0;

    // The kind of a column the driver describes with sqlType (and size, for a text).
    static ColumnKind fromSqlType(short sqlType, int size = 0, bool nullable = true);
    bool isText() const { return kind == ShortText || kind == LongText; }

private:
    void setRange(Kind k, double from, double to)
    {
        kind = k;
        least = from;
        most = to;
    }
};
