#pragma once

#include "PinnedCourseReportView.h"

// "Course Delegates Report": for each course chosen, its date, status, code and
// description, then its delegates with their place status, or a line saying that nobody is
// booked. Opened from a course window it starts pinned to that course.
class CRepCourseDelegates : public CPinnedCourseReportView
{
    Q_OBJECT
public:
    explicit CRepCourseDelegates(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 374
    };

    // The course the next window opens pinned to (0: none). The window takes it, so a
    // later opening from the main menu starts free.
    static void SetInitialCourse(long courseId);

    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

private:
    void WriteDelegates(CDC* pDC, CPrintInfo* pInfo);
};
