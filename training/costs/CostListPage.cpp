/*
 * Lists the costs of a course, or of one employee on it, and keeps their running total. A derived
 * page names the table and its id column and supplies the owner; OnSetActive builds the query from
 * these, and AddRow fills the list and adds up the total. Add and Update open the cost sheet and
 * then read the whole list again, while Delete adjusts the total in place. All three call
 * CostsChanged only when a cost has really changed.
 */
#include "CostListPage.h"

#include "BaseSet.h"
#include "DateFunctions.h"
#include "MessageBox.h"
#include "Resources.h"
#include "RfxHelpers.h"
#include "TrainingSheets.h"
#include "TypedListCtrl.h"

namespace {

// A cost row as the list shows it, read by position.
class CCostRowSet : public CBaseSet
{
public:
    // Matches the five RFX calls below, which in turn follow the order of the columns selected in
    // OnSetActive.
    CCostRowSet() { m_nFields = 5; }
    long m_id = 0;
    QString m_date;
    QString m_costType;
    QString m_description;
    double m_cost = 0;
    // Not a usable source: the set has to be opened on a query of the caller's.
    QString GetDefaultSQL() override { return QStringLiteral("Invalid"); }
    void DoFieldExchange(CFieldExchange* pFX) override
    {
        RFX_Long(pFX, "[CostID]", m_id);
        RFX_DateText(pFX, "[Date]", m_date);
        RFX_Text(pFX, "[CostType]", m_costType);
        RFX_Text(pFX, "[Description]", m_description);
        RFX_Double(pFX, "[Cost]", m_cost);
    }
};

} // namespace

CCostListPage::CCostListPage(int templateId, const QString& table, const QString& idColumn)
    : CRecordWindowPage(templateId), m_strTable(table), m_strIdColumn(idColumn)
{
    SetCaption(QStringLiteral("Costs"));
    OnCommand(IDC_ADD, &CCostListPage::OnAdd);
    OnCommand(IDC_EDIT, &CCostListPage::OnUpdate);
    OnCommand(IDC_DELETE, &CCostListPage::OnDelete);
}

CTypedListCtrl* CCostListPage::List() const
{
    return GetDlgItem<CTypedListCtrl>(IDC_LIST);
}

QString CCostListPage::Amount(double amount)
{
    // A total within half a penny of zero is printed as 0.00. Subtracting deleted rows can leave
    // something like -0.000001, which would otherwise show as "-0.00".
    return QString::number(amount < 0.005 && amount > -0.005 ? 0.0 : amount, 'f', 2);
}

bool CCostListPage::OnInitDialog()
{
    CRecordWindowPage::OnInitDialog();
    List()->SetColumns(QStringLiteral("Date    ,Cost Type      ,Description       ,#R#Cost    ,"));
    m_bInitialised = true;
    return true;
}

bool CCostListPage::OnSetActive()
{
    long courseId = 0;
    long empId = 0;
    Owner(&courseId, &empId);
    // Reset before the fill, because AddRow adds each row to it.
    m_dListedTotal = 0;
    QString rows = QStringLiteral("SELECT [%1] AS [CostID], [Date], [CostType], [Description], [Cost] FROM [%2] "
                                  "WHERE [DiariedCourseID] = %3")
                       .arg(m_strIdColumn, m_strTable)
                       .arg(courseId);
    // An employee id of 0 lists the costs by course alone.
    if (empId != 0)
        rows += QStringLiteral(" AND [EmployeeID] = %1").arg(empId);
    CCostRowSet set;
    if (!FillList(rows + QStringLiteral(" ORDER BY [Date]"), &set, List()))
        return false;
    List()->SelectRow(0);
    ShowTotals();
    UpdateButtons(List());
    return CRecordWindowPage::OnSetActive();
}

void CCostListPage::AddRow(int index, CRecordset* recordset, const QString&)
{
    auto* set = static_cast<CCostRowSet*>(recordset);
    CTypedListCtrl* list = List();
    list->SetTextCell(index, 0, StoredDateToDisplay(set->m_date));
    // The row carries its cost id, by which OnUpdate finds the record.
    list->SetRowData(index, quint32(set->m_id));
    list->SetTextCell(index, 1, set->m_costType);
    list->SetTextCell(index, 2, set->m_description);
    list->SetTextCell(index, 3, QString::asprintf("%.2f", set->m_cost));
    m_dListedTotal += set->m_cost;
}


void CCostListPage::OnAdd()
{
    long courseId = 0;
    long empId = 0;
    Owner(&courseId, &empId);
    // Taken before the sheet opens, so that the id missing from it afterwards shows which row is
    // new.
    const QSet<quint32> listed = RowIds(List());
    const bool saved = OpenCourseCostSheet(QStringLiteral("ADD"), courseId, empId, 0);
    // Read again whatever the answer: a refusal may name another user's change.
    OnSetActive();
    if (saved) {
        SelectAddedRow(List(), listed);
        CostsChanged();
    }
}

void CCostListPage::OnUpdate()
{
    const int row = SelectedRow(List());
    if (row < 0)
        return;
    long courseId = 0;
    long empId = 0;
    Owner(&courseId, &empId);
    // Kept by id, since reading the list again may move the row.
    const quint32 id = List()->GetRowData(row);
    const bool saved = OpenCourseCostSheet(QStringLiteral("UPDATE"), courseId, empId, long(id));
    OnSetActive();
    SelectRowOfId(List(), id);
    if (saved)
        CostsChanged();
}

void CCostListPage::OnDelete()
{
    // Read before the deletion, while the row is still there; 0 when no row is selected.
    const double amount = List()->GetSelectedRow() < 0 ? 0 : List()->GetCellText(List()->GetSelectedRow(), 3).toDouble();
    long courseId = 0;
    long empId = 0;
    Owner(&courseId, &empId);
    // A negative result means nothing was deleted, so the total stays.
    if (DeleteSelectedRow(List(), m_strTable, m_strIdColumn,
                          QStringLiteral("Do you want to permanently delete this training cost record ?"),
                          MB_ICONEXCLAMATION, courseId, empId) < 0)
        return;
    m_dListedTotal -= amount;
    ShowTotals();
    CostsChanged();
}
