#pragma once

#include "BaseView.h"
#include "GlobalChangeWorker.h"
#include "HolYearCloseRun.h"

#include <QPointer>
#include <memory>

class CLookupCombo;
class QProgressBar;

// "Close Holiday Year": closes a holiday year for every employee of a profile at once, or
// only reports what closing would do, in an audit report shown in print preview. The close
// is worked out and written off the window's thread, on a connection of its own, in one
// transaction; the preview then shows what was written. A close the database refuses
// changes nothing and says why; so does one the user cancels while it runs.
class CHolYearClose : public CBaseView
{
    Q_OBJECT
public:
    explicit CHolYearClose(QWidget* parent = nullptr);
    ~CHolYearClose() override;

    enum : int
    {
        IDD = 354,
        IDC_PROFILE = 1513,
        IDC_YEAR = 1520,
        IDC_START = 1087,
        IDC_END = 1088,
        IDC_START_CALENDAR = 1213,
        IDC_END_CALENDAR = 1214,
        IDC_ALL_DAYS = 1524,
        IDC_MAXIMUM_OF = 1525,
        IDC_MAXIMUM = 1062,
        IDC_SPIN = 1066,
        IDC_REPORT_ONLY = 1269,
        IDC_CLOSE_YEAR = 1064,
        IDC_PROGRESS = 67500,
        IDC_CANCEL_RUN = 67501,
    };

    QString m_strProfile;
    QString m_strYear;
    QString m_strStart; // stored form
    QString m_strEnd;
    int m_nCarry = 0; // 0 all days, 1 at most the maximum
    double m_dMaximum = 0;

    void OnInitialUpdate() override;
    void OnUpdate(CView*, long, QObject*) override {}
    void DoDataExchange(CDataExchange* pDX) override;
    CRecordset* OnGetRecordset() override { return nullptr; }

    void OnSelchangeProfile();
    void OnSelchangeYear();
    void OnCarryChoice();
    void OnReportOnly();
    void OnCloseYear();
    // Cancel, shown while a run is under way: the run ends at its next look, changing nothing.
    void OnCancelRun();

    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

    // Whether a report or close is being worked out now.
    bool IsRunning() const { return m_worker.IsRunning(); }
    // Whether the user has pressed Cancel on the run under way.
    bool CancelRequested() const { return m_worker.CancelRequested(); }
    // The last run, once it has ended; null before.
    const CHolYearCloseRun* LastRun() const { return m_lastRun.get(); }

signals:
    // A run has ended: its report is in preview, or it was refused and has said why.
    void runFinished();

private:
    void StartRun(bool close);
    void RunEnded(bool ok, const QString& error);
    void ShowProgress(int done, int total);
    void ShowValues();

    CLookupCombo* m_pProfileCombo = nullptr;
    CLookupCombo* m_pYearCombo = nullptr;
    QPointer<QProgressBar> m_pProgress;
    CGlobalChangeWorker m_worker;
    std::unique_ptr<CHolYearCloseRun> m_running;
    std::unique_ptr<CHolYearCloseRun> m_lastRun;
    bool m_bClosed = false; // the last run made its changes
};
