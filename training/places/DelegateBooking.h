#pragma once

#include <QString>
#include <functional>

// Booking an employee on a diaried course and taking him off it again: the rules of the
// course window's Delegates page, shared with the employee's Training page.

// What a booking needs of the course: its row as the window read it and the maximum places
// the course window shows now (saved or not; 0 for no maximum). The rules are checked on the
// course as stored when they are checked (another user may have rescheduled it); only the
// maximum the user changed and has not saved yet (shown unlike storedMaximumPlaces, the
// maximum as read) is the window's.
struct CourseForBooking
{
    long id = 0;
    QString code;
    QString start; // stored date texts
    QString end;
    QString status;
    int maximumPlaces = 0;
    int storedMaximumPlaces = 0;
};

// Asks before booking an employee who holds a place on another diaried course of the same
// code; true when the booking must stop (the answer was No, or the places cannot be read).
// asked, when given, tells whether there was such a place (and the answer was Yes).
bool SameCourseBookingRefused(long empId, const QString& courseCode, long courseId, bool* asked = nullptr);

// Books the employee chosen by pickEmployee (0: none) on the course, checking in order:
// course cancelled (before the choice), already booked, same course code on another date,
// date clashes with his courses, holidays and absences, an open-ended absence (a notice only)
// and the maximum places; a course whose stored status is not the one given (the window's,
// another user having changed it since) is refused in words before any question. Every
// question is asked first; then one transaction holds the course and the employee (in that
// order, as every save does), checks the rules again without asking, and stores the place
// with the course's status and the standard delegate actions of its code. A rule another
// user's save has broken since the user was asked refuses the booking, in words once the
// transaction is over. Returns the employee booked, 0 when nothing was stored. An open record
// window of the employee refreshes its bookings.
long BookDelegate(const CourseForBooking& course, const std::function<long()>& pickEmployee);

// Stores the employee's place on a course diaried for the booking, with the course's status
// and the standard delegate actions of its code, in one transaction that holds the course and
// the employee and checks again that he has no place on it nor, unless sameCodeAsked (the
// user was asked and answered Yes), a place on another course of its code. False when the
// place was refused (shown once rolled back).
bool StoreDelegatePlace(const CourseForBooking& course, long empId, bool sameCodeAsked);

// Takes the employee off the course with the place's costs and delegate actions, in one
// transaction; a refusal is shown and keeps everything. False when nothing was removed.
// Does not ask: the caller has asked and checked the place window.
bool RemoveDelegate(long courseId, long empId);
