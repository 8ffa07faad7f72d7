#pragma once

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// A file written for the user under the name he chose (a report export, an organisation
// chart, a payroll file): whole or not at all. It is written beside its name and takes the
// name only when every byte is down, so that a failed write leaves whatever the name held
// before; a device or a pipe the user names is written as it stands, never replaced. The
// first failure ends the writing and keeps the system's reason. What is written is held back
// in pieces and each piece checked as the system takes it, so that a full disk or a file-size
// limit is a failure with its reason, never a short file under the name.
//
// The program's own working files (a report's pages, a document's editing copy) use the
// same checks in place: written straight under their name, in a folder of their own that
// no one reads while they are written, and refused whole by their reader once a write failed.
class CSavedFile
{
public:
    enum Placement
    {
        Replace, // beside the name, taking it only whole
        InPlace, // under the name as it is written (a working file of the program's own)
        Staged,  // beside the name, written whole by Stage and put under it only by Commit
        // A working file of a fixed name in a folder others may write (the merge data beside a
        // shared database): written beside the name and renamed onto it, so that a link found
        // at the name is itself replaced, never followed to write its target; a file or link
        // there of another account's is refused, never replaced.
        Fixed
    };

    explicit CSavedFile(const QString& path, Placement placement = Replace);
    ~CSavedFile();
    CSavedFile(const CSavedFile&) = delete;
    CSavedFile& operator=(const CSavedFile&) = delete;

    // Opens the file for writing; permissions, when given, are the new file's (a file of
    // personal data made for its owner alone).
    bool Open(QFileDevice::Permissions permissions = {});
    // False once a write has failed (a failure may show only at Commit); later writes do
    // nothing.
    bool Write(const QByteArray& bytes);
    bool Write(const QString& text) { return Write(text.toUtf8()); }
    // The bytes written since Open, those still held back included: where the next write starts.
    qint64 Size() const { return m_size; }
    // Whether a step has failed since Open.
    bool Failed() const { return !m_error.isEmpty(); }
    // Puts the file in its name; false when a step failed, nothing then written under it.
    bool Commit();
    // Drops what was written; the name keeps what it held.
    void Cancel();
    // Staged: writes what is held back and closes the copy beside the name, which keeps what
    // it held, so that a run may first commit elsewhere (a database) what the file records;
    // Commit then only puts the copy under the name, Cancel removes it. False, with the
    // reason, when a step failed. A device or pipe named is written as it stands: it cannot
    // wait.
    bool Stage();
    // Staged: whether the copy is still, under its staged name, the whole file written (not
    // removed, replaced, cut or added to by another program, its folder where it was); false
    // with the reason otherwise. Asked again just before what it records is committed
    // elsewhere, since another program may have changed it after Stage.
    bool StillStaged();
    // Staged: whether the name holds the file it held at Open, or none: the copy replaces only
    // what the user chose to replace, never a file another writer put there meanwhile (which a
    // writer gone since may have left for the reader, who may have taken it away).
    bool NameAsOpened() const;
    // Staged: holds each earlier staged copy for the name (stages) until this copy's Commit has
    // renamed it (or Cancel): no program can claim one to give it the name meanwhile
    // (LeftStage::Claim fails), so that nothing takes the name between this copy's last check of
    // it and its rename. False, holding none, when a program has claimed one to give it the
    // name: the caller waits for that (WaitForWriter, as for the copies' writers, first) and
    // asks again. A copy gone needs no hold.
    bool HoldEarlier(const QStringList& stages);

    // Where the staged copy is: after a Commit that could not put it under the name, the
    // whole file is there.
    const QString& StagedPath() const { return m_stage; }

    // The staged copies beside the name, oldest first: those of writers whose end came
    // before their Commit, and those live writers are writing (see LeftStage).
    static QFileInfoList LeftStages(const QString& path);
    // Whether the file is a staged copy written for the name (one LeftStages finds).
    static bool IsStageOf(const QString& file, const QString& path);
    // Whether two staged copies were written for one name: beside each other, under one stem.
    // Known from the copies themselves, since a link on the way to the name may lead elsewhere
    // now than when they were written.
    static bool StagedForOneName(const QString& stage, const QString& other);

    // What the name holds: which file, its size and its last change; empty when it holds
    // none. A question about giving a copy the name is answered for what the name held when
    // it was asked.
    static QString NameHolds(const QString& path);

    // Waits until no live writer holds the staged copy (true at once when it is gone): a
    // writer past its commit is putting it under its name, and a later copy must take the name
    // after it, as is a program that has claimed it to give it the name (LeftStage::Claim). A
    // program asking a question about the copy is not waited for. False when the program's
    // end, or the caller's stop, came first.
    static bool WaitForWriter(const QString& stage, const std::function<bool()>& stop = {});
    // Whether WaitForWriter would wait now: a live writer (or a program that claimed it) holds
    // the staged copy.
    static bool WriterHolds(const QString& stage);

    // A staged copy found beside a name, held while this lives once no live writer holds it:
    // a writer holds its copy from its Open to its Commit's rename or its Cancel, and the
    // system lets the hold go with the writer's end however it came.
    class LeftStage
    {
    public:
        explicit LeftStage(const QString& stage);
        ~LeftStage();
        LeftStage(const LeftStage&) = delete;
        LeftStage& operator=(const LeftStage&) = delete;

        // False while its writer lives (or when the copy is gone).
        bool Free() const { return m_hold >= 0; }
        // Whether the copy held is still under its staged name as it was found: another
        // program may have removed, replaced or changed it since.
        bool StillThere() const;
        // Removes the copy held (one whose writer's end came before anything recorded it): only
        // while it is still, under its staged name, the regular file found and its user's own,
        // never a link to it. Whether it was removed.
        bool Remove();
        // Puts the copy under the name in one rename; false with the file and the system's
        // reason in *reason, and never another file found under the staged name.
        bool TakeName(const QString& path, QString* reason);
        // Said before the checks that come ahead of TakeName, until Unclaim or the end: a
        // writer that waits for the copy (WaitForWriter) waits for this program's rename too,
        // while a question about it, asked here or elsewhere, is not waited for. False, claiming
        // nothing, while a writer holds the copy to take the name after its last check
        // (HoldEarlier): the name is that writer's now.
        bool Claim();
        void Unclaim();

    private:
        QString m_stage;
        int m_hold = -1;
        qint64 m_changed = -1; // the system's change time when it was found
    };

    // Writes bytes as the whole file in one go; false with the file and the system's reason
    // in *reason.
    static bool WriteWhole(const QString& path, const QByteArray& bytes, QString* reason,
                           QFileDevice::Permissions permissions = {});

    // The file and the system's reason for the failure.
    QString Reason() const;
    // A failure's message: what failed, then the file and the reason (when one is known). A
    // write a file-size limit stopped says the limit too: the system's reason names no figure.
    static QString Message(const QString& lead, const QString& reason);
    // The file-size limit set on this program (ulimit -f), "the file-size limit (ulimit -f) of
    // N bytes"; empty when none is set.
    static QString SizeLimitSaid();
    QString Failure(const QString& lead) const { return Message(lead, Reason()); }

private:
    bool Fail(const QFileDevice& device);
    bool OpenStage(const QFileInfo& target, QFileDevice::Permissions permissions);
    bool OpenFixed(QFileDevice::Permissions permissions);
    bool CommitFixed();
    QFileDevice& Device();
    // Hands what is held back to the system; false, with the reason kept, when it is not
    // all taken.
    bool Drain();
    void LetGoEarlier();

    QString m_path;
    Placement m_placement;
    bool m_direct = false;
    QSaveFile m_save;
    QFile m_file;
    QString m_target; // Staged: the file the name leads to
    QString m_stage;  // Staged: the copy beside it
    QString m_named;  // Staged: what the name held at Open (NameHolds)
    bool m_staged = false;
    int m_hold = -1; // Staged: the copy's hold, kept until it has the name or is removed
    std::vector<int> m_earlier; // Staged: the holds of HoldEarlier, kept as long
    QByteArray m_pending;
    qint64 m_size = 0;
    qint64 m_changed = -1; // Staged: the system's change time of the copy once written, in ns
    int m_namedMode = -1;  // Staged: the mode the copy takes with the name; 0600 until then
    QString m_error;
};
