/*
 * Maps rows of the action table to one action record. The mapping is a static method, so that the
 * set joining actions with applicants binds the same columns in the same order.
 */
#include "VRApplicantActionSet.h"

#include "RfxHelpers.h"

CVRApplicantActionSet::CVRApplicantActionSet(CDatabase* database) : CBaseSet(database)
{
    // Must equal the number of columns ExchangeAction binds; a column added there raises this
    // count and the joined set's count too.
    m_nFields = 19;
}

QString CVRApplicantActionSet::GetDefaultSQL()
{
    return QStringLiteral("[Applicant_Action]");
}

void CVRApplicantActionSet::DoFieldExchange(CFieldExchange* pFX)
{
    ExchangeAction(pFX, m_action, false);
}

void CVRApplicantActionSet::ExchangeAction(CFieldExchange* pFX, CVRApplicantAction& action, bool qualified)
{
    // In a join a bare name that both tables have would be ambiguous, so it takes its table's
    // name. A column whose name [Applicant] comes to share needs the same treatment.
    RFX_Long(pFX, qualified ? "[Applicant_Action].[ID]" : "[ID]", action.ID);
    RFX_Text(pFX, "[Action]", action.Action);
    RFX_Long(pFX, qualified ? "[Applicant_Action].[ApplicantID]" : "[ApplicantID]", action.ApplicantID);
    RFX_Text(pFX, qualified ? "[Applicant_Action].[VacancyRef]" : "[VacancyRef]", action.VacancyRef);
    RFX_DateText(pFX, "[CreationDate]", action.CreationDate);
    RFX_Text(pFX, "[CreatedBy]", action.CreatedBy);
    RFX_Text(pFX, "[CreationNarrative]", action.CreationNarrative);
    RFX_Bool(pFX, "[TemplateAttached]", action.TemplateAttached);
    RFX_Text(pFX, "[DocTemplate]", action.DocTemplate);
    RFX_Bool(pFX, "[NeedToGenerate]", action.NeedToGenerate);
    RFX_DateText(pFX, "[DateProduced]", action.DateProduced);
    RFX_Bool(pFX, "[ResponseReqd]", action.ResponseReqd);
    RFX_DateText(pFX, "[ActionDate]", action.ActionDate);
    RFX_Text(pFX, "[ActionOwner]", action.ActionOwner);
    RFX_Text(pFX, "[Response]", action.Response);
    RFX_Bool(pFX, "[Closed]", action.Closed);
    RFX_DateText(pFX, "[ClosedDate]", action.ClosedDate);
    RFX_Text(pFX, "[ClosedBy]", action.ClosedBy);
    RFX_Text(pFX, "[CloseNarrative]", action.CloseNarrative);
}
