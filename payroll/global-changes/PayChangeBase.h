#pragma once

#include "BaseView.h"
#include "GlobalChangeWorker.h"
#include "PayChangeRun.h"

#include <QPointer>
#include <memory>

class QProgressBar;

// What the global salary and grade changes share: the effective date, the kind of change
// with its three values, Report Only and Update. A run is worked out (and, for Update,
// made in one transaction) off the window's thread on a connection of its own while the
// form shows its progress; the preview then shows the audit of what was found or written,
// and drawing or printing its pages never changes anything again. A change the database
// refuses changes nothing and says why. A user whose profile hides pay ("Hide Salary Amount")
// sees no employee's pay in the form or the report, and is refused Update in words.
class CPayChangeBase : public CBaseView
{
    Q_OBJECT
public:
    explicit CPayChangeBase(int templateId, QWidget* parent = nullptr);
    ~CPayChangeBase() override;

    enum : int
    {
        IDC_EFFECTIVE = 1087,
        IDC_CALENDAR = 1213,
        IDC_ABSOLUTE_RADIO = 1270,
        IDC_AMOUNT_RADIO = 1396,
        IDC_PERCENTAGE_RADIO = 1397,
        IDC_ABSOLUTE = 1201,
        IDC_AMOUNT = 1202,
        IDC_PERCENTAGE = 1208,
        IDC_REPORT_ONLY = 1269,
        IDC_UPDATE = 1064,
        IDC_PROGRESS = 67500
    };

    QString m_strEffective; // stored form
    int m_nKind = PayChangeCriteria::Absolute;
    double m_dAbsolute = 0;
    double m_dAmount = 0;
    double m_dPercentage = 0;

    void OnInitialUpdate() override;
    void OnUpdate(CView*, long, QObject*) override {}
    CRecordset* OnGetRecordset() override { return nullptr; }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

    void OnReportOnly();
    void OnUpdateButton();

    bool IsRunning() const { return m_worker.IsRunning(); }
    // The last run, once it has ended; null before and after a refused one.
    const CPayChangeRun* LastRun() const { return m_lastRun.get(); }

signals:
    // The worker has handed back a run, before anything is shown of it.
    void runHandedBack();
    // A run has ended: its report is in preview, or it was refused and has said why.
    void runFinished();

protected:
    // The value of the chosen kind, checked as both forms check it; "compared" is the pay an
    // absolute change must differ from.
    void ExchangeValue(CDataExchange* pDX, int kind, double compared);
    // The change's criteria from the form's values, as last exchanged.
    virtual PayChangeCriteria Criteria() const = 0;
    // The criteria both forms fill alike: the kind of change, its values, the date.
    PayChangeCriteria ChangeCriteria() const;
    // The salary change's own test of an absolute change, before its comparison.
    virtual void CheckAbsolute(CDataExchange*) {}
    // The department and location criteria of the report, with their descriptions.
    virtual QString DepartmentLine() const { return {}; }
    virtual QString LocationLine() const { return {}; }
    // After a run that made its changes.
    virtual void Updated() {}
    // Makes the three value fields editable, read-only or disabled for the chosen kind.
    virtual void SwitchValueFields() = 0;

private:
    void StartRun(bool update);
    void RunEnded(bool ok, const QString& error);
    void ShowProgress(int done, int total);

    QPointer<QProgressBar> m_pProgress;
    CGlobalChangeWorker m_worker;
    std::unique_ptr<CPayChangeRun> m_running;
    std::unique_ptr<CPayChangeRun> m_lastRun;
    bool m_bUpdate = false; // the last run made its changes
    QString m_strDepartmentLine;
    QString m_strLocationLine;
};
