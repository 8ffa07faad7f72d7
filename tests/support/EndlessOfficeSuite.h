#pragma once

#include "StandInOpener.h"

#include <QFile>
#include <QString>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// An office suite whose conversion never ends by itself, first on PATH while this lives: a
// stand-in soffice that waits on a pipe nobody writes to until it is killed, or until Release
// (at the latest when this goes) lets it end without a PDF, so that a test that fails never
// leaves it behind.
class EndlessOfficeSuite
{
public:
    EndlessOfficeSuite()
        : m_pipe(m_dir.filePath(QStringLiteral("never"))),
          m_made(::mkfifo(QFile::encodeName(m_pipe).constData(), 0600) == 0),
          m_office(QStringLiteral("exec cat '%1' > /dev/null").arg(m_pipe), QStringLiteral("soffice"))
    {
    }
    ~EndlessOfficeSuite() { Release(); }
    EndlessOfficeSuite(const EndlessOfficeSuite&) = delete;
    EndlessOfficeSuite& operator=(const EndlessOfficeSuite&) = delete;

    // Whether the pipe could be made.
    bool Made() const { return m_made; }
    // Whether a conversion is under way: the stand-in has started and not ended.
    bool Converting() const { return Alive(m_office.pid()); }
    // Whether a conversion had started and has ended (killed, or released).
    bool Ended() const { return m_office.pid() > 0 && !Alive(m_office.pid()); }
    // Lets a conversion still waiting end, without a PDF.
    void Release()
    {
        const int fd = ::open(QFile::encodeName(m_pipe).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    }

private:
    static bool Alive(qint64 pid) { return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM); }

    QTemporaryDir m_dir;
    QString m_pipe;
    bool m_made;
    StandInOpener m_office;
};
