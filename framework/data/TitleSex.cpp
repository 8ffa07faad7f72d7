#include "TitleSex.h"

#include <QStringList>

std::optional<bool> SexFromTitle(const QString& title)
{
    QString trimmed = title;
    while (trimmed.endsWith(QLatin1Char(' ')))
        trimmed.chop(1);
    if (trimmed.isEmpty())
        return std::nullopt;
    // The titles are held with and without their full stop.
    static const QStringList femaleTitles = {QStringLiteral("Miss"), QStringLiteral("Mrs."),
                                             QStringLiteral("Ms."), QStringLiteral("Mrs"),
                                             QStringLiteral("Ms")};
    // Whatever its case: a payroll's file may hold "MRS" as well as "Mrs".
    return !femaleTitles.contains(trimmed, Qt::CaseInsensitive);
}
