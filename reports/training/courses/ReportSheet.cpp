/*
 * Embeds a criteria sheet in its form view and lets the view fetch the values of the page on show
 * or lead the user to a control.
 */
#include "ReportSheet.h"

#include "PropertyPage.h"

CReportSheet::CReportSheet(const QString& caption, QWidget* parentView, int selectPage)
    : CPropertySheetEX(caption, parentView, selectPage)
{
}

void CReportSheet::CreateInView()
{
    Create(parentWidget());
    move(1, 1);
    adjustSize();
}

bool CReportSheet::ExchangeActivePage()
{
    CPropertyPage* page = GetActivePage();
    // No active page, or one without controls yet, has nothing to fetch and counts as success.
    return !page || !page->IsCreated() || page->UpdateData(true);
}

void CReportSheet::ShowControl(CPropertyPage* page, int controlId)
{
    // The page comes first, because a control on a hidden page cannot show the focus.
    SetActivePage(page);
    if (QWidget* control = page->GetDlgItem(controlId))
        control->setFocus(Qt::OtherFocusReason);
}
