/*
 * Decides whether a designed field's column is hidden from the user, and shows a mask in place of
 * its value.
 */
#include "MaskedDesignedField.h"

#include "HiddenPay.h"

#include <QComboBox>
#include <QLineEdit>

bool IsMaskedDesignedField(const QString& table, const QString& column)
{
    return !column.isEmpty() && HiddenPay::ForUser() && HiddenPay::IsHiddenColumn(table, column);
}

void ShowMask(QWidget* field)
{
    if (auto* edit = qobject_cast<QLineEdit*>(field)) {
        edit->setText(HiddenPay::kMask);
        edit->setReadOnly(true);
    } else if (auto* combo = qobject_cast<QComboBox*>(field)) {
        // The list is emptied first, so no real value stays among the items.
        combo->clear();
        combo->addItem(HiddenPay::kMask);
        combo->setEnabled(false);
    }
}
