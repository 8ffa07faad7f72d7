#pragma once

#include "PayrollExportRun.h"
#include "PayrollRunView.h"

#include <memory>

class CLookupCombo;

// "Payroll Export": writes the payroll file of a profile, every employee or the changes
// since the last export, and shows the audit of the last export in print preview.
class CPayrollExport : public CPayrollRunView
{
    Q_OBJECT
public:
    explicit CPayrollExport(QWidget* parent = nullptr);
    ~CPayrollExport() override;

    enum : int
    {
        IDD = 332,
        IDC_PROFILE = 1468,
        IDC_FUTURE_STARTERS = 1476,
        IDC_ALL = 1149,
        IDC_CHANGES = 1469,
        IDC_EXPORT_PAYROLL = 1470,
    };

    QString m_strProfile;
    int m_nFutureStarters = 0;
    int m_nExport = 0; // 0 all, 1 changes

    void OnInitialUpdate() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnExport();
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

    // The last export that wrote its file; null before.
    const CPayrollExportRun* LastRun() const { return m_lastRun.get(); }

protected:
    bool HasAudit() const override { return m_lastRun != nullptr; }

private:
    CLookupCombo* m_pProfileCombo = nullptr;
    std::shared_ptr<CPayrollExportRun> m_lastRun;
};
