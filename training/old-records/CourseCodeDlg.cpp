/*
 * Sets up the generic code dialog for course codes. Both the constructor and the two free
 * functions take the same layout, so adding and editing follow the same rules.
 */
#include "CourseCodeDlg.h"

#include "TabSet.h"

CCourseCodeDlg::CCourseCodeDlg(QWidget* parent) : CCodeDlg(CourseCodeLayout(), parent) {}

CCodeDlg::Layout CCourseCodeDlg::CourseCodeLayout()
{
    // The 0 and the nullptr below leave out a third control and its field.
    Layout layout{IDD,
                  IDC_CODE,
                  IDC_DESCRIPTION,
                  0,
                  QStringLiteral("Course code must be entered."),
                  QStringLiteral("Course description must be entered."),
                  [](CBaseSet* set) {
                      // The cast relies on the set being a CTabSet2, which the signatures of
                      // AddCourseCode and EditCourseCode ensure.
                      auto* codes = static_cast<CTabSet2*>(set);
                      return Fields{&codes->m_keyfield, &codes->m_description, nullptr};
                  }};
    layout.codeMaxChars = 20;
    return layout;
}

bool AddCourseCode(CTabSet2* set)
{
    return CCodeDlg::Run(CCourseCodeDlg::CourseCodeLayout(), set, QStringLiteral("ADD"));
}

bool EditCourseCode(CTabSet2* set)
{
    return CCodeDlg::Run(CCourseCodeDlg::CourseCodeLayout(), set, QStringLiteral("UPDATE"));
}
