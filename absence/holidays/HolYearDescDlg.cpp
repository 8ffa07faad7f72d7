/*
 * Asks for one line of text and checks it during data exchange, handing it back in
 * m_strDescription.
 */
#include "HolYearDescDlg.h"

#include "AbsenceIds.h"
#include "DataExchange.h"
#include "Exchange.h"
#include "StandardExchange.h"

namespace {

} // namespace

CHolYearDescDlg::CHolYearDescDlg(QWidget* parent) : CDialog(IDD, parent) {}

bool CHolYearDescDlg::OnInitDialog()
{
    setWindowTitle(QStringLiteral("Holiday Year Description"));
    return CDialog::OnInitDialog();
}

void CHolYearDescDlg::DoDataExchange(CDataExchange* pDX)
{
    // The text is transferred before the checks, which look at the member or the control. At most
    // 50 characters are accepted.
    DDX_Text(pDX, IDC_DESCRIPTION, m_strDescription);
    DDV_MaxChars(pDX, m_strDescription, 50, QStringLiteral("Description"));
    DDV_RequiredTrimmed(pDX, IDC_DESCRIPTION, QStringLiteral("Description must be entered."));
    DDV_NoInvalidChars(pDX, IDC_DESCRIPTION, m_strDescription, IDS_INVALID_CODE_CHARS);
}
