/*
 * Keeps a map from course and employee ids to the document of each open place window, so that a
 * second request for a place activates its window instead of opening another. OpenPlaceRecord adds
 * the entries and ForgetPlaceRecord removes them; the map holds plain pointers, so an entry must
 * be forgotten before its document goes. The remaining functions query the map or find the place
 * window around a widget.
 */
#include "PlaceRecordWindows.h"

#include "DocTemplate.h"
#include "KybApp.h"
#include "KybDoc.h"
#include "MDIChildWnd.h"
#include "MDIFrameWnd.h"
#include "PlaceDoc.h"
#include "PlaceView.h"

#include <QHash>
#include <QPair>

namespace {

using PlaceKey = QPair<long, long>;

QHash<PlaceKey, CPlaceDoc*>& openWindows()
{
    static QHash<PlaceKey, CPlaceDoc*> windows;
    return windows;
}

} // namespace

void OpenPlaceRecord(long courseId, long empId)
{
    if (CPlaceDoc* doc = FindOpenPlaceDoc(courseId, empId)) {
        ActivateDocumentView(doc);
        return;
    }
    CKybApp* app = CKybApp::instance();
    CDocTemplate* docTemplate = app ? app->GetDocTemplate(QStringLiteral("CPlaceView")) : nullptr;
    if (!docTemplate || !docTemplate->HasView())
        return;
    // The ids must be set before the document is opened, because the new view takes them in
    // OnInitialUpdate.
    CPlaceView::SetPending(courseId, empId);
    // Only an opening that yields a place document is registered; a failed one leaves the map as
    // it was.
    if (auto* doc = dynamic_cast<CPlaceDoc*>(docTemplate->OpenDocumentFile()))
        openWindows().insert(PlaceKey(courseId, empId), doc);
}

CPlaceDoc* FindOpenPlaceDoc(long courseId, long empId)
{
    return openWindows().value(PlaceKey(courseId, empId), nullptr);
}

bool IsPlaceRecordOpen(long courseId, long empId)
{
    return openWindows().contains(PlaceKey(courseId, empId));
}

bool IsAnyPlaceRecordOpen(long courseId)
{
    // The course is the first half of the key, so this scans the whole map: with (7, 1) and (9, 2)
    // open, course 9 matches on the second entry.
    for (auto it = openWindows().cbegin(); it != openWindows().cend(); ++it)
        if (it.key().first == courseId)
            return true;
    return false;
}

bool IsAnyPlaceRecordOpenForEmployee(long empId)
{
    for (auto it = openWindows().cbegin(); it != openWindows().cend(); ++it)
        if (it.key().second == empId)
            return true;
    return false;
}

void ForgetPlaceRecord(long courseId, long empId)
{
    openWindows().remove(PlaceKey(courseId, empId));
}

CPlaceView* GetActivePlaceView()
{
    CMDIFrameWnd* main = AfxGetMainWnd();
    CMDIChildWnd* child = main ? main->MDIGetActive() : nullptr;
    return child ? dynamic_cast<CPlaceView*>(child->GetActiveView()) : nullptr;
}

CPlaceDoc* GetActivePlaceDoc()
{
    CPlaceView* view = GetActivePlaceView();
    return view ? view->GetDocument() : nullptr;
}

// Climbs the parents from the widget itself. When none of them is a place view the active place
// window answers, and the result is null only if there is none.
CPlaceView* PlaceViewOf(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (auto* view = dynamic_cast<const CPlaceView*>(w))
            return const_cast<CPlaceView*>(view);
    return GetActivePlaceView();
}

CPlaceDoc* PlaceDocOf(const QWidget* widget)
{
    CPlaceView* view = PlaceViewOf(widget);
    return view ? view->GetDocument() : nullptr;
}
