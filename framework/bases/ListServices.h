#pragma once

#include "MessageBox.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

class CBaseSet;
class CRecordset;
class CTypedListCtrl;
class QWidget;

// The list services that list windows (CBaseList) and list pages (CBasePage) share: a typed
// list filled from a recordset row by row, and Add, Edit and Delete run by the member's
// routines, each keeping the list in step with the table without refilling it.
class CListServices
{
public:
    // Runs the member's record dialog or sheet on the set ("ADD" or "UPDATE"); true when it
    // saved.
    using RecordRoutine = std::function<bool(CBaseSet*)>;

    explicit CListServices(QWidget* window) : m_pWindow(window) {}
    virtual ~CListServices() = default;
    CListServices(const CListServices&) = delete;
    CListServices& operator=(const CListServices&) = delete;

    // Writes the set's current record into row index: "ADD" inserts the row (key in column
    // 0), "UPDATE" rewrites the columns after the key.
    virtual void AddRow(int index, CRecordset* set, const QString& mode);
    // The selected row through index (-1 for none); false after "Please select a line." or
    // when the set cannot be opened on the row's record.
    virtual bool GetSelectedRecord(CRecordset* set, int* index);
    // Enables the window's buttons for what the list holds.
    virtual void UpdateButtons(CTypedListCtrl* list) = 0;
    // The employee whose rows the list shows, 0 for none: a Delete holds him in its
    // transaction, and finding him deleted by another user refuses in words, nothing deleted.
    virtual long HeldEmployee() const { return 0; }
    // Reads the list's rows again, as stored: run after an Add, Edit or Delete that was refused
    // in words naming another user's change, whose other rows may have changed too. The
    // default reads nothing.
    virtual void ReadAgain(CTypedListCtrl* list);

    // Empties the list and fills it from the set opened on sql (empty: its default SQL);
    // false, the list left empty, when the set cannot be opened. values: those of its ? markers.
    bool FillList(const QString& sql, CRecordset* set, CTypedListCtrl* list,
                  const std::vector<QVariant>& values = {});
    // Runs the add routine on the set opened on its default SQL (or sql); a saved record
    // becomes the last row, selected.
    void AddRecord(CBaseSet* set, CTypedListCtrl* list, const RecordRoutine& add);
    void AddRecordWithSQL(CBaseSet* set, CTypedListCtrl* list, const RecordRoutine& add, const QString& sql);
    // Runs the edit routine on the selected record, then rewrites its row from the set,
    // whether the user saved or cancelled. A record deleted by another user is said to be
    // gone (with its employee, in the employee's words) and nothing opens. Add, Edit and Delete
    // read the list again (ReadAgain) when they were refused over another user's change.
    void EditRecord(CBaseSet* set, CTypedListCtrl* list, const RecordRoutine& edit);
    // Asks the question (Yes/No) and deletes the selected record and its row; the row
    // before it (or the first) is selected after. A record another user deleted is said to be
    // gone before anything is asked.
    void DeleteRecord(CBaseSet* set, CTypedListCtrl* list, const QString& question);
    void DeleteRecordById(CBaseSet* set, CTypedListCtrl* list, int questionId);

protected:
    // GetSelectedRecord of the usual kind: the set is opened on sqlWithKey, its one "?" bound
    // to the selected row's column 0 (a code a user once typed: never the statement's text).
    bool OpenSelectedRecord(CRecordset* set, int* index, CTypedListCtrl* list, const QString& sqlWithKey);
    // The confirmation and delete of the selected record; -1 when nothing was deleted, else
    // the index of the deleted row (already removed from the list).
    int ConfirmAndDelete(CBaseSet* set, CTypedListCtrl* list, const QString& question, int* index);
    // The delete of the selected record once every question is answered, with alsoWrite (the
    // delete's further writes; false refuses) in one transaction under the hold of
    // HeldEmployee; returns as ConfirmAndDelete.
    int DeleteSelected(CBaseSet* set, CTypedListCtrl* list, int* index, const std::function<bool()>& alsoWrite = {});
    // When the set opened on the selected row (index) found no record, another user deleted
    // it (or its employee): says so, in the employee's words when he is gone, reads the list
    // again and answers true; nothing is asked or opened for it.
    bool TellIfGone(CRecordset* set, CTypedListCtrl* list, int index);

    // Held for the length of a command the list runs in its own way (a Delete with checks of
    // its own): when one of its refusals named another user's change, the list is read again
    // as it ends, the row at the selected index (or the last) selected.
    class ReadAgainAfterRefusal
    {
    public:
        ReadAgainAfterRefusal(CListServices& services, CTypedListCtrl* list);
        ~ReadAgainAfterRefusal();
        ReadAgainAfterRefusal(const ReadAgainAfterRefusal&) = delete;
        ReadAgainAfterRefusal& operator=(const ReadAgainAfterRefusal&) = delete;

    private:
        CListServices& m_services;
        CTypedListCtrl* m_list;
        const CAnotherUserNamedWatch m_watch;
    };

private:
    // Whether HeldEmployee names an employee who is no longer there. Throws CDBException.
    bool EmployeeIsGone(CRecordset* set) const;

    QWidget* m_pWindow;
};
