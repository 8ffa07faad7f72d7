#include "DelegateBooking.h"

#include "AbsenceSet.h"
#include "BaseSet.h"
#include "BeginSave.h"
#include "CourseHold.h"
#include "DBException.h"
#include "Database.h"
#include "DateClash.h"
#include "DateFunctions.h"
#include "DelegatePlaceSet.h"
#include "EmpDoc.h"
#include "EmpRecordWindows.h"
#include "EmployeeHold.h"
#include "ExecuteStatement.h"
#include "KybApp.h"
#include "MessageBox.h"
#include "NewRowStore.h"
#include "OdbcStatement.h"
#include "Resources.h"
#include "SavePause.h"
#include "SystemParameters.h"
#include "TotalSets.h"
#include "WaitCursor.h"

#include <optional>

namespace {

void RefreshEmployeeBookings(long empId)
{
    if (CEmpDoc* doc = FindOpenEmployeeDoc(empId))
        doc->RefreshCourseBookings();
}

// The kinds of record a course's dates may clash with.
enum : unsigned
{
    kCourseClash = 1,
    kHolidayClash = 2,
    kAbsenceClash = 4,
    kAnyClash = kCourseClash | kHolidayClash | kAbsenceClash
};

// What the booking rules find in the rows of the employee and the course: each is a refusal
// or a question.
struct BookingFindings
{
    bool cancelled = false;
    bool booked = false; // a place on this course, of any status
    bool sameCode = false;
    unsigned clashes = 0;
    bool overMaximum = false;
    QString leftOn; // the stored leaving date of a leaver the course starts after, else empty
};

long SameCodePlaces(long empId, const QString& courseCode, long courseId)
{
    return CountRows(QStringLiteral("[DelegatePlace] INNER JOIN [DiariedCourse] ON [DelegatePlace].[DiariedCourseID] = "
                                    "[DiariedCourse].[DiariedCourseID] WHERE [DelegatePlace].[EmployeeID] = %1 AND "
                                    "[DiariedCourse].[CourseCode] = ? AND [DiariedCourse].[DiariedCourseID] <> %2")
                         .arg(empId)
                         .arg(courseId),
                     {courseCode});
}

// The course as stored now, with the maximum the rules count against: the one the window
// shows when the user changed it and another user has not (the stored one still as the window
// read it), else the stored one. False when the course is gone. Throws CDBException.
bool StoredCourse(CDatabase& db, const CourseForBooking& window, CourseForBooking* now)
{
    OdbcStatement st(db);
    st.prepare(db.rewrite(QStringLiteral("SELECT [CourseCode], [StartDate], [EndDate], [Status], [MaximumPlaces] FROM "
                                         "[DiariedCourse] WHERE [DiariedCourseID] = ?")));
    st.bindParameters({qlonglong(window.id)});
    st.execute();
    if (!st.fetch())
        return false;
    const int stored = st.getText(5).toInt();
    *now = {window.id,
            st.getText(1),
            QDateToStoredDate(StoredDateToQDate(st.getText(2))),
            QDateToStoredDate(StoredDateToQDate(st.getText(3))),
            st.getText(4),
            stored == window.storedMaximumPlaces ? window.maximumPlaces : stored,
            stored};
    return true;
}

// The stored leaving date of a leaver who left before the course starts (a record of his
// may not lie after it; the same day passes), else empty. Throws CDBException.
QString LeftBeforeCourse(CDatabase& db, long empId, const QString& courseStart)
{
    OdbcStatement st(db);
    st.prepare(db.rewrite(QStringLiteral("SELECT [dateleft] FROM [Employee] WHERE [empid] = ? AND [left] = TRUE")));
    st.bindParameters({qlonglong(empId)});
    st.execute();
    if (!st.fetch())
        return {};
    const QDate left = StoredDateToQDate(st.getText(1));
    return left.isValid() && StoredDateToQDate(courseStart) > left ? QDateToStoredDate(left) : QString();
}

QString LeaverRefusal(const QString& leftOn)
{
    return QStringLiteral("This employee left on %1, before this course starts, and cannot be booked onto it.")
        .arg(StoredDateToDisplay(leftOn));
}

// Whether the course's dates or maximum differ between two readings.
bool CourseMoved(const CourseForBooking& asked, const CourseForBooking& now)
{
    return asked.start != now.start || asked.end != now.end || asked.maximumPlaces != now.maximumPlaces;
}

// Reads what the rules find, without a word to the user; false when a query could not run
// (its error has been shown), so that nothing is booked unchecked.
bool FindBookingRules(const CourseForBooking& course, long empId, BookingFindings* found)
{
    const long cancelled = CountRows(
        QStringLiteral("[DiariedCourse] WHERE [DiariedCourseID] = %1 AND [Status] = ?").arg(course.id),
        {LoadResString(284)});
    const long booked = cancelled < 0 ? -1
                                      : CountRows(QStringLiteral("[DelegatePlace] WHERE [EmployeeID] = %1 AND "
                                                                 "[DiariedCourseID] = %2")
                                                      .arg(empId)
                                                      .arg(course.id));
    const long sameCode = booked < 0 ? -1 : SameCodePlaces(empId, course.code, course.id);
    bool failed = sameCode < 0;
    *found = {};
    found->cancelled = cancelled > 0 || course.status == LoadResString(284);
    found->booked = booked > 0;
    found->sameCode = sameCode > 0;
    if (!failed && HasCourseBookingClash(empId, course.start, course.end, QString(), &failed))
        found->clashes |= kCourseClash;
    if (!failed && HolidayOverlaps(empId, course.start, course.end, QString(), &failed))
        found->clashes |= kHolidayClash;
    if (!failed && AbsenceOverlaps(empId, course.start, course.end, QString(), &failed))
        found->clashes |= kAbsenceClash;
    if (failed)
        return false;
    try {
        found->leftOn = LeftBeforeCourse(*CKybApp::instance()->GetDatabase(false), empId, course.start);
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (course.maximumPlaces == 0)
        return true;
    const long places = CountRows(QStringLiteral("[DelegatePlace] WHERE [DiariedCourseID] = %1").arg(course.id));
    found->overMaximum = places + 1 > course.maximumPlaces;
    return places >= 0;
}

bool SameCodeQuestionRefused()
{
    return AfxMessageBox(QStringLiteral("This employee has already been booked on this course on a different "
                                        "date. Do you wish to continue?"),
                         MB_YESNO | MB_ICONQUESTION) != IDYES;
}

// Asks before booking an employee whose courses, holidays or absences overlap the course;
// true when the booking must stop.
bool DateClashRefused(unsigned clashes)
{
    const bool course = clashes & kCourseClash;
    const bool holiday = clashes & kHolidayClash;
    const int count = int(course) + int(holiday) + int(bool(clashes & kAbsenceClash));
    QString text;
    if (count == 1)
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

// Under the hold: the refusal of a booking whose rules the rows now break beyond what the
// user let pass when asked (another user's save since), empty when it may be stored. Nothing
// is shown: the caller shows it once the transaction is over.
QString RefusalUnderHold(const CourseForBooking& asked, const CourseForBooking& course, long empId,
                         const BookingFindings& accepted)
{
    BookingFindings now;
    if (!FindBookingRules(course, empId, &now))
        return QStringLiteral("The booking could not be checked, so it has not been stored.");
    if (now.cancelled)
        return LoadResString(203);
    // The place takes the course's status: one another user gave the course while the
    // questions stood (the reminder's "Completed") is a status nobody chose for it.
    if (course.status != asked.status)
        return QStringLiteral("Another user has changed this course's status to %1 since the booking was checked. "
                              "Nothing has been stored: please book again.")
            .arg(course.status);
    if (now.booked)
        return LoadResString(188);
    if (!now.leftOn.isEmpty())
        return LeaverRefusal(now.leftOn);
    if ((now.sameCode && !accepted.sameCode) || (now.clashes & ~accepted.clashes) ||
        (now.overMaximum && !accepted.overMaximum))
        return CourseMoved(asked, course)
                   ? QStringLiteral("Another user has rescheduled this course or changed its maximum places since "
                                    "the booking was checked. Nothing has been stored: please book again.")
                   : QStringLiteral("Another user has changed this employee's courses, holidays or absences, or "
                                    "this course's places, since the booking was checked. Nothing has been stored: "
                                    "please book again.");
    return {};
}

// Stores the place with its standard actions in one transaction that first holds the course,
// then the employee, and checks the rules again on the course as stored then; false when the
// place was refused (shown once rolled back). asked: the course as the rules were asked on.
bool StorePlace(const CourseForBooking& asked, long empId, const BookingFindings& accepted)
{
    CourseForBooking course = asked;
    CDelegatePlaceSet place;
    if (!OpenSet(QStringLiteral("[DelegatePlace] WHERE [DiariedCourseID] = %1 AND [EmployeeID] = %2")
                     .arg(course.id)
                     .arg(empId),
                 &place))
        return false;
    // A box of the reads under the hold (a query the database refused) waits for the rollback.
    const CMessagesAfterSave messagesAfter;
    bool ownTransaction = false;
    if (!JoinOrBeginSave(*place.m_pDatabase, &ownTransaction))
        return false;
    // What refused the booking, shown once the transaction is over; empty for a refusal shown
    // already (the read that failed).
    std::optional<QString> refusal;
    try {
        const CWaitCursor wait; // another user's save can keep the hold waiting
        if (!HoldCourse(*place.m_pDatabase, asked.id) || !StoredCourse(*place.m_pDatabase, asked, &course))
            refusal = CourseDeletedMessage();
        else if (!HoldEmployee(*place.m_pDatabase, empId))
            refusal = EmployeeDeletedMessage();
        else if (const QString changed = RefusalUnderHold(asked, course, empId, accepted); !changed.isEmpty())
            refusal = changed;
    } catch (const CDBException& e) {
        refusal = e.m_strError;
    }
    if (!refusal) {
        PauseBeforeWrite();
        place.AddNew();
        place.m_EmployeeID = empId;
        place.m_DiariedCourseID = course.id;
        place.m_Status = course.status; // the course's as held, not as the window read it
        bool rowRefused = false;
        if (!place.UpdateAndCreateActions(&rowRefused)) {
            // A refused action statement fails the whole transaction, so the place cannot be
            // kept without its actions: nothing is stored, and the message says so.
            refusal = rowRefused ? place.StoreRefusal()
                                 : StandardActionsRefusal(QStringLiteral("this delegate has not been booked"),
                                                          place.StoreRefusal());
            if (place.GetEditMode() != CRecordset::noMode)
                place.CancelUpdate();
        }
    }
    if (!refusal)
        return !ownTransaction || place.CommitTrans();
    if (ownTransaction && place.m_pDatabase->InTransaction())
        place.m_pDatabase->Rollback();
    if (!refusal->isEmpty())
        AfxMessageBox(*refusal, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

} // namespace

bool SameCourseBookingRefused(long empId, const QString& courseCode, long courseId, bool* asked)
{
    const long places = SameCodePlaces(empId, courseCode, courseId);
    if (asked)
        *asked = places > 0;
    if (places < 0)
        return true;
    return places > 0 && SameCodeQuestionRefused();
}

bool StoreDelegatePlace(const CourseForBooking& course, long empId, bool sameCodeAsked)
{
    // The road that books onto a course diaried for the booking asks only about the same
    // code elsewhere: the other rules are not its own.
    BookingFindings accepted;
    accepted.sameCode = sameCodeAsked;
    accepted.clashes = kAnyClash;
    accepted.overMaximum = true;
    return StorePlace(course, empId, accepted);
}

long BookDelegate(const CourseForBooking& window, const std::function<long()>& pickEmployee)
{
    if (window.status == LoadResString(284)) {
        AfxMessageBox(LoadResString(203), MB_OK);
        return 0;
    }
    const long empId = pickEmployee();
    if (empId == 0)
        return 0;
    // The questions are asked on the course as stored now, not as the window read it.
    CourseForBooking course = window;
    try {
        if (!StoredCourse(*CKybApp::instance()->GetDatabase(false), window, &course)) {
            AfxMessageBox(CourseDeletedMessage(), MB_OK | MB_ICONEXCLAMATION);
            return 0;
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    // The place takes the course's status: one another user gave the course since the window
    // read it (the reminder's "Completed") is not the course the user chose to book on. A
    // cancelled one is refused below in the booking's own words.
    if (course.status != window.status && course.status != LoadResString(284)) {
        AfxMessageBox(QStringLiteral("Another user has changed this course's status to %1 since it was read. Nothing "
                                     "has been stored: please book again.")
                          .arg(course.status),
                      MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    // Every question is asked before the hold, and the rules are checked again under it.
    BookingFindings found;
    if (!FindBookingRules(course, empId, &found))
        return 0;
    if (found.cancelled) {
        AfxMessageBox(LoadResString(203), MB_OK);
        return 0;
    }
    if (found.booked) {
        AfxMessageBox(LoadResString(188), MB_OK);
        return 0;
    }
    if (!found.leftOn.isEmpty()) {
        AfxMessageBox(LeaverRefusal(found.leftOn), MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    if ((found.sameCode && SameCodeQuestionRefused()) || (found.clashes != 0 && DateClashRefused(found.clashes)))
        return 0;
    const int warningDays = GetSystemParameters().m_AbsenceCourseWarning;
    if (HasOpenEndedAbsenceWithin(empId, course.start, warningDays))
        AfxMessageBox(QStringLiteral("The employee has an open ended absence starting less than %1 days before the "
                                     "end of the course.")
                          .arg(warningDays),
                      MB_OK);
    if (found.overMaximum && AfxMessageBox(LoadResString(233), MB_OKCANCEL) == IDCANCEL)
        return 0;
    const bool stored = StorePlace(course, empId, found);
    RefreshEmployeeBookings(empId);
    return stored ? empId : 0;
}

bool RemoveDelegate(long courseId, long empId)
{
    // A refusal inside the transaction is shown once it is over.
    const CMessagesAfterSave messagesAfter;
    CDatabase* db = CKybApp::instance()->GetDatabase(false);
    bool ownTransaction = false;
    if (!db || !JoinOrBeginSave(*db, &ownTransaction))
        return false;
    const QString place = QStringLiteral(" WHERE DiariedCourseID = %1 AND EmployeeID = %2").arg(courseId).arg(empId);
    // The course, then the delegate, as a booking holds them. A course or an employee another
    // user deleted meanwhile took the place with it: the removal says so and writes nothing.
    QString gone;
    try {
        if (db && db->InTransaction()) {
            if (!HoldCourse(*db, courseId))
                gone = CourseDeletedMessage();
            else if (!HoldEmployee(*db, empId))
                gone = EmployeeDeletedMessage();
        }
    } catch (const CDBException& e) {
        gone = e.m_strError;
    }
    if (!gone.isEmpty()) {
        if (ownTransaction)
            db->Rollback();
        AfxMessageBox(gone, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    const bool removed = ExecuteStatement(QStringLiteral("DELETE FROM DelegatePlace") + place) &&
                         ExecuteStatement(QStringLiteral("DELETE FROM DelegatePlace_Cost") + place) &&
                         ExecuteStatement(QStringLiteral("DELETE FROM DelegatePlace_DelegateAction") + place);
    if (!ownTransaction)
        return removed;
    if (!removed) {
        db->Rollback();
        return false;
    }
    return CommitOrShowRefusal(*db);
}
