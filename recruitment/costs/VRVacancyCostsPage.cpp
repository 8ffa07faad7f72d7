/*
 * Lists a vacancy's costs and keeps three totals beside them. The shared list helper does the
 * editing through the callbacks set in the constructor, and its add, update and delete calls
 * return true only when something was written, which is when the totals are read again.
 * UpdateTotals fetches the figures from the rules into the fields, and DoDataExchange puts them on
 * the page.
 */
#include "VRVacancyCostsPage.h"

#include "RecruitmentRules.h"
#include "StandardExchange.h"
#include "VRVacancy.h"
#include "VRVacancyDoc.h"

#include <QDate>

CVRVacancyCostsPage::CVRVacancyCostsPage() : CVRBaseVacancyPage(IDD)
{
    SetCaption(QStringLiteral("Costs"));
    m_costs.parent = this;
    m_costs.writeRow = &WriteVRCostRow<CVRVacancyCost>;
    m_costs.idOf = [](const CVRVacancyCost& c) { return c.CostID; };
    m_costs.load = [this](QList<CVRVacancyCost>& costs) {
        CRecruitmentRules rules;
        return m_pVacancy && rules.LoadVacancyCosts(m_pVacancy->VacancyRef, costs);
    };
    m_costs.find = [](long id, CVRVacancyCost& c) { return CRecruitmentRules().FindVacancyCost(id, c); };
    m_costs.add = [](CVRVacancyCost& c) { return CRecruitmentRules().AddVacancyCost(c); };
    m_costs.update = [](const CVRVacancyCost& read, const CVRVacancyCost& c) {
        return CRecruitmentRules().UpdateVacancyCost(read, c);
    };
    m_costs.remove = [](const CVRVacancyCost& read) { return CRecruitmentRules().DeleteVacancyCost(read); };
    m_costs.setRecord = &CVRVacancyCostMaintSheet::SetCost;
    m_costs.getRecord = &CVRVacancyCostMaintSheet::GetCost;
    m_costs.deleteQuestion = QStringLiteral("Permanently delete this vacancy cost?");
    OnCommand(IDC_ADD, [this] {
        CVRVacancyCost cost;
        cost.VacancyRef = m_pVacancy ? m_pVacancy->VacancyRef : QString();
        cost.Date = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
        if (m_costs.Add(cost))
            UpdateTotals();
    });
    OnCommand(IDC_UPDATE, [this] {
        if (m_costs.Update())
            UpdateTotals();
    });
    OnCommand(IDC_DELETE, [this] {
        if (m_costs.Delete())
            UpdateTotals();
    });
}

bool CVRVacancyCostsPage::OnInitDialog()
{
    CVRBaseVacancyPage::OnInitDialog();
    m_costs.list = GetDlgItem<CTypedListCtrl>(IDC_LIST);
    if (m_costs.list) {
        m_costs.list->SetColumns(kVRCostHeadings);
        // Sent as the Update command instead of calling m_costs.Update() directly, so that the
        // handler above also refreshes the totals after a write.
        connect(m_costs.list, &CTypedListCtrl::commandRequested, this, [this](int) { OnCmdMsg(IDC_UPDATE, nullptr); });
    }
    return true;
}

bool CVRVacancyCostsPage::OnSetActive()
{
    if (!CVRBaseVacancyPage::OnSetActive())
        return false;
    m_costs.Fill();
    UpdateTotals();
    return true;
}

void CVRVacancyCostsPage::UpdateTotals()
{
    // With no vacancy the fields and the displayed totals stay as they were.
    if (!m_pVacancy)
        return;
    CWaitCursor wait;
    CRecruitmentRules rules;
    m_dApplicantTotal = rules.GetApplicantCostTotal(m_pVacancy->VacancyRef);
    m_dVacancyTotal = rules.GetVacancyCostTotal(m_pVacancy->VacancyRef, false);
    // Added from the two figures just read, so the three always agree: 250 for the vacancy and 120
    // for its applicants give 370.
    m_dGrandTotal = m_dVacancyTotal + m_dApplicantTotal;
    // Passing false moves data towards the controls, which brings DoDataExchange to its formatting
    // part.
    UpdateData(false);
}

void CVRVacancyCostsPage::DoDataExchange(CDataExchange* pDX)
{
    CVRBaseVacancyPage::DoDataExchange(pDX);
    // The totals are display only, so nothing is read back from them when the page is saved.
    if (pDX->m_bSaveAndValidate)
        return;
    SetDlgItemText(IDC_VACANCY_TOTAL, FormatCurrency(m_dVacancyTotal));
    SetDlgItemText(IDC_APPLICANT_TOTAL, FormatCurrency(m_dApplicantTotal));
    SetDlgItemText(IDC_GRAND_TOTAL, FormatCurrency(m_dGrandTotal));
}
