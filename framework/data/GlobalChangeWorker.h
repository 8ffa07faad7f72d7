#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class CDatabase;

// Runs one long job (a global change, the holiday year close, the payroll export or import)
// off the window's thread, on a connection of its own. The window is told of progress (only
// once it has taken the last report, so a fast job never floods its queue) and of the end,
// both on its own thread. The user's Cancel is asked of the job once a row (CancelCheck): a
// job that sees it takes its transaction back (a job written in batches, the one under way);
// one past its commit cannot, and ends as stored. A job under way is finished, never cut short, when the window goes: its
// transaction is all or nothing.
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
    // ownSavepoints: the job keeps every statement in a savepoint of its own
    // (CDatabase::SetOwnSavepoints).
    void Start(QObject* owner, Job job, ProgressFn onProgress, std::function<void(bool ok, const QString& error)> onEnd,
               bool ownSavepoints = false);
    bool IsRunning() const { return m_thread.joinable(); }
    // Waits for the job's thread; the end call may still be queued.
    void Join();

    // The user's Cancel of the job under way: it stops at its next row.
    void Cancel();
    bool CancelRequested() const { return m_cancel->load(); }
    // What the job asks once a row, on its thread: whether the user has cancelled.
    std::function<bool()> CancelCheck() const;

    // Tests: called on the job's thread at each row's check, with the rows checked so far
    // (1 before the first row), and once the job has returned, before the window hears of it.
    static void SetRowHook(std::function<void(int row)> hook);
    static void SetEndHook(std::function<void()> hook);

private:
    std::thread m_thread;
    std::shared_ptr<std::atomic<bool>> m_progressPending = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<bool>> m_cancel = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<int>> m_rows = std::make_shared<std::atomic<int>>(0);
};
