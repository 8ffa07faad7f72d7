/*
 * Lists the dated actions of one owner, a course or a delegate place, and runs the add, update and
 * delete buttons. The derived page supplies the table, the columns and the owner; OnSetActive
 * builds the query from them and AddRow turns a record into a list row that carries the action's
 * key. Adding and updating call OnSetActive again, so the list shows what the database holds and
 * not what the sheet was given.
 */
#include "ActionListPage.h"

#include "BaseSet.h"
#include "DateFunctions.h"
#include "MessageBox.h"
#include "Resources.h"
#include "RfxHelpers.h"
#include "TotalSets.h"
#include "TrainingIds.h"
#include "TrainingSheets.h"
#include "TypedListCtrl.h"

namespace {

constexpr int IDS_CANCELLED_COURSE = 264;

// An action row as the list shows it, read by position.
class CActionRowSet : public CBaseSet
{
public:
    // Must equal the number of RFX calls in DoFieldExchange, and those must keep the order of the
    // columns in OnSetActive's SELECT.
    CActionRowSet() { m_nFields = 5; }
    long m_id = 0;
    QString m_date;
    QString m_action;
    bool m_closed = false;
    QString m_dateClosed;
    QString GetDefaultSQL() override { return QStringLiteral("Invalid"); }
    void DoFieldExchange(CFieldExchange* pFX) override
    {
        RFX_Long(pFX, "[ActionID]", m_id);
        RFX_DateText(pFX, "[ActionDate]", m_date);
        RFX_Text(pFX, "[Action]", m_action);
        RFX_Bool(pFX, "[Closed]", m_closed);
        RFX_DateText(pFX, "[DateClosed]", m_dateClosed);
    }
};

} // namespace

CActionListPage::CActionListPage(int templateId, const QString& table, const QString& idColumn,
                                 const QString& actionColumn, const QString& headings, const QString& deleteQuestion)
    : CRecordWindowPage(templateId), m_strTable(table), m_strIdColumn(idColumn), m_strActionColumn(actionColumn),
      m_strHeadings(headings), m_strDeleteQuestion(deleteQuestion)
{
    SetCaption(QStringLiteral("Actions"));
    OnCommand(IDC_ADD, &CActionListPage::OnAdd);
    OnCommand(IDC_EDIT, &CActionListPage::OnUpdate);
    OnCommand(IDC_DELETE, &CActionListPage::OnDelete);
}

CTypedListCtrl* CActionListPage::List() const
{
    return GetDlgItem<CTypedListCtrl>(IDC_LIST);
}

bool CActionListPage::OnInitDialog()
{
    CRecordWindowPage::OnInitDialog();
    List()->SetColumns(m_strHeadings);
    m_bInitialised = true;
    return true;
}

bool CActionListPage::OnSetActive()
{
    long courseId = 0;
    long empId = 0;
    QString status;
    Owner(&courseId, &empId, &status);
    // The aliases give both kinds of owner the same column names, so one row set serves them all.
    // The table and column names go in as plain text and must therefore come from code, not from
    // input. Course 12 with employee 7 ends as [DiariedCourseID] = 12 AND [EmployeeID] = 7; with
    // employee 0 the second condition is left out.
    QString rows = QStringLiteral("SELECT [%1] AS [ActionID], [ActionDate], [%2] AS [Action], [Closed], [DateClosed] "
                                  "FROM [%3] WHERE [DiariedCourseID] = %4")
                       .arg(m_strIdColumn, m_strActionColumn, m_strTable)
                       .arg(courseId);
    if (empId != 0)
        rows += QStringLiteral(" AND [EmployeeID] = %1").arg(empId);
    CActionRowSet set;
    // When the read fails the page stops here, before the selection, the buttons and the base
    // class's activation.
    if (!FillList(rows + QStringLiteral(" ORDER BY [ActionDate]"), &set, List()))
        return false;
    List()->SelectRow(0);
    UpdateButtons(List());
    return CRecordWindowPage::OnSetActive();
}

void CActionListPage::AddRow(int index, CRecordset* recordset, const QString&)
{
    auto* set = static_cast<CActionRowSet*>(recordset);
    CTypedListCtrl* list = List();
    list->SetTextCell(index, 0, StoredDateToDisplay(set->m_date));
    // The key travels with the row as 32 bits, and OnUpdate casts it back to long.
    list->SetRowData(index, quint32(set->m_id));
    list->SetTextCell(index, 1, set->m_action);
    list->SetTextCell(index, 2, set->m_closed ? QStringLiteral("Yes") : QStringLiteral("No"));
    list->SetTextCell(index, 3, StoredDateToDisplay(set->m_dateClosed));
}

void CActionListPage::OnAdd()
{
    long courseId = 0;
    long empId = 0;
    QString status;
    Owner(&courseId, &empId, &status);
    // The course as stored, which another user may have cancelled since the window read it;
    // the sheet's save reads it again under the course's hold.
    const QString cancelled = LoadResString(IDS_CANCELLED);
    // The status the window holds is tested first, so the database is asked only when that status
    // is not already cancelled.
    if (status == cancelled ||
        CountRows(
            QStringLiteral("[DiariedCourse] WHERE [DiariedCourseID] = %1 AND [Status] = ?").arg(courseId),
            {cancelled}) > 0) {
        AfxMessageBox(LoadResString(IDS_CANCELLED_COURSE), MB_OK);
        return;
    }
    // The sheet answers only whether it saved, not the new key. The ids are therefore noted before
    // the reload: with 3 and 5 listed before and 3, 5 and 8 after, 8 is the added row.
    const QSet<quint32> listed = RowIds(List());
    const bool saved = OpenCourseActionSheet(QStringLiteral("ADD"), courseId, empId, 0);
    // Read again whatever the answer: a refusal may name another user's change.
    OnSetActive();
    if (saved)
        SelectAddedRow(List(), listed);
}

void CActionListPage::OnUpdate()
{
    const int row = SelectedRow(List());
    if (row < 0)
        return;
    long courseId = 0;
    long empId = 0;
    QString status;
    Owner(&courseId, &empId, &status);
    // The id is taken before the reload because a changed action date can move the action to
    // another row, so the row number would not find it again.
    const quint32 id = List()->GetRowData(row);
    (void)OpenCourseActionSheet(QStringLiteral("UPDATE"), courseId, empId, long(id));
    OnSetActive();
    SelectRowOfId(List(), id);
}

void CActionListPage::OnDelete()
{
    long courseId = 0;
    long empId = 0;
    QString status;
    // The status is fetched only because Owner fills all three values; this method does not make
    // deleting depend on it.
    Owner(&courseId, &empId, &status);
    DeleteSelectedRow(List(), m_strTable, m_strIdColumn, m_strDeleteQuestion, MB_ICONEXCLAMATION, courseId, empId);
}
