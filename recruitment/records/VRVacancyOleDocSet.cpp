/*
 * Answers whether a vacancy's document is open, looking it up by reference and description
 * together.
 */
#include "VRVacancyOleDocSet.h"

bool CVRVacancyOleDocSet::IsDocumentInUse(const QString& vacancyRef, const QString& description)
{
    CVRVacancyOleDocSet set;
    return FirstRowInUse(set, QStringLiteral("[VacancyRef] = ? AND [Description] = ?"),
                         {vacancyRef, description});
}
