/*
 * Turns typed text into parts of SQL by replacing characters. There are two layers of escaping,
 * EscapeLikePattern for the pattern and EscapeSqlQuotes for the literal around it, and
 * SqlLikePrefix applies them in that order.
 */
#include "SqlText.h"

QString EscapeSqlQuotes(const QString& text)
{
    const QChar quote = QLatin1Char('\'');
    const QChar bar = QLatin1Char('|');
    if (!text.contains(quote) && !text.contains(bar))
        return text;

    // Apostrophes are paired from the left: a pair is kept, a lone one doubled. A run of
    // three therefore becomes four, never an odd count that would close the literal.
    const QString unbarred = RemoveChar(bar, text);
    // The bars are gone before apostrophes are paired, so "'|'" counts as a pair and comes out as
    // "''".
    QString result;
    result.reserve(unbarred.size() + 8);
    for (qsizetype i = 0; i < unbarred.size(); ++i) {
        result += unbarred[i];
        if (unbarred[i] != quote)
            continue;
        result += quote;
        // The second apostrophe of a pair has just been written, so it is skipped: "O'Brien"
        // becomes "O''Brien", while "O''Brien" stays as it is.
        if (i + 1 < unbarred.size() && unbarred[i + 1] == quote)
            ++i;
    }
    return result;
}

QString SqlQuoted(const QString& text)
{
    return QLatin1Char('\'') + EscapeSqlQuotes(text) + QLatin1Char('\'');
}

bool HasWildcards(const QString& text)
{
    return ContainsChar(QLatin1Char('*'), text) || ContainsChar(QLatin1Char('?'), text);
}

QString WildcardsToSql(const QString& text)
{
    QString result = text;
    result.replace(QLatin1Char('*'), QLatin1Char('%'));
    result.replace(QLatin1Char('?'), QLatin1Char('_'));
    return result;
}

bool ContainsChar(QChar c, const QString& text)
{
    return text.contains(c);
}

QString RemoveChar(QChar c, const QString& text)
{
    QString result = text;
    result.remove(c);
    return result;
}

QString EscapeLikePattern(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped;
}

QString SqlLikePrefix(const QString& text)
{
    // The closing "%" is added after the escaping and so remains a wildcard: "O'B_" gives LIKE
    // 'O''B\_%' ESCAPE '\'. An empty text gives '%', which matches any value but NULL.
    return QStringLiteral(" LIKE '") + EscapeSqlQuotes(EscapeLikePattern(text)) +
           QStringLiteral("%' ESCAPE '\\'");
}
