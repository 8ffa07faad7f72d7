#pragma once

#include "MaintPage.h"
#include "MaintSheet.h"
#include "NotesMaintPage.h"

class CDatabase;
class CBaseSet;
class CLookupCombo;

// The course or delegate place a new cost belongs to. A course-level cost has no employee
// (-1); a delegate-level cost names the place's employee as well.
struct CTrainingCostOwner
{
    long courseId = 0;
    long employeeId = -1;
};

// The Main page of a cost: its date, wording, type, amount, the budget it is charged to
// and two analysis codes. A cost can only be saved when its holder has a training budget
// of its type for a budget year containing its date.
class CTrainingCostMainPage : public CMaintPage
{
public:
    CTrainingCostMainPage();

    enum : int
    {
        IDD = 365,
        IDC_DATE = 1095,
        IDC_CALENDAR = 1213,
        IDC_DESCRIPTION = 1497,
        IDC_COST_TYPE = 1477,
        IDC_COST = 1103,
        IDC_HOLDER = 1481,
        IDC_TYPE = 1475,
        IDC_ANALYSIS1 = 1479,
        IDC_ANALYSIS2 = 1480,
    };

    QString m_strDate; // stored form
    QString m_strDescription;
    QString m_strCostType;
    double m_dCost = 0;
    QString m_strBudgetHolder;
    QString m_strBudgetType;
    QString m_strAnalysisCode1;
    QString m_strAnalysisCode2;

    bool m_bAddMode = false;
    CTrainingCostOwner m_owner;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool TransferRecord(bool save, CBaseSet* set) override;

    // The holder's budget types: those with a budget in a budget year containing the date
    // shown, or, without a valid date, every type the holder has a budget for. The type
    // shown stays selected when the new list has it.
    void FillBudgetTypes();
    void OnPickDate();

    // The holder and type of the last cost whose page was accepted; the next sheet
    // preselects them.
    static void RememberBudget(const QString& holder, const QString& type);
    static QString LastBudgetHolder();
    static QString LastBudgetType();

private:
    CLookupCombo* Combo(int id) const;
    // False, after saying why, when the holder has no budget of the type on the date. Read
    // inside the save's transaction on db, the budget found under a hold that its delete
    // waits for (on PostgreSQL FOR KEY SHARE; on SQLite the save's write lock): a delete
    // under way is waited for and the budget then found gone, or the delete counts the cost.
    bool HasBudgetOnDate(CDatabase& db) const;
};

// The cost's notes.
class CTrainingCostNotesPage : public CNotesMaintPage
{
public:
    enum : int
    {
        IDD = 366,
    };

    CTrainingCostNotesPage() : CNotesMaintPage(IDD) {}

protected:
    QString& Notes(CBaseSet* set) const override;
};

// "Enter Details": adds or edits one course-level or delegate-level cost (a
// CTrainingCostSet of either kind), in one transaction.
class CTrainingCostMaintSheet : public CMaintSheet
{
    Q_OBJECT
public:
    explicit CTrainingCostMaintSheet(const CTrainingCostOwner& owner = {}, QWidget* parent = nullptr);

    CTrainingCostMainPage m_mainPage;
    CTrainingCostNotesPage m_notesPage;

    bool OnInitDialog() override;
    void OnOK() override;

protected:
    // A cost is held with its course, and a delegate's with its employee too, his place
    // found under the holds; a course's cost belongs to no employee.
    long HeldCourse() const override;
    long HeldEmployee() const override;
    bool HeldOwnersAllowSave(CDatabase& db) const override;
};

// The Costs pages' add and edit routines (for CListServices::AddRecord and EditRecord): the
// sheet run modally on a CTrainingCostSet, a new cost belonging to the owner given. True
// when the cost was saved.
bool AddTrainingCost(CBaseSet* set, const CTrainingCostOwner& owner);
bool EditTrainingCost(CBaseSet* set);
