#include "VRApplicantEmpIDset.h"

#include "DBException.h"
#include "MessageBox.h"

namespace {
// Sets [EmpID] of every row of the open set; false after a refusal (shown).
bool SetEveryEmpID(CVRApplicantEmpIDset& set, long empid)
{
    for (; !set.IsEOF(); set.MoveNext()) {
        try {
            set.Edit();
        } catch (const CDBException& e) {
            AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        set.m_EmpID = empid;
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
    RFX_Long(pFX, "[ApplicantID]", m_ApplicantID);
    RFX_Long(pFX, "[EmpID]", m_EmpID);
}

bool CVRApplicantEmpIDset::SetEmpID(long applicantId, long empid)
{
    CVRApplicantEmpIDset set;
    return OpenSet(QStringLiteral("[Applicant] WHERE [ApplicantID] = %1").arg(applicantId), &set) &&
           SetEveryEmpID(set, empid);
}

bool CVRApplicantEmpIDset::ClearEmpID(long empid)
{
    CVRApplicantEmpIDset set;
    return OpenSet(QStringLiteral("[Applicant] WHERE [EmpID] = %1").arg(empid), &set) && SetEveryEmpID(set, 0);
}


long CVRApplicantEmpIDset::GetEmpID(long applicantId)
{
    CVRApplicantEmpIDset set;
    if (!OpenSet(QStringLiteral("[Applicant] WHERE [ApplicantID] = %1").arg(applicantId), &set, CRecordset::forwardOnly,
                 CRecordset::readOnly) ||
        set.IsEOF() || set.IsFieldNull(&set.m_EmpID))
        return 0;
    return set.m_EmpID;
}
