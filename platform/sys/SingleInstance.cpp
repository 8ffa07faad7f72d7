#include "SingleInstance.h"

#include "SavedFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray kActivate = QByteArrayLiteral("activate\n");
constexpr int kTimeoutMs = 1000;
// How long a start waits for another starting at the same moment to take the socket: far
// beyond a start's few steps, and short enough that a lock never let go costs only a word.
constexpr int kLockWaitMs = 10000;

// Whether the folder is the user's alone: his own, no link, no one else let in. A folder in
// a place others can write (the shared temporary folder) could be made, or filled with a
// lock and a socket, by another account to keep the program from starting.
bool isPrivateFolder(const QString& folder)
{
    struct stat found {};
    return !folder.isEmpty() && ::lstat(QFile::encodeName(folder).constData(), &found) == 0 &&
           S_ISDIR(found.st_mode) && found.st_uid == ::geteuid() && (found.st_mode & 077) == 0;
}

// Where the lock and the socket are kept: the desktop's runtime folder for the user
// ($XDG_RUNTIME_DIR), private by its rules; without one, a folder of the user's own under
// his cache, made private. Empty, with the reason, when neither is private.
QString privateFolder(QString* reason)
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (isPrivateFolder(runtime))
        return runtime;
    const QString own = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
                            .filePath(QStringLiteral("personnel-run"));
    QDir().mkpath(QFileInfo(own).absolutePath());
    if (::mkdir(QFile::encodeName(own).constData(), 0700) != 0 && errno != EEXIST) {
        *reason = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(own),
                                               QString::fromLocal8Bit(std::strerror(errno)));
        return {};
    }
    if (!isPrivateFolder(own)) {
        *reason = QStringLiteral("%1: not a folder of this account's alone").arg(QDir::toNativeSeparators(own));
        return {};
    }
    return own;
}

// Whether the other end of the socket runs under this account: only such a copy is asked to
// come forward, and only its answer ends this start.
bool sameAccount(const QLocalSocket& socket)
{
    ucred peer {};
    socklen_t size = sizeof(peer);
    return ::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           peer.uid == ::geteuid();
}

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
    m_folder = privateFolder(&m_lockFailure);
}

QString CSingleInstance::SocketPath() const
{
    return m_folder.isEmpty() ? QString() : QDir(m_folder).filePath(m_serverName);
}

CSingleInstance::~CSingleInstance()
{
    if (m_server && listeningSocket() == QFile::encodeName(m_server->fullServerName()).toStdString())
        listeningSocket().clear();
}

bool CSingleInstance::askRunningCopy()
{
    QLocalSocket socket;
    socket.connectToServer(SocketPath());
    if (!socket.waitForConnected(kTimeoutMs) || !sameAccount(socket))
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
    // Without a private folder this copy runs alone, unfound by the next: said by LockFailure.
    if (m_folder.isEmpty())
        return true;
    // Two copies started at the same moment must not both take the socket over.
    const QString lockPath = SocketPath() + QStringLiteral(".lock");
    QLockFile lock(lockPath);
    m_lockFailure.clear();
    if (!lock.tryLock(kLockWaitMs))
        m_lockFailure = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(lockPath),
                                                     lock.error() == QLockFile::LockFailedError
                                                         ? QStringLiteral("another start held it too long")
                                                         : lockFailureReason(lockPath));
    if (askRunningCopy())
        return false;
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(SocketPath())) {
        // Nobody of this account answered, so the socket is a crashed copy's.
        QLocalServer::removeServer(SocketPath());
        // Without a socket this copy still runs; it only cannot be found by the next.
        if (!server->listen(SocketPath()))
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
