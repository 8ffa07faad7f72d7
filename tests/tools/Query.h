#pragma once

#include "Database.h"
#include "OdbcStatement.h"

#include <QStringList>
#include <sqlext.h>

// Reading results in the database tests: statements in the system's SQL, rewritten for
// the connection's engine.
namespace Query {

// The first column of every row.
inline QStringList column(CDatabase& db, const QString& sql)
{
    OdbcStatement st(db);
    st.execDirect(db.rewrite(sql));
    QStringList values;
    while (st.fetch())
        values << st.getText(1);
    return values;
}

// The first column of the first row; a null text when there is no row.
inline QString scalar(CDatabase& db, const QString& sql)
{
    const QStringList values = column(db, sql);
    return values.isEmpty() ? QString() : values.first();
}

inline int count(CDatabase& db, const QString& sql)
{
    return scalar(db, sql).toInt();
}

// Yes/no values read as text: "1" on SQLite and "1" or "true" elsewhere.
inline bool isTrue(const QString& value)
{
    return value == QLatin1String("1") || value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// A table's column names in the order SELECT * gives them.
inline QStringList columnNames(CDatabase& db, const QString& table)
{
    OdbcStatement st(db);
    st.execDirect(db.rewrite(QStringLiteral("SELECT * FROM [%1] WHERE 1 = 0").arg(table)));
    QStringList names;
    for (SQLUSMALLINT i = 1; i <= static_cast<SQLUSMALLINT>(st.numResultCols()); ++i) {
        SQLWCHAR name[256] = {};
        SQLSMALLINT length = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        st.check(SQLDescribeColW(st.handle(), i, name, 255, &length, &type, &size, &digits, &nullable));
        names << QString::fromUtf16(reinterpret_cast<const char16_t*>(name), length);
    }
    return names;
}

// The names of the tables in the connection's own schema.
inline QStringList tableNames(CDatabase& db)
{
    OdbcStatement st(db);
    SQLWCHAR type[] = {'T', 'A', 'B', 'L', 'E', 0};
    st.check(SQLTablesW(st.handle(), nullptr, 0, nullptr, 0, nullptr, 0, type, SQL_NTS));
    QStringList names;
    while (st.fetch()) {
        const QString schema = st.getText(2);
        if (schema.isEmpty() || schema == QLatin1String("public"))
            names << st.getText(3);
    }
    return names;
}

} // namespace Query
