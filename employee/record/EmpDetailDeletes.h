#pragma once

// Each deletes all of one employee's rows from one detail table of the employee record,
// on the shared connection, so that the employee delete's transaction includes it. False
// when the database refused (its text has been shown): the caller must then stop and roll
// back rather than go on with the next table.
bool DeleteEmployeeAbsences(long empid);
bool DeleteEmployeeAppraisals(long empid);
bool DeleteEmployeeBenefits(long empid);
bool DeleteEmployeeCarHistory(long empid);
bool DeleteEmployeeDisciplinary(long empid);
bool DeleteEmployeeGrievances(long empid);
bool DeleteEmployeeHolidayYears(long empid);
bool DeleteEmployeeJobs(long empid);
bool DeleteEmployeeNotes(long empid);
bool DeleteEmployeePayHistory(long empid);
bool DeleteEmployeeQualifications(long empid);

// All of the above in turn, stopping at the first refusal.
bool DeleteEmployeeDetailRows(long empid);
// The rows the subsystems keep about the employee, through their installed delete hooks,
// stopping at the first refusal.
bool DeleteEmployeeSubsystemRows(long empid);
