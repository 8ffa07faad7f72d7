#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <map>

// The subsystems built on the employee records keep rows of their own about an employee
// (holidays, training, documents, diary actions), and the employee records cannot call
// them. Each installs here, when the program starts, what deleting an employee needs of it.
struct EmpDeleteHooks
{
    // The personnel diary: whether it holds any action about the employee, and deleting
    // them all (false, the database's text shown, when the database refused).
    std::function<bool(long empid)> hasDiaryActions;
    std::function<bool(long empid)> deleteDiaryActions;
    // Whether a delegate place window of the employee is open: the employee cannot go then.
    std::function<bool(long empid)> hasOpenDelegatePlace;
    // The courses the employee has a place on, read on the shared connection (inside any
    // transaction open on it). Throws CDBException.
    std::function<QList<long>(long empid)> coursePlaces;
    // By subsystem: deletes the employee's rows from its tables on the shared connection,
    // inside the employee delete's transaction. False (the database's text shown) refuses
    // the whole delete. Installing again under the same name replaces the routine.
    std::map<QString, std::function<bool(long empid)>> deleteRows;
};

EmpDeleteHooks& GetEmpDeleteHooks();
