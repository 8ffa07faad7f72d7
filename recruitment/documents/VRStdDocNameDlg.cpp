/*
 * Moves the name between the dialog and m_strName and, on saving, checks it before the dialog may
 * close: length, presence, characters, then uniqueness in [VRStdDoc], the one check that needs the
 * database.
 */
#include "VRStdDocNameDlg.h"

#include "DataExchange.h"
#include "Exchange.h"
#include "MessageBox.h"
#include "SqlText.h"
#include "StandardExchange.h"
#include "TabSet.h"

CVRStdDocNameDlg::CVRStdDocNameDlg(QWidget* parent) : CDialog(IDD, parent) {}

void CVRStdDocNameDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_NAME, m_strName);
    if (!pDX->m_bSaveAndValidate)
        return;
    DDV_MaxChars(pDX, m_strName, 50);
    DDV_Required(pDX, IDC_NAME, QStringLiteral("You must specify a name for this document."));
    DDV_NoInvalidChars(pDX, IDC_NAME, m_strName, 187);
    const QStringList found = ListFromQuery(
        QStringLiteral("SELECT [Description] AS [keyfield] FROM [VRStdDoc] WHERE [Description] = ?"), {m_strName});
    // The first entry of the list is passed over; only an entry after it counts as an existing
    // document.
    if (!found.mid(1).isEmpty()) {
        AfxMessageBox(QStringLiteral("A document already exists with the specified name."), MB_OK);
        pDX->PrepareEditCtrl(IDC_NAME);
        pDX->Fail();
    }
}
