#include "PayrollImportRun.h"

#include "RegularFile.h"

#include "CodeReferences.h"
#include "DBException.h"
#include "Database.h"
#include "DateFunctions.h"
#include "EmpDeleteHooks.h"
#include "EmpDetailDeletes.h"
#include "EmployeeHold.h"
#include "ExecuteStatement.h"
#include "GlobalChangeTransaction.h"
#include "OdbcStatement.h"
#include "PayrollStatements.h"
#include "RecruitmentHold.h"
#include "RegularFile.h"
#include "ReportFile.h"
#include "ReportFonts.h"
#include "Resources.h"
#include "SavePause.h"
#include "SavedFile.h"
#include "TitleSex.h"
#include "ValueLimits.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QVariant>

#include <algorithm>
#include <map>
#include <set>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

namespace {

enum PayImportCheck
{
    PayCheckNone,
    PayCheckName, // required, must not begin with "#"
    PayCheckDate,
    PayCheckLeaver, // "Y" or "N"
    PayCheckNumber,
    PayCheckTitle, // the lookups
    PayCheckPeriod,
    PayCheckGrade,
    PayCheckPost,
    PayCheckBand,
};

enum PayImportTarget
{
    PayToEmployee,
    PayToEmployee2,
    PayToPay,
    PayToJob,
    PayToPayStart,
    PayToJobStart,
};

struct PayImportField
{
    const char* column;
    PayImportTarget target;
    PayImportCheck check;
    bool required;
};

// Fields 3 to 65 of a line, in file order.
std::vector<PayImportField> MakePayImportFields()
{
    std::vector<PayImportField> f{
        {"Surname", PayToEmployee, PayCheckName, true},
        {"Firstname", PayToEmployee, PayCheckName, true},
        {"Middle Names", PayToEmployee, PayCheckNone, false},
        {"title", PayToEmployee, PayCheckTitle, false},
        {"dob", PayToEmployee, PayCheckDate, false},
        {"NIno", PayToEmployee, PayCheckNone, false},
        {"homeadd1", PayToEmployee, PayCheckNone, false},
        {"homeadd2", PayToEmployee, PayCheckNone, false},
        {"homeadd3", PayToEmployee, PayCheckNone, false},
        {"homeadd4", PayToEmployee, PayCheckNone, false},
        {"homeadd5", PayToEmployee, PayCheckNone, false},
        {"homepost", PayToEmployee, PayCheckNone, false},
        {"dateemploy", PayToEmployee, PayCheckDate, true},
        {"left", PayToEmployee, PayCheckLeaver, true},
        {"dateleft", PayToEmployee, PayCheckDate, false},
        {"bankname", PayToEmployee, PayCheckNone, false},
        {"bankadd1", PayToEmployee, PayCheckNone, false},
        {"bankadd2", PayToEmployee, PayCheckNone, false},
        {"bankadd3", PayToEmployee, PayCheckNone, false},
        {"bankadd4", PayToEmployee, PayCheckNone, false},
        {"bankpost", PayToEmployee, PayCheckNone, false},
        {"bankacc", PayToEmployee, PayCheckNone, false},
        {"banksort", PayToEmployee, PayCheckNone, false},
        {"BankAccountName", PayToEmployee, PayCheckNone, false},
    };
    static const std::array<const char*, 20> chars{
        "UserDefChar1",  "UserDefChar2",  "UserDefChar3",  "UserDefChar4",  "UserDefChar5",
        "UserDefChar6",  "UserDefChar7",  "UserDefChar8",  "UserDefChar9",  "UserDefChar10",
        "UserDefChar11", "UserDefChar12", "UserDefChar13", "UserDefChar14", "UserDefChar15",
        "UserDefChar16", "UserDefChar17", "UserDefChar18", "UserDefChar19", "UserDefChar20"};
    static const std::array<const char*, 10> numbers{
        "UserDefNumber1", "UserDefNumber2", "UserDefNumber3", "UserDefNumber4", "UserDefNumber5",
        "UserDefNumber6", "UserDefNumber7", "UserDefNumber8", "UserDefNumber9", "UserDefNumber10"};
    for (int i = 0; i < 20; ++i)
        f.push_back({chars[i], i < 10 ? PayToEmployee : PayToEmployee2, PayCheckNone, false});
    for (int i = 0; i < 10; ++i)
        f.push_back({numbers[i], i < 5 ? PayToEmployee : PayToEmployee2, PayCheckNumber, false});
    f.push_back({"datefrom", PayToPayStart, PayCheckDate, true});
    f.push_back({"dateto", PayToPay, PayCheckDate, false});
    f.push_back({"pay", PayToPay, PayCheckNumber, true});
    f.push_back({"period", PayToPay, PayCheckPeriod, false});
    f.push_back({"GradeCode", PayToPay, PayCheckGrade, false});
    f.push_back({"datefrom", PayToJobStart, PayCheckDate, true});
    f.push_back({"dateto", PayToJob, PayCheckDate, false});
    f.push_back({"position", PayToJob, PayCheckPost, false});
    f.push_back({"SalaryBand", PayToJob, PayCheckBand, false});
    return f;
}

// Positions among them of the fields read together.
constexpr size_t kTitle = 3;
constexpr size_t kDateEmployed = 12;
constexpr size_t kDateLeft = 14;
constexpr size_t kPayTo = 55;
constexpr size_t kJobTo = 60;

const std::vector<PayImportField>& PayImportFields()
{
    static const std::vector<PayImportField> fields = MakePayImportFields();
    return fields;
}

const char* PayImportTable(PayImportTarget target)
{
    switch (target) {
    case PayToEmployee:
        return "Employee";
    case PayToEmployee2:
        return "Employee2";
    case PayToPay:
    case PayToPayStart:
        return "e-payhist";
    case PayToJob:
    case PayToJobStart:
        return "e-jobs";
    }
    return "";
}

// A date as the payroll writes it, day first (05/04/2000) or year first (2000-04-05), in its
// stored form; empty when it is not a date.
QString PayImportDate(const QString& value)
{
    static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    if (iso.match(value).hasMatch()) {
        const QDate date = QDate::fromString(value, QStringLiteral("yyyy-MM-dd"));
        return date.isValid() && date.year() >= kEarliestTypedYear ? QDateToStoredDate(date) : QString();
    }
    QString text = value;
    if (!NormaliseDateString(text) || text.isEmpty())
        return QString();
    return text;
}

// A number as the payroll writes it, blanks aside: digits with at most one decimal point,
// valid when above 0 or exactly "0". Anything else (thousands separators, signs, hex, a
// trailing letter) is refused rather than read from its leading digits.
bool PayImportNumber(const QString& value, double& number)
{
    static const QRegularExpression plain(QStringLiteral("^(\\d+(\\.\\d*)?|\\.\\d+)$"));
    const QString text = value.trimmed();
    if (text == QLatin1String("0")) {
        number = 0;
        return true;
    }
    if (!plain.match(text).hasMatch())
        return false;
    bool ok = false;
    number = text.toDouble(&ok);
    return ok && std::isfinite(number) && number > 0;
}

QVariant PayText(const QString& value)
{
    return value.isEmpty() ? QVariant() : QVariant(value);
}

QString PayInsert(const QString& table, const QStringList& columns)
{
    return QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
        .arg(table, columns.join(QStringLiteral(", ")),
             QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
}

} // namespace

// The values of fields 3 to 65 as they are stored: texts, stored dates, numbers, the flag.
struct CPayrollImportRun::Values
{
    std::vector<QVariant> stored = std::vector<QVariant>(PayImportFields().size());
    QString payStart;
    QString jobStart;
    bool leaver = false;
};

const QString CPayrollImportRun::kLineSavepoint = QStringLiteral("payroll_line");

CPayrollImportRun::CPayrollImportRun(QString qualifier) : m_qualifier(std::move(qualifier)) {}

CPayrollImportRun::~CPayrollImportRun() = default;

QString CPayrollImportRun::CodeText(int code)
{
    if (code == PayImportLineCut)
        return QStringLiteral("Line longer than 4095 characters - not read");
    if (code == PayImportAlreadyImported)
        return QStringLiteral("Already imported - the employee is stored as this line gives him");
    if (code == PayImportNotReached)
        return QStringLiteral("Not imported - the import stopped before this line");
    return code >= 1 && code <= 12 ? LoadResString(169 + code) : QString();
}

bool CPayrollImportRun::Import(CDatabase& db, const QString& path, const Progress& progress,
                               const Cancelled& cancelled)
{
    m_error.clear();
    // The payroll writes this file: one it is still writing, or puts another in the place
    // of, may be read in part, so the run stores nothing unless the name still holds, at
    // the commit, the file as it was before the read.
    const QString holds = CSavedFile::NameHolds(path);
    // A named pipe would hold the run in its open, where no Cancel reaches it.
    QFile file;
    QString refused;
    if (!RegularFile::Open(file, path, &refused)) {
        m_error = QStringLiteral("Cannot open import source file.\n\n") + refused;
        return false;
    }
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        m_error = QStringLiteral("Cannot open import source file.");
        return false;
    }
    if (data.isEmpty()) {
        m_error = QStringLiteral("The import file does not contain any data.");
        return false;
    }
    m_path = path;
    m_pathHolds = holds;
    const bool stored = ImportData(db, data, progress, cancelled);
    m_path.clear();
    m_pathHolds.clear();
    return stored;
}

bool CPayrollImportRun::FileAsRead()
{
    if (m_path.isEmpty() || CSavedFile::NameHolds(m_path) == m_pathHolds)
        return true;
    m_error = QStringLiteral("The payroll import could not be stored: nothing was changed.\n\n%1: the file "
                             "changed while it was imported, by the payroll or another program. Import it again "
                             "once it is written.")
                  .arg(QDir::toNativeSeparators(m_path));
    return false;
}

bool CPayrollImportRun::CancelAsked()
{
    if (!m_wasCancelled && m_cancelled && m_cancelled())
        m_wasCancelled = true;
    return m_wasCancelled;
}

bool CPayrollImportRun::ImportData(CDatabase& db, const QByteArray& data, const Progress& progress,
                                   const Cancelled& cancelled)
{
    m_cancelled = cancelled;
    m_wasCancelled = false;
    m_error.clear();
    m_codes.clear();
    m_added = m_updated = m_left = m_deleted = 0;
    m_leaverWarnings.clear();
    m_deletedWarnings.clear();
    m_stored = 0;
    m_lastPercent = -1;
    m_lookups.clear();
    m_db = &db;
    m_st = std::make_unique<CPayrollStatements>(db);
    // The employee record's delete routines run on this connection, inside the run.
    StatementConnection statements(db);
    QList<bool> cut;
    const QStringList lines = SplitPayrollImportLines(data, &cut);
    m_lineCount = int(lines.size());
    std::vector<PayrollImportLine> read;
    read.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        read.push_back(cut[i] ? PayrollImportLine{PayImportLineCut, {}, {}, {}}
                              : ReadPayrollImportLine(lines[i], m_qualifier));
    // The lines in batches, in file order, each a transaction that holds only its own
    // employees, reads again under that hold what its lines decide from, and commits: another
    // user's save waits for one batch at most, and between batches nobody is held. A run that
    // stops keeps the batches before; the same file run again finds their lines applied.
    // PostgreSQL: a line's statement of many parts is planned once for the run, not again for
    // every line's values (its rows are found by their keys whatever the values); the
    // connection's own planning is given back at the end.
    const bool generic = db.engine() == SqlEngine::PostgreSQL;
    const auto planning = [&](const QString& sql) {
        try {
            OdbcStatement st(db);
            st.execDirect(sql);
            st.closeCursor();
        } catch (const CDBException&) {
            // A connection that cannot take it plans each line: slower, as right.
        }
    };
    if (generic)
        planning(QStringLiteral("SET plan_cache_mode = force_generic_plan"));
    size_t first = 0;
    size_t batch = kFirstBatch;
    bool stopped = false;
    while (first < read.size() && !stopped) {
        const size_t end = std::min(read.size(), first + batch);
        QElapsedTimer held;
        held.start();
        stopped = !ImportBatch(read, first, end, progress);
        if (!stopped) {
            m_stored = end;
            first = end;
            batch = NextBatchSize(batch, held.elapsed());
            // Between batches, holding nobody: a Cancel here keeps every batch before.
            stopped = first < read.size() && CancelAsked();
        }
    }
    if (generic && !db.InTransaction())
        planning(QStringLiteral("RESET plan_cache_mode"));
    const bool stored = m_stored == read.size();
    if (!stored) {
        const QString reason = m_error;
        if (m_stored == 0) {
            if (m_wasCancelled)
                m_error = QStringLiteral("The payroll import was cancelled; nothing has been changed.");
            m_codes.clear();
            m_added = m_updated = m_left = m_deleted = 0;
            m_leaverWarnings.clear();
            m_deletedWarnings.clear();
        } else {
            // The lines not reached are said in the audit, each as not imported.
            m_codes.resize(m_stored);
            m_codes.resize(read.size(), PayImportNotReached);
            m_error = QStringLiteral("The payroll import %1 after line %2 of %3: the lines up to it are stored, and "
                                     "the audit lists what became of each line. Import the same file again to "
                                     "import the rest; the lines already imported are not applied twice.")
                          .arg(m_wasCancelled ? QStringLiteral("was cancelled") : QStringLiteral("stopped"))
                          .arg(m_stored)
                          .arg(read.size());
            if (!m_wasCancelled && !reason.isEmpty())
                m_error += QStringLiteral("\n\n") + reason.section(QStringLiteral("\n\n"), 1, -1);
        }
    }
    m_employees.clear();
    m_newest.clear();
    m_second.clear();
    m_held.clear();
    m_undo.clear();
    m_grouped = false;
    m_st.reset();
    m_db = nullptr;
    m_cancelled = {};
    return stored;
}

bool CPayrollImportRun::ImportBatch(const std::vector<PayrollImportLine>& all, size_t first, size_t end,
                                    const Progress& progress)
{
    CDatabase& db = *m_db;
    const std::vector<PayrollImportLine> lines(all.begin() + qsizetype(first), all.begin() + qsizetype(end));
    const Tally before = Counted();
    m_lineKept = false;
    m_grouped = false;
    m_held.clear();
    m_highestId = -1;
    bool stored = false;
    try {
        // The batch is one transaction and each line a savepoint in it: a refused line changes
        // nothing, and a batch that stops part-way (the program killed, the database gone)
        // leaves nothing of itself.
        if (!db.BeginTrans())
            throw CDBException(QStringLiteral("The payroll import could not start a transaction."));
        // SQLite: the write lock before the batch's first read, as BEGIN IMMEDIATE would take
        // it (the driver begins its transactions itself). A batch that read first could not
        // write once another user had saved since its read, and would fail every line; this way
        // it waits for the other save to end, or is refused whole. The lock holds every employee.
        if (db.engine() == SqlEngine::SQLite)
            HoldEmployees(db, QString());
        // The numbers of every employee, read once before the first batch, holding nobody:
        // whom each batch holds.
        if (first == 0)
            ReadPayrollNumbers();
        HoldFileEmployees(lines);
        HoldFileCodes(lines);
        // What the lines decide from, read under the hold and kept up to date by the lines
        // applied: their employees by payroll number, each one's newest pay and job rows.
        ReadBatch(lines);
        ImportLines(lines, first, all.size(), progress);
        // The last group's savepoint stands until the commit, which ends it: no round trip
        // of its own.
        // A Cancel, up to the commit, takes the batch back; the batches before stay.
        if (!CancelAsked() && FileAsRead()) {
            stored = db.CommitTrans();
            if (!stored)
                m_error = QStringLiteral("The payroll import could not be stored: nothing was changed.");
        }
    } catch (const CDBException& e) {
        m_error =
            QStringLiteral("The payroll import could not be stored: nothing was changed.\n\n") + e.m_strError;
    }
    if (db.InTransaction())
        db.Rollback();
    m_undo.clear();
    m_grouped = false;
    if (!stored)
        BackTo(before);
    return stored;
}

CPayrollImportRun::Tally CPayrollImportRun::Counted() const
{
    return {{m_added, m_updated, m_left, m_deleted}, m_leaverWarnings.size(), m_deletedWarnings.size(), m_codes.size()};
}

void CPayrollImportRun::BackTo(const Tally& tally)
{
    m_added = tally.counts[0];
    m_updated = tally.counts[1];
    m_left = tally.counts[2];
    m_deleted = tally.counts[3];
    m_leaverWarnings.resize(tally.leavers);
    m_deletedWarnings.resize(tally.deleted);
    m_codes.resize(tally.codes);
}

void CPayrollImportRun::ImportLines(const std::vector<PayrollImportLine>& lines, size_t offset, size_t total,
                                    const Progress& progress)
{
    // A line is reported once, the first time it stands: lines run again after a refusal
    // in their group are not reported again.
    const auto done = [&](size_t i) {
        const int percent = int((offset + i + 1) * 100 / total);
        if (progress && percent > m_lastPercent)
            progress(m_lastPercent = percent);
    };
    size_t next = 0;
    // The line the database refused in its group, to run alone in a savepoint of its own once
    // the lines before it stand.
    size_t alone = lines.size();
    while (next < lines.size()) {
        if (CancelAsked())
            break;
        // A D line runs the employee record's delete routines, many statements: alone too.
        if (next == alone || lines[next].type == u'D') {
            m_codes.push_back(ImportLine(lines[next]));
            done(next);
            ++next;
            alone = lines.size();
            continue;
        }
        size_t end = std::min({lines.size(), next + kGroupLines, alone});
        for (size_t i = next + 1; i < end; ++i)
            if (lines[i].type == u'D')
                end = i;
        bool refused = false;
        const size_t stop = ImportGroup(lines, next, end, done, refused);
        if (refused)
            alone = stop;
        else
            next = stop;
    }
}

size_t CPayrollImportRun::ImportGroup(const std::vector<PayrollImportLine>& lines, size_t first, size_t end,
                                      const std::function<void(size_t)>& done, bool& refused)
{
    refused = false;
    if (m_lineKept)
        m_db->NextSavepoint(kLineSavepoint);
    else
        m_db->Savepoint(kLineSavepoint);
    m_lineKept = false;
    const Tally before = Counted();
    const long highestId = m_highestId;
    m_undo.clear();
    m_grouped = true;
    for (size_t i = first; i < end; ++i) {
        const int code = ImportLine(lines[i]);
        if (code == kGroupTakenBack) {
            m_grouped = false;
            // A failure to go back ends the run, as a line's does.
            m_db->RollbackToSavepoint(kLineSavepoint);
            for (auto undo = m_undo.rbegin(); undo != m_undo.rend(); ++undo)
                (*undo)();
            m_undo.clear();
            BackTo(before);
            m_highestId = highestId;
            if (i > first) {
                refused = true;
                return i;
            }
            m_codes.push_back(m_groupRefusal);
            done(i);
            return i + 1;
        }
        m_codes.push_back(code);
        done(i);
        // A Cancel ends the group with the line that stands; the run then takes the file back.
        if (i + 1 < end && CancelAsked())
            end = i + 1;
    }
    m_grouped = false;
    m_undo.clear();
    m_lineKept = true;
    return end;
}

int CPayrollImportRun::ImportLine(const PayrollImportLine& line)
{
    if (line.code != PayImportApplied)
        return line.code;
    if (!PayrollNumberText(line.payrollNumber))
        return PayImportNoPayrollNumber;
    switch (line.type.unicode()) {
    case 'N':
        return ImportNew(line);
    case 'U':
        return ImportUpdate(line, false);
    case 'L':
        return ImportUpdate(line, true);
    default:
        return ImportDelete(line);
    }
}

int CPayrollImportRun::InLineSavepoint(int refusal, const std::function<int()>& work, long hold)
{
    const QString& line = kLineSavepoint;
    // PostgreSQL: the run holds the file's employees from before its first line. One it finds
    // by a payroll number given to him since is held here, without waiting: a wait for him
    // while holding others could close a circle with another change that holds in id order,
    // so a hold of his by another user refuses the run as busy. SQLite's run holds the write
    // lock throughout.
    const QString held = hold && m_db->engine() != SqlEngine::SQLite && !m_held.contains(hold)
                             ? EmployeeHoldStatement(hold) + QStringLiteral(" NOWAIT")
                             : QString();
    if (!held.isEmpty())
        m_db->NoteHeld(QStringLiteral("employee:%1").arg(hold));
    if (m_grouped)
        return InGroup(refusal, work, held);
    // The line before stood: its savepoint is released as this one is set, in one round trip.
    if (m_lineKept)
        m_db->NextSavepoint(line, held);
    else
        m_db->Savepoint(line, held);
    m_lineKept = false;
    const int code = LineWork(refusal, work);
    // A failure to go back to the savepoint ends the run: the line's part cannot be told apart.
    if (code == PayImportApplied)
        m_lineKept = true;
    else
        m_db->RollbackToSavepoint(line);
    return code;
}

int CPayrollImportRun::InGroup(int refusal, const std::function<int()>& work, const QString& held)
{
    // Its own round trip, before the line's writes as in a savepoint's.
    if (!held.isEmpty()) {
        OdbcStatement st(*m_db);
        st.execDirect(m_db->rewrite(held));
        st.closeCursor();
    }
    const int code = LineWork(refusal, work);
    // A refusal before the line wrote left nothing of it; one after left part of it, which
    // only going back to the group's savepoint undoes.
    if (code == PayImportApplied || !m_lineWrote)
        return code;
    m_groupRefusal = code;
    return kGroupTakenBack;
}

int CPayrollImportRun::LineWork(int refusal, const std::function<int()>& work)
{
    PauseBeforeWrite();
    m_lineWrote = false;
    try {
        return work();
    } catch (const CDBException& e) {
        if (EndsTheRun(e))
            throw;
        // On PostgreSQL the transaction is failed until the savepoint is gone back to.
        m_lineWrote = true;
        return refusal;
    }
}

bool CPayrollImportRun::EndsTheRun(const CDBException& e)
{
    // Another user's lock (a lock held past the wait, a deadlock the server ended on the
    // run's side) or a lost connection says nothing about the line: the whole run is refused
    // with its message, to be run again, rather than each line as bad data.
    return e.isBusy() || e.isConnectionLost();
}

bool CPayrollImportRun::PlainText(const QString& column, const QString& value)
{
    // The schema's lengths: the user-defined texts hold 255 characters, the others 50. Not
    // every engine enforces them, so the import does, and refuses the line rather than cut.
    const int size = column.startsWith(QLatin1String("UserDefChar"), Qt::CaseInsensitive) ? 255 : 50;
    if (value.size() > size)
        return false;
    // A NUL would cut the text short on its way to the database (a payroll number stored
    // shorter than the one the run goes by), and the other control characters have no place
    // in a name, an address or a code.
    for (const QChar c : value)
        if (c.category() == QChar::Other_Control)
            return false;
    return true;
}

bool CPayrollImportRun::PayrollNumberText(const QString& number)
{
    // Blanks only, or a character that shows as nothing (a zero-width space, a soft hyphen),
    // would make a number that reads as none, or as another employee's.
    if (!PlainText(QStringLiteral("PayrollID"), number) || number.trimmed().isEmpty())
        return false;
    for (const QChar c : number)
        if (c.category() == QChar::Other_Format)
            return false;
    return true;
}

bool CPayrollImportRun::Lookup(int kind, const QString& value)
{
    const QString key = QString::number(kind) + u'|' + value;
    const auto cached = m_lookups.constFind(key);
    if (cached != m_lookups.cend())
        return cached.value();
    QString sql;
    switch (kind) {
    case PayCheckTitle:
        sql = QStringLiteral("SELECT COUNT(*) FROM [v-title] WHERE [v-title].[keyfield] = ?");
        break;
    case PayCheckPeriod:
        sql = QStringLiteral("SELECT COUNT(*) FROM [v-period] WHERE [v-period].[keyfield] = ?");
        break;
    case PayCheckGrade:
        sql = QStringLiteral("SELECT COUNT(*) FROM [v-salarygrade] WHERE [v-salarygrade].[GradeCode] = ?");
        break;
    case PayCheckPost:
        sql = QStringLiteral("SELECT COUNT(*) FROM [v-position] WHERE [v-position].[keyfield] = ?");
        break;
    default:
        sql = QStringLiteral("SELECT COUNT(*) FROM [v-salaryband] WHERE [v-salaryband].[SalaryBand] = ?");
        break;
    }
    bool found = false;
    try {
        found = m_st->Value(sql, {value}).toLong() > 0;
    } catch (const CDBException& e) {
        if (EndsTheRun(e))
            throw;
        // On PostgreSQL the transaction is failed until the line's savepoint, or its group's,
        // is gone back to.
        m_lineWrote = true;
        found = false;
    }
    m_lookups.insert(key, found);
    return found;
}

bool CPayrollImportRun::Parse(const QString& restOfLine, Values& values)
{
    QString rest = restOfLine;
    const auto& fields = PayImportFields();
    QString value;
    for (size_t i = 0; i < fields.size(); ++i) {
        const PayImportField& field = fields[i];
        if (!ExtractImportField(value, rest, m_qualifier))
            return false;
        if (field.check != PayCheckLeaver && field.check != PayCheckNumber && field.check != PayCheckDate &&
            !PlainText(QLatin1String(field.column), value))
            return false;
        QVariant& stored = values.stored[i];
        switch (field.check) {
        case PayCheckName:
            if (value.isEmpty() || value.startsWith(u'#'))
                return false;
            stored = value;
            break;
        case PayCheckDate: {
            const bool requiredNow = field.required || (i == kDateLeft && values.leaver);
            if (value.isEmpty()) {
                if (requiredNow)
                    return false;
                stored = QVariant();
            } else {
                // A pay or job row is a stretch of employment: its dates keep to the days
                // anyone could be employed, as the employment dates do.
                const QString date = PayImportDate(value);
                const bool employment = i == kDateEmployed || i == kDateLeft || field.target == PayToPay ||
                                        field.target == PayToPayStart || field.target == PayToJob ||
                                        field.target == PayToJobStart;
                if (date.isEmpty() || (employment && !ValueLimits::EmploymentDateWithin(date)))
                    return false;
                stored = date;
            }
            if (field.target == PayToPayStart)
                values.payStart = stored.toString();
            else if (field.target == PayToJobStart)
                values.jobStart = stored.toString();
            // A pay or job row may not end before it starts, nor a leaver leave before he was
            // employed, as his record refuses (stored dates compare as text).
            else if (!stored.isNull() && ((field.target == PayToPay && stored.toString() < values.payStart) ||
                                          (field.target == PayToJob && stored.toString() < values.jobStart) ||
                                          (i == kDateLeft && values.leaver &&
                                           stored.toString() < values.stored[kDateEmployed].toString())))
                return false;
            break;
        }
        case PayCheckLeaver: {
            const QString flag = value.toUpper();
            if (flag != QLatin1String("Y") && flag != QLatin1String("N"))
                return false;
            values.leaver = flag == QLatin1String("Y");
            stored = values.leaver;
            break;
        }
        case PayCheckNumber: {
            double number = 0;
            if (value.isEmpty()) {
                if (field.required)
                    return false;
            } else if (!PayImportNumber(value, number) ||
                       (field.target == PayToPay && !ValueLimits::PayWithin(number))) {
                return false;
            }
            stored = number;
            break;
        }
        case PayCheckNone:
            stored = PayText(value);
            break;
        default:
            if (!value.isEmpty() && !Lookup(field.check, value))
                return false;
            stored = PayText(value);
            break;
        }
    }
    return true;
}

QString CPayrollImportRun::PayrollKey(const QString& payrollNumber) const
{
    return m_db->textKey(payrollNumber);
}

void CPayrollImportRun::HoldFileEmployees(const std::vector<PayrollImportLine>& lines)
{
    // Held in id order in one statement, as every change over many employees holds them, and
    // before the batch reads or writes any: two runs, or a run and a global change, then wait
    // for each other's batch whole and never hold each other's employees crosswise. They are
    // those the run's reading of the numbers found for the batch's lines (an N line's too: his
    // rows tell whether an earlier run added him), and the same statement reads their rows as
    // the hold finds them, which the batch then goes by.
    std::set<long> ids;
    bool adds = false;
    for (const PayrollImportLine& line : lines) {
        adds = adds || (line.code == PayImportApplied && line.type == u'N');
        if (line.code != PayImportApplied || !PayrollNumberText(line.payrollNumber))
            continue;
        for (const Found& found : m_employees.value(PayrollKey(line.payrollNumber)))
            ids.insert(found.empid);
    }
    m_now.clear();
    if (!ids.empty()) {
        QStringList in;
        for (const long id : ids) {
            in << QString::number(id);
            // SQLite's batch holds every employee from its first statement.
            if (m_db->engine() != SqlEngine::SQLite)
                m_held.insert(id);
        }
        HoldEmployeesReading(*m_db, QStringLiteral("[Employee].[empid] IN (%1)").arg(in.join(QStringLiteral(", "))),
                             {QStringLiteral("IncludeInPayroll"), QStringLiteral("Firstname"),
                              QStringLiteral("Surname"), QStringLiteral("PayrollID")},
                             [this](const QStringList& r) {
                                 Found found;
                                 found.empid = r[0].toLong();
                                 found.inPayroll = OdbcStatement::IsFlagText(r[1].trimmed());
                                 found.name = r[2] + u' ' + r[3];
                                 m_now.insert(found.empid, {found, r[4].isNull() ? QString() : PayrollKey(r[4])});
                             });
    }
    // The ids of new employees last, after every employee: a user's new employee holds them
    // and no employee of the file. Then the payroll numbers, which a record window's save
    // holds while it looks for its number: a number the batch gives a new employee is then
    // found by that save, and the batch's reading of the numbers, after this, finds his.
    if (adds) {
        HoldNewEmployeeIds(*m_db);
        HoldPayrollNumbers(*m_db);
    }
}

void CPayrollImportRun::HoldFileCodes(const std::vector<PayrollImportLine>& lines)
{
    // Each code the file names (a title, a period, a grade, a post, a band) found once and held
    // for the whole run, outside every line's savepoint, whose going back would let its hold
    // go too: a code another user deletes meanwhile waits for the run. A code its list lacks is
    // held by none, and the line that names it is refused by its check.
    const auto& fields = PayImportFields();
    std::vector<QSet<QString>> named(fields.size());
    std::vector<const CodeReference*> refs(fields.size(), nullptr);
    for (size_t i = 0; i < fields.size(); ++i) {
        const PayImportTarget target = fields[i].target;
        const QString table = target == PayToEmployee || target == PayToEmployee2 ? QStringLiteral("Employee")
                              : target == PayToPay || target == PayToPayStart   ? QStringLiteral("e-payhist")
                                                                                : QStringLiteral("e-jobs");
        refs[i] = CodeReferenceOf(table, QLatin1String(fields[i].column));
    }
    for (const PayrollImportLine& line : lines) {
        if (line.code != PayImportApplied)
            continue;
        QString rest = line.rest;
        QString value;
        for (size_t i = 0; i < fields.size() && ExtractImportField(value, rest, m_qualifier); ++i)
            if (refs[i] && !value.trimmed().isEmpty())
                named[i].insert(value);
    }
    // Every code held in one statement. A code found (or not) by an earlier batch's
    // check and since deleted (or added) by another user is checked again by the line that
    // names it.
    std::map<const CodeReference*, QStringList> byList;
    for (size_t i = 0; i < fields.size(); ++i)
        if (refs[i])
            byList[refs[i]] += QStringList(named[i].begin(), named[i].end());
    std::map<const CodeReference*, QSet<QString>> held = HoldCodes(*m_db, byList);
    for (size_t i = 0; i < fields.size(); ++i)
        for (const QString& code : std::as_const(named[i])) {
            const bool found = held[refs[i]].contains(code);
            const QString key = QString::number(fields[i].check) + u'|' + code;
            if (const auto checked = m_lookups.constFind(key); checked != m_lookups.cend() && *checked != found)
                m_lookups.erase(checked);
        }
}

void CPayrollImportRun::ReadPayrollNumbers()
{
    m_employees.clear();
    m_st->Query(
        QStringLiteral("SELECT [Employee].[empid], [Employee].[IncludeInPayroll], [Employee].[Firstname], "
                       "[Employee].[Surname], [Employee].[PayrollID] FROM [Employee] WHERE "
                       "[Employee].[PayrollID] IS NOT NULL ORDER BY [Employee].[empid]"),
        {}, 5, [this](const QStringList& r) {
            Found found;
            found.empid = r[0].toLong();
            found.inPayroll = OdbcStatement::IsFlagText(r[1].trimmed());
            found.name = r[2] + u' ' + r[3];
            m_employees[PayrollKey(r[4])].push_back(found);
        });
}

void CPayrollImportRun::ReadBatch(const std::vector<PayrollImportLine>& lines)
{
    m_newest.clear();
    m_second.clear();
    QSet<QString> keys;
    for (const PayrollImportLine& line : lines)
        if (line.code == PayImportApplied && PayrollNumberText(line.payrollNumber))
            keys.insert(PayrollKey(line.payrollNumber));
    const auto idsOf = [&] {
        QStringList ids;
        for (const QString& key : std::as_const(keys))
            for (const Found& found : m_employees.value(key))
                ids << QString::number(found.empid);
        return ids;
    };
    // The employees found by their numbers, as the batch's hold read them: the payroll (and
    // his name) as another user may have changed it, and his number still his. A number no
    // employee had, or one whose employee has let it go, may have been given since: then every
    // number is read again, under the batch's hold of the numbers when it adds an employee.
    bool readAgain = false;
    for (const QString& key : std::as_const(keys)) {
        std::deque<Found>& found = m_employees[key];
        readAgain = readAgain || found.empty();
        for (Found& employee : found) {
            const auto it = m_now.constFind(employee.empid);
            if (it == m_now.cend() || it->second != key)
                readAgain = true;
            else
                employee = it->first;
        }
    }
    m_now.clear();
    if (readAgain)
        ReadPayrollNumbers();
    // Each employee's newest pay and job rows and whether he has a second row, in one
    // statement for the whole batch, its ids written in (numbers the run read), sent as it is
    // in one round trip: the pay rows (0), the job rows (1), the second rows (2), each
    // employee's newest first.
    const QStringList ids = idsOf();
    if (ids.isEmpty())
        return;
    const QString in = ids.join(QStringLiteral(", "));
    QStringList parts;
    for (PayImportTarget target : {PayToPay, PayToJob})
        parts << QStringLiteral("SELECT %1 AS [part], [%2].[empid], [%2].[datefrom], [%2].[dateto] FROM [%2] WHERE "
                                "[%2].[empid] IN (%3)")
                     .arg(target == PayToPay ? 0 : 1)
                     .arg(QLatin1String(PayImportTable(target)), in);
    parts << QStringLiteral("SELECT 2 AS [part], [Employee2].[empid], NULL, NULL FROM [Employee2] WHERE "
                            "[Employee2].[empid] IN (%1)")
                 .arg(in);
    OdbcStatement st(*m_db);
    st.execDirect(m_db->rewrite(parts.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 1, 2, 3 DESC")));
    while (st.fetch()) {
        const int part = st.getText(1).toInt();
        const long empid = st.getText(2).toLong();
        if (part == 2) {
            m_second.insert(empid);
            continue;
        }
        Newest& newest = m_newest[empid];
        HistoryRow& row = part == 0 ? newest.pay : newest.job;
        if (!row.exists)
            row = HistoryRow{true, st.getText(3), st.getText(4)};
    }
}

bool CPayrollImportRun::Find(const QString& payrollNumber, Found& found)
{
    const auto it = m_employees.constFind(PayrollKey(payrollNumber));
    if (it == m_employees.cend() || it->empty())
        return false;
    found = it->front();
    return true;
}

void CPayrollImportRun::EmployeeWrites(const Values& values, long empid, bool add, bool addSecond,
                                       const QString& payrollNumber, std::vector<LineWrite>& writes) const
{
    const auto& fields = PayImportFields();
    for (PayImportTarget target : {PayToEmployee, PayToEmployee2}) {
        QStringList columns;
        std::vector<QVariant> bound;
        for (size_t i = 0; i < fields.size(); ++i)
            if (fields[i].target == target) {
                columns << QStringLiteral("[%1]").arg(QLatin1String(fields[i].column));
                bound.push_back(values.stored[i]);
            }
        const QString table = QLatin1String(PayImportTable(target));
        if (add || (target == PayToEmployee2 && addSecond)) {
            columns.prepend(QStringLiteral("[empid]"));
            bound.insert(bound.begin(), qlonglong(empid));
            if (target == PayToEmployee) {
                columns << QStringLiteral("[PayrollID]") << QStringLiteral("[IncludeInPayroll]");
                bound.emplace_back(payrollNumber);
                bound.emplace_back(true);
                // The file has no sex: the title gives it, as on the record's Main page, and
                // without a title he is male, as the record window stores a new employee.
                columns << QStringLiteral("[sex]");
                bound.emplace_back(SexFromTitle(values.stored[kTitle].toString()).value_or(true));
            }
            writes.push_back({PayInsert(table, columns), std::move(bound)});
        } else {
            for (QString& column : columns)
                column += QStringLiteral(" = ?");
            bound.emplace_back(qlonglong(empid));
            writes.push_back({QStringLiteral("UPDATE [%1] SET %2 WHERE [%1].[empid] = ?")
                                  .arg(table, columns.join(QStringLiteral(", "))),
                              std::move(bound)});
        }
    }
}

namespace {

// The condition, on a statement about the row of an employee's pay or job history that the run
// read as his newest, that holds only while that row is as read: it still ends where it ended
// (the end as stored, or none) and no row starts after it. Its value goes on bound.
QString PayRowAsRead(const QString& table, const QString& end, std::vector<QVariant>& bound)
{
    QString condition = QStringLiteral(" AND [%1].[dateto] IS NULL");
    if (!end.isNull()) {
        condition = QStringLiteral(" AND [%1].[dateto] = ?");
        bound.emplace_back(end);
    }
    return condition.arg(table) + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM [%1] AS [newer] WHERE "
                                                 "[newer].[empid] = [%1].[empid] AND [newer].[datefrom] > "
                                                 "[%1].[datefrom])")
                                      .arg(table);
}

// The writes of the line's pay or job row: a new row, or the row of that start date
// corrected. Given the employee's newest row as the run read it, a correction is of that row
// and an addition follows it, each only while that row is as read (else the write touches
// nothing, and the line is refused).
void PayHistoryWrites(const std::vector<QVariant>& stored, PayImportTarget target, long empid,
                      const QVariant& start, bool add, const CPayrollImportRun::HistoryRow* read,
                      std::vector<CPayrollImportRun::LineWrite>& writes)
{
    const auto& fields = PayImportFields();
    QStringList columns;
    std::vector<QVariant> bound;
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].target == target) {
            columns << QStringLiteral("[%1]").arg(QLatin1String(fields[i].column));
            bound.push_back(stored[i]);
        }
    const QString table = QLatin1String(PayImportTable(target));
    const QString row = QStringLiteral(" WHERE [%1].[empid] = ? AND [%1].[datefrom] = ?").arg(table);
    const int missing = target == PayToPay ? PayImportNoSalary : PayImportNoJob;
    if (add) {
        QString insert;
        if (read) {
            // A write to the row followed that changes nothing: it finds the row as read or
            // nothing, and holds it against other users' writes until the run ends.
            std::vector<QVariant> guard{qlonglong(empid), read->from};
            const QString sql = QStringLiteral("UPDATE [%1] SET [dateto] = [dateto]").arg(table) + row +
                                PayRowAsRead(table, read->to, guard);
            writes.push_back({sql, std::move(guard), 1, missing});
            // Another user's row of the same start is a newer row: the line is refused for it.
            insert = QStringLiteral(" ON CONFLICT DO NOTHING");
        }
        columns << QStringLiteral("[empid]") << QStringLiteral("[datefrom]");
        bound.emplace_back(qlonglong(empid));
        bound.push_back(start);
        writes.push_back({PayInsert(table, columns) + insert, std::move(bound), 1, missing});
        return;
    }
    for (QString& column : columns)
        column += QStringLiteral(" = ?");
    bound.emplace_back(qlonglong(empid));
    bound.emplace_back(read ? QVariant(read->from) : start);
    QString sql = QStringLiteral("UPDATE [%1] SET %2").arg(table, columns.join(QStringLiteral(", "))) + row;
    if (read)
        sql += PayRowAsRead(table, read->to, bound);
    writes.push_back({sql, std::move(bound), 1, missing});
}

} // namespace

int CPayrollImportRun::Write(const std::vector<LineWrite>& writes, const QString& query,
                             const std::vector<QVariant>& queryValues, QString* value)
{
    m_lineWrote = true;
    std::vector<long> touched;
    if (m_db->engine() == SqlEngine::PostgreSQL) {
        // One statement, one round trip: each write a part of it, all reading the data as it
        // stood when it began, and the query with them.
        QStringList parts;
        QStringList results;
        std::vector<QVariant> bound;
        for (size_t i = 0; i < writes.size(); ++i) {
            parts << QStringLiteral("[line_write%1] AS (%2 RETURNING 1)").arg(i).arg(writes[i].sql);
            results << QStringLiteral("(SELECT COUNT(*) FROM [line_write%1])").arg(i);
            bound.insert(bound.end(), writes[i].values.begin(), writes[i].values.end());
        }
        if (!query.isEmpty()) {
            results << u'(' + query + u')';
            bound.insert(bound.end(), queryValues.begin(), queryValues.end());
        }
        QStringList row;
        m_st->Query(QStringLiteral("WITH ") + parts.join(QStringLiteral(", ")) + QStringLiteral(" SELECT ") +
                        results.join(QStringLiteral(", ")),
                    bound, int(results.size()), [&row](const QStringList& r) { row = r; });
        for (size_t i = 0; i < writes.size(); ++i)
            touched.push_back(row.value(qsizetype(i)).toLong());
        if (value)
            *value = row.value(qsizetype(writes.size()));
    } else {
        // Before the writes, as the statement above reads it.
        if (!query.isEmpty() && value)
            *value = m_st->Value(query, queryValues);
        for (const LineWrite& write : writes) {
            touched.push_back(m_st->Exec(write.sql, write.values));
            if (write.rows >= 0 && touched.back() != write.rows)
                return write.refusal;
        }
    }
    for (size_t i = 0; i < writes.size(); ++i)
        if (writes[i].rows >= 0 && touched[i] != writes[i].rows)
            return writes[i].refusal;
    return PayImportApplied;
}

int CPayrollImportRun::Missing(int target)
{
    return target == PayToPay ? PayImportNoSalary : PayImportNoJob;
}

void CPayrollImportRun::Applied(long empid, const Values& values)
{
    // The line's pay and job rows are now the newest: corrected, or added after the newest.
    Newest& newest = m_newest[empid];
    newest.pay = HistoryRow{true, values.payStart, values.stored[kPayTo].toString()};
    newest.job = HistoryRow{true, values.jobStart, values.stored[kJobTo].toString()};
    m_second.insert(empid);
}

int CPayrollImportRun::ImportNew(const PayrollImportLine& line)
{
    Values values;
    long empid = 0;
    const int code = InLineSavepoint(PayImportBadData, [&]() {
        Found existing;
        if (Find(line.payrollNumber, existing)) {
            // An earlier run of the file that stopped after this line added him: he is
            // stored as the line gives him, and is not added again.
            if (Parse(line.rest, values) && !m_lineWrote && StoredAsLine(existing.empid, values))
                return int(PayImportAlreadyImported);
            return int(PayImportPayrollExists);
        }
        if (!Parse(line.rest, values))
            return int(PayImportBadData);
        // Above every id any of an employee's tables holds, read once under the run's hold of
        // the ids (nobody else adds one until the run ends), then counted on.
        if (m_highestId < 0)
            m_highestId = m_st->Value(HighestEmployeeIdQuery(*m_db), {}).toLong();
        empid = m_highestId + 1;
        // Nobody else can make him while the run holds the ids.
        m_db->NoteHeld(QStringLiteral("employee:%1").arg(empid));
        std::vector<LineWrite> writes;
        EmployeeWrites(values, empid, true, true, line.payrollNumber, writes);
        PayHistoryWrites(values.stored, PayToPay, empid, values.payStart, true, nullptr, writes);
        PayHistoryWrites(values.stored, PayToJob, empid, values.jobStart, true, nullptr, writes);
        return Write(writes);
    });
    if (code == PayImportApplied) {
        m_highestId = empid;
        Applied(empid, values);
        ++m_added;
        const QString key = PayrollKey(line.payrollNumber);
        m_employees[key].push_back(
            {empid, true, values.stored[1].toString() + u' ' + values.stored[0].toString()});
        if (m_grouped)
            m_undo.push_back([this, key, empid] {
                m_employees[key].pop_back();
                m_newest.remove(empid);
                m_second.remove(empid);
            });
    }
    return code;
}

bool CPayrollImportRun::StoredAsLine(long empid, const Values& values)
{
    // Every value the line stores, compared by the engine (a null as equal to a null); his
    // id, payroll number and sex are not the line's values.
    const auto& fields = PayImportFields();
    std::vector<QVariant> bound{qlonglong(empid)};
    QStringList employee;
    std::array<QStringList, 2> history;
    std::array<std::vector<QVariant>, 2> historyBound{std::vector<QVariant>{values.payStart},
                                                      std::vector<QVariant>{values.jobStart}};
    for (size_t i = 0; i < fields.size(); ++i) {
        const PayImportTarget target = fields[i].target;
        if (target == PayToPayStart || target == PayToJobStart)
            continue;
        const QString condition = QStringLiteral("[%1].[%2] IS NOT DISTINCT FROM ?")
                                      .arg(QLatin1String(PayImportTable(target)), QLatin1String(fields[i].column));
        if (target == PayToEmployee || target == PayToEmployee2) {
            employee << condition;
            bound.push_back(values.stored[i]);
        } else {
            const size_t h = target == PayToPay ? 0 : 1;
            history[h] << condition;
            historyBound[h].push_back(values.stored[i]);
        }
    }
    QString sql = QStringLiteral("SELECT COUNT(*) FROM [Employee] INNER JOIN [Employee2] ON [Employee2].[empid] = "
                                 "[Employee].[empid] WHERE [Employee].[empid] = ? AND ") +
                  employee.join(QStringLiteral(" AND "));
    for (size_t h = 0; h < 2; ++h) {
        const QString table = QLatin1String(PayImportTable(h == 0 ? PayToPay : PayToJob));
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM [%1] WHERE [%1].[empid] = [Employee].[empid] AND "
                              "[%1].[datefrom] = ? AND %2)")
                   .arg(table, history[h].join(QStringLiteral(" AND ")));
        bound.insert(bound.end(), historyBound[h].begin(), historyBound[h].end());
    }
    return m_st->Value(sql, bound).toLong() > 0;
}

int CPayrollImportRun::ImportUpdate(const PayrollImportLine& line, bool leaver)
{
    Values values;
    Found found;
    if (!Find(line.payrollNumber, found))
        return PayImportNoEmployee;
    if (!found.inPayroll)
        return PayImportNotInPayroll;
    QString warning;
    const int code = InLineSavepoint(
        PayImportBadData,
        [&]() {
            if (!Parse(line.rest, values))
                return int(PayImportBadData);
            if (leaver && !values.leaver)
                return int(PayImportNotLeaver);
            // The newest pay and job rows: the line corrects the row of its start date, or adds
            // one after a closed newest row; any other start date would leave two open rows or
            // rewrite history, so the line is refused.
            bool addPay = false;
            bool addJob = false;
            const Newest newest = m_newest.value(found.empid);
            for (PayImportTarget target : {PayToPay, PayToJob}) {
                const QString& start = target == PayToPay ? values.payStart : values.jobStart;
                const HistoryRow& row = target == PayToPay ? newest.pay : newest.job;
                if (!row.exists)
                    return Missing(target);
                const QString to = row.to.left(10);
                const bool open = to.isEmpty() || to == QLatin1String("1899-12-30");
                bool& add = target == PayToPay ? addPay : addJob;
                if (row.from.left(10) == start.left(10))
                    add = false;
                else if (!open && to < start.left(10))
                    add = true;
                else
                    return Missing(target);
            }
            // An employee without a second row gets one, as every employee the import adds has.
            std::vector<LineWrite> writes;
            EmployeeWrites(values, found.empid, false, !m_second.contains(found.empid), line.payrollNumber,
                           writes);
            // The rows were read when the run started. On PostgreSQL other users save meanwhile:
            // one who has changed them since (ended a row, added a newer one, deleted the
            // employee) and committed makes the write touch nothing, and the line is refused
            // rather than undo his change. SQLite's run holds the write lock from before it read.
            const bool shared = m_db->engine() != SqlEngine::SQLite;
            PayHistoryWrites(values.stored, PayToPay, found.empid, values.payStart, addPay,
                             shared ? &newest.pay : nullptr, writes);
            PayHistoryWrites(values.stored, PayToJob, found.empid, values.jobStart, addJob,
                             shared ? &newest.job : nullptr, writes);
            QString reports;
            const int written =
                Write(writes,
                      leaver ? QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE "
                                              "[Employee].[ReportsTo] = ? AND [Employee].[Left] = FALSE")
                             : QString(),
                      {qlonglong(found.empid)}, &reports);
            if (written == PayImportApplied && reports.toLong() > 0)
                warning = QStringLiteral("%1|%2|").arg(found.empid).arg(found.name);
            return written;
        },
        found.empid);
    if (code == PayImportApplied) {
        const QString key = PayrollKey(line.payrollNumber);
        if (m_grouped) {
            const auto newest = m_newest.constFind(found.empid);
            m_undo.push_back([this, key, found, second = m_second.contains(found.empid),
                              before = newest == m_newest.cend() ? std::optional<Newest>() : *newest] {
                if (before)
                    m_newest.insert(found.empid, *before);
                else
                    m_newest.remove(found.empid);
                if (!second)
                    m_second.remove(found.empid);
                m_employees[key].front().name = found.name;
            });
        }
        Applied(found.empid, values);
        m_employees[key].front().name = values.stored[1].toString() + u' ' + values.stored[0].toString();
        if (leaver) {
            ++m_left;
            if (!warning.isEmpty())
                m_leaverWarnings << warning;
        } else {
            ++m_updated;
        }
    }
    return code;
}

int CPayrollImportRun::ImportDelete(const PayrollImportLine& line)
{
    Found found;
    if (!Find(line.payrollNumber, found))
        return PayImportNoEmployee;
    if (!found.inPayroll)
        return PayImportNotInPayroll;
    bool reported = false;
    // Held before his rows are deleted: a pay row another user adds meanwhile would otherwise
    // outlive him.
    const int code = InLineSavepoint(
        PayImportNotDeleted,
        [&]() {
            // Held first, as every delete of an employee holds him; another user's delete
            // since the run read him leaves nothing to delete.
            if (!HoldEmployee(*m_db, found.empid))
                return int(PayImportNoEmployee);
            const std::vector<QVariant> id{qlonglong(found.empid)};
            // As the employee record's delete does: the diary actions, every detail table and
            // what each subsystem keeps about the employee.
            const EmpDeleteHooks& hooks = GetEmpDeleteHooks();
            if ((hooks.deleteDiaryActions && !hooks.deleteDiaryActions(found.empid)) ||
                !DeleteEmployeeRows(found.empid))
                return int(PayImportNotDeleted);
            m_st->Exec(QStringLiteral("DELETE FROM [Employee2] WHERE [Employee2].[empid] = ?"), id);
            reported = m_st->Value(QStringLiteral(
                                       "SELECT COUNT(*) FROM [Employee] WHERE [Employee].[ReportsTo] = ?"),
                                   id)
                           .toLong() > 0;
            if (m_st->Exec(QStringLiteral("DELETE FROM [Employee] WHERE [Employee].[empid] = ?"), id) != 1)
                return int(PayImportNotDeleted);
            // His applicants are held before their link to him is cleared, after him, as the
            // employee record's delete holds them; each is cleared as the one held.
            for (const long applicant : HoldApplicants(*m_db, QStringLiteral("[Applicant].[empid] = %1").arg(found.empid)))
                m_st->Exec(QStringLiteral("UPDATE [Applicant] SET [empid] = 0 WHERE [Applicant].[ApplicantID] = ?"),
                           std::vector<QVariant>{qlonglong(applicant)});
            return int(PayImportApplied);
        },
        found.empid);
    if (code == PayImportApplied) {
        m_newest.remove(found.empid);
        m_second.remove(found.empid);
        m_employees[PayrollKey(line.payrollNumber)].pop_front();
        ++m_deleted;
        if (reported)
            m_deletedWarnings << QStringLiteral("%1|%2|").arg(found.empid).arg(found.name);
    }
    return code;
}

void CPayrollImportRun::WriteReport(CReportFile& file, const CReportFonts& fonts, const QString& organisation,
                                    const QDate& today) const
{
    const QString titles = QStringLiteral("#T#") + CReportFile::SafeCell(organisation) +
                           QStringLiteral("\n#T#Payroll Import Audit\n\n");
    const QString failureHeading = QStringLiteral(
        "\n#C#Line    ,Reason for Failure                                                       ,\n");
    const QString listHeading = QStringLiteral("\n#C#Employee ID,Employee Name                        ,\n");
    // Every line of a block is counted, the empty ones included.
    const int titleBlock = 2 * fonts.m_nTitleHeight + fonts.m_nBodyHeight;
    const int headingBlock = fonts.m_nBodyHeight + fonts.m_nHeadingHeight;
    file.WriteReportLine(titles + QStringLiteral("#E#Report Date: ") +
                         today.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("\n\n"));
    file.SetPosition(titleBlock + fonts.m_nSectionHeight + fonts.m_nBodyHeight);
    file.SetRestart(titles, titleBlock);

    bool failures = false;
    int imported = 0;
    for (size_t i = 0; i < m_codes.size(); ++i) {
        const int code = m_codes[i];
        if (code == PayImportApplied) {
            ++imported;
            continue;
        }
        if (!failures) {
            failures = true;
            // The heading goes on with its first line.
            file.MakeRoomForHeading(headingBlock, fonts.m_nBodyHeight, 7, false);
            file.WriteRow(failureHeading, headingBlock, 7, false);
            file.SetRestart(titles + failureHeading, titleBlock + headingBlock);
        }
        file.WriteRow(QStringLiteral("#L#~%1|%2|\n").arg(i + 1).arg(CodeText(code)), fonts.m_nBodyHeight, 7,
                      false);
    }
    file.SetRestart(titles, titleBlock);
    // The counts ask for the room they take (their heading and total lines are taller than
    // text lines), so that they stay above the footer and the warnings below them find the
    // position where they start.
    const int counts =
        (failures ? 4 : 3) * fonts.m_nBodyHeight + fonts.m_nHeadingHeight + fonts.m_nBoldHeight;
    file.MakeRoom(counts, 7, false);
    if (failures)
        file.WriteReportLine(QStringLiteral("\n"));
    file.WriteReportLine(QStringLiteral("\n#C#New Employees         ,Updated Employees     ,Employees Left   "
                                        "     ,Deleted Employees     ,\n"));
    file.WriteReportLine(
        QStringLiteral("#L#~%1|~%2|~%3|~%4|\n\n").arg(m_added).arg(m_updated).arg(m_left).arg(m_deleted));
    file.WriteReportLine(QStringLiteral("#Z#Employees Imported:|%1|||\n").arg(imported));
    file.Advance(counts);

    const auto warnings = [&](const QStringList& list, const QString& closing) {
        if (list.isEmpty())
            return;
        const int section = fonts.m_nSectionHeight + 3 * fonts.m_nBodyHeight + fonts.m_nHeadingHeight;
        if (!file.MakeRoom(3 * fonts.m_nBodyHeight + section, 7, false))
            file.MakeRoomForHeading(section, fonts.m_nBodyHeight, 7, false);
        file.WriteReportLine(QStringLiteral("\n#S#Employees:\n") + listHeading);
        file.Advance(section);
        file.SetRestart(titles + QStringLiteral("\n#S#Employees:\n") + listHeading, titleBlock + section);
        for (const QString& entry : list) {
            const qsizetype bar = entry.indexOf(u'|');
            file.WriteRow(QStringLiteral("#L#") + entry.left(bar + 1) +
                              CReportFile::Text(CReportFile::SafeCell(entry.mid(bar + 1).chopped(1))) +
                              QStringLiteral("|\n"),
                          fonts.m_nBodyHeight, 7, false);
        }
        file.SetRestart(titles, titleBlock);
        file.WriteRow(closing, 2 * fonts.m_nBodyHeight, 7, false);
    };
    warnings(
        m_leaverWarnings,
        QStringLiteral("\n#L#^have been marked as leavers but other employees still report to them.|\n"));
    warnings(m_deletedWarnings,
             QStringLiteral("\n#L#^have been deleted but other employees still report to them.|\n"));
    if (!m_leaverWarnings.isEmpty() || !m_deletedWarnings.isEmpty())
        file.WriteRow(QStringLiteral("\n#B#^Please run the Global 'Reports To' Update to rectify this.|\n"),
                      fonts.m_nBoldHeight + fonts.m_nBodyHeight, 7, false);
}
