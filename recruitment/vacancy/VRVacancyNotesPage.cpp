/*
 * Ties the notes control to the Notes field of the view's working record, and starts change
 * tracking once the base class has let the page become active.
 */
#include "VRVacancyNotesPage.h"

#include "DataExchange.h"
#include "StandardExchange.h"
#include "VRVacancy.h"

CVRVacancyNotesPage::CVRVacancyNotesPage() : CVRBaseVacancyPage(IDD)
{
    SetCaption(QStringLiteral("Notes"));
}

bool CVRVacancyNotesPage::OnInitDialog()
{
    CVRBaseVacancyPage::OnInitDialog();
    RouteChangesToMarkModified();
    return true;
}

bool CVRVacancyNotesPage::OnSetActive()
{
    if (!CVRBaseVacancyPage::OnSetActive())
        return false;
    EnableChangeTracking();
    return true;
}

void CVRVacancyNotesPage::DoDataExchange(CDataExchange* pDX)
{
    CVRBaseVacancyPage::DoDataExchange(pDX);
    // A page without a record exchanges nothing beyond the base class.
    if (m_pVacancy)
        DDX_Text(pDX, IDC_NOTES, m_pVacancy->Notes);
}
