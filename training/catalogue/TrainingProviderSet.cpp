/*
 * Binds the columns of ValidTrainingProvider to the members of a snapshot set, which the provider
 * sheet's two pages and the provider list both use.
 */
#include "TrainingProviderSet.h"

CTrainingProviderSet::CTrainingProviderSet(CDatabase* database) : CBaseSet(database)
{
    // Must equal the number of RFX calls below; a column added there raises it too.
    m_nFields = 12;
    m_nDefaultType = snapshot;
}

QString CTrainingProviderSet::GetDefaultSQL()
{
    return QStringLiteral("[ValidTrainingProvider]");
}

void CTrainingProviderSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Text(pFX, "[Provider]", m_Provider);
    RFX_Text(pFX, "[Contact]", m_Contact);
    RFX_Text(pFX, "[Address1]", m_Address1);
    RFX_Text(pFX, "[Address2]", m_Address2);
    RFX_Text(pFX, "[Address3]", m_Address3);
    RFX_Text(pFX, "[Address4]", m_Address4);
    RFX_Text(pFX, "[Address5]", m_Address5);
    RFX_Text(pFX, "[Postcode]", m_PostCode);
    RFX_Text(pFX, "[Telephone]", m_Telephone);
    RFX_Text(pFX, "[Fax]", m_Fax);
    RFX_Text(pFX, "[Email]", m_EMail);
    RFX_Bool(pFX, "[InUse]", m_InUse);
}
