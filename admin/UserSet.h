#pragma once

#include "BaseSet.h"

// The users who may log in ([Users]). [Password] holds the salted hash of the password,
// never the password itself.
class CUserSet : public CBaseSet
{
public:
    explicit CUserSet(CDatabase* database = nullptr);

    QString m_Initials;
    QString m_UserName;
    QString m_Password;
    QString m_Profile;
    int m_SecLevel = 0;

    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
