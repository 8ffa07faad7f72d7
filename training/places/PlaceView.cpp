/*
 * Runs the window of one delegate place: it loads the place, its course and the employee's name,
 * builds the pages and saves the changes. The ids arrive through SetPending, which must be called
 * before the window opens, and OnInitialUpdate moves them into the document that the pages share.
 * BuildPages decides whether the user may see the employee, and that one flag governs which pages
 * exist, whether Save is enabled and whether SaveRecord does anything. After a successful save the
 * open employee and course windows are refreshed.
 */
#include "PlaceView.h"

#include "BasePage.h"
#include "CmdUI.h"
#include "CourseDoc.h"
#include "CourseHold.h"
#include "CourseRecordWindows.h"
#include "DBException.h"
#include "Database.h"
#include "EmpDoc.h"
#include "EmpNameSet.h"
#include "EmpRecordWindows.h"
#include "EmpSet.h"
#include "EmployeeHold.h"
#include "KybApp.h"
#include "MDIChildWnd.h"
#include "MessageBox.h"
#include "OnCloseButton.h"
#include "PlaceActionsPage.h"
#include "PlaceCostsPage.h"
#include "PlaceDoc.h"
#include "PlaceMainPage.h"
#include "ProfileSet.h"
#include "PropertySheetEX.h"
#include "RecordWindowSheet.h"
#include "Resources.h"
#include "TrainingIds.h"
#include "UserAccess.h"
#include "WaitCursor.h"

namespace {


// Hand the place's ids from SetPending to the next OnInitialUpdate. They are not cleared after
// use, so each opening must set them anew.
long g_pendingCourseId = 0;
long g_pendingEmpId = 0;

} // namespace

void CPlaceView::SetPending(long courseId, long empId)
{
    g_pendingCourseId = courseId;
    g_pendingEmpId = empId;
}

CPlaceView::CPlaceView() : CRecordView(IDD)
{
    OnCommand(ID_FILE_SAVE, &CPlaceView::OnSave);
    // m_bRestricted starts true, so Save stays disabled until BuildPages has found the employee
    // visible to the user.
    OnUpdateCommandUI(ID_FILE_SAVE, [this](CCmdUI* ui) { ui->Enable(!m_bRestricted); });
    OnCommand(ID_FILE_CANCEL, [this] { OnCloseButton(this); });
    OnUpdateCommandUI(ID_FILE_CANCEL, [](CCmdUI* ui) { ui->Enable(true); });
}

CPlaceView::~CPlaceView() = default;

CPlaceDoc* CPlaceView::GetDocument() const
{
    return static_cast<CPlaceDoc*>(CRecordView::GetDocument());
}

CRecordset* CPlaceView::OnGetRecordset()
{
    return GetDocument() ? &GetDocument()->m_placeSet : nullptr;
}

void CPlaceView::OnInitialUpdate()
{
    CWaitCursor wait;
    CPlaceDoc* doc = GetDocument();
    doc->m_nCourseID = g_pendingCourseId;
    doc->m_nEmpID = g_pendingEmpId;
    // Without the place there is nothing to show: the return leaves the window without pages and
    // still restricted, so SaveRecord refuses.
    if (!OpenSet(QStringLiteral("DelegatePlace WHERE DiariedCourseID = %1 AND EmployeeID = %2")
                     .arg(doc->m_nCourseID)
                     .arg(doc->m_nEmpID),
                 &doc->m_placeSet))
        return;
    OpenSet(QStringLiteral("SELECT * FROM DiariedCourse WHERE DiariedCourseID = %1").arg(doc->m_nCourseID),
            &doc->m_courseSet, CRecordset::snapshot, CRecordset::readOnly);
    // The name is for display only; if the employee cannot be read, loading goes on with the
    // document's names unchanged.
    CEmpNameSet employee;
    if (OpenSet(QStringLiteral("Employee WHERE empid = %1").arg(doc->m_nEmpID), &employee, CRecordset::snapshot,
                CRecordset::readOnly) &&
        !employee.IsEOF()) {
        doc->m_strSurname = employee.m_Surname;
        doc->m_strFirstName = employee.m_Firstname;
    }
    SetCaption(false);
    // Comes after the sets and names are loaded, since the pages take their values from the
    // document.
    BuildPages();
    doc->UpdateAllViews(nullptr);
    // UpdateData(false) runs the exchange in the loading direction, putting the active page's
    // members into its controls. A page not yet created has no controls to fill.
    if (CPropertyPage* page = m_pSheet ? m_pSheet->GetActivePage() : nullptr; page && page->IsCreated())
        page->UpdateData(false);
}

// When in doubt the place is restricted: a failed query or a missing employee row gives true, just
// as an employee the user may not see does.
bool CPlaceView::DecideRestricted() const
{
    CEmpSet employee;
    if (!OpenSet(QStringLiteral("[Employee] WHERE [Employee].[empid] = %1").arg(GetDocument()->m_nEmpID), &employee,
                 CRecordset::snapshot, CRecordset::readOnly) ||
        employee.IsEOF())
        return true;
    return !IsEmployeeVisibleToUser(employee);
}

void CPlaceView::BuildPages()
{
    // Must be decided before any page is made: it settles which slots are filled, and the Main
    // page reads it through IsRestricted to lock its controls.
    m_bRestricted = DecideRestricted();
    m_pages[Main] = new CPlaceMainPage;
    if (!m_bRestricted) {
        m_pages[Costs] = new CPlaceCostsPage;
        m_pages[Actions] = new CPlaceActionsPage;
    }
    // The whole array is passed, so for a restricted place the Costs and Actions entries are null.
    CreateRecordSheet(this, GetDocument(), {m_pages.begin(), m_pages.end()}, false, m_pSheet);
}

QSize CPlaceView::sizeHint() const
{
    return m_pSheet ? RecordSheetSize(m_pSheet) : CRecordView::sizeHint();
}

void CPlaceView::SetCaption(bool shortCaption)
{
    const CPlaceDoc* doc = GetDocument();
    const QString& start = doc->m_courseSet.m_StartDate;
    // The stored start date is cut up by position: 2024-03-09 gives 09 from offset 8, 03 from
    // offset 5 and 2024 from the left, so employee 12 on course FA1 reads "12 - 09/03/2024 - FA1".
    const QString text = QStringLiteral("%1 - %2/%3/%4 - %5")
                             .arg(doc->m_nEmpID)
                             .arg(start.mid(8, 2), start.mid(5, 2), start.left(4), doc->m_courseSet.m_CourseCode);
    const QString caption = shortCaption ? text : QStringLiteral("Delegate Place Maintenance, ") + text;
    SetRecordCaption(this, GetDocument(), caption);
}

// A minimised window has little room for its title, so the leading words are dropped until it is
// restored.
void CPlaceView::OnSysCommand(unsigned nID)
{
    if (nID == SC_MINIMIZE)
        SetCaption(true);
    else if (nID == SC_RESTORE)
        SetCaption(false);
}

// A place the window offered to schedule again because its course was scheduled when read,
// which another user has cancelled since: the course's stored status, held, refuses it, as a
// booking on a cancelled course is refused.
static bool ScheduledOnACancelledCourse(CPlaceDoc& doc)
{
    const QString cancelled = LoadResString(IDS_CANCELLED);
    // A place that is itself cancelled may be saved whatever the course's status, so the course is
    // not read for it.
    if (doc.m_placeSet.m_Status == cancelled)
        return false;
    try {
        QString status;
        // False lets the save go on. That is also the answer when HeldCourseStatus returns false,
        // so a missing course is left to the hold step in SaveRecord.
        if (!HeldCourseStatus(*doc.m_placeSet.m_pDatabase, doc.m_nCourseID, &status) || status != cancelled)
            return false;
        AfxMessageBox(QStringLiteral("Another user has cancelled this course since the place was read, so it cannot "
                                     "be scheduled. Nothing has been stored."),
                      MB_OK | MB_ICONEXCLAMATION);
    } catch (const CDBException& e) {
        // A database error falls through to the true below: if the course's status cannot be read,
        // the save is refused rather than let through.
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
    }
    return true;
}

bool CPlaceView::SaveRecord()
{
    if (m_bRestricted)
        return false;
    CWaitCursor wait;
    CPropertyPage* page = m_pSheet ? m_pSheet->GetActivePage() : nullptr;
    // Moves what was typed into the page's members and validates it. It must come before
    // PageToRecord, which copies from the members and not from the controls.
    if (page && page->IsCreated() && !page->UpdateData(true))
        return false;
    CPlaceDoc* doc = GetDocument();
    // The course, then the delegate, as a booking holds them: a status written for a
    // delegate or a course another user deleted meanwhile (the place gone with them) is
    // refused in words.
    const auto hold = [doc] {
        CDatabase& db = *doc->m_placeSet.m_pDatabase;
        try {
            if (!HoldCourse(db, doc->m_nCourseID)) {
                AfxMessageBox(QStringLiteral("This course no longer exists."), MB_OK | MB_ICONEXCLAMATION);
                return false;
            }
        } catch (const CDBException& e) {
            AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        return HoldEmployeeForSave(db, doc->m_nEmpID);
    };
    // Two steps are handed to the set's save. One lets each existing page write its members into
    // the document and then checks the course's status; the other holds the course and the
    // employee. Either answers false to refuse.
    const bool saved = doc->m_placeSet.SaveRecord(
        QStringLiteral("UPDATE"),
        [this, doc] {
            // Slots are null for the pages a window was built without.
            for (CBasePage* p : m_pages)
                if (p)
                    p->PageToRecord();
            return !ScheduledOnACancelledCourse(*doc);
        },
        hold);
    if (!saved)
        return false;
    // Reached only after a successful save, so a refused one leaves the document marked as
    // modified and the typed values in place.
    doc->SetModifiedFlag(false);
    // Windows that are not open are not found and need no refresh.
    if (CEmpDoc* employee = FindOpenEmployeeDoc(doc->m_nEmpID))
        employee->RefreshCourseBookings();
    if (CCourseDoc* course = FindOpenCourseDoc(doc->m_nCourseID))
        course->RefreshDelegates();
    return true;
}

// The window closes only once the record is stored; after a refusal it stays open for correction.
void CPlaceView::OnSave()
{
    if (SaveRecord())
        OnCloseButton(this);
}
