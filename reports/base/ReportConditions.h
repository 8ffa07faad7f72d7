#pragma once

#include <QString>
#include <QStringList>

// The one place where a report's criteria become SQL. Every function answers a condition
// that begins " AND " (or nothing, when the criterion restricts nothing), so a statement is
// its fixed WHERE followed by the conditions it takes. Codes go in escaped; dates go in
// only as checked SQL dates.

// The entries of the criteria combos that are not codes.
inline const QString kReportAllCodes = QStringLiteral("<<ALL>>");
inline const QString kReportBlankCode = QStringLiteral("<<BLANK>>");

// A code column against a combo's selection: "<<ALL>>" (or nothing chosen) restricts
// nothing; "<<BLANK>>" is the empty code, stored as '' or NULL; anything else is that code.
QString ReportCodeCondition(const QString& column, const QString& selection);

// A code column against the codes ticked in a list: any of them, or the empty code too when
// "<<BLANK>>" is ticked; nothing ticked selects nothing.
QString ReportCodeListCondition(const QString& column, const QStringList& codes, bool withBlank);

// The same test made on a value already read (reports that walk rows in code).
bool ReportCodeMatches(const QString& code, const QString& selection);

// A date column between two stored dates, both included; an empty bound is left open.
QString ReportDateCondition(const QString& column, const QString& from, const QString& to);

// Leavers: without them only employees whose [Left] flag is clear count; with a date, also
// those who left after it (they were still employed then).
QString ReportLeaverCondition(bool includeLeavers, const QString& atDate = QString());

// The logged-in user's security level and department/location access over [Employee].
QString ReportAccessCondition();
// The same for a statement over an employee's own rows without [Employee]: the rows of
// employees the user may see, by the column holding the employee's id.
QString ReportAccessCondition(const QString& idColumn);
