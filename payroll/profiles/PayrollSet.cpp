#include "PayrollSet.h"

#include "BeginSave.h"
#include "DBException.h"
#include "Database.h"
#include "MessageBox.h"
#include "OdbcStatement.h"
#include "RecordHold.h"

CPayrollSet::CPayrollSet(CDatabase* database) : CBaseSet(database)
{
    m_nFields = 2;
}

QString CPayrollSet::GetDefaultSQL()
{
    return QStringLiteral("[v-ProfileHeader]");
}

void CPayrollSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Text(pFX, "[Name]", m_Name);
    RFX_Text(pFX, "[Frequency]", m_Frequency);
}

bool CPayrollSet::SafeDelete()
{
    if (!m_pDatabase)
        return false;
    // A refusal is shown once the delete's transaction has ended: the user reading it never
    // keeps the profile's rows held.
    const CMessagesAfterSave messagesAfter;
    bool ownTransaction = false;
    if (!JoinOrBeginSave(*m_pDatabase, &ownTransaction))
        return false;
    try {
        // The profile is held before its lines go: a save of it under way is waited for, and
        // the lines it wrote are found and deleted with the rest.
        if (!HoldRecord(*m_pDatabase, QStringLiteral("[v-ProfileHeader]"), QStringLiteral("[Name]"), m_Name)) {
            AfxMessageBox(QStringLiteral("This payroll profile has been deleted by another user."),
                          MB_OK | MB_ICONEXCLAMATION);
            if (ownTransaction && m_pDatabase->InTransaction())
                m_pDatabase->Rollback();
            return false;
        }
        OdbcStatement st(*m_pDatabase);
        st.prepare(m_pDatabase->rewrite(
            QStringLiteral("DELETE FROM [v-ProfileLines] WHERE [v-ProfileLines].[Name] = ?")));
        st.bindParameters({m_Name});
        st.execute();
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        if (ownTransaction && m_pDatabase->InTransaction())
            m_pDatabase->Rollback();
        return false;
    }
    if (!CBaseSet::SafeDelete()) {
        if (ownTransaction && m_pDatabase->InTransaction())
            m_pDatabase->Rollback();
        return false;
    }
    return !ownTransaction || CommitTrans();
}
