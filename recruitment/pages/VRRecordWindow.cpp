/*
 * Helpers for record windows: picking a list row, sizing the sheet with its frame, and closing
 * without a question.
 */
#include "VRRecordWindow.h"

#include "Document.h"
#include "FormView.h"
#include "MDIChildWnd.h"
#include "MessageBox.h"
#include "OnCloseButton.h"
#include "PropertySheetEX.h"
#include "TypedListCtrl.h"

namespace {
constexpr int kVRRecordSheetMargin = 1;
} // namespace

long SelectedRowId(const CTypedListCtrl* list)
{
    const int row = list ? list->GetSelectedRow() : -1;
    // Row 0 is a valid selection; only a negative row counts as none.
    if (row < 0) {
        AfxMessageBox(QStringLiteral("Please select a line."), MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    return long(list->GetRowData(row));
}

void FitRecordSheet(CFormView* view, CPropertySheetEX* sheet)
{
    sheet->move(kVRRecordSheetMargin, kVRRecordSheetMargin);
    sheet->adjustSize();
    view->updateGeometry();
    // The qualified call bypasses a derived view's override, so that override can call this
    // function without recursing.
    view->CFormView::OnInitialUpdate();
    if (CMDIChildWnd* frame = view->GetParentFrame()) {
        frame->ResizeToFitView(false);
        frame->ResizeToFitView(true);
    }
}

QSize RecordSheetSizeHint(const CPropertySheetEX* sheet, const QSize& fallback)
{
    // Adds 2 * 1 + 15 = 17 each way: a 600 by 400 sheet gives 617 by 417.
    return sheet && sheet->GetPageCount() > 0
               ? sheet->sizeHint() + QSize(2 * kVRRecordSheetMargin + 15, 2 * kVRRecordSheetMargin + 15)
               : fallback;
}

void CloseRecordWindow(CDocument* document)
{
    // Unsaved changes are dropped here, so save before calling.
    document->SetModifiedFlag(false);
    for (CView* view : document->GetViews())
        OnCloseButton(view);
}
