/*
 * Opens course windows and finds them again, keeping a map from course id to document so that a
 * stored course already open is activated instead of opened twice. What a new window shows is
 * handed over through CCourseView::SetPending before the template creates it. The map holds plain
 * pointers and owns nothing, so an entry has to be removed with ForgetCourseRecord when its
 * document goes.
 */
#include "CourseRecordWindows.h"

#include "CourseDoc.h"
#include "CourseView.h"
#include "DocTemplate.h"
#include "KybApp.h"
#include "KybDoc.h"
#include "MDIChildWnd.h"
#include "MDIFrameWnd.h"

#include <QHash>

namespace {

constexpr unsigned ID_DIARY_COURSE = 32912;

QHash<long, CCourseDoc*>& openWindows()
{
    static QHash<long, CCourseDoc*> windows;
    return windows;
}

CCourseDoc* openTemplate(bool existing, long courseId)
{
    CKybApp* app = CKybApp::instance();
    CDocTemplate* docTemplate = app ? app->GetDocTemplate(QStringLiteral("CCourseView")) : nullptr;
    if (!docTemplate || !docTemplate->HasView())
        return nullptr;
    // Set before the document opens, because the view's OnInitialUpdate reads these values.
    CCourseView::SetPending(existing, courseId);
    return dynamic_cast<CCourseDoc*>(docTemplate->OpenDocumentFile());
}

} // namespace

void OpenCourseRecord(long courseId)
{
    if (CCourseDoc* doc = FindOpenCourseDoc(courseId)) {
        ActivateDocumentView(doc);
        return;
    }
    CCourseDoc* doc = openTemplate(true, courseId);
    if (!doc)
        return;
    // A course deleted since it was listed, or one that could not be read, has been reported:
    // its window would show nothing.
    if (!doc->m_bExisting) {
        doc->OnCloseDocument();
        return;
    }
    // Entered only after the course was read, so a window closed above leaves no entry behind.
    openWindows().insert(courseId, doc);
}

CCourseDoc* NewCourseRecord()
{
    CKybApp::instance()->SetPendingCaption(ID_DIARY_COURSE);
    return openTemplate(false, 0);
}

CCourseDoc* FindOpenCourseDoc(long courseId)
{
    return openWindows().value(courseId, nullptr);
}

void ForgetCourseRecord(long courseId)
{
    openWindows().remove(courseId);
}

CCourseView* GetActiveCourseView()
{
    CMDIFrameWnd* main = AfxGetMainWnd();
    CMDIChildWnd* child = main ? main->MDIGetActive() : nullptr;
    return child ? dynamic_cast<CCourseView*>(child->GetActiveView()) : nullptr;
}

CCourseDoc* GetActiveCourseDoc()
{
    CCourseView* view = GetActiveCourseView();
    return view ? view->GetDocument() : nullptr;
}

// Climbs from the widget itself through its parents to the first course view. When there is none,
// the active window's course view is the answer, so the result can be a window the widget is not
// part of.
CCourseView* CourseViewOf(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (auto* view = dynamic_cast<const CCourseView*>(w))
            return const_cast<CCourseView*>(view);
    return GetActiveCourseView();
}

CCourseDoc* CourseDocOf(const QWidget* widget)
{
    CCourseView* view = CourseViewOf(widget);
    return view ? view->GetDocument() : nullptr;
}
