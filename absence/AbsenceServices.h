#pragma once

// Installs what the employee records need of the absences subsystem: deleting an
// employee's holidays with the employee, the record window's Absence page and the
// attendance record the employee window opens.
void InstallAbsenceServices();
