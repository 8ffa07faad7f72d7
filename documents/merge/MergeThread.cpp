/*
 * Merges employee data into the letter template of a standard document, either in a worker for
 * many employees or directly for a single one. Start copies the request into a MergeJob, whose Run
 * writes the employees to a data file, reads it back as names and records, merges them into the
 * template, and then prints the result as a PDF or leaves a file to review. A flag shared with the
 * job carries Cancel to it, and signals carry progress and the outcome back. The application's
 * idle event is reset while a merge runs. EmployeeLetter takes the same data file route but works
 * on bytes and returns the whole container.
 */
#include "MergeThread.h"

#include "Database.h"
#include "DocumentMark.h"
#include "DocumentRow.h"
#include "EmployeeMergeFile.h"
#include "KybApp.h"
#include "MergeDocument.h"
#include "OfficeSuite.h"
#include "OleContainer.h"
#include "SavedFile.h"
#include "Settings.h"
#include "TemporaryFiles.h"
#include "UserAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>

namespace {

// Does nothing when there is no application object.
void setMergeIdle(bool idle)
{
    if (CKybApp* app = CKybApp::instance()) {
        if (idle)
            app->m_eventMergeIdle.SetEvent();
        else
            app->m_eventMergeIdle.ResetEvent();
    }
}

// The letter template kept in the standard document: its first item that an office suite
// saved as OpenDocument text or a Word document.
COleItem* letterTemplate(COleContainer& container)
{
    // The answer points into container.items, so it holds only while the container lives and its
    // items stay put. Linked items are passed over even when their name ends in .odt or .docx.
    for (COleItem& item : container.items) {
        const QString suffix = QFileInfo(item.name).suffix().toLower();
        if (item.kind != COleItem::Linked && (suffix == QLatin1String("odt") || suffix == QLatin1String("docx")))
            return &item;
    }
    return nullptr;
}

// Gives an empty string on success, else a message for the user. It waits for the command to end
// because the PDF lies in the job's working folder, which goes when Run returns.
QString sendToPrinter(const QString& pdf)
{
    QStringList command = CMergeThread::PrintCommand();
    if (command.isEmpty())
        return QStringLiteral("No print command is set for the letters.");
    // The first word is the program and the PDF path goes last: "lp -n 2" runs lp with -n, 2 and
    // the path.
    QProcess process;
    process.setProgram(command.takeFirst());
    process.setArguments(command << pdf);
    process.start();
    // A command that cannot start, runs past two minutes, crashes or exits with a code other than
    // 0 counts as failed. What it wrote to standard error is added to the message.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        process.kill();
        const QString said = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        return QStringLiteral("The letters could not be sent to the printer.") +
               (said.isEmpty() ? QString() : QStringLiteral("\n\n") + said);
    }
    return QString();
}

// Holds copies of all a run needs, so the worker does not read the thread object's fields. Run is
// const, and its result leaves through the string that document points to.
struct MergeJob
{
    QList<qint32> ids;
    QString description;
    QString taking; // the wizard's taking of the document's mark, handed over to the merge
    QString access; // the user's condition over [Employee], empty for no limit
    bool print = false;
    QString userName;
    std::shared_ptr<std::atomic<bool>> go;
    // Run calls started and converting without testing them, so both must be set before the job
    // starts.
    std::function<void()> started;
    std::function<void()> converting;
    std::shared_ptr<QString> document; // the merged letters to review

    bool going() const { return go->load(); }

    // False comes with a message in error. A cancelled run returns true with error and document
    // both empty, so stopping is not shown as a failure.
    bool Run(CDatabase& db, const CGlobalChangeWorker::ProgressFn& progress, QString& error) const
    {
        // Every road out clears the merge's own taking of the document's mark (the wizard's,
        // handed over, held from the start) and, through the temporary objects, removes the
        // data file and the working folder.
        CDocumentMark mark(StandardDocumentRow(description));
        QString holder;
        QString refused;
        if (!taking.isEmpty())
            mark.TakeHandedOver(db, taking, &holder, &refused);

        // Declared after the mark, so these are destroyed first: the files are gone before the
        // mark is cleared.
        QTemporaryFile dataFile(TemporaryFiles::Template(QStringLiteral("XXXXXX.txt")));
        QTemporaryDir work(TemporaryFiles::Template(QStringLiteral("merge-XXXXXX")));
        if (!dataFile.open() || !work.isValid()) {
            error = QStringLiteral("Cannot create the merge file.");
            return false;
        }
        // Closing keeps the file and its name, and the writer and the reader below open it by that
        // name.
        dataFile.close();

        const QList<long> employees(ids.cbegin(), ids.cend());
        int done = 0;
        // Handed to the data file writer as its callback. The first call reports 0 of the total,
        // the next 1, and so on; each also renews the mark and answers false once the merge is
        // cancelled.
        const auto keepGoing = [&] {
            if (progress)
                progress(done++, int(employees.size()));
            mark.Renew();
            return going();
        };
        if (!going())
            return true;
        // One moved out of the user's access since he was chosen puts nothing of his in a letter.
        if (QString refused; !ChosenWithinAccess(db, ids, access, refused)) {
            error = refused + QStringLiteral("\n\nNo letters were made.");
            return false;
        }
        QString unread;
        QString reason;
        if (!WriteMergeDataFile(db, dataFile.fileName(), employees, keepGoing, userName, &unread, &reason)) {
            // Two kinds of failure share this branch: unread is filled when employees could not be
            // read, otherwise reason tells why the file could not be written.
            error = unread.isEmpty() ? CSavedFile::Message(QStringLiteral("Cannot create the merge file."), reason)
                                     : QStringLiteral("The chosen employees could not be read, so no letters were "
                                                      "made.\n\n") + unread;
            return false;
        }
        if (!going())
            return true;
        // The merge holds the document it reads: the wizard hands its taking of the mark
        // over; a merge run again from its last page finds it cleared by the first, and takes
        // it again; one another window or user has taken meanwhile makes no letters.
        const CDocumentRow row = StandardDocumentRow(description);
        const bool held = mark.IsHeld() || mark.Take(db, CDocumentMark::Way::WhenFree, &holder, &refused);
        const bool elsewhere = !held && refused.isEmpty();
        // Read before the mark's outcome is judged, so a deleted document is reported as missing
        // and not as in use.
        const std::optional<QByteArray> stored = row.ReadDocument(db);
        if (!stored) {
            error = QStringLiteral("The standard document \"%1\" no longer exists.").arg(description);
            return false;
        }
        if (!held) {
            error = elsewhere ? QStringLiteral("The standard document \"%1\" is in use by another user, so no "
                                               "letters were made.")
                                        .arg(description) +
                                    CDocumentMark::HeldBy(holder)
                              : QStringLiteral("The standard document \"%1\" could not be marked in use, so no "
                                               "letters were made.\n\n%2")
                                    .arg(description, refused);
            return false;
        }
        COleContainer container;
        const COleItem* letter = container.Read(*stored) ? letterTemplate(container) : nullptr;
        if (!letter) {
            error = QStringLiteral("The standard document \"%1\" holds no letter template (an OpenDocument text or "
                                   "a Word document) to merge into.")
                        .arg(description);
            return false;
        }
        const QString suffix = QFileInfo(letter->name).suffix().toLower();
        // Merge is given only paths, so the lower-case suffix in the file name is what carries the
        // template's format.
        const QString templatePath = QDir(work.path()).filePath(QStringLiteral("template.") + suffix);
        QStringList names;
        QList<QStringList> records;
        if (!CSavedFile::WriteWhole(templatePath, letter->data, &reason, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            error = CSavedFile::Message(QStringLiteral("Cannot create the merge file."), reason);
            return false;
        }
        if (!CMergeDocument::ReadDataFile(dataFile.fileName(), names, records)) {
            error = QStringLiteral("Cannot create the merge file.");
            return false;
        }
        if (!going())
            return true;
        if (records.isEmpty()) {
            error = QStringLiteral("None of the chosen employees could be read, so no letters were made.");
            return false;
        }
        // Reached only once template and records are both ready, so a merge that fails earlier
        // never announces a start.
        started();
        mark.Renew();

        if (print) {
            const QString merged = QDir(work.path()).filePath(QStringLiteral("letters.") + suffix);
            error = CMergeDocument::Merge(templatePath, names, records, merged);
            if (!error.isEmpty())
                return false;
            mark.Renew();
            converting();
            // The callback asks whether to stop, hence the negation of going.
            const QString pdf = OfficeSuite::ConvertToPdf(merged, work.path(), error, int(records.size()),
                                                          [this] { return !going(); });
            // Stopped by the Cancel: nothing is printed, and nothing went wrong.
            if (pdf.isEmpty())
                return error.isEmpty();
            error = sendToPrinter(pdf);
            return error.isEmpty();
        }
        // The letters to review outlive the merge: the user's application has them open.
        QTemporaryFile result(TemporaryFiles::Template(QStringLiteral("letters-XXXXXX.") + suffix));
        if (!result.open()) {
            error = QStringLiteral("Cannot create the merged document");
            return false;
        }
        // Merge writes to this name. Until setAutoRemove(false) below, a failed merge still takes
        // the file with it.
        result.close();
        error = CMergeDocument::Merge(templatePath, names, records, result.fileName());
        if (!error.isEmpty())
            return false;
        result.setAutoRemove(false);
        *document = result.fileName();
        return true;
    }
};

} // namespace

// Returns stored unchanged, with error untouched, when it holds no letter template. On failure the
// result is empty and error is set; since an empty stored also comes back empty, callers must tell
// the two apart by error.
QByteArray EmployeeLetter(CDatabase& db, const QByteArray& stored, long employeeId, const QString& userName,
                          QString& error)
{
    COleContainer container;
    COleItem* letter = !stored.isEmpty() && container.Read(stored) ? letterTemplate(container) : nullptr;
    const QString suffix = letter ? QFileInfo(letter->name).suffix() : QString();
    if (!letter || !CMergeDocument::IsLetterTemplate(letter->data, suffix))
        return stored;
    // The same road as the wizard's letters, for one employee.
    QTemporaryFile dataFile(TemporaryFiles::Template(QStringLiteral("XXXXXX.txt")));
    QStringList names;
    QList<QStringList> records;
    QString unread;
    QString reason;
    if (!dataFile.open()) {
        error = QStringLiteral("Cannot create the merge file.");
        return QByteArray();
    }
    dataFile.close();
    // The empty braces stand in for the keep-going callback: one employee needs no progress and
    // cannot be cancelled midway.
    if (!WriteMergeDataFile(db, dataFile.fileName(), {employeeId}, {}, userName, &unread, &reason) ||
        !CMergeDocument::ReadDataFile(dataFile.fileName(), names, records)) {
        error = !unread.isEmpty()   ? unread
                : reason.isEmpty() ? QStringLiteral("Cannot create the merge file.")
                                   : CSavedFile::Message(QStringLiteral("Cannot create the merge file."), reason);
        return QByteArray();
    }
    if (records.isEmpty()) {
        error = QStringLiteral("The employee could not be read, so the letter was not made.");
        return QByteArray();
    }
    QByteArray merged;
    error = CMergeDocument::MergeBytes(letter->data, suffix, names, records, merged);
    if (!error.isEmpty())
        return QByteArray();
    // letter points into container, so this replaces the template in place and Write then saves it
    // along with the container's other items.
    letter->data = merged;
    return container.Write();
}

// The mark and the reading of the document both use this, so they always mean the same row.
CDocumentRow StandardDocumentRow(const QString& description)
{
    return CDocumentRow(QStringLiteral("[StdDocs]"), QStringLiteral("[Document]"),
                        {{QStringLiteral("[Description]"), description}});
}

CMergeThread::CMergeThread(QObject* parent) : QObject(parent) {}

// The job's callbacks capture this object, so it must not go before the worker ends. Cancelling
// first keeps the wait short.
CMergeThread::~CMergeThread()
{
    Cancel();
    Wait();
}

// Quoted parts stay together when split. Without a setting the command is lp; a blank setting
// gives an empty list, which sendToPrinter refuses.
QStringList CMergeThread::PrintCommand()
{
    return QProcess::splitCommand(Settings::value(QStringLiteral("Programs/PrintCommand"), QStringLiteral("lp")).toString());
}

// Only clears the flag and returns; Run notices at its next check. The destructor calls this even
// if Start never ran, so m_go must always point to a flag.
void CMergeThread::Cancel()
{
    m_go->store(false);
}

void CMergeThread::Wait()
{
    m_worker.Join();
    if (!m_worker.IsRunning())
        setMergeIdle(true);
}

// False when a merge is already running, and nothing is changed then.
bool CMergeThread::Start(const QList<qint32>& employeeIds, const QString& description, bool print,
                         const QString& taking, const QString& access)
{
    if (m_worker.IsRunning())
        return false;
    CKybApp* app = CKybApp::instance();
    // A new flag for each run, so cancelling one merge cannot stop a later one.
    m_go = std::make_shared<std::atomic<bool>>(true);
    auto job = std::make_shared<MergeJob>();
    job->ids = employeeIds;
    job->description = description;
    job->taking = taking;
    job->access = access;
    job->print = print;
    job->userName = app ? app->GetUserName() : QString();
    job->go = m_go;
    job->document = std::make_shared<QString>();
    // The object outlives the job (its destructor waits), so the call can be queued to it.
    job->started = [this] { QMetaObject::invokeMethod(this, [this] { emit mergeStarted(); }, Qt::QueuedConnection); };
    job->converting = [this] {
        QMetaObject::invokeMethod(this, [this] { emit mergeConverting(); }, Qt::QueuedConnection);
    };
    // Must come before the worker starts: a job that ended quickly could otherwise set the event
    // first and have it reset afterwards, leaving the merge looking busy.
    setMergeIdle(false);
    m_worker.Start(
        this,
        [job](CDatabase& db, const CGlobalChangeWorker::ProgressFn& progress, QString& error) {
            // Run's temporary files and mark are already gone when it returns, so the event is set
            // only after that cleanup.
            const bool ok = job->Run(db, progress, error);
            setMergeIdle(true);
            return ok;
        },
        [this](int done, int total) { emit progress(done, total); },
        [this, job](bool, const QString& error) {
            // The success flag is ignored, as path and error tell the outcome: a path means
            // letters to review, an error means failure, and neither means printed or cancelled.
            m_worker.Join();
            setMergeIdle(true);
            emit mergeFinished(*job->document, error);
        });
    return true;
}
