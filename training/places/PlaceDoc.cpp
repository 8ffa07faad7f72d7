/*
 * Holds one place window's data and handles its closing: SaveModified settles unsaved changes
 * first, then CanCloseFrame takes the window off the open-place map.
 */
#include "PlaceDoc.h"

#include "MessageBox.h"
#include "PlaceRecordWindows.h"
#include "PlaceView.h"
#include "Resources.h"
#include "SaveChangesQuestion.h"
#include "TrainingIds.h"

namespace {

} // namespace

CPlaceDoc::CPlaceDoc() : m_placeSet(nullptr, true) {}

CPlaceDoc::~CPlaceDoc()
{
    // Removes the entry only if it still points here, so another document opened for the same
    // place keeps its own.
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
    if (!SaveModified())
        return false;
    if (FindOpenPlaceDoc(m_nCourseID, m_nEmpID) == this)
        ForgetPlaceRecord(m_nCourseID, m_nEmpID);
    // After a No the changes are dropped, so the flag must not raise the question again.
    SetModifiedFlag(false);
    return CDocument::CanCloseFrame(frame);
}

bool CPlaceDoc::SaveModified()
{
    CPlaceView* view = GetPlaceView();
    // A restricted window saves nothing, so it has nothing to ask about.
    if (!IsModified() || (view && view->IsRestricted()))
        return true;
    return AskToSaveChanges(LoadResString(IDS_SAVE_CHANGES), [view] { return !view || view->SaveRecord(); });
}
