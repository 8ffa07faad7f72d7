/*
 * Recognises the open database's files by device and inode instead of by name. SetOwnDatabaseFile
 * records the path and the file's identity at that moment; IsOwnDatabaseFile compares a chosen
 * path with that identity and with the files now standing under the database's names;
 * RefuseOwnDatabaseFile adds the message. The record is shared between threads under one mutex.
 */
#include "OwnDatabaseFiles.h"

#include "MessageBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <mutex>
#include <sys/stat.h>

namespace {

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool known = false;
    // An unknown identity equals nothing, not even another unknown one, so two missing files never
    // match.
    bool operator==(const FileIdentity& other) const
    {
        return known && other.known && device == other.device && inode == other.inode;
    }
};

// stat follows links and opens nothing.
FileIdentity identityOf(const QString& path)
{
    struct stat info {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {info.st_dev, info.st_ino, true};
}

struct OwnDatabase {
    std::mutex lock;
    QString path;
    // The file SQLite opened, even when it is renamed or replaced under its name later.
    FileIdentity opened;
};

OwnDatabase& own()
{
    static OwnDatabase database;
    return database;
}

} // namespace

void SetOwnDatabaseFile(const QString& path)
{
    // Made absolute now, so that a later change of working directory does not alter which files
    // the stored name leads to.
    const QString absolute = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    const FileIdentity opened = identityOf(absolute);
    std::lock_guard guard(own().lock);
    own().path = absolute;
    own().opened = opened;
}

bool IsOwnDatabaseFile(const QString& path)
{
    QString database;
    FileIdentity opened;
    {
        // Both values are copied under one lock so that they belong to the same call of
        // SetOwnDatabaseFile; the stat calls then run without holding it.
        std::lock_guard guard(own().lock);
        database = own().path;
        opened = own().opened;
    }
    if (database.isEmpty())
        return false;
    const FileIdentity chosen = identityOf(path);
    if (!chosen.known)
        return false;
    if (chosen == opened)
        return true;
    // SQLite finds its journal files by the database's name, and makes them anew.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        if (chosen == identityOf(database + QLatin1String(suffix)))
            return true;
    return false;
}

bool RefuseOwnDatabaseFile(const QString& path)
{
    if (!IsOwnDatabaseFile(path))
        return false;
    AfxMessageBox(QStringLiteral("%1 is a file of the database the program has open, and cannot be used as a "
                                 "picture, document or other file: reading or writing it while the program "
                                 "works on the database could lose other users' changes. Please choose "
                                 "another file.")
                      .arg(QDir::toNativeSeparators(path)),
                  MB_OK | MB_ICONEXCLAMATION);
    return true;
}
