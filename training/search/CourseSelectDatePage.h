#pragma once

#include "PropertyPage.h"

// The course criteria's Date page: every course in the diary, or those starting between two
// dates (either may be left empty). After a validated exchange with the range chosen the
// dates are in the stored form, empty when not typed.
class CCourseSelectDatePage : public CPropertyPage
{
public:
    CCourseSelectDatePage();

    enum : int
    {
        IDD = 356,
        IDC_ALL = 1149,
        IDC_BETWEEN = 1439,
        IDC_FROM = 1102,
        IDC_TO = 1103,
        IDC_FROM_CALENDAR = 1213,
        IDC_TO_CALENDAR = 1214,
    };

    int m_nDateChoice = 0; // 0 all courses, 1 between the dates
    QString m_strFromDate;
    QString m_strToDate;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void EnableRange(bool enable);
};
