#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

// A stand-in for the desktop's opener (xdg-open), or for another program named, first on
// PATH while it lives: a shell script whose body does to the file it is given ("$1") what
// the test wants the user's application to do. The script notes its process id for tests
// that end it.
class StandInOpener
{
public:
    explicit StandInOpener(const QString& body, const QString& program = QStringLiteral("xdg-open"))
    {
        m_oldPath = qgetenv("PATH");
        QFile script(m_dir.filePath(program));
        script.open(QIODevice::WriteOnly);
        script.write("#!/bin/sh\necho $$ > \"" + m_dir.filePath(QStringLiteral("pid")).toUtf8() + "\"\n");
        script.write(body.toUtf8() + '\n');
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("PATH", m_dir.path().toUtf8() + ':' + m_oldPath);
    }
    QString folder() const { return m_dir.path(); }
    // A body that copies the file given to `target` whole: under a hidden name of its own first,
    // then renamed, so that a test waiting for the target never reads it half written.
    static QString CopyTo(const QString& target)
    {
        const QString part = QFileInfo(target).dir().filePath(QStringLiteral(".part$$"));
        return QStringLiteral("cp \"$1\" \"%1\" && mv \"%1\" \"%2\"").arg(part, target);
    }
    // The same into a folder, under the given file's own name.
    static QString CopyInto(const QString& folder)
    {
        const QString part = QDir(folder).filePath(QStringLiteral(".part$$"));
        return QStringLiteral("cp \"$1\" \"%1\" && mv \"%1\" \"%2/$(basename \"$1\")\"").arg(part, folder);
    }
    ~StandInOpener() { qputenv("PATH", m_oldPath); }
    StandInOpener(const StandInOpener&) = delete;
    StandInOpener& operator=(const StandInOpener&) = delete;

    qint64 pid() const
    {
        QFile file(m_dir.filePath(QStringLiteral("pid")));
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toLongLong() : 0;
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_oldPath;
};
