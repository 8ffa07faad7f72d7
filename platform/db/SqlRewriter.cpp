#include "SqlRewriter.h"

#include "SqlEmitter.h"

SqlRewriter::SqlRewriter(SqlEngine engine) : m_engine(engine) {}

void SqlRewriter::setIdentifiers(const QStringList& names)
{
    m_identifiers.clear();
    m_identifiers.reserve(names.size());
    for (const QString& n : names) {
        const QString key = n.toLower();
        if (!m_identifiers.contains(key))
            m_identifiers.insert(key, n);
    }
}

QString SqlRewriter::rewrite(const QString& accessSql) const
{
    return SqlEmitter(accessSql, m_engine, m_identifiers).run();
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
