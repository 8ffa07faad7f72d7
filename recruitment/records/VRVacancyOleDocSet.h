/*
 * Fixes the general document set to the vacancies' table, without the applicant column and, unless
 * asked, without the document itself.
 */
#pragma once

#include "VROleDocSet.h"

// The documents of vacancies ([VacancyOLEDocument]).
class CVRVacancyOleDocSet : public CVROleDocSet
{
public:
    explicit CVRVacancyOleDocSet(CDatabase* database = nullptr, bool withDocument = false)
        : CVROleDocSet(database, QStringLiteral("[VacancyOLEDocument]"), false, withDocument)
    {
    }

    static bool IsDocumentInUse(const QString& vacancyRef, const QString& description);
};
