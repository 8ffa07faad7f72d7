#include "SqlTokenizer.h"

namespace {

bool isWordStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isWord(QStringView sql, const SqlToken& t, QLatin1StringView word)
{
    return t.kind == SqlToken::Word && sql.sliced(t.start, t.length).compare(word, Qt::CaseInsensitive) == 0;
}

// A # that opens a date literal: the closing # follows on the same line, and between them
// stand only the characters of dates and times. Elsewhere # is an operator (PostgreSQL's
// bitwise exclusive or), so anything else stays one.
int dateLiteralEnd(QStringView sql, int open)
{
    bool digit = false;
    for (int j = open + 1; j < sql.size() && j - open <= 40; ++j) {
        const QChar c = sql[j];
        if (c == u'#')
            return digit ? j + 1 : -1;
        if (isDigit(c))
            digit = true;
        else if (!(c == u'/' || c == u'-' || c == u':' || c == u'.' || c == u' ' || c == u'a' || c == u'A' ||
                   c == u'p' || c == u'P' || c == u'm' || c == u'M'))
            return -1;
    }
    return -1;
}

// $tag$ or $$ at pos: the length of the opening delimiter, or 0.
int dollarTagLength(QStringView sql, int pos)
{
    int j = pos + 1;
    if (j < sql.size() && isWordStart(sql[j]))
        while (j < sql.size() && SqlTokenizer::isWordChar(sql[j]))
            ++j;
    return (j < sql.size() && sql[j] == u'$') ? j - pos + 1 : 0;
}

} // namespace

std::vector<SqlToken> SqlTokenizer::tokenize(QStringView sql)
{
    std::vector<SqlToken> tokens;
    tokens.reserve(static_cast<size_t>(sql.size() / 3 + 8));
    std::vector<int> open; // indexes of ( { and CASE not yet closed
    const int n = static_cast<int>(sql.size());
    int i = 0;
    auto push = [&](SqlToken::Kind kind, int end) {
        tokens.push_back({kind, i, end - i});
        i = end;
    };
    auto closeWith = [&](SqlToken::Kind opener) {
        const int self = static_cast<int>(tokens.size()) - 1;
        while (!open.empty()) {
            const int candidate = open.back();
            open.pop_back();
            if (tokens[static_cast<size_t>(candidate)].kind == opener) {
                tokens[static_cast<size_t>(candidate)].match = self;
                tokens.back().match = candidate;
                return;
            }
        }
    };

    while (i < n) {
        const QChar c = sql[i];
        const QChar next = i + 1 < n ? sql[i + 1] : QChar();
        if (c.isSpace()) {
            int j = i + 1;
            while (j < n && sql[j].isSpace())
                ++j;
            push(SqlToken::Space, j);
        } else if (c == u'-' && next == u'-') {
            int j = i + 2;
            while (j < n && sql[j] != u'\n')
                ++j;
            push(SqlToken::Comment, j);
        } else if (c == u'/' && next == u'*') {
            const qsizetype close = sql.indexOf(u"*/", i + 2);
            push(SqlToken::Comment, close < 0 ? n : static_cast<int>(close) + 2);
        } else if (isWordStart(c)) {
            int j = i + 1;
            while (j < n && SqlTokenizer::isWordChar(sql[j]))
                ++j;
            push(SqlToken::Word, j);
            const SqlToken& w = tokens.back();
            if (isWord(sql, w, QLatin1StringView("CASE"))) {
                open.push_back(static_cast<int>(tokens.size()) - 1);
            } else if (isWord(sql, w, QLatin1StringView("END")) && !open.empty() &&
                       tokens[static_cast<size_t>(open.back())].kind == SqlToken::Word) {
                tokens[static_cast<size_t>(open.back())].match = static_cast<int>(tokens.size()) - 1;
                tokens.back().match = open.back();
                open.pop_back();
            }
        } else if (isDigit(c) || (c == u'.' && isDigit(next))) {
            int j = i;
            while (j < n && isDigit(sql[j]))
                ++j;
            if (j < n && sql[j] == u'.') {
                ++j;
                while (j < n && isDigit(sql[j]))
                    ++j;
            }
            if (j < n && (sql[j] == u'e' || sql[j] == u'E')) {
                int k = j + 1;
                if (k < n && (sql[k] == u'+' || sql[k] == u'-'))
                    ++k;
                if (k < n && isDigit(sql[k])) {
                    j = k;
                    while (j < n && isDigit(sql[j]))
                        ++j;
                }
            }
            push(SqlToken::Number, j);
        } else if (c == u'\'' || c == u'"') {
            int j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                ++j;
            }
            push(c == u'\'' ? SqlToken::String : SqlToken::Quoted, j);
        } else if (c == u'[') {
            const qsizetype close = sql.indexOf(u']', i + 1);
            push(close < 0 ? SqlToken::Other : SqlToken::Bracketed,
                 close < 0 ? n : static_cast<int>(close) + 1);
        } else if (c == u'#') {
            const int end = dateLiteralEnd(sql, i);
            push(end < 0 ? SqlToken::Operator : SqlToken::Date, end < 0 ? i + 1 : end);
        } else if (c == u'$') {
            const int tag = dollarTagLength(sql, i);
            if (tag > 0) {
                const qsizetype close = sql.indexOf(sql.sliced(i, tag), i + tag);
                push(SqlToken::DollarString, close < 0 ? n : static_cast<int>(close) + tag);
            } else {
                push(SqlToken::Other, i + 1);
            }
        } else if (c == u'(' || c == u'{') {
            push(c == u'(' ? SqlToken::OpenParen : SqlToken::OpenBrace, i + 1);
            open.push_back(static_cast<int>(tokens.size()) - 1);
        } else if (c == u')') {
            push(SqlToken::CloseParen, i + 1);
            closeWith(SqlToken::OpenParen);
        } else if (c == u'}') {
            push(SqlToken::CloseBrace, i + 1);
            closeWith(SqlToken::OpenBrace);
        } else if (c == u',') {
            push(SqlToken::Comma, i + 1);
        } else if (c == u'.') {
            push(SqlToken::Dot, i + 1);
        } else if (c == u';') {
            push(SqlToken::Semicolon, i + 1);
        } else if (c == u'?') {
            push(SqlToken::Parameter, i + 1);
        } else if ((c == u'<' && (next == u'=' || next == u'>')) || (c == u'>' && next == u'=') ||
                   (c == u'!' && next == u'=') || (c == u'|' && next == u'|') ||
                   (c == u':' && next == u':')) {
            push(SqlToken::Operator, i + 2);
        } else if (QStringView(u"=<>+-*/\\^%&|~!@:").contains(c)) {
            push(SqlToken::Operator, i + 1);
        } else {
            push(SqlToken::Other, i + 1);
        }
    }
    return tokens;
}
