#pragma once

#include <QString>

class QWidget;

// A designed field bound to a column the user's profile hides ("Hide Salary Amount": the
// columns of HiddenPay's list), whatever window or page it is placed on: it shows the mask,
// read-only, and neither its value nor anything typed is ever written.
bool IsMaskedDesignedField(const QString& table, const QString& column);

// Puts the mask in the field (an edit or a combo box) and takes typing from it.
void ShowMask(QWidget* field);
