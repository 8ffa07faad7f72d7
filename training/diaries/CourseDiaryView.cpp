/*
 * Fills the course diary in two steps: a query picks the courses by the criteria, then a second
 * query for each course counts its delegates, and the booking level decides whether it is listed.
 * The criteria are static and must be set before the window opens. The row data carries the course
 * id from Fill to Open.
 */
#include "CourseDiaryView.h"

#include "CourseRecordWindows.h"
#include "DelegatePlaceSet.h"
#include "DiariedCourseSet.h"
#include "TypedListCtrl.h"

#include <cmath>

CCourseDiaryCriteria CCourseDiaryView::s_Criteria;

CCourseDiaryView::CCourseDiaryView(QWidget* parent) : CDiaryListView(IDD, HELP_ID, parent) {}

QString CCourseDiaryView::Caption() const
{
    return QStringLiteral("Course Diary");
}

QString CCourseDiaryView::Headings() const
{
    return QStringLiteral("Start Date,Course Code     ,Description       ,Status    ,#R#Duration,End Date,Administration,"
                          "#R#Delegates,#R#Minimum Places,#R#Maximum Places,Booking,");
}

void CCourseDiaryView::Fill(CTypedListCtrl* list)
{
    // One copy serves both the query and the booking test, so they can't differ during the fill.
    const CCourseDiaryCriteria criteria = s_Criteria;
    CDiariedCourseSet course;
    // Statement writes the bound values into the set as the arguments are evaluated, so they are
    // in place before OpenSet runs.
    if (!OpenSet(criteria.Statement(course.m_params), &course, CRecordset::snapshot, CRecordset::readOnly))
        return;
    int row = 0;
    for (; !course.IsEOF(); course.MoveNext()) {
        CDelegatePlaceSet places(nullptr, true);
        // A place counts when its status equals the course's own: a "Completed" course counts its
        // "Completed" places and no others.
        places.m_params = {course.m_Status};
        // A failed count ends the fill, and the rows already written stay.
        if (!OpenSet(QStringLiteral("[DelegatePlace] WHERE [DelegatePlace].DiariedCourseID = %1 AND "
                                    "[DelegatePlace].[Status] = ?")
                         .arg(course.m_DiariedCourseID),
                     &places, CRecordset::forwardOnly, CRecordset::readOnly))
            return;
        long delegates = 0;
        for (; !places.IsEOF(); places.MoveNext())
            ++delegates;
        const auto booking = criteria.BookingOf(delegates, course.m_MinimumPlaces, course.m_MaximumPlaces);
        if (booking == CCourseDiaryCriteria::Booking::LeftOut)
            continue;
        list->SetTextCell(row, 0, course.m_StartDate, CTypedListCtrl::kDate);
        list->SetTextCell(row, 1, course.m_CourseCode);
        list->SetTextCell(row, 2, course.m_Description);
        list->SetTextCell(row, 3, course.m_Status);
        // The fraction is dropped, not rounded: 2.75 shows as 2.
        list->SetNumericCell(row, 4, std::trunc(double(course.m_Duration)), CTypedListCtrl::kNumber);
        list->SetTextCell(row, 5, course.m_EndDate, CTypedListCtrl::kDate);
        list->SetTextCell(row, 6, course.m_Internal ? QStringLiteral("Internal") : QStringLiteral("External"));
        list->SetNumericCell(row, 7, delegates, CTypedListCtrl::kNumber);
        list->SetNumericCell(row, 8, course.m_MinimumPlaces, CTypedListCtrl::kNumber);
        list->SetNumericCell(row, 9, course.m_MaximumPlaces, CTypedListCtrl::kNumber);
        list->SetTextCell(row, 10,
                          booking == CCourseDiaryCriteria::Booking::Under  ? QStringLiteral("Under-booked")
                          : booking == CCourseDiaryCriteria::Booking::Over ? QStringLiteral("Over-booked")
                                                                           : QString());
        list->SetRowData(row, quint32(course.m_DiariedCourseID));
        // Moves on for listed courses only, so one left out by its booking level leaves no gap.
        ++row;
    }
}

void CCourseDiaryView::Open(int row)
{
    OpenCourseRecord(long(GetList()->GetRowData(row)));
}
