#include "AbsenceServices.h"

#include "EmpDeleteHooks.h"
#include "EmpWindowHooks.h"
#include "HolidayDeletes.h"
#include "RepHol.h"

void InstallAbsenceServices()
{
    GetEmpDeleteHooks().deleteRows[QStringLiteral("absence")] = DeleteEmployeeHolidays;
    GetEmpWindowHooks().openHolidayCard = OpenHolidayCard;
}
