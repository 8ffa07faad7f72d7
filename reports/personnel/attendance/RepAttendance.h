#pragma once

#include "ReportView.h"

// "Employee Attendance Report": for one employee (the one whose window opened it) or for
// every employee of a department and location, the holidays, course bookings and absences
// that start within the period, merged in date order, then the employee's attendance
// summary. Every employee starts a new page, whose top names the employee.
class CRepAttendance : public CReportView
{
    Q_OBJECT
public:
    explicit CRepAttendance(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 266,
        IDC_INCLUDE_LEAVERS = 1149,
        IDC_CURRENT_EMPLOYEE = 1251,
        IDC_BY = 1252,
        IDC_EMPLOYEE_LABEL = 1253
    };

    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

    // The employees the report is written for: the one passed in, or those the department,
    // location and leavers choices select among the employees the user may see.
    QString EmployeesSql() const;
    // The statements the report reads, over all its employees at once: the employees, their
    // holidays, bookings and absences in the period, and their days absent per reason.
    QStringList Statements() const;
    // The first line of a text: before its first line feed, without the carriage return of
    // a CR LF; a text without a line feed gives its first 100 characters.
    static QString FirstLine(const QString& text);

protected:
    void InitCriteria() override;

private:
    void EnableChoices();
    void WriteReport(CPrintInfo* pInfo);

    long m_nPendingEmployee = 0;
};
