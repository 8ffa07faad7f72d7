#pragma once

#include "BaseView.h"
#include "GlobalChangeWorker.h"

#include <QPointer>

#include <functional>

class CDatabase;
class QProgressBar;

// What the payroll export and import windows share: the text qualifier list, the payroll's
// in-use check, and the run itself, off the window's thread on a connection of its own with
// its progress and its Cancel shown on the form. The window's buttons are off while it runs;
// the run asks CancelCheck once a row.
class CPayrollRunView : public CBaseView
{
    Q_OBJECT
public:
    CPayrollRunView(int templateId, int runButton, QWidget* parent = nullptr);
    ~CPayrollRunView() override;

    enum : int
    {
        IDC_QUALIFIER = 1472,
        IDC_PROGRESS = 67500,
        IDC_CANCEL_RUN = 67501,
    };

    void OnUpdate(CView*, long, QObject*) override {}
    CRecordset* OnGetRecordset() override { return nullptr; }

    bool IsRunning() const { return m_worker.IsRunning(); }
    // Whether the user has pressed Cancel on the run under way.
    bool CancelRequested() const { return m_worker.CancelRequested(); }

signals:
    // A run has ended, its outcome shown.
    void runFinished();

protected:
    // Whether a run has left an audit to print; printing and the preview wait for one.
    virtual bool HasAudit() const = 0;
    // The caption, the frame fitted to the form, the qualifier list showing "None".
    void InitPayrollForm();
    // The chosen qualifier; empty for "None".
    QString Qualifier() const;
    // False after string 169 when the system parameters say the payroll is not in use.
    static bool PayrollInUse();
    // The payroll file's dialog ("*.csv", comma-delimited text), started where every file
    // dialog starts (FileDialogStartFolder); the chosen path, or empty.
    QString PayrollFileDialog(bool open, const QString& title);

    using Progress = std::function<void(int done, int total)>;
    // The run's check for Cancel, asked once a row on the run's thread.
    std::function<bool()> CancelCheck() const { return m_worker.CancelCheck(); }
    // Runs the work on a connection of its own in a thread; then, on the window's thread,
    // ended(true) when it succeeded, or ended(false) with the database's refusal when the
    // connection could not be made or the work threw it. ownSavepoints: the work keeps every
    // statement inside a savepoint of its own, and the driver sets none (CDatabase::SetOwnSavepoints).
    void StartRun(std::function<bool(CDatabase&, const Progress&)> work,
                  std::function<void(bool, const QString&)> ended, bool ownSavepoints = false);

    // Says on the progress, until the run ends, what the run is doing when that is more than
    // its count (a wait, and why); callable from the run's thread.
    void SayWhileRunning(const QString& text);

private:
    void ShowProgress(int done, int total);
    void OnCancelRun();

    int m_nRunButton;
    QPointer<QProgressBar> m_pProgress;
    CGlobalChangeWorker m_worker;
};
