#pragma once

#include <QString>
#include <QVariant>
#include <vector>

// What the course diary lists, filled by the Course Diary criteria form before it opens the
// diary: code and description (exact), the start-date range, administration, type, status
// and booking level.
struct CCourseDiaryCriteria
{
    QString m_CourseCode;
    QString m_Description;
    QString m_DateFrom; // "yyyy-mm-dd"
    QString m_DateTo;
    int m_UseDateRange = 0; // 1: between the dates, 0: all
    bool m_IncludeInternal = true;
    bool m_IncludeExternal = true;
    bool m_IncludeStandard = true;
    bool m_IncludeConference = true;
    bool m_IncludeAdHoc = true;
    bool m_IncludeScheduled = true;
    bool m_IncludeCancelled = true;
    bool m_IncludeCompleted = true;
    bool m_IncludeOverBooked = true;
    bool m_IncludeUnderBooked = true;
    bool m_IncludeOther = true;
    bool m_ExcludeZeroMaximum = false;
    bool m_ExcludeZeroMinimum = false;

    // The statement of the courses, in start order; values: those of its ? markers.
    QString Statement(std::vector<QVariant>& values) const;

    enum class Booking
    {
        LeftOut,
        Under,
        Over,
        Other
    };
    // How a course with that many delegates stands against its places, or LeftOut when its
    // booking level is not included.
    Booking BookingOf(long delegates, long minimum, long maximum) const;
};
