/*
 * Hands the layers below callbacks into the employee records, so that they need not know the
 * record classes. One function installs the applicant conversion, the services on the active
 * record, the page factories and the name picker. No record is opened and no page built while it
 * runs: the lambdas do their work when they are called later, and so find the document or view
 * that is active at that moment. With no active record, marking and closing do nothing and the id
 * is 0.
 */
#include "EmployeeServices.h"

#include "ActiveEmpDoc.h"
#include "ApplicantConversion.h"
#include "EmpDoc.h"
#include "EmployeeLookup.h"
#include "EmpNameSet.h"
#include "EmpPage1.h"
#include "EmpPage10.h"
#include "EmpPage11.h"
#include "EmpPage12.h"
#include "EmpPage13.h"
#include "EmpPage15.h"
#include "EmpPage16.h"
#include "EmpPage18.h"
#include "EmpPage2.h"
#include "EmpPage20.h"
#include "EmpPage21.h"
#include "EmpPage22.h"
#include "EmpPage23.h"
#include "EmpPage3.h"
#include "EmpPage4.h"
#include "EmpPage5.h"
#include "EmpPage6.h"
#include "EmpPage7.h"
#include "EmpPage9.h"
#include "EmpPageBlank.h"
#include "EmpPageInitialJob.h"
#include "EmpPageTable.h"
#include "EmpRecordWindows.h"
#include "EmpSelectSheet.h"
#include "EmpView.h"
#include "OnCloseButton.h"

void InstallEmployeeServices()
{
    // The applicant window turns an applicant into an employee through the record window.
    SetApplicantConversion({[] { NewEmployeeRecord(); }, [] { NewEmployeeFromApplicant(); }});
    // The document is looked up on each call instead of being captured, so the mark lands on the
    // record active at the time and no pointer to a closed document is kept.
    SetMarkActiveEmpDocChanged([] {
        if (CEmpDoc* doc = GetActiveEmpDoc())
            doc->SetModifiedFlag(true);
    });
    // 0 stands for "no active record"; callers must test for it before using the id in a query.
    SetActiveEmpIdGetter([] {
        const CEmpDoc* doc = GetActiveEmpDoc();
        return doc ? doc->m_nEmpID : 0L;
    });
    SetCloseActiveEmpView([] {
        if (CEmpView* view = GetActiveEmpView())
            OnCloseButton(view);
    });
    // The pages of the employee's personal details.
    EmpPageTable::Register(EmpPage::Main, [] { return new CEmpPage1; });
    // The numbers in the page classes do not follow the page keys: Address is CEmpPage2, but
    // Medical is CEmpPage20 and Bank CEmpPage16. Check the pairing here before changing a page
    // class.
    EmpPageTable::Register(EmpPage::Address, [] { return new CEmpPage2; });
    EmpPageTable::Register(EmpPage::NextOfKin, [] { return new CEmpPage3; });
    EmpPageTable::Register(EmpPage::Medical, [] { return new CEmpPage20; });
    EmpPageTable::Register(EmpPage::Bank, [] { return new CEmpPage16; });
    EmpPageTable::Register(EmpPage::Benefits, [] { return new CEmpPage5; });
    EmpPageTable::Register(EmpPage::Picture, [] { return new CEmpPage18; });
    EmpPageTable::Register(EmpPage::UserTab, [] { return new CEmpPageBlank; });
    EmpPageTable::Register(EmpPage::JobHistory, [] { return new CEmpPage12; });
    EmpPageTable::Register(EmpPage::SalaryHistory, [] { return new CEmpPage22; });
    EmpPageTable::Register(EmpPage::Notes, [] { return new CEmpPage13; });
    EmpPageTable::Register(EmpPage::Benefit2, [] { return new CEmpPage6; });
    EmpPageTable::Register(EmpPage::CarHistory, [] { return new CEmpPage9; });
    EmpPageTable::Register(EmpPage::Disciplinary, [] { return new CEmpPage10; });
    EmpPageTable::Register(EmpPage::Grievances, [] { return new CEmpPage11; });
    EmpPageTable::Register(EmpPage::Appraisal, [] { return new CEmpPage7; });
    EmpPageTable::Register(EmpPage::Qualifications, [] { return new CEmpPage23; });
    // The employment pages.
    EmpPageTable::Register(EmpPage::Work, [] { return new CEmpPage4; });
    EmpPageTable::Register(EmpPage::Work2, [] { return new CEmpPage21; });
    EmpPageTable::Register(EmpPage::Leaver, [] { return new CEmpPage15; });
    EmpPageTable::Register(EmpPage::InitialJob, [] { return new CEmpPageInitialJob; });
    // The screens below that pick one employee by name get the modal picker.
    SetEmployeeNameLookup([] {
        // An id of 0 means nothing was picked, and the query is then skipped. The order of the
        // tests matters: IsEOF is asked only of a set that opened. No pick, a failed read and an
        // employee no longer in the table all give an empty string.
        const long empid = LookUpEmployeeId();
        CEmpNameSet employee;
        if (empid == 0 || !OpenSet(QStringLiteral("[Employee] WHERE [Employee].[empid] = %1").arg(empid),
                                   &employee, CRecordset::snapshot, CRecordset::readOnly) ||
            employee.IsEOF())
            return QString();
        return employee.m_Firstname + QLatin1Char(' ') + employee.m_Surname;
    });
}
