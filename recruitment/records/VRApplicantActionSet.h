#pragma once

#include "BaseSet.h"
#include "VRApplicantAction.h"

// The applicants' actions ([Applicant_Action]), each bound into an action record.
class CVRApplicantActionSet : public CBaseSet
{
public:
    explicit CVRApplicantActionSet(CDatabase* database = nullptr);
    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    // ApplicantName is carried along but never written.
    void SetAction(const CVRApplicantAction& action) { m_action = action; }
    CVRApplicantAction GetAction() const { return m_action; }

    // The nineteen columns in table order; qualified names the columns a join with
    // [Applicant] repeats ([ID], [ApplicantID], [VacancyRef]) by their table.
    static void ExchangeAction(CFieldExchange* pFX, CVRApplicantAction& action, bool qualified);

private:
    CVRApplicantAction m_action;
};
