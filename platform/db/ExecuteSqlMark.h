#pragma once

// Whether the statement running on the calling thread was given through
// CDatabase::ExecuteSQL. The program writes an employee's rows through its own statements,
// recordsets and ExecuteStatement; the tests' fixtures write what the database held before
// through ExecuteSQL, outside any transaction, and the tests' check of unheld writes tells
// the two apart by it.
bool GivenThroughExecuteSQL();
