#pragma once

#include <QString>
#include <functional>

class QWidget;

// A report's writing made off the window's thread, on a connection of its own, so that the
// window answers while a long report is written and the user may cancel it. The writing reads
// through that connection wherever it asks the application for its connection
// (CKybApp::GetDatabase answers it on the writing's thread), so the session and access rules
// that guard the window's reads guard it alike. It must not touch a widget: what it needs of
// the form is read before it starts.
class CReportWork
{
public:
    enum class Outcome
    {
        Written,   // the writing ran to its end
        Cancelled, // the user cancelled it before it ended: it stopped at its next progress or
                   // page, or at its end, and nothing it wrote is to be taken
        Failed     // it could not start or ended on a database error (the reason is given)
    };
    // Thrown on the writing's thread once the user has cancelled; Run catches it.
    struct Cancelled
    {
    };

    // Runs write on a thread of its own and waits for it, the window's thread handling its
    // events meanwhile: input is held back for a moment, then a modal progress dialog over
    // parent, with Cancel, takes it until the writing ends. Without an application (no data
    // source to connect to) the writing runs here.
    static Outcome Run(QWidget* parent, const std::function<void()>& write, QString* reason);

    // On the writing's thread: the work done so far, of total (0 while not known), with
    // what is counted ("employees"); throws Cancelled once the user has cancelled. Nothing
    // off a writing's thread.
    static void Progress(int done, int total, const QString& counted);
    // The same without a count: throws Cancelled once the user has cancelled.
    static void ThrowIfCancelled();
    // On the writing's thread, a line of the report written: throws Cancelled once the user
    // has cancelled. A writing that gives no count of its own is counted by its lines (the
    // progress hook sees them).
    static void Step();
    // On the writing's thread: whether the user has cancelled.
    static bool CancelRequested();
    // On the writing's thread: puts its file in place (putInPlace, true once the file is
    // there), which cannot be taken back; throws Cancelled, without putting it, once the user
    // has cancelled. A Cancel after that comes too late: the writing ends as written, and the
    // user is told so when the file is there (when it is not, the writing says its failure).
    // A writing that puts nothing in place is cancelled by a Cancel taken at any time before
    // Run returns, though every line was written. Returns what putInPlace returned.
    static bool Commit(const std::function<bool()>& putInPlace);

    // Tests: called on the writing's thread at each progress, with the work done.
    static void SetProgressHook(std::function<void(int done)> hook);
    // Tests: called on the writing's thread once the writing has ended, before the window is
    // told so.
    static void SetEndedHook(std::function<void()> hook);
};
