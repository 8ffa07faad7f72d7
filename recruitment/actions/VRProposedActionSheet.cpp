/*
 * Edits one proposed action on a single property page. The sheet owns the record and the page
 * works on it through m_pProposed, so what the page saves is what GetProposedAction returns.
 * Choosing a standard action refills the record, shows it and then sets which controls are open.
 * In ADD mode the other fields stay shut until an action is chosen; in UPDATE mode the action
 * itself is fixed.
 */
#include "VRProposedActionSheet.h"

#include "CalendarDlg.h"
#include "DataExchange.h"
#include "Exchange.h"
#include "FrameworkStrings.h"
#include "KybApp.h"
#include "LookupCombo.h"
#include "MaskedEdit.h"
#include "RecruitmentRules.h"
#include "Resources.h"
#include "StandardExchange.h"
#include "TabSet.h"
#include "VRActionResponseDlg.h"

#include <QLineEdit>

namespace {

// Fills a combo from the query and makes sure the record's present value can be selected in it. A
// widget that is not a CLookupCombo is left alone.
void FillVRProposedCombo(QWidget* widget, const QString& sql, const QString& value)
{
    auto* combo = qobject_cast<CLookupCombo*>(widget);
    if (!combo)
        return;
    CTabSet set;
    combo->FillFromRecordset(set, &set.m_keyfield, -1, sql, false, true);
    // A stored value the query no longer returns, such as an action since taken out of use, is
    // added as an extra entry. The match is exact and heeds case, so "Interview" does not stand in
    // for "INTERVIEW".
    if (!value.isEmpty() && combo->findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        combo->addItem(value);
}
} // namespace

CVRProposedActionMainPage::CVRProposedActionMainPage() : CPropertyPage(IDD)
{
    // Ticking or clearing the document box opens or shuts the template combo.
    OnCommand(IDC_DOCUMENT, [this] { EnableControls(); });
    OnCommand(IDC_DATE_PICK, [this] {
        CCalendarDlg calendar(this);
        // The calendar is given the date field itself, so its result is not needed here.
        calendar.SetTargetEdit(GetDlgItem<QLineEdit>(IDC_DATE), true);
        calendar.DoModal();
    });
}

bool CVRProposedActionMainPage::OnInitDialog()
{
    // The mask has to be in place before the record's date is put into the field.
    if (auto* date = GetDlgItem<CMaskedEdit>(IDC_DATE))
        date->SetMask(LoadResString(IDS_DATE_MASK));
    CPropertyPage::OnInitDialog();
    FillVRProposedCombo(GetDlgItem(IDC_ACTION),
                        QStringLiteral("SELECT [Action] AS [keyfield] FROM [validVRAction] WHERE [InUse] = TRUE"),
                        m_pProposed->Action);
    FillVRProposedCombo(GetDlgItem(IDC_OWNER), QStringLiteral("SELECT [Initials] AS [keyfield] FROM [Users]"),
                        m_pProposed->ActionOwner);
    FillVRProposedCombo(GetDlgItem(IDC_TEMPLATE), QStringLiteral("SELECT [Description] AS [keyfield] FROM [VRStdDoc]"),
                        m_pProposed->DocTemplate);
    BindCodeColumn(GetDlgItem<QComboBox>(IDC_ACTION), QStringLiteral("Applicant_Action"), QStringLiteral("Action"));
    BindCodeColumn(GetDlgItem<QComboBox>(IDC_OWNER), QStringLiteral("Applicant_Action"), QStringLiteral("ActionOwner"));
    BindCodeColumn(GetDlgItem<QComboBox>(IDC_TEMPLATE), QStringLiteral("Applicant_Action"), QStringLiteral("DocTemplate"));
    // The activated signal comes only from a choice by the user, so selecting the record's action
    // in code does not refill the record.
    if (auto* combo = GetDlgItem<QComboBox>(IDC_ACTION))
        connect(combo, &QComboBox::activated, this, [this] { OnSelChangeAction(); });
    UpdateLimitText();
    EnableControls();
    // Comes after the combos are filled, since a value can be selected only once its entry exists.
    UpdateData(false);
    return true;
}

void CVRProposedActionMainPage::UpdateLimitText()
{
    const CVRProposedAction& p = *m_pProposed;
    QString text;
    if (p.ActionDate.isEmpty())
        text.clear();
    else if (!p.ChangeDefaultTime)
        text = QStringLiteral("(Cannot be changed)");
    else if (!p.LimitDate.isEmpty())
        text = QStringLiteral("(Limit: %1/%2/%3)").arg(p.LimitDate.mid(8, 2), p.LimitDate.mid(5, 2), p.LimitDate.left(4));
    else
        text = QStringLiteral("(No Limit)");
    SetDlgItemText(IDC_LIMIT, text);
}

void CVRProposedActionMainPage::EnableControls()
{
    const bool add = m_strMode == QLatin1String("ADD");
    // Tests the record and not the combo: the action gets there through OnSelChangeAction, which
    // also brings its defaults.
    if (add && m_pProposed->Action.isEmpty()) {
        EnableDlgItem(IDC_ACTION, true);
        SetDlgItemText(IDC_LIMIT, QString());
        for (int id : {int(IDC_DATE), int(IDC_DATE_PICK), int(IDC_OWNER), int(IDC_NARRATIVE), int(IDC_DOCUMENT),
                       int(IDC_TEMPLATE), int(IDC_NO_FOLLOWONS)})
            EnableDlgItem(id, false);
        return;
    }
    EnableDlgItem(IDC_ACTION, add);
    EnableDlgItem(IDC_NO_FOLLOWONS, add);
    EnableDlgItem(IDC_DATE, true);
    // A fixed date is read-only rather than disabled, and its calendar button is shut as well.
    if (auto* date = GetDlgItem<QLineEdit>(IDC_DATE))
        date->setReadOnly(!m_pProposed->ChangeDefaultTime);
    EnableDlgItem(IDC_DATE_PICK, m_pProposed->ChangeDefaultTime);
    for (int id : {int(IDC_OWNER), int(IDC_NARRATIVE), int(IDC_DOCUMENT)})
        EnableDlgItem(id, true);
    // Reads the check box on screen, not the record, so it follows a click at once; when the
    // record has changed, it must be shown first.
    EnableDlgItem(IDC_TEMPLATE, IsDlgButtonChecked(IDC_DOCUMENT) != 0);
}

void CVRProposedActionMainPage::OnSelChangeAction()
{
    auto* combo = GetDlgItem<QComboBox>(IDC_ACTION);
    if (!combo || combo->currentIndex() < 0)
        return;
    CRecruitmentRules rules;
    CVRAction standard;
    // An action that cannot be found leaves the record and the controls as they were.
    if (!rules.FindStandardAction(combo->currentText(), standard))
        return;
    m_pProposed->SetFromAction(standard, CKybApp::instance() ? CKybApp::instance()->GetUserInitials() : QString());
    // The order matters: EnableControls reads the document box, which this call sets from the new
    // record. Fields now show the record, in place of anything typed but not yet saved to it.
    UpdateData(false);
    UpdateLimitText();
    EnableControls();
}

// Runs in both directions; the checks stand after the exchange that fetches the value they test.
// Length limits and the template rules apply only when saving.
void CVRProposedActionMainPage::DoDataExchange(CDataExchange* pDX)
{
    CVRProposedAction& p = *m_pProposed;
    const bool save = pDX->m_bSaveAndValidate;
    DDX_CheckBox(pDX, IDC_NO_FOLLOWONS, m_bDontApplyFollowOns);
    DDX_CBStringExact(pDX, IDC_ACTION, p.Action);
    DDV_VRChosen(pDX, IDC_ACTION, p.Action, QStringLiteral("You must select an action."));
    DDX_MaskDate(pDX, IDC_DATE, p.ActionDate, QStringLiteral("Invalid date."), false, true);
    DDV_VRChosen(pDX, IDC_DATE, p.ActionDate, QStringLiteral("Action date must be specified."));
    DDX_CBStringExact(pDX, IDC_OWNER, p.ActionOwner);
    DDX_Text(pDX, IDC_NARRATIVE, p.CreationNarrative);
    if (save)
        DDV_MaxChars(pDX, p.CreationNarrative, 255);
    DDX_CheckBox(pDX, IDC_DOCUMENT, p.TemplateAttached);
    DDX_CBStringExact(pDX, IDC_TEMPLATE, p.DocTemplate);
    if (save && p.TemplateAttached) {
        DDV_VRChosen(pDX, IDC_TEMPLATE, p.DocTemplate, QStringLiteral("Document template must be specified."));
        DDV_MaxChars(pDX, p.DocTemplate, 100);
    }
    // Without an attached document the template is dropped, so the record never saves a template
    // name that is not in use.
    if (save && !p.TemplateAttached)
        p.DocTemplate.clear();
}

CVRProposedActionSheet::CVRProposedActionSheet(const QString& caption, QWidget* parent, int selectPage)
    : CPropertySheetEX(caption, parent, selectPage)
{
    // Leaves out the Apply button: the sheet ends with OK or Cancel.
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    // Replaces the page's own record with the sheet's. SetProposedAction assigns into that same
    // object, so the pointer stays good.
    m_mainPage.m_pProposed = &m_proposed;
    AddPage(&m_mainPage);
}
