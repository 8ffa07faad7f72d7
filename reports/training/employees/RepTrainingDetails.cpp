/*
 * Prints the delegate places of the chosen employees on the chosen courses. The two choices are
 * applied in different places: PlacesSql limits the employees, while CoursesSql limits the
 * courses, which WritePlaces loads into a hash and matches to each place by id. DoDataExchange
 * brings the sheet's values into the page members and checks them, and the statements and criteria
 * lines then read those members. Places must arrive grouped by employee, because a repeated
 * employee is recognised from the row written before.
 */
#include "RepTrainingDetails.h"

#include "CourseSearchCriteria.h"
#include "DataExchange.h"
#include "DateFunctions.h"
#include "DiariedCourseSet.h"
#include "TrainingDetailsPlaceSet.h"

#include <QHash>

namespace {

// Goes before the employee id and name on each further row of the same employee.
const QChar kDetailsNotSign(0x00AC);

// What a row shows of its course.
struct DetailsCourse
{
    QString startDate;
    QString code;
    QString description;
    QString provider;
};

} // namespace

CRepTrainingDetails::CRepTrainingDetails(QWidget* parent)
    : CEmployeeTrainingReportView(IDD, Orientation::Landscape, parent)
{
    m_nReserve = 5;
    m_bTestLineHeight = true;
    // The base class has already added the Employee page, so these three follow it in this order.
    m_pSheet->AddPage(&m_mainPage);
    m_pSheet->AddPage(&m_datePage);
    m_pSheet->AddPage(&m_advancedPage);
}

void CRepTrainingDetails::DoDataExchange(CDataExchange* pDX)
{
    CReportView::DoDataExchange(pDX);
    // The checks below read the page members, so they run only once the sheet's values have been
    // taken.
    if (!TakeSheetValues(pDX, *m_pSheet))
        return;
    // Each entry holds a condition that must be true, then the page, control and message for a
    // refusal. Each group needs one box ticked: Conference alone is enough for the types, but with
    // all three clear the criteria are refused.
    CheckCourseCriteria(
        pDX, *m_pSheet,
        {{m_mainPage.m_bInternal || m_mainPage.m_bExternal, &m_mainPage, CCourseSelectMainPage::IDC_INTERNAL,
          QStringLiteral("You must include either Internal or External courses, or both.")},
         {m_advancedPage.m_bStandard || m_advancedPage.m_bConference || m_advancedPage.m_bAdHoc,
          &m_advancedPage, CCourseSelectAdvancedPage::IDC_STANDARD,
          QStringLiteral("You must include either Standard, Conference or Ad-hoc courses.")},
         {m_advancedPage.m_bScheduled || m_advancedPage.m_bCancelled || m_advancedPage.m_bCompleted,
          &m_advancedPage, CCourseSelectAdvancedPage::IDC_SCHEDULED,
          QStringLiteral("You must include either Scheduled, Cancelled or Completed courses.")}});
}

QString CRepTrainingDetails::CoursesSql() const
{
    return CourseSearchStatement({m_mainPage.m_strCourseCode, m_mainPage.m_strDescription,
                                  m_mainPage.m_bInternal, m_mainPage.m_bExternal, &m_datePage,
                                  &m_advancedPage});
}

// Both orders begin with the employee, as the marking of repeated rows requires. A single
// employee's places then go by course id, those of several employees by start date, with the
// course id settling equal dates. The course criteria are not part of this statement; WritePlaces
// applies them.
QString CRepTrainingDetails::PlacesSql() const
{
    // The names and leaver flags come with the places, in one statement however many.
    const QString order =
        CurrentEmployee()
            ? QStringLiteral(" ORDER BY [DelegatePlace].[EmployeeID], [DelegatePlace].[DiariedCourseID]")
            : QStringLiteral(" ORDER BY [DelegatePlace].[EmployeeID], [DiariedCourse].[StartDate], "
                             "[DelegatePlace].[DiariedCourseID]");
    // The INNER JOIN supplies the start date for the order and drops places without a course. The
    // LEFT JOIN keeps a place even when its employee has no row. "WHERE 1 = 1" lets the condition
    // that follows start with AND or be empty.
    return QStringLiteral(
               "SELECT [DelegatePlace].[DiariedCourseID], [DelegatePlace].[EmployeeID], "
               "[DelegatePlace].[Status], [Employee].[Surname], [Employee].[Firstname], [Employee].[left] "
               "FROM ([DelegatePlace] INNER JOIN [DiariedCourse] ON [DiariedCourse].[DiariedCourseID] = "
               "[DelegatePlace].[DiariedCourseID]) LEFT JOIN [Employee] ON [Employee].[empid] = "
               "[DelegatePlace].[EmployeeID] WHERE 1 = 1") +
           EmployeeCondition(QStringLiteral("[DelegatePlace].[EmployeeID]")) + order;
}

void CRepTrainingDetails::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    WritePlaces(pDC, pInfo);
    CBaseView::OnPrint(pDC, pInfo);
}

void CRepTrainingDetails::WritePlaces(CDC* pDC, CPrintInfo* pInfo)
{
    if (!BeginWriting(pDC, pInfo))
        return;
    // Collects the lines that go into both texts given to WriteFirstPage, while "lines" goes into
    // the first only.
    QString repeated;
    if (!m_mainPage.m_strCourseCode.isEmpty())
        repeated += QStringLiteral("#E#Course Codes Matching: ") +
                    CReportFile::SafeCell(m_mainPage.m_strCourseCode) + QLatin1Char('\n');
    if (!m_mainPage.m_strDescription.isEmpty())
        repeated += QStringLiteral("#E#Descriptions Matching: ") +
                    CReportFile::SafeCell(m_mainPage.m_strDescription) + QLatin1Char('\n');
    QString lines = EmployeeLines();
    // The one employee's line moves to the repeated part, and clearing "lines" keeps it from
    // appearing twice in the first text. Department and location lines stay in "lines".
    if (CurrentEmployee()) {
        repeated += lines;
        lines.clear();
    }
    lines += CourseDateLines(m_datePage) + CourseStatusLine(m_advancedPage) + CourseTypeLine(m_advancedPage);
    // Tests the box rather than ShowsLeavers, which is also true for the current employee, so a
    // report on one person gets this line only if the box is ticked.
    if (IncludingLeavers())
        lines += QStringLiteral("#E#Including Leavers\n");
    lines += CourseAdministrationLine(m_mainPage.m_bInternal, m_mainPage.m_bExternal);
    const QString heading = PaddedHeading({{"Employee ID", 11},
                                           {"Employee Name", 40},
                                           {"Start Date", 17},
                                           {"Course Code", 28},
                                           {"Description", 73},
                                           {"Status", 17},
                                           {"Training Provider", 47}},
                                          true);
    const QString titles = ReportTitle() + QLatin1Char('\n');
    // With a course code given, both texts carry the titles, that code and the heading; dates,
    // statuses, types and administration are in the first text only.
    WriteFirstPage(titles + repeated + lines + heading, titles + repeated + heading);

    // The courses chosen, found by id for each place.
    QHash<long, DetailsCourse> courses;
    {
        CDiariedCourseSet course;
        // The writing has already begun and its first page is written, so it must be ended before
        // leaving.
        if (!OpenSet(CoursesSql(), &course, CRecordset::forwardOnly, CRecordset::readOnly)) {
            EndWriting(pInfo);
            return;
        }
        for (; !course.IsEOF(); course.MoveNext())
            courses.insert(course.m_DiariedCourseID, {course.m_StartDate, course.m_CourseCode,
                                                      course.m_Description, course.m_Provider});
    }
    CTrainingDetailsPlaceSet place;
    if (OpenSet(PlacesSql(), &place, CRecordset::forwardOnly, CRecordset::readOnly)) {
        const bool showLeavers = ShowsLeavers();
        // Tells the first row from a repeat: "previous" starts at 0, which by itself would make an
        // employee with id 0 look repeated.
        bool anyWritten = false;
        long previous = 0;
        for (; !place.IsEOF(); place.MoveNext()) {
            const auto found = courses.constFind(place.m_DiariedCourseID);
            // This is where the course criteria take effect: a place on a course outside the hash
            // is passed over.
            if (found == courses.constEnd())
                continue;
            if (place.m_left && !showLeavers)
                continue;
            // Compared with the last row written, not the last one read, since skipped places
            // never reach this line. For employees 7, 7, 9 only the second row is a repeat; if the
            // first 7 is skipped, the second counts as that employee's first row.
            const bool again = anyWritten && place.m_EmployeeID == previous;
            anyWritten = true;
            previous = place.m_EmployeeID;
            const QString name =
                CReportFile::Text(place.m_Surname + QStringLiteral(", ") + place.m_Firstname);
            // The reference stays valid because the hash is not changed during this loop.
            const DetailsCourse& c = *found;
            // Employee 7's first row has "~7" and the plain name; later rows have the not sign
            // before both the number and the name.
            WriteLine(
                CReportFile::Row(u"#L#", {(again ? QString(kDetailsNotSign) : QStringLiteral("~")) +
                                              QString::number(place.m_EmployeeID),
                                          (again ? QString(kDetailsNotSign) : QString()) + name,
                                          StoredDateToDisplay(c.startDate), CReportFile::Text(c.code),
                                          CReportFile::Text(c.description), CReportFile::Text(place.m_Status),
                                          CReportFile::Text(c.provider)}),
                m_nBodyHeight);
        }
    }
    EndWriting(pInfo);
}
