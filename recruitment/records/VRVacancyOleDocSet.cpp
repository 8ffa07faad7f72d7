#include "VRVacancyOleDocSet.h"

#include "SqlText.h"

bool CVRVacancyOleDocSet::IsDocumentInUse(const QString& vacancyRef, const QString& description)
{
    CVRVacancyOleDocSet set;
    return FirstRowInUse(set, QStringLiteral("[VacancyRef] = '%1' AND [Description] = '%2'")
                                  .arg(EscapeSqlQuotes(vacancyRef), EscapeSqlQuotes(description)));
}
