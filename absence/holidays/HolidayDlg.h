#pragma once

#include "HeldRecordDlg.h"

class CDataExchange;
class CHolSet;

// One holiday of the employee of the active record window: its first and last days, the
// days it counts against the entitlement and a narrative. It is charged to the holiday
// profile and year the Holidays page hands over (SetHandOver) and must lie inside that
// year. The days are counted when the last day is left, unless the user typed them.
class CHolidayDlg : public CHeldRecordDlg
{
    Q_OBJECT
public:
    explicit CHolidayDlg(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 220,
        IDC_START = 1087,
        IDC_START_CAL = 1213,
        IDC_END = 1088,
        IDC_END_CAL = 1214,
        IDC_DAYS = 1127,
        IDC_NARRATIVE = 1148,
    };

    QString m_strStart;
    QString m_strEnd;
    QString m_strNarrative;
    double m_dTaken = 0;
    QString m_strProfile;
    QString m_strYear;

    // The profile and year the next holiday dialog charges its holiday to.
    static void SetHandOver(const QString& profile, const QString& year);

    CHolSet* Set() const;

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    bool TransferRecord(bool save) override;
    void LockKeyFields() override;
    QString DesignedRowCondition(std::vector<QVariant>* values) override;

    // Writes the working days from start to end into Days, unless Days holds a number the
    // user typed (anything but empty or "0") or a date is not a date.
    void CountDaysTaken();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CheckHolidayYear(CDataExchange* pDX);
    void CheckOverlap(CDataExchange* pDX);
    // Whether the employee's row for the company year the holiday goes into is still open.
    bool EmployeeYearOpen(CDataExchange* pDX);
    // Under the save's hold: keeps the company year from being deleted until the save ends.
    bool HoldCompanyYear();
};

bool AddHoliday(CHolSet* set);
bool EditHoliday(CHolSet* set);
