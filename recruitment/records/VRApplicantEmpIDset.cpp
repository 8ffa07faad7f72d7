/*
 * Writes, clears and reads the employee link on applicant rows. Both writers first hold the
 * applicants, then open the set, so the values they check and change are read under the hold. They
 * share SetEveryEmpID for the row loop, and stop at the first failure. GetEmpID only reads and
 * takes no hold.
 */
#include "VRApplicantEmpIDset.h"

#include "DBException.h"
#include "ExecuteStatement.h"
#include "MessageBox.h"
#include "RecruitmentHold.h"

namespace {
// Sets [EmpID] of every row of the open set; false after a refusal (shown).
bool SetEveryEmpID(CVRApplicantEmpIDset& set, long empid)
{
    // An empty set runs no pass and counts as success.
    for (; !set.IsEOF(); set.MoveNext()) {
        try {
            set.Edit();
        } catch (const CDBException& e) {
            AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        set.m_EmpID = empid;
        // Rows already updated are not restored here; undoing them is left to the transaction.
        if (!set.SafeUpdate())
            return false;
    }
    return true;
}
} // namespace

CVRApplicantEmpIDset::CVRApplicantEmpIDset(CDatabase* database) : CBaseSet(database)
{
    m_nFields = 2;
}

QString CVRApplicantEmpIDset::GetDefaultSQL()
{
    return QStringLiteral("[Applicant]");
}

void CVRApplicantEmpIDset::DoFieldExchange(CFieldExchange* pFX)
{
    // Only these two columns are bound, so an update through this set leaves the applicant's other
    // columns alone.
    RFX_Long(pFX, "[ApplicantID]", m_ApplicantID);
    RFX_Long(pFX, "[EmpID]", m_EmpID);
}

bool CVRApplicantEmpIDset::SetEmpID(long applicantId, long empid)
{
    CDatabase* db = StatementDatabase();
    if (!db)
        return false;
    try {
        // Held after the employee, in the employee's save: a second save of an employee made
        // from him waits here and then finds him linked.
        if (!HoldApplicant(*db, applicantId)) {
            AfxMessageBox(ApplicantDeletedMessage(), MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    CVRApplicantEmpIDset set;
    if (!OpenSet(QStringLiteral("[Applicant] WHERE [ApplicantID] = %1").arg(applicantId), &set))
        return false;
    // The row is checked again after the hold, so a missing applicant is never reported as linked.
    if (set.IsEOF()) {
        AfxMessageBox(ApplicantDeletedMessage(), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // NULL, 0 and the same employee pass, so repeating a link is harmless. With 12 stored, 12 is
    // accepted and 15 is refused.
    if (!set.IsFieldNull(&set.m_EmpID) && set.m_EmpID != 0 && set.m_EmpID != empid) {
        AfxMessageBox(AlreadyMadeEmployeeMessage(), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return SetEveryEmpID(set, empid);
}

bool CVRApplicantEmpIDset::ClearEmpID(long empid)
{
    CDatabase* db = StatementDatabase();
    if (!db)
        return false;
    try {
        // His applicants, after him (the caller's hold).
        HoldApplicants(*db, QStringLiteral("[Applicant].[EmpID] = %1").arg(empid));
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    CVRApplicantEmpIDset set;
    // An employee with no linked applicants gives true, so the caller can go on.
    return OpenSet(QStringLiteral("[Applicant] WHERE [EmpID] = %1").arg(empid), &set) && SetEveryEmpID(set, 0);
}

QString CVRApplicantEmpIDset::AlreadyMadeEmployeeMessage()
{
    return QStringLiteral("This applicant has already been made an employee by another user.");
}

long CVRApplicantEmpIDset::GetEmpID(long applicantId)
{
    CVRApplicantEmpIDset set;
    // The tests run in this order because a field can be examined only once the set is open and on
    // a row. A failed open also gives 0.
    if (!OpenSet(QStringLiteral("[Applicant] WHERE [ApplicantID] = %1").arg(applicantId), &set, CRecordset::forwardOnly,
                 CRecordset::readOnly) ||
        set.IsEOF() || set.IsFieldNull(&set.m_EmpID))
        return 0;
    return set.m_EmpID;
}
