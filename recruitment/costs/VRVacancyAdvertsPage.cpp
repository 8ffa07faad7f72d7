/*
 * Lists a vacancy's adverts and gives the shared list helper what it needs to load, find, add,
 * change and delete them. The constructor supplies the callbacks, OnInitDialog the list control,
 * and OnSetActive fills the rows, so the helper has no list to work on before the dialog is
 * initialised. The database callbacks each make their own rules object, and they look at the
 * current vacancy when they run, not when they are set up.
 */
#include "VRVacancyAdvertsPage.h"

#include "RecruitmentRules.h"
#include "VRProviderMaintSheet.h"
#include "VRVacancy.h"

#include <QDate>

namespace {
void WriteVRAdvertRow(CTypedListCtrl* list, int row, const CVRVacancyAdvert& advert, bool add)
{
    // Column 0 must be written first: when adding, that write inserts the row which the cells
    // below go into.
    list->SetTextCell(row, VRFirstColumn(add), advert.Date, CTypedListCtrl::kDate);
    list->SetTextCell(row, 1, advert.Description);
    list->SetTextCell(row, 2, advert.Provider);
    list->SetTextCell(row, 3, advert.Source);
}
} // namespace

CVRVacancyAdvertsPage::CVRVacancyAdvertsPage() : CVRBaseVacancyPage(IDD)
{
    SetCaption(QStringLiteral("Advertising"));
    m_adverts.parent = this;
    m_adverts.writeRow = &WriteVRAdvertRow;
    m_adverts.idOf = [](const CVRVacancyAdvert& a) { return a.AdvertID; };
    m_adverts.load = [this](QList<CVRVacancyAdvert>& adverts) {
        CRecruitmentRules rules;
        // Without a vacancy this returns false, which Fill turns into an empty list.
        return m_pVacancy && rules.LoadAdverts(m_pVacancy->VacancyRef, adverts);
    };
    m_adverts.find = [](long id, CVRVacancyAdvert& a) { return CRecruitmentRules().FindAdvert(id, a); };
    m_adverts.add = [](CVRVacancyAdvert& a) { return CRecruitmentRules().AddAdvert(a); };
    m_adverts.update = [](const CVRVacancyAdvert& read, const CVRVacancyAdvert& a) {
        return CRecruitmentRules().UpdateAdvert(read, a);
    };
    m_adverts.remove = [](const CVRVacancyAdvert& read) { return CRecruitmentRules().DeleteAdvert(read); };
    m_adverts.setRecord = &CVRVacancyAdvertMaintSheet::SetAdvert;
    m_adverts.getRecord = &CVRVacancyAdvertMaintSheet::GetAdvert;
    m_adverts.deleteQuestion = QStringLiteral("Permanently delete this vacancy advert?");
    OnCommand(IDC_ADD, [this] {
        CVRVacancyAdvert advert;
        advert.VacancyRef = m_pVacancy ? m_pVacancy->VacancyRef : QString();
        // The zeros are not format letters, so they pass through unchanged: 5 March 2024 gives
        // "2024-03-05 00:00:00".
        advert.Date = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
        m_adverts.Add(advert);
    });
    OnCommand(IDC_UPDATE, [this] { m_adverts.Update(); });
    OnCommand(IDC_DELETE, [this] { m_adverts.Delete(); });
    OnCommand(IDC_PROVIDER, &CVRVacancyAdvertsPage::OnProvider);
}

bool CVRVacancyAdvertsPage::OnInitDialog()
{
    CVRBaseVacancyPage::OnInitDialog();
    m_adverts.list = GetDlgItem<CTypedListCtrl>(IDC_LIST);
    if (m_adverts.list) {
        m_adverts.list->SetColumns(QStringLiteral("#70#Date,#150#Description,#150#Provider,#150#Source,"));
        connect(m_adverts.list, &CTypedListCtrl::commandRequested, this, [this](int) { m_adverts.Update(); });
    }
    return true;
}

bool CVRVacancyAdvertsPage::OnSetActive()
{
    if (!CVRBaseVacancyPage::OnSetActive())
        return false;
    m_adverts.Fill();
    return true;
}

void CVRVacancyAdvertsPage::OnProvider()
{
    if (m_adverts.GetSelectedId() == 0)
        return;
    const int row = m_adverts.list->GetSelectedRow();
    CRecruitmentRules rules;
    CVRProvider provider;
    // The provider is looked up by the text of column 2, so this index must stay in step with
    // WriteVRAdvertRow and the headings set in OnInitDialog.
    if (rules.GetProvider(m_adverts.list->GetCellText(row, 2), provider)) {
        CVRProviderMaintSheet sheet(IDS_PROVIDER_CAPTION, this);
        sheet.SetProvider(provider);
        sheet.SetMode(QStringLiteral("UPDATE"));
        if (sheet.DoModal() == IDOK)
            CVRTransaction::Attempt([&] { return rules.UpdateProvider(sheet.GetProvider()); });
    }
    m_adverts.list->SelectRow(row);
}
