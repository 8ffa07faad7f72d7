#include "VRActionSteps.h"

#include "RecruitmentRules.h"
#include "VRActionNarrativeDlg.h"
#include "MessageBox.h"
#include "VRRejectionReasonDlg.h"

bool AskRejectionReason(QWidget* parent, const QList<CVRProposedAction>& followOns, QString& reason)
{
    reason.clear();
    for (const CVRProposedAction& p : followOns)
        if (p.RejectsApplicant) {
            CVRRejectionReasonDlg dlg(parent);
            if (dlg.DoModal() != IDOK)
                return false;
            reason = dlg.m_strReason;
            return true;
        }
    return true;
}

void EditActionNarrative(QWidget* parent, long actionId)
{
    CRecruitmentRules rules;
    CVRApplicantAction action;
    if (!rules.LoadApplicantAction(actionId, action))
        return;
    CVRActionNarrativeDlg dlg(parent);
    dlg.SetAction(action);
    if (dlg.DoModal() == IDOK)
        rules.UpdateApplicantAction(action, dlg.GetAction());
}
