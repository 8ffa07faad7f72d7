/*
 * Writes each chosen course with a block of its own, followed by its delegates or by a line saying
 * there are none. The course to pin is handed over through a file-level variable: SetInitialCourse
 * fills it, and the next constructor takes it and resets it to 0. WriteDelegates reads in two
 * passes, first all places into a hash by course id, then the courses in their own order, looking
 * up each one's places. The continuation text is changed from course to course, so that a page
 * break repeats the right heading.
 */
#include "RepCourseDelegates.h"

#include "BaseSet.h"
#include "DateFunctions.h"
#include "DelegatePlaceSet.h"
#include "DiariedCourseSet.h"
#include "ReportConditions.h"

#include <QHash>
#include <QList>

namespace {

// Belongs to no window: a course set here waits until the next window is constructed, and a second
// call before that replaces the first.
long g_nNextDelegatesCourse = 0;

// Takes the pinned course: a later opening from the main menu starts free.
long takeDelegatesCourse()
{
    const long course = g_nNextDelegatesCourse;
    g_nNextDelegatesCourse = 0;
    return course;
}

} // namespace

CRepCourseDelegates::CRepCourseDelegates(QWidget* parent)
    : CPinnedCourseReportView(
          IDD, Orientation::Portrait, takeDelegatesCourse(),
          {QStringLiteral("You must include either Internal or External courses, or both."),
           QStringLiteral("You must include either Standard, Conference, or Ad-hoc courses."),
           QStringLiteral("You must include either Scheduled, Cancelled, or Completed courses.")},
          parent)
{
}

// Call it before constructing the window: the constructor takes the value while initialising its
// base class, so a later call reaches only the window after it.
void CRepCourseDelegates::SetInitialCourse(long courseId)
{
    g_nNextDelegatesCourse = courseId;
}

void CRepCourseDelegates::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    WriteDelegates(pDC, pInfo);
    CBaseView::OnPrint(pDC, pInfo);
}

void CRepCourseDelegates::WriteDelegates(CDC* pDC, CPrintInfo* pInfo)
{
    if (!BeginWriting(pDC, pInfo))
        return;
    const QString titles = ReportTitle();
    // The criteria lines go into the first text only; the second holds just the titles.
    WriteFirstPage(titles + QLatin1Char('\n') + CriteriaLines(), titles);
    const QString heading = PaddedHeading({{"Employee ID", 11}, {"Employee Name", 33}, {"Status", 21}});
    // Every place of the report's courses in one statement, whatever the number of courses,
    // each course's by employee.
    struct Place
    {
        long employee = 0;
        QString name;
        QString status;
    };
    // Keyed by course id, so that the course loop needs no statement of its own for each course's
    // places.
    QHash<long, QList<Place>> placesOf;
    {
        CDelegatePlaceSet places(nullptr, false, true);
        // The LEFT JOIN keeps a place whose employee has no matching row. Appending keeps the
        // order read, so the ORDER BY is what puts each course's list in employee order.
        if (OpenSet(QStringLiteral("SELECT [DelegatePlace].[DiariedCourseID], [DelegatePlace].[EmployeeID], "
                                   "[DelegatePlace].[Status], [Employee].[Firstname], [Employee].[Surname] FROM "
                                   "([DelegatePlace]") +
                        JoinReportCourses(QStringLiteral("[DelegatePlace].[DiariedCourseID]")) +
                        QStringLiteral(") LEFT JOIN [Employee] ON [Employee].[empid] = [DelegatePlace].[EmployeeID] "
                                       "WHERE 1 = 1") +
                        ReportAccessCondition(QStringLiteral("[DelegatePlace].[EmployeeID]")) +
                        QStringLiteral(" ORDER BY [DelegatePlace].[DiariedCourseID], [DelegatePlace].[EmployeeID]"),
                    &places, CRecordset::forwardOnly, CRecordset::readOnly))
            for (; !places.IsEOF(); places.MoveNext())
                placesOf[places.m_DiariedCourseID].append(
                    {places.m_EmployeeID, places.m_Surname + QStringLiteral(", ") + places.m_FirstName,
                     places.m_Status});
    }
    CDiariedCourseSet course;
    if (OpenSet(CoursesSql(), &course, CRecordset::forwardOnly, CRecordset::readOnly)) {
        for (; !course.IsEOF(); course.MoveNext()) {
            // A course id that is not in the hash gives an empty list, which leads to the line for
            // no delegates.
            const QList<Place> places = placesOf.value(course.m_DiariedCourseID);
            const bool anyPlace = !places.isEmpty();
            QString block =
                QStringLiteral("\n#E#") + CReportFile::SafeCell(StoredDateToDisplay(course.m_StartDate)) +
                QStringLiteral(" - ") + CReportFile::SafeCell(course.m_Status) + QStringLiteral("\n#E#") +
                CReportFile::SafeCell(course.m_CourseCode) + QStringLiteral(" - ") +
                CReportFile::SafeCell(course.m_Description) + QLatin1Char('\n');
            // The blank line separates the course from the column heading, so it is added only
            // when a heading follows.
            if (anyPlace)
                block += QLatin1Char('\n');
            // Drops the previous course's text first; otherwise a page breaking in this block
            // would start with the wrong course and heading.
            SetContinuation(QString());
            if (!anyPlace) {
                WriteLine(block + QStringLiteral("#C#") + QString(114, QLatin1Char(' ')) +
                          QStringLiteral(",\n\n#L#No Delegates are booked on this course|\n"));
                continue;
            }
            // The course, its heading and its first delegate go on one page, the delegate asking
            // for room as every delegate does.
            MakeRoomForHeading(LinesHeight(block + heading), m_nBodyHeight);
            // Written while the continuation is still empty: set earlier, it could print the
            // course and heading twice on a page that starts here.
            WriteLine(block + heading);
            // A page that breaks among the delegates starts with the course and its heading.
            SetContinuation(block + heading);
            for (const Place& place : places)
                WriteLine(CReportFile::Row(u"#L#", {QStringLiteral("~%1").arg(place.employee),
                                                    CReportFile::Text(place.name), CReportFile::Text(place.status)}),
                          m_nBodyHeight);
        }
    }
    // Reached also when the course statement cannot be opened, so a writing that began is ended
    // either way.
    EndWriting(pInfo);
}
