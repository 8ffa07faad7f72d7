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

QString CSearchSheet::LikePrefix(const QString& text, std::vector<QVariant>& values)
{
    // The typed text's own pattern characters are escaped before the user's wildcards
    // become pattern characters, so only those act as wildcards.
    values.emplace_back(ConvertWildcards(EscapeLikePattern(text)) + QLatin1Char('%'));
    return QStringLiteral(" LIKE ? ESCAPE '\\'");
}
