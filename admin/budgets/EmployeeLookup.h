#pragma once

#include <QString>
#include <functional>

// The employee look-up of the screens of this subsystem (budget holders): the employee
// records install it, since it needs their selector; it answers the picked employee's
// first name and surname joined by a blank, or an empty text when nothing was picked.
using EmployeeNameLookup = std::function<QString()>;
void SetEmployeeNameLookup(EmployeeNameLookup lookup);
// Empty while no look-up is installed.
QString LookUpEmployeeName();
