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

void SqlRewriter::setYesNoColumns(const QList<std::pair<QString, QString>>& tableColumns)
{
    m_yesNo.clear();
    for (const auto& [table, column] : tableColumns)
        m_yesNo[table.toLower()].insert(column.toLower());
}

QString SqlRewriter::yesNoColumnsQuery() const
{
    if (m_engine == SqlEngine::PostgreSQL)
        return QStringLiteral("SELECT table_name, column_name FROM information_schema.columns "
                              "WHERE table_schema = current_schema() AND data_type = 'boolean'");
    return QStringLiteral("SELECT m.name, p.name FROM sqlite_master m, pragma_table_info(m.name) p "
                          "WHERE m.type = 'table' AND upper(p.type) IN ('BIT', 'BOOLEAN', 'BOOL')");
}

QString SqlRewriter::rewrite(const QString& accessSql) const
{
    return SqlEmitter(accessSql, m_engine, m_identifiers, m_yesNo).run();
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
