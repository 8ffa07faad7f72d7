#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <utility>

// The database engines the program speaks to. Chosen from SQLGetInfo(SQL_DBMS_NAME).
enum class SqlEngine
{
    SQLite,
    PostgreSQL
};

// Translates the system's SQL (the Access dialect: [bracketed] names, #date# literals,
// & concatenation, TOP n, TRUE/FALSE, Access functions, Access column types in DDL) into
// the SQL of one engine. A real tokenizer: text inside string literals, comments and
// quoted names is never rewritten.
//
// What each engine receives:
// - names: [x] and "x" as "x" in the schema's case on PostgreSQL; bare names the schema
//   knows likewise; the alias after AS as written. SQLite keeps them as written, with
//   brackets added where a keyword stands as a name ([t].[order]).
// - #date# (ISO, or the year last in the American order), {d '...'} and {ts '...'}: the
//   stored form 'yyyy-mm-dd hh:mm:ss'.
// - a & b: concat(a, b), which reads NULL as the empty text on both engines.
// - SELECT TOP n: LIMIT n at the end of that SELECT.
// - Access functions: kept by name where the SQLite extension and the PostgreSQL functions
//   file supply them, otherwise written in the engine's terms (IIf as CASE, Nz as
//   COALESCE, Len as length, Mid as substr, Now and Date as the engine's clock).
// - LIKE: ILIKE with no escape character on PostgreSQL, where citext alone would leave
//   memo columns compared with regard to case.
// - COUNT(...): an INTEGER on PostgreSQL too, whose BIGINT the program's sets do not read.
// - ORDER BY in Access's order on both engines: NULL before every value ascending and after
//   every value descending; yes/no keys (yes/no columns, and conditions such as NOT x or
//   x IN (...)) with TRUE before FALSE ascending, as Access stores TRUE as -1. A SELECT
//   that groups without ordering is ordered by its group keys, as Access returns groups.
//   A column key sorts with every letter folded on SQLite (COLLATE FOLDCASE), as citext
//   sorts on PostgreSQL.
// - DDL: Access column types as the engine's types that keep Access behaviour (see
//   SqlColumnTypes), COUNTER as the engine's auto-incrementing key.
class SqlRewriter
{
public:
    explicit SqlRewriter(SqlEngine engine);

    SqlEngine engine() const { return m_engine; }

    // Names of tables and columns in the exact case the schema created them. Identifiers
    // are matched case-insensitively and written back in this case (PostgreSQL needs it).
    // Where the list spells one name in several cases, the first spelling is used.
    void setIdentifiers(const QStringList& names);

    // The statement in the engine's dialect. Statements already in the engine's dialect
    // pass through unchanged apart from identifier case. A CREATE TABLE or ALTER TABLE
    // ... ADD adds the names it creates, spelt as the rewriter already knows them when it
    // does: a schema that writes [EmpID] in one table and [empid] in another still gets
    // one spelling, which the case-insensitive look-up needs.
    QString rewrite(const QString& accessSql) const;

    // The yes/no columns of the schema, as (table, column) pairs: keys that Access orders TRUE
    // first. A CREATE TABLE or ALTER TABLE ... ADD adds the yes/no columns it creates.
    void setYesNoColumns(const QList<std::pair<QString, QString>>& tableColumns);
    // One query for both lists above, whose rows are (name, table): on PostgreSQL every
    // table and column name, with the table where the name is a yes/no column (else NULL);
    // on SQLite, which needs no identifiers, the yes/no columns only.
    QString schemaNamesQuery() const;

    // A table or column name in the case the schema created it; the name itself when the
    // schema does not know it.
    QString exactCase(const QString& name) const;

    // A query that returns the key the last INSERT on this connection generated.
    QString lastInsertedIdQuery() const;

private:
    SqlEngine m_engine;
    mutable QHash<QString, QString> m_identifiers;   // lower-case name -> exact case
    mutable QHash<QString, QSet<QString>> m_yesNo;   // lower-case table -> its yes/no columns
};
