#include "CourseDoc.h"

#include "CourseCostsPage.h"
#include "CourseDelegatesPage.h"
#include "CourseRecordWindows.h"
#include "CourseView.h"
#include "MessageBox.h"
#include "Resources.h"

namespace {

constexpr int IDS_SAVE_CHANGES = 270;

} // namespace

CCourseDoc::~CCourseDoc()
{
    if (m_bExisting && FindOpenCourseDoc(m_nCourseID) == this)
        ForgetCourseRecord(m_nCourseID);
}

CCourseView* CCourseDoc::GetCourseView() const
{
    for (CView* view : GetViews())
        if (auto* course = dynamic_cast<CCourseView*>(view))
            return course;
    return nullptr;
}

void CCourseDoc::RefreshDelegates()
{
    CCourseView* view = GetCourseView();
    if (auto* page = view ? dynamic_cast<CCourseDelegatesPage*>(view->GetPage(CCourseView::Delegates)) : nullptr;
        page && page->IsCreated())
        page->FillDelegateList();
}

void CCourseDoc::RefreshCosts()
{
    CCourseView* view = GetCourseView();
    if (auto* page = view ? dynamic_cast<CCourseCostsPage*>(view->GetPage(CCourseView::Costs)) : nullptr;
        page && page->IsCreated())
        page->ShowTotals();
}

bool CCourseDoc::CanCloseFrame(CMDIChildWnd* frame)
{
    if (m_bExisting && IsModified()) {
        switch (AfxMessageBox(LoadResString(IDS_SAVE_CHANGES), MB_YESNOCANCEL)) {
        case IDCANCEL:
            return false;
        case IDYES:
            if (CCourseView* view = GetCourseView(); view && !view->SaveRecord())
                return false;
            break;
        default:
            break;
        }
    }
    if (m_bExisting && FindOpenCourseDoc(m_nCourseID) == this)
        ForgetCourseRecord(m_nCourseID);
    SetModifiedFlag(false);
    return CDocument::CanCloseFrame(frame);
}
