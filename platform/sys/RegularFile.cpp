#include "RegularFile.h"

#include <QDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString kindOf(mode_t mode)
{
    if (S_ISFIFO(mode))
        return QStringLiteral("a named pipe");
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return S_ISREG(mode) ? QString() : QStringLiteral("not a plain file");
}

QString notAFile(const QString& path, const QString& kind)
{
    return QStringLiteral("%1 is %2, not a file.").arg(QDir::toNativeSeparators(path), kind);
}

} // namespace

namespace RegularFile {

QString OtherKind(const QString& path)
{
    struct stat status
    {
    };
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return kindOf(status.st_mode);
}

QString NotAFile(const QString& path)
{
    const QString kind = OtherKind(path);
    return kind.isEmpty() ? QString() : notAFile(path, kind);
}

bool Open(QFile& file, const QString& path, QString* reason)
{
    const auto fail = [&](const QString& why) {
        if (reason)
            *reason = why;
        return false;
    };
    if (path.isEmpty())
        return fail(QString::fromLocal8Bit(std::strerror(ENOENT)));
    // O_NONBLOCK: a pipe's open returns at once instead of waiting for a writer; O_NOCTTY: a
    // terminal named never becomes the program's.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // A socket cannot be opened at all: said for what it is too.
        const int error = errno;
        if (const QString kind = OtherKind(path); !kind.isEmpty())
            return fail(notAFile(path, kind));
        return fail(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path),
                                                 QString::fromLocal8Bit(std::strerror(error))));
    }
    struct stat status
    {
    };
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        const int error = errno;
        ::close(fd);
        return fail(status.st_mode
                        ? notAFile(path, kindOf(status.st_mode))
                        : QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path),
                                                       QString::fromLocal8Bit(std::strerror(error))));
    }
    // A plain file's reads never wait in any case; the flag goes so that Qt reads it as usual.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    file.setFileName(path);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    }
    return true;
}

} // namespace RegularFile
