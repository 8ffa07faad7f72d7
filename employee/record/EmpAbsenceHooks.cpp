/*
 * Holds the program's one set of absence routines, empty until installed.
 */
#include "EmpAbsenceHooks.h"

EmpAbsenceHooks& GetEmpAbsenceHooks()
{
    static EmpAbsenceHooks hooks;
    return hooks;
}
