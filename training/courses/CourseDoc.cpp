/*
 * Ties a course window's record to its entry among the open courses and to the pages that show it.
 * Other code refreshes the pages through the document, which finds them by way of its view.
 * Closing runs in a fixed order: the save question first, then leaving the open courses, then
 * clearing the modified flag.
 */
#include "CourseDoc.h"

#include "CourseCostsPage.h"
#include "CourseDelegatesPage.h"
#include "CourseRecordWindows.h"
#include "CourseView.h"
#include "MessageBox.h"
#include "Resources.h"
#include "SaveChangesQuestion.h"
#include "TrainingIds.h"

CCourseDoc::~CCourseDoc()
{
    // Covers a document destroyed without CanCloseFrame having removed its entry. The comparison
    // with this keeps another document's entry for the same course in place.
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
    // A page that has not been created yet has no list to fill; it reads its rows when activated.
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
    if (!SaveModified())
        return false;
    if (m_bExisting && FindOpenCourseDoc(m_nCourseID) == this)
        ForgetCourseRecord(m_nCourseID);
    SetModifiedFlag(false);
    return CDocument::CanCloseFrame(frame);
}

bool CCourseDoc::SaveModified()
{
    if (!IsModified())
        return true;
    // A new course is stored only by its wizard's Finish.
    if (!m_bExisting)
        return AskToDiscard(QStringLiteral("Cancel entry of new course?"));
    return AskToSaveChanges(LoadResString(IDS_SAVE_CHANGES), [this] {
        CCourseView* view = GetCourseView();
        // With no view there is nothing to save from, which counts as success; otherwise a failed
        // SaveRecord is reported back to the question.
        return !view || view->SaveRecord();
    });
}
