#pragma once

#include "HolidayAllocationRun.h"
#include "UpdateWizardRunPage.h"

#include <memory>

// "Holiday Details", the holiday allocation wizard's last page: the holiday to book for
// every employee of the list. Preview shows what booking would do; Finish books it; either
// ends in the audit report.
class CUpdateWizardHolidayPage : public CUpdateWizardRunPage
{
public:
    enum : int
    {
        IDD = 515,
        IDC_START = 1011,
        IDC_END = 1014,
        IDC_START_CALENDAR = 1213,
        IDC_END_CALENDAR = 1214,
        IDC_DAYS = 1015,
        IDC_NOTES = 1084
    };

    CUpdateWizardHolidayPage();

    bool OnInitDialog() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool OnWizardFinish() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // Fills in Days Taken, when empty, with the weekdays from start to end; Days so counted
    // books each employee his own working days, until the user types into it.
    void CalcDaysTaken();
    // Takes the page's values and starts a preview or the update; false when it did not
    // start (a refused value, the user's No, a run under way).
    bool RunUpdate(bool preview);
    // Whether the period crosses the start or end of any holiday year.
    bool SpansHolidayYears(const QString& start, const QString& end);

    const CHolidayAllocationRun* LastRun() const { return m_lastRun.get(); }

    QString m_strStart; // stored form
    QString m_strEnd;
    double m_dDays = 0;
    QString m_strNotes;
    bool m_bDaysCounted = false;

private:
    std::unique_ptr<CHolidayAllocationRun> m_running;
    std::unique_ptr<CHolidayAllocationRun> m_lastRun;
};
