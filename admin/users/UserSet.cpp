#include "UserSet.h"

#include "BeginSave.h"
#include "DBException.h"
#include "Database.h"
#include "MessageBox.h"
#include "SqlText.h"
#include "UserAccess.h"

CUserSet::CUserSet(CDatabase* database) : CBaseSet(database)
{
    m_nFields = 5;
}

QString CUserSet::GetDefaultSQL()
{
    return QStringLiteral("[Users]");
}

void CUserSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Text(pFX, "[Initials]", m_Initials);
    RFX_Text(pFX, "[UserName]", m_UserName);
    RFX_Text(pFX, "[Password]", m_Password);
    RFX_Text(pFX, "[Profile]", m_Profile);
    RFX_Int(pFX, "[SecLevel]", m_SecLevel);
}

bool CUserSet::SafeDelete()
{
    if (!m_pDatabase)
        return false;
    const QString initials = m_Initials;
    // What the database refuses is shown once the transaction has ended.
    const CMessagesAfterSave messagesAfter;
    bool ownTransaction = false;
    if (!JoinOrBeginSave(*m_pDatabase, &ownTransaction))
        return false;
    const auto abandon = [&] {
        if (ownTransaction && m_pDatabase->InTransaction())
            m_pDatabase->Rollback();
        return false;
    };
    if (!CBaseSet::SafeDelete() || !DeleteUserDeptLoc(initials, m_pDatabase))
        return abandon();
    const QString id = EscapeSqlQuotes(initials);
    try {
        m_pDatabase->ExecuteSQL(QStringLiteral("DELETE FROM [EARProperties] WHERE [UserID] = '%1'").arg(id));
        m_pDatabase->ExecuteSQL(QStringLiteral("DELETE FROM [Action_Diary_Access] WHERE "
                                               "[Action_Diary_Access].[UserID] = '%1' OR "
                                               "[Action_Diary_Access].[Diary] = '%1'")
                                    .arg(id));
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        return abandon();
    }
    return !ownTransaction || CommitTrans();
}
