#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The absences are kept by a subsystem built on the employee records, which the records
// cannot call. It installs here what the Leaver page does with a leaver's open-ended
// absence and his holidays after he left; until then the page leaves them alone.
struct EmpAbsenceHooks
{
    // The first day (stored form) of the employee's open-ended absence; false when he has
    // none, or when the absences cannot be read (the error has been shown).
    std::function<bool(long empid, QString& start)> openEndedAbsenceStart;
    // Deletes the open-ended absence, or ends it on a day counting its working days. On the
    // shared connection, inside the caller's transaction; a refusal is thrown (CDBException).
    std::function<void(long empid)> deleteOpenEndedAbsence;
    std::function<void(long empid, const QString& endDate)> closeOpenEndedAbsence;
    // The holidays starting after the leaving date, each as "first day to last day" shown to
    // the user, in date order; throws CDBException. Deleting them is on the shared
    // connection, inside the caller's transaction; a refusal is thrown.
    std::function<QStringList(long empid, const QString& leavingDate)> holidaysAfter;
    std::function<void(long empid, const QString& leavingDate)> deleteHolidaysAfter;
};

EmpAbsenceHooks& GetEmpAbsenceHooks();
