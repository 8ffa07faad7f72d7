#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// One running copy of the program per user and desktop. The first copy listens on a local
// socket named for the program, the user, the display and the settings folder; a later copy finds it, asks it to
// bring its window forward and then ends. A socket left behind by a copy that crashed is
// taken over. The socket and its lock are kept in the user's private runtime folder, where
// no other account can put either, and only a copy of the same account is listened to.
class CSingleInstance : public QObject
{
    Q_OBJECT

public:
    explicit CSingleInstance(const QString& programName, QObject* parent = nullptr);
    ~CSingleInstance() override;

    // True when this is the first copy (it now listens); false when another copy runs: it
    // has been asked to come forward.
    bool Claim();

    // When the lock that keeps two copies started at the same moment apart could not be
    // written or taken, or no private folder was found for it: its file and the reason (this
    // copy runs without it); else empty.
    QString LockFailure() const { return m_lockFailure; }

    // The socket's name: the program and a digest of the user, display and settings folder.
    QString ServerName() const { return m_serverName; }
    // Where the socket is: in the user's private runtime folder; empty when there is none.
    QString SocketPath() const;

signals:
    // A later copy started: bring the active window forward.
    void activationRequested();

private:
    bool askRunningCopy();

    QString m_serverName;
    QString m_folder; // the private folder of the socket and its lock
    QString m_lockFailure;
    QLocalServer* m_server = nullptr;
};
