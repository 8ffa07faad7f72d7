/*
 * Runs SQL through a cache of prepared statements keyed by the text as passed in: Exec and Query
 * take theirs from Prepared, and Value is a Query of one column.
 */
#include "PayrollStatements.h"

#include "Database.h"
#include "OdbcStatement.h"

CPayrollStatements::CPayrollStatements(CDatabase& db) : m_db(db) {}

CPayrollStatements::~CPayrollStatements() = default;

OdbcStatement& CPayrollStatements::Prepared(const QString& sql)
{
    auto& st = m_cache[sql];
    if (!st) {
        st = std::make_unique<OdbcStatement>(m_db);
        st->prepare(m_db.rewrite(sql));
    }
    return *st;
}

long CPayrollStatements::Exec(const QString& sql, const std::vector<QVariant>& values)
{
    OdbcStatement& st = Prepared(sql);
    if (!values.empty())
        st.bindParameters(values);
    st.execute();
    const long rows = long(st.rowCount());
    st.closeCursor();
    return rows;
}

void CPayrollStatements::Query(const QString& sql, const std::vector<QVariant>& values, int columns,
                               const std::function<void(const QStringList&)>& row)
{
    OdbcStatement& st = Prepared(sql);
    if (!values.empty())
        st.bindParameters(values);
    st.execute();
    QStringList texts;
    while (st.fetch()) {
        texts.clear();
        for (int i = 1; i <= columns; ++i)
            texts << st.getText(SQLUSMALLINT(i));
        // The callback must not run the same SQL text through this object: it would get the very
        // statement still being fetched.
        row(texts);
    }
    // The statement stays cached, and ODBC refuses to execute it again while its cursor is open.
    st.closeCursor();
}

QString CPayrollStatements::Value(const QString& sql, const std::vector<QVariant>& values)
{
    QString value;
    bool first = true;
    Query(sql, values, 1, [&](const QStringList& r) {
        // Later rows are still fetched but ignored; the flag keeps them from replacing a first
        // value that is NULL.
        if (first)
            value = r[0];
        first = false;
    });
    return value;
}
