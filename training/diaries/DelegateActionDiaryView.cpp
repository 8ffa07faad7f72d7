/*
 * Lists the open delegate actions dated up to a chosen day, limited by the user's access filter.
 * The static date must be set before the window opens, as the caption and the query read it. A
 * place is named by course and employee together, so Open takes the course id from the row data
 * and the employee id from the list's second column, then checks that the place exists before
 * opening it.
 */
#include "DelegateActionDiaryView.h"

#include "CourseActionDiaryView.h"
#include "DateFunctions.h"
#include "DelegateActionSet.h"
#include "DelegatePlaceSet.h"
#include "MessageBox.h"
#include "PlaceRecordWindows.h"
#include "Resources.h"
#include "TypedListCtrl.h"
#include "UserAccess.h"

QString CDelegateActionDiaryView::s_UntilDate;

CDelegateActionDiaryView::CDelegateActionDiaryView(QWidget* parent) : CDiaryListView(IDD, HELP_ID, parent) {}

QString CDelegateActionDiaryView::Caption() const
{
    return QStringLiteral("Delegate Action Diary Dates Until - ") + UntilDateShown(s_UntilDate);
}

QString CDelegateActionDiaryView::Headings() const
{
    return QStringLiteral("Action Date,Employee ID,Employee  ,Action       ,Course Code,");
}

QString CDelegateActionDiaryView::Statement(const QString& until)
{
    // The parentheses around %2 keep the access filter a single condition; without them an OR
    // inside it would let rows past the date and Closed tests.
    return QStringLiteral(
               "SELECT DelegateActionID, DelegatePlace_DelegateAction.DiariedCourseID, EmployeeID, "
               "Closed, ActionDate, DateClosed, DelegateAction, DelegatePlace_DelegateAction.Notes, "
               "Surname, Firstname, CourseCode, Description FROM DiariedCourse, "
               "DelegatePlace_DelegateAction, Employee WHERE "
               "DelegatePlace_DelegateAction.DiariedCourseID = DiariedCourse.DiariedCourseID AND "
               "DelegatePlace_DelegateAction.EmployeeID = Employee.EmpID AND Closed = FALSE AND "
               "ActionDate <= %1 AND (%2) ORDER BY ActionDate, EmployeeID")
        .arg(StoredDateToSql(until), UserAccessFilter());
}

void CDelegateActionDiaryView::Fill(CTypedListCtrl* list)
{
    CDelegateActionSet set(nullptr, true, true);
    if (!OpenSet(Statement(s_UntilDate), &set, CRecordset::snapshot, CRecordset::readOnly))
        return;
    for (int row = 0; !set.IsEOF(); set.MoveNext(), ++row) {
        list->SetTextCell(row, 0, set.m_ActionDate, CTypedListCtrl::kDate);
        // Open reads this cell back, so the id must stay in column 1.
        list->SetNumericCell(row, 1, set.m_EmployeeID, CTypedListCtrl::kNumber);
        list->SetTextCell(row, 2, set.m_Surname + QStringLiteral(", ") + set.m_Firstname);
        list->SetTextCell(row, 3, set.m_DelegateAction);
        list->SetTextCell(row, 4, set.m_CourseCode);
        list->SetRowData(row, quint32(set.m_DiariedCourseID));
    }
}

void CDelegateActionDiaryView::Open(int row)
{
    const long courseId = long(GetList()->GetRowData(row));
    // toLong gives 0 for text that isn't a plain number, so the cell must show the id without
    // separators.
    const long empId = GetList()->GetCellText(row, 1).toLong();
    CDelegatePlaceSet place(nullptr, true);
    if (!OpenSet(QStringLiteral("DelegatePlace WHERE DiariedCourseID = %1 AND EmployeeID = %2").arg(courseId).arg(empId),
                 &place, CRecordset::forwardOnly, CRecordset::readOnly))
        return;
    // An action row can outlast its place, since the list joins courses and employees but not
    // places.
    if (place.IsEOF()) {
        AfxMessageBox(LoadResString(314), MB_OK);
        return;
    }
    OpenPlaceRecord(courseId, empId);
}
