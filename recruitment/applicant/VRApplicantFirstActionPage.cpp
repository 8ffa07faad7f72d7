/*
 * Collects the first action of a new applicant into the record that SetFirstAction points at. The
 * two radio buttons decide whether the date controls are enabled and whether a date is required.
 * Activating the page checks the vacancy again, and choosing an action proposes a date from the
 * standard action. What the controls show reaches the record at the next saving exchange.
 */
#include "VRApplicantFirstActionPage.h"

#include "DataExchange.h"
#include "Exchange.h"
#include "LookupCombo.h"
#include "RecruitmentRules.h"
#include "StandardExchange.h"
#include "VRActionResponseDlg.h"
#include "VRApplicant.h"
#include "VRFirstAction.h"
#include "VRProposedAction.h"
#include "WaitCursor.h"

#include <QComboBox>

CVRApplicantFirstActionPage::CVRApplicantFirstActionPage() : CVRBaseApplicantPage(IDD)
{
    SetCaption(QStringLiteral("First Action"));
    OnCommand(IDC_CLOSING_DATE, [this] { EnableDateControls(); });
    OnCommand(IDC_SPECIFIC_DATE, [this] { EnableDateControls(); });
}

// The combos are filled after the base call, so a second exchange is needed to select their
// values. The date controls follow it, because they depend on the radio button it sets.
bool CVRApplicantFirstActionPage::OnInitDialog()
{
    CWaitCursor wait;
    SetUpDateField(IDC_DATE, IDC_DATE_PICK);
    CVRBaseApplicantPage::OnInitDialog();
    FillLookupCombo(IDC_ACTION, QStringLiteral("SELECT [Action] AS [keyfield] FROM [validVRAction] WHERE [InUse] = TRUE"),
                    false, QString());
    FillLookupCombo(IDC_OWNER, QStringLiteral("SELECT [Initials] AS [keyfield] FROM [Users]"), false, QString());
    BindCodeColumn(GetDlgItem<QComboBox>(IDC_ACTION), QStringLiteral("Applicant_Action"), QStringLiteral("Action"));
    BindCodeColumn(GetDlgItem<QComboBox>(IDC_OWNER), QStringLiteral("Applicant_Action"), QStringLiteral("ActionOwner"));
    UpdateData(false);
    EnableDateControls();
    if (auto* combo = GetDlgItem<QComboBox>(IDC_ACTION))
        connect(combo, &QComboBox::activated, this, [this] { OnSelChangeAction(); });
    return false;
}

// The vacancy is looked up at each activation, since its reference comes from the working
// applicant, which other pages share. If the vacancy has no closing date, that choice is disabled
// and the specific date selected; if no vacancy is found, the buttons stay as they are.
bool CVRApplicantFirstActionPage::OnSetActive()
{
    if (!CVRBaseApplicantPage::OnSetActive())
        return false;
    CVRVacancy vacancy;
    CRecruitmentRules rules;
    if (m_pApplicant && rules.FindVacancy(m_pApplicant->VacancyRef, vacancy)) {
        const bool hasClosing = !vacancy.ClosingDate.isEmpty();
        EnableDlgItem(IDC_CLOSING_DATE, hasClosing);
        if (!hasClosing) {
            CheckDlgButton(IDC_CLOSING_DATE, 0);
            CheckDlgButton(IDC_SPECIFIC_DATE, 1);
        }
    }
    EnableDateControls();
    return true;
}

void CVRApplicantFirstActionPage::EnableDateControls()
{
    const bool specific = !IsDlgButtonChecked(IDC_CLOSING_DATE);
    EnableDlgItem(IDC_DATE, specific);
    EnableDlgItem(IDC_DATE_PICK, specific);
}

// Writes the proposed date straight to its edit through a loading exchange of that one field, so
// the owner and narrative already typed are left alone. An action with no standard record leaves
// the date as it was.
void CVRApplicantFirstActionPage::OnSelChangeAction()
{
    auto* combo = GetDlgItem<QComboBox>(IDC_ACTION);
    if (!combo || combo->currentIndex() < 0)
        return;
    CRecruitmentRules rules;
    CVRAction standard;
    if (!rules.FindStandardAction(combo->currentText(), standard))
        return;
    CVRProposedAction proposed;
    proposed.SetFromAction(standard, QString());
    CDataExchange dx(this, false);
    DDX_MaskDate(&dx, IDC_DATE, proposed.ActionDate, QStringLiteral("Invalid date."), false, true);
}

void CVRApplicantFirstActionPage::DoDataExchange(CDataExchange* pDX)
{
    // Required entries are checked only when saving and IsValidating() both hold; otherwise
    // incomplete values are stored without these refusals.
    const bool validating = pDX->m_bSaveAndValidate && IsValidating();
    CVRBaseApplicantPage::DoDataExchange(pDX);
    CVRFirstAction& f = *m_pFirstAction;
    DDX_CBStringExact(pDX, IDC_ACTION, f.Action);
    if (validating)
        DDV_VRChosen(pDX, IDC_ACTION, f.Action, QStringLiteral("First action must be entered."));
    DDX_CBStringExact(pDX, IDC_OWNER, f.ActionOwner);
    DDX_RadioPair(pDX, IDC_CLOSING_DATE, IDC_SPECIFIC_DATE, f.UseClosingDate);
    DDX_MaskDate(pDX, IDC_DATE, f.ActionDate, QStringLiteral("Invalid date."), false, true);
    // This test must follow the radio exchange, which has just set UseClosingDate. With the
    // closing date chosen, an empty date passes.
    if (validating && !f.UseClosingDate)
        DDV_VRChosen(pDX, IDC_DATE, f.ActionDate, QStringLiteral("Action date must be specified."));
    DDX_Text(pDX, IDC_NARRATIVE, f.CreationNarrative);
    DDV_MaxChars(pDX, f.CreationNarrative, 255);
}
