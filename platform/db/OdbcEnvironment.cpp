/*
 * Sets up ODBC once for the process and turns failed driver calls into exceptions.
 */
#include "OdbcEnvironment.h"

#include "DBException.h"
#include "DataSource.h"

#include <sqlext.h>

SQLHENV odbcEnvironment()
{
    // A throw in here leaves env unset, so the next call tries again.
    static const SQLHENV env = [] {
        DataSource::quietDriverLog();
        SQLHENV h = SQL_NULL_HENV;
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &h)))
            throw CDBException(QStringLiteral("The ODBC driver manager could not be initialised."));
        SQLSetEnvAttr(h, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        return h;
    }();
    return env;
}

void odbcCheck(SQLRETURN rc, SQLSMALLINT handleType, SQLHANDLE handle)
{
    // SQL_NO_DATA passes without a throw, so callers must test for it themselves.
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA)
        throw CDBException(rc, handleType, handle);
}
