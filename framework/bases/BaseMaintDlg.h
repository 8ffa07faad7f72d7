#pragma once

#include "Dialog.h"

#include <QList>
#include <QString>

class CBaseSet;
class QWidget;

// Read-only rule of record dialogs and maintenance pages: edits (multi-line or
// auto-scrolling, without 0x10 in their style) become read-only so their text can still be
// read and copied; every other child control is disabled.
void MakeChildrenReadOnly(QWidget* window);

// The modal record dialog of one record: the caller sets the recordset (positioned on the
// record for "UPDATE") and the mode, and runs DoModal; IDOK means the record was committed.
// OK saves in one transaction: add or edit, TransferRecord(true), update, commit. A refusal
// by the dialog or by the database rolls back and keeps the dialog open with what was typed,
// and the set back on its record as read, so that OK can be pressed again.
class CBaseMaintDlg : public CDialog
{
public:
    explicit CBaseMaintDlg(int templateId, QWidget* parent = nullptr);

    // Id of the diary button of the dialogs that have one.
    static constexpr int kDiaryButton = 3;

    CBaseSet* m_pSet = nullptr; // the caller's, never owned
    QString m_strMode;          // "ADD" or "UPDATE"
    int m_nActionCategory = 0;  // string id of the diary category of the diary button, 0: none

    // false copies the set's current record into the dialog; true validates the dialog and
    // copies it into the set, false refusing (after showing why).
    virtual bool TransferRecord(bool save);
    // Makes the key controls read-only and moves the focus past them.
    virtual void LockKeyFields();
    // Fills combos and lists before any record is loaded.
    virtual void InitRecordDialog();
    virtual QString GetActionDate();
    virtual QString GetActionLookupDate();
    virtual long GetActionNoteId();
    // True when the record's date control holds a valid date; otherwise false with that
    // control's id.
    virtual bool CheckActionDate(int* controlId);
    // After the record was committed.
    virtual void OnRecordSaved();
    // The employee whose row the record is, held first in the save's transaction (the save
    // refused in words when another user deleted him); 0, the default: nobody's.
    virtual long HeldEmployee() const;

    bool OnInitDialog() override;
    void OnOK() override;
    // Cancelling a new record also removes the diary actions raised from it, and no others.
    void OnCancel() override;
    // Whether the record is not in the database yet, so that Cancel takes its actions along:
    // a record opened to be added.
    virtual bool IsUnsavedRecord() const;

    // Derived dialogs call it while initialising when the user may only read the screen.
    void SetReadOnly();
    // The diary button: raises a personnel action for this record.
    void OnAddAction();
    // The ids of the diary actions raised from this dialog, in the order they were raised.
    const QList<long>& RaisedActions() const { return m_raisedActions; }

protected:
    // An amount the user's profile hides ("Hide Salary Amount"): the control shows the mask,
    // read-only, and is left out of the exchange, so that the save keeps the amount as read.
    void ShowMask(int id);
    // The save of OnOK without closing the dialog: false when refused (what was typed stays).
    bool SaveTheRecord();

private:
    QList<long> m_raisedActions;
};
