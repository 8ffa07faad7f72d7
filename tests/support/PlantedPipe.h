#pragma once

#include "TestWait.h"

#include <QFile>
#include <QString>

#include <atomic>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// A named pipe planted where the program reads a file, and a step run while it is there. A
// program that opens the pipe waits until someone writes to it, for good: once the tests'
// bound has passed with the step still running, a watcher opens the pipe's other end again
// and again, which lets a waiting open (and its reads, which then end) go, and the step is
// counted as hung. A step that never waits on the pipe is never touched.
class PlantedPipe
{
public:
    explicit PlantedPipe(QString path) : m_path(std::move(path))
    {
        m_made = ::mkfifo(QFile::encodeName(m_path).constData(), 0600) == 0;
    }
    ~PlantedPipe()
    {
        if (m_made)
            QFile::remove(m_path);
    }
    PlantedPipe(const PlantedPipe&) = delete;
    PlantedPipe& operator=(const PlantedPipe&) = delete;

    bool Made() const { return m_made; }
    const QString& Path() const { return m_path; }

    // Runs the step; false when it was still waiting on the pipe after the bound.
    bool RunsWithoutWaiting(const std::function<void()>& step)
    {
        std::atomic<bool> done = false;
        std::atomic<bool> hung = false;
        std::thread watcher([&] {
            if (TestWait::Until([&] { return done.load(); }))
                return;
            hung = true;
            const QByteArray name = QFile::encodeName(m_path);
            while (!done.load()) {
                // A reader waiting in its open is let go by a writer's open; a writer by a reader's.
                for (const int mode : {O_WRONLY, O_RDONLY})
                    if (const int end = ::open(name.constData(), mode | O_NONBLOCK | O_CLOEXEC); end >= 0)
                        ::close(end);
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
        step();
        done = true;
        watcher.join();
        return !hung.load();
    }

private:
    QString m_path;
    bool m_made = false;
};
