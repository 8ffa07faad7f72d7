/*
 * Gives the vacancy pages typed access to their document and view, null when the type differs.
 */
#include "VRBaseVacancyPage.h"

#include "VRVacancyDoc.h"
#include "VRVacancyView.h"

CVRBaseVacancyPage::CVRBaseVacancyPage(int templateId) : CVRRecordPage(templateId) {}

CVRVacancyDoc* CVRBaseVacancyPage::Document() const
{
    return dynamic_cast<CVRVacancyDoc*>(RecordDocument());
}

CVRVacancyView* CVRBaseVacancyPage::View() const
{
    return dynamic_cast<CVRVacancyView*>(RecordView());
}

bool CVRBaseVacancyPage::OnSetActive()
{
    if (!CVRRecordPage::OnSetActive())
        return false;
    // Set on each activation, so going back from the last page clears the flag again.
    if (CVRVacancyDoc* doc = Document(); doc && Sheet())
        doc->m_bFinishReached = IsLastPage();
    return true;
}
