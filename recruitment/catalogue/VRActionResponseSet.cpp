/*
 * Binds a recordset to the rows of [validVRAction_Response] and hands the current row out as a
 * plain record. Deletion passes through a count of the applicant actions that pair the same action
 * and response, so an answer already given keeps its row.
 */
#include "VRActionResponseSet.h"

#include "VRActionSet.h"

CVRActionResponseSet::CVRActionResponseSet(CDatabase* database) : CBaseSet(database)
{
    // Equals the number of RFX calls in DoFieldExchange; a column added there raises it too.
    m_nFields = 6;
}

QString CVRActionResponseSet::GetDefaultSQL()
{
    return QStringLiteral("[validVRAction_Response]");
}

void CVRActionResponseSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Text(pFX, "[Action]", m_Action);
    RFX_Text(pFX, "[Response]", m_Response);
    RFX_Bool(pFX, "[InUse]", m_InUse);
    RFX_Bool(pFX, "[TriggerFollowOnAction]", m_TriggerFollowOnAction);
    RFX_Text(pFX, "[FollowOnAction]", m_FollowOnAction);
    RFX_Text(pFX, "[FollowOnOwner]", m_FollowOnOwner);
}

// The action's name is not part of the copy; a caller that needs it reads m_Action.
CVRActionResponse CVRActionResponseSet::GetResponse() const
{
    CVRActionResponse response;
    response.Response = m_Response;
    response.InUse = m_InUse;
    response.TriggerFollowOnAction = m_TriggerFollowOnAction;
    response.FollowOnAction = m_FollowOnAction;
    response.FollowOnOwner = m_FollowOnOwner;
    return response;
}

bool CVRActionResponseSet::IsUnused() const
{
    return IsResponseUnused(m_Action, m_Response);
}

bool CVRActionResponseSet::SafeDelete()
{
    return IsUnused() && CBaseSet::SafeDelete();
}

bool IsResponseUnused(const QString& action, const QString& response)
{
    return NoApplicantActionWhere(QStringLiteral("[Action] = ? AND [Response] = ?"), {action, response});
}
