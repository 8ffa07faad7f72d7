#pragma once

#include "VROleDocSet.h"

// The documents of applicants ([ApplicantOLEDocument]).
class CVRApplicantOleDocSet : public CVROleDocSet
{
public:
    explicit CVRApplicantOleDocSet(CDatabase* database = nullptr, bool withDocument = false)
        : CVROleDocSet(database, QStringLiteral("[ApplicantOLEDocument]"), true, withDocument)
    {
    }

    // Whether a user has the applicant's document of that description open; false when
    // there is no such document.
    static bool IsDocumentInUse(long applicantId, const QString& description);
};
