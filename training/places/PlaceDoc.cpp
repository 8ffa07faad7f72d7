#include "PlaceDoc.h"

#include "MessageBox.h"
#include "PlaceRecordWindows.h"
#include "PlaceView.h"
#include "Resources.h"

namespace {

constexpr int IDS_SAVE_CHANGES = 270;

} // namespace

CPlaceDoc::CPlaceDoc() : m_placeSet(nullptr, true) {}

CPlaceDoc::~CPlaceDoc()
{
    if (FindOpenPlaceDoc(m_nCourseID, m_nEmpID) == this)
        ForgetPlaceRecord(m_nCourseID, m_nEmpID);
}

CPlaceView* CPlaceDoc::GetPlaceView() const
{
    for (CView* view : GetViews())
        if (auto* place = dynamic_cast<CPlaceView*>(view))
            return place;
    return nullptr;
}

bool CPlaceDoc::CanCloseFrame(CMDIChildWnd* frame)
{
    CPlaceView* view = GetPlaceView();
    // A restricted window saves nothing, so it has nothing to ask about.
    if (IsModified() && !(view && view->IsRestricted())) {
        switch (AfxMessageBox(LoadResString(IDS_SAVE_CHANGES), MB_YESNOCANCEL)) {
        case IDCANCEL:
            return false;
        case IDYES:
            if (view && !view->SaveRecord())
                return false;
            break;
        default:
            break;
        }
    }
    if (FindOpenPlaceDoc(m_nCourseID, m_nEmpID) == this)
        ForgetPlaceRecord(m_nCourseID, m_nEmpID);
    SetModifiedFlag(false);
    return CDocument::CanCloseFrame(frame);
}
