#pragma once

#include "PinnedCourseReportView.h"
#include "TrainingCostDetailAdvancedPage.h"

#include <QHash>
#include <QList>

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
    // A cost as the report prints it.
    struct CostRow
    {
        QString date; // stored form
        QString description;
        QString costType;
        long employee = -1;
        double cost = 0;
    };
    // The costs of the statement by course, each course's in the statement's order.
    QHash<long, QList<CostRow>> ReadCosts(const QString& sql, bool courseCosts);
    // "Surname, Firstname" of each employee of the ids statement.
    QHash<long, QString> EmployeeNames(const QString& idsSql);
};
