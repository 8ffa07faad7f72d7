#pragma once

#include "BaseSet.h"

// A training provider ([ValidTrainingProvider]), bound in the table's physical order: the
// course window reads it with "SELECT *".
class CTrainingProviderSet : public CBaseSet
{
public:
    explicit CTrainingProviderSet(CDatabase* database = nullptr);

    QString m_Provider;
    QString m_Contact;
    QString m_Address1;
    QString m_Address2;
    QString m_Address3;
    QString m_Address4;
    QString m_Address5;
    QString m_PostCode;
    QString m_Telephone;
    QString m_Fax;
    QString m_EMail;
    bool m_InUse = false;

    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
