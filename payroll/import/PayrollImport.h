#pragma once

#include "PayrollImportRun.h"
#include "PayrollRunView.h"

#include <memory>

// "Payroll Import": reads a payroll file line by line into the employee records and shows
// the audit of the last import in print preview: the refused lines with their reasons, the
// counts, and the managers whose people still report to a leaver or a deleted employee.
class CPayrollImport : public CPayrollRunView
{
    Q_OBJECT
public:
    explicit CPayrollImport(QWidget* parent = nullptr);
    ~CPayrollImport() override;

    enum : int
    {
        IDD = 333,
        IDC_IMPORT = 1471,
    };

    void OnInitialUpdate() override;
    void OnImport();
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

    // The last import that read its file; null before.
    const CPayrollImportRun* LastRun() const { return m_lastRun.get(); }

protected:
    bool HasAudit() const override { return m_lastRun != nullptr; }

private:
    std::shared_ptr<CPayrollImportRun> m_lastRun;
};
