/*
 * Reads just the name columns, for callers that need an applicant's display name without loading
 * the whole record.
 */
#include "VRApplicantNameSet.h"

#include "VRApplicant.h"

CVRApplicantNameSet::CVRApplicantNameSet(CDatabase* database) : CBaseSet(database)
{
    m_nFields = 3;
    // Rows can be read once, from first to last, with no moving back.
    m_nDefaultType = forwardOnly;
}

QString CVRApplicantNameSet::GetDefaultSQL()
{
    return QStringLiteral("[Applicant]");
}

void CVRApplicantNameSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Text(pFX, "[Surname]", m_Surname);
    RFX_Text(pFX, "[Forename]", m_Forename);
    RFX_Text(pFX, "[OtherNames]", m_OtherNames);
}

QString CVRApplicantNameSet::GetDisplayName() const
{
    return CVRApplicant::DisplayName(m_Surname, m_Forename, m_OtherNames);
}
