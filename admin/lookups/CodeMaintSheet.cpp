/*
 * Runs the one-page record sheet of a code-and-flag table, both to add and to update. Run builds a
 * sheet on the stack, gives it the mode and the set, and shows it modally. The page's
 * TransferRecord moves the code and the flag between the set and the page's members, while
 * DoDataExchange moves them between those members and the controls and checks the code on the way
 * back. The Layout decides which controls and checks apply.
 */
#include "CodeMaintSheet.h"

#include "CodeFlagSet.h"
#include "DataExchange.h"
#include "Exchange.h"
#include "FrameworkStrings.h"
#include "MessageBox.h"
#include "Resources.h"
#include "StandardExchange.h"

#include <QLineEdit>

CCodeMaintPage::CCodeMaintPage(Layout layout, QWidget* parent)
    : CMaintPage(layout.templateId, parent), m_layout(std::move(layout))
{
    if (m_layout.pickId)
        OnCommand(m_layout.pickId, &CCodeMaintPage::OnPick);
}

void CCodeMaintPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, m_layout.codeId, m_strCode);
    DDV_MaxChars(pDX, m_strCode, m_layout.maxChars);
    DDX_CheckBox(pDX, 1202, m_bInUse);
    if (!m_layout.emptyMessage.isEmpty())
        DDV_Required(pDX, m_layout.codeId, m_layout.emptyMessage);
    // The statements that select the code again quote it safely, but a bar is lost on the
    // way (the lookup combos split on it), and a typed code keeps to the characters that
    // every code of the program keeps to.
    if (!m_layout.allowApostrophe)
        DDV_NoInvalidChars(pDX, m_layout.codeId, m_strCode, 187);
    else if (pDX->m_bSaveAndValidate && m_strCode.contains(QLatin1Char('|'))) {
        AfxMessageBox(LoadResString(IDS_INVALID_CHARACTER), MB_OK | MB_ICONEXCLAMATION);
        pDX->PrepareEditCtrl(m_layout.codeId);
        pDX->Fail();
    }
    // Asked only on saving, when DDX_Text has already put the typed code into m_strCode.
    if (pDX->m_bSaveAndValidate && m_layout.refuse) {
        if (const QString refusal = m_layout.refuse(m_strCode); !refusal.isEmpty()) {
            AfxMessageBox(refusal, MB_OK | MB_ICONEXCLAMATION);
            pDX->PrepareEditCtrl(m_layout.codeId);
            pDX->Fail();
        }
    }
}

bool CCodeMaintPage::TransferRecord(bool save, CBaseSet* set)
{
    // The cast is unchecked, so the page works only with a CCodeFlagSet, which is what the makeSet
    // of MakeFlagCodeListSpec creates.
    auto* codes = static_cast<CCodeFlagSet*>(set);
    if (!save) {
        m_strCode = codes->m_keyfield;
        m_bInUse = codes->m_InUse;
        // Before the page has its window the members alone take the values, and that counts as
        // success.
        return !IsCreated() || UpdateData(false);
    }
    // A failed check leaves the set's fields as they were.
    if (!UpdateData(true))
        return false;
    codes->m_keyfield = m_strCode;
    codes->m_InUse = m_bInUse;
    return true;
}

void CCodeMaintPage::OnRecordLoaded()
{
    // The edit of a picked code is read-only already, so its button is what must be shut off.
    if (m_layout.pickId)
        EnableDlgItem(m_layout.pickId, false);
    else if (auto* edit = GetDlgItem<QLineEdit>(m_layout.codeId))
        edit->setReadOnly(true);
}

void CCodeMaintPage::OnPick()
{
    const QString picked = m_layout.pick ? m_layout.pick() : QString();
    // A cancelled pick keeps the code shown; m_strCode follows only at the next UpdateData(true).
    if (!picked.isEmpty())
        SetDlgItemText(m_layout.codeId, picked);
}

CCodeMaintSheet::CCodeMaintSheet(int captionId, const CCodeMaintPage::Layout& page)
    : CMaintSheet(captionId), m_page(page)
{
    AddPage(&m_page);
}

bool CCodeMaintSheet::Run(int captionId, const CCodeMaintPage::Layout& page, CBaseSet* set,
                          const QString& mode)
{
    CCodeMaintSheet sheet(captionId, page);
    sheet.m_strMode = mode;
    sheet.m_pSet = set;
    return sheet.DoModal() == IDOK;
}
