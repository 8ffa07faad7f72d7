#pragma once

#include <QString>
#include <QStringList>

struct ReportCompany;

// What the personnel reports need of the fixture company beyond its shared rows, added by
// the test classes that need it: sex, disability, ethnic category and start date of every
// employee, and the ethnic categories the standard rows lack (one with a quote).
void AddEmploymentDetails(ReportCompany& company);

// Holidays, courses and bookings of the fixture's employees for 2025: ties between a
// holiday, a booking and an absence on one day, a holiday that starts before 2025 and one
// on its last day, narratives with a bare line feed and of 150 characters, a cancelled
// booking, and enough one-day holidays of employee 6 to fill more than a page.
void AddAttendanceRows(ReportCompany& company);

// Beside the attendance rows: job rows (employee 1 with two current ones, employee 2 with
// one current and one closed, employee 3 with a closed one only) and holidays of employees
// 2, 3 and 5 in March 2025, one from a Friday to a Monday, one with a two-line narrative.
void AddHolidayListRows(ReportCompany& company);

// Beside the employment details: employees in post without a date of birth (one NULL, one
// 30 December 1899) and one without a start date.
void AddAgeRows(ReportCompany& company);

// Benefits (one that started before 2025 and runs on, one on 31/12/2025, one on the day
// after, a value of 1234.5, a leaver's, and seventy of employee 6 that fill a page) and
// company cars (held for years, returned long ago, to be returned in the future, a
// leaver's, one of an employee above the restricted user's level).
void AddBenefitRows(ReportCompany& company);

// Disciplinary incidents and grievances of 2025 (and one the day before), with texts for
// the wrap rule: 250 characters without blanks, CR LF CR LF and LF LF between words, a
// lone CR LF, three blanks, 150 characters of words, 111 characters without blanks.
void AddCaseRows(ReportCompany& company);

// Leaving reasons and more leavers of 2025: on its first and last days, without a
// department (empty and NULL), with an empty and a NULL reason, one above the restricted
// user's level, one without a start date, and one with a leaving date but not a leaver.
void AddLeaverRows(ReportCompany& company);


// A report's text as it reads, printed or exported: without the escape that keeps a cell's
// first character text where it could be taken for a mark.
QString ReadableText(const QString& text);
