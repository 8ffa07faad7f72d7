#pragma once

#include "DBException.h"
#include "Database.h"
#include "EmployeeHold.h"

#include <QString>

// Another user's save of one employee on his own connection, as a record save makes it: the
// employee held first, then the statement, in one transaction. False, nothing of it kept,
// when his hold or his statement was refused (a connection on ShortLockWait gives up soon).
inline bool SaveHeldEmployee(CDatabase& other, long empid, const QString& sql)
{
    try {
        if (other.BeginTrans() && HoldEmployee(other, empid)) {
            other.ExecuteSQL(sql);
            if (other.CommitTrans())
                return true;
        }
    } catch (const CDBException&) {
    }
    if (other.InTransaction())
        other.Rollback();
    return false;
}
