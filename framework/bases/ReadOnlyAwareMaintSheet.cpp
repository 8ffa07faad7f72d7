/*
 * Disables the OK button of a read-only sheet before the base initialisation loads its pages.
 */
#include "ReadOnlyAwareMaintSheet.h"

#include "MessageBox.h"

#include <QPushButton>

bool CReadOnlyAwareMaintSheet::OnInitDialog()
{
    if (IsReadOnly())
        if (QPushButton* ok = GetButton(IDOK))
            ok->setEnabled(false);
    return CMaintSheet::OnInitDialog();
}
