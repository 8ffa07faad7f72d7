#pragma once

#include <QString>

#include <functional>

class CBasePage;

// Windows of subsystems built on the employee records that the record window opens for its
// employee. Each subsystem installs its opener when the program starts; until then the
// window's command stays greyed.
struct EmpWindowHooks
{
    std::function<void(long empid)> openHolidayCard;
    std::function<void(long empid)> openAttendanceRecord;
    // The personnel action diary for the employee; the flag is the application's first-call
    // flag (false: open only when the user has open actions).
    std::function<void(bool firstCallDone, long empid)> openPersonnelDiary;
    // A file dropped on the window while the Documents page (given) is showing becomes a
    // document of the employee; false when nothing was stored.
    std::function<bool(CBasePage* documentsPage, const QString& file)> dropDocument;
};

EmpWindowHooks& GetEmpWindowHooks();
