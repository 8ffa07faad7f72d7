/*
 * Removes an employee's [e-hols] rows with one statement, whatever their profile or year.
 */
#include "HolidayDeletes.h"

#include "ExecuteStatement.h"

bool DeleteEmployeeHolidays(long empid)
{
    return ExecuteStatement(QStringLiteral("DELETE FROM [e-hols] WHERE [e-hols].[empid] = %1").arg(empid));
}
