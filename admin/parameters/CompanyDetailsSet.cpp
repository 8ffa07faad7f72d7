/*
 * Binds the company details row to members: Columns names the ten columns, the constructor turns
 * that list into the sort order, and DoFieldExchange moves each column to or from its member.
 */
#include "CompanyDetailsSet.h"

#include "OneRowTable.h"
#include "OrganisationName.h"

CCompanyDetailsSet::CCompanyDetailsSet(CDatabase* database)
    : CBaseSet(database), m_strOrganisationName(GetOrganisationName())
{
    // Must equal the number of RFX calls in DoFieldExchange; the organisation's name has none and
    // is not counted.
    m_nFields = 10;
    // A table of more than one row is read in one order by every reader.
    m_strSort = OneRowTable::Order(Columns());
}

const QStringList& CCompanyDetailsSet::Columns()
{
    static const QStringList columns{QStringLiteral("[Address1]"),  QStringLiteral("[Address2]"),
                                     QStringLiteral("[Address3]"),  QStringLiteral("[Address4]"),
                                     QStringLiteral("[Address5]"),  QStringLiteral("[Postcode]"),
                                     QStringLiteral("[Telephone]"), QStringLiteral("[Fax]"),
                                     QStringLiteral("[EMail]"),     QStringLiteral("[WWW]")};
    return columns;
}

QString CCompanyDetailsSet::GetDefaultSQL()
{
    return QStringLiteral("[CompanyDetails]");
}

void CCompanyDetailsSet::DoFieldExchange(CFieldExchange* pFX)
{
    // Same order as Columns(): a column added here belongs there too, since the row order and the
    // copying of rows are built from that list.
    RFX_Text(pFX, "[Address1]", m_Address1);
    RFX_Text(pFX, "[Address2]", m_Address2);
    RFX_Text(pFX, "[Address3]", m_Address3);
    RFX_Text(pFX, "[Address4]", m_Address4);
    RFX_Text(pFX, "[Address5]", m_Address5);
    RFX_Text(pFX, "[Postcode]", m_Postcode);
    RFX_Text(pFX, "[Telephone]", m_Telephone);
    RFX_Text(pFX, "[Fax]", m_Fax);
    RFX_Text(pFX, "[EMail]", m_EMail);
    RFX_Text(pFX, "[WWW]", m_WWW);
}
