/*
 * Gives course reports their criteria sheet, their checks and their walk over the chosen courses.
 * Saving the form brings the values of the page on show into the page members and refuses choices
 * that could match no course. Criteria() then copies those members into one object, from which
 * come both the printed criteria lines and the course statement. A report writes its header with
 * WriteCourseHeader and its rows through ForEachCourse, so the form must be exchanged before
 * either runs.
 */
#include "CourseReportView.h"

#include "BaseSet.h"
#include "CourseSearchCriteria.h"
#include "DataExchange.h"
#include "DateFunctions.h"
#include "DelegatePlaceSet.h"
#include "DiariedCourseSet.h"

#include <optional>

namespace {

// The line naming the ticked choices of three, or nothing when all three are.
QString threeWayLine(bool a, bool b, bool c, const char* const lines[7])
{
    // The ticks form a number from 0 to 7: a counts 1, b counts 2 and c counts 4. With a and c
    // ticked it is 5, which picks lines[4]. None ticked returns early as well, since the index
    // would be -1.
    const int ticked = (a ? 1 : 0) | (b ? 2 : 0) | (c ? 4 : 0);
    if (ticked == 7 || ticked == 0)
        return QString();
    return QStringLiteral("#E#") + QLatin1String(lines[ticked - 1]) + QLatin1Char('\n');
}

} // namespace

// The sheet is made in the initialiser list, but the pages can be added only in the body: they are
// declared after the sheet and so are constructed later. The order of the AddPage calls is the
// order of the pages.
CCourseReportView::CCourseReportView(int formId, const QStringList& refusals, QWidget* parent)
    : CReportView(formId, Family::Training, Orientation::Landscape, parent),
      m_pSheet(std::make_unique<CReportSheet>(QStringLiteral("Criteria"), this, 0)), m_refusals(refusals)
{
    m_nReserve = 5;
    m_bTestLineHeight = false;
    m_pSheet->AddPage(&m_mainPage);
    m_pSheet->AddPage(&m_datePage);
    m_pSheet->AddPage(&m_advancedPage);
    m_pSheet->AddPage(&m_bookingPage);
}

CCourseReportView::~CCourseReportView() = default;

void CCourseReportView::OnInitialUpdate()
{
    CReportView::OnInitialUpdate();
    m_pSheet->CreateInView();
}

void CCourseReportView::DoDataExchange(CDataExchange* pDX)
{
    CReportView::DoDataExchange(pDX);
    if (!TakeSheetValues(pDX, *m_pSheet))
        return;
    // Reached only when saving, because TakeSheetValues answers false while the form is being
    // loaded. The order of the checks must match the order of m_refusals; value() gives an empty
    // message if the list is shorter.
    CheckCourseCriteria(
        pDX, *m_pSheet,
        {{m_mainPage.m_bInternal || m_mainPage.m_bExternal, &m_mainPage, CCourseSelectMainPage::IDC_INTERNAL,
          m_refusals.value(0)},
         {m_advancedPage.m_bStandard || m_advancedPage.m_bConference || m_advancedPage.m_bAdHoc,
          &m_advancedPage, CCourseSelectAdvancedPage::IDC_STANDARD, m_refusals.value(1)},
         {m_advancedPage.m_bScheduled || m_advancedPage.m_bCancelled || m_advancedPage.m_bCompleted,
          &m_advancedPage, CCourseSelectAdvancedPage::IDC_SCHEDULED, m_refusals.value(2)},
         {m_bookingPage.m_bOverBooked || m_bookingPage.m_bUnderBooked || m_bookingPage.m_bOther,
          &m_bookingPage, CCourseSelectBookingPage::IDC_UNDER_BOOKED, m_refusals.value(3)}});
}

// Builds a fresh copy at each call. The header and the course walk each call it, so they agree as
// long as no exchange changes the pages between them.
CCourseDiaryCriteria CCourseReportView::Criteria() const
{
    CCourseDiaryCriteria c;
    c.m_CourseCode = m_mainPage.m_strCourseCode;
    c.m_Description = m_mainPage.m_strDescription;
    c.m_IncludeInternal = m_mainPage.m_bInternal;
    c.m_IncludeExternal = m_mainPage.m_bExternal;
    c.m_UseDateRange = m_datePage.m_nDateChoice;
    c.m_DateFrom = m_datePage.m_strFromDate;
    c.m_DateTo = m_datePage.m_strToDate;
    c.m_IncludeStandard = m_advancedPage.m_bStandard;
    c.m_IncludeConference = m_advancedPage.m_bConference;
    c.m_IncludeAdHoc = m_advancedPage.m_bAdHoc;
    c.m_IncludeScheduled = m_advancedPage.m_bScheduled;
    c.m_IncludeCancelled = m_advancedPage.m_bCancelled;
    c.m_IncludeCompleted = m_advancedPage.m_bCompleted;
    c.m_IncludeOverBooked = m_bookingPage.m_bOverBooked;
    c.m_IncludeUnderBooked = m_bookingPage.m_bUnderBooked;
    c.m_IncludeOther = m_bookingPage.m_bOther;
    c.m_ExcludeZeroMaximum = m_bookingPage.m_bExcludeZeroMaximum;
    c.m_ExcludeZeroMinimum = m_bookingPage.m_bExcludeZeroMinimum;
    return c;
}

// Works from the object passed in and not from the pages, so it can be static. The order of each
// table is tied to the order of the flags given to threeWayLine: changing one without the other
// prints the wrong words.
QString CCourseReportView::CriteriaLines(const CCourseDiaryCriteria& c)
{
    static const char* const types[7] = {"Standard Courses Only",
                                         "Conferences Only",
                                         "Standard Courses and Conferences Only",
                                         "Ad Hoc Courses Only",
                                         "Standard and Ad Hoc Courses Only",
                                         "Ad Hoc Courses and Conferences Only",
                                         nullptr};
    // Scheduled counts 1, Cancelled 2 and Completed 4 here. Scheduled with Completed makes 5 and
    // reads entry 4, "Scheduled and Completed Courses Only". The last entry is never read, as
    // three ticks return early.
    static const char* const statuses[7] = {"Scheduled Courses Only",
                                            "Cancelled Courses Only",
                                            "Scheduled and Cancelled Courses Only",
                                            "Completed Courses Only",
                                            "Scheduled and Completed Courses Only",
                                            "Cancelled and Completed Courses Only",
                                            nullptr};
    // These lines name what is left out, not what is ticked. Over-booked alone makes 1 and reads
    // entry 0, which excludes under-booked courses and those within limits; under-booked with
    // other makes 6 and reads entry 5, which excludes over-booked ones.
    static const char* const bookings[7] = {
        "Excluding Under-booked Courses and Courses Within Min/Max Limits",
        "Excluding Over-booked Courses and Courses Within Min/Max Limits",
        "Excluding Courses Within Min/Max Limits",
        "Excluding Over-booked and Under-booked Courses",
        "Excluding Under-booked Courses",
        "Excluding Over-booked Courses",
        nullptr};
    QString lines = threeWayLine(c.m_IncludeStandard, c.m_IncludeConference, c.m_IncludeAdHoc, types) +
                    threeWayLine(c.m_IncludeScheduled, c.m_IncludeCancelled, c.m_IncludeCompleted, statuses);
    // Equal flags narrow nothing, so a line is due only when they differ.
    if (c.m_IncludeInternal != c.m_IncludeExternal)
        lines += c.m_IncludeInternal ? QStringLiteral("#E#Internal Courses Only\n")
                                     : QStringLiteral("#E#External Courses Only\n");
    lines += threeWayLine(c.m_IncludeOverBooked, c.m_IncludeUnderBooked, c.m_IncludeOther, bookings);
    // The bounds count only under date choice 1; dates left on the page under another choice are
    // not printed.
    if (c.m_UseDateRange == 1) {
        if (!c.m_DateFrom.isEmpty())
            lines += DateCriterion(QStringLiteral("Start Date: "), c.m_DateFrom);
        if (!c.m_DateTo.isEmpty())
            lines += DateCriterion(QStringLiteral("End Date: "), c.m_DateTo);
    }
    if (!c.m_CourseCode.isEmpty())
        lines += QStringLiteral("#E#Course Codes Matching: ") + CReportFile::SafeCell(c.m_CourseCode) +
                 QLatin1Char('\n');
    if (!c.m_Description.isEmpty())
        lines += QStringLiteral("#E#Descriptions Matching: ") + CReportFile::SafeCell(c.m_Description) +
                 QLatin1Char('\n');
    // The case of both flags is tested first, or the single tests would catch it and name just one
    // limit.
    if (c.m_ExcludeZeroMaximum && c.m_ExcludeZeroMinimum)
        lines += QStringLiteral("#E#Excluding Courses with Zero Minimum/Maximum Places\n");
    else if (c.m_ExcludeZeroMaximum)
        lines += QStringLiteral("#E#Excluding Courses with Zero Maximum Places\n");
    else if (c.m_ExcludeZeroMinimum)
        lines += QStringLiteral("#E#Excluding Courses with Zero Minimum Places\n");
    return lines;
}

// Counts by walking the matching rows one by one. The status is bound as a parameter, so its text
// needs no quoting, while the numeric id is placed in the statement directly. A set that does not
// open counts as 0, which the caller cannot tell from a course without such places.
long CCourseReportView::CountPlaces(long courseId, const QString& status)
{
    CDelegatePlaceSet places;
    places.m_params = {status};
    if (!OpenSet(QStringLiteral("[DelegatePlace] WHERE [DelegatePlace].DiariedCourseID = %1 AND "
                                "[DelegatePlace].[Status] = ?")
                     .arg(courseId),
                 &places, CRecordset::forwardOnly, CRecordset::readOnly))
        return 0;
    long count = 0;
    for (; !places.IsEOF(); places.MoveNext())
        ++count;
    return count;
}

void CCourseReportView::WriteCourseHeader(const QString& heading)
{
    const QString titles = ReportTitle() + QLatin1Char('\n');
    WriteFirstPage(titles + CriteriaLines(Criteria()) + heading, titles + heading);
}

void CCourseReportView::ForEachCourse(
    const std::function<bool(const CDiariedCourseSet& course, const QString& dateCell)>& write)
{
    CDiariedCourseSet course;
    // Statement is given the set's own parameter list and is evaluated before OpenSet runs on that
    // set. If the set does not open, no course is written and the caller is not told.
    if (!OpenSet(Criteria().Statement(course.m_params), &course, CRecordset::snapshot, CRecordset::readOnly))
        return;
    // A course left out by the criteria shows no date, so the day's first written course
    // carries it.
    std::optional<QString> writtenStart;
    for (; !course.IsEOF(); course.MoveNext()) {
        const bool sameDay = writtenStart == course.m_StartDate;
        if (write(course, (sameDay ? QStringLiteral("\u00AC") : QString()) +
                              CReportFile::Text(StoredDateToDisplay(course.m_StartDate))))
            writtenStart = course.m_StartDate;
    }
}
