/*
 * Opens the standard action sheet on the selected course, reusing the standard course list on
 * another form.
 */
#include "StandardActionCourseList.h"

#include "MessageBox.h"
#include "StandardActionMaintSheet.h"
#include "StandardCourseSet.h"

bool EditStandardActions(CBaseSet* set)
{
    // The caller must pass a CStandardCourseSet, as the cast is static.
    const auto* course = static_cast<CStandardCourseSet*>(set);
    CStandardActionMaintSheet sheet;
    sheet.m_strCourseCode = course->m_CourseCode;
    sheet.m_strDescription = course->m_Description;
    sheet.m_strMode = QStringLiteral("UPDATE");
    sheet.m_pSet = set;
    return sheet.DoModal() == IDOK;
}

CStandardActionCourseList::CStandardActionCourseList(QWidget* parent) : CStandardCourseList(IDD, IDD, parent)
{
}

void CStandardActionCourseList::OnEdit()
{
    CStandardCourseSet course;
    int index = -1;
    // A selection whose course row no longer exists opens no sheet.
    if (GetSelectedRecord(&course, &index) && !course.IsEOF())
        EditStandardActions(&course);
}
