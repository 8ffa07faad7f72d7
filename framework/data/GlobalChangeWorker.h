#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class CDatabase;

// Runs one global change off the window's thread, on a connection of its own. The window
// is told of progress (only once it has taken the last report, so a fast job never floods
// its queue) and of the end, both on its own thread. A job under way is finished, never cut
// short, when the window goes: its transaction is all or nothing.
class CGlobalChangeWorker
{
public:
    using ProgressFn = std::function<void(int done, int total)>;
    // The job: true when it did its work; error says why not.
    using Job = std::function<bool(CDatabase& db, const ProgressFn& progress, QString& error)>;

    CGlobalChangeWorker() = default;
    ~CGlobalChangeWorker();
    CGlobalChangeWorker(const CGlobalChangeWorker&) = delete;
    CGlobalChangeWorker& operator=(const CGlobalChangeWorker&) = delete;

    // Starts the job; onProgress and onEnd run on owner's thread while the owner lives.
    void Start(QObject* owner, Job job, ProgressFn onProgress, std::function<void(bool ok, const QString& error)> onEnd);
    bool IsRunning() const { return m_thread.joinable(); }
    // Waits for the job's thread; the end call may still be queued.
    void Join();

private:
    std::thread m_thread;
    std::shared_ptr<std::atomic<bool>> m_progressPending = std::make_shared<std::atomic<bool>>(false);
};
