#pragma once

// Deletes all of one employee's holidays ([e-hols]) on the shared connection, inside any
// transaction open on it. False when the database refused (its text has been shown).
bool DeleteEmployeeHolidays(long empid);
