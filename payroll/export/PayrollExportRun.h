#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

class CDatabase;
class CReportFile;
class CSavedFile;
struct PayrollExportPass;
class CReportFonts;

// What a payroll export is asked for.
struct PayrollExportCriteria
{
    QString profile;
    QString qualifier; // empty for "None"
    bool futureStarters = false;
    bool changesOnly = false;
    QString path;
    QDate today = QDate::currentDate();
};

// One payroll export: the file laid out by the profile, and the snapshot of what was sent
// brought up to date. Runs on the connection given, on any thread, and shows nothing.
// The snapshot's changes are one transaction committed only once the file is completely
// written and closed beside the chosen one; the file takes the chosen name only after that
// commit. When anything fails, the commit too, or the user cancels before the commit, the
// transaction is rolled back and the chosen file is left as it was, so the next export sends
// the same again; a Cancel after the commit comes too late, and the file takes its name.
// The file replaces only what the name held when the run began: should another export give
// the name its file meanwhile, the run is refused, with nothing recorded as sent.
class CPayrollExportRun
{
public:
    explicit CPayrollExportRun(PayrollExportCriteria criteria);

    using Progress = std::function<void(int done, int total)>;
    // Asked now and then, and last just before the commit, whether the user has cancelled.
    using Cancelled = std::function<bool()>;

    // False when the export failed or was cancelled (Error says why, WasCancelled tells the
    // Cancel; NoLines tells the profile without lines); the chosen file is then as it was.
    bool Export(CDatabase& db, const Progress& progress = {}, const Cancelled& cancelled = {});

    // Called once the database has committed what the file sends, before the file takes its
    // name (a test's moment to end the program there).
    void AfterRecording(std::function<void()> step) { m_afterRecording = std::move(step); }
    // Called, on the run's thread, when the run, before its commit, waits for an earlier
    // export to give its own file the name, with why in words.
    void WhileWaiting(std::function<void(const QString&)> say) { m_whileWaiting = std::move(say); }

    void WriteReport(CReportFile& file, const CReportFonts& fonts, const QString& organisation) const;

    const PayrollExportCriteria& Criteria() const { return m_criteria; }
    const QString& Frequency() const { return m_frequency; }
    int NewCount() const { return m_new; }
    int UpdatedCount() const { return m_updated; }
    int LeftCount() const { return m_left; }
    int DeletedCount() const { return m_deleted; }
    const QString& Error() const { return m_error; }
    bool NoLines() const { return m_noLines; }
    // The last export ended on the user's Cancel, before its commit: nothing was sent.
    bool WasCancelled() const { return m_cancelled; }
    // After an export that exported: the hidden files of earlier exports to the name, recorded
    // as sent, whose end came before their files took the name and which this export's record
    // overtook, still beside it; their lines are in no other file.
    const QStringList& LeftBehind() const { return m_leftBehind; }
    // After an export that wrote no line, why; empty when a line was written.
    QString NothingExported() const;

private:
    // The steps of a run, each on what the run has read so far.
    bool Run(CDatabase& db, CSavedFile& file, const Progress& progress, const Cancelled& cancelled);
    // Waits, before the commit, for the earlier exports to the name still giving it their
    // files, then holds their files until its own has the name (CSavedFile::HoldEarlier);
    // false when the user cancelled or the program ended first (Error says which).
    bool WaitForEarlierExports(CSavedFile& file, const Cancelled& cancelled);
    // Whether the user has cancelled; once he has, it stays so for the run.
    bool Stop(const Cancelled& cancelled);
    // The profile's frequency, its lines and the columns they read; false when it has none.
    bool ReadProfile(PayrollExportPass& pass);
    // The employees in the payroll with their current pay and job rows.
    void ReadEmployees(PayrollExportPass& pass);
    void ReadSnapshot(PayrollExportPass& pass);
    // The lines of employees sent before and deleted since, whom the snapshot then forgets.
    void ExportDeleted(PayrollExportPass& pass);
    // One employee's line, and the snapshot of what it sent; nothing recorded without a line.
    void ExportEmployee(PayrollExportPass& pass, const QStringList& employee);

    PayrollExportCriteria m_criteria;
    QString m_frequency;
    int m_new = 0;
    int m_updated = 0;
    int m_left = 0;
    int m_deleted = 0;
    int m_paid = 0;          // employees in the payroll paid at the profile's frequency
    int m_withoutFields = 0; // of them, those whose kind of line the profile has no fields for
    bool m_noLines = false;
    bool m_cancelled = false;
    bool m_nameWritten = false; // another writer gave the name a file while the run went on
    QString m_error;
    std::function<void()> m_afterRecording;
    std::function<void(const QString&)> m_whileWaiting;
    QStringList m_overtaken; // the earlier files for the name this export's record overtook
    QStringList m_leftBehind;
};
