/*
 * Keeps one installed function that supplies an employee's name; installing another replaces the
 * one before.
 */
#include "EmployeeLookup.h"

namespace {
EmployeeNameLookup& Installed()
{
    static EmployeeNameLookup lookup;
    return lookup;
}
} // namespace

void SetEmployeeNameLookup(EmployeeNameLookup lookup)
{
    Installed() = std::move(lookup);
}

QString LookUpEmployeeName()
{
    return Installed() ? Installed()() : QString();
}
