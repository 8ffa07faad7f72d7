#pragma once

#include "BaseSet.h"
#include "LongBinary.h"

// The documents kept with applicants ([ApplicantOLEDocument]) or vacancies
// ([VacancyOLEDocument]); the document itself is bound only when asked for, so that lists do
// not read every file. [InUse] is set while a user has the document open.
class CVROleDocSet : public CBaseSet
{
public:
    QString GetDefaultSQL() override { return m_table; }
    void DoFieldExchange(CFieldExchange* pFX) override;

    QString m_VacancyRef;
    long m_ApplicantID = 0; // applicants' documents only
    QString m_Description;
    QString m_Notes;
    QString m_Location;
    bool m_Type = false;
    QString m_ClassType;
    QString m_DocCat;
    bool m_InUse = false;
    CLongBinary m_Document;

protected:
    CVROleDocSet(CDatabase* database, const QString& table, bool forApplicant, bool withDocument);
    // The first row's [InUse] of the condition (values: those of its ? markers); false when
    // none matches.
    static bool FirstRowInUse(CVROleDocSet& set, const QString& condition,
                              const std::vector<QVariant>& values);

private:
    QString m_table;
    bool m_forApplicant;
    bool m_withDocument;
};
