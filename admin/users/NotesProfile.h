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

    // The statement that selects one profile's rows, for the set, which takes the profile as
    // its value.
    static QString ProfileRowsSql(CRecordset& set, const QString& profile);
};
