#pragma once

#include "HeldRecordDlg.h"

class CTrainSet;

// One old training record of the employee: the course's date and code, its length,
// internal or external, its cost and expenses and notes. Date and code are the record's
// key, locked once it is saved; the course may not clash with the employee's other
// courses, holidays and absences.
class CTrainDlg : public CHeldRecordDlg
{
    Q_OBJECT
public:
    explicit CTrainDlg(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 174,
        IDC_DATE = 1121,
        IDC_DATE_CAL = 1213,
        IDC_COURSE = 1122,
        IDC_DURATION = 1123,
        IDC_COST = 1103,
        IDC_EXPENSES = 1106,
        IDC_INTERNAL = 1119,
        IDC_EXTERNAL = 1120,
        IDC_NOTES = 1084,
    };

    QString m_strDate;
    QString m_strCourse;
    double m_dDuration = 0;
    double m_dCost = 0;
    double m_dExpenses = 0;
    bool m_bInternal = false;
    QString m_strNotes;

    CTrainSet* Set() const;

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    bool TransferRecord(bool save) override;
    void LockKeyFields() override;
    QString DesignedRowCondition(std::vector<QVariant>* values) override;

private:
    QString m_strOwnDate; // the saved record's date, which the clash check leaves out
};

bool AddTrainingRecord(CTrainSet* set);
bool EditTrainingRecord(CTrainSet* set);
