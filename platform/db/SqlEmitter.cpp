/*
 * Translates Access SQL into the dialect of SQLite or PostgreSQL by walking its tokens and
 * appending to one output string. run() tokenizes, marks the hard keywords and cuts the text at
 * top-level semicolons; statement() resets the per-statement state, gathers aliases and tables,
 * then picks a path by the opening words. level() writes one nesting depth: expression() turns &
 * into concat(), and span() passes the other tokens to item(), which comes back to level() for
 * groups. A Level holds what was met at one depth, such as a pending LIMIT, and the index a writer
 * returns is the first token not yet written.
 */
#include "SqlEmitter.h"

#include "SqlDateLiteral.h"
#include "SqlRewriter.h"

#include <algorithm>
#include <cstring>

namespace {

// Words that are always keywords unless a dot joins them to a name ([t].order). Other
// words, LEFT and RIGHT among them, are names where they stand as names.
const char* const kHardKeywords[] = {
    "ADD",   "ALL",      "ALTER",       "AND",        "ANY",        "AS",     "ASC",    "BETWEEN", "BY",
    "CASE",  "CHECK",    "COLLATE",     "COLUMN",     "CONSTRAINT", "CREATE", "CROSS",  "DEFAULT", "DELETE",
    "DESC",  "DISTINCT", "DISTINCTROW", "DROP",       "ELSE",       "END",    "ESCAPE", "EXCEPT",  "EXISTS",
    "FALSE", "FILTER",   "FOREIGN",     "FROM",       "FULL",       "GROUP",  "HAVING", "ILIKE",   "IN",
    "INDEX", "INNER",    "INSERT",      "INTERSECT",  "INTO",       "IS",     "JOIN",   "KEY",     "LIKE",
    "LIMIT", "MOD",      "NATURAL",     "NOT",        "NULL",       "OFFSET", "ON",     "OR",      "ORDER",
    "OUTER", "OVER",     "PRIMARY",     "REFERENCES", "SELECT",     "SET",    "SOME",   "TABLE",   "THEN",
    "TOP",   "TRUE",     "UNION",       "UNIQUE",     "UPDATE",     "USING",  "VALUES", "WHEN",    "WHERE",
    "WITH",
};

// The length bounds come from the table: its shortest words have two letters (AS, BY) and its
// longest is DISTINCTROW with eleven. A longer word added to the table is not found until the
// upper bound grows with it.
bool isHardKeywordText(QStringView w)
{
    if (w.size() < 2 || w.size() > 11)
        return false;
    const char16_t first = w[0].toUpper().unicode();
    // First letter and length are compared before the full text, so that most table entries are
    // dismissed cheaply.
    for (const char* k : kHardKeywords)
        if (k[0] == first && static_cast<qsizetype>(std::strlen(k)) == w.size() && SqlTokenizer::equalsIgnoringCase(w, k))
            return true;
    return false;
}

} // namespace

// names and yesNo are held by reference, and tokens and aliases point into sql, so all three have
// to outlive the emitter.
SqlEmitter::SqlEmitter(QStringView sql, SqlEngine engine, QHash<QString, QString>& names,
                       QHash<QString, QSet<QString>>& yesNo)
    : m_sql(sql), m_engine(engine), m_names(names), m_yesNo(yesNo)
{
}

// ---- token helpers -----------------------------------------------------------------

QStringView SqlEmitter::text(int i) const
{
    // No bounds check here: i must be a real token index, unlike in isWord() and isNameToken(),
    // which accept the -1 or m_count that a search returns.
    const SqlToken& t = m_tokens[static_cast<size_t>(i)];
    return m_sql.sliced(t.start, t.length);
}

bool SqlEmitter::significant(int i) const
{
    return SqlTokenizer::isSignificant(m_tokens[static_cast<size_t>(i)]);
}

int SqlEmitter::nextSig(int i) const
{
    // Steps before testing, so nextSig(b - 1) finds the first significant token at or after b.
    // Called with m_count it returns m_count again, which lets callers chain look-aheads without
    // testing each result.
    for (++i; i < m_count; ++i)
        if (significant(i))
            return i;
    return m_count;
}

int SqlEmitter::prevSig(int i) const
{
    for (--i; i >= 0; --i)
        if (significant(i))
            return i;
    return -1;
}

int SqlEmitter::lastSig(int b, int e) const
{
    // Gives b - 1 when nothing in [b, e) is significant, so that lastSig(b, e) + 1 is then b, an
    // empty range.
    int i = e - 1;
    while (i >= b && !significant(i))
        --i;
    return i;
}

bool SqlEmitter::isWord(int i, QLatin1StringView word) const
{
    // Out-of-range indices are simply not the word, so results of nextSig() and prevSig() can be
    // passed in unchecked.
    if (i < 0 || i >= m_count)
        return false;
    const SqlToken& t = m_tokens[static_cast<size_t>(i)];
    return t.kind == SqlToken::Word && t.length == word.size() &&
           text(i).compare(word, Qt::CaseInsensitive) == 0;
}

bool SqlEmitter::isHardKeyword(int i) const
{
    return m_hard[static_cast<size_t>(i)];
}

bool SqlEmitter::isJoinSide(int i) const
{
    // LEFT JOIN and LEFT OUTER JOIN count; LEFT(x, 3) does not, and stays available as a function
    // or a name.
    if (!isWord(i, QLatin1StringView("LEFT")) && !isWord(i, QLatin1StringView("RIGHT")))
        return false;
    const int n = nextSig(i);
    return isWord(n, QLatin1StringView("JOIN")) || isWord(n, QLatin1StringView("OUTER"));
}

bool SqlEmitter::isNameToken(int i) const
{
    if (i < 0 || i >= m_count)
        return false;
    const SqlToken::Kind k = m_tokens[static_cast<size_t>(i)].kind;
    return k == SqlToken::Bracketed || k == SqlToken::Quoted || (k == SqlToken::Word && !isHardKeyword(i));
}

bool SqlEmitter::isAmpersand(int i) const
{
    const SqlToken& t = m_tokens[static_cast<size_t>(i)];
    return t.kind == SqlToken::Operator && t.length == 1 && m_sql[t.start] == u'&';
}

bool SqlEmitter::isValueToken(int i) const
{
    const SqlToken& t = m_tokens[static_cast<size_t>(i)];
    switch (t.kind) {
    case SqlToken::Word:
        // A hard keyword is a value only as one of the three literals or straight after a dot, as
        // in [t].order. Words like AND or FROM therefore end an operand of &.
        if (isHardKeyword(i))
            return isWord(i, QLatin1StringView("NULL")) || isWord(i, QLatin1StringView("TRUE")) ||
                   isWord(i, QLatin1StringView("FALSE")) ||
                   (prevSig(i) >= 0 && m_tokens[static_cast<size_t>(prevSig(i))].kind == SqlToken::Dot);
        return !isJoinSide(i);
    case SqlToken::Bracketed:
    case SqlToken::Quoted:
    case SqlToken::String:
    case SqlToken::DollarString:
    case SqlToken::Number:
    case SqlToken::Date:
    case SqlToken::Parameter:
        return true;
    default:
        return false;
    }
}

bool SqlEmitter::isArithmetic(int i) const
{
    // Arithmetic binds tighter than &; comparisons and & itself end an operand.
    const SqlToken& t = m_tokens[static_cast<size_t>(i)];
    // Treating the dot as an operator makes t.c read as value, operator, value, so a qualified
    // name stays in one operand.
    if (t.kind == SqlToken::Dot)
        return true;
    if (t.kind == SqlToken::Word)
        return isWord(i, QLatin1StringView("MOD"));
    if (t.kind != SqlToken::Operator)
        return false;
    const QStringView op = text(i);
    return op == u"+" || op == u"-" || op == u"*" || op == u"/" || op == u"\\" || op == u"^" || op == u"%" ||
           op == u"::" || op == u"||";
}

int SqlEmitter::groupEnd(int i) const
{
    const SqlToken& t = m_tokens[static_cast<size_t>(i)];
    const bool opens = t.kind == SqlToken::OpenParen || t.kind == SqlToken::OpenBrace ||
                       (t.kind == SqlToken::Word && isWord(i, QLatin1StringView("CASE")));
    // The result is greater than i even for an unmatched opener, which keeps the loops built on it
    // moving. It may lie beyond the caller's own range, hence the std::min around many of the
    // calls.
    return opens && t.match > i ? t.match + 1 : i + 1;
}

std::vector<std::pair<int, int>> SqlEmitter::splitList(int b, int e) const
{
    // Commas inside groups do not split, and items without a significant token are dropped: "a,
    // f(b, c), , d" gives the three items a, f(b, c) and d.
    std::vector<std::pair<int, int>> items;
    int start = b;
    auto add = [&](int end) {
        int first = start;
        while (first < end && !significant(first))
            ++first;
        const int last = lastSig(first, end);
        if (first < end)
            items.emplace_back(first, last + 1);
    };
    for (int i = b; i < e;) {
        if (m_tokens[static_cast<size_t>(i)].kind == SqlToken::Comma) {
            add(i);
            start = i + 1;
            ++i;
        } else {
            i = std::min(groupEnd(i), e);
        }
    }
    add(e);
    return items;
}

void SqlEmitter::raw(int b, int e)
{
    if (b >= e)
        return;
    // Copies one slice of the source from the start of token b to the end of token e - 1, so
    // spacing and comments between them are kept.
    const int start = m_tokens[static_cast<size_t>(b)].start;
    const SqlToken& last = m_tokens[static_cast<size_t>(e - 1)];
    m_out.append(m_sql.sliced(start, last.start + last.length - start));
}

QString SqlEmitter::lookup(QStringView n)
{
    // The lowered name stays behind in m_lower, and name() uses it as the key when it records a
    // new name, so no other look-up may come in between. A null result means the name is unknown.
    // resize(0) keeps the buffer's capacity for the next call.
    m_lower.resize(0);
    for (QChar c : n) {
        const char16_t u = c.unicode();
        m_lower.append(u < 128 ? QChar(u >= u'A' && u <= u'Z' ? u + 32 : u) : c.toLower());
    }
    const auto it = m_names.constFind(m_lower);
    return it == m_names.constEnd() ? QString() : *it;
}

void SqlEmitter::writeQuoted(QStringView n)
{
    // Quotes inside the name are doubled: a"b is written "a""b". The name must come without its
    // own brackets or quotes, or they would become part of it.
    m_out.append(u'"');
    for (QChar c : n) {
        if (c == u'"')
            m_out.append(u'"');
        m_out.append(c);
    }
    m_out.append(u'"');
}

// ---- statements --------------------------------------------------------------------

QString SqlEmitter::run()
{
    m_tokens = SqlTokenizer::tokenize(m_sql);
    m_count = static_cast<int>(m_tokens.size());
    // The keyword flags must be complete before any statement is written, as isHardKeyword() only
    // reads them, and through it the tests for names, values and operands.
    m_hard.assign(m_tokens.size(), false);
    for (int i = 0; i < m_count; ++i)
        m_hard[static_cast<size_t>(i)] =
            m_tokens[static_cast<size_t>(i)].kind == SqlToken::Word && isHardKeywordText(text(i));
    m_out.reserve(m_sql.size() + m_sql.size() / 4 + 16);
    int begin = 0;
    for (int i = 0; i < m_count;) {
        const SqlToken& t = m_tokens[static_cast<size_t>(i)];
        // Groups are skipped whole, so only a semicolon outside parentheses and braces ends a
        // statement.
        if ((t.kind == SqlToken::OpenParen || t.kind == SqlToken::OpenBrace) && t.match > i) {
            i = t.match + 1;
        } else if (t.kind == SqlToken::Semicolon) {
            statement(begin, i);
            raw(i, i + 1);
            begin = ++i;
        } else {
            ++i;
        }
    }
    // Writes the text after the last semicolon. When nothing follows it, the range is empty and
    // adds nothing.
    statement(begin, m_count);
    return m_out;
}

void SqlEmitter::statement(int b, int e)
{
    // These belong to one statement; left over from the one before, its aliases would change how
    // names are spelt in this one.
    m_statement = Statement::Other;
    m_aliases.clear();
    m_tables.clear();
    m_ddlTable.clear();
    const int first = nextSig(b - 1);
    if (first >= e) {
        raw(b, e);
        return;
    }
    // Both are gathered before anything is written because names are used ahead of their
    // definition: in SELECT o.id FROM Orders AS o, the alias o first appears before its AS.
    collectAliases(b, e);
    collectTables(b, e);
    int second = nextSig(first);
    if (isWord(first, QLatin1StringView("CREATE"))) {
        while (isWord(second, QLatin1StringView("TEMP")) || isWord(second, QLatin1StringView("TEMPORARY")))
            second = nextSig(second);
        if (isWord(second, QLatin1StringView("TABLE"))) {
            m_statement = Statement::CreateTable;
            createTable(b, e);
            return;
        }
        if (isWord(second, QLatin1StringView("UNIQUE")) || isWord(second, QLatin1StringView("INDEX"))) {
            // Access index options (WITH PRIMARY, DISALLOW NULL, IGNORE NULL) have no
            // counterpart; the index itself is what matters.
            m_statement = Statement::CreateIndex;
            int end = e;
            for (int i = second; i < e; i = groupEnd(i))
                if (isWord(i, QLatin1StringView("WITH"))) {
                    end = i;
                    break;
                }
            level(b, end);
            return;
        }
    } else if (isWord(first, QLatin1StringView("ALTER")) && isWord(second, QLatin1StringView("TABLE"))) {
        m_statement = Statement::AlterTable;
        alterTable(b, e);
        return;
    } else if (isWord(first, QLatin1StringView("DROP")) && isWord(second, QLatin1StringView("INDEX"))) {
        // Access names the table (DROP INDEX i ON t); both engines know the index alone.
        int end = e;
        for (int i = second; i < e; i = groupEnd(i))
            if (isWord(i, QLatin1StringView("ON"))) {
                // Ending after the last significant token also drops the space before ON: DROP
                // INDEX i ON t becomes DROP INDEX i.
                end = lastSig(b, i) + 1;
                break;
            }
        level(b, end);
        return;
    } else if (isWord(first, QLatin1StringView("UPDATE"))) {
        m_statement = Statement::Update;
    }
    // Only this call sets statementLevel, so subqueries and operands, which reach level() by other
    // calls, never get the ordering by group keys.
    level(b, e, false, true);
}

void SqlEmitter::collectAliases(int b, int e)
{
    // One entry per open parenthesis, true where CAST stands before it. In CAST((SELECT a AS b) AS
    // text) the inner AS lies in a plain parenthesis and gives the alias b, while the outer one is
    // followed by a type and is skipped. Aliases of all depths go into the same list.
    QVarLengthArray<bool, 16> inCast;
    for (int i = b; i < e; ++i) {
        const SqlToken& t = m_tokens[static_cast<size_t>(i)];
        if (t.kind == SqlToken::OpenParen) {
            inCast.append(isWord(prevSig(i), QLatin1StringView("CAST")));
        } else if (t.kind == SqlToken::CloseParen) {
            if (!inCast.isEmpty())
                inCast.removeLast();
        } else if (isWord(i, QLatin1StringView("AS")) && !(inCast.size() > 0 && inCast.last())) {
            const int j = nextSig(i);
            if (j < e && isNameToken(j)) {
                const QStringView n = text(j);
                m_aliases.append(
                    m_tokens[static_cast<size_t>(j)].kind == SqlToken::Word ? n : n.sliced(1, n.size() - 2));
            }
        }
    }
}

// ---- expressions -------------------------------------------------------------------

void SqlEmitter::level(int b, int e, bool castType, bool statementLevel)
{
    Level lvl;
    lvl.castType = castType;
    // stop leaves out trailing spaces and comments. LIMIT is written at that point, since after a
    // closing line comment it would be swallowed by the comment.
    const int stop = lastSig(b, e) + 1;
    const Clauses c = castType ? Clauses{} : clauses(b, stop);
    const int orderEnd = c.tail > c.orderBy ? c.tail : stop;
    // The level is written in three parts: up to ORDER BY, the ordering itself, and a LIMIT or
    // OFFSET tail. The same lvl goes to the first and the last, so a count taken from TOP survives
    // until the end.
    expression(b, c.orderBy >= 0 ? c.orderBy : stop, lvl);
    if (c.orderBy >= 0) {
        orderBy(c.orderBy, orderEnd, c);
        // The level must itself begin with SELECT, be no UNION or the like, and have no LIMIT or
        // OFFSET tail. At this point its text is out and the LIMIT made from TOP is not, so
        // anything groupOrder() writes falls between the two.
        expression(orderEnd, stop, lvl);
    } else if (statementLevel && c.groupBy >= 0 && c.select == nextSig(b - 1) && !c.compound && c.tail < 0 &&
               !isWord(nextSig(c.select), QLatin1StringView("DISTINCT")) &&
               !isWord(nextSig(c.select), QLatin1StringView("DISTINCTROW"))) {
        // PostgreSQL orders a DISTINCT only by what it selects, which group keys need not be.
        groupOrder(c, stop);
    }
    if (!lvl.limit.isEmpty()) {
        m_out.append(u" LIMIT ");
        m_out.append(lvl.limit);
    }
    raw(std::max(stop, b), e);
}

void SqlEmitter::expression(int b, int stop, Level& lvl)
{
    int i = b;
    while (i < stop) {
        int amp = -1;
        // Looks for & at this depth only; one inside a group is met when that group gets its own
        // level.
        for (int k = i; k < stop; k = std::min(groupEnd(k), stop))
            if (isAmpersand(k)) {
                amp = k;
                break;
            }
        if (amp < 0) {
            span(i, stop, lvl);
            break;
        }
        // a & b & c: the operands reach out to the nearest comparison, keyword, comma or
        // bracket, as & binds looser than arithmetic and tighter than comparisons.
        const int left = operandStart(amp, i);
        // As an example, x = a & b + 1 & c is written x = concat(a, b + 1, c): the first operand
        // starts after the =, and each further & adds one more argument. concat() passes over NULL
        // as & does in Access, where || in its place would make the whole result NULL.
        std::vector<std::pair<int, int>> operands;
        if (left < amp)
            operands.emplace_back(left, lastSig(left, amp) + 1);
        int end = amp + 1;
        for (int op = amp; !operands.empty();) {
            const int s = nextSig(op);
            const int x = s < stop ? operandEnd(s, stop) : s;
            // operandEnd() returning its start means that no value follows the &. The whole chain
            // is then given up.
            if (x <= s) {
                operands.clear();
                break;
            }
            operands.emplace_back(s, x);
            end = x;
            const int n = nextSig(x - 1);
            if (n < stop && isAmpersand(n))
                op = n;
            else
                break;
        }
        // An & lacking a value on one side is copied as written, and the loop resumes behind it so
        // that it still advances.
        if (operands.empty()) {
            span(i, amp + 1, lvl);
            i = amp + 1;
            continue;
        }
        span(i, left, lvl);
        m_out.append(u"concat(");
        for (size_t k = 0; k < operands.size(); ++k) {
            if (k > 0)
                m_out.append(u", ");
            // An operand holds no & at its own depth, as both operand searches stop there, so this
            // recursion ends. Its fresh Level keeps the surrounding state, such as the SET list,
            // out of the operand.
            level(operands[k].first, operands[k].second);
        }
        m_out.append(u')');
        i = end;
    }
}

// Operands alternate values and arithmetic operators; walking back from the &, the
// operand ends where two values would meet or something else stands.
int SqlEmitter::operandStart(int amp, int b) const
{
    // For c = a * f(x) & y the walk goes back over (x), takes in f, passes * and a, and stops at
    // =, which is not arithmetic. The operand is a * f(x).
    int start = amp;
    bool wantValue = true;
    // The last operator passed whose left-hand value has not been found; it is cleared once a
    // value turns up. If the walk ends first, it can only have been a sign.
    int pendingOperator = -1;
    for (int i = amp - 1; i >= b;) {
        const SqlToken& t = m_tokens[static_cast<size_t>(i)];
        if (!significant(i)) {
            --i;
            continue;
        }
        if (!wantValue) {
            if (!isArithmetic(i))
                break;
            pendingOperator = i--;
            wantValue = true;
            continue;
        }
        const bool closes = t.kind == SqlToken::CloseParen || t.kind == SqlToken::CloseBrace ||
                            (t.kind == SqlToken::Word && isWord(i, QLatin1StringView("END")));
        if (closes && t.match >= b && t.match < i) {
            start = t.match;
            i = t.match - 1;
            // A function's name belongs to its parentheses.
            const int before = prevSig(start);
            // A hard keyword before the parenthesis is no function name: in WHERE (a) & b the
            // operand is (a), without WHERE.
            if (t.kind == SqlToken::CloseParen && before >= b &&
                m_tokens[static_cast<size_t>(before)].kind == SqlToken::Word && !isHardKeyword(before)) {
                start = before;
                i = before - 1;
            }
        } else if (isValueToken(i)) {
            start = i--;
        } else {
            break;
        }
        wantValue = false;
        pendingOperator = -1;
    }
    // A sign before the first value belongs to it: -x & y is (-x) & y.
    if (pendingOperator >= 0 && (text(pendingOperator) == u"-" || text(pendingOperator) == u"+"))
        start = pendingOperator;
    return start;
}

int SqlEmitter::operandEnd(int s, int e) const
{
    // end moves only when a value has been read, so a trailing operator is left out and a range
    // without any value returns s, which expression() takes as failure.
    int end = s;
    bool wantValue = true;
    for (int i = s; i < e;) {
        const SqlToken& t = m_tokens[static_cast<size_t>(i)];
        if (!significant(i)) {
            ++i;
            continue;
        }
        if (!wantValue) {
            if (!isArithmetic(i))
                break;
            ++i;
            wantValue = true;
            continue;
        }
        if (t.kind == SqlToken::Operator && (text(i) == u"-" || text(i) == u"+")) {
            ++i; // a sign
            continue;
        }
        const int g = groupEnd(i);
        if (g > i + 1 && g <= e) {
            i = end = g;
        } else if (isValueToken(i)) {
            const int n = nextSig(i);
            const SqlToken::Kind k = n < e ? m_tokens[static_cast<size_t>(n)].kind : SqlToken::Other;
            // The arguments are taken together with the name, provided the parenthesis closes
            // inside the range. Otherwise only the name is taken, and the open parenthesis ends
            // the operand.
            if (t.kind == SqlToken::Word && k == SqlToken::OpenParen &&
                m_tokens[static_cast<size_t>(n)].match > n && m_tokens[static_cast<size_t>(n)].match < e)
                i = end = m_tokens[static_cast<size_t>(n)].match + 1; // a function call
            else
                end = ++i;
        } else {
            break;
        }
        wantValue = false;
    }
    return end;
}

void SqlEmitter::span(int b, int e, Level& lvl)
{
    // item() must return an index above i, or this loop would not end.
    for (int i = b; i < e;)
        i = item(i, e, lvl);
}

int SqlEmitter::item(int i, int e, Level& lvl)
{
    const SqlToken& t = m_tokens[static_cast<size_t>(i)];
    switch (t.kind) {
    case SqlToken::OpenParen:
        if (t.match > i && t.match < e) {
            m_out.append(u'(');
            // The group gets a Level of its own, so the TOP of a subquery puts its LIMIT before
            // the closing parenthesis and not at the end of the outer SELECT.
            level(i + 1, t.match);
            m_out.append(u')');
            return t.match + 1;
        }
        // Without a partner inside the range there is no reliable end of the group, so the rest of
        // the range is copied untranslated.
        raw(i, e);
        return e;
    case SqlToken::OpenBrace:
        if (t.match > i && t.match < e)
            return odbcEscape(i);
        raw(i, e);
        return e;
    case SqlToken::Date:
        // The # signs are cut off first: #1/31/2020 14:05:00# becomes '2020-01-31 14:05:00'. Text
        // that is not a date keeps its signs and is copied.
        if (const auto stored = SqlDateLiteral::stored(text(i).sliced(1, t.length - 2))) {
            m_out.append(u'\'');
            m_out.append(*stored);
            m_out.append(u'\'');
        } else {
            raw(i, i + 1);
        }
        return i + 1;
    case SqlToken::Bracketed:
    case SqlToken::Quoted:
        return nameItem(i, e, lvl);
    case SqlToken::Word:
        return word(i, e, lvl);
    default:
        raw(i, i + 1);
        return i + 1;
    }
}

int SqlEmitter::word(int i, int e, Level& lvl)
{
    const SqlToken& t = m_tokens[static_cast<size_t>(i)];
    const bool pg = m_engine == SqlEngine::PostgreSQL;
    const int next = nextSig(i);
    // A dot on either side makes even a hard keyword a name, so it skips the keyword branch and
    // goes on to nameItem().
    const bool dotted = (next < m_count && m_tokens[static_cast<size_t>(next)].kind == SqlToken::Dot) ||
                        (prevSig(i) >= 0 && m_tokens[static_cast<size_t>(prevSig(i))].kind == SqlToken::Dot);
    if (isHardKeyword(i) && !dotted) {
        if (isWord(i, QLatin1StringView("SELECT")))
            return selectWord(i, e, lvl);
        if (isWord(i, QLatin1StringView("CASE")) && t.match > i && t.match < e) {
            raw(i, i + 1);
            level(i + 1, t.match);
            raw(t.match, t.match + 1);
            return t.match + 1;
        }
        if (isWord(i, QLatin1StringView("ORDER"))) {
            lvl.orderBy = true;
        } else if (isWord(i, QLatin1StringView("WHERE")) || isWord(i, QLatin1StringView("FROM")) ||
                   isWord(i, QLatin1StringView("GROUP")) || isWord(i, QLatin1StringView("HAVING")) ||
                   isWord(i, QLatin1StringView("UNION"))) {
            // A new clause ends both states. In UPDATE t SET t.a = 1 WHERE t.b = 2 the qualifier
            // is dropped before a but kept before b.
            lvl.orderBy = false;
            lvl.setList = false;
        } else if (isWord(i, QLatin1StringView("SET")) && m_statement == Statement::Update) {
            lvl.setList = true;
        } else if (isWord(i, QLatin1StringView("MOD"))) {
            m_out.append(u'%');
            return i + 1;
        } else if (isWord(i, QLatin1StringView("DISTINCTROW"))) {
            m_out.append(u"DISTINCT");
            return i + 1;
        } else if (isWord(i, QLatin1StringView("AS"))) {
            if (lvl.castType) { // CAST(x AS type): a type, not a name
                raw(i, e);
                return e;
            }
            raw(i, i + 1);
            if (next < e && isNameToken(next)) {
                // Quoted as written, so that the result column keeps the case asked for.
                raw(i + 1, next);
                // The alias is not looked up in the schema's names, so the result column keeps its
                // own spelling even if a column differs from it only in case.
                const QStringView alias = text(next);
                if (!pg)
                    raw(next, next + 1);
                else if (m_tokens[static_cast<size_t>(next)].kind == SqlToken::Word)
                    writeQuoted(alias);
                else
                    writeQuoted(alias.sliced(1, alias.size() - 2));
                return next + 1;
            }
            return i + 1;
        } else if (isWord(i, QLatin1StringView("LIKE")) && pg) {
            // Access compares without regard to case, whatever the column's type, and knows
            // no escape character.
            m_out.append(u"ILIKE");
            if (next < e && (m_tokens[static_cast<size_t>(next)].kind == SqlToken::String ||
                             m_tokens[static_cast<size_t>(next)].kind == SqlToken::Parameter)) {
                const int after = nextSig(next);
                const SqlToken::Kind k =
                    after < m_count ? m_tokens[static_cast<size_t>(after)].kind : SqlToken::Other;
                // ESCAPE '' turns off PostgreSQL's default backslash escape, but may only follow a
                // complete pattern. In LIKE 'a%' || x it would cut the expression in two, and
                // after a pattern with its own ESCAPE it would be a second one.
                const bool ends = after >= e || k == SqlToken::CloseParen || k == SqlToken::Comma ||
                                  k == SqlToken::Semicolon || k == SqlToken::CloseBrace ||
                                  (isHardKeyword(after) && !isWord(after, QLatin1StringView("ESCAPE")));
                if (ends) {
                    raw(i + 1, next + 1);
                    m_out.append(u" ESCAPE ''");
                    return next + 1;
                }
            }
            return i + 1;
        }
        raw(i, i + 1);
        return i + 1;
    }
    // Has to come before the name handling below, or a column called Left in the schema would turn
    // the join keyword into a quoted name.
    if (isJoinSide(i)) {
        raw(i, i + 1);
        return i + 1;
    }
    if (next < e && m_tokens[static_cast<size_t>(next)].kind == SqlToken::OpenParen && !dotted) {
        // A name before a parenthesis is a table with its column list after INTO, TABLE,
        // REFERENCES and an index's ON; anywhere else it calls a function.
        const int before = prevSig(i);
        const bool table = isWord(before, QLatin1StringView("INTO")) ||
                           isWord(before, QLatin1StringView("TABLE")) ||
                           isWord(before, QLatin1StringView("REFERENCES")) ||
                           (m_statement == Statement::CreateIndex && isWord(before, QLatin1StringView("ON")));
        if (!table)
            return call(i, e, lvl);
    }
    return nameItem(i, e, lvl);
}

int SqlEmitter::nameItem(int i, int e, Level& lvl)
{
    if (lvl.setList) {
        // UPDATE t SET t.c = ...: neither engine lets the table name qualify the column.
        const int before = prevSig(i);
        const int dot = nextSig(i);
        const int column = nextSig(dot);
        // Only the target of an assignment qualifies: it follows SET or a comma and has = after
        // the column. SET t.a = t.b becomes SET a = t.b, as the second t follows the = sign.
        if (before >= 0 &&
            (isWord(before, QLatin1StringView("SET")) ||
             m_tokens[static_cast<size_t>(before)].kind == SqlToken::Comma) &&
            dot < e && m_tokens[static_cast<size_t>(dot)].kind == SqlToken::Dot && column < e &&
            isNameToken(column) && nextSig(column) < e && text(nextSig(column)) == u"=") {
            name(column, lvl);
            return column + 1;
        }
    }
    name(i, lvl);
    return i + 1;
}

int SqlEmitter::selectWord(int i, int e, Level& lvl)
{
    raw(i, i + 1);
    lvl.orderBy = false;
    // The last token written so far; without a usable TOP, writing resumes right behind it, so the
    // spacing before the select list is kept.
    int last = i;
    int j = nextSig(i);
    if (j < e && (isWord(j, QLatin1StringView("DISTINCT")) || isWord(j, QLatin1StringView("ALL")) ||
                  isWord(j, QLatin1StringView("DISTINCTROW")))) {
        raw(i + 1, j);
        if (isWord(j, QLatin1StringView("DISTINCTROW")))
            m_out.append(u"DISTINCT");
        else
            raw(j, j + 1);
        last = j;
        j = nextSig(j);
    }
    if (j < e && isWord(j, QLatin1StringView("TOP"))) {
        // SELECT TOP n ... becomes ... LIMIT n at the end of this SELECT's level.
        const int n = nextSig(j);
        QStringView count;
        int after = -1;
        // Accepts TOP 5 and TOP (5). Any other count leaves after at -1, and TOP is then copied as
        // an ordinary keyword.
        if (n < e && m_tokens[static_cast<size_t>(n)].kind == SqlToken::Number) {
            count = text(n);
            after = n + 1;
        } else if (n < e && m_tokens[static_cast<size_t>(n)].kind == SqlToken::OpenParen) {
            const int inner = nextSig(n);
            const int close = m_tokens[static_cast<size_t>(n)].match;
            if (close > n && close < e && inner < close &&
                m_tokens[static_cast<size_t>(inner)].kind == SqlToken::Number && nextSig(inner) == close) {
                count = text(inner);
                after = close + 1;
            }
        }
        // PERCENT is a share of the rows, which LIMIT cannot express, so that form is not
        // converted. Otherwise SELECT TOP 5 a FROM t loses "TOP 5" here and ends as SELECT a FROM
        // t LIMIT 5.
        if (after > 0 && !isWord(nextSig(after - 1), QLatin1StringView("PERCENT"))) {
            lvl.limit = count.toString();
            return after;
        }
    }
    return last + 1;
}

int SqlEmitter::odbcEscape(int i)
{
    // The caller has checked that the brace is matched, so close lies beyond i.
    const int close = m_tokens[static_cast<size_t>(i)].match;
    const int kind = nextSig(i);
    if (kind < close && m_tokens[static_cast<size_t>(kind)].kind == SqlToken::Word) {
        const int body = nextSig(kind);
        if (isWord(kind, QLatin1StringView("d")) || isWord(kind, QLatin1StringView("t")) ||
            isWord(kind, QLatin1StringView("ts"))) {
            // {d 'yyyy-mm-dd'}, {t 'hh:mm:ss'}, {ts '...'}: the stored form, as #...# is.
            if (body < close && m_tokens[static_cast<size_t>(body)].kind == SqlToken::String &&
                nextSig(body) == close) {
                const QStringView literal = text(body);
                if (const auto stored = SqlDateLiteral::stored(literal.sliced(1, literal.size() - 2))) {
                    m_out.append(u'\'');
                    m_out.append(*stored);
                    m_out.append(u'\'');
                    return close + 1;
                }
            }
        } else if (isWord(kind, QLatin1StringView("fn"))) {
            // Saved and restored because escapes nest: after the inner one in {fn ucase({fn
            // ltrim(x)})} ends, the rest of the outer one still counts as inside {fn ...}.
            const bool outer = m_odbcFunction;
            m_odbcFunction = true;
            level(body, close);
            m_odbcFunction = outer;
            return close + 1;
        } else if (isWord(kind, QLatin1StringView("oj"))) {
            // Braces and marker are dropped and the join between them is translated like any other
            // text.
            level(body, close);
            return close + 1;
        } else if (isWord(kind, QLatin1StringView("escape"))) {
            m_out.append(u"ESCAPE ");
            level(body, close);
            return close + 1;
        }
    }
    // Unknown kinds, and date escapes whose content could not be read, are copied with their
    // braces.
    raw(i, close + 1);
    return close + 1;
}

void SqlEmitter::name(int i, Level& lvl)
{
    const SqlToken& t = m_tokens[static_cast<size_t>(i)];
    const QStringView written = text(i);
    const bool delimited = t.kind != SqlToken::Word;
    if (m_engine != SqlEngine::PostgreSQL) {
        // SQLite takes [name] as it stands; a keyword standing as a name needs the brackets.
        if (!delimited && isHardKeyword(i)) {
            m_out.append(u'[');
            m_out.append(written);
            m_out.append(u']');
        } else {
            raw(i, i + 1);
        }
        return;
    }
    QStringView n = delimited ? written.sliced(1, written.size() - 2) : written;
    // Declared outside the if because n becomes a view of it and is used to the end of the method.
    // Undoing the doubled quotes first lets the look-up see the real name and writeQuoted() double
    // them just once.
    QString unescaped;
    if (t.kind == SqlToken::Quoted && n.contains(u'"')) {
        unescaped = n.toString().replace(QStringLiteral("\"\""), QStringLiteral("\""));
        n = unescaped;
    }
    // After a dot the name belongs to what stands before it, so the statement's aliases do not
    // apply.
    const bool qualified = prevSig(i) >= 0 && m_tokens[static_cast<size_t>(prevSig(i))].kind == SqlToken::Dot;
    QStringView alias;
    if (!qualified)
        for (QStringView a : m_aliases)
            if (a.size() == n.size() && a.compare(n, Qt::CaseInsensitive) == 0) {
                alias = a;
                break;
            }
    // The schema's spelling wins over an alias except inside ORDER BY, where the alias comes
    // first. If the schema has OrderDate, a bare orderdate is written "OrderDate". A plain word
    // known to neither stays unquoted, and PostgreSQL folds it to lower case.
    const QString exact = lookup(n);
    if (lvl.orderBy && !alias.isNull())
        writeQuoted(alias);
    else if (!exact.isNull())
        writeQuoted(exact);
    else if (!alias.isNull())
        writeQuoted(alias);
    else if (delimited || lvl.ddlNames || isHardKeyword(i))
        writeQuoted(n);
    else
        raw(i, i + 1);
    // Only unknown names are recorded, so the first spelling wins: once Id is created, a later ID
    // is found under the key id and written "Id".
    if (lvl.ddlNames && exact.isNull())
        m_names.insert(m_lower, n.toString());
}
