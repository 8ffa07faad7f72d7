#pragma once

#include "HistoryRecordDlg.h"

class CCarHisSet;

// One company car of the employee: issued, returned and closed. The issue date is its key,
// locked once loaded or once a diary action names it.
class CCarHisDlg : public CHistoryRecordDlg
{
public:
    explicit CCarHisDlg(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 171,
        IDC_ISSUED = 1107,
        IDC_ISSUED_CAL = 1213,
        IDC_MAKE = 1108,
        IDC_MODEL = 1096,
        IDC_REG = 1097,
        IDC_RETURNED = 1109,
        IDC_RETURNED_CAL = 1214,
        IDC_DETAILS = 1089,
        IDC_RETURN_NOTES = 1110,
        IDC_CLOSED = 1092,
    };

    QString m_strIssued;
    QString m_strMake;
    QString m_strModel;
    QString m_strReg;
    QString m_strReturned;
    QString m_strDetails;
    QString m_strReturnNotes;
    bool m_bClosed = false;

    CCarHisSet* Set() const;

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    bool TransferRecord(bool save) override;
    void LockKeyFields() override;
    QString DesignedRowCondition(std::vector<QVariant>* values) override;
};

bool AddCarHistory(CCarHisSet* set);
bool EditCarHistory(CCarHisSet* set);
