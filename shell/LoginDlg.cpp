#include "LoginDlg.h"

#include "CheckLogin.h"
#include "DBException.h"
#include "Database.h"
#include "KybApp.h"
#include "MessageBox.h"
#include "Resources.h"
#include "StandardExchange.h"
#include "VerSet.h"
#include "WaitCursor.h"

#include <QApplication>
#include <QLabel>

namespace {

const int IDC_BANNER = 1181;
const int IDC_PASSWORD = 1002;
const int IDC_INITIALS = 1003;
const int IDC_VERSIONS = 1182;
const int IDC_BUILD = 1270;

} // namespace

CLoginDlg::CLoginDlg(CKybApp& app, QWidget* parent) : CDialog(228, parent), m_app(app)
{
    m_connectTimer.setSingleShot(true);
    connect(&m_connectTimer, &QTimer::timeout, this, &CLoginDlg::ConnectTimedOut);
}

bool CLoginDlg::OnInitDialog()
{
    if (auto* banner = GetDlgItem<QLabel>(IDC_BANNER)) {
        QFont font = banner->font();
        // Dialog fonts may be sized in pixels or in points.
        if (font.pointSize() > 0)
            font.setPointSize(font.pointSize() * 2);
        else
            font.setPixelSize(font.pixelSize() * 2);
        font.setBold(true);
        banner->setFont(font);
        banner->setText(CKybApp::ProductName());
    }
    return CDialog::OnInitDialog();
}

void CLoginDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_INITIALS, m_strInitials);
    DDV_MaxChars(pDX, m_strInitials, 50);
    DDX_Text(pDX, IDC_PASSWORD, m_strPassword);
    DDV_MaxChars(pDX, m_strPassword, 50);
}

void CLoginDlg::OnConnectFinished()
{
    if (!m_bVersionsShown)
        ShowVersions();
    const Waiting waiting = m_waiting;
    m_waiting = Waiting::Nothing;
    m_connectTimer.stop();
    if (waiting != Waiting::Nothing)
        QApplication::restoreOverrideCursor();
    if (waiting == Waiting::Login)
        CheckLogin();
    else if (waiting == Waiting::Cancel)
        EndDialog(LoginFailed);
}

void CLoginDlg::ShowVersions()
{
    m_bVersionsShown = true;
    QString databaseVersion;
    QString programVersion;
    // Without a connection (its failure has been shown) there is no version to read.
    if (m_app.GetDatabase(false)->IsOpen())
        GetVersions(&databaseVersion, &programVersion);
    SetDlgItemText(IDC_VERSIONS, QStringLiteral("%1 Version %2,  Database Version %3")
                                     .arg(CKybApp::ProductName(), programVersion, databaseVersion));
    SetDlgItemText(IDC_BUILD, QStringLiteral("Build ") + LoadResString(162));
    ShowDlgItem(IDC_VERSIONS);
    ShowDlgItem(IDC_BUILD);
    EnableDlgItem(IDOK);
}

void CLoginDlg::OnOK()
{
    if (m_waiting != Waiting::Nothing)
        return;
    if (m_app.m_eventConnectFinished.IsSet())
        CheckLogin();
    else
        WaitForConnection(Waiting::Login);
}

void CLoginDlg::OnCancel()
{
    // Ending while the first connection is still being made would leave the worker behind:
    // the cancel waits for it like a login.
    if (m_waiting != Waiting::Nothing)
        return;
    if (m_app.m_eventConnectFinished.IsSet())
        EndDialog(LoginFailed);
    else
        WaitForConnection(Waiting::Cancel);
}

void CLoginDlg::WaitForConnection(Waiting what)
{
    m_waiting = what;
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    m_connectTimer.start(m_connectTimeoutMs);
}

void CLoginDlg::ConnectTimedOut()
{
    if (m_waiting == Waiting::Nothing)
        return;
    m_waiting = Waiting::Nothing;
    QApplication::restoreOverrideCursor();
    m_gaveUpWaiting = true;
    AfxMessageBox(QStringLiteral("Timed out waiting for database connection"), MB_OK);
    EndDialog(LoginFailed);
}

QString CLoginDlg::ConnectionFailure()
{
    if (m_app.GetDatabase(false)->IsOpen())
        return QString();
    // The shared connection's reason was shown once, when it was first refused; it is asked
    // again on a connection of the dialog's own.
    try {
        CDatabase probe;
        m_app.OpenPrivateConnection(probe);
    } catch (const CDBException& e) {
        return e.m_strError;
    }
    return QString();
}

void CLoginDlg::CheckLogin()
{
    if (!UpdateData(true))
        return;
    ++m_nAttempts;
    QString userName;
    bool ok = false;
    {
        CWaitCursor wait;
        ok = ::CheckLogin(m_strInitials, m_strPassword, &userName);
    }
    if (ok) {
        m_app.SetUserInitials(m_strInitials);
        m_app.SetUserName(userName);
        EndDialog(LoginOk);
        return;
    }
    // Without a database no login can be right: the user is told why, not that his
    // details were wrong.
    if (const QString failure = ConnectionFailure(); !failure.isEmpty())
        AfxMessageBox(QStringLiteral("The login could not be checked, because the database could not be opened") +
                          (failure == m_connectErrorShown ? QStringLiteral(", as said before.")
                                                          : QStringLiteral(".\n\n") + failure),
                      MB_OK | MB_ICONEXCLAMATION);
    else
        AfxMessageBox(QStringLiteral("Invalid login details."), MB_OK);
    if (m_nAttempts >= m_nMaxAttempts)
        EndDialog(LoginFailed);
}
