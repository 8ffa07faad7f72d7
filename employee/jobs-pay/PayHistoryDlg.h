#pragma once

#include "HistoryRecordDlg.h"

class CSalarySet;

// One pay row of the employee: the pay, its period and salary grade from a start date to
// an end date. Adding a pay row ends the current one the day before the new one starts;
// the pay must lie within the salary band of the job in effect for its dates.
class CPayHistoryDlg : public CHistoryRecordDlg
{
public:
    explicit CPayHistoryDlg(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 334,
        IDC_FROM = 1102,
        IDC_TO = 1103,
        IDC_FROM_CAL = 1213,
        IDC_TO_CAL = 1214,
        IDC_POST = 1117,
        IDC_GRADE = 1493,
        IDC_PAY = 1106,
        IDC_PERIOD = 1105,
        IDC_REASON = 1108,
        IDC_NOTES = 1084,
    };

    QString m_strFrom;
    QString m_strTo;
    QString m_strPost;
    QString m_strPeriod;
    QString m_strGrade;
    QString m_strChangeReason;
    QString m_strNotes;
    double m_dPay = 0;
    QString m_strFromTyped;

    CSalarySet* Set() const;

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    bool TransferRecord(bool save) override;
    void LockKeyFields() override;
    QString DesignedRowCondition(std::vector<QVariant>* values) override;

    // A grade chosen fills the pay and its period from the grade and fixes them; the blank
    // entry frees them.
    void OnGradeChanged();

private:
    // The pay may be seen and changed: pay is hidden only on existing rows.
    bool PayExchanged() const { return !IsPayHidden() || IsAdd(); }
    // A new row's grade gives its salary, which a user whose profile hides pay is not shown:
    // the pay is then the grade's, read again by the save.
    bool PayTyped() const { return !IsPayHidden() || m_strGrade.trimmed().isEmpty(); }
    void FixPay(bool fixed);
    // A grade chosen in this dialog gave the pay (a stored row keeps its own pay).
    bool m_bGradeGivesPay = false;
};

bool AddPayHistory(CSalarySet* set);
bool EditPayHistory(CSalarySet* set);
