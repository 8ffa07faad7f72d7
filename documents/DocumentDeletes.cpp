/*
 * Removes an employee's document rows with one DELETE statement keyed on empid.
 */
#include "DocumentDeletes.h"

#include "ExecuteStatement.h"

bool DeleteEmployeeDocuments(long empid)
{
    return ExecuteStatement(
        QStringLiteral("DELETE FROM [EmployeeDocuments] WHERE [EmployeeDocuments].[empid] = %1").arg(empid));
}
