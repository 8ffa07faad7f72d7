#pragma once

#include <QList>

// Each deletes all of one employee's rows from one training table, on the shared
// connection, inside any transaction open on it. False when the database refused (its text
// has been shown).
bool DeleteEmployeeTrainingRecords(long empid);
bool DeleteEmployeeDelegatePlaces(long empid);
bool DeleteEmployeeTrainingCosts(long empid);
bool DeleteEmployeeDelegateActions(long empid);
bool DeleteEmployeeTNAProfiles(long empid);
bool DeleteEmployeeTrainingNeeds(long empid);

// The courses the employee has a place on, read on the shared connection (inside any
// transaction open on it). Throws CDBException.
QList<long> EmployeeCoursePlaces(long empid);
