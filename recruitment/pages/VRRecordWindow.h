#pragma once

#include <QSize>
#include <QString>
#include <functional>

class CDocument;
class CFormView;
class CPropertySheetEX;
class CTypedListCtrl;

// What the recruitment record windows (applicant, vacancy) and their list pages share.

// The selected row's item data (its record's id); "Please select a line." and 0 when none.
long SelectedRowId(const CTypedListCtrl* list);

// Runs the view's initial update with its sheet of pages placed in it, and fits the frame
// to the sheet.
void FitRecordSheet(CFormView* view, CPropertySheetEX* sheet);
// The size a view holding the sheet asks for; the fallback while the sheet has no pages.
QSize RecordSheetSizeHint(const CPropertySheetEX* sheet, const QSize& fallback);

// Closes the document's window once the command has returned, without asking.
void CloseRecordWindow(CDocument* document);
