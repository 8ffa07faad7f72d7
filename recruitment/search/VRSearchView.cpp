/*
 * Hosts a property sheet with a single search page and sizes the window round it. The page joins
 * the sheet in the constructor, so it is there when OnInitialUpdate creates the sheet.
 */
#include "VRSearchView.h"

#include "MDIChildWnd.h"
#include "PendingCaption.h"
#include "PropertySheetEX.h"
#include "VRSearchPage.h"
#include "WaitCursor.h"

namespace {
constexpr int kVRSearchSheetMargin = 1;
constexpr long kSearchRecruitmentChanged = 100;
} // namespace

CVRSearchView::CVRSearchView(int templateId, CVRSearchPage* page)
    : CFormView(templateId), m_pSheet(new CPropertySheetEX(QStringLiteral("Hello"), this)), m_pPage(page)
{
    m_pSheet->AddPage(m_pPage);
}

void CVRSearchView::OnInitialUpdate()
{
    CWaitCursor wait;
    // A sheet that cannot be created ends the update here: no sizing, and the pending caption is
    // not taken.
    if (!m_pSheet->Create(this))
        return;
    m_pSheet->move(kVRSearchSheetMargin, kVRSearchSheetMargin);
    m_pSheet->adjustSize();
    updateGeometry();
    CFormView::OnInitialUpdate();
    if (CMDIChildWnd* frame = GetParentFrame()) {
        frame->ResizeToFitView(true);
        frame->ResizeToFitView(false);
    }
    TakePendingCaption(this);
}

void CVRSearchView::OnUpdate(CView* sender, long hint, QObject* extra)
{
    if (hint == kSearchRecruitmentChanged)
        m_pPage->Refresh();
    else
        CFormView::OnUpdate(sender, hint, extra);
}

QSize CVRSearchView::sizeHint() const
{
    // The margin counts on both sides: a 300 by 200 sheet asks for 302 by 202.
    return m_pSheet->sizeHint() + QSize(2 * kVRSearchSheetMargin, 2 * kVRSearchSheetMargin);
}
