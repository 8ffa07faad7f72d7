#include "TrainingDeletes.h"

#include "ExecuteStatement.h"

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
