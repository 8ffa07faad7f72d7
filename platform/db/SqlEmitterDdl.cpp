/*
 * Rewrites CREATE TABLE and ALTER TABLE from the token list into m_out. createTable splits the
 * bracketed list into elements and hands them to columnDefinition or tableConstraint; alterTable
 * passes an added column to the same columnDefinition, which maps the type and leaves the rest of
 * the column to columnRest. Both entry points set m_ddlTable first, because columnDefinition files
 * yes/no columns under it in m_yesNo, which the sort key code reads. Ranges are half open, from b
 * up to but not including e, and a shape that is not recognised goes to level() instead of being
 * dropped.
 */
#include "SqlEmitter.h"

#include "SqlRewriter.h"

// The statements that create tables and columns: Access column types become the engine's,
// and the names they create join the rewriter's names (see SqlEmitter's constructor).

void SqlEmitter::createTable(int b, int e)
{
    // nextSig looks past the index it is given, so b - 1 asks for the first significant token at
    // or after b. The same idiom recurs wherever a range may open with blanks.
    int tableWord = nextSig(b - 1);
    while (tableWord < e && !isWord(tableWord, QLatin1StringView("TABLE")))
        tableWord = nextSig(tableWord);
    int tableName = nextSig(tableWord);
    while (isWord(tableName, QLatin1StringView("IF")) || isWord(tableName, QLatin1StringView("NOT")) ||
           isWord(tableName, QLatin1StringView("EXISTS")))
        tableName = nextSig(tableName);
    if (tableName >= e || !isNameToken(tableName)) {
        level(b, e);
        return;
    }
    raw(b, tableName);
    Level names;
    names.ddlNames = true;
    name(tableName, names);
    // Must be set before the columns are written: it is the key under which columnDefinition
    // records them, in the lower-case, undelimited form that later lookups use.
    m_ddlTable = plainName(tableName);
    const int open = nextSig(tableName);
    const int close = open < e ? m_tokens[static_cast<size_t>(open)].match : -1;
    if (open >= e || m_tokens[static_cast<size_t>(open)].kind != SqlToken::OpenParen || close < 0 ||
        close >= e) {
        // Without a bracketed list, as in CREATE TABLE t AS SELECT ..., the name is already in the
        // output, so level() takes over right behind it.
        level(tableName + 1, e);
        return;
    }
    raw(tableName + 1, open + 1);

    // The elements between the parentheses, each with its leading blanks.
    std::vector<std::pair<int, int>> elements;
    // Splits at the list's own commas: groupEnd steps over a bracketed group, so the comma in
    // DECIMAL(10, 2) does not end an element. The last element has no comma behind it and is added
    // after the loop.
    int start = open + 1;
    for (int i = open + 1; i < close;) {
        if (m_tokens[static_cast<size_t>(i)].kind == SqlToken::Comma) {
            elements.emplace_back(start, i);
            start = ++i;
        } else {
            i = std::min(groupEnd(i), close);
        }
    }
    elements.emplace_back(start, close);

    auto isConstraintStart = [&](int i) {
        return isWord(i, QLatin1StringView("CONSTRAINT")) || isWord(i, QLatin1StringView("PRIMARY")) ||
               isWord(i, QLatin1StringView("UNIQUE")) || isWord(i, QLatin1StringView("FOREIGN")) ||
               isWord(i, QLatin1StringView("CHECK")) || isWord(i, QLatin1StringView("INDEX")) ||
               isWord(i, QLatin1StringView("KEY"));
    };
    // Counters are gathered in a pass of their own, because tableConstraint needs the full set and
    // a PRIMARY KEY clause may stand before the column it names. The size passed to map is empty,
    // as just the counter flag is read here.
    QVarLengthArray<QString, 2> counters;
    for (const auto& [s, x] : elements) {
        const int f = nextSig(s - 1);
        const int type = nextSig(f);
        if (f < x && !isConstraintStart(f) && isNameToken(f) && type < x &&
            m_tokens[static_cast<size_t>(type)].kind == SqlToken::Word &&
            SqlColumnTypes::map(m_engine, text(type), {}).counter) {
            const QStringView n = text(f);
            counters.append(
                (m_tokens[static_cast<size_t>(f)].kind == SqlToken::Word ? n : n.sliced(1, n.size() - 2))
                    .toString()
                    .toLower());
        }
    }

    bool written = false;
    for (const auto& [s, x] : elements) {
        // The mark is taken before the comma, so a dropped element takes its comma with it: in (id
        // COUNTER, n TEXT(50), PRIMARY KEY (id)) the third element vanishes and n's definition
        // ends the list. As written stays false until an element is kept, a dropped first element
        // leaves no leading comma either.
        const qsizetype mark = m_out.size();
        if (written)
            m_out.append(u',');
        const int f = nextSig(s - 1);
        bool keep = true;
        if (f >= x)
            raw(s, x);
        else if (isConstraintStart(f))
            keep = tableConstraint(s, x, counters);
        else
            columnDefinition(s, x);
        if (keep)
            written = true;
        else
            m_out.truncate(mark);
    }
    raw(close, close + 1);
    level(close + 1, e);
}

// Writes one column from its name to e. The name goes out first, so each early return hands
// level() the range from f + 1 and nothing is written twice.
void SqlEmitter::columnDefinition(int b, int e)
{
    const int f = nextSig(b - 1);
    raw(b, f);
    Level names;
    names.ddlNames = true;
    name(f, names);
    const int type = nextSig(f);
    if (type >= e || m_tokens[static_cast<size_t>(type)].kind != SqlToken::Word) {
        level(f + 1, e);
        return;
    }
    // DOUBLE PRECISION is one type in two words. It is mapped by DOUBLE alone, and typeLast moves
    // on so that PRECISION is not copied behind the mapped type.
    int typeLast = type;
    const int following = nextSig(type);
    if (following < e && isWord(type, QLatin1StringView("DOUBLE")) &&
        isWord(following, QLatin1StringView("PRECISION")))
        typeLast = following;
    QStringView size;
    int after = typeLast + 1;
    const int open = nextSig(typeLast);
    if (open < e && m_tokens[static_cast<size_t>(open)].kind == SqlToken::OpenParen) {
        const int close = m_tokens[static_cast<size_t>(open)].match;
        if (close > open && close < e) {
            const int first = m_tokens[static_cast<size_t>(open)].start + 1;
            // The size is cut from the source text, not from tokens, so both numbers of
            // DECIMAL(10, 2) reach map as the single string "10, 2". The brackets are skipped
            // through after; the size appears in the output if the mapping's text includes it.
            size = m_sql.sliced(first, m_tokens[static_cast<size_t>(close)].start - first).trimmed();
            after = close + 1;
        }
    }
    const SqlColumnTypes::Mapping mapping = SqlColumnTypes::map(m_engine, text(type), size);
    if (mapping.text.isEmpty()) {
        level(f + 1, e);
        return;
    }
    // isYesNoColumn looks columns up here by table and name, both in plainName's form. A column
    // missing from the set sorts as an ordinary value.
    if (mapping.yesNo && !m_ddlTable.isEmpty())
        m_yesNo[m_ddlTable].insert(plainName(f));
    raw(f + 1, type);
    m_out.append(mapping.text);
    columnRest(after, e, mapping);
}

// Writes what follows a column's type: constraints, defaults and references. Each special case
// either consumes its tokens and continues, or leaves i alone so that item() writes the token at
// the bottom of the loop.
void SqlEmitter::columnRest(int b, int e, const SqlColumnTypes::Mapping& type)
{
    const bool pg = m_engine == SqlEngine::PostgreSQL;
    Level lvl;
    int i = b;
    while (i < e) {
        if (!significant(i)) {
            raw(i, i + 1);
            ++i;
            continue;
        }
        if (type.counter) {
            // The counter's own type already makes it the key.
            int k = i;
            // k looks ahead past CONSTRAINT and its name while i stays put. For COUNTER CONSTRAINT
            // pk PRIMARY KEY the whole clause goes, name included; for another named constraint
            // nothing has been consumed and it is written normally.
            if (isWord(k, QLatin1StringView("CONSTRAINT")))
                k = nextSig(nextSig(k));
            if (isWord(k, QLatin1StringView("PRIMARY")) && isWord(nextSig(k), QLatin1StringView("KEY"))) {
                while (!m_out.isEmpty() && m_out.back().isSpace())
                    m_out.chop(1);
                i = nextSig(k) + 1;
                continue;
            }
        }
        if (isWord(i, QLatin1StringView("DEFAULT"))) {
            int v = nextSig(i);
            if (type.yesNo && v < e) {
                // Yes/no defaults as the engine stores them; Access wrote true as -1.
                bool negative = false;
                // The minus sign is a token of its own, so DEFAULT -1 is read as a sign and the
                // number 1. Non-zero is true, which gives TRUE on PostgreSQL and 1 on SQLite.
                if (text(v) == u"-") {
                    negative = true;
                    v = nextSig(v);
                }
                std::optional<bool> truth;
                if (v < e && m_tokens[static_cast<size_t>(v)].kind == SqlToken::Number)
                    truth = text(v).toDouble() != 0;
                else if (!negative &&
                         (isWord(v, QLatin1StringView("TRUE")) || isWord(v, QLatin1StringView("YES")) ||
                          isWord(v, QLatin1StringView("ON"))))
                    truth = true;
                else if (!negative &&
                         (isWord(v, QLatin1StringView("FALSE")) || isWord(v, QLatin1StringView("NO")) ||
                          isWord(v, QLatin1StringView("OFF"))))
                    truth = false;
                // A default that is neither a number nor one of the listed words leaves truth
                // empty, and it is written by item() with i still at DEFAULT.
                if (truth) {
                    raw(i, i + 1);
                    m_out.append(u' ');
                    m_out.append(pg ? (*truth ? u"TRUE" : u"FALSE") : (*truth ? u"1" : u"0"));
                    i = v + 1;
                    continue;
                }
            } else if (!pg && v < e && m_tokens[static_cast<size_t>(v)].kind == SqlToken::Word &&
                       !isHardKeyword(v) && nextSig(v) < e &&
                       m_tokens[static_cast<size_t>(nextSig(v))].kind == SqlToken::OpenParen) {
                // SQLite takes an expression as a default only in parentheses.
                raw(i, v);
                m_out.append(u'(');
                // call() returns the index behind the function's closing bracket, so DEFAULT Now()
                // becomes DEFAULT (now()) and the loop resumes after it.
                i = call(v, e, lvl);
                m_out.append(u')');
                continue;
            }
        }
        if (isWord(i, QLatin1StringView("ON")) && (isWord(nextSig(i), QLatin1StringView("DELETE")) ||
                                                   isWord(nextSig(i), QLatin1StringView("UPDATE")))) {
            // Referential actions are keywords, whatever columns share their names.
            int last = nextSig(i);
            // Takes the run of action words in one go. In ON DELETE SET NULL ON UPDATE CASCADE the
            // run stops at the second ON, which the next turn of the outer loop handles the same
            // way.
            for (int j = nextSig(last); j < e; j = nextSig(j)) {
                if (!(isWord(j, QLatin1StringView("CASCADE")) || isWord(j, QLatin1StringView("RESTRICT")) ||
                      isWord(j, QLatin1StringView("NO")) || isWord(j, QLatin1StringView("ACTION")) ||
                      isWord(j, QLatin1StringView("SET")) || isWord(j, QLatin1StringView("NULL")) ||
                      isWord(j, QLatin1StringView("DEFAULT"))))
                    break;
                last = j;
            }
            raw(i, last + 1);
            i = last + 1;
            continue;
        }
        i = item(i, e, lvl);
    }
}

// Writes one table constraint, or returns false when the counter already provides it; the caller
// then removes what it wrote for this element.
bool SqlEmitter::tableConstraint(int b, int e, const QVarLengthArray<QString, 2>& counters)
{
    int primary = -1;
    for (int i = b; i < e; i = nextSig(i))
        if (isWord(i, QLatin1StringView("PRIMARY")) && isWord(nextSig(i), QLatin1StringView("KEY"))) {
            primary = i;
            break;
        }
    bool asUnique = false;
    if (primary >= 0 && !counters.isEmpty()) {
        // A counter column is the key already. A key of the counter alone goes; a key of
        // other columns keeps its meaning as a unique constraint.
        const int open = nextSig(nextSig(primary));
        const int close = open < e ? m_tokens[static_cast<size_t>(open)].match : -1;
        if (close > open && close < e) {
            QStringList columns;
            for (const auto& [s, x] : splitList(open + 1, close)) {
                const QStringView n = text(s);
                columns << (m_tokens[static_cast<size_t>(s)].kind == SqlToken::Word
                                ? n
                                : n.sliced(1, n.size() - 2))
                               .toString()
                               .toLower();
            }
            // Both sides are lower case without delimiters, so PRIMARY KEY ([ID]) matches a
            // counter declared as id.
            if (columns.size() == 1 && counters.contains(columns.first()))
                return false;
        }
        asUnique = true;
    }
    Level lvl;
    for (int i = b; i < e;) {
        // A table can have one primary key, and the counter holds it. CONSTRAINT pk PRIMARY KEY
        // (id, code) therefore becomes CONSTRAINT pk UNIQUE (id, code), with its name and column
        // list kept.
        if (asUnique && i == primary) {
            m_out.append(u"UNIQUE");
            i = nextSig(primary) + 1;
        } else {
            i = item(i, e, lvl);
        }
    }
    return true;
}

void SqlEmitter::alterTable(int b, int e)
{
    const int tableWord = nextSig(nextSig(b - 1));
    const int tableName = nextSig(tableWord);
    if (tableName >= e || !isNameToken(tableName)) {
        level(b, e);
        return;
    }
    raw(b, tableName);
    // ddlNames stays unset here, unlike in createTable, because the table exists already;
    // columnDefinition sets it for an added column.
    Level names;
    name(tableName, names);
    m_ddlTable = plainName(tableName);
    const int action = nextSig(tableName);
    if (isWord(action, QLatin1StringView("ADD"))) {
        int column = nextSig(action);
        if (isWord(column, QLatin1StringView("COLUMN")))
            column = nextSig(column);
        // ADD CONSTRAINT and its like would pass for a column name followed by a type, so they are
        // sent to level() at the end instead.
        const bool constraint =
            isWord(column, QLatin1StringView("CONSTRAINT")) || isWord(column, QLatin1StringView("PRIMARY")) ||
            isWord(column, QLatin1StringView("UNIQUE")) || isWord(column, QLatin1StringView("FOREIGN")) ||
            isWord(column, QLatin1StringView("CHECK"));
        if (column < e && isNameToken(column) && !constraint) {
            raw(tableName + 1, column);
            columnDefinition(column, e);
            return;
        }
    } else if (isWord(action, QLatin1StringView("ALTER")) && m_engine == SqlEngine::PostgreSQL) {
        // Access changes a column's type with ALTER COLUMN name type; PostgreSQL wants TYPE.
        int column = nextSig(action);
        if (isWord(column, QLatin1StringView("COLUMN")))
            column = nextSig(column);
        const int type = nextSig(column);
        if (column < e && isNameToken(column) && type < e &&
            m_tokens[static_cast<size_t>(type)].kind == SqlToken::Word &&
            !isWord(type, QLatin1StringView("TYPE"))) {
            int after = type + 1;
            QStringView size;
            const int open = nextSig(type);
            if (open < e && m_tokens[static_cast<size_t>(open)].kind == SqlToken::OpenParen &&
                m_tokens[static_cast<size_t>(open)].match < e) {
                const int close = m_tokens[static_cast<size_t>(open)].match;
                const int first = m_tokens[static_cast<size_t>(open)].start + 1;
                size = m_sql.sliced(first, m_tokens[static_cast<size_t>(close)].start - first).trimmed();
                after = close + 1;
            }
            const SqlColumnTypes::Mapping mapping = SqlColumnTypes::map(m_engine, text(type), size);
            // ALTER COLUMN n TEXT(50) leaves as ALTER COLUMN n TYPE and the mapped text. A counter
            // is excluded because its mapping also makes the column the key, which a change of
            // type cannot express; it falls through to level(), as does a word without a mapping.
            if (!mapping.text.isEmpty() && !mapping.counter) {
                raw(tableName + 1, column);
                Level lvl;
                name(column, lvl);
                m_out.append(u" TYPE ");
                m_out.append(mapping.text);
                level(after, e);
                return;
            }
        }
    }
    level(tableName + 1, e);
}
