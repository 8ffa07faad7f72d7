#pragma once

#include "ReportsToRun.h"
#include "UpdateWizardRunPage.h"

#include <memory>

// "New Manager", the reports-to wizard's last page: the manager every employee of the list
// is to report to. Preview lists them; Finish sets their manager; either ends in the audit
// report. A leaver, or an employee of the list, cannot be the manager.
class CUpdateWizardReportsToPage : public CUpdateWizardRunPage
{
public:
    enum : int
    {
        IDD = 516,
        IDC_MANAGER = 1063,
        IDC_LOOKUP = 1576
    };

    CUpdateWizardReportsToPage();

    bool OnSetActive() override;
    int OnWizardBack() override;
    bool OnQueryCancel() override;
    bool OnWizardFinish() override;

    // Whether the employee can be the manager; name is then "surname, first middle". When he
    // cannot, refusal says why (empty when the database's error has been shown).
    bool ValidateManager(long empid, QString& name, QString* refusal = nullptr) const;
    // Makes the employee the manager, or says why he cannot be; false then.
    bool SetManager(long empid);
    void OnLookup();
    void OnPreview();

    const CReportsToRun* LastRun() const { return m_lastRun.get(); }

    long m_nManager = 0;
    QString m_strManagerName;

private:
    void Run(bool preview);

    std::unique_ptr<CReportsToRun> m_running;
    std::unique_ptr<CReportsToRun> m_lastRun;
};
