/*
 * Makes a page's controls read-only at initialisation when its sheet says so.
 */
#include "ReadOnlyAwareMaintPage.h"

#include "BaseMaintDlg.h"
#include "ReadOnlyAwareMaintSheet.h"

void CReadOnlyAwareMaintPage::MakeReadOnly()
{
    MakeChildrenReadOnly(this);
}

CReadOnlyAwareMaintSheet* CReadOnlyAwareMaintPage::GetSheet() const
{
    return qobject_cast<CReadOnlyAwareMaintSheet*>(GetParentSheet());
}

bool CReadOnlyAwareMaintPage::OnInitDialog()
{
    const bool result = CMaintPage::OnInitDialog();
    // GetSheet gives null under another kind of sheet, and the controls are then left alone.
    if (CReadOnlyAwareMaintSheet* sheet = GetSheet(); sheet && sheet->IsReadOnly())
        MakeReadOnly();
    return result;
}
