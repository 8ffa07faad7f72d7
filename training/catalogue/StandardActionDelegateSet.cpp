/*
 * Maps the five columns of StandardCourse_DelegateAction to members, one row being one
 * delegate-level action.
 */
#include "StandardActionDelegateSet.h"

CStandardActionDelegateSet::CStandardActionDelegateSet(CDatabase* database) : CBaseSet(database)
{
    // Must equal the number of RFX calls in DoFieldExchange.
    m_nFields = 5;
}

QString CStandardActionDelegateSet::GetDefaultSQL()
{
    return QStringLiteral("[StandardCourse_DelegateAction]");
}

void CStandardActionDelegateSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Long(pFX, "[StandardDelegateActionID]", m_StandardDelegateActionID);
    RFX_Text(pFX, "[CourseCode]", m_CourseCode);
    RFX_Text(pFX, "[DelegateAction]", m_DelegateAction);
    RFX_Long(pFX, "[Days]", m_Days);
    RFX_Text(pFX, "[EventType]", m_EventType);
}
