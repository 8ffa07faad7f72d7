/*
 * Reads and deletes the standard actions of [validVRAction], and counts applicant actions to tell
 * whether an action or a response has been used. A deletion runs from that count into one
 * transaction that removes the action, its responses and the follow-ons naming it. The counting
 * function is shared with the response recordset, which passes a narrower condition.
 */
#include "VRActionSet.h"

#include "CountSets.h"
#include "DBException.h"
#include "Database.h"
#include "MessageBox.h"
#include "TableGuards.h"
#include "VRTransaction.h"

CVRActionSet::CVRActionSet(CDatabase* database) : CBaseSet(database)
{
    m_nFields = 11;
}

QString CVRActionSet::GetDefaultSQL()
{
    return QStringLiteral("[validVRAction]");
}

void CVRActionSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Text(pFX, "[Action]", m_Action);
    RFX_Bool(pFX, "[InUse]", m_InUse);
    RFX_Text(pFX, "[Type]", m_Type);
    RFX_Bool(pFX, "[TriggerImmediateFollowOn]", m_TriggerImmediateFollowOn);
    RFX_Text(pFX, "[ImmediateFollowOnAction]", m_ImmediateFollowOnAction);
    RFX_Text(pFX, "[ImmediateFollowOnOwner]", m_ImmediateFollowOnOwner);
    RFX_Bool(pFX, "[TriggerDocumentProduction]", m_TriggerDocumentProduction);
    RFX_Text(pFX, "[DocumentTemplate]", m_DocumentTemplate);
    RFX_Bool(pFX, "[ChangeDefaultTime]", m_ChangeDefaultTime);
    RFX_Long(pFX, "[DefaultActionTime]", m_DefaultActionTime);
    RFX_Long(pFX, "[MaximumActionTime]", m_MaximumActionTime);
}

CVRAction CVRActionSet::GetAction() const
{
    CVRAction action;
    action.Action = m_Action;
    action.InUse = m_InUse;
    action.Type = m_Type;
    action.TriggerImmediateFollowOn = m_TriggerImmediateFollowOn;
    action.ImmediateFollowOnAction = m_ImmediateFollowOnAction;
    action.ImmediateFollowOnOwner = m_ImmediateFollowOnOwner;
    action.TriggerDocumentProduction = m_TriggerDocumentProduction;
    action.DocumentTemplate = m_DocumentTemplate;
    action.ChangeDefaultTime = m_ChangeDefaultTime;
    action.DefaultActionTime = m_DefaultActionTime;
    action.MaximumActionTime = m_MaximumActionTime;
    return action;
}

bool CVRActionSet::IsUnused() const
{
    return IsActionUnused(m_Action);
}

bool CVRActionSet::SafeDelete()
{
    // Kept as a copy because the statements after Delete() still need the name, while m_Action is
    // a bound field that belongs to the recordset's current row.
    const QString name = m_Action;
    if (!IsActionUnused(m_Action)) {
        AfxMessageBox(QStringLiteral("Action is in use. Cannot delete."), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // From here on each path ends in Commit or Rollback, so a failure in a later statement also
    // brings back the action's own row.
    CVRTransaction transaction(m_pDatabase);
    if (!transaction.Began())
        return false;
    try {
        Delete();
        const GuardKeptAnotherWay cascade("the deleted action's cascade: its responses and the references to it, "
                                          "however many, go with its row, deleted first by the recordset's check");
        // The action's own responses go first, so the next statement only has to clear those of
        // other actions. Deleting A removes the row (A, "No"), while (B, "Yes") with follow-on A
        // stays, its trigger off and its follow-on action and owner empty.
        m_pDatabase->ExecuteSQL(QStringLiteral("DELETE FROM [validVRAction_Response] WHERE [Action] = ?"),
                                {name});
        m_pDatabase->ExecuteSQL(
            QStringLiteral("UPDATE [validVRAction_Response] SET [TriggerFollowOnAction] = FALSE, "
                           "[FollowOnAction] = '', [FollowOnOwner] = '' WHERE [FollowOnAction] = ?"),
            {name});
        // The trigger, action and owner are cleared together; a trigger left on would point at an
        // action that no longer exists.
        m_pDatabase->ExecuteSQL(
            QStringLiteral("UPDATE [validVRAction] SET [TriggerImmediateFollowOn] = FALSE, "
                           "[ImmediateFollowOnAction] = '', [ImmediateFollowOnOwner] = '' WHERE "
                           "[ImmediateFollowOnAction] = ?"),
            {name});
    } catch (const CDBException& e) {
        transaction.Rollback();
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // A commit that fails makes the whole deletion report false, with no message from here.
    return transaction.Commit();
}

bool NoApplicantActionWhere(const QString& condition, const std::vector<QVariant>& values)
{
    CCountAverageSet count(false, 0);
    // One value for each ? in the condition, in the same order.
    count.m_params = values;
    // The condition becomes part of the statement's text, so it has to be fixed SQL; names typed
    // by users belong in the values.
    if (!OpenSet(QStringLiteral("SELECT COUNT(*) FROM [Applicant_Action] WHERE ") + condition, &count,
                 CRecordset::forwardOnly, CRecordset::readOnly))
        return false;
    return count.IsEOF() || count.m_Count == 0;
}

bool IsActionUnused(const QString& action)
{
    return NoApplicantActionWhere(QStringLiteral("[Action] = ?"), {action});
}
