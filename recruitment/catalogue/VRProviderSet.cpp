/*
 * Maps the columns of [validVRProvider] onto a single provider record, so callers move a whole
 * record in or out instead of field by field.
 */
#include "VRProviderSet.h"

CVRProviderSet::CVRProviderSet(CDatabase* database) : CBaseSet(database)
{
    // Must match the RFX calls below, one for each of the record's twelve fields; a new field
    // needs both changed.
    m_nFields = 12;
}

QString CVRProviderSet::GetDefaultSQL()
{
    return QStringLiteral("[validVRProvider]");
}

void CVRProviderSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Text(pFX, "[Provider]", m_provider.Provider);
    RFX_Bool(pFX, "[InUse]", m_provider.InUse);
    RFX_Text(pFX, "[Telephone]", m_provider.Telephone);
    RFX_Text(pFX, "[Fax]", m_provider.Fax);
    RFX_Text(pFX, "[Email]", m_provider.Email);
    RFX_Text(pFX, "[Address1]", m_provider.Address1);
    RFX_Text(pFX, "[Address2]", m_provider.Address2);
    RFX_Text(pFX, "[Address3]", m_provider.Address3);
    RFX_Text(pFX, "[Address4]", m_provider.Address4);
    RFX_Text(pFX, "[Address5]", m_provider.Address5);
    RFX_Text(pFX, "[Postcode]", m_provider.Postcode);
    RFX_Text(pFX, "[Contact]", m_provider.Contact);
}
