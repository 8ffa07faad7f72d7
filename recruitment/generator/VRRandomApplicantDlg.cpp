/*
 * Asks for the settings of a run that makes random applicants and leaves the answers in the public
 * members for the caller. OnInitDialog fills the two lists, and DoDataExchange carries the values
 * between controls and members and checks them. The cost controls follow their tick box from the
 * opening on.
 */
#include "VRRandomApplicantDlg.h"

#include "CalendarDlg.h"
#include "DataExchange.h"
#include "Exchange.h"
#include "LookupCombo.h"
#include "MaskedEdit.h"
#include "RecruitmentRules.h"
#include "Resources.h"
#include "StandardExchange.h"
#include "TabSet.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <algorithm>

CVRRandomApplicantDlg::CVRRandomApplicantDlg(QWidget* parent) : CDialog(IDD, parent)
{
    OnCommand(IDC_RANDOM_COSTS, &CVRRandomApplicantDlg::EnableCostControls);
    OnCommand(IDC_PICK_FROM, [this] { PickDate(IDC_DATE_FROM); });
    OnCommand(IDC_PICK_TO, [this] { PickDate(IDC_DATE_TO); });
}

bool CVRRandomApplicantDlg::OnInitDialog()
{
    for (int id : {int(IDC_DATE_FROM), int(IDC_DATE_TO)})
        if (auto* edit = GetDlgItem<CMaskedEdit>(id))
            edit->SetMask(LoadResString(344));
    CDialog::OnInitDialog();
    if (auto* vacancies = GetDlgItem<CLookupCombo>(IDC_VACANCY)) {
        QStringList refs;
        CRecruitmentRules rules;
        rules.GetOpenVacancyRefs(refs);
        // A reference set beforehand joins the list even when its vacancy is not among the open
        // ones, so it can still be preselected.
        if (!m_strVacancyRef.isEmpty() && !refs.contains(m_strVacancyRef))
            refs << m_strVacancyRef;
        vacancies->FillFromArray(refs, false);
        // findText gives -1 for a text not in the list; max makes that 0, which selects the first
        // vacancy.
        vacancies->setCurrentIndex(std::max(0, int(vacancies->findText(m_strVacancyRef))));
    }
    if (auto* actions = GetDlgItem<CLookupCombo>(IDC_FIRST_ACTION)) {
        CTabSet set;
        actions->FillFromRecordset(
            set, &set.m_keyfield, 0,
            QStringLiteral("SELECT [Action] AS [keyfield] FROM [validVRAction] WHERE [InUse] = TRUE"), false,
            true);
        // The first action decides what happens to every applicant made: the user chooses it.
        actions->setCurrentIndex(-1);
    }
    // The click handler has not run yet at opening, so the controls are matched to the box once
    // here.
    EnableCostControls();
    return true;
}

void CVRRandomApplicantDlg::EnableCostControls()
{
    const auto* check = GetDlgItem<QAbstractButton>(IDC_RANDOM_COSTS);
    const bool on = check && check->isChecked();
    for (int id :
         {int(IDC_MAX_COSTS), int(IDC_DATE_FROM), int(IDC_DATE_TO), int(IDC_PICK_FROM), int(IDC_PICK_TO)})
        EnableDlgItem(id, on);
}

void CVRRandomApplicantDlg::PickDate(int editId)
{
    CCalendarDlg calendar(this);
    calendar.SetTargetEdit(GetDlgItem<QLineEdit>(editId), true);
    calendar.DoModal();
}

void CVRRandomApplicantDlg::DoDataExchange(CDataExchange* pDX)
{
    // Goes one way only: the member is not written to the list, which opens with nothing chosen.
    if (pDX->m_bSaveAndValidate)
        m_strFirstAction = pDX->PrepareCtrl<QComboBox>(IDC_FIRST_ACTION)->currentText().trimmed();
    DDX_Text(pDX, IDC_COUNT, m_nCount);
    if (pDX->m_bSaveAndValidate)
        m_strVacancyRef = pDX->PrepareCtrl<QComboBox>(IDC_VACANCY)->currentText().trimmed();
    DDX_CheckBox(pDX, IDC_RANDOM_COSTS, m_bRandomCosts);
    DDX_Text(pDX, IDC_MAX_COSTS, m_nMaxCosts);
    // The limit holds whether or not random costs are ticked.
    DDV_MinMaxInt(pDX, m_nMaxCosts, 0, 100);
    DDV_Required(pDX, IDC_VACANCY, QStringLiteral("Vacancy Reference must be entered."));
    DDV_Required(pDX, IDC_FIRST_ACTION, QStringLiteral("First Action must be entered."));
    DDX_MaskDate(pDX, IDC_DATE_FROM, m_strDateFrom, QStringLiteral("Invalid date."), false, true);
    DDX_MaskDate(pDX, IDC_DATE_TO, m_strDateTo, QStringLiteral("Invalid date."), false, true);
    // m_bRandomCosts was exchanged above, so this test sees the answer just given; without the
    // tick neither date is required.
    if (m_bRandomCosts) {
        DDV_Required(pDX, IDC_DATE_FROM, QStringLiteral("From Date must be entered."));
        DDV_Required(pDX, IDC_DATE_TO, QStringLiteral("To Date must be entered."));
    }
}
