/*
 * Gives a training report its criteria sheet and the SQL for its courses, which are either one
 * pinned course or those matching the pages. The flag m_bCurrentCourse on the main page decides
 * between the two, in CoursesSql and JoinReportCourses alike, so both describe the same courses.
 * Saving the form refreshes and checks the page values, and this has to happen before a report
 * asks for its SQL or criteria lines.
 */
#include "PinnedCourseReportView.h"

#include "CourseSearchCriteria.h"
#include "DataExchange.h"
#include "WaitCursor.h"

CPinnedCourseReportView::CPinnedCourseReportView(int formId, Orientation orientation, long pinnedCourse,
                                                 const QStringList& refusals, QWidget* parent)
    : CReportView(formId, Family::Training, orientation, parent),
      m_pSheet(std::make_unique<CReportSheet>(QStringLiteral("Criteria"), this, 0)),
      m_nPinnedCourse(pinnedCourse), m_refusals(refusals)
{
    m_bTestLineHeight = false;
    m_pSheet->AddPage(&m_mainPage);
    m_pSheet->AddPage(&m_datePage);
    m_pSheet->AddPage(&m_advancedPage);
    // Set here because the main page reads the id and the list of free pages when it is
    // initialised, which must not come before this.
    m_mainPage.SetInitialCourse(m_nPinnedCourse);
    m_mainPage.SetFreeSelectionPages({&m_datePage, &m_advancedPage});
}

CPinnedCourseReportView::~CPinnedCourseReportView() = default;

// Adds a report's own page after the shared ones and lets it leave the sheet with them. Each call
// replaces the whole list of free pages, so it suits one own page: a second call would drop the
// first page from the list. Call it before OnInitialUpdate, so that a pinned start removes this
// page too.
void CPinnedCourseReportView::AddOwnPage(CPropertyPage* page)
{
    m_pSheet->AddPage(page);
    m_mainPage.SetFreeSelectionPages({&m_datePage, &m_advancedPage, page});
}

void CPinnedCourseReportView::OnInitialUpdate()
{
    CReportView::OnInitialUpdate();
    CWaitCursor wait;
    m_pSheet->CreateInView();
}

void CPinnedCourseReportView::DoDataExchange(CDataExchange* pDX)
{
    CReportView::DoDataExchange(pDX);
    if (!TakeSheetValues(pDX, *m_pSheet))
        return;
    // Tested on the pages' values also while a course is pinned, as the header shows them.
    CheckCourseCriteria(
        pDX, *m_pSheet,
        {{m_mainPage.m_bInternal || m_mainPage.m_bExternal, &m_mainPage,
          CCourseDelegatesMainPage::IDC_INTERNAL, m_refusals.value(0)},
         {m_advancedPage.m_bStandard || m_advancedPage.m_bConference || m_advancedPage.m_bAdHoc,
          &m_advancedPage, CCourseSelectAdvancedPage::IDC_STANDARD, m_refusals.value(1)},
         {m_advancedPage.m_bScheduled || m_advancedPage.m_bCancelled || m_advancedPage.m_bCompleted,
          &m_advancedPage, CCourseSelectAdvancedPage::IDC_SCHEDULED, m_refusals.value(2)}});
}

QString CPinnedCourseReportView::CoursesSql() const
{
    // Follows the flag and not the id: if the user clears the box, or the course was not found,
    // m_nPinnedCourse may still be non-zero but the criteria apply.
    if (m_mainPage.m_bCurrentCourse)
        return QStringLiteral("SELECT * FROM DiariedCourse WHERE DiariedCourseID = %1").arg(m_nPinnedCourse);
    return CourseSearchStatement({m_mainPage.m_strCourseCode, m_mainPage.m_strDescription,
                                  m_mainPage.m_bInternal, m_mainPage.m_bExternal, &m_datePage,
                                  &m_advancedPage});
}

// Returns a join to append to a statement's FROM part, starting with a space. The inner join drops
// rows whose courseColumn is not among the chosen ids. The column text goes in as it stands, so it
// must be a valid, unambiguous column of the caller's statement.
QString CPinnedCourseReportView::JoinReportCourses(const QString& courseColumn) const
{
    const QString ids =
        m_mainPage.m_bCurrentCourse
            ? QStringLiteral("SELECT DiariedCourseID AS ReportCourseID FROM DiariedCourse WHERE DiariedCourseID = %1")
                  .arg(m_nPinnedCourse)
            : CourseSearchIds({m_mainPage.m_strCourseCode, m_mainPage.m_strDescription, m_mainPage.m_bInternal,
                               m_mainPage.m_bExternal, &m_datePage, &m_advancedPage});
    return QStringLiteral(" INNER JOIN (") + ids + QStringLiteral(") AS [ReportCourses] ON [ReportCourses].[ReportCourseID] = ") +
           courseColumn;
}

QString CPinnedCourseReportView::CriteriaLines() const
{
    // Dates come first, then status, type and administration. Parts that restrict nothing are
    // empty strings, so default choices leave no blank line.
    return CourseDateLines(m_datePage) + CourseStatusLine(m_advancedPage) + CourseTypeLine(m_advancedPage) +
           CourseAdministrationLine(m_mainPage.m_bInternal, m_mainPage.m_bExternal);
}
