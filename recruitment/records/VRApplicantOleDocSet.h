#pragma once

#include "BaseSet.h"
#include "LongBinary.h"

// The documents of applicants ([ApplicantOLEDocument]); the document itself is bound only
// when asked for, so that lists do not read every file.
class CVRApplicantOleDocSet : public CBaseSet
{
public:
    CVRApplicantOleDocSet(CDatabase* database = nullptr, bool withDocument = false);
    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    // Whether a user has the applicant's document of that description open; false when
    // there is no such document.
    static bool IsDocumentInUse(long applicantId, const QString& description);

    QString m_VacancyRef;
    long m_ApplicantID = 0;
    QString m_Description;
    QString m_Notes;
    QString m_Location;
    bool m_Type = false;
    QString m_ClassType;
    QString m_DocCat;
    bool m_InUse = false;
    CLongBinary m_Document;

private:
    bool m_withDocument;
};
