/*
 * Gives record pages their closing, change tracking and list handling. Changes travel up the
 * parent widgets to the first view, whose document is marked modified, and Escape climbs the same
 * way to the window frame. The list helpers identify records by the id kept as row data, because
 * positions shift when a list is filled again.
 */
#include "RecordWindowPage.h"

#include "CourseHold.h"
#include "EmployeeHold.h"
#include "ExecuteStatement.h"
#include "MDIChildWnd.h"
#include "MessageBox.h"
#include "Resources.h"
#include "TotalSets.h"
#include "TypedListCtrl.h"
#include "View.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

bool CRecordWindowPage::OnQueryCancel()
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* frame = qobject_cast<CMDIChildWnd*>(w)) {
            // Closing waits for the event loop, so the window is not torn down while its page is
            // still handling the key. With the frame as context, the timer lapses if the frame
            // goes first.
            QTimer::singleShot(0, frame, [frame] { frame->close(); });
            break;
        }
    return false;
}

void CRecordWindowPage::MarkChangesOfFields()
{
    // Masked and spun fields set their text themselves, so a change is seen by the text, not
    // by how it came.
    const auto changed = [this] {
        if (m_bLoadingFields)
            return;
        for (QWidget* w = parentWidget(); w; w = w->parentWidget())
            if (auto* view = dynamic_cast<CView*>(w)) {
                if (CDocument* doc = view->GetDocument())
                    doc->SetModifiedFlag(true);
                return;
            }
    };
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        // A combo box's own edit is watched through its box.
        if (!qobject_cast<QComboBox*>(edit->parentWidget()))
            connect(edit, &QLineEdit::textChanged, this, changed);
    }
    for (QPlainTextEdit* edit : findChildren<QPlainTextEdit*>())
        connect(edit, &QPlainTextEdit::textChanged, this, changed);
    for (QComboBox* combo : findChildren<QComboBox*>())
        connect(combo, &QComboBox::currentTextChanged, this, changed);
    for (QAbstractButton* button : findChildren<QAbstractButton*>())
        if (button->isCheckable())
            connect(button, &QAbstractButton::toggled, this, changed);
}

void CRecordWindowPage::SetDesignMode(bool design)
{
    // Never designed: the designer's button stays hidden, and in design mode the list
    // buttons go as they would for any page.
    CBasePage::SetDesignMode(design);
    ShowDlgItem(IDC_DESIGNER, false);
    EnableDlgItem(IDC_DESIGNER, false);
}

int CRecordWindowPage::SelectedRow(CTypedListCtrl* list) const
{
    const int row = list->GetSelectedRow();
    if (row < 0)
        AfxMessageBox(LoadResString(197), MB_OK);
    return row;
}

int CRecordWindowPage::DeleteSelectedRow(CTypedListCtrl* list, const QString& table, const QString& idColumn,
                                         const QString& question, unsigned flags, long courseId, long empId)
{
    const int row = SelectedRow(list);
    if (row < 0 || AfxMessageBox(question, MB_YESNO | flags) != IDYES)
        return -1;
    // One condition serves both the count and the delete. Row id 12 of course 7 gives [idColumn] =
    // 12 AND [DiariedCourseID] = 7, so an id belonging to another course matches nothing.
    QString rows = QStringLiteral("[%1] WHERE [%2] = %3 AND [DiariedCourseID] = %4")
                       .arg(table, idColumn)
                       .arg(list->GetRowData(row))
                       .arg(courseId);
    if (empId > 0)
        rows += QStringLiteral(" AND [EmployeeID] = %1").arg(empId);
    const bool deleted = SaveInOneTransaction([&](CDatabase& db) {
        if (!HoldCourseForSave(db, courseId) || (empId > 0 && !HoldEmployeeForSave(db, empId)))
            return false;
        // Zero means the record has gone and is reported; a negative count shows no message here
        // and deletes nothing either.
        const long found = CountRows(rows);
        if (found == 0)
            AfxMessageBox(QStringLiteral("This record has been deleted by another user."), MB_OK | MB_ICONEXCLAMATION);
        return found > 0 && ExecuteStatement(QStringLiteral("DELETE FROM ") + rows);
    });
    if (!deleted) {
        // The refusal may name another user's change: the rows as stored are shown.
        OnSetActive();
        return -1;
    }
    // The list changes only after the transaction has succeeded. Deleting row 3 selects row 2, and
    // deleting row 0 selects the new row 0.
    list->DeleteRow(row);
    list->SelectRow(qMax(0, row - 1));
    UpdateButtons(list);
    return row;
}

QSet<quint32> CRecordWindowPage::RowIds(CTypedListCtrl* list)
{
    QSet<quint32> ids;
    for (int row = 0; row < list->GetRowCount(); ++row)
        ids.insert(list->GetRowData(row));
    return ids;
}

void CRecordWindowPage::SelectRowOfId(CTypedListCtrl* list, quint32 id)
{
    for (int row = 0; row < list->GetRowCount(); ++row)
        if (list->GetRowData(row) == id) {
            list->SelectRow(row);
            return;
        }
    list->SelectRow(0);
}

void CRecordWindowPage::SelectAddedRow(CTypedListCtrl* list, const QSet<quint32>& before)
{
    // The ids must be taken with RowIds before the list is refilled. With 4 and 9 before and 4,
    // 11, 9 now, row 1 is selected; without a new id the selection falls to row 0.
    for (int row = 0; row < list->GetRowCount(); ++row)
        if (!before.contains(list->GetRowData(row))) {
            list->SelectRow(row);
            return;
        }
    list->SelectRow(0);
}
