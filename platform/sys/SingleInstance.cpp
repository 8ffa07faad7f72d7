#include "SingleInstance.h"

#include "SavedFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

#include <cstdlib>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

const QByteArray kActivate = QByteArrayLiteral("activate\n");
constexpr int kTimeoutMs = 1000;

QString userName()
{
    const QString user = qEnvironmentVariable("USER");
    return user.isEmpty() ? qEnvironmentVariable("LOGNAME") : user;
}

// The system's reason a lock file could not be written: QLockFile keeps only its kind (a
// read-only disk and a folder of another's are both its "permission error"), so the shared
// writer writes as much beside it, and its reason is the lock's.
QString lockFailureReason(const QString& path)
{
    const QString probe = path + QStringLiteral(".probe");
    QString reason;
    if (CSavedFile::WriteWhole(probe, QByteArray(64, ' '), &reason)) {
        QFile::remove(probe);
        return QStringLiteral("it could not be taken");
    }
    const QString prefix = QDir::toNativeSeparators(probe) + QStringLiteral(": ");
    return reason.startsWith(prefix) ? reason.mid(prefix.size()) : reason;
}

// The socket this process listens on while its copy runs. A copy that ends without destroying
// its server (its display gone, which Qt answers with exit(), or at once through quick_exit)
// still removes it, so that no dead socket is left in the temporary folder. Cleared when the
// server closes, so that the end of the process never removes another copy's socket of the
// same name.
std::string& listeningSocket()
{
    static std::string path;
    return path;
}

void removeListeningSocket()
{
    if (!listeningSocket().empty())
        ::unlink(listeningSocket().c_str());
}

} // namespace

CSingleInstance::CSingleInstance(const QString& programName, QObject* parent) : QObject(parent)
{
    // The settings folder is part of the key: a copy run with settings of its own (a test,
    // another installation) is another program.
    const QString key =
        QStringList{userName(), qEnvironmentVariable("WAYLAND_DISPLAY"), qEnvironmentVariable("DISPLAY"),
                    QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)}
            .join(QLatin1Char('|'));
    // Hashed so that any user or display name gives a valid, short socket name.
    const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    m_serverName = programName + QLatin1Char('-') + QString::fromLatin1(hash);
}

CSingleInstance::~CSingleInstance()
{
    if (m_server && listeningSocket() == QFile::encodeName(m_server->fullServerName()).toStdString())
        listeningSocket().clear();
}

bool CSingleInstance::askRunningCopy()
{
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(kTimeoutMs))
        return false;
    socket.write(kActivate);
    socket.waitForBytesWritten(kTimeoutMs);
    socket.disconnectFromServer();
    return true;
}

bool CSingleInstance::Claim()
{
    if (m_server)
        return true;
    // Two copies started at the same moment must not both take the socket over.
    const QString lockPath = QDir::tempPath() + QLatin1Char('/') + m_serverName + QStringLiteral(".lock");
    QLockFile lock(lockPath);
    m_lockFailure.clear();
    if (!lock.lock())
        m_lockFailure = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(lockPath), lockFailureReason(lockPath));
    if (askRunningCopy())
        return false;
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(m_serverName)) {
        // Nobody answered, so the socket is a crashed copy's.
        QLocalServer::removeServer(m_serverName);
        // Without a socket this copy still runs; it only cannot be found by the next.
        if (!server->listen(m_serverName))
            return true;
    }
    m_server = server.release();
    m_server->setParent(this);
    listeningSocket() = QFile::encodeName(m_server->fullServerName()).toStdString();
    static const bool removedAtEnd =
        std::atexit(removeListeningSocket) == 0 && std::at_quick_exit(removeListeningSocket) == 0;
    Q_UNUSED(removedAtEnd);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                while (socket->canReadLine())
                    if (socket->readLine() == kActivate)
                        emit activationRequested();
            });
        }
    });
    return true;
}
