#pragma once

#include <QThread>

class CKybApp;

// Opens the application's two shared connections while the login dialog is already shown.
// The connection without the cursor library comes first: connect-finished is set as soon as
// it is open, so that the login can go on, and set again after the second. A database error
// stops the sequence and is reported through connectError (on the screen's thread), and
// connect-finished is set all the same. The connections-settled event of the application
// is clear while this runs.
class CDBConnectThread : public QThread
{
    Q_OBJECT

public:
    explicit CDBConnectThread(CKybApp& app, QObject* parent = nullptr);
    ~CDBConnectThread() override;

signals:
    // Connect-finished was set: the first connection is open, or the attempt failed.
    void connectFinished();
    void connectError(const QString& text);

protected:
    void run() override;

private:
    void ConnectDatabases();
    CKybApp& m_app;
};
