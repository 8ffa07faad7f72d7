#pragma once

#include <sql.h>

// The process-wide ODBC 3 environment handle, allocated on first use and kept for the
// life of the process (the driver manager owns connections made from it).
SQLHENV odbcEnvironment();

// Throws CDBException with the handle's diagnostics when rc is not a success.
void odbcCheck(SQLRETURN rc, SQLSMALLINT handleType, SQLHANDLE handle);
