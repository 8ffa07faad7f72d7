#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class CBasePage;

// What was dropped on the employee window: a file, or data that came without one (a
// picture or a text dragged from an application), and how it may be kept.
struct DroppedDocument
{
    QString file;
    QString name; // data without a file: the name it is kept under
    QByteArray data;
    bool linkAllowed = false;
    bool embedAllowed = false;
};

// Windows of subsystems built on the employee records that the record window opens for its
// employee. Each subsystem installs its opener when the program starts; until then the
// window's command stays greyed.
struct EmpWindowHooks
{
    std::function<void(long empid)> openHolidayCard;
    std::function<void(long empid)> openAttendanceRecord;
    // The personnel action diary for the employee; the flag is the application's first-call
    // flag (false: open only when the user has open actions).
    std::function<void(bool firstCallDone, long empid)> openPersonnelDiary;
    // A file or data dropped on the window while the Documents page (given) is showing
    // becomes a document of the employee; false when nothing was stored.
    std::function<bool(CBasePage* documentsPage, const DroppedDocument& dropped)> dropDocument;
};

EmpWindowHooks& GetEmpWindowHooks();
