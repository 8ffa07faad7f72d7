/*
 * Lists an employee's course places by status and lets the user add, create, remove and open them.
 * FillCourseList turns the ticked boxes into a query, and AddRow keeps the course's id with each
 * row, from which SelectedCourse feeds Delete and Details. Booking rules and storage are left to
 * the DelegateBooking functions; the handlers here gather the input, then bring the list up to
 * date, and Add and Delete also refresh the course's window if it is open. An employee id of 0 or
 * a read-only page stops Add, New and Delete before anything is asked.
 */
#include "EmpPageTrainingTABS.h"

#include "BaseSet.h"
#include "CourseChanges.h"
#include "CourseDoc.h"
#include "CourseLookupDlg.h"
#include "CourseRecordWindows.h"
#include "DelegateBooking.h"
#include "DelegatePlaceSet.h"
#include "DiariedCourseSet.h"
#include "DiaryNewCourseModal.h"
#include "EmpDoc.h"
#include "Exchange.h"
#include "MessageBox.h"
#include "PlaceRecordWindows.h"
#include "Resources.h"
#include "TrainingIds.h"
#include "TypedListCtrl.h"
#include "WaitCursor.h"

#include <QStringList>

namespace {

constexpr int IDS_TRAINING = 331;

// The stored course as a booking needs it; false (the error or string 254 shown) when it
// cannot be read or is gone.
bool ReadCourse(long courseId, CourseForBooking* course)
{
    // The stored maximum fills both the shown and the stored field: a stored 12 gives 12 and 12,
    // so the booking sees no unsaved change of the maximum.
    CDiariedCourseSet set;
    if (!OpenSet(QStringLiteral("DiariedCourse WHERE DiariedCourseID = %1").arg(courseId), &set,
                 CRecordset::snapshot, CRecordset::readOnly))
        return false;
    if (set.IsEOF()) {
        AfxMessageBox(LoadResString(IDS_COURSE_GONE), MB_OK);
        return false;
    }
    *course = {courseId,      set.m_CourseCode,      set.m_StartDate,      set.m_EndDate,
               set.m_Status, set.m_MaximumPlaces, set.m_MaximumPlaces};
    return true;
}

void RefreshCourseWindow(long courseId)
{
    if (CCourseDoc* course = FindOpenCourseDoc(courseId))
        course->RefreshDelegates();
}

} // namespace

CEmpPageTrainingTABS::CEmpPageTrainingTABS() : CBasePage(IDD)
{
    SetCaption(LoadResString(IDS_TRAINING));
    // The three boxes share one handler, because any change means reading all three again and
    // refilling the list.
    for (int id : {int(IDC_CANCELLED), int(IDC_SCHEDULED), int(IDC_COMPLETED)})
        OnCommand(id, &CEmpPageTrainingTABS::OnShowStatus);
    OnCommand(IDC_NEW, &CEmpPageTrainingTABS::OnNew);
    OnCommand(IDC_ADD, &CEmpPageTrainingTABS::OnAdd);
    OnCommand(IDC_DELETE, &CEmpPageTrainingTABS::OnDelete);
    OnCommand(IDC_EDIT, &CEmpPageTrainingTABS::OnDetails);
}

CTypedListCtrl* CEmpPageTrainingTABS::List() const
{
    return GetDlgItem<CTypedListCtrl>(IDC_LIST);
}

long CEmpPageTrainingTABS::EmployeeId() const
{
    const CEmpDoc* doc = EmpDocOf(this);
    // Without a document the id is 0, which the booking handlers take as no employee.
    return doc ? doc->m_nEmpID : 0;
}

bool CEmpPageTrainingTABS::OnInitDialog()
{
    const bool result = CBasePage::OnInitDialog();
    // Five columns, in the order AddRow fills as cells 0 to 4; a change here must be made there
    // too.
    List()->SetColumns(QStringLiteral("Date     ,Course         ,#R#Duration ,Int/Ext,Status ,"));
    m_bInitialised = true;
    return result;
}

bool CEmpPageTrainingTABS::OnSetActive()
{
    {
        CWaitCursor wait;
        FillCourseList(EmpDocOf(this));
    }
    return CBasePage::OnSetActive();
}

void CEmpPageTrainingTABS::DoDataExchange(CDataExchange* pDX)
{
    DDX_CheckBox(pDX, IDC_CANCELLED, m_bShowCancelled);
    DDX_CheckBox(pDX, IDC_SCHEDULED, m_bShowScheduled);
    DDX_CheckBox(pDX, IDC_COMPLETED, m_bShowCompleted);
}

void CEmpPageTrainingTABS::FillCourseList(CEmpDoc* doc)
{
    if (!IsCreated() || !doc)
        return;
    CTypedListCtrl* list = List();
    list->DeleteAllRows();
    // Brings the boxes into the three flags before they are tested below; without it the list
    // would follow the previous ticks.
    UpdateData(true);
    QStringList statuses;
    for (const auto& [shown, id] : {std::pair{m_bShowCancelled, IDS_CANCELLED}, std::pair{m_bShowCompleted, IDS_COMPLETED},
                                   std::pair{m_bShowScheduled, IDS_SCHEDULED}})
        if (shown)
            statuses << QStringLiteral("DelegatePlace.Status = '%1'").arg(LoadResString(id));
    // With no box ticked there is no status to ask for, and an empty pair of brackets would be
    // invalid SQL. The list stays empty, and the buttons are updated to match.
    if (statuses.isEmpty()) {
        UpdateButtons(list);
        return;
    }
    CDelegatePlaceSet places(nullptr, false, false, true);
    // The text can go on with AND because the course flag has already given the SELECT a WHERE.
    // For employee 7 with Completed and Scheduled ticked it adds EmployeeID = 7 AND (the one
    // status OR the other). The brackets matter: AND binds tighter than OR, so without them the
    // last status would bring in other employees' places.
    const QString sql = places.GetDefaultSQL() + QStringLiteral(" AND EmployeeID = %1 AND (").arg(doc->m_nEmpID) +
                        statuses.join(QStringLiteral(" OR ")) + QStringLiteral(") ORDER BY StartDate");
    if (FillList(sql, &places, list))
        list->SelectRow(0);
}

void CEmpPageTrainingTABS::AddRow(int index, CRecordset* recordset, const QString&)
{
    // The cast holds because FillCourseList gives FillList a CDelegatePlaceSet, opened with the
    // course columns used below.
    const auto* place = static_cast<CDelegatePlaceSet*>(recordset);
    CTypedListCtrl* list = List();
    list->SetTextCell(index, 0, place->m_StartDate, CTypedListCtrl::kDate);
    list->SetTextCell(index, 1, place->m_CourseCode);
    list->SetTextCell(index, 2, QString::number(place->m_Duration, 'f', 2));
    list->SetTextCell(index, 3, place->m_Internal ? QStringLiteral("Internal") : QStringLiteral("External"));
    list->SetTextCell(index, 4, place->m_Status);
    // The row carries the course's id, not the place's own key: with the page's employee it names
    // the place.
    list->SetRowData(index, quint32(place->m_DiariedCourseID));
}

void CEmpPageTrainingTABS::SetDesignMode(bool design)
{
    // The page is never designed: in design mode it shows no buttons at all.
    CBasePage::SetDesignMode(design);
    ShowDlgItem(IDC_DESIGNER, false);
    EnableDlgItem(IDC_DESIGNER, false);
    ShowDlgItem(IDC_NEW, !design);
    EnableDlgItem(IDC_NEW, !design && !IsReadOnly());
}

void CEmpPageTrainingTABS::UpdateButtons(CTypedListCtrl* list)
{
    CBasePage::UpdateButtons(list);
    // A read-only page does not open the place window either: it would offer changes.
    if (IsReadOnly())
        EnableDlgItem(IDC_EDIT, false);
}

long CEmpPageTrainingTABS::SelectedCourse() const
{
    const int row = List()->GetSelectedRow();
    if (row < 0) {
        AfxMessageBox(LoadResString(IDS_SELECT_A_LINE), MB_OK);
        return -1;
    }
    return long(List()->GetRowData(row));
}

void CEmpPageTrainingTABS::OnShowStatus()
{
    CWaitCursor wait;
    FillCourseList(EmpDocOf(this));
}

void CEmpPageTrainingTABS::OnAdd()
{
    const long empId = EmployeeId();
    if (empId == 0 || IsReadOnly())
        return;
    CCourseLookupDlg lookup(this);
    if (lookup.DoModal() != IDOK)
        return;
    CourseForBooking course;
    if (!ReadCourse(lookup.GetSelectedCourseID(), &course))
        return;
    // The booking is for the course as the lookup showed it, status included.
    course.status = lookup.GetSelectedStatus();
    // The same checks in the same order as booking from the course's own window.
    if (BookDelegate(course, [empId] { return empId; }) == 0)
        return;
    // A completed course ticks Completed, any other status Scheduled, so that the filter does not
    // hide the new place. The tick comes before OnShowStatus, which reads the boxes back.
    CheckDlgButton(course.status == LoadResString(IDS_COMPLETED) ? IDC_COMPLETED : IDC_SCHEDULED, 1);
    OnShowStatus();
    RefreshCourseWindow(course.id);
}

void CEmpPageTrainingTABS::OnNew()
{
    const long empId = EmployeeId();
    if (empId == 0 || IsReadOnly())
        return;
    long courseId = 0;
    if (DiaryNewCourseModal(&courseId, this) != 1)
        return;
    // The course was diaried for this booking alone: whatever refuses the booking (the
    // question, the course gone, the employee deleted by another user, an action the
    // database refused) takes the course and its actions away again.
    CourseForBooking course;
    bool sameCodeAsked = false;
    // The question is asked only once the course has been read, and the place is stored only if
    // neither step failed. sameCodeAsked carries a Yes on to StoreDelegatePlace, whose own check
    // would otherwise refuse the second place of that code.
    bool booked = ReadCourse(courseId, &course) &&
                  !SameCourseBookingRefused(empId, course.code, courseId, &sameCodeAsked);
    if (booked) {
        course.status = LoadResString(IDS_SCHEDULED);
        booked = StoreDelegatePlace(course, empId, sameCodeAsked);
    }
    if (!booked) {
        RemoveNewCourse(courseId);
        return;
    }
    OnShowStatus();
}

void CEmpPageTrainingTABS::OnDelete()
{
    CWaitCursor wait;
    const long empId = EmployeeId();
    if (empId == 0 || IsReadOnly())
        return;
    const long courseId = SelectedCourse();
    if (courseId < 0)
        return;
    // Kept now because the row number is needed after the removal, to delete the line and choose
    // its neighbour.
    const int row = List()->GetSelectedRow();
    if (IsPlaceRecordOpen(courseId, empId)) {
        AfxMessageBox(LoadResString(IDS_PLACE_OPEN), MB_OK);
        return;
    }
    // RemoveDelegate runs only after a Yes; if it fails, the line stays in the list.
    if (AfxMessageBox(LoadResString(IDS_REMOVE_DELEGATE), MB_YESNO | MB_ICONEXCLAMATION) != IDYES ||
        !RemoveDelegate(courseId, empId))
        return;
    RefreshCourseWindow(courseId);
    List()->DeleteRow(row);
    UpdateButtons(List());
    // Moves to the line above: after deleting row 3, row 2 is selected, and after row 0 the new
    // first row.
    List()->SelectRow(qMax(0, row - 1));
}

void CEmpPageTrainingTABS::OnDetails()
{
    // A double-click on a read-only page asks for Details too.
    if (QWidget* details = GetDlgItem(IDC_EDIT); !details || !details->isEnabled())
        return;
    const long courseId = SelectedCourse();
    if (courseId >= 0)
        OpenPlaceRecord(courseId, EmployeeId());
}
