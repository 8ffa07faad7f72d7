#include "CheckLogin.h"

#include "PasswordHash.h"
#include "SqlText.h"
#include "UserSet.h"

bool CheckLogin(const QString& initials, const QString& password, QString* userName)
{
    if (userName)
        userName->clear();
    if (initials.isEmpty())
        return false;
    CUserSet user;
    if (!OpenSet(QStringLiteral("[Users] where [Users].Initials = '%1'").arg(EscapeSqlQuotes(initials)),
                 &user, CRecordset::forwardOnly, CRecordset::readOnly))
        return false;
    // Escaping drops a vertical bar and reads a doubled apostrophe as one, so the row found
    // must also be the very user id that was typed.
    const bool ok = !user.IsEOF() && user.m_Initials.compare(initials, Qt::CaseInsensitive) == 0 &&
                    verifyPassword(user.m_Password, password);
    if (ok && userName)
        *userName = user.m_UserName;
    return ok;
}
