/*
 * Holds the questions and checks around answering or editing an applicant's action. The functions
 * share no state and report through their bool: false means the caller should not go on as
 * planned. The checks work on the action as stored now, not on the caller's copy.
 */
#include "VRActionSteps.h"

#include "RecruitmentRules.h"
#include "VRActionNarrativeDlg.h"
#include "MessageBox.h"
#include "RecruitmentHold.h"
#include "VRRejectionReasonDlg.h"

bool AskRejectionReason(QWidget* parent, const QList<CVRProposedAction>& followOns, QString& reason)
{
    // Cleared first, so the reason is empty both after a cancel and when no follow-on rejects the
    // applicant.
    reason.clear();
    for (const CVRProposedAction& p : followOns)
        if (p.RejectsApplicant) {
            // The first rejecting follow-on settles it: the question is put once, however many of
            // them reject.
            CVRRejectionReasonDlg dlg(parent);
            if (dlg.DoModal() != IDOK)
                return false;
            reason = dlg.m_strReason;
            return true;
        }
    return true;
}

bool ResponseMayBeStored(const QList<CVRApplicantAction>& read, const QList<CVRProposedAction>& followOns)
{
    CRecruitmentRules rules;
    QString refusal;
    for (const CVRApplicantAction& was : read) {
        // A fresh record for every action, so no vacancy is carried over from the one before.
        CVRApplicantAction stored;
        refusal = rules.ResponseRefusal(was, &stored);
        // Follow-ons are actions added under the action's vacancy, which must allow them.
        QString vacancyRule;
        // The vacancy matters only when follow-ons would be added to it and the action has one. A
        // refusal that comes without a text is shown as a deleted vacancy.
        if (refusal.isEmpty() && !followOns.isEmpty() && !stored.VacancyRef.isEmpty() &&
            !CheckVacancyRefAllowsAction(1, stored.VacancyRef, vacancyRule))
            refusal = vacancyRule.isEmpty() ? VacancyDeletedMessage() : vacancyRule;
        if (!refusal.isEmpty())
            break;
    }
    if (refusal.isEmpty())
        return true;
    AfxMessageBox(refusal, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

bool EditActionNarrative(QWidget* parent, const CVRApplicantAction& read)
{
    CRecruitmentRules rules;
    CVRApplicantAction action;
    if (!rules.LoadApplicantAction(read.ID, read.ApplicantID, action)) {
        AfxMessageBox(ActionGoneMessage(), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    CVRActionNarrativeDlg dlg(parent);
    dlg.SetAction(action);
    // Cancel counts as success and writes nothing. On OK the action as loaded goes along with the
    // edited one.
    return dlg.DoModal() != IDOK || rules.UpdateApplicantAction(action, dlg.GetAction());
}
