#pragma once

#include "GlobalChangeWorker.h"
#include "PropertyPage.h"

#include <initializer_list>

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
    // Starts a run over the list's employees; ended(ok, error) follows on the window's thread.
    void StartRun(CGlobalChangeWorker::Job job, std::function<void(bool ok, const QString& error)> ended);
    // After a successful run: the audit in preview, and after the update the page locked
    // (the controls named disabled, a disabled Finish, Cancel become Close).
    void ShowAudit(bool updated, std::initializer_list<int> locked);

private:
    CGlobalChangeWorker m_worker;
    bool m_bUpdated = false;
};
