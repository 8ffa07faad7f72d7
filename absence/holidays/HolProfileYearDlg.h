#pragma once

#include "Dialog.h"

// "Enter Details": a new company holiday year of a holiday profile, proposed to follow the
// profile's latest year. Save checks the name and the dates (unique name, no overlap with
// the profile's other years, both end days included) and adds the [v-holyear] row itself.
class CHolProfileYearDlg : public CDialog
{
public:
    explicit CHolProfileYearDlg(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 216,
        IDC_PROFILE = 1205,
        IDC_YEAR = 1146,
        IDC_START = 1087,
        IDC_END = 1088,
        IDC_START_CALENDAR = 1213,
        IDC_END_CALENDAR = 1214,
    };

    QString m_strProfile;
    QString m_strYear;
    QString m_strStartDate; // stored form once saved
    QString m_strEndDate;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    // Proposes the dates that follow the profile's latest year, or a year from today.
    void OnProfileChanged();
    void OnCalendar(int edit);
};
