#pragma once

#include "MaintPage.h"
#include "NotesMaintPage.h"

class CLookupCombo;

// What the course and delegate action sheets share: the Main page of one dated action (its
// wording, due date and whether and when it was closed) and its Notes page. The action's
// owner, the course or the delegate place, is given by the window that opens the sheet.
// A twin fills in the action table and set it works on.
class CActionMainPage : public CMaintPage
{
public:
    CActionMainPage();

    enum : int
    {
        IDD = 135,
        IDC_ACTION_DATE = 1408,
        IDC_PICK_ACTION_DATE = 1213,
        IDC_DATE_CLOSED = 154,
        IDC_PICK_DATE_CLOSED = 1214,
        IDC_ACTION = 155,
        IDC_CLOSED = 1092,
    };

    QString m_strActionDate; // stored form
    QString m_strDateClosed; // stored form, empty unless closed
    QString m_strAction;
    bool m_bClosed = false;

    bool m_bAddMode = false;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Before the save's transaction: a new action the owner already has is asked about;
    // false when the save must stop. Under the transaction TransferRecord counts again and
    // refuses, without asking, one another user has added since.
    bool AskBeforeSave();
    bool TransferRecord(bool save, CBaseSet* set) override;

protected:
    // The actions in use, one column.
    virtual QString ActionListSql() const = 0;
    // The table and column the chosen action is stored in.
    virtual QString ActionTable() const = 0;
    virtual QString ActionColumn() const = 0;
    // The set's fields to the members, and back.
    virtual void Load(CBaseSet* set) = 0;
    virtual void Store(CBaseSet* set) const = 0;
    // A new key for the set (false when none can be had: the error has been shown), and the
    // owner written into it.
    virtual bool AssignKey(CBaseSet* set) const = 0;
    virtual void AssignOwner(CBaseSet* set) const = 0;
    // The owner's rows already holding the action chosen (a table with its condition, whose
    // one ? is the action), and the question asked when there is one.
    virtual QString SameActionRows() const = 0;
    virtual QString SameActionQuestion() const = 0;

private:
    CLookupCombo* ActionCombo() const;
    bool m_bSameActionAgreed = false;
    void EnableDateClosed();
    void PickDate(int editId);
};

// The Notes page of an action (template 144).
class CActionNotesPage : public CNotesMaintPage
{
public:
    enum : int
    {
        IDD = 144,
    };

    CActionNotesPage() : CNotesMaintPage(IDD) {}
};
