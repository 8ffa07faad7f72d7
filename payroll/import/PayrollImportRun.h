#pragma once

#include "PayrollImportReader.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class CDatabase;
class CDBException;
class CPayrollStatements;
class CReportFile;
class CReportFonts;

// One payroll import: every line of the file is applied (N adds an employee, U updates one,
// L records a leaver, D deletes one) or refused with its code. The lines run in batches in
// file order, each batch a transaction that holds only its own employees (and, when it adds
// one, the new ids and payroll numbers), reads again under that hold what its lines decide
// from, and commits; between batches nobody is held. Each line is a savepoint in its batch, so
// a refused line changes nothing and an applied one is whole. A run that stops part-way keeps
// the batches before and takes back the one under way; the same file run again completes it,
// its lines applied already found so (an N line's employee stored as the line gives him, a U
// or L line's row corrected to what it holds). Lines are run in groups under one savepoint, a
// round trip a line: a line the database refuses takes the group back, and the lines before
// it run again as a group and it alone in a savepoint of its own, so that it undoes only
// itself. Values reach the database only as
// bound parameters. A D line deletes through the employee record's own delete routines
// (the installed subsystem hooks included) on the run's connection. Runs on the connection given, on any
// thread, and shows nothing; the audit report is written from what it kept.
class CPayrollImportRun
{
public:
    explicit CPayrollImportRun(QString qualifier);
    ~CPayrollImportRun();

    using Progress = std::function<void(int percent)>;
    // Asked before each line, just before each batch's commit and between batches, whether
    // the user has cancelled the run.
    using Cancelled = std::function<bool()>;

    // Reads the file and imports it; false when it cannot be read or is empty (Error says
    // so, and no line was looked at) or could not be stored.
    bool Import(CDatabase& db, const QString& path, const Progress& progress = {}, const Cancelled& cancelled = {});
    // Imports the lines of a file's contents; false (Error says why) when a batch could not be
    // stored or the user cancelled (WasCancelled): the batch under way is taken back and the
    // run ends. When no batch was stored no code is kept; else (Stopped) the batches before
    // stay, their lines keep their codes and the rest are not reached. A Cancel after the last
    // commit comes too late, and the run is stored whole.
    bool ImportData(CDatabase& db, const QByteArray& data, const Progress& progress = {},
                    const Cancelled& cancelled = {});

    void WriteReport(CReportFile& file, const CReportFonts& fonts, const QString& organisation,
                     const QDate& today = QDate::currentDate()) const;

    // One code per line read, in file order.
    const std::vector<int>& Codes() const { return m_codes; }
    int Added() const { return m_added; }
    int Updated() const { return m_updated; }
    int Left() const { return m_left; }
    int Deleted() const { return m_deleted; }
    // "empid|Firstname Surname|" of leavers and of deleted employees whom others report to.
    const QStringList& LeaverWarnings() const { return m_leaverWarnings; }
    const QStringList& DeletedWarnings() const { return m_deletedWarnings; }
    const QString& Error() const { return m_error; }
    // The run was cancelled before its last commit.
    bool WasCancelled() const { return m_wasCancelled; }
    // The run ended part way with the lines before kept: Codes lists each line, those not
    // reached as such, and Error says so.
    bool Stopped() const { return m_stored > 0 && m_stored < size_t(m_lineCount); }
    // The lines of the file.
    int LineCount() const { return m_lineCount; }

    // The text of a refusal code (strings 170 to 181); on the window's thread.
    static QString CodeText(int code);

    // One write of a line, a statement of the system's SQL with its values, and the rows it
    // must touch for the line to stand (any number when below 0), else the line's code.
    struct LineWrite
    {
        QString sql;
        std::vector<QVariant> values;
        long rows = -1;
        int refusal = 0;
    };

    // An employee's newest pay or job row as the run read it.
    struct HistoryRow
    {
        bool exists = false;
        QString from; // as stored, the day first ("yyyy-MM-dd ..."); the end null for none
        QString to;
    };

private:
    struct Values;
    struct Found
    {
        long empid = 0;
        bool inPayroll = false;
        QString name; // first name and surname as stored
    };
    struct Newest
    {
        HistoryRow pay;
        HistoryRow job;
    };
    // What the run has counted and coded so far, to go back to when lines are taken back.
    struct Tally
    {
        std::array<int, 4> counts; // added, updated, left, deleted
        qsizetype leavers = 0;
        qsizetype deleted = 0;
        size_t codes = 0;
    };
    Tally Counted() const;
    void BackTo(const Tally& tally);
    // Whether the file read (Import) is still under its name as it was when read; else false,
    // with the refusal naming it in m_error.
    bool FileAsRead();
    // The lines of all from first up to end in one transaction, committed unless the run
    // stops (false, with m_error; the codes and counts back to the batch's start).
    bool ImportBatch(const std::vector<PayrollImportLine>& all, size_t first, size_t end, const Progress& progress);
    // A batch's lines in file order, in groups (ImportGroup), the progress given as they go
    // (offset: the lines before the batch, of total).
    void ImportLines(const std::vector<PayrollImportLine>& lines, size_t offset, size_t total,
                     const Progress& progress);
    // The lines from first up to end under one savepoint, released with the next one; each
    // line's code kept and reported as it is applied. The index of the first line not done:
    // end, or the line the database refused after it had begun writing, with the group taken
    // back (the database to the savepoint, what the run knows and the codes to the group's
    // start; refused then says it is to run alone). The group's first line needs no second
    // run: the group's savepoint was its own, and it is done with its refusal.
    size_t ImportGroup(const std::vector<PayrollImportLine>& lines, size_t first, size_t end,
                       const std::function<void(size_t)>& done, bool& refused);
    int ImportLine(const PayrollImportLine& line);
    int ImportNew(const PayrollImportLine& line);
    int ImportUpdate(const PayrollImportLine& line, bool leaver);
    int ImportDelete(const PayrollImportLine& line);
    // Fills the values from the fields after the payroll number; false at the first field
    // missing or failing its check.
    bool Parse(const QString& rest, Values& values);
    bool Lookup(int kind, const QString& value);
    // A text fits its column and holds no control character.
    static bool PlainText(const QString& column, const QString& value);
    // A payroll number is plain text, not blanks only, and holds nothing invisible.
    static bool PayrollNumberText(const QString& number);
    // The employee of a payroll number (the lowest id of several).
    bool Find(const QString& payrollNumber, Found& found);
    // The employees of every payroll number (the lowest id first).
    void ReadPayrollNumbers();
    // Under the batch's hold: its lines' employees as the hold read them (every number read
    // again when one may have moved), each one's newest pay and job rows and whether he has a
    // second row, one statement a table.
    void ReadBatch(const std::vector<PayrollImportLine>& lines);
    // Whether the employee is stored as a new employee's line gives him: both rows, and a pay
    // row and a job row of the line's start dates.
    bool StoredAsLine(long empid, const Values& values);
    // Holds every employee the batch's lines reach, in one statement in id order that reads
    // their rows too (m_now), before its first line (m_held; on SQLite the batch's write lock
    // holds them all), then the ids of new employees when a line adds one.
    void HoldFileEmployees(const std::vector<PayrollImportLine>& lines);
    // Holds every code the batch's lines name (titles, periods, grades, posts, bands) for the
    // batch, in one statement a list.
    void HoldFileCodes(const std::vector<PayrollImportLine>& lines);
    // A payroll number as the database matches it.
    QString PayrollKey(const QString& payrollNumber) const;
    // Keeps what the run knows of an employee up to date with his line applied.
    void Applied(long empid, const Values& values);
    // The refusal of a line without the pay row (or job row) it corrects or follows.
    static int Missing(int target);
    // The writes of an employee's row and second row: added (the second alone when addSecond),
    // else updated.
    void EmployeeWrites(const Values& values, long empid, bool add, bool addSecond,
                        const QString& payrollNumber, std::vector<LineWrite>& writes) const;
    // Runs a line's writes, on PostgreSQL as one statement in one round trip, and the query
    // given (its value read as before the writes). The code of the first write that touched
    // other rows than it must, else applied.
    int Write(const std::vector<LineWrite>& writes, const QString& query = QString(),
              const std::vector<QVariant>& queryValues = {}, QString* value = nullptr);
    // Runs a line's work in a savepoint of the run's transaction, which it ends: a refusal
    // (the database's or the line's) rolls it back, the database's giving the refusal code.
    // What ends the run (another user's lock, a lost connection) is thrown on.
    // hold: the employee the line writes. On PostgreSQL one the run did not hold before its
    // first line (his payroll number given to him since) is held in the savepoint's round
    // trip without waiting: the run waits for no lock out of id order.
    // Inside a group the line has no savepoint of its own: a refusal before it wrote is its
    // code, one after (or the database's) is kGroupTakenBack, for the group to go back, with
    // the code kept in m_groupRefusal.
    int InLineSavepoint(int refusal, const std::function<int()>& work, long hold = 0);
    int InGroup(int refusal, const std::function<int()>& work, const QString& held);
    // The line's work after the pause before a write: its code, or refusal when the database
    // refused a statement of it (what ends the run thrown on).
    int LineWork(int refusal, const std::function<int()>& work);
    static bool EndsTheRun(const CDBException& e);
    // Whether the user has cancelled; once he has, it stays so for the run.
    bool CancelAsked();

    // Each line's savepoint, or a group's; an applied line's is released as the next is set
    // (m_lineKept).
    static const QString kLineSavepoint;
    // The lines of a group: a savepoint's round trip shared out among them, and what a line
    // the database refuses costs the lines before it in the group (run again).
    static constexpr size_t kGroupLines = 100;
    // A line in a group that the database refused once it had begun writing.
    static constexpr int kGroupTakenBack = -1;

    QString m_qualifier;
    CDatabase* m_db = nullptr;
    bool m_lineKept = false;
    bool m_grouped = false;     // the line runs in its group's savepoint
    bool m_lineWrote = false;   // the line has sent a write, or a statement of it failed
    int m_groupRefusal = 0;     // the code of the line that took its group back
    // What the lines applied in the group have changed in what the run knows, undone last
    // first when the group goes back.
    std::vector<std::function<void()>> m_undo;
    std::unique_ptr<CPayrollStatements> m_st;
    QHash<QString, bool> m_lookups;
    QHash<QString, std::deque<Found>> m_employees; // by payroll number as the engine compares
    QHash<long, Newest> m_newest;                  // by employee id
    QSet<long> m_second;                           // the employees with a second row
    QSet<long> m_held;                             // held before the batch's first line
    // The batch's employees as its hold read them: each one and his payroll number's key.
    QHash<long, std::pair<Found, QString>> m_now;
    long m_highestId = -1;                         // the highest employee id, once an N line read it
    Cancelled m_cancelled;
    bool m_wasCancelled = false;
    int m_lineCount = 0;
    size_t m_stored = 0; // the lines of the batches committed
    int m_lastPercent = -1;
    std::vector<int> m_codes;
    int m_added = 0;
    int m_updated = 0;
    int m_left = 0;
    int m_deleted = 0;
    QStringList m_leaverWarnings;
    QStringList m_deletedWarnings;
    QString m_error;
    // Import: the file read and what its name held then (CSavedFile::NameHolds), to find it
    // unchanged before the commit.
    QString m_path;
    QString m_pathHolds;
};
