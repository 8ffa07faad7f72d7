#pragma once

#include "BasePage.h"

#include <QDate>
#include <QString>

// "Initial Holiday Details": a new employee's holiday profile and first holiday year (its
// name, dates, days and notes). A per-employee profile dates the year from today, the start
// date or the birthday; a company profile takes its current company year. Saving the new
// employee adds the year, open, in the same transaction and sets his profile.
class CEmpPageInitialHoliday : public CBasePage
{
public:
    explicit CEmpPageInitialHoliday(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 348,
        IDC_PROFILE = 1513,
        IDC_YEAR = 1146,
        IDC_START = 1087,
        IDC_START_CAL = 1213,
        IDC_END = 1088,
        IDC_END_CAL = 1214,
        IDC_DAYS = 1057,
        IDC_NOTES = 1084,
    };

    QString m_strProfile; // also the profile last applied
    QString m_strYear;
    QString m_strStart;
    QString m_strEnd;
    double m_dDays = 0;
    QString m_strNotes;

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    bool OnSetActive() override;
    void PageToRecord() override;

    // The chosen profile dates the year, names it and, for a new choice, sets its days.
    void ApplyProfile();

protected:
    // What the other pages of the window now show of the employee (stored form).
    virtual QString EmployeeStartDate() const;
    virtual QString EmployeeBirthDate() const;
    virtual double EmployeeHolidayDays() const;
    // Now: the day a year is dated from.
    virtual QDate Today() const { return QDate::currentDate(); }

private:
    void ShowDates(const QDate& start, const QDate& end);
    QString YearName(bool company) const;
};
