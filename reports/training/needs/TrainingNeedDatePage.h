#pragma once

#include "PropertyPage.h"

// The Training Needs report's Date page: every need, or those with a target date up to a
// date (an empty date restricts nothing).
class CTrainingNeedDatePage : public CPropertyPage
{
public:
    CTrainingNeedDatePage();

    enum : int
    {
        IDD = 399,
        IDC_ALL_NEEDS = 1149,
        IDC_UP_TO = 1439,
        IDC_TARGET_DATE = 1613,
        IDC_CALENDAR = 1213
    };

    int m_nMode = 0; // 0 all needs, 1 up to the target date
    QString m_strTargetDate;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void EnableTargetDate(bool enable);
};
