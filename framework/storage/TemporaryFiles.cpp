#include "TemporaryFiles.h"

#include "SavedFile.h"
#include "WorkingFolders.h"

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

// Every folder the program has kept its temporary objects in, whatever this run's
// environment: the temporary folder, the session's runtime folder and the cache.
QStringList sweptFolders()
{
    QStringList folders{QDir::tempPath(), TemporaryFiles::PrivateFolder()};
    if (const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR"); !runtime.isEmpty())
        folders << runtime + QStringLiteral("/personnel");
    if (const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation); !cache.isEmpty())
        folders << cache;
    QStringList distinct;
    QList<QFileInfo> seen;
    for (const QString& folder : std::as_const(folders)) {
        const QFileInfo info(folder);
        if (info.isDir() && !seen.contains(info)) {
            seen << info;
            distinct << folder;
        }
    }
    return distinct;
}

// This user's objects of programs that the test picks: by the lock a working folder holds
// while its program runs (WorkingFolders), else by the process id in the name. With
// earlierNaming, also the reports' folders of the earlier naming ("report-XXXXXX"), which
// carry neither.
void removeWhere(const std::function<bool(qint64)>& whose, bool ownLocked, bool earlierNaming)
{
    // Not kept in statics: the program's end through exit() runs this after the statics
    // made since the start have gone.
    const QRegularExpression named(QStringLiteral("^VPM-(\\d+)-"));
    const QRegularExpression earlier(QStringLiteral("^report-[A-Za-z0-9]{6}$"));
    for (const QString& folder : sweptFolders()) {
        const QFileInfoList entries =
            QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QFileInfo& entry : entries) {
            const QRegularExpressionMatch match = named.match(entry.fileName());
            const bool earlierName = entry.isDir() && earlier.match(entry.fileName()).hasMatch() &&
                                     QFileInfo(entry.path()) != QFileInfo(QDir::tempPath());
            if ((!match.hasMatch() && !earlierName) || entry.isSymLink() || entry.ownerId() != uint(getuid()))
                continue;
            const bool locked =
                entry.isDir() && QFileInfo(QDir(entry.filePath()).filePath(WorkingFolders::LockName())).isFile();
            if (locked) {
                // A working folder: this program's at its end; a leftover at a start when no
                // running program holds its lock.
                if ((ownLocked ? WorkingFolders::HeldHere(entry.filePath())
                                       : !WorkingFolders::HeldByRunningProgram(entry.filePath())))
                    QDir(entry.filePath()).removeRecursively();
                continue;
            }
            if (!match.hasMatch()) {
                if (earlierNaming)
                    QDir(entry.filePath()).removeRecursively();
                continue;
            }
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
    removeWhere([own](qint64 pid) { return pid != own && pid > 0 && kill(pid_t(pid), 0) != 0 && errno == ESRCH; },
                false, true);
}

void RemoveOwn()
{
    const qint64 own = QCoreApplication::applicationPid();
    removeWhere([own](qint64 pid) { return pid == own; }, true, false);
}

} // namespace TemporaryFiles
