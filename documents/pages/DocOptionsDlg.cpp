/*
 * Asks for a document's description and notes and, for a new one, whether it is linked or
 * embedded.
 */
#include "DocOptionsDlg.h"

#include "DataExchange.h"
#include "DocumentDescription.h"
#include "Exchange.h"
#include "StandardExchange.h"

CDocOptionsDlg::CDocOptionsDlg(const QString& mode, QWidget* parent) : CDialog(IDD, parent), m_mode(mode)
{
}

bool CDocOptionsDlg::OnInitDialog()
{
    // Settled before the base call, which in the MFC manner moves members into controls. With only
    // linking allowed m_bLinked becomes true, with only embedding false; with both, the caller's
    // value stands. With neither, the first test wins: linked, and both buttons disabled.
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
    DDV_DocumentDescription(pDX, IDC_DESCRIPTION, m_strDescription, m_descriptionTaken,
                            QStringLiteral("A document already exists with the specified name for this employee"));
    DDX_RadioPair(pDX, IDC_LINKED, IDC_EMBEDDED, m_bLinked);
    DDX_Text(pDX, IDC_NOTES, m_strNotes);
}
