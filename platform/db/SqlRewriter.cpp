#include "SqlRewriter.h"

SqlRewriter::SqlRewriter(SqlEngine engine) : m_engine(engine) {}

void SqlRewriter::setIdentifiers(const QStringList& names)
{
    m_identifiers.clear();
    for (const QString& n : names)
        m_identifiers.insert(n.toLower(), n);
}

QString SqlRewriter::rewrite(const QString& accessSql) const
{
    return accessSql;
}

QString SqlRewriter::exactCase(const QString& name) const
{
    return m_identifiers.value(name.toLower(), name);
}

QString SqlRewriter::lastInsertedIdQuery() const
{
    return m_engine == SqlEngine::PostgreSQL ? QStringLiteral("SELECT lastval()")
                                             : QStringLiteral("SELECT last_insert_rowid()");
}
