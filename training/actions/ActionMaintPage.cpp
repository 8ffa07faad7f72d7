/*
 * Edits one dated action for either kind of owner, leaving the SQL, the key and the copying of
 * fields to the derived page. The members sit between the set and the controls: Load fills them
 * and UpdateData(false) shows them, while on saving UpdateData(true) reads the controls and Store
 * writes the set. AskBeforeSave has to run before a saving TransferRecord, because the user's
 * answer about a repeated action passes between them in m_bSameActionAgreed.
 */
#include "ActionMaintPage.h"

#include "CalendarDlg.h"
#include "DataExchange.h"
#include "Exchange.h"
#include "LookupCombo.h"
#include "MaskedEdit.h"
#include "MessageBox.h"
#include "Resources.h"
#include "StandardExchange.h"
#include "TabSet.h"
#include "TotalSets.h"

#include <QCheckBox>
#include <QLineEdit>

CActionMainPage::CActionMainPage() : CMaintPage(IDD)
{
    OnCommand(IDC_PICK_ACTION_DATE, [this] { PickDate(IDC_ACTION_DATE); });
    OnCommand(IDC_PICK_DATE_CLOSED, [this] { PickDate(IDC_DATE_CLOSED); });
    OnCommand(IDC_CLOSED, [this] { EnableDateClosed(); });
}

CLookupCombo* CActionMainPage::ActionCombo() const
{
    return GetDlgItem<CLookupCombo>(IDC_ACTION);
}

bool CActionMainPage::OnInitDialog()
{
    for (int id : {IDC_ACTION_DATE, IDC_DATE_CLOSED})
        GetDlgItem<CMaskedEdit>(id)->SetMask(LoadResString(344));
    CTabSet actions;
    // Filled before the base class initialises the page, since DoDataExchange selects the stored
    // action in this list.
    ActionCombo()->FillFromRecordset(actions, &actions.m_keyfield, 0, ActionListSql(), false, true);
    BindCodeColumn(ActionCombo(), ActionTable(), ActionColumn());
    CMaintPage::OnInitDialog();
    EnableDateClosed();
    return true;
}

void CActionMainPage::EnableDateClosed()
{
    const bool closed = GetDlgItem<QCheckBox>(IDC_CLOSED)->isChecked();
    EnableDlgItem(IDC_DATE_CLOSED, closed);
    EnableDlgItem(IDC_PICK_DATE_CLOSED, closed);
}

void CActionMainPage::PickDate(int editId)
{
    ::PickDate(this, GetDlgItem<QLineEdit>(editId));
}

void CActionMainPage::DoDataExchange(CDataExchange* pDX)
{
    if (pDX->m_bSaveAndValidate) {
        // Only a scratch copy for the length checks; the date members are set by DDX_MaskDate
        // further down.
        QString typed;
        DDX_Text(pDX, IDC_DATE_CLOSED, typed);
        DDV_MaxChars(pDX, typed, 10);
        DDX_Text(pDX, IDC_ACTION_DATE, typed);
        DDV_MaxChars(pDX, typed, 10);
        DDX_CBString(pDX, IDC_ACTION, m_strAction);
        DDV_MaxChars(pDX, m_strAction, 50);
    } else if (!m_strAction.isEmpty()) {
        // An action no longer in use still shows on the records that have it.
        CLookupCombo* combo = ActionCombo();
        combo->setCurrentIndex(OfferStoredCode(combo, m_strAction));
    }
    // The tick is exchanged before the closing date because m_bClosed is an argument of that
    // date's check, which must see the new tick and not the old one.
    DDX_CheckBox(pDX, IDC_CLOSED, m_bClosed);
    DDX_MaskDate(pDX, IDC_ACTION_DATE, m_strActionDate, QStringLiteral("Invalid Action Date."), true, true);
    DDX_MaskDate(pDX, IDC_DATE_CLOSED, m_strDateClosed, QStringLiteral("Invalid Closed Date."), m_bClosed, true);
    DDV_Required(pDX, IDC_ACTION, QStringLiteral("Action must be entered"));
    if (!pDX->m_bSaveAndValidate)
        EnableDateClosed();
}

bool CActionMainPage::AskBeforeSave()
{
    // Cleared at each attempt, so a yes given for one action does not carry over to a later save
    // with another.
    m_bSameActionAgreed = false;
    if (!m_bAddMode || !IsCreated())
        return true;
    if (!UpdateData(true))
        return false;
    const long same = CountRows(SameActionRows(), {m_strAction});
    // A count of 0 goes on without a question and 2 asks for a yes; a negative count means the
    // query failed, and the save stops.
    if (same < 0 || (same > 0 && AfxMessageBox(SameActionQuestion(), MB_YESNO | MB_ICONQUESTION) != IDYES))
        return false;
    m_bSameActionAgreed = same > 0;
    return true;
}

bool CActionMainPage::TransferRecord(bool save, CBaseSet* set)
{
    if (!save) {
        Load(set);
        // Before the page is created there are no controls to fill, so the values wait in the
        // members.
        if (IsCreated())
            UpdateData(false);
        return true;
    }
    // Without a key nothing further is read or stored. The owner, by contrast, is written on
    // updates too.
    if (m_bAddMode && !AssignKey(set))
        return false;
    AssignOwner(set);
    if (!UpdateData(true))
        return false;
    if (m_bAddMode) {
        const long same = CountRows(SameActionRows(), {m_strAction});
        if (same < 0)
            return false;
        // A count of 0 before the transaction and 1 here means no yes was given, so the save is
        // refused. If the user agreed to 1 earlier, a count of 2 here still passes, as the yes
        // covers repeats in general.
        if (same > 0 && !m_bSameActionAgreed) {
            AfxMessageBox(QStringLiteral("Another user has added this action since it was checked. Nothing has been "
                                         "stored: please save again."),
                          MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
    }
    // A date left in the disabled box of a reopened action must not reach the record.
    if (!m_bClosed)
        m_strDateClosed.clear();
    Store(set);
    return true;
}
