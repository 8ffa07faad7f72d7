#include "TemporaryFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <signal.h>
#include <unistd.h>

namespace {

const QString kPrefix = QStringLiteral("VPM-");

// This user's objects of programs that the test picks, by their process id.
void removeWhere(const std::function<bool(qint64)>& whose)
{
    static const QRegularExpression named(QStringLiteral("^VPM-(\\d+)-"));
    const QDir temp(QDir::tempPath());
    for (const QFileInfo& entry :
         temp.entryInfoList({kPrefix + QLatin1Char('*')}, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QRegularExpressionMatch match = named.match(entry.fileName());
        if (!match.hasMatch() || entry.isSymLink() || entry.ownerId() != uint(getuid()))
            continue;
        if (!whose(match.captured(1).toLongLong()))
            continue;
        if (entry.isDir())
            QDir(entry.filePath()).removeRecursively();
        else
            QFile::remove(entry.filePath());
    }
}

} // namespace

namespace TemporaryFiles {

QString Template(const QString& name)
{
    return QDir(QDir::tempPath()).filePath(kPrefix + QString::number(QCoreApplication::applicationPid()) +
                                           QLatin1Char('-') + name);
}

void RemoveLeftovers()
{
    const qint64 own = QCoreApplication::applicationPid();
    removeWhere([own](qint64 pid) { return pid != own && pid > 0 && kill(pid_t(pid), 0) != 0 && errno == ESRCH; });
}

void RemoveOwn()
{
    const qint64 own = QCoreApplication::applicationPid();
    removeWhere([own](qint64 pid) { return pid == own; });
}

} // namespace TemporaryFiles
