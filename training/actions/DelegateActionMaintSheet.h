#pragma once

#include "ActionMaintPage.h"
#include "MaintSheet.h"

// The Main page of an action of one delegate place (DelegatePlace_DelegateAction).
class CDelegatePlaceActionMainPage : public CActionMainPage
{
public:
    long m_courseId = 0;
    long m_employeeId = 0;

protected:
    QString ActionListSql() const override;
    QString ActionTable() const override { return QStringLiteral("DelegatePlace_DelegateAction"); }
    QString ActionColumn() const override { return QStringLiteral("DelegateAction"); }
    void Load(CBaseSet* set) override;
    void Store(CBaseSet* set) const override;
    bool AssignKey(CBaseSet* set) const override;
    void AssignOwner(CBaseSet* set) const override;
    QString SameActionRows() const override;
    QString SameActionQuestion() const override;
};

class CDelegatePlaceActionNotesPage : public CActionNotesPage
{
protected:
    QString& Notes(CBaseSet* set) const override;
};

// "Enter Details": adds or edits one action of the delegate place given (course and
// employee), on a CDelegateActionSet, in one transaction.
class CDelegatePlaceActionMaintSheet : public CMaintSheet
{
public:
    CDelegatePlaceActionMaintSheet(long courseId, long employeeId, QWidget* parent = nullptr);

    CDelegatePlaceActionMainPage m_mainPage;
    CDelegatePlaceActionNotesPage m_notesPage;

    bool OnInitDialog() override;
    // The main page's question first, outside the save's transaction.
    void OnOK() override;

protected:
    // The course held, then the delegate, whose place is found under the holds; an action
    // added is refused when another user cancelled the course.
    long HeldCourse() const override { return m_mainPage.m_courseId; }
    long HeldEmployee() const override { return m_mainPage.m_employeeId; }
    bool HeldOwnersAllowSave(CDatabase& db) const override;
};

// The delegate place window's Actions page routines: the sheet run modally on a
// CDelegateActionSet, the action belonging to the place given. True when it was saved.
bool AddDelegateAction(CBaseSet* set, long courseId, long employeeId);
bool EditDelegateAction(CBaseSet* set, long courseId, long employeeId);
