#pragma once

#include "Dialog.h"

// "New Budget Year Period": the end date of the next period of a year, which starts where
// the period before it ended. A period lasts a day at least and may not meet another year.
class CBudgetPeriodDlg : public CDialog
{
    Q_OBJECT
public:
    // The start date in the stored form.
    CBudgetPeriodDlg(const QString& year, long period, const QString& startDate, QWidget* parent = nullptr);

    enum : int
    {
        IDD = 361,
        IDC_YEAR = 1484,
        IDC_PERIOD = 1105,
        IDC_START = 1087,
        IDC_END = 1088,
        IDC_CALENDAR = 1095,
    };

    QString m_strYear;
    long m_nPeriod = 0;
    QString m_strStartDate; // stored form
    QString m_strEndDate;   // stored form once saved

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnCalendar();
};
