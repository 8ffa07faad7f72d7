/*
 * Plugs the training code into the employee records through lambdas stored in the delete hooks and
 * factories registered in the page table. It has to run before an employee is deleted or one of
 * these pages is wanted.
 */
#include "TrainingServices.h"

#include "EmpDeleteHooks.h"
#include "EmpPageTable.h"
#include "EmpPageTrainingTABS.h"
#include "EmpPageTrainingNeeds.h"
#include "EmpPageTrainingProfiles.h"
#include "PlaceRecordWindows.h"
#include "TrainingDeletes.h"

void InstallTrainingServices()
{
    // The chain stops at the first delete that fails, so false can mean that earlier tables are
    // already emptied; only the caller's transaction can undo that.
    GetEmpDeleteHooks().deleteRows[QStringLiteral("training")] = [](long empid) {
        return DeleteEmployeeTrainingRecords(empid) && DeleteEmployeeDelegatePlaces(empid) &&
               DeleteEmployeeTrainingCosts(empid) && DeleteEmployeeDelegateActions(empid) &&
               DeleteEmployeeTNAProfiles(empid) && DeleteEmployeeTrainingNeeds(empid);
    };
    // A place window would go on writing rows of an employee who is gone.
    GetEmpDeleteHooks().hasOpenDelegatePlace = [](long empid) { return IsAnyPlaceRecordOpenForEmployee(empid); };
    GetEmpDeleteHooks().coursePlaces = [](long empid) { return EmployeeCoursePlaces(empid); };
    EmpPageTable::Register(EmpPage::Training, [] { return new CEmpPageTrainingTABS; });
    EmpPageTable::Register(EmpPage::TrainingNeeds, [] { return new CEmpPageTrainingNeeds; });
    EmpPageTable::Register(EmpPage::TrainingProfiles, [] { return new CEmpPageTrainingProfiles; });
}
