/*
 * Opens two training reports on the active course window's course. The commands hand the course id
 * to the report class, then open the document template found by the view's class name; without an
 * app or a matching template nothing opens.
 */
#include "CourseReportOpeners.h"

#include "CourseDoc.h"
#include "CourseView.h"
#include "DocTemplate.h"
#include "KybApp.h"
#include "MDIChildWnd.h"
#include "MDIFrameWnd.h"
#include "RepCourseDelegates.h"
#include "RepTrainingCostDetail.h"

namespace {

// The course of the active window when it is a course window; 0 otherwise.
long activeCourseId()
{
    CMDIFrameWnd* main = AfxGetMainWnd();
    CMDIChildWnd* child = main ? main->MDIGetActive() : nullptr;
    auto* view = child ? dynamic_cast<CCourseView*>(child->GetActiveView()) : nullptr;
    CCourseDoc* doc = view ? view->GetDocument() : nullptr;
    return doc ? doc->m_nCourseID : 0;
}

void openReportTemplate(const char* viewClass)
{
    CKybApp* app = CKybApp::instance();
    if (CDocTemplate* docTemplate = app ? app->GetDocTemplate(QLatin1String(viewClass)) : nullptr)
        docTemplate->OpenDocumentFile();
}

} // namespace

void OpenCourseDelegatesReport(CMainFrame&)
{
    // Set before the window opens, since the new view takes the id, and set even when 0 so that no
    // earlier course stays behind.
    CRepCourseDelegates::SetInitialCourse(activeCourseId());
    openReportTemplate("CRepCourseDelegates");
}

void OpenTrainingCostDetailReport(CMainFrame&)
{
    CRepTrainingCostDetail::SetInitialCourse(activeCourseId());
    openReportTemplate("CRepTrainingCostDetail");
}
