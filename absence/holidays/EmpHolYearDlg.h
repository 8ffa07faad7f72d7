#pragma once

#include <QDate>

#include "HeldRecordDlg.h"

class CEmpHolYearSet;

// Raised whenever the employee's holiday years or holiday profile may have changed: by every
// holiday-year dialog made, after a profile change and after the next year was made or given
// its days. The Holiday Profiles page clears it before the dialog and refreshes its lists
// when it finds it raised afterwards.
extern bool HolidayYearsChanged;

// One holiday year of the employee of the active record window: its profile, name, dates,
// entitlement, days brought forward, notes and whether it is closed. A new year may change
// the employee's profile; closing a year makes the next one, or sets its days brought
// forward, from the days left. Everything the save writes is in its one transaction, and
// every question (changing the profile, making or updating the next year, its name) is
// asked before it (CHeldRecordDlg).
class CEmpHolYearDlg : public CHeldRecordDlg
{
    Q_OBJECT
public:
    explicit CEmpHolYearDlg(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 347,
        IDC_PROFILE = 1513,
        IDC_YEAR = 1146,
        IDC_YEAR_LIST = 1520,
        IDC_START = 1087,
        IDC_START_CAL = 1213,
        IDC_END = 1088,
        IDC_END_CAL = 1214,
        IDC_ENTITLEMENT = 1058,
        IDC_ENTITLEMENT_SPIN = 1066,
        IDC_BROUGHT_FORWARD = 1059,
        IDC_BROUGHT_FORWARD_SPIN = 1068,
        IDC_CLOSED = 1519,
        IDC_ALL_DAYS = 1524,
        IDC_MAXIMUM_OF = 1525,
        IDC_MAXIMUM = 1062,
        IDC_MAXIMUM_SPIN = 1069,
        IDC_NOTES = 1148,
    };

    QString m_strProfile;
    QString m_strYear;
    bool m_bClosed = false;
    double m_dEntitlement = 0;
    double m_dBroughtForward = 0;
    QString m_strNotes;
    double m_dMaximum = 0;
    QString m_strStartDate; // stored form once validated
    QString m_strEndDate;
    int m_nCarryForward = 0; // 0 all days, 1 at most the maximum
    bool m_bCloseStateChanged = false;

    // The employee as the record window now shows him (the join and leave dates are the
    // base's).
    QString m_strDateOfBirth;
    bool m_bLeaver = false;
    double m_dHolidayDays = 0;

    CEmpHolYearSet* Set() const;

    // The days the closed year passes on: what is left of it (a deficit included), at most
    // the maximum when one is chosen.
    double GetCarryForwardDays();
    // Makes the dialog's profile the employee's, closing his current year of the old one;
    // false, after saying why, when he has a year starting on or after the new start or a
    // write fails.
    bool ChangeHolidayProfile();

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    bool TransferRecord(bool save) override;
    void LockKeyFields() override;
    void ReloadAfterDesign() override;
    QString DesignedRowCondition(std::vector<QVariant>* values) override;

    void OnProfileSelected();
    void OnYearSelected();
    void OnClosedBox();
    void OnCarryForwardChoice();

private:
    bool IsPersonal() const;
    void ReadEmployee();
    // The checks of Save after the fields' own, from the year's name on.
    void CheckYear(CDataExchange* pDX);
    void CheckEmployeeDates(CDataExchange* pDX);
    void CheckOverlap(CDataExchange* pDX);
    // The year after this one as the employee's years and the profile's stand now: his own
    // (exists) or one to make (named by the user for a personal profile). False when the
    // profile has no later year.
    struct NextYear
    {
        bool exists = false;
        QString year;
        QString start;
        QString end;
    };
    bool FindNextYear(NextYear* next);
    // Before the save's hold: asks whether the next year is made or its days brought forward
    // updated (and a personal one's name), keeping the answer in m_next.
    void ChooseNextYear();
    // Under the hold: does what was chosen, the next year found as it was when asked; false
    // when another user's save has changed it since (said) or a write failed (the transaction
    // is then given up).
    bool ApplyNextYear();
    // The date a personal year of the profile is the anniversary of: the birthday, the start
    // of employment, or (any date) the year's own first day.
    QDate YearAnchor() const;
    bool CreateNextYear(const QString& year, const QString& start, const QString& end);
    void SetDatesEditable(bool editable);
    void SetEditable(int edit, int spin, bool editable);
    void ShowYearList(bool list);
    void EnableCarryForward(bool enable);
    QString StartShown() const;

    // What the user chose before the save's hold.
    bool m_bProfileChangeAgreed = false;
    enum class NextYearAction
    {
        None,
        Update,
        Create
    };
    NextYearAction m_nextAction = NextYearAction::None;
    NextYear m_next;

    QString m_strAnyDate;
    QString m_strBirthday;
    QString m_strStartDateKind;
};

// The holiday-year dialog run modally on the set, adding a year or changing the one the set
// stands on; true when the user saved.
bool AddEmployeeHolidayYear(CEmpHolYearSet* set);
bool EditEmployeeHolidayYear(CEmpHolYearSet* set);
