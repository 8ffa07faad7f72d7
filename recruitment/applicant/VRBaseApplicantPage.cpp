/*
 * Gives the applicant pages typed access to the record page's document and view, and runs their
 * commands under a guard that names the applicant read.
 */
#include "VRBaseApplicantPage.h"

#include "RecruitmentHold.h"
#include "VRApplicantDoc.h"
#include "VRApplicantView.h"

CVRBaseApplicantPage::CVRBaseApplicantPage(int templateId) : CVRRecordPage(templateId) {}

CVRApplicantDoc* CVRBaseApplicantPage::Document() const
{
    return dynamic_cast<CVRApplicantDoc*>(RecordDocument());
}

CVRApplicantView* CVRBaseApplicantPage::View() const
{
    return dynamic_cast<CVRApplicantView*>(RecordView());
}

bool CVRBaseApplicantPage::OnSetActive()
{
    if (!CVRRecordPage::OnSetActive())
        return false;
    // Assigned on every successful activation, so going back from the last page clears the flag
    // again.
    if (CVRApplicantDoc* doc = Document(); doc && Sheet())
        doc->m_bFinishReached = IsLastPage();
    return true;
}

bool CVRBaseApplicantPage::OnCmdMsg(int id, CCmdUI* ui)
{
    const CVRApplicantDoc* doc = ui ? nullptr : Document();
    if (!doc || doc->m_rules.ReadApplicant().ApplicantID <= 0)
        return CVRRecordPage::OnCmdMsg(id, ui);
    const CVRApplicant& read = doc->m_rules.ReadApplicant();
    // Must stay in scope until the base has handled the command.
    const ActingForApplicant acting(read.ApplicantID, read.Surname, read.Forename);
    return CVRRecordPage::OnCmdMsg(id, ui);
}
