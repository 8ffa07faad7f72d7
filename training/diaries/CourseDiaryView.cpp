#include "CourseDiaryView.h"

#include "CourseRecordWindows.h"
#include "DelegatePlaceSet.h"
#include "DiariedCourseSet.h"
#include "SqlText.h"
#include "TypedListCtrl.h"

#include <QPointer>

#include <cmath>

CCourseDiaryCriteria CCourseDiaryView::s_Criteria;

namespace {

QList<QPointer<CCourseDiaryView>>& openDiaries()
{
    static QList<QPointer<CCourseDiaryView>> diaries;
    return diaries;
}

QString BookingText(CCourseDiaryCriteria::Booking booking)
{
    return booking == CCourseDiaryCriteria::Booking::Under  ? QStringLiteral("Under-booked")
           : booking == CCourseDiaryCriteria::Booking::Over ? QStringLiteral("Over-booked")
                                                            : QString();
}

// A new row, or with existing the cells of that row rewritten.
void WriteCourseCells(CTypedListCtrl* list, int row, const CDiariedCourseSet& course, long delegates,
                      CCourseDiaryCriteria::Booking booking, bool existing = false)
{
    list->SetTextCell(row, existing ? CTypedListCtrl::kFirstColumnOfRow : 0, course.m_StartDate,
                      CTypedListCtrl::kDate);
    list->SetTextCell(row, 1, course.m_CourseCode);
    list->SetTextCell(row, 2, course.m_Description);
    list->SetTextCell(row, 3, course.m_Status);
    list->SetNumericCell(row, 4, std::trunc(double(course.m_Duration)), CTypedListCtrl::kNumber);
    list->SetTextCell(row, 5, course.m_EndDate, CTypedListCtrl::kDate);
    list->SetTextCell(row, 6, course.m_Internal ? QStringLiteral("Internal") : QStringLiteral("External"));
    list->SetNumericCell(row, 7, delegates, CTypedListCtrl::kNumber);
    list->SetNumericCell(row, 8, course.m_MinimumPlaces, CTypedListCtrl::kNumber);
    list->SetNumericCell(row, 9, course.m_MaximumPlaces, CTypedListCtrl::kNumber);
    list->SetTextCell(row, 10, BookingText(booking));
    list->SetRowData(row, quint32(course.m_DiariedCourseID));
}

} // namespace

CCourseDiaryView::CCourseDiaryView(QWidget* parent) : CDiaryListView(IDD, HELP_ID, parent)
{
    openDiaries().append(this);
}

CCourseDiaryView::~CCourseDiaryView()
{
    openDiaries().removeAll(this);
}

QString CCourseDiaryView::Caption() const
{
    return QStringLiteral("Course Diary");
}

QString CCourseDiaryView::Headings() const
{
    return QStringLiteral("Start Date,Course Code     ,Description       ,Status    ,#R#Duration,End Date,Administration,"
                          "#R#Delegates,#R#Minimum Places,#R#Maximum Places,Booking,");
}

long CCourseDiaryView::CountDelegates(long courseId, const QString& status)
{
    CDelegatePlaceSet places(nullptr, true);
    if (!OpenSet(QStringLiteral("[DelegatePlace] WHERE [DelegatePlace].DiariedCourseID = %1 AND "
                                "[DelegatePlace].[Status] = '%2'")
                     .arg(courseId)
                     .arg(EscapeSqlQuotes(status)),
                 &places, CRecordset::forwardOnly, CRecordset::readOnly))
        return -1;
    long delegates = 0;
    for (; !places.IsEOF(); places.MoveNext())
        ++delegates;
    return delegates;
}

void CCourseDiaryView::Fill(CTypedListCtrl* list)
{
    m_criteria = s_Criteria;
    CDiariedCourseSet course;
    if (!OpenSet(m_criteria.Statement(), &course, CRecordset::snapshot, CRecordset::readOnly))
        return;
    int row = 0;
    for (; !course.IsEOF(); course.MoveNext()) {
        const long delegates = CountDelegates(course.m_DiariedCourseID, course.m_Status);
        if (delegates < 0)
            return;
        const auto booking = m_criteria.BookingOf(delegates, course.m_MinimumPlaces, course.m_MaximumPlaces);
        if (booking == CCourseDiaryCriteria::Booking::LeftOut)
            continue;
        WriteCourseCells(list, row, course, delegates, booking);
        ++row;
    }
}

void CCourseDiaryView::ShowCourseRow(CTypedListCtrl* list, int row, long courseId)
{
    CDiariedCourseSet course;
    if (!OpenSet(QStringLiteral("DiariedCourse WHERE DiariedCourseID = %1").arg(courseId), &course,
                 CRecordset::snapshot, CRecordset::readOnly))
        return;
    if (course.IsEOF()) {
        list->DeleteRow(row);
        RowsTaken();
        return;
    }
    const long delegates = CountDelegates(courseId, course.m_Status);
    if (delegates < 0)
        return;
    // Its booking is said whichever booking levels the diary was asked for.
    const auto booking = CCourseDiaryCriteria{}.BookingOf(delegates, course.m_MinimumPlaces, course.m_MaximumPlaces);
    WriteCourseCells(list, row, course, delegates, booking, true);
}

void CCourseDiaryView::ShowStoredCourse(long courseId)
{
    for (const QPointer<CCourseDiaryView>& diary : QList(openDiaries())) {
        CTypedListCtrl* list = diary ? diary->GetList() : nullptr;
        if (!list)
            continue;
        for (int row = list->GetRowCount() - 1; row >= 0; --row)
            if (long(list->GetRowData(row)) == courseId)
                diary->ShowCourseRow(list, row, courseId);
    }
}

void CCourseDiaryView::Open(int row)
{
    OpenCourseRecord(long(GetList()->GetRowData(row)));
}
