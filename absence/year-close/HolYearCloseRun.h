#pragma once

#include <QString>

#include <functional>
#include <vector>

class CDatabase;
class CReportFile;
class CReportFonts;

// What a holiday-year close is asked to do: the profile, the company year (empty for a
// personal profile, whose years are chosen by their last day falling in the period) and
// how many of the days left may be carried forward.
struct HolYearCloseCriteria
{
    QString profile;
    QString year;
    QString start; // stored form
    QString end;
    bool limitCarry = false;
    double maximum = 0;
};

// One year the close reports on.
struct HolYearCloseLine
{
    long empid = 0;
    QString yearNo;
    QString surname;
    QString firstname;
    double entitlement = 0; // the year's entitlement and the days brought into it
    double taken = 0;
    double carried = 0;
    double lost = 0;
    bool newRecord = false; // the employee gets a row for the next company year
    // The employee's row for the next company year exists and is open: the days carried
    // forward become its brought-forward days, as the employee's year dialog sets them.
    bool broughtForwardSet = false;
    double holidayDays = 0; // the next year's entitlement
};

// Closing a holiday year for every employee at once. The close is worked out from a handful
// of set-wise reads (Compute), or worked out and made (Close) in batches of employees, each a
// transaction that holds its employees, reads their years again under the hold and writes what
// it read: every year reported is closed and, for a company profile with a later year, each
// employee without a row for it gets one carrying the days forward, and one whose row for it
// is still open has the days carried forward stored as its brought-forward days (a closed one
// is left alone). A refusal or a Cancel takes back the batch under way; the batches before it
// stay, and closing the same year again closes the rest, the years closed already being no
// longer open. The audit report is written from what was worked out and written, so it shows
// exactly what was stored. Both run on the connection given, on any thread; they show nothing.
class CHolYearCloseRun
{
public:
    explicit CHolYearCloseRun(HolYearCloseCriteria criteria);

    // Called now and then with the rows done and the rows in all.
    using Progress = std::function<void(int done, int total)>;
    // Asked now and then whether the user has cancelled the run.
    using Cancelled = std::function<bool()>;

    // Reads what closing would do, changing nothing; false when a read failed (Error says
    // why) or the run was cancelled.
    bool Compute(CDatabase& db, const Progress& progress = {}, const Cancelled& cancelled = {});
    // Works the close out and makes it, in batches of employees, each a transaction of about a
    // tenth of a second: another user's save waits for one such batch at most. False when the
    // database refused any of it (Error says why) or the run was cancelled: the batch under
    // way, and every one after it, has changed nothing; Stopped() tells whether the batches
    // before it were written, and Lines() then lists the years they closed.
    bool Close(CDatabase& db, const Progress& progress = {}, const Cancelled& cancelled = {});
    // The last run ended because it was cancelled.
    bool WasCancelled() const { return m_cancelled; }
    // Whether a Close that failed had written the employees of its first batches.
    bool Stopped() const { return m_stopped; }

    // Writes the audit report into the file (created already): "closing" says whether the
    // changes were made.
    void WriteReport(CReportFile& file, const CReportFonts& fonts, const QString& organisation, bool closing) const;

    const HolYearCloseCriteria& Criteria() const { return m_criteria; }
    const std::vector<HolYearCloseLine>& Lines() const { return m_lines; }
    // The profile's next company year; empty when there is none or the profile is personal.
    const QString& NextYear() const { return m_nextYear; }
    const QString& Error() const { return m_error; }

private:
    bool Personal() const;
    // Reads and works the close out; closing, a year closed lets the employee's next one in
    // the period close too. employees: the ids of a batch, in order, whose years alone are
    // worked out (the next company year is kept as the run read it); empty for all.
    bool WorkOut(CDatabase& db, const Progress& progress, const Cancelled& cancelled, bool closing,
                 const std::vector<long>& employees = {});
    // The profile's next company year (none for a personal profile), which the whole run uses.
    void ReadNextYear(CDatabase& db);
    // One batch, inside its transaction: holds the employees, works their close out and writes
    // it; false when cancelled or a read failed (Error says why); throws CDBException.
    bool WriteBatch(CDatabase& db, const std::vector<long>& employees, const Cancelled& cancelled);
    // Whether the user has cancelled; once he has, the run says so and ends.
    bool Stop(const Cancelled& cancelled);

    HolYearCloseCriteria m_criteria;
    std::vector<HolYearCloseLine> m_lines;
    QString m_nextYear;
    QString m_nextStart;
    QString m_error;
    bool m_cancelled = false;
    bool m_stopped = false;
};
