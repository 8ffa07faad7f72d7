/*
 * Fits the shared action page and sheet to the actions of one delegate place, which is named by
 * course and employee together. Both ids enter through the sheet's constructor and are kept on the
 * main page, where the owner fields, the search for a repeated action and the check under the
 * holds all read them. The add and edit routines run the same sheet on the caller's set and differ
 * only in the mode.
 */
#include "DelegateActionMaintSheet.h"

#include "DelegateActionSet.h"
#include "MessageBox.h"
#include "TrainingSheets.h"

namespace {

CDelegateActionSet* DelegateSet(CBaseSet* set)
{
    // The cast is unchecked, so a caller must pass a CDelegateActionSet; another kind of set would
    // be read as if it were one.
    return static_cast<CDelegateActionSet*>(set);
}

} // namespace

QString CDelegatePlaceActionMainPage::ActionListSql() const
{
    return QStringLiteral("SELECT DelegateAction FROM ValidDelegateAction WHERE InUse = TRUE");
}

void CDelegatePlaceActionMainPage::Load(CBaseSet* set)
{
    const CDelegateActionSet* action = DelegateSet(set);
    m_strAction = action->m_DelegateAction;
    m_strActionDate = action->m_ActionDate;
    m_bClosed = action->m_Closed;
    m_strDateClosed = action->m_DateClosed;
}

void CDelegatePlaceActionMainPage::Store(CBaseSet* set) const
{
    CDelegateActionSet* action = DelegateSet(set);
    action->m_DelegateAction = m_strAction;
    action->m_ActionDate = m_strActionDate;
    action->m_Closed = m_bClosed;
    action->m_DateClosed = m_strDateClosed;
}

bool CDelegatePlaceActionMainPage::AssignKey(CBaseSet* set) const
{
    // The key is drawn on the set's own database, the connection the set works with. A negative
    // key means none could be had, and the caller then gives up the save.
    const long key = GetNextDelegateActionID(*set->m_pDatabase);
    DelegateSet(set)->m_DelegateActionID = key;
    return key >= 0;
}

void CDelegatePlaceActionMainPage::AssignOwner(CBaseSet* set) const
{
    // Both halves of the place are written, on updates as well as on adding, so a saved action
    // belongs to the place the sheet was opened for.
    DelegateSet(set)->m_DiariedCourseID = m_courseId;
    DelegateSet(set)->m_EmployeeID = m_employeeId;
}

QString CDelegatePlaceActionMainPage::SameActionRows() const
{
    // Both ids are needed, since the same action for another delegate on the course is no repeat.
    // For course 12 and employee 7 the condition keeps only that place's rows, and the question
    // mark remains for the action's wording.
    return QStringLiteral(
               "[DelegatePlace_DelegateAction] WHERE [DiariedCourseID] = %1 AND [EmployeeID] = %2 AND "
               "[DelegateAction] = ?")
        .arg(m_courseId)
        .arg(m_employeeId);
}

QString CDelegatePlaceActionMainPage::SameActionQuestion() const
{
    return QStringLiteral("This action has already been added for this delegate. Do you wish to add it again?");
}

QString& CDelegatePlaceActionNotesPage::Notes(CBaseSet* set) const
{
    return DelegateSet(set)->m_Notes;
}

CDelegatePlaceActionMaintSheet::CDelegatePlaceActionMaintSheet(long courseId, long employeeId, QWidget* parent)
    : CMaintSheet(224, parent)
{
    m_mainPage.m_courseId = courseId;
    m_mainPage.m_employeeId = employeeId;
    AddPage(&m_mainPage);
    AddPage(&m_notesPage);
}

void CDelegatePlaceActionMaintSheet::OnOK()
{
    // Asked here because a question box inside the save would keep its transaction open while the
    // user decides.
    if (m_mainPage.AskBeforeSave())
        CMaintSheet::OnOK();
}

bool CDelegatePlaceActionMaintSheet::HeldOwnersAllowSave(CDatabase& db) const
{
    // Unlike the course's sheet, this passes a real employee id, so the check concerns the place
    // and not just the course.
    return HeldCourseOwnerAllowsSave(db, m_mainPage.m_courseId, m_mainPage.m_employeeId, IsAddMode());
}

bool CDelegatePlaceActionMaintSheet::OnInitDialog()
{
    // Has to come before the base call but after the mode is set, which RunDelegateActionSheet
    // does between construction and DoModal.
    m_mainPage.m_bAddMode = IsAddMode();
    return CMaintSheet::OnInitDialog();
}

namespace {

bool RunDelegateActionSheet(CBaseSet* set, const QString& mode, long courseId, long employeeId)
{
    CDelegatePlaceActionMaintSheet sheet(courseId, employeeId);
    sheet.m_strMode = mode;
    sheet.m_pSet = set;
    return sheet.DoModal() == IDOK;
}

} // namespace

bool AddDelegateAction(CBaseSet* set, long courseId, long employeeId)
{
    return RunDelegateActionSheet(set, QStringLiteral("ADD"), courseId, employeeId);
}

bool EditDelegateAction(CBaseSet* set, long courseId, long employeeId)
{
    return RunDelegateActionSheet(set, QStringLiteral("UPDATE"), courseId, employeeId);
}
