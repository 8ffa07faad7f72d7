#pragma once

#include <QString>
#include <QStringView>
#include <vector>

// One lexical piece of a SQL statement; its text is source.mid(start, length).
struct SqlToken
{
    enum Kind : unsigned char
    {
        Space,
        Comment,      // -- to the end of the line, or /* ... */
        Word,         // a bare name or keyword
        Bracketed,    // [name]
        Quoted,       // "name"
        String,       // 'text' with '' inside
        DollarString, // $tag$ ... $tag$ (PostgreSQL function bodies)
        Number,
        Date,      // #...# holding a date or time
        Parameter, // ?
        OpenParen,
        CloseParen,
        OpenBrace, // ODBC escape { ... }
        CloseBrace,
        Comma,
        Dot,
        Semicolon,
        Operator, // = <> <= >= != < > + - * / \ ^ % & | || ::
        Other,
    };

    Kind kind;
    int start;
    int length;
    // For ( ) { } and for the words CASE and END: the index of the partner token, -1 when
    // unbalanced. -1 for every other token.
    int match = -1;
};

// Splits SQL into tokens without interpreting it beyond what the rewriter needs to know for
// certain: where literals, quoted names and comments begin and end, and which brackets
// pair up. Never fails: text it cannot place becomes Other tokens.
class SqlTokenizer
{
public:
    static std::vector<SqlToken> tokenize(QStringView sql);

    // Whether a character continues a bare word (letters, digits, underscore).
    static bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

    // Whether a word is the given keyword, ignoring case.
    static bool equalsIgnoringCase(QStringView word, const char* keyword)
    {
        return word.compare(QLatin1StringView(keyword), Qt::CaseInsensitive) == 0;
    }

    // Whether a token carries meaning (not whitespace or a comment).
    static bool isSignificant(const SqlToken& t)
    {
        return t.kind != SqlToken::Space && t.kind != SqlToken::Comment;
    }
};
