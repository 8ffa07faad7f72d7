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

QString SqlRewriter::schemaNamesQuery() const
{
    // The names information_schema.tables and .columns give for the current schema (the same
    // kinds of relation, the same rights to see one), read from pg_catalog: the information
    // schema's views cost a new connection several times as much. A yes/no column is what
    // information_schema calls "boolean": the type itself or a domain directly over it.
    if (m_engine == SqlEngine::PostgreSQL)
        return QStringLiteral(
            "SELECT c.relname, NULL FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
            "WHERE n.nspname = current_schema() AND NOT pg_is_other_temp_schema(n.oid) "
            "AND c.relkind IN ('r', 'v', 'f', 'p') AND (pg_has_role(c.relowner, 'USAGE') "
            "OR has_table_privilege(c.oid, 'SELECT, INSERT, UPDATE, DELETE, TRUNCATE, REFERENCES, TRIGGER') "
            "OR has_any_column_privilege(c.oid, 'SELECT, INSERT, UPDATE, REFERENCES')) "
            "UNION ALL "
            "SELECT a.attname, CASE WHEN t.oid = 'pg_catalog.bool'::regtype OR t.typtype = 'd' "
            "AND t.typbasetype = 'pg_catalog.bool'::regtype THEN c.relname END "
            "FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
            "JOIN pg_namespace n ON n.oid = c.relnamespace JOIN pg_type t ON t.oid = a.atttypid "
            "WHERE n.nspname = current_schema() AND NOT pg_is_other_temp_schema(n.oid) "
            "AND c.relkind IN ('r', 'v', 'f', 'p') AND a.attnum > 0 AND NOT a.attisdropped "
            "AND (pg_has_role(c.relowner, 'USAGE') "
            "OR has_column_privilege(c.oid, a.attnum, 'SELECT, INSERT, UPDATE, REFERENCES'))");
    return QStringLiteral("SELECT p.name, m.name FROM sqlite_master m, pragma_table_info(m.name) p "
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
