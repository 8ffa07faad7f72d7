#pragma once

#include <QString>

class QWidget;

// Everything a window shows a user as text, visible or on a page not yet turned to: labels,
// buttons, edits, every item of a combo box and every cell of a list, tree or table, one
// per line. The hidden-pay tests look through it for a pay figure.
QString ShownText(const QWidget* window);

// Whether text holds the amount in any way the program writes one: plain ("24000"), with
// pennies ("24000.00") or grouped ("24,000").
bool HoldsAmount(const QString& text, double amount);
