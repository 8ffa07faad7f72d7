#pragma once

#include "Event.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>
#include <thread>


// The number of open-ended absences; -1 when they cannot be counted (the database's text has
// been shown).
long CountOpenEndedAbsences();

// The open-ended absence check: walks every open-ended absence in a thread, on a connection
// of its own, and finds the employees who have a holiday or a course booked within the
// warning days of the system parameters. The check after login also extends each absence
// that has begun to today, recounting its working days, and notes the day, so that it runs
// once a day; all its writes are one transaction of its own, which no screen's transaction
// can take along or undo.
//
// The window that starts it hears from it through its event queue: WM_USER+108 with -1 and
// the count of absences, then each position, then -2 (the progress); and, once the check has
// ended, the conflicts are appended to the application's list on the window's thread and,
// when the user may see them, WM_USER+109 is sent to the window. The application's absences
// idle event is clear while a check runs, and set again however the check ends.
class COpenEndedAbsenceThread
{
public:
    explicit COpenEndedAbsenceThread(QObject* window);
    // Stops a running check and waits for it: nothing it began is kept.
    ~COpenEndedAbsenceThread();
    COpenEndedAbsenceThread(const COpenEndedAbsenceThread&) = delete;
    COpenEndedAbsenceThread& operator=(const COpenEndedAbsenceThread&) = delete;

    // Starts a check, unless one runs or the once-a-day rule skips the check after login
    // (then nothing at all happens). True when a check was started.
    bool Start();
    // Asks a running check to stop after the absence it works on (it then keeps nothing);
    // Stop also waits for it.
    void RequestStop() { m_stop->SetEvent(); }
    void Stop();
    // Set once a stop is asked; it outlives the check, so that another thread may wait on it
    // while the check ends.
    std::shared_ptr<const CEvent> StopAsked() const { return m_stop; }

    // What one check is given: read on the window's thread when it starts.
    struct Input
    {
        bool extend = false;         // the check after login: extend the absences
        QDate today;
        int holidayWarning = 0;      // days
        int courseWarning = 0;
        bool reportFinished = false; // the user may see the conflicts
    };
    // What it hands back to the window once it has ended.
    struct Result
    {
        QStringList conflicts;
        QString updatedOn; // the day noted as the last check, "yyyy-mm-dd"; empty when none
        QString error;     // the database's text when the check failed (nothing was kept)
        bool stopped = false;
    };

private:
    // The whole check, on the worker thread.
    Result InitInstance(const Input& input);
    // Always the worker's last step: the absences idle event is set again.
    static void ExitInstance();
    static void Finished(QObject* window, const Result& result, bool reportFinished);
    // Reports the position unless the window still has one to take.
    void Progress(int position, int upper);

    QPointer<QObject> m_window;
    std::thread m_thread;
    std::shared_ptr<CEvent> m_stop = std::make_shared<CEvent>(CEvent::ManualReset, false);
    std::shared_ptr<std::atomic<int>> m_positionQueued = std::make_shared<std::atomic<int>>(0);
};
