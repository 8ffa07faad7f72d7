/*
 * Ties the columns of [e-griev] to the set's members, so that reading and writing a grievance go
 * through one exchange routine. Long texts pass through a CLongBinary column member on their way
 * to a QString.
 */
#include "GrievanceSet.h"

#include "RfxHelpers.h"

CGrievanceSet::CGrievanceSet(CDatabase* database, bool withNames)
    : CBaseSet(database), m_bWithNames(withNames)
{
    // Must match the columns exchanged below: eight, with each long text counting once despite its
    // two calls, or ten with both names.
    m_nFields = withNames ? 10 : 8;
}

QString CGrievanceSet::GetDefaultSQL()
{
    return QStringLiteral("[e-griev]");
}

void CGrievanceSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Long(pFX, "[empid]", m_empid);
    RFX_DateText(pFX, "[grdate]", m_grdate);
    RFX_LongBinary(pFX, "[details]", m_detailsColumn);
    RFX_MemoText(pFX, m_detailsColumn, m_details, this);
    RFX_Text(pFX, "[ToBeActionedBy]", m_ToBeActionedBy);
    RFX_DateText(pFX, "[ActionByDate]", m_ActionByDate);
    RFX_LongBinary(pFX, "[ActionDescription]", m_ActionDescriptionColumn);
    RFX_MemoText(pFX, m_ActionDescriptionColumn, m_ActionDescription, this);
    RFX_LongBinary(pFX, "[followupnotes]", m_followupnotesColumn);
    RFX_MemoText(pFX, m_followupnotesColumn, m_followupnotes, this);
    RFX_Bool(pFX, "[closed]", m_closed);
    if (m_bWithNames) {
        RFX_Text(pFX, "[FirstName]", m_FirstName);
        RFX_Text(pFX, "[Surname]", m_Surname);
    }
}
