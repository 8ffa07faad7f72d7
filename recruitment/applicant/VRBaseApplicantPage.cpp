#include "VRBaseApplicantPage.h"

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
    if (CVRApplicantDoc* doc = Document(); doc && Sheet())
        doc->m_bFinishReached = IsLastPage();
    return true;
}
