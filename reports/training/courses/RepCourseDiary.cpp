/*
 * Gives one criteria form two results. Show exchanges the form's values, stores the criteria in
 * the diary view's static member and opens that view. Printing runs a writing pass before the base
 * class prints: each course's delegates are counted, the booking choice is applied to the count,
 * and the courses kept get one line each.
 */
#include "RepCourseDiary.h"

#include "BaseSet.h"
#include "CourseDiaryView.h"
#include "DateFunctions.h"
#include "DiariedCourseSet.h"
#include "DocTemplate.h"
#include "KybApp.h"

CRepCourseDiary::CRepCourseDiary(QWidget* parent)
    : CCourseReportView(
          IDD,
          {QStringLiteral("You must include either Internal or External courses, or both."),
           QStringLiteral("You must include either Standard, Conference or Ad-hoc courses."),
           QStringLiteral("You must include either Scheduled, Cancelled or Completed courses."),
           QStringLiteral("You must include either Over-booked, Under-booked or other courses.")},
          parent)
{
    OnCommand(IDC_SHOW, &CRepCourseDiary::OnShow);
}

void CRepCourseDiary::OnShow()
{
    // The exchange must succeed first: when it is refused, the diary's stored criteria stay as
    // they were and no view opens.
    if (!UpdateData(true))
        return;
    // Stored before the view opens, since OpenDocumentFile is given nothing that could carry the
    // criteria. The member is static, so there is one set of criteria for all diary views.
    CCourseDiaryView::s_Criteria = Criteria();
    CKybApp* app = CKybApp::instance();
    // With no application object or no template under this name nothing opens, but the criteria
    // above are already stored.
    if (CDocTemplate* docTemplate = app ? app->GetDocTemplate(QStringLiteral("CCourseDiaryView")) : nullptr)
        docTemplate->OpenDocumentFile();
}

void CRepCourseDiary::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    WriteCourses(pDC, pInfo);
    CBaseView::OnPrint(pDC, pInfo);
}

void CRepCourseDiary::WriteCourses(CDC* pDC, CPrintInfo* pInfo)
{
    if (!BeginWriting(pDC, pInfo))
        return;
    // On paper narrower than A4 the columns give up the blanks their courses leave, and then
    // the description wraps its words.
    WriteCourseHeader(QStringLiteral("\n") + PageWideHeading({{"Start Date", 12},
                                                              {"Course Code", 45},
                                                              {"Description", 81},
                                                              {"Status", 14},
                                                              {"Duration", 11},
                                                              {"End Date", 11},
                                                              {"Administration", 14},
                                                              {"Delegates", 9},
                                                              {"Minimum Places", 14},
                                                              {"Maximum Places", 14}},
                                                             2));
    const CCourseDiaryCriteria criteria = Criteria();
    ForEachCourse([&](const CDiariedCourseSet& course, const QString& dateCell) {
        // Counts the places whose status is the course's own: a completed course counts its
        // completed places, a cancelled one its cancelled places. The booking report counts
        // scheduled places instead, so the two can show different numbers for the same course.
        const long delegates = CountPlaces(course.m_DiariedCourseID, course.m_Status);
        // The booking choice depends on the count, so it is applied here for each course, before
        // anything of the course is written.
        if (criteria.BookingOf(delegates, course.m_MinimumPlaces, course.m_MaximumPlaces) ==
            CCourseDiaryCriteria::Booking::LeftOut)
            return false;
        // The duration is shown with two decimals, so 1.5 becomes 1.50.
        WriteLine(CReportFile::Row(
                      u"#L#", {dateCell, CReportFile::Text(course.m_CourseCode),
                               CReportFile::Text(course.m_Description), CReportFile::Text(course.m_Status),
                               QStringLiteral("~") + QString::asprintf("%.2f", double(course.m_Duration)),
                               CReportFile::Text(StoredDateToDisplay(course.m_EndDate)),
                               course.m_Internal ? QStringLiteral("Internal") : QStringLiteral("External"),
                               QStringLiteral("~%1").arg(delegates),
                               QStringLiteral("~%1").arg(course.m_MinimumPlaces),
                               QStringLiteral("~%1").arg(course.m_MaximumPlaces)}),
                  m_nBodyHeight);
        return true;
    });
    EndWriting(pInfo);
}
