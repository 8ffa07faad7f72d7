#pragma once

#include "Dialog.h"

class CLookupCombo;

// "View Holiday Year Planner": the department, location and period the planner shows
// (the current calendar year at first).
class CHolPlannerDlg : public CDialog
{
public:
    explicit CHolPlannerDlg(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 253,
        IDC_START = 1087,
        IDC_END = 1088,
        IDC_LOCATION = 1203,
        IDC_DEPARTMENT = 1199,
        IDC_START_CALENDAR = 1213,
        IDC_END_CALENDAR = 1214,
        IDC_CLOSE = 8,
    };

    QString m_strDept;
    QString m_strLoc;
    QString m_strStartDate; // stored form
    QString m_strEndDate;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnStartCalendar();
    void OnEndCalendar();
};

// The View, Attendance, Holiday Year Planner command: asks for the criteria and opens the
// planner on them.
void ShowHolidayYearPlanner();
