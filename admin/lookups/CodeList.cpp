#include "CodeList.h"

#include "BaseSet.h"
#include "BeginSave.h"
#include "CodeReferences.h"
#include "Database.h"
#include "ExecuteStatement.h"
#include "MessageBox.h"
#include "SqlText.h"
#include "TotalSets.h"
#include "TypedListCtrl.h"
#include "WaitCursor.h"

namespace {
const QString kAdd = QStringLiteral("ADD");
const QString kUpdate = QStringLiteral("UPDATE");
} // namespace

CCodeList::CCodeList(CodeListSpec spec, QWidget* parent)
    : CBaseList(kListForm, parent), m_spec(std::move(spec))
{
    m_list = GetDlgItem<CTypedListCtrl>(IDC_LIST);
    OnCommand(IDC_ADD, &CCodeList::OnAdd);
    OnCommand(IDC_EDIT, &CCodeList::OnEdit);
    OnCommand(IDC_DELETE, &CCodeList::OnDelete);
}

void CCodeList::OnInitialUpdate()
{
    CWaitCursor wait;
    TakePendingCaption(this);
    CBaseList::OnInitialUpdate();
    SetHelpId(m_spec.helpId);
    m_list->SetColumns(m_spec.headings);
    ReadAgain(m_list);
    m_list->SelectRow(0);
}

void CCodeList::ReadAgain(CTypedListCtrl* list)
{
    const std::unique_ptr<CBaseSet> set = m_spec.makeSet();
    FillList(m_spec.listSql, set.get(), list);
}

void CCodeList::AddRow(int index, CRecordset* set, const QString& mode)
{
    const bool insert = mode == kAdd || m_spec.reinsertOnUpdate;
    if (mode != kAdd && m_spec.reinsertOnUpdate)
        m_list->DeleteRow(index);
    for (int c = insert ? 0 : 1; c < int(m_spec.columns.size()); ++c) {
        const CodeListSpec::Column& column = m_spec.columns[c];
        const QVariant value = column.value(*set);
        if (column.type == CTypedListCtrl::kBool)
            m_list->SetNumericCell(index, c, value.toBool() ? 1 : 0, column.type, QStringLiteral("Yes"),
                                   QStringLiteral("No"));
        else if (column.type == CTypedListCtrl::kNumber || column.type == CTypedListCtrl::kCurrency ||
                 column.type == CTypedListCtrl::kMoney)
            m_list->SetNumericCell(index, c, value.toDouble(), column.type);
        else
            m_list->SetTextCell(index, c, value.toString(), column.type);
    }
}

bool CCodeList::GetSelectedRecord(CRecordset* set, int* index)
{
    if (m_spec.quietWhenEmpty && m_list->GetRowCount() == 0) {
        *index = -1;
        return false;
    }
    return OpenSelectedRecord(set, index, m_list, m_spec.selectSql);
}

void CCodeList::OnAdd()
{
    const std::unique_ptr<CBaseSet> set = m_spec.makeSet();
    AddRecordWithSQL(
        set.get(), m_list, [this](CBaseSet* s) { return m_spec.record(s, kAdd); }, m_spec.listSql);
}

void CCodeList::OnEdit()
{
    const std::unique_ptr<CBaseSet> set = m_spec.makeSet();
    EditRecord(set.get(), m_list, [this](CBaseSet* s) { return m_spec.record(s, kUpdate); });
}

void CCodeList::OnDelete()
{
    const std::unique_ptr<CBaseSet> set = m_spec.makeSet();
    int index = -1;
    if (!GetSelectedRecord(set.get(), &index) || TellIfGone(set.get(), m_list, index))
        return;
    const CAnotherUserNamedWatch watch;
    // The code is counted as a bound value whatever it holds, and a check that cannot run
    // keeps the code: a delete must never remove what might still be used.
    const QString code = m_list->GetCellText(index, 0);
    if (InUse(code) || AfxMessageBox(m_spec.deleteQuestion, MB_YESNO | MB_ICONEXCLAMATION) != IDYES) {
        set->Close();
        m_list->SelectRow(index);
        return;
    }
    const bool deleted = DeleteUnused(*set, code);
    if (deleted) {
        m_list->DeleteRow(index);
        --index;
        UpdateButtons(m_list);
    }
    set->Close();
    if (!deleted && watch.Seen())
        ReadAgain(m_list);
    m_list->SelectRow(qMin(index, m_list->GetRowCount() - 1));
}

std::vector<CodeListSpec::InUse> CodeListSpec::UsesOf(const QString& codeTable, const QString& message,
                                                      const std::vector<std::pair<QString, QString>>& others)
{
    std::vector<InUse> uses;
    for (const QString& rows : CodeUses(codeTable)) {
        QString said = message;
        for (const auto& [table, other] : others)
            if (rows.startsWith(QLatin1Char('[') + table + QLatin1Char(']')))
                said = other;
        uses.push_back({rows, said});
    }
    return uses;
}

bool CCodeList::InUse(const QString& code) const
{
    for (const CodeListSpec::InUse& check : m_spec.inUse) {
        const long rows = CountCodeUses(check.rows, code);
        if (rows < 0)
            return true;
        if (rows > 0) {
            AfxMessageBox(check.message, MB_OK);
            return true;
        }
    }
    return false;
}

// The code's row is deleted first, which holds it (its lock on PostgreSQL, the write lock on
// SQLite) until the transaction ends; its uses are then counted again, so that one another
// user made while the question stood refuses the delete in the same words, nothing deleted.
bool CCodeList::DeleteUnused(CBaseSet& set, const QString& code) const
{
    const CMessagesAfterSave messagesAfter;
    CDatabase* db = set.m_pDatabase;
    const bool own = db && BeginSave(*db);
    const bool deleted = own && set.SafeDelete() && HoldUses() && !InUse(code) && set.CommitTrans();
    if (!deleted && db && db->InTransaction())
        db->Rollback();
    return deleted;
}

// Another user's save that gives a row the code holds nothing of the code's: the tables its
// uses are counted in are held from writers until the delete ends.
bool CCodeList::HoldUses() const
{
    QStringList tables;
    for (const CodeListSpec::InUse& check : m_spec.inUse)
        tables << check.rows.section(QLatin1Char(' '), 0, 0);
    return HoldTablesFromWriters(tables);
}
