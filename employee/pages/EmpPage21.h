#pragma once

#include "EmpDetailPage.h"

#include <QString>

// The employee's working pattern (one word a weekday, read by every day count), payroll
// inclusion and number, and how he was recruited at what cost. Saving refuses a payroll
// number that another employee holds, or that a deleted employee still waiting in the
// payroll interface's copy of the employees holds.
class CEmpPage21 : public CEmpDetailPage
{
public:
    explicit CEmpPage21(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 329,
        IDC_MONDAY = 1453, // to IDC_SUNDAY, one a day
        IDC_SUNDAY = 1459,
        IDC_INCLUDE = 1474,
        IDC_PAYROLL_ID = 1473,
        IDC_HOW_RECRUITED = 1011,
        IDC_COST = 1056,
    };

    QString m_strDays[7]; // Monday first
    bool m_bIncludeInPayroll = false;
    QString m_strPayrollID;
    QString m_strHowRecruited;
    double m_dRecruitCost = 0;
    bool m_bGoingBack = false;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    int OnWizardBack() override;
    void PageToRecord() override;
    // A number the user gave, looked for again under the payroll numbers' hold.
    QString RefusalUnderHold(CDatabase& db, long empid) override;
    int RefusedControl() const override { return IDC_PAYROLL_ID; }
    void RecordToPage(CDocument* document) override;
    void CopyFromApplicant(const CVRApplicant& applicant, const CVRVacancy& vacancy) override;

    // The refusal of a payroll number held by an employee other than empid ([Employee],
    // then [PIEmployee]); empty when it is free. An empty number is never held. False when
    // a holder cannot be looked for (the error has been shown).
    static bool PayrollNumberClash(const QString& payrollId, long empid, QString& clash);

protected:
    void Exchange(CDataExchange* pDX) override;

private:
    void OnIncludeClicked();
    bool PayrollEditable() const;

    QStringList m_words;
};
