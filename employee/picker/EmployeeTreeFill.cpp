#include "EmployeeTreeFill.h"

#include "DBException.h"
#include "Database.h"
#include "EmpNameSet.h"
#include "KybApp.h"

#include <QElapsedTimer>
#include <QWidget>
#include <chrono>
#include <utility>

namespace {

// A batch goes to the window when it is this old or this big; the first is small, so the
// first names show at once. The window takes one batch at a time: while it still works on
// one, the next grows, up to the largest it can take without keeping the user waiting.
constexpr qint64 kBatchMs = 15;
constexpr int kBatchRows = 5000;
constexpr int kFirstBatchRows = 3;

} // namespace

bool CEmployeeTreeFill::Start(QObject* receiver, Handlers handlers)
{
    CKybApp* app = CKybApp::instance();
    if (!app || app->m_eventSearchRunning.IsSet())
        return false;
    Abandon();
    m_receiver = receiver;
    m_handlers = std::move(handlers);
    m_abandon = false;
    m_batchesQueued = 0;
    ++m_generation;
    // A stop asked for before this fill began is no stop of this fill.
    app->m_eventStopSearch.ResetEvent();
    app->m_eventStopSearchAndClose.ResetEvent();
    app->m_pSearchWindow = qobject_cast<QWidget*>(receiver);
    app->m_eventSearchRunning.SetEvent();
    m_ended = false;
    m_thread = std::thread([this] {
        Run();
        m_ended = true;
    });
    return true;
}

void CEmployeeTreeFill::Abandon()
{
    m_abandon = true;
    if (!m_thread.joinable())
        return;
    // A fill inside its statement has no row to stop after: its statement is cancelled, so
    // the window that goes does not wait for it.
    if (CKybApp* app = CKybApp::instance())
        app->EndSearchStatement([this] { return m_ended.load(); }, this);
    m_thread.join();
}

void CEmployeeTreeFill::PostBatch(QList<EmployeeTreeRow> rows, int current, int left)
{
    ++m_batchesQueued;
    Post([this, rows = std::move(rows), current, left] {
        --m_batchesQueued;
        m_handlers.rows(rows, current, left);
    });
}

bool CEmployeeTreeFill::WindowBusy() const
{
    const CKybApp* app = CKybApp::instance();
    return m_batchesQueued > 0 && !m_abandon && m_receiver && !app->m_eventStopSearch.IsSet() &&
           !app->m_eventStopSearchAndClose.IsSet();
}

void CEmployeeTreeFill::Post(std::function<void()> call)
{
    if (m_abandon)
        return;
    QObject* receiver = m_receiver.data();
    if (!receiver)
        return;
    QMetaObject::invokeMethod(
        receiver,
        [this, generation = m_generation, call = std::move(call)] {
            if (generation == m_generation)
                call();
        },
        Qt::QueuedConnection);
}

void CEmployeeTreeFill::Run()
{
    CKybApp* app = CKybApp::instance();
    int current = 0;
    int left = 0;
    bool close = false;
    QString error;
    {
        CDatabase db;
        CEmpNameSet set(&db);
        // Known to the exit from before it opens until it is closed: the exit cancels a
        // statement it finds running, and waits for the fill's end.
        app->SetSearchConnection(&db, this);
        try {
            app->OpenPrivateConnection(db);
            // The "Employee ID" branch takes the rows as they come: in id order, not the
            // table's, where a saved row may move to the end.
            set.m_strSort = QStringLiteral("[empid]");
            set.Open(CRecordset::forwardOnly, QString(), CRecordset::readOnly);
            QList<EmployeeTreeRow> batch;
            QElapsedTimer sincePost;
            sincePost.start();
            bool first = true;
            for (; !set.IsEOF(); set.MoveNext()) {
                if (m_abandon)
                    break;
                if (app->m_eventStopSearch.Wait(0))
                    break;
                if (app->m_eventStopSearchAndClose.Wait(0)) {
                    close = true;
                    break;
                }
                (set.m_left ? left : current) += 1;
                EmployeeTreeRow row;
                row.empid = set.m_empid;
                row.surname = set.m_Surname;
                row.forename = set.m_Firstname;
                row.otherNames = set.m_Middle_Names;
                row.left = set.m_left;
                if (m_handlers.prepare)
                    m_handlers.prepare(row);
                batch.append(std::move(row));
                const bool full = batch.size() >= (first ? kFirstBatchRows : kBatchRows);
                if (!full && (first || sincePost.elapsed() < kBatchMs || WindowBusy()))
                    continue;
                while (WindowBusy())
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                PostBatch(std::exchange(batch, {}), current, left);
                sincePost.restart();
                first = false;
            }
            if (!batch.isEmpty())
                PostBatch(std::move(batch), current, left);
            set.Close();
        } catch (const CDBException& e) {
            // The exit's cancel is the stop it asked for, not a failure to tell.
            if (!m_abandon && !app->SearchStatementCancelled())
                error = e.m_strError;
        }
        app->SetSearchConnection(nullptr, this);
        db.Close();
    }
    app->m_eventSearchRunning.ResetEvent();
    // A close asked for while the last row was read finds the fill ended: it is honoured, so
    // the window that refused to close meanwhile does not stay open.
    if (!close && app->m_eventStopSearchAndClose.Wait(0))
        close = true;
    Post([this, current, left, close, error] { m_handlers.finished(current, left, close, error); });
}
