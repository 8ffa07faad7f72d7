#pragma once

#include "VRActionReportView.h"

// "Recruitment Diary": the open applicant actions of an action type and owner due up to a
// date, for the next working days, or overdue (up to yesterday), in date and action order.
class CVRRepApplicantActionDiary : public CVRActionReportView
{
    Q_OBJECT
public:
    enum : int
    {
        IDD = 428,
        IDC_ACTION = 155,
        IDC_DATE = 1095,
        IDC_CALENDAR = 1654,
        IDC_UP_TO = 1684,
        IDC_NEXT = 1685,
        IDC_OVERDUE = 1681,
        IDC_DAYS = 1619
    };
    enum DateMode
    {
        UpToDate,
        NextWorkingDays,
        Overdue
    };

    explicit CVRRepApplicantActionDiary(QWidget* parent = nullptr);

    QString m_strDate; // held date text
    int m_nDays = 0;
    QString m_strAction = kAll;
    int m_nDateMode = UpToDate;

    void DoDataExchange(CDataExchange* pDX) override;
    void OnShowUpTo();
    void OnShowNext();
    void OnShowOverdue();

protected:
    void InitCriteria() override;
    CVRActionFilter& ListFilter() const override;
    const char* ListView() const override { return "CVRApplicantActionsDiaryView"; }
    QString Title() const override;
    QString Heading() const override;
    QString Row(const CVRApplicantAction& action) const override;
};
