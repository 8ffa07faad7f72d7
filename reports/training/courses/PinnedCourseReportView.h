#pragma once

#include "CourseDelegatesMainPage.h"
#include "CourseSelectAdvancedPage.h"
#include "CourseSelectDatePage.h"
#include "ReportSheet.h"
#include "ReportView.h"

#include <memory>

// The course reports that a course window can pin to its course (course delegates, training
// cost detail): courses by code and description prefix, administration, start dates, types
// and statuses on a criteria sheet, or the one course pinned. Every road to the report
// (Print, Export, the File menu's print and preview) passes the same checks.
class CPinnedCourseReportView : public CReportView
{
public:
    // The three messages of the checks (administration, type, status): the reports word
    // them differently.
    CPinnedCourseReportView(int formId, Orientation orientation, long pinnedCourse,
                            const QStringList& refusals, QWidget* parent = nullptr);
    ~CPinnedCourseReportView() override;

    void OnInitialUpdate() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // The statement of the courses for the pages' values as last exchanged.
    QString CoursesSql() const;
    // " INNER JOIN (the same courses) AS [ReportCourses] ON ...": the rows of the column's
    // course kept for those courses, for a statement reading all their rows at once. A join,
    // not "IN": beside the access condition's "IN", SQLite would look up every course with
    // every employee in a place's key.
    QString JoinReportCourses(const QString& courseColumn) const;
    // The criteria lines of those values (also when a course is pinned), each ending "\n".
    QString CriteriaLines() const;

    // Declared before the pages: they leave it before it goes.
    std::unique_ptr<CReportSheet> m_pSheet;
    CCourseDelegatesMainPage m_mainPage;
    CCourseSelectDatePage m_datePage;
    CCourseSelectAdvancedPage m_advancedPage;

protected:
    // Adds a page of the report's own after the shared ones; it leaves the sheet with them
    // while a course is pinned.
    void AddOwnPage(CPropertyPage* page);

private:
    long m_nPinnedCourse = 0;
    QStringList m_refusals;
};
