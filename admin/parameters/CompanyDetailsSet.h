#pragma once

#include "BaseSet.h"

// The company's address and contacts ([CompanyDetails], one row). The organisation's name
// is not a column: it is the installation's, kept here only to be shown beside them.
class CCompanyDetailsSet : public CBaseSet
{
public:
    explicit CCompanyDetailsSet(CDatabase* database = nullptr);

    QString m_Address1;
    QString m_Address2;
    QString m_Address3;
    QString m_Address4;
    QString m_Address5;
    QString m_Postcode;
    QString m_Telephone;
    QString m_Fax;
    QString m_EMail;
    QString m_WWW;
    QString m_strOrganisationName; // bound to no column

    // The bound columns, in binding order.
    static const QStringList& Columns();

    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
