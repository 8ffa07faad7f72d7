/*
 * Binds one document table for the applicants' and vacancies' document sets alike. The two
 * constructor flags decide which optional columns take part, and the field count and the exchange
 * both follow them.
 */
#include "VROleDocSet.h"

CVROleDocSet::CVROleDocSet(CDatabase* database, const QString& table, bool forApplicant, bool withDocument)
    : CBaseSet(database), m_table(table), m_forApplicant(forApplicant), m_withDocument(withDocument)
{
    // Eight columns are bound in either case; with an applicant and the document it is 10. The
    // count must match the columns DoFieldExchange binds.
    m_nFields = 8 + (forApplicant ? 1 : 0) + (withDocument ? 1 : 0);
}

void CVROleDocSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Text(pFX, "[VacancyRef]", m_VacancyRef);
    if (m_forApplicant)
        RFX_Long(pFX, "[ApplicantID]", m_ApplicantID);
    RFX_Text(pFX, "[Description]", m_Description);
    RFX_Text(pFX, "[Notes]", m_Notes);
    RFX_Text(pFX, "[Location]", m_Location);
    RFX_Bool(pFX, "[Type]", m_Type);
    RFX_Text(pFX, "[ClassType]", m_ClassType);
    RFX_Text(pFX, "[DocCat]", m_DocCat);
    RFX_Bool(pFX, "[InUse]", m_InUse);
    if (m_withDocument)
        RFX_LongBinary(pFX, "[Document]", m_Document);
}

bool CVROleDocSet::FirstRowInUse(CVROleDocSet& set, const QString& condition,
                                 const std::vector<QVariant>& values)
{
    set.m_strFilter = condition;
    set.m_params = values;
    // A set that cannot be opened also reads as not in use.
    return OpenSet(QString(), &set, CRecordset::forwardOnly, CRecordset::readOnly) && !set.IsEOF() && set.m_InUse;
}
