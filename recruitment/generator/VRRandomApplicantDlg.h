#pragma once

#include "Dialog.h"

// "Random Applicant Generator": how many made-up applicants, for which open vacancy, with
// which first action, and whether each gets a few random costs dated within a range.
class CVRRandomApplicantDlg : public CDialog
{
public:
    explicit CVRRandomApplicantDlg(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 450,
        IDC_COUNT = 1727,
        IDC_VACANCY = 1616,
        IDC_FIRST_ACTION = 1759,
        IDC_RANDOM_COSTS = 1764,
        IDC_MAX_COSTS = 1765,
        IDC_DATE_FROM = 1213,
        IDC_DATE_TO = 1214,
        IDC_PICK_FROM = 1766,
        IDC_PICK_TO = 1767,
    };

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // The cost controls are open exactly while random costs are ticked.
    void EnableCostControls();

    QString m_strFirstAction;
    int m_nCount = 1;
    QString m_strVacancyRef;
    bool m_bRandomCosts = false;
    int m_nMaxCosts = 1;
    QString m_strDateFrom; // yyyy-mm-dd
    QString m_strDateTo;

private:
    void PickDate(int editId);
};
