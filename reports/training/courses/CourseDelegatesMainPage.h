#pragma once

#include "PropertyPage.h"

#include <QList>
#include <memory>

class CComboPair;
class CPropertySheet;

// The Course Delegates report's Main page: courses by code and description prefix and by
// administration, or one diaried course pinned by the window that opened the report. While
// a course is pinned the other criteria pages leave the sheet, since nothing else applies.
class CCourseDelegatesMainPage : public CPropertyPage
{
public:
    CCourseDelegatesMainPage();
    ~CCourseDelegatesMainPage() override;

    enum : int
    {
        IDD = 141,
        IDC_CURRENT_COURSE = 151,
        IDC_COURSE_LABEL = 152,
        IDC_CODE = 1122,
        IDC_DESCRIPTION = 1497,
        IDC_INTERNAL = 1119,
        IDC_EXTERNAL = 1120,
    };

    QString m_strCourseCode;  // at most 25 characters
    QString m_strDescription; // at most 50 characters
    bool m_bExternal = true;
    bool m_bInternal = true;
    bool m_bCurrentCourse = false;

    // The course to pin (0 for none); before the page is shown.
    void SetInitialCourse(long courseId) { m_nInitialCourse = courseId; }
    long InitialCourse() const { return m_nInitialCourse; }
    // The pages that leave the sheet while a course is pinned, in their order after Main.
    void SetFreeSelectionPages(QList<CPropertyPage*> pages) { m_freePages = std::move(pages); }

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnCurrentCourse();

private:
    std::unique_ptr<CComboPair> m_pPair;
    long m_nInitialCourse = 0;
    QList<CPropertyPage*> m_freePages;
};
