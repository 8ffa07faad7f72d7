#include "AbsenceServices.h"

#include "EmpDeleteHooks.h"
#include "HolidayDeletes.h"

void InstallAbsenceServices()
{
    GetEmpDeleteHooks().deleteRows[QStringLiteral("absence")] = DeleteEmployeeHolidays;
}
