/*
 * Offers the rejection reasons in use and hands the chosen text back in m_strReason.
 */
#include "VRRejectionReasonDlg.h"

#include "DataExchange.h"
#include "LookupCombo.h"
#include "TabSet.h"

#include <QComboBox>

CVRRejectionReasonDlg::CVRRejectionReasonDlg(QWidget* parent) : CDialog(IDD, parent) {}

bool CVRRejectionReasonDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (auto* combo = GetDlgItem<CLookupCombo>(IDC_REASON)) {
        CTabSet set;
        combo->FillFromRecordset(set, &set.m_keyfield, -1,
                                 QStringLiteral("SELECT [RejectionReason] AS [KeyField] FROM [ValidVRRejectionReason] "
                                                "WHERE [InUse] = TRUE"),
                                 true, true);
    }
    return true;
}

void CVRRejectionReasonDlg::DoDataExchange(CDataExchange* pDX)
{
    // Works only when saving, so a reason set beforehand is not shown. Spaces around the text are
    // cut off, and an empty text is accepted.
    if (pDX->m_bSaveAndValidate)
        m_strReason = pDX->PrepareCtrl<QComboBox>(IDC_REASON)->currentText().trimmed();
}
