#pragma once

#include "BaseSet.h"

// The link from an applicant ([Applicant]) to the employee the applicant was turned into
// ([EmpID], 0 for none). Both operations work on the shared connection, so that an open
// transaction on it (saving the new employee, deleting an employee) includes them.
class CVRApplicantEmpIDset : public CBaseSet
{
public:
    explicit CVRApplicantEmpIDset(CDatabase* database = nullptr);

    long m_ApplicantID = 0;
    long m_EmpID = 0;

    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    // Records the employee on the applicant, inside the employee's save, which holds the
    // employee: the applicant is held, then read again. Refused in words (shown), nothing
    // written, when another user deleted him or made another employee of him meanwhile.
    // False when refused or when the applicant could not be read or written (shown to the
    // user; a refused write has rolled back the connection's transaction).
    static bool SetEmpID(long applicantId, long empid);
    static QString AlreadyMadeEmployeeMessage();
    // Unlinks every applicant that was turned into the employee, so that the employee's id
    // is never left pointing at somebody else. False as for SetEmpID.
    static bool ClearEmpID(long empid);
    // The employee recorded on the applicant; 0 when none, when NULL or when there is no
    // such applicant.
    static long GetEmpID(long applicantId);
};
