/*
 * Supplies what is specific to a course in a cost list kept in DiariedCourse_Cost: the owning
 * course and three totals, of which only the delegates' sum is queried here.
 */
#include "CourseCostsPage.h"

#include "CourseDoc.h"
#include "CourseRecordWindows.h"
#include "TotalSets.h"

CCourseCostsPage::CCourseCostsPage()
    : CCostListPage(IDD, QStringLiteral("DiariedCourse_Cost"), QStringLiteral("CourseCostID"))
{
}

void CCourseCostsPage::Owner(long* courseId, long* empId) const
{
    const CCourseDoc* doc = CourseDocOf(this);
    *courseId = doc ? doc->m_nCourseID : 0;
    *empId = 0;
}

void CCourseCostsPage::ShowTotals()
{
    long courseId = 0;
    long empId = 0;
    Owner(&courseId, &empId);
    CSumSet sum;
    double delegates = 0;
    if (OpenSet(QStringLiteral("SELECT SUM([Cost]) AS [Sum] FROM [DelegatePlace_Cost] WHERE [DiariedCourseID] = %1")
                    .arg(courseId),
                &sum, CRecordset::forwardOnly, CRecordset::readOnly) &&
        !sum.IsEOF())
        delegates = sum.m_Sum;
    // The grand total adds the two amounts as formatted, not the raw sums, so that it agrees with
    // the figures shown even when formatting rounds them.
    const QString course = Amount(m_dListedTotal);
    const QString delegate = Amount(delegates);
    SetDlgItemText(IDC_COURSE_TOTAL, course);
    SetDlgItemText(IDC_DELEGATE_TOTAL, delegate);
    SetDlgItemText(IDC_TOTAL, Amount(course.toDouble() + delegate.toDouble()));
}
