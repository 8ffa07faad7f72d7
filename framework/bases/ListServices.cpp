/*
 * Keeps a typed list in step with a recordset while rows are read, added, edited and deleted. Edit
 * and delete open the set on the selected row through GetSelectedRecord, pass TellIfGone, run
 * their routine or question, then change just the row concerned and close the set. A watch created
 * before the routine tells whether a refusal named another user's change; if so, and nothing was
 * saved, ReadAgain is called for the whole list. Parameter values go into the set before OpenSet,
 * because the statement takes them from there.
 */
#include "ListServices.h"

#include "BaseSet.h"
#include "DBException.h"
#include "Database.h"
#include "EmployeeHold.h"
#include "MessageBox.h"
#include "OdbcStatement.h"
#include "Resources.h"
#include "TypedListCtrl.h"
#include "WaitCursor.h"

// Only the fill shows the wait cursor: the other services wait for the user, and an
// application-wide wait cursor would cover their dialogs and questions.

namespace {
const QString kAdd = QStringLiteral("ADD");
const QString kUpdate = QStringLiteral("UPDATE");
} // namespace

void CListServices::AddRow(int, CRecordset*, const QString&) {}

void CListServices::ReadAgain(CTypedListCtrl*) {}

bool CListServices::GetSelectedRecord(CRecordset*, int* index)
{
    if (index)
        *index = -1;
    return false;
}

bool CListServices::FillList(const QString& sql, CRecordset* set, CTypedListCtrl* list,
                             const std::vector<QVariant>& values)
{
    CWaitCursor wait;
    list->DeleteAllRows();
    // The statement carries its own values: none left from opening the selected row.
    set->m_params = values;
    if (!OpenSet(sql, set, CRecordset::dynaset, CRecordset::none))
        return false;
    bool read = true;
    {
        // The inner block ends the fill scope before the set is closed and the buttons are
        // updated.
        CTypedListCtrl::FillScope fill(list);
        try {
            // AddRow reads the set's current record, so MoveNext must follow it; three records
            // become rows 0, 1 and 2.
            for (int i = 0; !set->IsEOF(); ++i) {
                AddRow(i, set, kAdd);
                set->MoveNext();
            }
        } catch (const CDBException& e) {
            // A read that fails part way shows why; the rows read so far stay.
            AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
            read = false;
        }
    }
    set->Close();
    UpdateButtons(list);
    return read;
}

void CListServices::AddRecord(CBaseSet* set, CTypedListCtrl* list, const RecordRoutine& add)
{
    AddRecordWithSQL(set, list, add, QString());
}

void CListServices::AddRecordWithSQL(CBaseSet* set, CTypedListCtrl* list, const RecordRoutine& add,
                                     const QString& sql)
{
    // Drops the key left by an earlier open on a selected row. No values are passed here, so sql
    // must have no ? markers.
    set->m_params.clear();
    if (!OpenSet(sql, set, CRecordset::dynaset, CRecordset::none))
        return;
    const CAnotherUserNamedWatch watch;
    // The saved record is the set's current one; it goes last whatever the list's order.
    const bool saved = add(set);
    if (saved) {
        // The count before the insert is the new row's index: a list of 5 rows takes it at 5.
        const int n = list->GetRowCount();
        AddRow(n, set, kAdd);
        list->SelectRow(n);
        UpdateButtons(list);
    }
    set->Close();
    if (!saved && watch.Seen())
        ReadAgain(list);
}

bool CListServices::EmployeeIsGone(CRecordset* set) const
{
    // With no employee held, or a set without a database, the answer is false and the caller keeps
    // its message about the record. Otherwise one fetched row means that the employee still
    // exists.
    const long empid = HeldEmployee();
    if (empid == 0 || !set->m_pDatabase)
        return false;
    OdbcStatement st(*set->m_pDatabase);
    st.prepare(set->m_pDatabase->rewrite(QStringLiteral("SELECT [empid] FROM [Employee] WHERE [empid] = ?")));
    st.bindParameters({qlonglong(empid)});
    st.execute();
    return !st.fetch();
}

bool CListServices::TellIfGone(CRecordset* set, CTypedListCtrl* list, int index)
{
    // A record was found: the set stays open for the caller. On the true path the set is closed
    // here, so callers simply return.
    if (!set->IsEOF())
        return false;
    QString gone = QStringLiteral("This record has been deleted by another user.");
    try {
        if (EmployeeIsGone(set))
            gone = EmployeeDeletedMessage();
    } catch (const CDBException& e) {
        // A failed lookup still ends in the steps below, with the database's error text as the
        // message.
        gone = e.m_strError;
    }
    set->Close();
    AfxMessageBox(gone, MB_OK | MB_ICONEXCLAMATION);
    ReadAgain(list);
    // If the list now has 4 rows, index 4 becomes 3; an empty list gives -1.
    list->SelectRow(qMin(index, list->GetRowCount() - 1));
    return true;
}

CListServices::ReadAgainAfterRefusal::ReadAgainAfterRefusal(CListServices& services, CTypedListCtrl* list)
    : m_services(services), m_list(list)
{
}

CListServices::ReadAgainAfterRefusal::~ReadAgainAfterRefusal()
{
    if (!m_watch.Seen())
        return;
    // Taken before the list is read again, which may replace its rows. No selection (-1) becomes
    // row 0 below.
    const int index = m_list->GetSelectedRow();
    m_services.ReadAgain(m_list);
    m_list->SelectRow(qMin(qMax(index, 0), m_list->GetRowCount() - 1));
    m_services.UpdateButtons(m_list);
}

void CListServices::EditRecord(CBaseSet* set, CTypedListCtrl* list, const RecordRoutine& edit)
{
    int index = -1;
    // The order matters: GetSelectedRecord sets the index that TellIfGone uses, and a false from
    // it ends the command before the set is looked at.
    if (!GetSelectedRecord(set, &index) || TellIfGone(set, list, index))
        return;
    const CAnotherUserNamedWatch watch;
    const bool saved = edit(set);
    // The row shows the record as the set holds it now, saved or cancelled; a set that lost
    // its record (a refused save) leaves the row as it was.
    if (!set->IsEOF() && !set->IsBOF())
        AddRow(index, set, kUpdate);
    set->Close();
    if (!saved && watch.Seen())
        ReadAgain(list);
    list->SelectRow(qMin(index, list->GetRowCount() - 1));
    UpdateButtons(list);
}

int CListServices::ConfirmAndDelete(CBaseSet* set, CTypedListCtrl* list, const QString& question, int* index)
{
    // Any answer but Yes leaves the set open; closing it is the caller's task.
    if (AfxMessageBox(question, MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return -1;
    return DeleteSelected(set, list, index);
}

int CListServices::DeleteSelected(CBaseSet* set, CTypedListCtrl* list, int* index,
                                  const std::function<bool()>& alsoWrite)
{
    // alsoWrite runs only after SafeDelete succeeded, and a false from either fails the delete.
    // With an employee held, both run inside SaveEmployeeRows.
    const auto write = [&] { return set->SafeDelete() && (!alsoWrite || alsoWrite()); };
    const long empid = HeldEmployee();
    if (!(empid != 0 ? SaveEmployeeRows(empid, write) : write()))
        return -1;
    // Removing row 3 returns 3 and leaves *index at 2, the row before it; removing row 0 leaves
    // -1.
    const int deleted = *index;
    list->DeleteRow(deleted);
    --*index;
    UpdateButtons(list);
    return deleted;
}

void CListServices::DeleteRecord(CBaseSet* set, CTypedListCtrl* list, const QString& question)
{
    int index = -1;
    if (!GetSelectedRecord(set, &index) || TellIfGone(set, list, index))
        return;
    const CAnotherUserNamedWatch watch;
    // Compared with 0 because row 0 is a valid result and only a negative one means that nothing
    // was deleted.
    const bool deleted = ConfirmAndDelete(set, list, question, &index) >= 0;
    set->Close();
    if (!deleted && watch.Seen())
        ReadAgain(list);
    list->SelectRow(qMin(index, list->GetRowCount() - 1));
}

void CListServices::DeleteRecordById(CBaseSet* set, CTypedListCtrl* list, int questionId)
{
    DeleteRecord(set, list, LoadResString(questionId));
}

bool CListServices::OpenSelectedRecord(CRecordset* set, int* index, CTypedListCtrl* list,
                                       const QString& sqlWithKey)
{
    *index = list->GetSelectedRow();
    if (*index < 0) {
        AfxMessageBox(LoadResString(197), MB_OK);
        return false;
    }
    // Replaces the whole parameter list, so sqlWithKey must have exactly one ? marker.
    set->m_params = {list->GetCellText(*index, 0)};
    return OpenSet(sqlWithKey, set, CRecordset::dynaset, CRecordset::none);
}
