#pragma once

#include "Dialog.h"

#include <QTimer>

class CKybApp;

// The login box. It is shown before the connections are open and takes typing at once; a
// login (or a cancel) pressed before the first connection exists waits for it, up to a
// minute, without blocking the screen. Three failed attempts, a cancel or the time-out end
// the login with LoginFailed; a good login stores the user in the application and ends it
// with LoginOk. The result arrives through QDialog::finished.
class CLoginDlg : public CDialog
{
    Q_OBJECT

public:
    enum Result
    {
        LoginOk = 0,
        LoginFailed = 2
    };

    explicit CLoginDlg(CKybApp& app, QWidget* parent = nullptr);

    // The connection worker reports that the first connection attempt has ended.
    void OnConnectFinished();
    // The connection's failure as the start-up has shown it, which a login then refers to
    // rather than show again.
    void OnConnectErrorShown(const QString& text) { m_connectErrorShown = text; }
    // Shows the program's and the database's versions and enables Login.
    void ShowVersions();

    // How long a login or cancel waits for the connection (a minute; tests shorten it).
    void SetConnectTimeout(int milliseconds) { m_connectTimeoutMs = milliseconds; }
    // Whether the box gave up waiting for the connection ("Timed out waiting ...").
    bool GaveUpWaiting() const { return m_gaveUpWaiting; }

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;

private:
    enum class Waiting
    {
        Nothing,
        Login,
        Cancel
    };
    void WaitForConnection(Waiting what);
    void CheckLogin();
    // Why the database cannot be opened; empty when it is open.
    QString ConnectionFailure();
    void ConnectTimedOut();

    CKybApp& m_app;
    int m_nAttempts = 0;
    const int m_nMaxAttempts = 3;
    QString m_strInitials;
    QString m_strPassword;
    bool m_bVersionsShown = false;
    Waiting m_waiting = Waiting::Nothing;
    QTimer m_connectTimer;
    int m_connectTimeoutMs = 60000;
    bool m_gaveUpWaiting = false;
    QString m_connectErrorShown;
};
