#pragma once

#include <QString>

#include <functional>

// The absences are kept by a subsystem built on the employee records, which the records
// cannot call. It installs here what the Leaver page does with a leaver's open-ended
// absence; until then the page leaves absences alone.
struct EmpAbsenceHooks
{
    // The first day (stored form) of the employee's open-ended absence; false when he has
    // none, or when the absences cannot be read (the error has been shown).
    std::function<bool(long empid, QString& start)> openEndedAbsenceStart;
    // Deletes the open-ended absence, or ends it on a day counting its working days. On the
    // shared connection, inside the caller's transaction; a refusal is thrown (CDBException).
    std::function<void(long empid)> deleteOpenEndedAbsence;
    std::function<void(long empid, const QString& endDate)> closeOpenEndedAbsence;
};

EmpAbsenceHooks& GetEmpAbsenceHooks();
