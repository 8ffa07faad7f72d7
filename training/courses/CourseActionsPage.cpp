/*
 * Sets up the shared action list for a course's own actions and names their owner from the page's
 * course document.
 */
#include "CourseActionsPage.h"

#include "CourseDoc.h"
#include "CourseRecordWindows.h"

CCourseActionsPage::CCourseActionsPage()
    : CActionListPage(IDD, QStringLiteral("DiariedCourse_CourseAction"), QStringLiteral("DiariedCourseActionID"),
                      QStringLiteral("CourseAction"), QStringLiteral("Date     ,Action                    ,Closed, Date Closed,"),
                      QStringLiteral("Do you want to permanently remove this action from the course?"))
{
}

void CCourseActionsPage::Owner(long* courseId, long* empId, QString* courseStatus) const
{
    // Without a document the course id is 0 and the status empty.
    const CCourseDoc* doc = CourseDocOf(this);
    *courseId = doc ? doc->m_nCourseID : 0;
    *empId = 0;
    *courseStatus = doc ? doc->m_courseSet.m_Status : QString();
}
