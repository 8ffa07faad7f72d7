#include "SqlColumnTypes.h"

#include "SqlRewriter.h"

#include <algorithm>
#include <initializer_list>

SqlColumnTypes::Mapping SqlColumnTypes::map(SqlEngine engine, QStringView type, QStringView size)
{
    const bool pg = engine == SqlEngine::PostgreSQL;
    auto is = [&](std::initializer_list<const char*> names) {
        return std::any_of(names.begin(), names.end(), [&](const char* n) {
            return type.compare(QLatin1StringView(n), Qt::CaseInsensitive) == 0;
        });
    };
    Mapping m;
    if (is({"TEXT", "VARCHAR", "CHAR", "CHARACTER", "NVARCHAR", "NCHAR", "STRING", "ALPHANUMERIC"})) {
        // Access compares text without regard to case, and so must both engines.
        m.text = pg ? QStringLiteral("citext")
                    : QStringLiteral("VARCHAR(%1) COLLATE NOCASE")
                          .arg(size.isEmpty() ? QStringView(u"255") : size);
    } else if (is({"MEMO", "LONGTEXT", "LONGCHAR", "NOTE", "NTEXT"})) {
        // Plain text on PostgreSQL so that the driver reports a long text column.
        m.text = pg ? QStringLiteral("text") : QStringLiteral("TEXT COLLATE NOCASE");
    } else if (is({"YESNO", "BIT", "LOGICAL", "LOGICAL1", "BOOLEAN", "BOOL"})) {
        m.text = pg ? QStringLiteral("BOOLEAN") : QStringLiteral("BIT");
        m.yesNo = true;
    } else if (is({"BYTE", "TINYINT", "INTEGER1"})) {
        m.text = pg ? QStringLiteral("SMALLINT") : QStringLiteral("TINYINT");
    } else if (is({"SHORT", "SMALLINT", "INTEGER2"})) {
        m.text = QStringLiteral("SMALLINT");
    } else if (is({"LONG", "INTEGER", "INT", "INTEGER4"})) {
        m.text = QStringLiteral("INTEGER");
    } else if (is({"COUNTER", "AUTOINCREMENT", "IDENTITY"})) {
        m.text =
            pg ? QStringLiteral("SERIAL PRIMARY KEY") : QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
        m.counter = true;
    } else if (is({"SINGLE", "REAL", "FLOAT4", "IEEESINGLE"})) {
        m.text = QStringLiteral("REAL");
    } else if (is({"DOUBLE", "FLOAT", "FLOAT8", "IEEEDOUBLE", "NUMBER", "CURRENCY", "MONEY"})) {
        m.text = QStringLiteral("DOUBLE PRECISION");
    } else if (is({"DATETIME", "DATE", "TIME", "TIMESTAMP"})) {
        // Stored as text "yyyy-mm-dd hh:mm:ss" on SQLite; whole seconds on PostgreSQL so
        // that a date read back as text has that same form.
        m.text = pg ? QStringLiteral("TIMESTAMP(0)") : QStringLiteral("DATETIME");
    } else if (is({"LONGBINARY", "OLEOBJECT", "IMAGE", "GENERAL", "BINARY", "VARBINARY", "BLOB", "BYTEA",
                   "LONGVARBINARY"})) {
        // The SQLite driver reports a declared BLOB as a short binary; the longer name
        // makes it report a long binary while BLOB keeps SQLite storing the bytes as given.
        m.text = pg ? QStringLiteral("BYTEA") : QStringLiteral("LONGVARBINARY BLOB");
    }
    return m;
}

QString SqlColumnTypes::sameText(SqlEngine engine)
{
    return engine == SqlEngine::PostgreSQL ? QStringLiteral("CAST(? AS citext) = CAST(? AS citext)")
                                           : QStringLiteral("? = ? COLLATE NOCASE");
}
