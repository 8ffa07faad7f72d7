/*
 * Edits one code record in a dialog whose controls, limits and messages come from a layout, so one
 * class serves several tables. Run opens it on the caller's set, and TransferRecord copies between
 * the set's members and the dialog's, writing to the set only after the checks have passed.
 */
#include "CodeDlg.h"

#include "DataExchange.h"
#include "Exchange.h"
#include "MessageBox.h"
#include "StandardExchange.h"

#include <QLineEdit>

void DDV_NotAllOrBlank(CDataExchange* pDX, int nIDC, const QString& code)
{
    // Showing a record must not refuse what is already stored, so the check applies only when
    // saving.
    if (!pDX->m_bSaveAndValidate)
        return;
    const QString upper = code.toUpper();
    if (upper != QLatin1String("<<ALL>>") && upper != QLatin1String("<<BLANK>>"))
        return;
    AfxMessageBox(QStringLiteral("Invalid value, you cannot enter <<ALL>> or <<BLANK>>."), MB_OK);
    pDX->PrepareEditCtrl(nIDC);
    pDX->Fail();
}

CCodeDlg::CCodeDlg(Layout layout, QWidget* parent)
    : CBaseMaintDlg(layout.templateId, parent), m_layout(std::move(layout))
{
}

void CCodeDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, m_layout.codeId, m_strCode);
    DDV_MaxChars(pDX, m_strCode, m_layout.codeMaxChars);
    DDX_Text(pDX, m_layout.descriptionId, m_strDescription);
    DDV_MaxChars(pDX, m_strDescription, 50);
    if (m_layout.inUseId)
        DDX_Check(pDX, m_layout.inUseId, m_nInUse);
    DDV_Required(pDX, m_layout.codeId, m_layout.codeRequired);
    DDV_NoInvalidChars(pDX, m_layout.codeId, m_strCode, 187);
    if (!m_layout.descriptionRequired.isEmpty())
        DDV_Required(pDX, m_layout.descriptionId, m_layout.descriptionRequired);
    DDV_NotAllOrBlank(pDX, m_layout.codeId, m_strCode);
}

bool CCodeDlg::TransferRecord(bool save)
{
    const Fields fields = m_layout.fields(m_pSet);
    if (!save) {
        m_strCode = *fields.code;
        m_strDescription = *fields.description;
        if (fields.inUse)
            m_nInUse = *fields.inUse ? 1 : 0;
        return UpdateData(false);
    }
    if (!UpdateData(true))
        return false;
    *fields.code = m_strCode;
    *fields.description = m_strDescription;
    if (fields.inUse)
        *fields.inUse = m_nInUse != 0;
    return true;
}

void CCodeDlg::LockKeyFields()
{
    GetDlgItem<QLineEdit>(m_layout.codeId)->setReadOnly(true);
    // The code can no longer change, so the focus moves on to the description.
    GotoDlgCtrl(GetDlgItem(m_layout.descriptionId));
}

bool CCodeDlg::Run(const Layout& layout, CBaseSet* set, const QString& mode)
{
    CCodeDlg dlg(layout);
    dlg.m_strMode = mode;
    dlg.m_pSet = set;
    // Only a new record needs a starting value; an update takes the flag from the set in
    // TransferRecord.
    if (mode == QLatin1String("ADD"))
        dlg.m_nInUse = 1;
    return dlg.DoModal() == IDOK;
}
