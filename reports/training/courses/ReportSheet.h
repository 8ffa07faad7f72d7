#pragma once

#include "PropertySheetEX.h"

// The criteria pages of a training report, embedded in its form view beside the form's own
// buttons. The view owns the pages; the sheet only shows them. Ctrl+Tab and Ctrl+PgUp/PgDn
// change the page; every other key belongs to the form, so that its buttons and the page
// on show make one tab order.
class CReportSheet : public CPropertySheetEX
{
public:
    CReportSheet(const QString& caption, QWidget* parentView, int selectPage = 0);

    // Shows the sheet in its view at (1, 1), at its own size.
    void CreateInView();
    // Takes the values of the page on show into its members (a page not on show kept its
    // values when it was left). False when the page refused them; it has said why.
    bool ExchangeActivePage();
    // Shows the page and focuses its control, as a refused criterion does before its message.
    void ShowControl(CPropertyPage* page, int controlId);
};
