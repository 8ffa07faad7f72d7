/*
 * Fits the shared action page and sheet to a course's own actions. AddCourseAction and
 * EditCourseAction differ only in the mode they give the sheet, which passes it on to the main
 * page as a flag. On OK the question about a repeated action comes first, then the base class's
 * save, in which HeldOwnersAllowSave can refuse. The set belongs to the caller and must be a
 * CDiariedCourseActionSet, because it is cast without a check.
 */
#include "CourseActionMaintSheet.h"

#include "DiariedCourseActionSet.h"
#include "MessageBox.h"
#include "TrainingSheets.h"

namespace {

CDiariedCourseActionSet* ActionSet(CBaseSet* set)
{
    return static_cast<CDiariedCourseActionSet*>(set);
}

} // namespace

QString CDiariedCourseActionMainPage::ActionListSql() const
{
    return QStringLiteral("SELECT CourseAction FROM ValidCourseAction WHERE InUse = TRUE");
}

void CDiariedCourseActionMainPage::Load(CBaseSet* set)
{
    const CDiariedCourseActionSet* action = ActionSet(set);
    m_strAction = action->m_CourseAction;
    m_strActionDate = action->m_ActionDate;
    m_bClosed = action->m_Closed;
    m_strDateClosed = action->m_DateClosed;
}

void CDiariedCourseActionMainPage::Store(CBaseSet* set) const
{
    CDiariedCourseActionSet* action = ActionSet(set);
    action->m_CourseAction = m_strAction;
    action->m_ActionDate = m_strActionDate;
    action->m_Closed = m_bClosed;
    action->m_DateClosed = m_strDateClosed;
}

bool CDiariedCourseActionMainPage::AssignKey(CBaseSet* set) const
{
    const long key = GetNextDiariedCourseActionID(*set->m_pDatabase);
    ActionSet(set)->m_DiariedCourseActionID = key;
    // A failed key is written to the set as well, but the false answer makes TransferRecord stop
    // before Store. Key 0 counts as valid.
    return key >= 0;
}

void CDiariedCourseActionMainPage::AssignOwner(CBaseSet* set) const
{
    ActionSet(set)->m_DiariedCourseID = m_courseId;
}

QString CDiariedCourseActionMainPage::SameActionRows() const
{
    // Only the course id is filled in here; the question mark stays for CountRows to bind the
    // action, so quotes in its wording cannot break the SQL.
    return QStringLiteral(
               "[DiariedCourse_CourseAction] WHERE [DiariedCourse_CourseAction].[DiariedCourseID] = %1 AND "
               "[DiariedCourse_CourseAction].[CourseAction] = ?")
        .arg(m_courseId);
}

QString CDiariedCourseActionMainPage::SameActionQuestion() const
{
    return QStringLiteral("This action has already been added for this course. Do you wish to add it again?");
}

QString& CDiariedCourseActionNotesPage::Notes(CBaseSet* set) const
{
    return ActionSet(set)->m_Notes;
}

CDiariedCourseActionMaintSheet::CDiariedCourseActionMaintSheet(long courseId, QWidget* parent)
    : CMaintSheet(224, parent)
{
    m_mainPage.m_courseId = courseId;
    AddPage(&m_mainPage);
    AddPage(&m_notesPage);
}

void CDiariedCourseActionMaintSheet::OnOK()
{
    // A no, or input that fails its checks, never reaches the base class, so no save is begun.
    if (m_mainPage.AskBeforeSave())
        CMaintSheet::OnOK();
}

bool CDiariedCourseActionMaintSheet::HeldOwnersAllowSave(CDatabase& db) const
{
    // Employee 0 stands for the course itself, as it does in the action list.
    return HeldCourseOwnerAllowsSave(db, m_mainPage.m_courseId, 0, IsAddMode());
}

bool CDiariedCourseActionMaintSheet::OnInitDialog()
{
    // The mode is not known in the constructor, since RunCourseActionSheet sets it afterwards. It
    // is copied before the base class starts the pages, so they find the flag already right.
    m_mainPage.m_bAddMode = IsAddMode();
    return CMaintSheet::OnInitDialog();
}

namespace {

bool RunCourseActionSheet(CBaseSet* set, const QString& mode, long courseId)
{
    CDiariedCourseActionMaintSheet sheet(courseId);
    sheet.m_strMode = mode;
    sheet.m_pSet = set;
    // The sheet lives only for this call, while the set outlasts it with whatever the save wrote
    // into it.
    return sheet.DoModal() == IDOK;
}

} // namespace

bool AddCourseAction(CBaseSet* set, long courseId)
{
    return RunCourseActionSheet(set, QStringLiteral("ADD"), courseId);
}

bool EditCourseAction(CBaseSet* set, long courseId)
{
    return RunCourseActionSheet(set, QStringLiteral("UPDATE"), courseId);
}
