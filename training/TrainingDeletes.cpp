/*
 * Builds one DELETE per training table, keyed by the employee's id, and passes ExecuteStatement's
 * answer straight back. No transaction is opened or committed here, so several deletes stand or
 * fall together only if the caller wraps them in one. The course lookup reads DelegatePlace, so it
 * has to run before the delete that empties that table for the employee.
 */
#include "TrainingDeletes.h"

#include "Database.h"
#include "ExecuteStatement.h"
#include "KybApp.h"
#include "OdbcStatement.h"

bool DeleteEmployeeTrainingRecords(long empid)
{
    return ExecuteStatement(QStringLiteral("DELETE FROM [e-training] WHERE [e-training].[empid] = %1").arg(empid));
}

bool DeleteEmployeeDelegatePlaces(long empid)
{
    return ExecuteStatement(QStringLiteral("DELETE FROM DelegatePlace WHERE EmployeeID = %1").arg(empid));
}

bool DeleteEmployeeTrainingCosts(long empid)
{
    return ExecuteStatement(QStringLiteral("DELETE FROM DelegatePlace_Cost WHERE EmployeeID = %1").arg(empid));
}

bool DeleteEmployeeDelegateActions(long empid)
{
    return ExecuteStatement(
        QStringLiteral("DELETE FROM DelegatePlace_DelegateAction WHERE EmployeeID = %1").arg(empid));
}

bool DeleteEmployeeTNAProfiles(long empid)
{
    return ExecuteStatement(QStringLiteral("DELETE FROM Employee_TNAProfile WHERE EmployeeID = %1").arg(empid));
}

bool DeleteEmployeeTrainingNeeds(long empid)
{
    return ExecuteStatement(QStringLiteral("DELETE FROM Employee_TrainingNeed WHERE EmployeeID = %1").arg(empid));
}

QList<long> EmployeeCoursePlaces(long empid)
{
    CDatabase& db = *CKybApp::instance()->GetDatabase(false);
    OdbcStatement st(db);
    st.prepare(db.rewrite(QStringLiteral("SELECT [DiariedCourseID] FROM [DelegatePlace] WHERE [EmployeeID] = ?")));
    st.bindParameters({qlonglong(empid)});
    st.execute();
    QList<long> courses;
    // An employee without places gives an empty list, not an error.
    while (st.fetch())
        courses << st.getText(1).toLong();
    return courses;
}
