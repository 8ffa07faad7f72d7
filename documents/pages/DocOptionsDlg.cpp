#include "DocOptionsDlg.h"

#include "DataExchange.h"
#include "Exchange.h"
#include "MessageBox.h"
#include "StandardExchange.h"

CDocOptionsDlg::CDocOptionsDlg(const QString& mode, QWidget* parent) : CDialog(IDD, parent), m_mode(mode)
{
}

bool CDocOptionsDlg::OnInitDialog()
{
    if (m_mode == QLatin1String("ADD")) {
        // Embedding keeps the document safe in the database; it is the choice unless the
        // item can only be linked.
        if (!m_bEmbedAllowed)
            m_bLinked = true;
        else if (!m_bLinkAllowed)
            m_bLinked = false;
    }
    CDialog::OnInitDialog();
    ShowDlgItem(IDC_ADVANCED, false);
    if (m_mode == QLatin1String("ADD")) {
        EnableDlgItem(IDC_LINKED, m_bLinkAllowed);
        EnableDlgItem(IDC_EMBEDDED, m_bEmbedAllowed);
    } else {
        EnableDlgItem(IDC_LINKED, false);
        EnableDlgItem(IDC_EMBEDDED, false);
    }
    return true;
}

void CDocOptionsDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_DESCRIPTION, m_strDescription);
    if (pDX->m_bSaveAndValidate) {
        m_strDescription = m_strDescription.trimmed();
        DDV_MaxChars(pDX, m_strDescription, 50);
        DDV_RequiredTrimmed(pDX, IDC_DESCRIPTION, QStringLiteral("Description must be entered."));
        // A quote or a bar in a name has made documents impossible to find again.
        DDV_NoInvalidChars(pDX, IDC_DESCRIPTION, m_strDescription, 187);
        if (m_descriptionTaken && m_descriptionTaken(m_strDescription)) {
            AfxMessageBox(QStringLiteral("A document already exists with the specified name for this employee"),
                          MB_OK);
            pDX->PrepareEditCtrl(IDC_DESCRIPTION);
            pDX->Fail();
        }
    }
    DDX_RadioPair(pDX, IDC_LINKED, IDC_EMBEDDED, m_bLinked);
    DDX_Text(pDX, IDC_NOTES, m_strNotes);
}
