#include "AbsenceServices.h"

#include "AttendanceRecordWindows.h"
#include "EARControls.h"
#include "EmpDeleteHooks.h"
#include "EmpWindowHooks.h"
#include "HolidayDeletes.h"

void InstallAbsenceServices()
{
    GetEmpDeleteHooks().deleteRows[QStringLiteral("absence")] = DeleteEmployeeHolidays;
    RegisterAttendanceControls();
    GetEmpWindowHooks().openAttendanceRecord = OpenAttendanceRecord;
}
