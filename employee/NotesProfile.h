#pragma once

#include "BaseSet.h"

// The note categories withheld from the users of an access profile: a row withholds one.
class CNotesProfile : public CBaseSet
{
public:
    explicit CNotesProfile(CDatabase* database = nullptr);

    QString m_Profile;
    QString m_NotesCat;

    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
