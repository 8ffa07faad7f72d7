#pragma once

#include "CourseReportView.h"

// "Course Diary": the criteria form of the course diary. Show opens the diary's list of the
// courses chosen; Print prints them, one line per course with its dates, status, duration,
// administration, delegates and place limits.
class CRepCourseDiary : public CCourseReportView
{
    Q_OBJECT
public:
    explicit CRepCourseDiary(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 411,
        IDC_SHOW = 1250
    };

    void OnShow();
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

private:
    void WriteCourses(CDC* pDC, CPrintInfo* pInfo);
};
