#pragma once

// Deletes all of one employee's documents on the shared connection, inside any transaction
// open on it. False when the database refused (its text has been shown).
bool DeleteEmployeeDocuments(long empid);
