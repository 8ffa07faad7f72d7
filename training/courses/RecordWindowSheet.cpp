#include "RecordWindowSheet.h"

#include "BasePage.h"
#include "Document.h"
#include "MDIChildWnd.h"
#include "PropertySheetEX.h"
#include "View.h"

namespace {

constexpr int kSheetMargin = 1;

} // namespace

void CreateRecordSheet(CView* view, CDocument* document, const std::vector<CBasePage*>& pages, bool wizard,
                       CPropertySheetEX*& sheet)
{
    // The pages hold the record before the sheet builds the first of them.
    for (CBasePage* page : pages)
        if (page)
            page->RecordToPage(document);
    // The view's size hint reads the sheet, so the view holds it before the frame is fitted.
    sheet = new CPropertySheetEX(QString(), view);
    if (wizard)
        sheet->SetWizardMode();
    for (CBasePage* page : pages)
        if (page)
            sheet->AddPage(page);
    sheet->Create(view);
    sheet->move(kSheetMargin, kSheetMargin);
    sheet->adjustSize();
    view->updateGeometry();
    if (CMDIChildWnd* frame = view->GetParentFrame())
        frame->ResizeToFitView(false);
}

QSize RecordSheetSize(const CPropertySheetEX* sheet)
{
    return sheet->sizeHint() + QSize(2 * kSheetMargin + 15, 2 * kSheetMargin + 15);
}

void SetRecordCaption(CView* view, CDocument* document, const QString& caption)
{
    if (CMDIChildWnd* frame = view->GetParentFrame())
        frame->SetWindowText(caption);
    document->SetTitle(caption);
}
