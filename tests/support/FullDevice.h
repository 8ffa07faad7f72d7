#pragma once

#include <QFile>
#include <QString>

#include <sys/stat.h>
#include <sys/sysmacros.h>

// A device that takes no byte, as a full disk: a node of the system's full device made in
// the given folder where the test may make one, so that a writer that put a plain file in
// its place would spoil nothing of the system's; else the system's own /dev/full.
inline QString FullDevice(const QString& folder)
{
    const QString own = folder + QStringLiteral("/full");
    if (::mknod(QFile::encodeName(own).constData(), S_IFCHR | 0600, makedev(1, 7)) == 0)
        return own;
    return QStringLiteral("/dev/full");
}

// Whether the path is (still) a character device.
inline bool IsCharacterDevice(const QString& path)
{
    struct stat st{};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISCHR(st.st_mode);
}
