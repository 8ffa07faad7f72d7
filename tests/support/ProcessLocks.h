#pragma once

#include "Database.h"
#include "MessageBoxRecorder.h"
#include "OdbcStatement.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

// The POSIX locks this process holds on a file, as /proc/locks lists them (-1 when the file
// or the list cannot be read). Closing any descriptor of a file drops all of a process's
// locks on it, so a count that falls tells that something opened the file.
inline int ProcessLocksOn(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray pid = QByteArray::number(::getpid());
    const QByteArray inode = ':' + QByteArray::number(static_cast<qulonglong>(info.st_ino));
    int held = 0;
    // "1: POSIX  ADVISORY  READ 1234 08:01:5678 128 128"; waiting locks are marked "->".
    for (const QByteArray& line : locks.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 6 && fields.at(1) == "POSIX" && fields.at(4) == pid && fields.at(5).endsWith(inode))
            ++held;
    }
    return held;
}

// A read transaction on a SQLite database, which holds a lock on the database file and a
// read mark in its -shm file until it ends; tells whether anything in the process has
// dropped them since it began. A close drops all of the process's locks on a file at once,
// so what is told is whether any is left: the number of entries moves as SQLite takes and
// frees neighbouring ranges, which the kernel merges and splits.
class HeldReadLocks
{
public:
    HeldReadLocks(CDatabase& db, const QString& file, const QString& table) : m_db(db), m_file(file)
    {
        MessageBoxRecorder::SetAnotherUsersConnection(&m_db, true);
        if (!m_db.BeginTrans())
            return;
        OdbcStatement read(m_db);
        read.execDirect(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(table));
        read.fetch();
        m_begun = true;
    }
    ~HeldReadLocks()
    {
        m_db.Rollback();
        MessageBoxRecorder::SetAnotherUsersConnection(&m_db, false);
    }
    HeldReadLocks(const HeldReadLocks&) = delete;
    HeldReadLocks& operator=(const HeldReadLocks&) = delete;

    bool held() const
    {
        return m_begun && ProcessLocksOn(m_file) > 0 && ProcessLocksOn(m_file + QStringLiteral("-shm")) > 0;
    }

private:
    CDatabase& m_db;
    QString m_file;
    bool m_begun = false;
};

// The files of a SQLite database the program must never open, as rows of the column
// "suffix": what follows the database's name.
inline void AddDatabaseFileRows()
{
    QTest::addColumn<QString>("suffix");
    QTest::newRow("the database") << QString();
    QTest::newRow("its write-ahead log") << QStringLiteral("-wal");
    QTest::newRow("its shared memory") << QStringLiteral("-shm");
}
