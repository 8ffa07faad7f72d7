#include "TemporaryFiles.h"

#include "SavedFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cerrno>
#include <signal.h>
#include <unistd.h>

namespace {

const QString kPrefix = QStringLiteral("VPM-");

const QString kOutsideNote = QStringLiteral("-outside.list");

bool ownRegularFile(const QFileInfo& file)
{
    return file.isFile() && !file.isSymLink() && file.ownerId() == uint(getuid());
}

// The files a note names, unless someone has written them again since the note.
void removeNoted(const QFileInfo& note)
{
    QFile file(note.filePath());
    if (!ownRegularFile(note) || !file.open(QIODevice::ReadOnly))
        return;
    const QStringList paths = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& path : paths) {
        const QFileInfo named(path);
        if (named.isAbsolute() && ownRegularFile(named) && named.lastModified() <= note.lastModified())
            QFile::remove(path);
    }
}

// This user's objects of programs that the test picks, by their process id.
void removeWhere(const std::function<bool(qint64)>& whose)
{
    static const QRegularExpression named(QStringLiteral("^VPM-(\\d+)-"));
    QStringList folders{QDir::tempPath()};
    if (QFileInfo(TemporaryFiles::PrivateFolder()) != QFileInfo(QDir::tempPath()))
        folders << TemporaryFiles::PrivateFolder();
    QFileInfoList entries;
    for (const QString& folder : folders)
        entries += QDir(folder).entryInfoList({kPrefix + QLatin1Char('*')},
                                              QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const QRegularExpressionMatch match = named.match(entry.fileName());
        if (!match.hasMatch() || entry.isSymLink() || entry.ownerId() != uint(getuid()))
            continue;
        if (!whose(match.captured(1).toLongLong()))
            continue;
        if (entry.fileName().endsWith(kOutsideNote))
            removeNoted(entry);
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
    return Template(name, QDir::tempPath());
}

QString Template(const QString& name, const QString& folder)
{
    return QDir(folder).filePath(kPrefix + QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-') +
                                 name);
}

QString PrivateFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString base = !runtime.isEmpty() && QFileInfo(runtime).isWritable()
                             ? runtime + QStringLiteral("/personnel")
                             : QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return base.isEmpty() ? QDir::tempPath() : base;
}

void NoteOutside(const QString& path)
{
    QFile note(Template(kOutsideNote.mid(1)));
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList paths;
    if (note.open(QIODevice::ReadOnly))
        paths = QString::fromUtf8(note.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    note.close();
    if (!paths.contains(absolute))
        paths << absolute;
    // Written again each time, so that the note is never older than the files it names; whole
    // or not at all, since a path cut short could name another file of the user's.
    CSavedFile::WriteWhole(note.fileName(), (paths.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(), nullptr,
                           QFileDevice::ReadOwner | QFileDevice::WriteOwner);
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
