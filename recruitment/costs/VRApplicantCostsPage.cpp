/*
 * Lists one applicant's costs and keeps their total beside them. The constructor equips a shared
 * list helper with functions that load, find, write and delete costs through the recruitment
 * rules, and the buttons call that helper. After a change that succeeds, the total is summed again
 * in the database and the vacancy windows are refreshed. The list itself is filled each time the
 * page becomes active.
 */
#include "VRApplicantCostsPage.h"

#include "BaseSet.h"
#include "RecruitmentRules.h"
#include "RecruitmentViews.h"
#include "StandardExchange.h"
#include "TotalSets.h"
#include "VRApplicant.h"
#include "VRApplicantView.h"

#include <QDate>

CVRApplicantCostsPage::CVRApplicantCostsPage() : CVRBaseApplicantPage(IDD)
{
    SetCaption(QStringLiteral("Costs"));
    m_costs.parent = this;
    m_costs.writeRow = &WriteVRCostRow<CVRApplicantCost>;
    m_costs.idOf = [](const CVRApplicantCost& c) { return c.CostID; };
    m_costs.load = [this](QList<CVRApplicantCost>& costs) {
        // Emptied first, so that a page without an applicant leaves no earlier costs behind when
        // it returns false.
        costs.clear();
        if (!m_pApplicant)
            return false;
        CRecruitmentRules rules;
        CVRApplicantCost cost;
        // Opening yields the first cost and each further call the next, both on the one rules
        // object. An applicant without costs gives an empty list and still true.
        for (bool more = rules.OpenApplicantCosts(m_pApplicant->ApplicantID, cost); more;
             more = rules.NextApplicantCost(cost))
            costs.append(cost);
        return true;
    };
    m_costs.find = [](long id, CVRApplicantCost& c) { return CRecruitmentRules().FindApplicantCost(id, c); };
    m_costs.add = [](CVRApplicantCost& c) { return CRecruitmentRules().AddApplicantCost(c); };
    m_costs.update = [](const CVRApplicantCost& read, const CVRApplicantCost& c) {
        return CRecruitmentRules().UpdateApplicantCost(read, c);
    };
    m_costs.remove = [](const CVRApplicantCost& read) { return CRecruitmentRules().DeleteApplicantCost(read); };
    m_costs.setRecord = &CVRApplicantCostMaintSheet::SetCost;
    m_costs.getRecord = &CVRApplicantCostMaintSheet::GetCost;
    m_costs.deleteQuestion = QStringLiteral("Permanently delete this applicant cost?");
    OnCommand(IDC_ADD, [this] {
        if (!m_pApplicant)
            return;
        CVRApplicantCost cost;
        cost.ApplicantID = m_pApplicant->ApplicantID;
        cost.VacancyRef = m_pApplicant->VacancyRef;
        // QDate replaces only the year, month and day; the zeros and colons pass through as they
        // are. 5 March 2024 becomes "2024-03-05 00:00:00".
        cost.Date = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
        if (m_costs.Add(cost))
            AfterChange();
    });
    OnCommand(IDC_UPDATE, [this] {
        if (m_costs.Update())
            AfterChange();
    });
    OnCommand(IDC_DELETE, [this] {
        if (m_costs.Delete())
            AfterChange();
    });
}

bool CVRApplicantCostsPage::OnInitDialog()
{
    CVRBaseApplicantPage::OnInitDialog();
    // Fetched after the base call, and tested for null because the columns and the connection need
    // the control. A command from the list, whatever its number, is handled as the Update button.
    m_costs.list = GetDlgItem<CTypedListCtrl>(IDC_LIST);
    if (m_costs.list) {
        m_costs.list->SetColumns(kVRCostHeadings);
        connect(m_costs.list, &CTypedListCtrl::commandRequested, this, [this](int) { OnCmdMsg(IDC_UPDATE, nullptr); });
    }
    return true;
}

bool CVRApplicantCostsPage::OnSetActive()
{
    if (!CVRBaseApplicantPage::OnSetActive())
        return false;
    // Filled on every activation, so costs changed elsewhere appear when the user returns to the
    // page.
    m_costs.Fill();
    UpdateTotal();
    return true;
}

void CVRApplicantCostsPage::AfterChange()
{
    UpdateTotal();
    // Open vacancy windows show the new totals.
    UpdateRecruitmentViews(View());
}

void CVRApplicantCostsPage::UpdateTotal()
{
    // Zero stands unless a sum is read: SUM over no rows yields one row holding null, which the
    // IsFieldNull test catches. Costs of 120 and 30.50 give 150.50.
    m_dApplicantTotal = 0;
    CTotalSet set;
    if (m_pApplicant &&
        OpenSet(QStringLiteral("SELECT SUM([Cost]) AS [Total] FROM [Applicant_Cost] WHERE [ApplicantID] = %1")
                    .arg(m_pApplicant->ApplicantID),
                &set, CRecordset::forwardOnly, CRecordset::readOnly) &&
        !set.IsEOF() && !set.IsFieldNull(&set.m_Total))
        m_dApplicantTotal = set.m_Total;
    // Runs DoDataExchange towards the controls, which is where the total is formatted and shown.
    UpdateData(false);
}

void CVRApplicantCostsPage::DoDataExchange(CDataExchange* pDX)
{
    CVRBaseApplicantPage::DoDataExchange(pDX);
    if (!pDX->m_bSaveAndValidate)
        SetDlgItemText(IDC_APPLICANT_TOTAL, FormatCurrency(m_dApplicantTotal));
}
