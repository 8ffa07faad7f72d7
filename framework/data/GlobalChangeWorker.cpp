#include "GlobalChangeWorker.h"

#include "DBException.h"
#include "Database.h"
#include "KybApp.h"

CGlobalChangeWorker::~CGlobalChangeWorker()
{
    Join();
}

void CGlobalChangeWorker::Join()
{
    if (m_thread.joinable())
        m_thread.join();
}

void CGlobalChangeWorker::Start(QObject* owner, Job job, ProgressFn onProgress,
                                std::function<void(bool ok, const QString& error)> onEnd)
{
    Join();
    CKybApp* app = CKybApp::instance();
    QPointer<QObject> target(owner);
    auto pending = m_progressPending;
    pending->store(false);
    m_thread = std::thread([app, target, pending, job = std::move(job), onProgress = std::move(onProgress),
                            onEnd = std::move(onEnd)] {
        bool ok = false;
        QString error;
        {
            CDatabase db;
            try {
                app->OpenPrivateConnection(db);
                const ProgressFn progress = [&](int done, int total) {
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
            db.Close();
        }
        if (target)
            QMetaObject::invokeMethod(target.data(), [onEnd, ok, error] { onEnd(ok, error); }, Qt::QueuedConnection);
    });
}
