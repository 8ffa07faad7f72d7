#pragma once

#include "SqlColumnTypes.h"
#include "SqlTokenizer.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVarLengthArray>

enum class SqlEngine;

// Writes one text of the system's SQL (Access dialect, one or more statements) in the
// dialect of one engine. Used once per text by SqlRewriter, which owns the names.
//
// The text is tokenized once; the translation then walks it level by level (a level is the
// inside of a pair of parentheses, of CASE ... END, or a whole statement), because & and
// TOP need to know where their operands and their SELECT end. Everything inside string
// literals, comments and quoted names is copied as it stands.
class SqlEmitter
{
public:
    // names: lower-case name -> the case the schema created it in. Names a CREATE TABLE or
    // ALTER TABLE ... ADD introduces are added to it, so that one name is spelt one way in
    // the whole schema, as PostgreSQL needs when it is written in several cases.
    // yesNo: lower-case table -> its yes/no columns; the yes/no columns a CREATE TABLE or
    // ALTER TABLE ... ADD introduces are added to it.
    SqlEmitter(QStringView sql, SqlEngine engine, QHash<QString, QString>& names,
               QHash<QString, QSet<QString>>& yesNo);

    QString run();

private:
    enum class Statement
    {
        Other,
        CreateTable,
        AlterTable,
        CreateIndex,
        Update
    };

    // What one level remembers while it is written.
    struct Level
    {
        QString limit;         // from SELECT TOP n, written at the level's end
        bool orderBy = false;  // inside ORDER BY: bare names prefer the statement's aliases
        bool castType = false; // inside CAST( ... ): the words after AS are a type
        bool setList = false;  // between SET and WHERE of an UPDATE
        bool ddlNames = false; // names written here are created by the statement
    };

    // Where the clauses of one level begin, at the level's own depth; -1 when absent.
    struct Clauses
    {
        int select = -1;
        int from = -1;
        int groupBy = -1;
        int having = -1;
        int orderBy = -1;
        int tail = -1;  // LIMIT or OFFSET written in the engine's own terms
        int end = -1;   // past the level's last significant token
        bool compound = false; // UNION, INTERSECT or EXCEPT
    };

    // Token helpers.
    QStringView text(int i) const;
    bool significant(int i) const;
    int nextSig(int i) const; // first significant index after i, or the token count
    int prevSig(int i) const; // last significant index before i, or -1
    int lastSig(int b, int e) const;
    bool isWord(int i, QLatin1StringView word) const;
    bool isHardKeyword(int i) const;
    bool isJoinSide(int i) const;   // LEFT or RIGHT written as a join keyword
    bool isNameToken(int i) const;  // a word, [name] or "name" that may be a name
    bool isValueToken(int i) const; // a literal or a name: one value of an operand of &
    bool isArithmetic(int i) const; // an operator that binds tighter than &
    bool isAmpersand(int i) const;
    int groupEnd(int i) const; // past a ( ) { } or CASE ... END group starting at i
    std::vector<std::pair<int, int>> splitList(int b, int e) const; // top-level comma items, trimmed

    // Statements.
    void statement(int b, int e);
    void collectAliases(int b, int e);
    void createTable(int b, int e);
    void columnDefinition(int b, int e);
    void columnRest(int b, int e, const SqlColumnTypes::Mapping& type);
    bool tableConstraint(int b, int e, const QVarLengthArray<QString, 2>& counters);
    void alterTable(int b, int e);

    // Expressions.
    void level(int b, int e, bool castType = false, bool statementLevel = false);
    void expression(int b, int e, Level& lvl);
    void span(int b, int e, Level& lvl);
    int item(int i, int e, Level& lvl);
    int operandStart(int amp, int b) const;
    int operandEnd(int s, int e) const;
    int word(int i, int e, Level& lvl);
    int nameItem(int i, int e, Level& lvl);
    int selectWord(int i, int e, Level& lvl);
    int call(int nameIndex, int e, Level& lvl);
    int odbcEscape(int i);
    void raw(int b, int e);
    void name(int i, Level& lvl);
    void writeQuoted(QStringView n);
    QString lookup(QStringView n);

    // Access's order (SqlEmitterOrder.cpp).
    Clauses clauses(int b, int e) const;
    void collectTables(int b, int e);
    void orderBy(int orderWord, int e, const Clauses& c);
    void groupOrder(const Clauses& c, int e);
    void sortKey(int b, int keyEnd, int e, bool descending, bool yesNoKey, bool orderByNames, bool columnKey);
    bool isYesNoKey(int b, int e, const Clauses& c, bool orderByNames) const;
    bool isColumnKey(int b, int e, const Clauses& c, bool orderByNames) const; // a column, maybe by its item
    // The select item a key of one token names, by its number or by the alias it gives: its
    // tokens [start, end) and its AS (-1 when it gives no alias); start -1 for none.
    struct NamedItem
    {
        int start = -1;
        int end = -1;
        int as = -1;
    };
    NamedItem itemNamed(int key, const Clauses& c) const;
    bool isCondition(int b, int e) const;
    bool isYesNoColumn(int b, int e) const;
    std::vector<std::pair<int, int>> selectItems(const Clauses& c) const;
    QString plainName(int i) const; // a name token without its brackets or quotes, lower case

    QStringView m_sql;
    SqlEngine m_engine;
    QHash<QString, QString>& m_names;
    std::vector<SqlToken> m_tokens;
    std::vector<bool> m_hard; // per token: a keyword that is never a name (see isHardKeyword)
    int m_count = 0;
    QString m_out;
    QString m_lower; // reused buffer for case-insensitive look-ups
    Statement m_statement = Statement::Other;
    QVarLengthArray<QStringView, 8> m_aliases;
    QHash<QString, QSet<QString>>& m_yesNo;
    QHash<QString, QString> m_tables; // the statement's tables: lower-case name or alias -> table
    QString m_ddlTable;               // lower-case name of the table a DDL statement creates or alters
    bool m_odbcFunction = false; // inside {fn ...}: ODBC scalar names apply
};
