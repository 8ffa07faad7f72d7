#pragma once

#include "BaseSet.h"

// The note categories that users of a profile may not see ([v-notesprofile]).
class CNotesProfile : public CBaseSet
{
public:
    explicit CNotesProfile(CDatabase* database = nullptr);

    QString m_Profile;
    QString m_NotesCat;

    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    // The condition that selects one profile's rows, the code made safe for the literal.
    static QString ProfileRowsSql(const QString& profile);
};
