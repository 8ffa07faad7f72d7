/*
 * Locates the clauses of a SELECT, decides for each sort key whether it is a yes/no value or a
 * plain column, and writes the key with the direction, NULL placement or collation that follows.
 * orderBy does this for keys the statement has, groupOrder for keys taken from GROUP BY, and both
 * end in sortKey. The yes/no test depends on shared state: m_tables, filled by collectTables,
 * leads from an alias to its table, and m_yesNo, filled as columns are defined, holds that table's
 * yes/no columns. collectTables therefore has to run before keys are classified.
 */
#include "SqlEmitter.h"

#include "SqlRewriter.h"

#include <algorithm>

// Access's order, which the reports and charts rely on, on both engines: NULL sorts before
// every value (after every value descending); yes/no keys sort TRUE first, as Access stores
// TRUE as -1 and both engines hold it as 1 or true; a SELECT that groups without ordering
// returns its groups in key order. SQLite already puts NULL first; PostgreSQL puts it last.

SqlEmitter::Clauses SqlEmitter::clauses(int b, int e) const
{
    // groupEnd jumps over bracketed groups, so the clauses of a subquery are not mistaken for
    // those of this SELECT. SELECT, FROM, ORDER BY and the tail keep their first position, while
    // GROUP BY and HAVING keep their last.
    Clauses c;
    c.end = e;
    for (int i = b; i < e; i = std::min(groupEnd(i), e)) {
        if (!isHardKeyword(i))
            continue;
        const int before = prevSig(i);
        if (before >= 0 && m_tokens[static_cast<size_t>(before)].kind == SqlToken::Dot)
            continue; // [t].order is a name
        if (isWord(i, QLatin1StringView("SELECT"))) {
            if (c.select < 0)
                c.select = i;
        } else if (isWord(i, QLatin1StringView("FROM"))) {
            // FROM counts only after a SELECT, so the one in a DELETE is not recorded.
            if (c.from < 0 && c.select >= 0)
                c.from = i;
        } else if (isWord(i, QLatin1StringView("GROUP")) && isWord(nextSig(i), QLatin1StringView("BY"))) {
            c.groupBy = i;
        } else if (isWord(i, QLatin1StringView("HAVING"))) {
            c.having = i;
        } else if (isWord(i, QLatin1StringView("ORDER")) && isWord(nextSig(i), QLatin1StringView("BY"))) {
            if (c.orderBy < 0)
                c.orderBy = i;
        } else if (isWord(i, QLatin1StringView("UNION")) || isWord(i, QLatin1StringView("INTERSECT")) ||
                   isWord(i, QLatin1StringView("EXCEPT"))) {
            c.compound = true;
        } else if (isWord(i, QLatin1StringView("LIMIT")) || isWord(i, QLatin1StringView("OFFSET"))) {
            if (c.tail < 0)
                c.tail = i;
        }
    }
    return c;
}

// The common form for comparing names: lower case, without the delimiters, so [Order Date] gives
// order date. The token must be a name, since anything but a Word loses its first and last
// character.
QString SqlEmitter::plainName(int i) const
{
    const SqlToken& t = m_tokens[static_cast<size_t>(i)];
    const QStringView n = text(i);
    return (t.kind == SqlToken::Word ? n : n.sliced(1, n.size() - 2)).toString().toLower();
}

// Maps table names and aliases to table names: FROM Orders AS o adds orders and o, both leading to
// orders. Unlike clauses() it walks into brackets too, so tables of subqueries land in the same
// map.
void SqlEmitter::collectTables(int b, int e)
{
    auto table = [&](int i) {
        if (i >= e || !isNameToken(i))
            return;
        const QString name = plainName(i);
        m_tables.insert(name, name);
        int alias = nextSig(i);
        if (isWord(alias, QLatin1StringView("AS")))
            alias = nextSig(alias);
        // A word that opens the next join, as LEFT does in FROM a LEFT JOIN b, must not be taken
        // for an alias of a.
        if (alias < e && isNameToken(alias) && !isJoinSide(alias))
            m_tables.insert(plainName(alias), name);
    };
    bool inFrom = false; // in a FROM list, where a comma or a bracket comes before a table
    for (int i = b; i < e; ++i) {
        const SqlToken::Kind k = m_tokens[static_cast<size_t>(i)].kind;
        if (k == SqlToken::Word && isHardKeyword(i)) {
            const int before = prevSig(i);
            if (before >= 0 && m_tokens[static_cast<size_t>(before)].kind == SqlToken::Dot)
                continue;
            if (isWord(i, QLatin1StringView("FROM")) || isWord(i, QLatin1StringView("JOIN"))) {
                inFrom = true;
                table(nextSig(i));
            } else if (isWord(i, QLatin1StringView("UPDATE")) || isWord(i, QLatin1StringView("INTO"))) {
                table(nextSig(i));
            } else if (isWord(i, QLatin1StringView("WHERE")) || isWord(i, QLatin1StringView("ON")) ||
                       isWord(i, QLatin1StringView("GROUP")) || isWord(i, QLatin1StringView("ORDER")) ||
                       isWord(i, QLatin1StringView("HAVING")) || isWord(i, QLatin1StringView("SELECT")) ||
                       isWord(i, QLatin1StringView("UNION")) || isWord(i, QLatin1StringView("SET")) ||
                       isWord(i, QLatin1StringView("VALUES")) || isWord(i, QLatin1StringView("LIMIT"))) {
                // Ends the table list, so that commas and brackets in conditions, keys or values
                // are not read as introducing tables. A later FROM or JOIN turns it on again.
                inFrom = false;
            }
        } else if (inFrom && (k == SqlToken::Comma || k == SqlToken::OpenParen)) {
            table(nextSig(i));
        }
    }
}

// Returns the select list's items without the words that precede them: SELECT DISTINCT TOP 10
// PERCENT a, b FROM t gives a and b.
std::vector<std::pair<int, int>> SqlEmitter::selectItems(const Clauses& c) const
{
    if (c.select < 0)
        return {};
    int start = nextSig(c.select);
    if (isWord(start, QLatin1StringView("DISTINCT")) || isWord(start, QLatin1StringView("ALL")) ||
        isWord(start, QLatin1StringView("DISTINCTROW")))
        start = nextSig(start);
    if (isWord(start, QLatin1StringView("TOP"))) {
        // groupEnd covers both TOP 10 and TOP (10). Since nextSig looks past its argument, start -
        // 1 is passed to test the token at start itself.
        start = groupEnd(nextSig(start));
        if (isWord(nextSig(start - 1), QLatin1StringView("PERCENT")))
            start = nextSig(start - 1) + 1;
    }
    int end = c.end;
    // The list ends at the nearest clause behind SELECT; the comparison also discards clauses that
    // were not found.
    for (int clause : {c.from, c.groupBy, c.having, c.orderBy, c.tail})
        if (clause > c.select)
            end = std::min(end, clause);
    return start < end ? splitList(start, end) : std::vector<std::pair<int, int>>{};
}

// Looks at the top level alone: a = 1 is a condition, but IIf(a = 1, 2, 3) is not, because its
// comparison sits inside the brackets. For the same reason (a = 1) counts only once its brackets
// are taken off.
bool SqlEmitter::isCondition(int b, int e) const
{
    for (int i = b; i < e; i = std::min(groupEnd(i), e)) {
        const SqlToken& t = m_tokens[static_cast<size_t>(i)];
        if (t.kind == SqlToken::Operator) {
            const QStringView op = text(i);
            if (op == u"=" || op == u"<>" || op == u"<" || op == u">" || op == u"<=" || op == u">=" || op == u"!=")
                return true;
        } else if (t.kind == SqlToken::Word && isHardKeyword(i)) {
            const int before = prevSig(i);
            if (before >= 0 && m_tokens[static_cast<size_t>(before)].kind == SqlToken::Dot)
                continue;
            for (const char* w : {"NOT", "AND", "OR", "IN", "LIKE", "ILIKE", "IS", "BETWEEN", "EXISTS"})
                if (isWord(i, QLatin1StringView(w)))
                    return true;
        }
    }
    return false;
}

// Accepts exactly a name or a qualified name; anything longer, such as Done + 1, is no column.
bool SqlEmitter::isYesNoColumn(int b, int e) const
{
    const int first = nextSig(b - 1);
    if (first >= e || !isNameToken(first))
        return false;
    const int dot = nextSig(first);
    if (dot >= e) {
        // An unqualified column is a yes/no column when a table of the statement has it as one.
        const QString column = plainName(first);
        for (auto it = m_tables.cbegin(); it != m_tables.cend(); ++it) {
            const auto columns = m_yesNo.constFind(it.value());
            if (columns != m_yesNo.cend() && columns->contains(column))
                return true;
        }
        return false;
    }
    const int column = nextSig(dot);
    // After a dot a keyword is a name too, so any Word is accepted here where the first part has
    // to pass isNameToken.
    const SqlToken::Kind k = column < e ? m_tokens[static_cast<size_t>(column)].kind : SqlToken::Other;
    if (m_tokens[static_cast<size_t>(dot)].kind != SqlToken::Dot || nextSig(column) < e ||
        !(k == SqlToken::Word || k == SqlToken::Bracketed || k == SqlToken::Quoted))
        return false;
    const QString qualifier = plainName(first);
    // An alias is resolved to its table; a qualifier that is not in the map is tried as a table
    // name itself.
    const auto columns = m_yesNo.constFind(m_tables.value(qualifier, qualifier));
    return columns != m_yesNo.cend() && columns->contains(plainName(column));
}

bool SqlEmitter::isYesNoKey(int b, int e, const Clauses& c, bool orderByNames) const
{
    int first = nextSig(b - 1);
    int last = lastSig(b, e);
    // Takes off brackets that enclose the whole key. In (a) + (b) the first bracket does not match
    // the last token, so nothing is removed; empty brackets leave first beyond last and are
    // refused below.
    while (first < last && m_tokens[static_cast<size_t>(first)].kind == SqlToken::OpenParen &&
           m_tokens[static_cast<size_t>(first)].match == last) {
        b = first + 1;
        e = last;
        first = nextSig(first);
        last = lastSig(b, e);
    }
    if (first > last || first >= e)
        return false;
    if (isCondition(first, last + 1))
        return true;
    if (first == last && (isWord(first, QLatin1StringView("TRUE")) || isWord(first, QLatin1StringView("FALSE"))))
        return true;
    if (orderByNames && first == last) {
        // ORDER BY 2, or a name the select list gives a value: the key is that value.
        const NamedItem item = itemNamed(first, c);
        if (m_tokens[static_cast<size_t>(first)].kind == SqlToken::Number)
            return item.start >= 0 && isYesNoKey(item.start, item.end, c, false);
        // The range stops before AS, so that just the value is judged. Passing false ends the
        // lookup after one step: with SELECT Done AS Done the name would otherwise find the same
        // item again without end.
        if (item.start >= 0)
            return isYesNoKey(item.start, item.as, c, false);
    }
    return isYesNoColumn(first, last + 1);
}

// Finds the select item that an ORDER BY key refers to, by position or by alias. Callers test
// start to see whether one was found, and as is -1 when the item has no explicit AS alias.
SqlEmitter::NamedItem SqlEmitter::itemNamed(int key, const Clauses& c) const
{
    const auto items = selectItems(c);
    const auto named = [&](int s, int x) {
        const int alias = lastSig(s, x);
        const int as = prevSig(alias);
        return NamedItem{s, x, as > s && isWord(as, QLatin1StringView("AS")) && isNameToken(alias) ? as : -1};
    };
    if (m_tokens[static_cast<size_t>(key)].kind == SqlToken::Number) {
        // Positions count from 1. toInt gives 0 for text such as 1.5, which the range check turns
        // away like any other position outside the list.
        const int n = text(key).toInt();
        return n >= 1 && n <= static_cast<int>(items.size())
                   ? named(items[static_cast<size_t>(n - 1)].first, items[static_cast<size_t>(n - 1)].second)
                   : NamedItem{};
    }
    if (isNameToken(key)) {
        const QString name = plainName(key);
        for (const auto& [s, x] : items)
            if (const NamedItem item = named(s, x); item.as >= 0 && plainName(lastSig(s, x)) == name)
                return item;
    }
    return {};
}

// Tells whether a key is a bare column, a or t.a, possibly reached through the select list. With
// UCase(n) AS u, ORDER BY u is a computed value and gives false, so sortKey adds no collation to
// it.
bool SqlEmitter::isColumnKey(int b, int e, const Clauses& c, bool orderByNames) const
{
    const auto column = [&](int first, int last) {
        if (first == last)
            return isNameToken(first);
        const int dot = nextSig(first);
        return isNameToken(first) && dot < last && m_tokens[static_cast<size_t>(dot)].kind == SqlToken::Dot &&
               nextSig(dot) == last && isNameToken(last);
    };
    const int first = nextSig(b - 1);
    const int last = lastSig(b, e);
    if (first > last || first >= e)
        return false;
    if (orderByNames && first == last) {
        // ORDER BY 2, or a name the select list gives a value: the key is that value.
        const NamedItem item = itemNamed(first, c);
        if (item.start >= 0) {
            const int end = item.as >= 0 ? item.as : item.end;
            return column(nextSig(item.start - 1), lastSig(item.start, end));
        }
        // A number that matches no item is a constant, not a column.
        if (m_tokens[static_cast<size_t>(first)].kind == SqlToken::Number)
            return false;
    }
    return column(first, last);
}

// Writes one key. The tokens from b to keyEnd are the value, and those from keyEnd to e are its
// ASC or DESC, if any.
void SqlEmitter::sortKey(int b, int keyEnd, int e, bool descending, bool yesNoKey, bool orderByNames,
                         bool columnKey)
{
    Level lvl;
    lvl.orderBy = orderByNames;
    if (yesNoKey) {
        // The direction is the engine's opposite of the one Access was given; a condition is
        // bracketed so that the direction cannot bind inside it.
        const bool bracket = isCondition(b, keyEnd);
        if (bracket)
            m_out.append(u'(');
        expression(b, keyEnd, lvl);
        if (bracket)
            m_out.append(u')');
        // With true held as 1, DESC NULLS FIRST yields NULL, 1, 0, which matches Access's
        // ascending NULL, -1, 0. The key was written only up to keyEnd, so the statement's own ASC
        // or DESC does not appear beside the new one.
        m_out.append(descending ? u" ASC NULLS LAST" : u" DESC NULLS FIRST");
        return;
    }
    if (columnKey && m_engine == SqlEngine::SQLite) {
        // A column sorts its text as citext sorts on PostgreSQL: every letter folded, where
        // the columns' own NOCASE folds A to Z alone. Other values keep their order.
        expression(b, keyEnd, lvl);
        // COLLATE belongs to the value and has to precede the direction: n DESC becomes n COLLATE
        // FOLDCASE DESC. SQLite rejects the statement unless the connection has a collation
        // registered under that name.
        m_out.append(u" COLLATE FOLDCASE");
        raw(keyEnd, e);
        return;
    }
    expression(b, e, lvl);
    if (m_engine == SqlEngine::PostgreSQL)
        m_out.append(descending ? u" NULLS LAST" : u" NULLS FIRST");
}

// Rewrites an existing ORDER BY clause that ends at e. written marks how far the source has been
// copied, so commas and blanks between keys are carried over by raw().
void SqlEmitter::orderBy(int orderWord, int e, const Clauses& c)
{
    const int by = nextSig(orderWord);
    raw(orderWord, by + 1);
    int written = by + 1;
    for (const auto& [s, x] : splitList(by + 1, e)) {
        raw(written, s);
        written = x;
        bool placed = false; // the statement already says where NULLs go
        for (int k = s; k < x; k = groupEnd(k))
            placed = placed || isWord(k, QLatin1StringView("NULLS"));
        // Such a key keeps its own direction as well, even when it is a yes/no value.
        if (placed) {
            Level lvl;
            lvl.orderBy = true;
            expression(s, x, lvl);
            continue;
        }
        const int last = lastSig(s, x);
        const bool descending = isWord(last, QLatin1StringView("DESC"));
        // keyEnd falls right behind the value's last significant token, so the blank and the
        // direction word stay together in the part that sortKey may copy or leave out.
        const int keyEnd =
            descending || isWord(last, QLatin1StringView("ASC")) ? lastSig(s, last) + 1 : x;
        sortKey(s, keyEnd, x, descending, isYesNoKey(s, keyEnd, c, true), true, isColumnKey(s, keyEnd, c, true));
    }
    raw(written, e);
}

// Appends an ORDER BY built from the GROUP BY keys at the current end of m_out, so it has to be
// called before a LIMIT is written. On PostgreSQL, GROUP BY region, paid with paid a yes/no column
// gives region NULLS FIRST, paid DESC NULLS FIRST.
void SqlEmitter::groupOrder(const Clauses& c, int e)
{
    const int keysEnd = c.having > c.groupBy ? c.having : e;
    const auto keys = splitList(nextSig(c.groupBy) + 1, keysEnd);
    if (keys.empty())
        return;
    m_out.append(u" ORDER BY ");
    for (size_t k = 0; k < keys.size(); ++k) {
        if (k > 0)
            m_out.append(u", ");
        const auto [s, x] = keys[k];
        // The keys have no direction word, so value and key end together at x. Passing false for
        // orderByNames judges each key by its own tokens, without looking it up among the select
        // list's aliases.
        sortKey(s, x, x, false, isYesNoKey(s, x, c, false), false, isColumnKey(s, x, c, false));
    }
}
