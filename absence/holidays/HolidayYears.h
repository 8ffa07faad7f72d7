#pragma once

#include <QDate>
#include <QString>

class CDatabase;
class QComboBox;

// The operations every holiday screen uses on holiday profiles and years. Profile and year
// names are compared exactly, case included.

// "NO PROFILE" and "NO YEAR": what the two look-ups below answer when there is none.
QString NoHolidayProfile();
QString NoHolidayYear();

// The employee's holiday profile; "NO PROFILE" when he has none or is not found.
QString GetEmployeeHolidayProfile(long empid);
// The name of the employee's holiday year (of his profile) that contains today, its first
// and last days included; "NO YEAR" when there is none.
QString GetCurrentHolidayYear(long empid);
// Whether the profile dates each employee's years himself: "Any Date", "Start Date",
// "Birthday".
bool IsPersonalHolidayProfile(const QString& profile);

// True when the employee has no such year or it is closed.
bool IsHolidayYearClosed(const QString& profile, const QString& year, long empid);
// Whether the employee's year after (before) the one starting on start (stored form) is open
// (closed), or there is none.
bool IsNextHolidayYearOpen(const QString& profile, const QString& start, long empid);
bool IsPreviousHolidayYearClosed(const QString& profile, const QString& start, long empid);

// A company year a save stores holidays into, found inside the save's transaction: on
// PostgreSQL its [v-holyear] row is read FOR KEY SHARE, so that the year's delete under way
// is waited for and the year then found gone, or the delete waits for the save and counts
// what it stored; on SQLite the save's write lock keeps the delete out already. Whether the
// year is there. Throws CDBException.
bool HoldCompanyYear(CDatabase& db, const QString& profile, const QString& year);

// Adds the employee's year, open (dates kept for a personal profile only); an existing year
// is reported and left alone. False when nothing was added.
bool CreateEmployeeHolidayYear(long empid, const QString& profile, const QString& year, const QString& start,
                               const QString& end, double broughtForward, double entitlement);
// Sets the days brought forward into the year; a missing year is reported.
bool SetHolidayYearBroughtForward(long empid, const QString& profile, const QString& year, double days);

// Combo boxes of profiles and years.
void FillHolidayProfileCombo(QComboBox* combo); // the active employee record's
void FillEmployeeProfileCombo(QComboBox* combo, long empid);
void FillHolidayYearCombo(QComboBox* combo, const QString& profile); // the active employee record's
void FillEmployeeYearCombo(QComboBox* combo, long empid, const QString& profile, bool selectCurrent);
void FillCompanyYearCombo(QComboBox* combo, const QString& profile);

// The one rule for dating holiday years, personal and company alike. A year runs from its
// first day to the day before the next anniversary of its anchor (the birthday, the start of
// employment, or the first day of the years before it); the next year starts the day after,
// so years never leave a gap. An anniversary on 29 February falls on 28 February in a year
// without one, and the anchor, not the shifted day, dates the years after it.
//
// The last day of the year starting on start: the day before anchor's anniversary in the
// year after start's. The anchor counts only when start is one of its anniversaries (else,
// and without one, start is its own anchor).
QDate PersonalHolidayYearEnd(const QDate& start, const QDate& anchor = QDate());
// The first day of the year after the one ending on end.
QDate NextHolidayYearStart(const QDate& end);
// The day and month of date in the given year (29 February as 28 February where needed).
QDate HolidayAnniversary(const QDate& date, int year);
// "2001" for a year within one calendar year, else "2000/01".
QString HolidayYearName(const QDate& start, const QDate& end);

// The entitlement of an employee starting on start, in the profile's current company year
// (false when it has none) or in the year from yearStart to yearEnd (false, after saying which,
// when either is not a date): months from the start's month (a start in the first week
// counts its month) to the year's end, rounded up to a half day, never above entitlement.
bool ProRataEntitlement(const QDate& start, double& result, double entitlement, const QString& profile);
bool ProRataEntitlementInYear(const QDate& start, double& result, double entitlement, const QDate& yearStart,
                              const QDate& yearEnd);
