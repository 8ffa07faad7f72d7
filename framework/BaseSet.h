#pragma once

#include "Recordset.h"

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
};

// Opens a set on the shared connection unless it has one of its own. sql: empty for the
// set's default, a SELECT, or a table name with an optional clause. A database error is
// shown (unless its text is empty) and gives false with the set closed.
bool OpenSet(const QString& sql, CRecordset* set, unsigned openType = CRecordset::useDefaultType,
             unsigned options = CRecordset::none);
