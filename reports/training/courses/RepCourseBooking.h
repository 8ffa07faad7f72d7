#pragma once

#include "CourseReportView.h"

// "Course Booking Report": the courses of the course diary's criteria with their place
// limits, the places booked (scheduled places) and whether they are over- or under-booked.
class CRepCourseBooking : public CCourseReportView
{
    Q_OBJECT
public:
    explicit CRepCourseBooking(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 375
    };

    // "Over-booked", "Under-booked" or empty for that many places booked; empty whenever
    // the course has no place limits.
    static QString BookingStatus(long booked, int minimum, int maximum);
    // Whether the booking choices keep a course with that many places booked (a maximum of
    // 0 counts: any booking exceeds it).
    static bool Kept(const CCourseDiaryCriteria& criteria, long booked, int minimum, int maximum);

    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

private:
    void WriteBookings(CDC* pDC, CPrintInfo* pInfo);
};
