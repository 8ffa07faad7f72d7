#pragma once

#include "MessageBox.h"
#include "RecordConflict.h"
#include "TypedListCtrl.h"
#include "VRRecordWindow.h"
#include "VRTransaction.h"
#include "WaitCursor.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <functional>

// The column 0 of a row to write: a new row is inserted there, an existing one rewritten.
inline int VRFirstColumn(bool add)
{
    return add ? 0 : CTypedListCtrl::kFirstColumnOfRow;
}

// A list page's rows of one kind of record (adverts, costs) edited in a small modal sheet
// and written at once through the recruitment rules. A write that the database refuses
// shows its reason and brings the sheet back with what was typed; a write that does not
// happen leaves the list as it was. A row is changed or deleted only as the page shows it:
// the rules refuse one another user changed, or deleted and whose key a new row took.
template <class Record, class Sheet> class CVRSheetList
{
public:
    CTypedListCtrl* list = nullptr;
    QWidget* parent = nullptr;
    // Writes the record's cells into the row; adding, column 0 inserts the row.
    std::function<void(CTypedListCtrl* list, int row, const Record& record, bool add)> writeRow;
    std::function<long(const Record& record)> idOf;
    std::function<bool(QList<Record>& records)> load;
    std::function<bool(long id, Record& record)> find;
    std::function<bool(Record& record)> add;
    std::function<bool(const Record& read, const Record& record)> update;
    std::function<bool(const Record& read)> remove;
    void (Sheet::*setRecord)(const Record&) = nullptr;
    Record (Sheet::*getRecord)() const = nullptr;
    QString deleteQuestion;

    void Fill()
    {
        if (!list)
            return;
        CWaitCursor wait;
        QList<Record> records;
        const bool loaded = load(records);
        CTypedListCtrl::FillScope fill(list);
        list->DeleteAllRows();
        m_shown.clear();
        if (!loaded)
            return;
        int row = 0;
        for (const Record& record : records)
            SetRow(row++, record, true);
        fill.End();
        list->SelectRow(0);
    }

    // The selected row's record id; "Please select a line." and 0 when none.
    long GetSelectedId() const { return SelectedRowId(list); }

    bool Add(Record record)
    {
        if (!list || !Edit(record, add))
            return false;
        const int row = list->GetRowCount();
        ShowWritten(row, record, true);
        list->SelectRow(row);
        return true;
    }

    bool Update()
    {
        const long id = GetSelectedId();
        Record read;
        if (id == 0 || !find(id, read))
            return false;
        // A row changed since the list showed it (or deleted, and its key a new row's) is
        // shown again as stored before it is edited.
        if (!(read == m_shown.value(id))) {
            AfxMessageBox(ChangedByAnotherUser().m_strError, MB_OK | MB_ICONEXCLAMATION);
            Fill();
            return false;
        }
        Record record = read;
        const int row = list->GetSelectedRow();
        const bool written = Edit(record, [&](Record& r) { return update(read, r); });
        if (written)
            ShowWritten(row, record, false);
        list->SelectRow(row);
        return written;
    }

    bool Delete()
    {
        const long id = GetSelectedId();
        if (id == 0 || !m_shown.contains(id) || AfxMessageBox(deleteQuestion, MB_YESNO) != IDYES)
            return false;
        const int row = list->GetSelectedRow();
        if (CVRTransaction::Attempt([&] { return remove(m_shown.value(id)); }) != CVRTransaction::Done)
            return false;
        m_shown.remove(id);
        list->DeleteRow(row);
        if (list->GetRowCount() > 0)
            list->SelectRow(std::min(row, list->GetRowCount() - 1));
        return true;
    }

private:
    void SetRow(int row, const Record& record, bool isNew)
    {
        writeRow(list, row, record, isNew);
        list->SetRowData(row, quint32(idOf(record)));
        m_shown.insert(idOf(record), record);
    }

    // After this page wrote the row: what its next change is checked against is the row as
    // stored, which the database may keep otherwise than typed.
    void ShowWritten(int row, const Record& record, bool isNew)
    {
        Record stored;
        SetRow(row, find(idOf(record), stored) ? stored : record, isNew);
    }

    QHash<long, Record> m_shown; // each row's record as the list shows it

    // Runs a fresh sheet on the record until it is cancelled or the write is done.
    bool Edit(Record& record, const std::function<bool(Record&)>& write)
    {
        for (;;) {
            Sheet sheet(parent);
            (sheet.*setRecord)(record);
            if (sheet.DoModal() != IDOK)
                return false;
            record = (sheet.*getRecord)();
            switch (CVRTransaction::Attempt([&] { return write(record); })) {
            case CVRTransaction::Done:
                return true;
            case CVRTransaction::Refused:
                continue;
            default:
                return false;
            }
        }
    }
};

// A cost's row: date, amount in the user's currency format, cost type, description.
template <class Cost> void WriteVRCostRow(CTypedListCtrl* list, int row, const Cost& cost, bool add)
{
    list->SetTextCell(row, VRFirstColumn(add), cost.Date, CTypedListCtrl::kDate);
    list->SetNumericCell(row, 1, cost.Cost, CTypedListCtrl::kMoney);
    list->SetTextCell(row, 2, cost.CostType);
    list->SetTextCell(row, 3, cost.Description);
}

inline const QString kVRCostHeadings = QStringLiteral("#70#Date,#R70#Cost,#150#Cost Type,Description,");
