/*
 * Writes one line per course with its place limits, the places booked and a status judged from
 * them. OnPrint runs the writing pass before the base class prints. In that pass each course's
 * scheduled places are counted once, and the one count feeds Kept, which decides whether the
 * course gets a line, and BookingStatus, which words the last column. Both work on their arguments
 * alone, but they treat limits of 0 differently.
 */
#include "RepCourseBooking.h"

#include "BaseSet.h"
#include "DateFunctions.h"
#include "DiariedCourseSet.h"

CRepCourseBooking::CRepCourseBooking(QWidget* parent)
    : CCourseReportView(
          IDD,
          {QStringLiteral("You must include either Internal or External courses, or both."),
           QStringLiteral("You must include either Standard, Conference, or Ad-hoc courses."),
           QStringLiteral("You must include either Scheduled, Cancelled, or Completed courses."),
           QStringLiteral("You must include either Over-booked, Under-booked, or other courses.")},
          parent)
{
}

QString CRepCourseBooking::BookingStatus(long booked, int minimum, int maximum)
{
    // Without this test a course with both limits 0 and 3 places booked would read as over-booked,
    // since 3 > 0.
    if (maximum == 0 && minimum == 0)
        return QString();
    if (booked > maximum)
        return QStringLiteral("Over-booked");
    if (booked < minimum)
        return QStringLiteral("Under-booked");
    return QString();
}

bool CRepCourseBooking::Kept(const CCourseDiaryCriteria& criteria, long booked, int minimum, int maximum)
{
    // No exception for limits of 0 here: 3 places booked on such a course need the over-booked
    // choice, though its status cell stays empty.
    if (booked > maximum && !criteria.m_IncludeOverBooked)
        return false;
    if (booked < minimum && !criteria.m_IncludeUnderBooked)
        return false;
    // Both limits belong to the range: with 5 to 10 places, a course with 5 or 10 booked is
    // neither over nor under and needs the "other" choice.
    return !(booked <= maximum && booked >= minimum && !criteria.m_IncludeOther);
}

void CRepCourseBooking::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    WriteBookings(pDC, pInfo);
    CBaseView::OnPrint(pDC, pInfo);
}

void CRepCourseBooking::WriteBookings(CDC* pDC, CPrintInfo* pInfo)
{
    // EndWriting pairs only with a BeginWriting that succeeded, so this exit skips it.
    if (!BeginWriting(pDC, pInfo))
        return;
    WriteCourseHeader(QStringLiteral("\n") + PaddedHeading({{"Date", 18},
                                                            {"Code", 42},
                                                            {"Description", 79},
                                                            {"Minimum Places", 15},
                                                            {"Maximum Places", 15},
                                                            {"Places Booked", 14},
                                                            {"Status", 28}}));
    // Taken once before the loop, so that every course is judged by the same choices.
    const CCourseDiaryCriteria criteria = Criteria();
    ForEachCourse([&](const CDiariedCourseSet& course, const QString& dateCell) {
        // Only scheduled places are booked, whatever the course's own status.
        const long booked = CountPlaces(course.m_DiariedCourseID, QStringLiteral("Scheduled"));
        // The callback answers false for a course left out and true once its line is written.
        if (!Kept(criteria, booked, course.m_MinimumPlaces, course.m_MaximumPlaces))
            return false;
        WriteLine(
            CReportFile::Row(u"#L#", {dateCell, CReportFile::Text(course.m_CourseCode),
                                      CReportFile::Text(course.m_Description),
                                      QStringLiteral("~%1").arg(course.m_MinimumPlaces),
                                      QStringLiteral("~%1").arg(course.m_MaximumPlaces),
                                      QStringLiteral("~%1").arg(booked),
                                      BookingStatus(booked, course.m_MinimumPlaces, course.m_MaximumPlaces)}),
            m_nBodyHeight);
        return true;
    });
    EndWriting(pInfo);
}
