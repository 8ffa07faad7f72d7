#pragma once

// Whether the statement running on the calling thread was given through
// CDatabase::ExecuteSQL. The program writes an employee's rows through its own statements,
// recordsets and ExecuteStatement; the tests' fixtures write what the database held before
// through ExecuteSQL, outside any transaction, and the tests' check of unheld writes tells
// the two apart by it.
bool GivenThroughExecuteSQL();

// Whether the statement running on the calling thread is a recordset's own write of its row
// (CRecordset's update or delete: its condition names the row's values as read and its row
// count is read): the tests' check of the tables written only so tells it from other roads.
bool WrittenThroughRecordsetCheck();
