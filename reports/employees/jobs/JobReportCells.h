#pragma once

#include <QString>
#include <QStringList>

// Cells that the employment, job, pay and notes reports write alike.

// A date column's text as dd/mm/yyyy from its first ten characters; empty for an empty
// date, the empty date 30/12/1899 included (whatever the data source renders it as).
QString JobReportDate(const QString& stored);

// Whether the logged-in user's profile hides pay: amounts, grades and bands then print as
// asterisks.
bool JobReportPayHidden();
// A grade's or band's cell text: the code, or asterisks when pay is hidden.
QString JobReportGrade(const QString& grade, bool hidden);

// An amount's cell text: hidden, a plain number with two decimals for an export, or the
// user's currency format without its symbol.
QString JobReportAmount(double pay, bool hidden, bool exporting);

// An employee's id and name cells; on a repeated row behind the not sign, so they are
// drawn once per employee and still reach the export.
QStringList JobReportEmployeeCells(long empid, const QString& surname, const QString& firstname,
                                   bool repeated);

// Today as a stored date.
QString JobReportToday();
