#pragma once

#include "ReadSnapshot.h"
#include "Recordset.h"

#include <functional>

// The base of every recordset of the program: a dynaset by default, added or edited by the
// mode of the screen that saves it, with an update and delete that report a refusal to the
// user instead of throwing, and a transaction on the set's own connection.
//
// Save order of the record dialogs and sheets: BeginTrans, AddOrEdit, field exchange into
// the members, SafeUpdate, CommitTrans. A false SafeUpdate has already rolled back.
class CBaseSet : public CRecordset
{
public:
    explicit CBaseSet(CDatabase* database = nullptr);

    QString GetDefaultConnect() override;

    // AddNew when the mode is exactly "ADD", Edit for any other mode.
    void AddOrEdit(const QString& mode);
    // False after a refused update (shown to the user, transaction rolled back); true
    // otherwise, also when there was nothing to write.
    bool SafeUpdate();
    virtual bool SafeDelete();
    bool BeginTrans();
    // False when the transaction could not be committed as a whole (it is rolled back).
    bool CommitTrans();

    // The whole save of a record dialog or sheet in one transaction: hold (what the save's
    // rules read, the employee whose row it is; false refuses), add or edit by the mode,
    // transfer (the window validates and fills the members and writes the record's rows;
    // false refuses), update, commit. An edited record is found as read in the update even
    // when no column of it changed (the window's rows may have), so that a record another
    // user changed or deleted meanwhile refuses the save.
    // The hold comes before the edit, so that a row deleted with its employee is refused by
    // the hold's words rather than found missing (a user deleted meanwhile has had his
    // transaction refused by the database layer, SessionLogin). A refusal or
    // a failure (shown to the user) rolls back, puts the set back on its record as read, and
    // gives false; the window keeps what was typed and may save again.
    bool SaveRecord(const QString& mode, const std::function<bool()>& transfer,
                    const std::function<bool()>& hold = {});

    // Inside a save, once what guards the record is held and before the window's checks read
    // the rows beside it: an edited record found still as read, and held until the
    // transaction ends; false, with the changed-record words shown, when another user changed
    // or deleted it meanwhile (his change, not a rule it makes this save break, is the reason
    // to give). True for a record being added.
    bool FindEditedAsRead();

protected:
    // Every code the row is given is found in its list, held (CodeReferences.h).
    void CheckWrite(const QStringList& columns, const std::vector<QVariant>& values) override;

private:
    bool safeWrite(bool asRead);
    void LockDatabaseForSave();
};

// Opens a set on the shared connection unless it has one of its own. sql: empty for the
// set's default, a SELECT, or a table name with an optional clause. A database error is
// shown (unless its text is empty) and gives false with the set closed.
bool OpenSet(const QString& sql, CRecordset* set, unsigned openType = CRecordset::useDefaultType,
             unsigned options = CRecordset::none);

// While it lives, the reads OpenSet makes on this thread's shared connection see the
// database at one moment: the figures of a report, a card or a merge agree with each other
// whatever other users save meanwhile.
CReadSnapshot SharedReadSnapshot();
