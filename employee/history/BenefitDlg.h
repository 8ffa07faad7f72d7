#pragma once

#include "HistoryRecordDlg.h"

class CBenefitSet;

// One benefit of the employee: which, from when to when, how many and their yearly value.
// The code and start date are its key, locked once loaded or once a diary action names
// them.
class CBenefitDlg : public CHistoryRecordDlg
{
public:
    explicit CBenefitDlg(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 167,
        IDC_BENEFIT = 1086,
        IDC_START = 1087,
        IDC_END = 1088,
        IDC_START_CAL = 1213,
        IDC_END_CAL = 1214,
        IDC_NUMBER = 1006,
        IDC_SPIN = 1066,
        IDC_VALUE = 1007,
        IDC_NOTES = 1084,
    };

    QString m_strBenCode;
    QString m_strStartDate;
    QString m_strEndDate;
    QString m_strNotes;
    int m_nNumber = 0;
    double m_dAnnualValue = 0;

    CBenefitSet* Set() const;

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    bool TransferRecord(bool save) override;
    void LockKeyFields() override;
    QString DesignedRowCondition(std::vector<QVariant>* values) override;
};

bool AddBenefit(CBenefitSet* set);
bool EditBenefit(CBenefitSet* set);
