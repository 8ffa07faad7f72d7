#include "ReportWork.h"

#include "DBException.h"
#include "Database.h"
#include "KybApp.h"
#include "MessageBox.h"

#include <QEventLoop>
#include <QMutex>
#include <QProgressDialog>
#include <QTimer>
#include <atomic>
#include <memory>
#include <thread>

namespace {

// A short report is done before the user could do anything: for this long the window only
// repaints and takes no input, and no dialog flashes up.
constexpr int kQuietMs = 300;
constexpr int kProgressTickMs = 100;

// Where the writing stands for a Cancel: writing (its file not yet put in place), it can
// still be cancelled, until Run returns; once it has put its file in place (Commit), a
// Cancel comes too late; cancelled, it stops.
enum Phase : int
{
    kWriting,
    kCommitted,
    kCancelled
};

struct WorkState
{
    std::atomic<int> phase{kWriting};
    std::atomic<int> done{0};
    std::atomic<int> total{0};
    std::atomic<bool> counting{false}; // the writing gives its own count
    std::atomic<bool> placed{true};    // the file a Commit put in place is there
    int lines = 0;                     // on the writing's thread only
    QMutex mutex;
    QString counted;
};

thread_local WorkState* current = nullptr;

std::function<void(int)>& progressHook()
{
    static std::function<void(int)> hook;
    return hook;
}

std::function<void()>& endedHook()
{
    static std::function<void()> hook;
    return hook;
}

// The writing's thread's connection and state, given up on every way out.
class ThreadScope
{
public:
    ThreadScope(CDatabase& db, WorkState& state)
    {
        CKybApp::SetThreadDatabase(&db);
        current = &state;
    }
    ~ThreadScope()
    {
        current = nullptr;
        CKybApp::SetThreadDatabase(nullptr);
    }
    ThreadScope(const ThreadScope&) = delete;
    ThreadScope& operator=(const ThreadScope&) = delete;
};

QString progressText(const WorkState& state, int done, int total, const QString& counted)
{
    if (state.phase == kCancelled)
        return QStringLiteral("Cancelling the report...");
    if (counted.isEmpty())
        return QStringLiteral("Writing the report...");
    return total > 0 ? QStringLiteral("Writing the report: %1 of %2 %3.").arg(done).arg(total).arg(counted)
                     : QStringLiteral("Writing the report: %1 %2.").arg(done).arg(counted);
}

} // namespace

void CReportWork::SetProgressHook(std::function<void(int done)> hook)
{
    progressHook() = std::move(hook);
}

void CReportWork::SetEndedHook(std::function<void()> hook)
{
    endedHook() = std::move(hook);
}

bool CReportWork::CancelRequested()
{
    return current && current->phase == kCancelled;
}

bool CReportWork::Commit(const std::function<bool()>& putInPlace)
{
    if (!current)
        return putInPlace();
    int writing = kWriting;
    if (!current->phase.compare_exchange_strong(writing, kCommitted) && writing == kCancelled)
        throw Cancelled{};
    // A Cancel from now on is too late; whether the user is told so depends on whether the
    // file is there: one that could not be put in place is said as a failure, not as done.
    WorkState* state = current;
    const bool placed = putInPlace();
    state->placed = placed;
    return placed;
}

void CReportWork::ThrowIfCancelled()
{
    if (CancelRequested())
        throw Cancelled{};
}

void CReportWork::Step()
{
    if (!current)
        return;
    ++current->lines;
    if (!current->counting && progressHook())
        progressHook()(current->lines);
    ThrowIfCancelled();
}

void CReportWork::Progress(int done, int total, const QString& counted)
{
    if (!current)
        return;
    current->counting = true;
    current->done = done;
    current->total = total;
    {
        const QMutexLocker lock(&current->mutex);
        if (current->counted != counted)
            current->counted = counted;
    }
    if (progressHook())
        progressHook()(done);
    ThrowIfCancelled();
}

CReportWork::Outcome CReportWork::Run(QWidget* parent, const std::function<void()>& write, QString* reason)
{
    CKybApp* app = CKybApp::instance();
    if (!app) {
        write();
        return Outcome::Written;
    }
    WorkState state;
    std::atomic<bool> finished{false};
    bool pressed = false;
    bool late = false;
    Outcome outcome = Outcome::Written;
    QString failure;
    QEventLoop loop;
    auto receiver = std::make_unique<QObject>();
    QObject* wake = receiver.get();
    std::thread worker([&] {
        {
            std::unique_ptr<CDatabase> db;
            try {
                db = app->TakeWorkerConnection();
                const ThreadScope scope(*db, state);
                write();
            } catch (const Cancelled&) {
                outcome = Outcome::Cancelled;
            } catch (const CDBException& e) {
                outcome = Outcome::Failed;
                failure = e.m_strError;
            } catch (...) {
                outcome = Outcome::Failed;
                failure = QStringLiteral("The report could not be written.");
            }
            // Kept for the next report: a fresh connection's start and first reads cost as
            // much as a large company's report. One a failure came from is given up.
            if (outcome != Outcome::Failed)
                app->KeepWorkerConnection(std::move(db));
        }
        if (endedHook())
            endedHook()();
        finished = true;
        QMetaObject::invokeMethod(wake, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });

    QTimer quiet;
    quiet.setSingleShot(true);
    QObject::connect(&quiet, &QTimer::timeout, &loop, &QEventLoop::quit);
    quiet.start(kQuietMs);
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    quiet.stop();
    if (!finished) {
        QProgressDialog dialog(parent);
        dialog.setWindowTitle(QStringLiteral("Report"));
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.setAutoClose(false);
        dialog.setAutoReset(false);
        dialog.setMinimumDuration(0);
        dialog.setRange(0, 0);
        dialog.setLabelText(progressText(state, 0, 0, QString()));
        // After Cancel the dialog goes, and the window takes no input until the writing has
        // stopped: it stops at its next employee or page. One that has put its file in place
        // cannot be cancelled any more: the user is told so.
        QObject::connect(&dialog, &QProgressDialog::canceled, &loop, [&] {
            pressed = true;
            int writing = kWriting;
            if (!state.phase.compare_exchange_strong(writing, kCancelled))
                late = writing == kCommitted;
            loop.quit();
        });
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, &dialog, [&] {
            const int done = state.done;
            const int total = state.total;
            QString counted;
            {
                const QMutexLocker lock(&state.mutex);
                counted = state.counted;
            }
            if (total > 0 && dialog.maximum() != total)
                dialog.setRange(0, total);
            dialog.setLabelText(progressText(state, done, total, counted));
            if (total > 0)
                dialog.setValue(qMin(done, total));
        });
        tick.start(kProgressTickMs);
        dialog.show();
        while (!finished)
            loop.exec(pressed ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents);
    }
    worker.join();
    receiver.reset();
    // A Cancel the window took before now stands, though every line was written, unless the
    // writing put its file in place: what was cancelled is never taken as written, and a
    // preview or print has done nothing that cannot be taken back until it is shown.
    if (outcome == Outcome::Written && state.phase == kCancelled)
        outcome = Outcome::Cancelled;
    if (reason)
        *reason = failure;
    if (late && outcome == Outcome::Written && state.placed)
        AfxMessageBox(QStringLiteral("The Cancel came after the writing was complete, too late to take it back."),
                      MB_OK | MB_ICONINFORMATION);
    return outcome;
}
