/*
 * Lists the employees booked on one course and lets the user add, open or remove a booking. Each
 * row carries its employee's ID as row data, which together with the document's course ID
 * identifies the place. The rows are as old as the last refill, so Details and Delete look for the
 * place in the database before acting on it. Booking and removal themselves are done by
 * BookDelegate and RemoveDelegate; the page then brings its list into line with the outcome.
 */
#include "CourseDelegatesPage.h"

#include "CourseDoc.h"
#include "CourseHold.h"
#include "CourseMainPage.h"
#include "CourseRecordWindows.h"
#include "CourseView.h"
#include "DelegateBooking.h"
#include "DelegatePlaceSet.h"
#include "EmpDoc.h"
#include "EmpRecordWindows.h"
#include "EmployeeHold.h"
#include "EmpSelectSheet.h"
#include "MessageBox.h"
#include "PlaceRecordWindows.h"
#include "Resources.h"
#include "TotalSets.h"
#include "TrainingIds.h"
#include "TypedListCtrl.h"

namespace {

constexpr int IDS_NO_LONGER_AVAILABLE = 314;

bool PlaceExists(long courseId, long empId)
{
    return CountRows(QStringLiteral("[DelegatePlace] WHERE [DiariedCourseID] = %1 AND [EmployeeID] = %2")
                         .arg(courseId)
                         .arg(empId)) > 0;
}

} // namespace

CCourseDelegatesPage::CCourseDelegatesPage() : CRecordWindowPage(IDD)
{
    SetCaption(QStringLiteral("Delegates"));
    OnCommand(IDC_ADD, &CCourseDelegatesPage::OnAdd);
    OnCommand(IDC_EDIT, &CCourseDelegatesPage::OnDetails);
    OnCommand(IDC_DELETE, &CCourseDelegatesPage::OnDelete);
}

CTypedListCtrl* CCourseDelegatesPage::List() const
{
    return GetDlgItem<CTypedListCtrl>(IDC_LIST);
}

long CCourseDelegatesPage::CourseId() const
{
    const CCourseDoc* doc = CourseDocOf(this);
    return doc ? doc->m_nCourseID : 0;
}

bool CCourseDelegatesPage::OnInitDialog()
{
    CRecordWindowPage::OnInitDialog();
    List()->SetColumns(QStringLiteral("Employee ID, Employee Name            ,Status,"));
    m_bInitialised = true;
    return true;
}

bool CCourseDelegatesPage::OnSetActive()
{
    // The list is read afresh at each activation. When that fails, false is returned without
    // calling the base class.
    return FillDelegateList() && CRecordWindowPage::OnSetActive();
}

bool CCourseDelegatesPage::FillDelegateList()
{
    CDelegatePlaceSet set(nullptr, false, true);
    // The join on Employee also means that a place without a matching employee row is not listed.
    const bool filled =
        FillList(QStringLiteral("SELECT [DelegatePlace].[DiariedCourseID], [DelegatePlace].[EmployeeID], "
                                "[DelegatePlace].[Status], [Employee].[Firstname], [Employee].[Surname] FROM "
                                "[DelegatePlace], [Employee] WHERE [DelegatePlace].[EmployeeID] = [Employee].[empid] "
                                "AND [DelegatePlace].[DiariedCourseID] = %1 ORDER BY [DelegatePlace].[EmployeeID]")
                     .arg(CourseId()),
                 &set, List());
    List()->SelectRow(0);
    UpdateButtons(List());
    return filled;
}

void CCourseDelegatesPage::AddRow(int index, CRecordset* recordset, const QString&)
{
    // The cast is unchecked; it holds because FillDelegateList hands FillList a CDelegatePlaceSet.
    auto* set = static_cast<CDelegatePlaceSet*>(recordset);
    CTypedListCtrl* list = List();
    list->SetTextCell(index, 0, QString::number(set->m_EmployeeID));
    list->SetRowData(index, quint32(set->m_EmployeeID));
    list->SetTextCell(index, 1, set->m_Surname + QStringLiteral(", ") + set->m_FirstName);
    list->SetTextCell(index, 2, set->m_Status);
}

long CCourseDelegatesPage::SelectedEmployee() const
{
    // 0 stands for no selection, and the callers stop on it.
    const int row = SelectedRow(List());
    return row < 0 ? 0 : long(List()->GetRowData(row));
}

void CCourseDelegatesPage::OnAdd()
{
    CCourseDoc* doc = CourseDocOf(this);
    CCourseView* view = CourseViewOf(this);
    if (!doc || !view)
        return;
    const CDiariedCourseSet& course = doc->m_courseSet;
    // The booking is for the course as the window shows it, status included.
    auto* main = dynamic_cast<CCourseMainPage*>(view->GetPage(CCourseView::Main));
    // Both maximums go along, the one the view gives and the one in the course record. Without a
    // Main page the status falls back to the record's.
    const CourseForBooking booking{doc->m_nCourseID,
                                   course.m_CourseCode,
                                   course.m_StartDate,
                                   course.m_EndDate,
                                   main ? main->ShownStatus() : course.m_Status,
                                   view->MaximumPlaces(),
                                   course.m_MaximumPlaces};
    const long empId = BookDelegate(booking, [this] { return LookUpEmployeeId(this); });
    // Read again whatever came of it: a refusal may name another user's booking or status.
    FillDelegateList();
    if (empId == 0) {
        if (main)
            main->ShowStoredStatus();
        return;
    }
    // The refill has selected the first row. The new booking is found by its ID, as the order by
    // employee ID can put it anywhere in the list.
    for (int row = 0; row < List()->GetRowCount(); ++row)
        if (long(List()->GetRowData(row)) == empId)
            List()->SelectRow(row);
}

void CCourseDelegatesPage::OnDetails()
{
    const long empId = SelectedEmployee();
    if (empId == 0)
        return;
    // The place may have been removed since the list was filled, so no window is opened for it
    // then.
    if (!PlaceExists(CourseId(), empId)) {
        AfxMessageBox(LoadResString(IDS_NO_LONGER_AVAILABLE), MB_OK);
        return;
    }
    OpenPlaceRecord(CourseId(), empId);
}

void CCourseDelegatesPage::OnDelete()
{
    const long empId = SelectedEmployee();
    if (empId == 0)
        return;
    const int row = List()->GetSelectedRow();
    if (PlaceExists(CourseId(), empId)) {
        // Refused before the question is asked, so that an open place window is not left showing a
        // place that has been removed.
        if (IsPlaceRecordOpen(CourseId(), empId)) {
            AfxMessageBox(LoadResString(IDS_PLACE_OPEN), MB_OK);
            return;
        }
        // RemoveDelegate runs only after a Yes. A No or a failed removal leaves the row where it
        // is.
        if (AfxMessageBox(LoadResString(IDS_REMOVE_DELEGATE), MB_YESNO | MB_ICONEXCLAMATION) != IDYES ||
            !RemoveDelegate(CourseId(), empId))
            return;
        // An employee window that is open lists this booking too and has to read its bookings
        // again.
        if (CEmpDoc* employee = FindOpenEmployeeDoc(empId))
            employee->RefreshCourseBookings();
    } else {
        // Another user took the place off, or deleted the course or the employee with it: the
        // row the window showed goes, and the user is told why.
        const QString gone =
            CountRows(QStringLiteral("[DiariedCourse] WHERE [DiariedCourseID] = %1").arg(CourseId())) == 0
                ? CourseDeletedMessage()
            : CountRows(QStringLiteral("[Employee] WHERE [empid] = %1").arg(empId)) == 0
                ? EmployeeDeletedMessage()
                : QStringLiteral("This delegate place no longer exists.");
        AfxMessageBox(gone, MB_OK | MB_ICONEXCLAMATION);
    }
    // Both branches end here, with the place gone from the database. Only this row is taken out,
    // without a refill, and the one above is selected: after row 3 it is row 2, after row 0
    // qMax(0, -1) gives row 0 again.
    List()->DeleteRow(row);
    List()->SelectRow(qMax(0, row - 1));
    UpdateButtons(List());
}
