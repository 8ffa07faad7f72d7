#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The database engines the program speaks to. Chosen from SQLGetInfo(SQL_DBMS_NAME).
enum class SqlEngine { SQLite, PostgreSQL };

// Translates the system's SQL (the Access dialect: [bracketed] names, #date# literals,
// & concatenation, TOP n, TRUE/FALSE, Access functions, Access column types in DDL) into
// the SQL of one engine. A real tokenizer: text inside string literals, comments and
// quoted names is never rewritten.
class SqlRewriter
{
public:
    explicit SqlRewriter(SqlEngine engine);

    SqlEngine engine() const { return m_engine; }

    // Names of tables and columns in the exact case the schema created them. Identifiers
    // are matched case-insensitively and written back in this case (PostgreSQL needs it).
    void setIdentifiers(const QStringList& names);

    // The statement in the engine's dialect. Statements already in the engine's dialect
    // pass through unchanged apart from identifier case.
    QString rewrite(const QString& accessSql) const;

    // A table or column name in the case the schema created it; the name itself when the
    // schema does not know it.
    QString exactCase(const QString& name) const;

    // A query that returns the key the last INSERT on this connection generated.
    QString lastInsertedIdQuery() const;

private:
    SqlEngine m_engine;
    QHash<QString, QString> m_identifiers; // lower-case name -> exact case
};
