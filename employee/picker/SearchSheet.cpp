#include "SearchSheet.h"

#include "SqlText.h"

CSearchSheet::CSearchSheet(const QString& caption, QWidget* parent, int selectPage)
    : CPropertySheetEX(caption, parent, selectPage)
{
}

QString CSearchSheet::ConvertWildcards(const QString& text)
{
    return WildcardsToSql(text);
}

QString CSearchSheet::LikePrefix(const QString& text)
{
    // The typed text's own pattern characters are escaped before the user's wildcards
    // become pattern characters, so only those act as wildcards.
    QString escaped;
    bool needsEscape = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\')) {
            escaped += QLatin1Char('\\');
            needsEscape = true;
        }
        escaped += c;
    }
    QString like = QStringLiteral(" LIKE '") + EscapeSqlQuotes(ConvertWildcards(escaped)) + QStringLiteral("%'");
    if (needsEscape)
        like += QStringLiteral(" ESCAPE '\\'");
    return like;
}
