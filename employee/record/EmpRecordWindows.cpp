/*
 * Opens, finds and tracks employee record windows. The request travels through the application's
 * pending number, string and caption, which CEmpView::OnInitialUpdate reads while the document
 * opens, so they must be set before OpenDocumentFile. The map holds plain pointers and owns no
 * document.
 */
#include "EmpRecordWindows.h"

#include "DocTemplate.h"
#include "EmpDoc.h"
#include "EmpView.h"
#include "KybApp.h"
#include "KybDoc.h"
#include "MDIChildWnd.h"
#include "MDIFrameWnd.h"
#include "Resources.h"

#include <QHash>

namespace {

constexpr unsigned ID_NEW_EMPLOYEE = 32788;

QHash<long, CEmpDoc*>& openWindows()
{
    static QHash<long, CEmpDoc*> windows;
    return windows;
}

CEmpDoc* openTemplate(const QString& mode)
{
    CKybApp* app = CKybApp::instance();
    CDocTemplate* docTemplate = app ? app->GetDocTemplate(QStringLiteral("CEmpView")) : nullptr;
    if (!docTemplate || !docTemplate->HasView())
        return nullptr;
    app->SetPendingString(mode);
    return dynamic_cast<CEmpDoc*>(docTemplate->OpenDocumentFile());
}

} // namespace

void OpenEmployeeRecord(long empid, int tabCaptionId)
{
    CEmpDoc* doc = FindOpenEmployeeDoc(empid);
    if (doc) {
        ActivateDocumentView(doc);
    } else {
        CKybApp::instance()->SetPendingNumber(int(empid));
        doc = openTemplate(QStringLiteral("OPEN"));
        if (doc)
            openWindows().insert(empid, doc);
    }
    // A tab the window lacks leaves it open on its current page, as the result is not used.
    if (CEmpView* view = doc ? doc->GetEmpView() : nullptr; view && tabCaptionId >= 0)
        view->ActivatePageByCaption(LoadResString(tabCaptionId));
}

CEmpDoc* FindOpenEmployeeDoc(long empid)
{
    return openWindows().value(empid, nullptr);
}

void ForgetEmployeeRecord(long empid)
{
    // Has to happen when a window closes, or a later look-up would return a pointer to a dead
    // document.
    openWindows().remove(empid);
}

void RekeyEmployeeRecord(long oldId, long newId)
{
    // After a move from 12 to 15, only 15 finds the window. A window that was not in the map stays
    // out of it.
    if (CEmpDoc* doc = openWindows().take(oldId))
        openWindows().insert(newId, doc);
}

CEmpDoc* NewEmployeeRecord()
{
    CKybApp::instance()->SetPendingCaption(ID_NEW_EMPLOYEE);
    return openTemplate(QStringLiteral("NEW"));
}

CEmpDoc* NewEmployeeFromApplicant()
{
    // The pending number is left alone here, because the view reads it as the applicant's id.
    CKybApp::instance()->SetPendingCaption(ID_NEW_EMPLOYEE);
    return openTemplate(QStringLiteral("APPTOEMP"));
}

CEmpView* GetActiveEmpView()
{
    CMDIFrameWnd* main = AfxGetMainWnd();
    CMDIChildWnd* child = main ? main->MDIGetActive() : nullptr;
    return child ? dynamic_cast<CEmpView*>(child->GetActiveView()) : nullptr;
}
