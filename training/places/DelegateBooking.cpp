#include "DelegateBooking.h"

#include "AbsenceSet.h"
#include "BaseSet.h"
#include "Database.h"
#include "DBException.h"
#include "DateClash.h"
#include "DelegatePlaceSet.h"
#include "EmpDoc.h"
#include "EmpNameSet.h"
#include "EmpRecordWindows.h"
#include "ExecuteStatement.h"
#include "KybApp.h"
#include "MessageBox.h"
#include "NewRowStore.h"
#include "Resources.h"
#include "SavePause.h"
#include "SqlText.h"
#include "SystemParameters.h"
#include "TotalSets.h"

namespace {

void RefreshEmployeeBookings(long empId)
{
    if (CEmpDoc* doc = FindOpenEmployeeDoc(empId))
        doc->RefreshCourseBookings();
}

// Whether the course holds a place of the employee, of any status; true also when the places
// cannot be read (the error has been shown), so that nothing is booked blindly.
bool AlreadyBooked(long empId, long courseId)
{
    CDelegatePlaceSet places;
    if (!OpenSet(QStringLiteral("SELECT [DiariedCourseID], [EmployeeID], [Status] FROM [DelegatePlace] "
                                "WHERE [EmployeeID] = %1 AND [DiariedCourseID] = %2")
                     .arg(empId)
                     .arg(courseId),
                 &places, CRecordset::snapshot, CRecordset::readOnly))
        return true;
    if (places.IsEOF())
        return false;
    AfxMessageBox(LoadResString(188), MB_OK);
    return true;
}

// Asks when a further place would take the course over its maximum; true when the booking
// must stop.
bool OverMaximumRefused(const CourseForBooking& course)
{
    if (course.maximumPlaces == 0)
        return false;
    const long places = CountRows(QStringLiteral("[DelegatePlace] WHERE [DiariedCourseID] = %1").arg(course.id));
    if (places < 0)
        return true;
    return places + 1 > course.maximumPlaces &&
           AfxMessageBox(LoadResString(233), MB_OKCANCEL) == IDCANCEL;
}

// Stores the place with its standard actions in one transaction; false when the place was
// refused (shown, rolled back).
bool StorePlace(const CourseForBooking& course, long empId)
{
    CEmpNameSet employee;
    if (!OpenSet(QStringLiteral("Employee WHERE empid = %1").arg(empId), &employee, CRecordset::snapshot,
                 CRecordset::readOnly))
        return false;
    if (employee.IsEOF()) {
        AfxMessageBox(LoadResString(314), MB_OK);
        return false;
    }
    CDelegatePlaceSet place;
    if (!OpenSet(QStringLiteral("[DelegatePlace] WHERE [DiariedCourseID] = %1 AND [EmployeeID] = %2")
                     .arg(course.id)
                     .arg(empId),
                 &place))
        return false;
    const bool ownTransaction = place.BeginTrans();
    PauseBeforeWrite();
    place.AddNew();
    place.m_EmployeeID = employee.m_empid;
    place.m_DiariedCourseID = course.id;
    place.m_Status = course.status;
    bool rowRefused = false;
    if (!place.UpdateAndCreateActions(&rowRefused)) {
        // A refused action statement fails the whole transaction, so the place cannot be kept
        // without its actions: nothing is stored, and the message says so.
        const QString refusal = rowRefused ? place.StoreRefusal()
                                           : StandardActionsRefusal(
                                                 QStringLiteral("this delegate has not been booked"), place.StoreRefusal());
        if (!refusal.isEmpty())
            AfxMessageBox(refusal, MB_OK | MB_ICONEXCLAMATION);
        if (place.GetEditMode() != CRecordset::noMode)
            place.CancelUpdate();
        if (ownTransaction)
            place.m_pDatabase->Rollback();
        return false;
    }
    return !ownTransaction || place.CommitTrans();
}

} // namespace

bool SameCourseBookingRefused(long empId, const QString& courseCode, long courseId)
{
    CDelegatePlaceSet places(nullptr, false, false, true);
    if (!OpenSet(QStringLiteral("SELECT [DelegatePlace].[DiariedCourseID], [DelegatePlace].[EmployeeID], "
                                "[DelegatePlace].[Status], [DiariedCourse].[StartDate], [DiariedCourse].[CourseCode], "
                                "[DiariedCourse].[Duration], [DiariedCourse].[Internal] FROM [DelegatePlace], "
                                "[DiariedCourse] WHERE [DelegatePlace].[DiariedCourseID] = "
                                "[DiariedCourse].[DiariedCourseID] AND [DelegatePlace].[EmployeeID] = %1 AND "
                                "[DiariedCourse].[CourseCode] = '%2' AND [DiariedCourse].[DiariedCourseID] <> %3")
                     .arg(empId)
                     .arg(EscapeSqlQuotes(courseCode))
                     .arg(courseId),
                 &places, CRecordset::snapshot, CRecordset::readOnly))
        return true;
    if (places.IsEOF())
        return false;
    return AfxMessageBox(QStringLiteral("This employee has already been booked on this course on a different "
                                        "date. Do you wish to continue?"),
                         MB_YESNO | MB_ICONQUESTION) != IDYES;
}

bool BookingDateClashRefused(long empId, const QString& start, const QString& end)
{
    bool failed = false;
    const bool course = HasCourseBookingClash(empId, start, end, QString(), &failed);
    const bool holiday = !failed && HolidayOverlaps(empId, start, end, QString(), &failed);
    const bool absence = !failed && AbsenceOverlaps(empId, start, end, QString(), &failed);
    if (failed)
        return true;
    const int clashes = int(course) + int(holiday) + int(absence);
    if (clashes == 0)
        return false;
    QString text;
    if (clashes == 1)
        text = QStringLiteral("There is already a") +
               (course ? QStringLiteral(" training course ")
                       : holiday ? QStringLiteral(" holiday ") : QStringLiteral("n absence ")) +
               QStringLiteral("within this date range for this employee.");
    else if (course)
        text = QStringLiteral("There are already training and ") +
               (holiday ? QStringLiteral("holiday ") : QStringLiteral("absence ")) +
               QStringLiteral("records within this date range for this employee.");
    else
        text = QStringLiteral("There are already holiday and absence records with this date range.");
    text += QStringLiteral(" Do you wish to continue adding this record?");
    return AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDNO;
}

bool StoreDelegatePlace(const CourseForBooking& course, long empId)
{
    return StorePlace(course, empId);
}

long BookDelegate(const CourseForBooking& course, const std::function<long()>& pickEmployee)
{
    if (course.status == LoadResString(284)) {
        AfxMessageBox(LoadResString(203), MB_OK);
        return 0;
    }
    const long empId = pickEmployee();
    if (empId == 0 || AlreadyBooked(empId, course.id) || SameCourseBookingRefused(empId, course.code, course.id) ||
        BookingDateClashRefused(empId, course.start, course.end))
        return 0;
    const int warningDays = GetSystemParameters().m_AbsenceCourseWarning;
    if (HasOpenEndedAbsenceWithin(empId, course.start, warningDays))
        AfxMessageBox(QStringLiteral("The employee has an open ended absence starting less than %1 days before the "
                                     "end of the course.")
                          .arg(warningDays),
                      MB_OK);
    if (OverMaximumRefused(course))
        return 0;
    const bool stored = StorePlace(course, empId);
    RefreshEmployeeBookings(empId);
    return stored ? empId : 0;
}

bool RemoveDelegate(long courseId, long empId)
{
    CDatabase* db = CKybApp::instance()->GetDatabase(false);
    const bool ownTransaction = db && !db->InTransaction() && db->BeginTrans();
    const QString place = QStringLiteral(" WHERE DiariedCourseID = %1 AND EmployeeID = %2").arg(courseId).arg(empId);
    const bool removed = ExecuteStatement(QStringLiteral("DELETE FROM DelegatePlace") + place) &&
                         ExecuteStatement(QStringLiteral("DELETE FROM DelegatePlace_Cost") + place) &&
                         ExecuteStatement(QStringLiteral("DELETE FROM DelegatePlace_DelegateAction") + place);
    if (!ownTransaction)
        return removed;
    if (!removed) {
        db->Rollback();
        return false;
    }
    try {
        return db->CommitTrans();
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
}
