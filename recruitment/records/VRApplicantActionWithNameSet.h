#pragma once

#include "BaseSet.h"
#include "VRApplicant.h"
#include "VRApplicantAction.h"

class CVRActionFilter;

// The applicants' actions joined with their applicants' names, filtered and sorted by an
// action filter. Constructed with a reset filter: every action, in no particular order.
class CVRApplicantActionWithNameSet : public CBaseSet
{
public:
    explicit CVRApplicantActionWithNameSet(CDatabase* database = nullptr);
    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    void SetFilter(const CVRActionFilter& filter);
    CVRApplicantAction GetAction() const { return m_action; }
    QString GetApplicantName() const { return m_applicant.GetDisplayName(); }

private:
    CVRApplicantAction m_action;
    CVRApplicant m_applicant;
};
