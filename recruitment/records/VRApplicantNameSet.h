#pragma once

#include "BaseSet.h"

// The three name columns of the applicants ([Applicant]).
class CVRApplicantNameSet : public CBaseSet
{
public:
    explicit CVRApplicantNameSet(CDatabase* database = nullptr);
    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    QString GetDisplayName() const;

    QString m_Surname;
    QString m_Forename;
    QString m_OtherNames;
};
