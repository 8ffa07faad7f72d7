/*
 * Runs a job on a thread of its own with a private database connection, and posts progress and the
 * result to the owner's event loop. Start first waits for an earlier run and resets the shared
 * flags; the job polls CancelCheck to learn of a Cancel.
 */
#include "GlobalChangeWorker.h"

#include "DBException.h"
#include "Database.h"
#include "KybApp.h"

namespace {

std::function<void(int)>& rowHook()
{
    static std::function<void(int)> hook;
    return hook;
}

std::function<void()>& endHook()
{
    static std::function<void()> hook;
    return hook;
}

} // namespace

void CGlobalChangeWorker::SetRowHook(std::function<void(int row)> hook)
{
    rowHook() = std::move(hook);
}

void CGlobalChangeWorker::SetEndHook(std::function<void()> hook)
{
    endHook() = std::move(hook);
}

void CGlobalChangeWorker::Cancel()
{
    if (IsRunning())
        m_cancel->store(true);
}

std::function<bool()> CGlobalChangeWorker::CancelCheck() const
{
    // Captures the shared state, not the worker, so the check stays usable on its own. Each call
    // counts one row, the first being 1; relaxed order suffices because the flag carries no other
    // data.
    return [cancel = m_cancel, rows = m_rows] {
        const int row = ++*rows;
        if (rowHook())
            rowHook()(row);
        return cancel->load(std::memory_order_relaxed);
    };
}

CGlobalChangeWorker::~CGlobalChangeWorker()
{
    // Destroying a std::thread that is still joinable ends the program, so the destructor waits
    // for the job.
    Join();
}

void CGlobalChangeWorker::Join()
{
    if (m_thread.joinable())
        m_thread.join();
}

void CGlobalChangeWorker::Start(QObject* owner, Job job, ProgressFn onProgress,
                                std::function<void(bool ok, const QString& error)> onEnd, bool ownSavepoints)
{
    // Comes before the resets below, which would otherwise clear the flags of a run still going.
    Join();
    CKybApp* app = CKybApp::instance();
    QPointer<QObject> target(owner);
    auto pending = m_progressPending;
    pending->store(false);
    m_cancel->store(false);
    m_rows->store(0);
    m_thread = std::thread([app, target, pending, ownSavepoints, job = std::move(job),
                            onProgress = std::move(onProgress), onEnd = std::move(onEnd)] {
        bool ok = false;
        QString error;
        {
            CDatabase db;
            db.SetOwnSavepoints(ownSavepoints);
            try {
                app->OpenPrivateConnection(db);
                const ProgressFn progress = [&](int done, int total) {
                    // At most one progress call is queued at a time: exchange returns true while
                    // one waits, and the new figures are dropped. A fast job therefore cannot
                    // flood the event loop.
                    if (!onProgress || pending->exchange(true) || !target)
                        return;
                    QMetaObject::invokeMethod(
                        target.data(),
                        [pending, onProgress, done, total] {
                            pending->store(false);
                            onProgress(done, total);
                        },
                        Qt::QueuedConnection);
                };
                ok = job(db, progress, error);
            } catch (const CDBException& e) {
                error = e.m_strError;
            }
            // The connection is closed before the result is posted, so onEnd never runs while the
            // job's connection is open.
            db.Close();
        }
        if (endHook())
            endHook()();
        // Qt discards the queued call if the owner is destroyed before it is delivered.
        if (target)
            QMetaObject::invokeMethod(target.data(), [onEnd, ok, error] { onEnd(ok, error); }, Qt::QueuedConnection);
    });
}
