/*
 * Holds the one list of columns that carry an employee's id, and the per-thread mark for writes
 * that need no hold. The id maker takes the maximum over the list, the employee delete walks it
 * for the Rows entries, and EmployeeColumnOf searches it by table name. The mark is a count that
 * the guard's constructor raises and its destructor lowers, so it spans the guard's scope.
 */
#include "EmployeeTables.h"

const std::vector<EmployeeColumn>& EmployeeTables()
{
    using K = EmployeeColumnKind;
    // Built at the first call and shared afterwards, so references into it stay valid while the
    // program runs. The kind decides what a delete does: DeleteEmployeeRows empties the Rows
    // tables in this order, while every kind counts towards the highest id.
    static const std::vector<EmployeeColumn> tables = {
        {QStringLiteral("Employee"), QStringLiteral("empid"), K::Record},
        {QStringLiteral("Employee2"), QStringLiteral("empid"), K::Record},
        {QStringLiteral("Employee"), QStringLiteral("ReportsTo"), K::Reference},
        {QStringLiteral("e-jobs"), QStringLiteral("empid"), K::Rows},
        {QStringLiteral("e-payhist"), QStringLiteral("empid"), K::Rows},
        {QStringLiteral("e-notes"), QStringLiteral("empid"), K::Rows},
        {QStringLiteral("e-benefit"), QStringLiteral("empid"), K::Rows},
        {QStringLiteral("e-carhistory"), QStringLiteral("empid"), K::Rows},
        {QStringLiteral("e-appraisal"), QStringLiteral("empid"), K::Rows},
        {QStringLiteral("e-qualifications"), QStringLiteral("empid"), K::Rows},
        {QStringLiteral("e-discipline"), QStringLiteral("empid"), K::Rows},
        {QStringLiteral("e-griev"), QStringLiteral("empid"), K::Rows},
        {QStringLiteral("e-absence"), QStringLiteral("empid"), K::Rows},
        {QStringLiteral("e-hols"), QStringLiteral("empid"), K::Rows},
        {QStringLiteral("e-holyear"), QStringLiteral("empid"), K::Rows},
        {QStringLiteral("e-training"), QStringLiteral("empid"), K::Rows},
        {QStringLiteral("DelegatePlace"), QStringLiteral("EmployeeID"), K::Rows},
        {QStringLiteral("DelegatePlace_Cost"), QStringLiteral("EmployeeID"), K::Rows},
        {QStringLiteral("DelegatePlace_DelegateAction"), QStringLiteral("EmployeeID"), K::Rows},
        {QStringLiteral("Employee_TrainingNeed"), QStringLiteral("EmployeeID"), K::Rows},
        {QStringLiteral("Employee_TNAProfile"), QStringLiteral("EmployeeID"), K::Rows},
        {QStringLiteral("EmployeeDocuments"), QStringLiteral("empid"), K::Rows},
        {QStringLiteral("Action_Diary_Personnel"), QStringLiteral("empid"), K::Kept},
        {QStringLiteral("PIEmployee"), QStringLiteral("empid"), K::Kept},
        {QStringLiteral("PIEmployee"), QStringLiteral("ReportsTo"), K::Reference},
        {QStringLiteral("PIEmployee2"), QStringLiteral("empid"), K::Kept},
        {QStringLiteral("PIE-Jobs"), QStringLiteral("empid"), K::Kept},
        {QStringLiteral("PIE-PayHist"), QStringLiteral("empid"), K::Kept},
        {QStringLiteral("Applicant"), QStringLiteral("empid"), K::Kept},
        // A deleted employee's id, kept so that it is never given again.
        {QStringLiteral("DeletedEmployeeId"), QStringLiteral("empid"), K::Kept},
    };
    return tables;
}

QString EmployeeColumnOf(const QString& table)
{
    // Employee is listed twice: "employee" gives empid, and its ReportsTo entry is passed over.
    // Names are compared without brackets, so "[Employee]" finds nothing.
    for (const EmployeeColumn& c : EmployeeTables())
        if (c.kind != EmployeeColumnKind::Reference && c.table.compare(table, Qt::CaseInsensitive) == 0)
            return c.column;
    return {};
}

namespace {
// A count, not a flag, so that guards can nest: with two alive it is 2, and the end of the inner
// one leaves 1, still active.
thread_local int employeeWritesNeedingNoHold = 0;
}

EmployeeWriteNeedsNoHold::EmployeeWriteNeedsNoHold(const char* why)
{
    // The reason stands at the statement for its reader; the check needs only the mark.
    (void)why;
    ++employeeWritesNeedingNoHold;
}

EmployeeWriteNeedsNoHold::~EmployeeWriteNeedsNoHold()
{
    // Must run on the thread that constructed the guard, or the two threads' counts no longer
    // balance.
    --employeeWritesNeedingNoHold;
}

bool EmployeeWriteNeedsNoHold::Active()
{
    return employeeWritesNeedingNoHold > 0;
}
