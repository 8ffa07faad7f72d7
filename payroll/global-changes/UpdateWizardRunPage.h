#pragma once

#include "GlobalChangeWorker.h"
#include "PropertyPage.h"

#include "MessageBox.h"

#include <memory>
#include <vector>

class CEmpSelectSheet;

// The last page of an update wizard that changes the employees of the list: it shows how
// many there are, runs a preview or the update off the window's thread on a connection of
// its own while it shows the progress (the sheet waits meanwhile), shows the audit in
// preview when the run ends, and after the update only closes.
class CUpdateWizardRunPage : public CPropertyPage
{
    Q_OBJECT
public:
    enum : int
    {
        IDC_PREVIEW = 1269,
        IDC_COUNT = 1061,
        IDC_PROGRESS = 67500
    };

    explicit CUpdateWizardRunPage(int templateId);
    ~CUpdateWizardRunPage() override;

    bool OnSetActive() override;
    bool OnQueryCancel() override;

    bool IsRunning() const { return m_worker.IsRunning(); }
    // The update has been made: the page only closes now.
    bool IsUpdated() const { return m_bUpdated; }

    CEmpSelectSheet* m_pSheet = nullptr;

signals:
    // A run has ended: its audit is in preview, or it was refused and has said why.
    void runFinished();

protected:
    // Starts running (a run class with Run(db, progress), Error() and IsPreview()); when it
    // ends it becomes last and its audit shows in preview, and after the update the page is
    // locked (the controls named disabled, a disabled Finish, Cancel become Close). A refused
    // update says failure and the database's reason. An update written in batches (a run
    // with Stopped()) that stopped after its first ones says stopped instead and shows the
    // audit of what they stored, the page left open for the same update again.
    template <class Run>
    void StartRun(std::unique_ptr<Run>& running, std::unique_ptr<Run>& last, const QString& failure,
                  std::vector<int> locked, const QString& stopped = QString())
    {
        Run* run = running.get();
        const bool preview = run->IsPreview();
        StartJob(
            [run](CDatabase& db, const CGlobalChangeWorker::ProgressFn& step, QString& error) {
                const bool ok = run->Run(db, step);
                error = run->Error();
                return ok;
            },
            [this, &running, &last, preview, failure, locked, stopped](bool ok, const QString& error) {
                bool partWay = false;
                if constexpr (requires(const Run& r) { r.Stopped(); })
                    partWay = !ok && !preview && running->Stopped();
                if (partWay) {
                    last = std::move(running);
                    AfxMessageBox(stopped + QStringLiteral("\n\n") + error, MB_OK | MB_ICONEXCLAMATION);
                    ShowAudit(false, locked);
                    return;
                }
                if (!ok) {
                    running.reset();
                    AfxMessageBox(preview ? error : failure + QStringLiteral("\n\n") + error,
                                  MB_OK | MB_ICONEXCLAMATION);
                    return;
                }
                last = std::move(running);
                ShowAudit(!preview, locked);
            });
    }

private:
    void StartJob(CGlobalChangeWorker::Job job, std::function<void(bool ok, const QString& error)> ended);
    void ShowAudit(bool updated, const std::vector<int>& locked);

    CGlobalChangeWorker m_worker;
    bool m_bUpdated = false;
};
