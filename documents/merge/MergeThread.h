#pragma once

#include "DocumentRow.h"
#include "GlobalChangeWorker.h"

#include <QList>
#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

class CDatabase;

// The personnel standard document's row, by its name: what the merge reads and marks.
CDocumentRow StandardDocumentRow(const QString& description);

// A standard document's stored bytes with its letter template merged for one employee, by
// the same road as the merge's letters: what the employee's copy holds. A document without
// a letter template the merge can read comes back as it is. Nothing, with error saying why,
// when the employee cannot be read or the letter cannot be made.
QByteArray EmployeeLetter(CDatabase& db, const QByteArray& stored, long employeeId, const QString& userName,
                          QString& error);

// Merges a list of employees into one standard document off the window's thread, on a
// connection of its own and with its own copy of the ids, so the window may empty its list
// or close while the merge runs. Cancel stops it between two employees, up to the moment
// the letters are being put together. It reads the document under its own taking of the
// [InUse] mark (the wizard's, handed over, or one it takes), and refuses one another window
// or user holds. Whatever way it ends, its temporary data file is removed and its own taking
// of the mark released. It shows nothing itself: the window is
// told on its own thread and shows what went wrong. The application's merge idle event is
// clear while it runs.
class CMergeThread : public QObject
{
    Q_OBJECT
public:
    explicit CMergeThread(QObject* parent = nullptr);
    // A merge under way is cancelled and waited for.
    ~CMergeThread() override;

    // Starts merging; false when a merge is already under way. taking names the wizard's
    // taking of the document's mark, handed over to the merge; access is the user's condition
    // over [Employee] (UserAccessFilter), empty for no limit: one of the employees moved out
    // of it since he was chosen makes no letters.
    bool Start(const QList<qint32>& employeeIds, const QString& description, bool print,
               const QString& taking = QString(), const QString& access = QString());
    // Asks the merge to stop at its next employee; the letters, once begun, are finished, but
    // their conversion for printing is stopped.
    void Cancel();
    bool IsRunning() const { return m_worker.IsRunning(); }
    // Waits for the merge's thread; its end may still be queued.
    void Wait();

    // The command the letters go to the printer with: the "Programs/PrintCommand" setting,
    // "lp" by default; the PDF is its last argument.
    static QStringList PrintCommand();

signals:
    void progress(int done, int total);
    // The letters are being put together: cancelling is not possible until they are.
    void mergeStarted();
    // The letters to print are with the office suite, which takes as long as it takes: Cancel
    // stops it again, and nothing is printed.
    void mergeConverting();
    // The merge has ended. A merged document to review is named by document (the window
    // opens it); error says what went wrong, for the user; both empty after a cancel or a
    // print.
    void mergeFinished(const QString& document, const QString& error);

private:
    CGlobalChangeWorker m_worker;
    std::shared_ptr<std::atomic<bool>> m_go = std::make_shared<std::atomic<bool>>(false);
};
