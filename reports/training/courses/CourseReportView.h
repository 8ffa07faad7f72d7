#pragma once

#include "CourseDiaryCriteria.h"
#include "CourseSelectAdvancedPage.h"
#include "CourseSelectBookingPage.h"
#include "CourseSelectDatePage.h"
#include "CourseSelectMainPage.h"
#include "ReportSheet.h"
#include "ReportView.h"

#include <functional>
#include <memory>

// The course reports chosen by the course diary's criteria (Main, Date, Advanced and
// Booking pages on a criteria sheet): the course diary and the course booking report. They
// share the course statement, the criteria lines and the checks that some course can match,
// which every road to the report passes (Print, Export, the File menu's print and preview).
class CDiariedCourseSet;

class CCourseReportView : public CReportView
{
public:
    // The four messages of the checks, in their order (Internal/External, type, status,
    // booking level): the two reports word them differently.
    CCourseReportView(int formId, const QStringList& refusals, QWidget* parent = nullptr);
    ~CCourseReportView() override;

    void OnInitialUpdate() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // The pages' values as last exchanged.
    CCourseDiaryCriteria Criteria() const;
    // The criteria lines of those values, each ending "\n"; nothing at the defaults.
    static QString CriteriaLines(const CCourseDiaryCriteria& criteria);
    // A course's places of that status, counted as the reports count them.
    static long CountPlaces(long courseId, const QString& status);

    // Declared before the pages: they leave it before it goes.
    std::unique_ptr<CReportSheet> m_pSheet;
    CCourseSelectMainPage m_mainPage;
    CCourseSelectDatePage m_datePage;
    CCourseSelectAdvancedPage m_advancedPage;
    CCourseSelectBookingPage m_bookingPage;

protected:
    // The report's first page: titles, criteria lines and heading; later pages repeat the
    // titles and the heading.
    void WriteCourseHeader(const QString& heading);
    // The courses of the criteria in start order, each with its start date cell: the date,
    // not drawn when the course written before it starts the same day. The writer answers
    // whether it wrote the course.
    void
    ForEachCourse(const std::function<bool(const CDiariedCourseSet& course, const QString& dateCell)>& write);

private:
    QStringList m_refusals;
};
