/*
 * Takes the old password and the new one twice, checks them and passes the change for the
 * logged-in user to ChangeUserPassword. OK closes the dialog only when the password has been
 * changed; after a refusal it stays open.
 */
#include "ChangePasswordDlg.h"

#include "CheckLogin.h"
#include "KybApp.h"
#include "MDIFrameWnd.h"
#include "MessageBox.h"
#include "StandardExchange.h"

namespace {

// Refuses a text that is empty once its leading blanks are gone.
void requireText(CDataExchange* pDX, const QString& value, const QString& message)
{
    if (!pDX->m_bSaveAndValidate)
        return;
    // The value is only looked at, not trimmed: " ab" passes with its blank, while three blanks
    // are refused like an empty text.
    for (const QChar c : value) {
        if (!c.isSpace())
            return;
    }
    AfxMessageBox(message, MB_OK);
    pDX->Fail();
}

} // namespace

CChangePasswordDlg::CChangePasswordDlg(QWidget* parent) : CDialog(IDD, parent) {}

void CChangePasswordDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_OLD, m_strOld);
    DDV_MaxChars(pDX, m_strOld, 50);
    requireText(pDX, m_strOld, QStringLiteral("Old password must be entered."));
    DDX_Text(pDX, IDC_NEW, m_strNew);
    DDV_MaxChars(pDX, m_strNew, 50);
    requireText(pDX, m_strNew, QStringLiteral("Password must be entered."));
    DDX_Text(pDX, IDC_CONFIRM, m_strConfirm);
    DDV_MaxChars(pDX, m_strConfirm, 50);
    requireText(pDX, m_strConfirm, QStringLiteral("Password must be entered."));
}

void CChangePasswordDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    if (m_strNew != m_strConfirm) {
        AfxMessageBox(QStringLiteral("Passwords entered do not match."), MB_OK);
        return;
    }
    CKybApp* app = CKybApp::instance();
    // False covers a wrong old password as well as a failed save, so the message does not tell
    // which it was.
    if (!app || !ChangeUserPassword(app->GetUserInitials(), m_strOld, m_strNew)) {
        AfxMessageBox(QStringLiteral("Password could not be changed."), MB_OK);
        return;
    }
    AfxMessageBox(QStringLiteral("Password has been changed."), MB_OK | MB_ICONINFORMATION);
    EndDialog(IDOK);
}

void RunChangePassword()
{
    CChangePasswordDlg dlg(AfxGetMainWnd());
    dlg.DoModal();
}
