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
    const QString escaped = EscapeLikePattern(text);
    const bool needsEscape = escaped != text;
    QString like = QStringLiteral(" LIKE '") + EscapeSqlQuotes(ConvertWildcards(escaped)) + QStringLiteral("%'");
    if (needsEscape)
        like += QStringLiteral(" ESCAPE '\\'");
    return like;
}
