#include "AbsenceServices.h"

#include "EmpDeleteHooks.h"
#include "HolidayDeletes.h"
#include "LeaverAbsence.h"

void InstallAbsenceServices()
{
    GetEmpDeleteHooks().deleteRows[QStringLiteral("absence")] = DeleteEmployeeHolidays;
    InstallLeaverAbsenceHooks();
}
