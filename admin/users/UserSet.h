#pragma once

#include "BaseSet.h"

#include <optional>

// The users who may log in ([Users]). [Password] holds the salted hash of the password,
// never the password itself.
class CUserSet : public CBaseSet
{
public:
    explicit CUserSet(CDatabase* database = nullptr);

    static inline const QString kAdmin = QStringLiteral("ADMIN");

    QString m_Initials;
    QString m_UserName;
    QString m_Password;
    QString m_Profile;
    int m_SecLevel = 0;

    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    // Deletes the current user with the rows that belong to the user: the access rows, the
    // attendance-record settings and the diary access given to or about the user. All or
    // nothing, in one transaction (the caller's when one is open); a refusal is shown and
    // gives false with everything kept.
    bool SafeDelete() override;

    // Why the user cannot be deleted: the first column of the code list that names him (his
    // diary actions, his recruitment actions, a standard action's follow-on), in its words;
    // empty when none does, nothing when a count could not run (its error has been shown).
    static std::optional<QString> InUseRefusal(const QString& initials);
};
