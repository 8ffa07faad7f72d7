#pragma once

#include "HistoryRecordDlg.h"

class CJobSet;

// One job of the employee: the post, shift, hours and salary band from a start date to an
// end date. The pay it shows is the pay history's; adding a job ends the current one the
// day before the new one starts.
class CJobDlg : public CHistoryRecordDlg
{
public:
    explicit CJobDlg(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 173,
        IDC_FROM = 1102,
        IDC_TO = 1103,
        IDC_FROM_CAL = 1213,
        IDC_TO_CAL = 1214,
        IDC_POST = 1117,
        IDC_SHIFT = 1425,
        IDC_HOURS = 1480,
        IDC_BAND = 1481,
        IDC_PAY = 1106,
        IDC_PERIOD = 1105,
        IDC_REASON = 1108,
        IDC_NOTES = 1084,
    };

    QString m_strFrom;
    QString m_strTo;
    QString m_strPost;
    QString m_strPeriod;
    QString m_strChangeReason;
    QString m_strNotes;
    QString m_strShift;
    QString m_strBand;
    double m_dHours = 0;
    double m_dPay = 0;
    QString m_strFromTyped;

    CJobSet* Set() const;

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    bool TransferRecord(bool save) override;
    void LockKeyFields() override;
    QString DesignedRowCondition(std::vector<QVariant>* values) override;

private:
    bool BandExchanged() const { return !IsPayHidden() || IsAdd(); }
    void ShowPay();
};

bool AddJob(CJobSet* set);
bool EditJob(CJobSet* set);
