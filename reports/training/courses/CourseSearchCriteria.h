#pragma once

#include <QString>
#include <initializer_list>

class CCourseSelectAdvancedPage;
class CCourseSelectDatePage;
class CDataExchange;
class CPropertyPage;
class CReportSheet;

// The course criteria that the training reports share: the statement of the diaried
// courses chosen by code and description prefixes (typed text matched as typed),
// administration, start dates, statuses and types, and the criteria lines naming them.

struct CourseSearchValues
{
    QString code;
    QString description;
    bool internal = true;
    bool external = true;
    const CCourseSelectDatePage* dates = nullptr;
    const CCourseSelectAdvancedPage* advanced = nullptr;
};

// "SELECT * FROM DiariedCourse ..." in start order (courses of one day in the order they
// were diaried, the same on every database).
QString CourseSearchStatement(const CourseSearchValues& values);
// "SELECT DiariedCourseID AS ReportCourseID FROM DiariedCourse ..." of the same courses,
// unordered: what a report that reads the rows of all its courses at once joins them to.
QString CourseSearchIds(const CourseSearchValues& values);

// "#E#Start Date: ..." and "#E#End Date: ..." for a range that applies, each bound shown
// when it is set.
QString CourseDateLines(const CCourseSelectDatePage& dates);
// The statuses and the types chosen when not all are: "#E#Scheduled Courses Only" and the
// like, each line ending "\n".
QString CourseStatusLine(const CCourseSelectAdvancedPage& advanced);
QString CourseTypeLine(const CCourseSelectAdvancedPage& advanced);
// "#E#Internal Courses Only" or "#E#External Courses Only" when only one is chosen.
QString CourseAdministrationLine(bool internal, bool external);

// When the form is being saved: the sheet's page on show gives its values (a refusal, shown,
// fails the exchange) and the answer is true, so that the criteria are checked next.
bool TakeSheetValues(CDataExchange* pDX, CReportSheet& sheet);

// A criterion that must hold before a report is written: otherwise its page shows with the
// focus on its control (when the page is on the sheet), its message is shown and the
// exchange fails.
struct CourseCheck
{
    bool holds;
    CPropertyPage* page;
    int control;
    QString message;
};
void CheckCourseCriteria(CDataExchange* pDX, CReportSheet& sheet, std::initializer_list<CourseCheck> checks);
