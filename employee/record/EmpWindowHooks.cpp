/*
 * Keeps one set of hooks for the whole program, built empty on first use.
 */
#include "EmpWindowHooks.h"

EmpWindowHooks& GetEmpWindowHooks()
{
    static EmpWindowHooks hooks;
    return hooks;
}
