/*
 * Deletes an employee's rows table by table, each through the same statement. Nothing here begins,
 * commits or rolls back a transaction, so after a refusal the rows already deleted come back only
 * if the caller rolls back.
 */
#include "EmpDetailDeletes.h"

#include "EmpDeleteHooks.h"
#include "ExecuteStatement.h"

namespace {
// For "e-jobs" and 42 this runs DELETE FROM [e-jobs] WHERE [e-jobs].[empid] = 42. The brackets are
// needed because the table names contain a hyphen.
bool DeleteRowsOf(const char* table, long empid)
{
    const QString name = QLatin1String(table);
    return ExecuteStatement(QStringLiteral("DELETE FROM [%1] WHERE [%1].[empid] = %2").arg(name).arg(empid));
}
} // namespace

bool DeleteEmployeeAbsences(long empid)
{
    return DeleteRowsOf("e-absence", empid);
}

bool DeleteEmployeeAppraisals(long empid)
{
    return DeleteRowsOf("e-appraisal", empid);
}

bool DeleteEmployeeBenefits(long empid)
{
    return DeleteRowsOf("e-benefit", empid);
}

bool DeleteEmployeeCarHistory(long empid)
{
    return DeleteRowsOf("e-carhistory", empid);
}

bool DeleteEmployeeDisciplinary(long empid)
{
    return DeleteRowsOf("e-discipline", empid);
}

bool DeleteEmployeeGrievances(long empid)
{
    return DeleteRowsOf("e-griev", empid);
}

bool DeleteEmployeeHolidayYears(long empid)
{
    return DeleteRowsOf("e-holyear", empid);
}

bool DeleteEmployeeJobs(long empid)
{
    return DeleteRowsOf("e-jobs", empid);
}

bool DeleteEmployeeNotes(long empid)
{
    return DeleteRowsOf("e-notes", empid);
}

bool DeleteEmployeePayHistory(long empid)
{
    return DeleteRowsOf("e-payhist", empid);
}

bool DeleteEmployeeQualifications(long empid)
{
    return DeleteRowsOf("e-qualifications", empid);
}

bool DeleteEmployeeDetailRows(long empid)
{
    // A routine for a further detail table must be added to this list too, or its rows outlive the
    // employee.
    for (bool (*routine)(long) :
         {&DeleteEmployeeAbsences, &DeleteEmployeeAppraisals, &DeleteEmployeeBenefits, &DeleteEmployeeCarHistory,
          &DeleteEmployeeDisciplinary, &DeleteEmployeeGrievances, &DeleteEmployeeHolidayYears, &DeleteEmployeeJobs,
          &DeleteEmployeeNotes, &DeleteEmployeeQualifications, &DeleteEmployeePayHistory})
        if (!routine(empid))
            return false;
    return true;
}

bool DeleteEmployeeSubsystemRows(long empid)
{
    // Runs in order of subsystem name, as the map sorts them; with none installed the result is
    // true.
    for (const auto& [subsystem, routine] : GetEmpDeleteHooks().deleteRows)
        if (!routine(empid))
            return false;
    return true;
}
