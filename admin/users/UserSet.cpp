/*
 * Maps the [Users] table to members and decides whether a user may be deleted. InUseRefusal counts
 * the rows elsewhere that name the user and gives its answer in three states: no value, a text or
 * an empty string. SafeDelete asks it inside its transaction, between deleting the user and
 * clearing the dependent rows, and undoes its own transaction on any state but the empty string.
 */
#include "UserSet.h"

#include "BeginSave.h"
#include "CodeReferences.h"
#include "DBException.h"
#include "Database.h"
#include "MessageBox.h"
#include "TotalSets.h"
#include "UserAccess.h"

CUserSet::CUserSet(CDatabase* database) : CBaseSet(database)
{
    // Must equal the number of RFX calls in DoFieldExchange, five here.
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

std::optional<QString> CUserSet::InUseRefusal(const QString& initials)
{
    // The first entry with a count other than 0 decides: counts of 0 then 2 give the second
    // entry's text, and a negative count ends the loop without an answer.
    for (const QString& rows : CodeUses(QStringLiteral("Users"))) {
        const long uses = CountCodeUses(rows, initials);
        if (uses < 0)
            return std::nullopt;
        if (uses == 0)
            continue;
        // The text before the first space is the table, so an entry starting "[Applicant_Action] "
        // gives "[Applicant_Action]".
        const QString table = rows.section(QLatin1Char(' '), 0, 0);
        if (table == QLatin1String("[Action_Diary_Personnel]"))
            return QStringLiteral("You cannot delete this user while they have outstanding actions in the Personnel "
                                  "diary.");
        if (table == QLatin1String("[Applicant_Action]"))
            return QStringLiteral("You cannot delete this user while they own actions in Recruitment.");
        // Reached for every other table, so a new kind of use needs its own branch above to get
        // fitting words.
        return QStringLiteral("You cannot delete this user while a standard recruitment action or response makes "
                              "them the owner of its follow-on action.");
    }
    return QString();
}

bool CUserSet::SafeDelete()
{
    if (!m_pDatabase)
        return false;
    // Copied because the statements below still need the value after the current row is deleted.
    const QString initials = m_Initials;
    // What the database refuses is shown once the transaction has ended.
    const CMessagesAfterSave messagesAfter;
    bool ownTransaction = false;
    if (!JoinOrBeginSave(*m_pDatabase, &ownTransaction))
        return false;
    // Rolls back only a transaction begun here; one that was joined stays open, and its owner must
    // act on the false.
    const auto abandon = [&] {
        if (ownTransaction && m_pDatabase->InTransaction())
            m_pDatabase->Rollback();
        return false;
    };
    if (!CBaseSet::SafeDelete() || !DeleteUserDeptLoc(initials, m_pDatabase))
        return abandon();
    // The row is deleted first, which holds it until the transaction ends (a save naming the
    // user holds him too); what names him is then counted again, so that an action given him
    // while the question stood keeps him, refused in the same words.
    const std::optional<QString> inUse = InUseRefusal(initials);
    if (!inUse)
        return abandon();
    if (!inUse->isEmpty()) {
        AfxMessageBox(*inUse, MB_OK | MB_ICONEXCLAMATION);
        return abandon();
    }
    try {
        m_pDatabase->ExecuteSQL(QStringLiteral("DELETE FROM [EARProperties] WHERE [UserID] = ?"), {initials});
        // The initials are bound twice, once for each placeholder.
        m_pDatabase->ExecuteSQL(QStringLiteral("DELETE FROM [Action_Diary_Access] WHERE "
                                               "[Action_Diary_Access].[UserID] = ? OR "
                                               "[Action_Diary_Access].[Diary] = ?"),
                                {initials, initials});
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        return abandon();
    }
    // In a joined transaction true means only that the statements ran; the commit is left to the
    // caller.
    return !ownTransaction || CommitTrans();
}
