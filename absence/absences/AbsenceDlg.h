#pragma once

#include "HeldRecordDlg.h"

class CAbsenceSet;

// One absence of the employee of the active record window: its reason, first day, last day
// (none while it runs: an open-ended absence), working days and comments. The days are
// counted as the dates are typed and may be overtyped; Save stores what the field holds.
// An employee has at most one open-ended absence and nothing starts after it. The checks
// against his other records are made again under the save's hold of him (CHeldRecordDlg).
class CAbsenceDlg : public CHeldRecordDlg
{
    Q_OBJECT
public:
    explicit CAbsenceDlg(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 170,
        IDC_REASON = 1101,
        IDC_FROM = 1102,
        IDC_TO = 1103,
        IDC_DAYS = 1104,
        IDC_COMMENTS = 1105,
        IDC_FROM_CAL = 1213,
        IDC_TO_CAL = 1214,
    };

    QString m_strReason;
    QString m_strFrom;
    QString m_strTo;
    QString m_strComments;
    double m_dDays = 0;

    CAbsenceSet* Set() const;

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    bool TransferRecord(bool save) override;
    void LockKeyFields() override;
    QString DesignedRowCondition(std::vector<QVariant>* values) override;

    // Writes the working days from the From and To fields into Number Of Days; a To left
    // empty counts up to today. Nothing changes while a field holds no date.
    void CountWorkingDays();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CheckOpenEnded(CDataExchange* pDX);
    void CheckDated(CDataExchange* pDX);
    // Refuses when the employee's absences that the condition picks are more than none; a
    // count that cannot be made refuses too, after the database's error.
    void RefuseIfAny(CDataExchange* pDX, const QString& condition, int control, const QString& message);
};

// The absence dialog run modally on the set, adding or changing the row the set stands on;
// true when the user saved.
bool AddAbsence(CAbsenceSet* set);
bool EditAbsence(CAbsenceSet* set);
