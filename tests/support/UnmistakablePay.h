#pragma once

#include <QString>
#include <QStringList>

class CDatabase;

// Pay figures that appear nowhere else in a company: each pay column of the employees' rows,
// a grade's amount and a band's limits set to a figure of its own, so that a window, report
// or file that shows one shows pay, and says which.
//
// There are two sets of figures. The second differs from the first in every figure and in how
// the figures stand to each other: with the first every pay and grade's amount lies inside the
// bands, each pay above the grade's amount; with the second each lies outside them, each pay
// below the grade's amount. Within a set the employees' pay differs a little from one employee
// to the next, in the opposite order in the second: a list in the order of pay comes out in
// another order. What a user who may not see pay is shown is the same with either set.
namespace UnmistakablePay {

// Sets every row's figure of the set (0 or 1); false (with the column) when a column has no
// row to prove it by.
bool Set(CDatabase& db, QString& emptyColumn, int set = 0);

// The figures of either set the text holds, each named with its column
// ("73519.37 ([e-jobs].[pay])").
QStringList Shown(const QString& text);

} // namespace UnmistakablePay
