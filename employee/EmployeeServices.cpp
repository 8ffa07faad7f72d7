/*
 * Hands other code its access to the active employee and the name picker as callbacks, so that
 * code need not know the employee windows. Each callback looks up the active document or view at
 * the time of the call.
 */
#include "EmployeeServices.h"

#include "ActiveEmpDoc.h"
#include "EmpDoc.h"
#include "EmpNameSet.h"
#include "EmpPageBlank.h"
#include "EmpPageTable.h"
#include "EmpRecordWindows.h"
#include "EmpSelectSheet.h"
#include "EmpView.h"
#include "EmployeeLookup.h"
#include "OnCloseButton.h"

void InstallEmployeeServices()
{
    SetMarkActiveEmpDocChanged([] {
        if (CEmpDoc* doc = GetActiveEmpDoc())
            doc->SetModifiedFlag(true);
    });
    SetActiveEmpIdGetter([] {
        const CEmpDoc* doc = GetActiveEmpDoc();
        // Zero stands for no active employee.
        return doc ? doc->m_nEmpID : 0L;
    });
    SetCloseActiveEmpView([] {
        if (CEmpView* view = GetActiveEmpView())
            OnCloseButton(view);
    });
    EmpPageTable::Register(EmpPage::UserTab, [] { return new CEmpPageBlank; });
    // The screens below that pick one employee by name get the modal picker.
    SetEmployeeNameLookup([] {
        // An id of 0 ends the test before a query is run; that, a failed open and an employee not
        // found all give a null string.
        const long empid = LookUpEmployeeId();
        CEmpNameSet employee;
        if (empid == 0 || !OpenSet(QStringLiteral("[Employee] WHERE [Employee].[empid] = %1").arg(empid),
                                   &employee, CRecordset::snapshot, CRecordset::readOnly) ||
            employee.IsEOF())
            return QString();
        return employee.m_Firstname + QLatin1Char(' ') + employee.m_Surname;
    });
}
