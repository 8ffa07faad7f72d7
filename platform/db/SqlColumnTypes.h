#pragma once

#include <QString>
#include <QStringView>

enum class SqlEngine;

// The column types of the Access dialect's DDL in the engine's terms, chosen so that each
// column keeps Access behaviour (text compared without regard to case, yes/no, dates with
// whole seconds) and the ODBC driver reports the type the program's sets expect.
class SqlColumnTypes
{
public:
    struct Mapping
    {
        QString text; // the engine's type; empty for a type Access does not have
        bool counter = false;
        bool yesNo = false;
    };

    // type is the type's name (DOUBLE for DOUBLE PRECISION), size what stood between its
    // parentheses, if anything.
    static Mapping map(SqlEngine engine, QStringView type, QStringView size);
    // A condition true when its two parameters are equal as a text column compares them (a
    // key's "already there"), in the engine's own fold of letters, which no fold in code can
    // be sure to match.
    static QString sameText(SqlEngine engine);
};
