#pragma once

#include <QString>
#include <QStringList>

class CDatabase;

// Pay figures that appear nowhere else in a company: each pay column of the employees' rows,
// a grade's amount and a band's limits set to a figure of its own, so that a window, report
// or file that shows one shows pay, and says which.
namespace UnmistakablePay {

// Sets every row's figure; false (with the column) when a column has no row to prove it by.
bool Set(CDatabase& db, QString& emptyColumn);

// The figures the text holds, each named with its column ("73519.37 ([e-jobs].[pay])").
QStringList Shown(const QString& text);

} // namespace UnmistakablePay
