#pragma once

#include <QString>
#include <functional>

// Booking an employee on a diaried course and taking him off it again: the rules of the
// course window's Delegates page, shared with the employee's Training page.

// What a booking needs of the course: its stored row and the maximum places the course
// window shows now (saved or not; 0 for no maximum).
struct CourseForBooking
{
    long id = 0;
    QString code;
    QString start; // stored date texts
    QString end;
    QString status;
    int maximumPlaces = 0;
};

// Asks before booking an employee who holds a place on another diaried course of the same
// code; true when the booking must stop (the answer was No, or the places cannot be read).
bool SameCourseBookingRefused(long empId, const QString& courseCode, long courseId);

// Asks before booking an employee whose courses, holidays or absences overlap the range;
// true when the booking must stop (the answer was No, or a check could not run).
bool BookingDateClashRefused(long empId, const QString& start, const QString& end);

// Books the employee chosen by pickEmployee (0: none) on the course, checking in order:
// course cancelled (before the choice), already booked, same course code on another date,
// date clashes, an open-ended absence (a notice only) and the maximum places. The place
// takes the course's status and the standard delegate actions of its code, in one
// transaction. Returns the employee booked, 0 when nothing was stored. An open record
// window of the employee refreshes its bookings.
long BookDelegate(const CourseForBooking& course, const std::function<long()>& pickEmployee);

// Stores the employee's place on the course, with the course's status and the standard
// delegate actions of its code, in one transaction; no check is made. False when the place
// was refused (shown, rolled back); a failure of the actions alone is shown and keeps the
// place.
bool StoreDelegatePlace(const CourseForBooking& course, long empId);

// Takes the employee off the course with the place's costs and delegate actions, in one
// transaction; a refusal is shown and keeps everything. False when nothing was removed.
// Does not ask: the caller has asked and checked the place window.
bool RemoveDelegate(long courseId, long empId);
