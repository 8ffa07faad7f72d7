/*
 * Lets the user bind a control to a column of the window's queries. OnInitDialog opens each query
 * to list its columns, using the running column number as the row key, and selects the row whose
 * key equals the record's binding. OnOK stores the selected key.
 */
#include "DynPropPage2.h"

#include "DynControlRecord.h"
#include "DynODBC.h"
#include "DynPropSheet.h"
#include "EmpDesignedFields.h"
#include "KybApp.h"
#include "TypedListCtrl.h"

namespace {
enum : int
{
    IDC_FIELDS = 1257
};
}

CDynPropPage2::CDynPropPage2(CDynPropSheet* sheet) : CPropertyPage(256, sheet), m_pSheet(sheet) {}

CTypedListCtrl* CDynPropPage2::List() const
{
    return GetDlgItem<CTypedListCtrl>(IDC_FIELDS);
}

int CDynPropPage2::listColumns(const QString& sql, int first)
{
    if (sql.isEmpty())
        return first;
    CDynODBC set(CKybApp::instance() ? CKybApp::instance()->GetDatabase(true) : nullptr);
    set.SetSQL(sql);
    if (!OpenSet(QString(), &set, CRecordset::snapshot, CRecordset::readOnly))
        return -1;
    CTypedListCtrl* list = List();
    for (int i = 0; i < set.GetColumnCount(); ++i) {
        const QString name = set.GetColumn(i)->m_strName;
        // A skipped column still uses up its number, since i counts on: if column 1 is skipped,
        // the rows are numbered 0 and 2.
        if (IsPasswordColumn(name))
            continue;
        const int row = list->InsertSortedRow(quint32(first + i), first + i, true);
        // Cuts off the first and last character, the delimiters around the name: "[City]" is
        // listed as "City".
        list->SetTextCell(row, 1, name.mid(1, name.size() - 2));
    }
    const int next = first + set.GetColumnCount();
    set.Close();
    return next;
}

bool CDynPropPage2::OnInitDialog()
{
    CTypedListCtrl* list = List();
    list->SetColumns(QStringLiteral("Ordinal No.,Database Field,"));
    const int count = listColumns(m_pSheet->m_strSQL1, 0);
    // The second query's numbers follow the first's; without them its columns have none.
    m_bColumnsRead = count >= 0 && (m_pSheet->m_strSQL2.isEmpty() || listColumns(m_pSheet->m_strSQL2, count) >= 0);
    for (int row = 0; row < list->GetRowCount(); ++row) {
        if (int(CTypedListCtrl::RowKey(list->topLevelItem(row))) == m_pSheet->m_pRecord->boundColumn) {
            list->SelectRow(row);
            break;
        }
    }
    return true;
}

void CDynPropPage2::OnOK()
{
    if (!m_bColumnsRead)
        return;
    const int row = List()->GetSelectedRow();
    m_pSheet->m_pRecord->boundColumn = row < 0 ? 0 : int(CTypedListCtrl::RowKey(List()->topLevelItem(row)));
}
