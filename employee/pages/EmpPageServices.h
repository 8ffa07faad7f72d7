#pragma once

#include <QString>
#include <QVariant>

class CDatabase;
class CEmpDoc;

// Values of the employee that record dialogs check their dates against, as the user now
// sees them on the record window's pages.
enum class EmpValue
{
    EmployeeId, // a new employee's id as typed; 0 when none was
    DateEmployed,
    DateLeft,
    Leaver,
    DateOfBirth,
    HolidayDays,
    FixedTerm,
    FixedTermEndDate,
    Title,
    Surname,
    Firstname,
    HomeAddress1,
    HomeAddress2,
    HomeAddress3
};

// What the employee record window asks of some of its pages besides the page contract: a
// page that shows one of the values above answers it (as last exchanged with its controls
// or loaded from the record), the documents page closes the document it opened, the
// training page refills its bookings. A page takes these on by deriving from this class too.
class CEmpPageServices
{
public:
    virtual ~CEmpPageServices() = default;
    // An invalid value when the page does not show it.
    virtual QVariant EmpValueOf(EmpValue) const { return {}; }
    // A new employee's id chosen by the save when none was typed.
    virtual void SetEmployeeId(long) {}
    virtual void CloseDocument() {}
    virtual void FillCourseList(CEmpDoc*) {}
    // The questions the page's part of the record's save asks, before the save holds
    // anything; the answers wait for its PageToRecord. False: the user stopped the save.
    virtual bool AskBeforeSave() { return true; }
    // The page's rules over other records (another employee's payroll number, the manager,
    // the post's head count), asked again inside the record's save on db once it holds the
    // employee (a new one's id made), from the database and without a word: the refusal,
    // shown once the save is rolled back; empty when the save may go on. Throws
    // CDBException.
    virtual QString RefusalUnderHold(CDatabase&, long /*empid*/) { return {}; }
    // The control holding the value RefusalUnderHold last refused, 0 for none: the refused
    // save takes the user to it (in the new-employee wizard, back to its page).
    virtual int RefusedControl() const { return 0; }
};
