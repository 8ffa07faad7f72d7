#include "WorkingFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Made before main, so that they outlast the program's end through exit(), which removes
// the folders after the statics made since the start have gone. Each folder this program
// holds, with the descriptor that holds its lock.
QMutex heldWorkingFoldersMutex;
QHash<QString, int> heldWorkingFolderLocks;

QMutex& heldWorkingFoldersLock()
{
    return heldWorkingFoldersMutex;
}

QHash<QString, int>& heldWorkingFolders()
{
    return heldWorkingFolderLocks;
}

QString workingFolderKey(const QString& folder)
{
    return QFileInfo(folder).absoluteFilePath();
}

} // namespace

namespace WorkingFolders {

QString LockName()
{
    return QStringLiteral("running.lock");
}

bool Hold(const QString& folder, QString* error)
{
    const QString lockFile = QDir(folder).filePath(LockName());
    // flock, not fcntl: closing another descriptor of the file (a sweep's) never drops it.
    const int fd = ::open(QFile::encodeName(lockFile).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(lockFile),
                                                  QString::fromLocal8Bit(std::strerror(errno)));
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    QMutexLocker locked(&heldWorkingFoldersLock());
    heldWorkingFolders().insert(workingFolderKey(folder), fd);
    return true;
}

void Release(const QString& folder)
{
    QMutexLocker locked(&heldWorkingFoldersLock());
    const int fd = heldWorkingFolders().take(workingFolderKey(folder));
    if (fd > 0)
        ::close(fd);
}

bool HeldHere(const QString& folder)
{
    QMutexLocker locked(&heldWorkingFoldersLock());
    return heldWorkingFolders().contains(workingFolderKey(folder));
}

bool HeldByRunningProgram(const QString& folder)
{
    if (HeldHere(folder))
        return true;
    // Opened for writing: over NFS an exclusive lock needs it.
    const int fd =
        ::open(QFile::encodeName(QDir(folder).filePath(LockName())).constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return errno != ENOENT;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

} // namespace WorkingFolders
