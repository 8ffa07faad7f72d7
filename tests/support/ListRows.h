#pragma once

#include "TypedListCtrl.h"

#include <QString>

// Selects the row of a list window whose first cell is the text, as a user picks a record by
// its name; false when no row shows it.
inline bool SelectRowOf(CTypedListCtrl* list, const QString& first)
{
    for (int row = 0; row < list->GetRowCount(); ++row)
        if (list->GetCellText(row, 0) == first) {
            list->SelectRow(row);
            return true;
        }
    return false;
}
