/*
 * Declares the set over the standard letters, whose rows carry the whole document, and a static
 * check of one letter's flag by description.
 */
#pragma once

#include "BaseSet.h"
#include "LongBinary.h"

// The standard recruitment letters ([VRStdDoc]).
class CVRStdDocSet : public CBaseSet
{
public:
    explicit CVRStdDocSet(CDatabase* database = nullptr);
    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    static bool IsDocumentInUse(const QString& description);

    QString m_Description;
    CLongBinary m_Document;
    bool m_InUse = false;
};
