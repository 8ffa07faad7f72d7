#include "AbsenceServices.h"

#include "EmpDeleteHooks.h"
#include "EmpPage8.h"
#include "EmpPageTable.h"
#include "HolidayDeletes.h"

void InstallAbsenceServices()
{
    GetEmpDeleteHooks().deleteRows[QStringLiteral("absence")] = DeleteEmployeeHolidays;
    EmpPageTable::Register(EmpPage::Absence, [] { return new CEmpPage8; });
}
