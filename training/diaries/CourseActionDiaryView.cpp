/*
 * Lists the open course actions dated up to a chosen day; the base class runs the window, its list
 * and its buttons. The date sits in a static string that must be set before the window opens,
 * since the caption and the query both read it. Fill keeps the course id as the row's data and
 * Open reads it back, so the two must agree on what that number means.
 */
#include "CourseActionDiaryView.h"

#include "CourseRecordWindows.h"
#include "DateFunctions.h"
#include "DiariedCourseActionSet.h"
#include "TypedListCtrl.h"

QString CCourseActionDiaryView::s_UntilDate;

// Cuts by fixed positions: "2000-04-17" gives "17", "04" and "2000", hence "17/04/2000". An empty
// date comes out as "//".
QString UntilDateShown(const QString& until)
{
    return until.mid(8, 2) + QLatin1Char('/') + until.mid(5, 2) + QLatin1Char('/') + until.left(4);
}

CCourseActionDiaryView::CCourseActionDiaryView(QWidget* parent) : CDiaryListView(IDD, HELP_ID, parent) {}

QString CCourseActionDiaryView::Caption() const
{
    return QStringLiteral("Course Action Diary Dates Until - ") + UntilDateShown(s_UntilDate);
}

QString CCourseActionDiaryView::Headings() const
{
    return QStringLiteral("Action Date,Course Code  ,Description   ,Action   ,");
}

QString CCourseActionDiaryView::Statement(const QString& until)
{
    return QStringLiteral(
               "SELECT DiariedCourseActionID, DiariedCourse.DiariedCourseID, Closed, ActionDate, "
               "DateClosed, CourseAction, DiariedCourse_CourseAction.Notes, CourseCode, Description "
               "FROM DiariedCourse, DiariedCourse_CourseAction WHERE "
               "DiariedCourse_CourseAction.DiariedCourseID = DiariedCourse.DiariedCourseID AND "
               "Closed = FALSE AND ActionDate <= %1 ORDER BY ActionDate, CourseCode")
        .arg(StoredDateToSql(until));
}

void CCourseActionDiaryView::Fill(CTypedListCtrl* list)
{
    CDiariedCourseActionSet set(nullptr, true);
    // A statement that can't be opened leaves the list without rows.
    if (!OpenSet(Statement(s_UntilDate), &set, CRecordset::snapshot, CRecordset::readOnly))
        return;
    for (int row = 0; !set.IsEOF(); set.MoveNext(), ++row) {
        list->SetTextCell(row, 0, set.m_ActionDate, CTypedListCtrl::kDate);
        list->SetTextCell(row, 1, set.m_CourseCode);
        list->SetTextCell(row, 2, set.m_Description);
        list->SetTextCell(row, 3, set.m_CourseAction);
        list->SetRowData(row, quint32(set.m_DiariedCourseID));
    }
}

void CCourseActionDiaryView::Open(int row)
{
    OpenCourseRecord(long(GetList()->GetRowData(row)));
}
