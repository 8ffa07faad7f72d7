#pragma once

#include "ActionMaintPage.h"
#include "MaintSheet.h"

// The Main page of an action of a diaried course (DiariedCourse_CourseAction).
class CDiariedCourseActionMainPage : public CActionMainPage
{
public:
    long m_courseId = 0;

protected:
    QString ActionListSql() const override;
    QString ActionTable() const override { return QStringLiteral("DiariedCourse_CourseAction"); }
    QString ActionColumn() const override { return QStringLiteral("CourseAction"); }
    void Load(CBaseSet* set) override;
    void Store(CBaseSet* set) const override;
    bool AssignKey(CBaseSet* set) const override;
    void AssignOwner(CBaseSet* set) const override;
    QString SameActionRows() const override;
    QString SameActionQuestion() const override;
};

class CDiariedCourseActionNotesPage : public CActionNotesPage
{
protected:
    QString& Notes(CBaseSet* set) const override;
};

// "Enter Details": adds or edits one action of the course given, on a
// CDiariedCourseActionSet, in one transaction.
class CDiariedCourseActionMaintSheet : public CMaintSheet
{
public:
    explicit CDiariedCourseActionMaintSheet(long courseId, QWidget* parent = nullptr);

    CDiariedCourseActionMainPage m_mainPage;
    CDiariedCourseActionNotesPage m_notesPage;

    bool OnInitDialog() override;
    // The main page's question first, outside the save's transaction.
    void OnOK() override;

protected:
    // The course held, and an action added refused when another user cancelled it.
    long HeldCourse() const override { return m_mainPage.m_courseId; }
    bool HeldOwnersAllowSave(CDatabase& db) const override;
};

// The course window's Actions page routines (for CListServices::AddRecord and EditRecord):
// the sheet run modally on a CDiariedCourseActionSet, the action belonging to the course
// given. True when the action was saved.
bool AddCourseAction(CBaseSet* set, long courseId);
bool EditCourseAction(CBaseSet* set, long courseId);
