/*
 * Holds the program's one set of delete routines, created on first use.
 */
#include "EmpDeleteHooks.h"

EmpDeleteHooks& GetEmpDeleteHooks()
{
    static EmpDeleteHooks hooks;
    return hooks;
}
