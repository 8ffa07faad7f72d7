#pragma once

#include "PinnedCourseReportView.h"
#include "TrainingCostDetailAdvancedPage.h"

// "Training Cost Detail Report": course by course, the costs booked against the course and
// against its delegates, each list with its total, the course's total, and the grand totals.
// Opened from a course window it starts pinned to that course.
class CRepTrainingCostDetail : public CPinnedCourseReportView
{
    Q_OBJECT
public:
    explicit CRepTrainingCostDetail(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 379
    };

    // The course the next window opens pinned to (0: none); the window takes it.
    static void SetInitialCourse(long courseId);

    CTrainingCostDetailAdvancedPage m_costsPage;

    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

private:
    void WriteCosts(CDC* pDC, CPrintInfo* pInfo);
    // A line tested at one height and counted at another.
    void Put(const QString& lines, int tested, int growth);
    QString EmployeeName(long employee);
};
