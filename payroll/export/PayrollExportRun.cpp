#include "PayrollExportRun.h"

#include "DBException.h"
#include "Database.h"
#include "EmployeeHold.h"
#include "EmployeeTables.h"
#include "OdbcStatement.h"
#include "PayrollExportFiles.h"
#include "PayrollFields.h"
#include "PayrollStatements.h"
#include "ReportFile.h"
#include "ReportFonts.h"
#include "SavePause.h"
#include "SavedFile.h"

#include <QHash>
#include <QSet>
#include <QVariant>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

namespace {

// The four tables an export reads, in the order of PayrollFieldTables, and their snapshots.
constexpr int kPayEmp = 0;
constexpr int kPayEmp2 = 1;
constexpr int kPayPay = 2;
constexpr int kPayJob = 3;
const std::array<const char*, 4> kPaySnapshots{"PIEmployee", "PIEmployee2", "PIE-PayHist", "PIE-Jobs"};

using PayRow = QStringList;

// Every write of the snapshots. They record what the payroll files said, as the export read
// it, and hold no employee: a row of one deleted meanwhile is what the next export's
// deletion line is made from, the rows outlive him by design (the new-id rule reads them),
// and holding every exported employee for the length of a run would stop their saves.
long PaySnapshotWrite(CPayrollStatements& writes, const QString& sql, const std::vector<QVariant>& values)
{
    const EmployeeWriteNeedsNoHold snapshot("the payroll file's record, kept after the employee goes");
    return writes.Exec(sql, values);
}

} // namespace

// Outside the unnamed namespace, as PayrollExportPass (named in the header) holds it.
struct PayExportField
{
    int table = -1; // -1: a column the export does not read, an empty field
    int position = 0;
    PayrollValueKind kind = PayrollValueKind::Other;
};

namespace {

// A failure of the file, reported like a database's.
struct PayFileError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

QString PayColumnList(const QString& table, const QStringList& columns)
{
    QStringList items;
    for (const QString& column : columns)
        items << QStringLiteral("[%1].[%2]").arg(table, column);
    return items.join(QStringLiteral(", "));
}

// A value as it is stored again into the snapshot, typed for its column (text is its file
// form): an empty date, text or number is NULL.
QVariant PayStoredValue(const QString& stored, const QString& text, PayrollValueKind kind)
{
    switch (kind) {
    case PayrollValueKind::Bit:
        return text == QLatin1String("Y");
    case PayrollValueKind::TinyInt:
    case PayrollValueKind::Integer:
        return stored.isEmpty() ? QVariant() : QVariant(stored.trimmed().toLongLong());
    case PayrollValueKind::Real:
        return stored.isEmpty() ? QVariant() : QVariant(stored.trimmed().toDouble());
    case PayrollValueKind::Date:
        return text.isEmpty() ? QVariant() : QVariant(stored.left(19));
    default:
        return stored.isEmpty() ? QVariant() : QVariant(stored);
    }
}

} // namespace

// The snapshot rows a first look makes, many rows to an insert: a driver may prepare a
// statement again at every execution, which a first export paid four times an employee.
// Rows of the same table and columns share a batch; Flush sends what is left. Outside the
// unnamed namespace, as PayrollExportPass holds it.
class PayRowBatches
{
public:
    explicit PayRowBatches(CPayrollStatements& writes) : m_writes(writes) {}

    void Add(const QString& table, const QStringList& columns, const std::vector<QVariant>& values)
    {
        const QString head = QStringLiteral("INSERT INTO [%1] ([%2]) VALUES ")
                                 .arg(table, columns.join(QStringLiteral("], [")));
        Batch& batch = m_batches[head];
        batch.columns = int(columns.size());
        batch.values.insert(batch.values.end(), values.begin(), values.end());
        // Below the fewest parameters a driver takes in one statement (999).
        if (++batch.rows * batch.columns >= 900)
            Send(head, batch);
    }
    void Flush()
    {
        for (auto& [head, batch] : m_batches)
            Send(head, batch);
    }

private:
    struct Batch
    {
        int columns = 0;
        int rows = 0;
        std::vector<QVariant> values;
    };
    void Send(const QString& head, Batch& batch)
    {
        if (batch.rows == 0)
            return;
        const QString row = QLatin1Char('(') +
                            QStringList(batch.columns, QStringLiteral("?")).join(QStringLiteral(", ")) +
                            QLatin1Char(')');
        PaySnapshotWrite(m_writes, head + QStringList(batch.rows, row).join(QStringLiteral(", ")),
                         batch.values);
        batch.rows = 0;
        batch.values.clear();
    }

    CPayrollStatements& m_writes;
    std::map<QString, Batch> m_batches;
};

namespace {

// A snapshot column's new value, by its position among the columns read.
using PayChange = std::pair<int, QVariant>;

// A column named by two profile lines is stored once, with the first line's value.
std::vector<PayChange> PayFirstOfEach(const std::vector<PayChange>& changes)
{
    std::vector<PayChange> first;
    for (const PayChange& change : changes)
        if (std::none_of(first.cbegin(), first.cend(),
                         [&change](const PayChange& f) { return f.first == change.first; }))
            first.push_back(change);
    return first;
}

const PayRow* PayFind(const QHash<long, PayRow>& rows, long id)
{
    const auto it = rows.constFind(id);
    return it == rows.cend() ? nullptr : &it.value();
}

QString PayDay(const QString& stored)
{
    return stored.left(10);
}

// A line's letter, enclosed, and its comma.
QString PayLineStart(const QString& qualifier, QChar letter)
{
    return qualifier + letter + qualifier + QLatin1Char(',');
}

} // namespace

CPayrollExportRun::CPayrollExportRun(PayrollExportCriteria criteria) : m_criteria(std::move(criteria)) {}

bool CPayrollExportRun::Stop(const Cancelled& cancelled)
{
    if (!m_cancelled && cancelled && cancelled())
        m_cancelled = true;
    return m_cancelled;
}

bool CPayrollExportRun::Export(CDatabase& db, const Progress& progress, const Cancelled& cancelled)
{
    m_new = m_updated = m_left = m_deleted = 0;
    m_paid = m_withoutFields = 0;
    m_noLines = false;
    m_cancelled = false;
    m_nameWritten = false;
    m_error.clear();
    m_overtaken.clear();
    m_leftBehind.clear();
    // Written whole beside the chosen file, which it replaces only once the database has
    // committed what the export sent: a refused commit leaves the file as it was.
    CSavedFile file(m_criteria.path, CSavedFile::Staged);
    bool ok = false;
    try {
        if (!db.BeginTrans())
            m_error = db.BeginRefusal().isEmpty() ? QStringLiteral("The database did not begin the export's changes.")
                                                  : db.BeginRefusal();
        else if (Run(db, file, progress, cancelled)) {
            // The last moment a Cancel takes everything back: past the commit the lines are
            // recorded as sent, and the file takes its name.
            PauseBeforeWrite();
            const bool lines = m_new + m_updated + m_left + m_deleted > 0;
            // Another program may have changed the written copy since it was staged.
            if (lines && WaitForEarlierExports(file, cancelled) && !file.StillStaged())
                throw PayFileError(
                    file.Failure(QStringLiteral("The payroll file could not be written.")).toStdString());
            if (lines && m_error.isEmpty() && !file.NameAsOpened())
                m_nameWritten = true;
            // Between the name's last check and the commit: no other file may take the name
            // from here to this one's rename.
            PauseBeforeWrite();
            ok = m_error.isEmpty() && !m_nameWritten && !Stop(cancelled) && db.CommitTrans();
        }
        if (!ok && m_error.isEmpty())
            m_error = QStringLiteral("The database did not keep the export's changes.");
    } catch (const CDBException& e) {
        ok = false;
        m_error = e.m_strError;
    } catch (const PayFileError& e) {
        ok = false;
        m_error = QString::fromUtf8(e.what());
    }
    if (!ok) {
        if (db.InTransaction())
            db.Rollback();
        file.Cancel();
        const QString name = QDir::toNativeSeparators(m_criteria.path);
        if (m_cancelled)
            m_error = QStringLiteral("The payroll export was cancelled: nothing was recorded as sent.");
        else if (m_nameWritten && !m_overtaken.isEmpty())
            m_error = QStringLiteral("The payroll export was not recorded as sent: while it waited, another "
                                     "export (or another program) wrote %1, and this export replaces only the "
                                     "file that was there when it began.\n\nNothing was sent, and %1 was left as "
                                     "the other export wrote it. Export again to send these changes; the file "
                                     "then under that name is the one it replaces.")
                          .arg(name);
        else if (m_nameWritten)
            // No earlier export is recorded for the name: a user's program (or an export begun
            // meanwhile) wrote the file, and the user is not to be told an export did.
            m_error = QStringLiteral("The payroll export was not recorded as sent: while it ran, another program "
                                     "(or another export) wrote %1, and this export replaces only the file that "
                                     "was there when it began.\n\nNothing was sent, and %1 was left as it now "
                                     "is. Export again to send these changes; the file then under that name is "
                                     "the one it replaces.")
                          .arg(name);
        else if (!m_noLines)
            m_error = QStringLiteral("The payroll export failed: nothing was recorded as sent, and %1 was left as "
                                     "it was.\n\n")
                          .arg(name) +
                      m_error;
        m_new = m_updated = m_left = m_deleted = 0;
        return false;
    }
    if (m_new + m_updated + m_left + m_deleted == 0)
        return true;
    if (m_afterRecording)
        m_afterRecording();
    if (!file.Commit()) {
        // The database has recorded the lines as sent: the whole file is where it was written.
        m_error = QStringLiteral("The export was recorded as sent, but the payroll file could not take its name.\n\n"
                                 "%1\n\nThe whole file is %2: give it that name before the payroll reads it.")
                      .arg(file.Reason(), QDir::toNativeSeparators(file.StagedPath()));
        return false;
    }
    // Should the database refuse this, the record names a file no longer there, and is
    // never offered.
    if (!file.StagedPath().isEmpty())
        PayrollExportFiles::Forget(db, file.StagedPath());
    // An earlier export's file its own export gave the name is gone; one still here waited for
    // a rename that never came (its writer ended, WaitForEarlierExports).
    for (const QString& earlier : m_overtaken)
        if (QFileInfo::exists(earlier))
            m_leftBehind << earlier;
    return true;
}

bool CPayrollExportRun::WaitForEarlierExports(CSavedFile& file, const Cancelled& cancelled)
{
    // An earlier export, committed before this one, may still be renaming its file (a program
    // stopped there, a slow share), or a user be giving the name a file an earlier export
    // left: this one commits only once that is done, and then only if the name still holds
    // what it held when this one began. The earlier files are then held to its own rename, so
    // that a user's Yes to one of them cannot come between its last check and that rename; a
    // Yes that claimed one first is waited for in turn.
    const auto stop = [this, &cancelled] { return Stop(cancelled); };
    for (;;) {
        for (const QString& earlier : m_overtaken) {
            if (m_whileWaiting && CSavedFile::WriterHolds(earlier))
                m_whileWaiting(QStringLiteral("Waiting for an earlier export to %1 to give its own file that "
                                              "name; nothing of this export is recorded as sent yet.")
                                   .arg(QDir::toNativeSeparators(m_criteria.path)));
            if (CSavedFile::WaitForWriter(earlier, stop))
                continue;
            if (!m_cancelled)
                m_error = QStringLiteral("The program ended while the export waited for an earlier export to %1 "
                                         "to give its own file that name.")
                              .arg(QDir::toNativeSeparators(m_criteria.path));
            return false;
        }
        if (file.HoldEarlier(m_overtaken))
            return true;
    }
}

// What one export reads and keeps while it runs.
struct PayrollExportPass
{
    explicit PayrollExportPass(CDatabase& database) : db(database), writes(database), batches(writes) {}

    void Read(const QString& sql, const std::vector<QVariant>& values, int n,
              const std::function<void(const PayRow&)>& row)
    {
        writes.Query(sql, values, n, row);
    }

    CDatabase& db;
    CPayrollStatements writes;
    PayRowBatches batches;
    // The columns each table is read with: its keys first, then what the profile names.
    std::array<QStringList, 4> columns{
        QStringList{QStringLiteral("empid"), QStringLiteral("dateemploy"), QStringLiteral("left")},
        QStringList{QStringLiteral("empid")},
        QStringList{QStringLiteral("empid"), QStringLiteral("datefrom"), QStringLiteral("period")},
        QStringList{QStringLiteral("empid"), QStringLiteral("datefrom")}};
    QHash<QChar, std::vector<PayExportField>> lines; // by line letter
    QString today;
    std::vector<PayRow> employees;
    QHash<long, QString> employed; // employment day by id
    QHash<long, PayRow> pay;       // the current rows
    QHash<long, PayRow> jobs;
    QHash<long, PayRow> current2;
    std::array<QHash<long, PayRow>, 4> snapshot; // what the last exports sent, newest row
    QSet<long> known;
    std::array<std::optional<PayRow>, 4> blank;
    CSavedFile* file = nullptr;
};

namespace {

void PayWriteLine(PayrollExportPass& pass, const QString& line)
{
    if (!pass.file->Write(line.toUtf8() + "\r\n"))
        throw PayFileError(pass.file->Failure(QStringLiteral("The payroll file could not be written.")).toStdString());
}

// A snapshot row's keys as they are stored: the id, the start date and (of a pay row) the
// frequency.
std::vector<QVariant> PayKeyValues(int t, const PayRow& keys)
{
    std::vector<QVariant> values{QVariant(keys[0].toLongLong())};
    for (int k = 1; k < keys.size(); ++k)
        values.push_back(t == kPayPay && k == 2 ? QVariant(keys[k])
                         : keys[k].isEmpty()    ? QVariant()
                                                : QVariant(keys[k].left(19)));
    return values;
}

PayRow PayBlankRow(PayrollExportPass& pass, int t, const PayRow& keys)
{
    // What a new snapshot row holds besides its keys (the columns' defaults), read back from
    // one made and undone: a first look compares against it, and only an employee whose line
    // is written is recorded.
    if (pass.blank[t])
        return *pass.blank[t];
    static const QString savepoint = QStringLiteral("payroll_blank_row");
    const QString table = QLatin1String(kPaySnapshots[t]);
    const QStringList names = pass.columns[t].mid(0, keys.size());
    const std::vector<QVariant> values = PayKeyValues(t, keys);
    PayRow row;
    pass.db.Savepoint(savepoint);
    PaySnapshotWrite(pass.writes,
                     QStringLiteral("INSERT INTO [%1] ([%2]) VALUES (%3)")
                         .arg(table, names.join(QStringLiteral("], [")),
                              QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                     values);
    pass.Read(QStringLiteral("SELECT %1 FROM [%2] WHERE [%2].[empid] = ?")
                  .arg(PayColumnList(table, pass.columns[t]), table),
              {values[0]}, int(pass.columns[t].size()), [&row](const PayRow& r) { row = r; });
    pass.db.RollbackToSavepoint(savepoint);
    pass.blank[t] = row;
    return row;
}

void PayAddSnapshotRow(PayrollExportPass& pass, int t, const PayRow& keys,
                       const std::vector<PayChange>& changes)
{
    // The keys (with the current pay row's frequency) and, in the same insert, each exported
    // value that differs from what a new row holds; many rows to an insert.
    QStringList names = pass.columns[t].mid(0, keys.size());
    std::vector<QVariant> values = PayKeyValues(t, keys);
    for (const auto& [position, value] : PayFirstOfEach(changes)) {
        names << pass.columns[t][position];
        values.push_back(value);
    }
    pass.batches.Add(QLatin1String(kPaySnapshots[t]), names, values);
}

void PayUpdateSnapshotRow(PayrollExportPass& pass, int t, long id, const PayRow& sent,
                          const std::vector<PayChange>& changes)
{
    const QString table = QLatin1String(kPaySnapshots[t]);
    QStringList sets;
    std::vector<QVariant> values;
    for (const auto& [position, value] : PayFirstOfEach(changes)) {
        sets << QStringLiteral("[%1] = ?").arg(pass.columns[t][position]);
        values.push_back(value);
    }
    QString sql = QStringLiteral("UPDATE [%1] SET %2 WHERE [%1].[empid] = ?")
                      .arg(table, sets.join(QStringLiteral(", ")));
    values.emplace_back(qlonglong(id));
    if (t == kPayPay || t == kPayJob) {
        sql += QStringLiteral(" AND [%1].[datefrom] = ?").arg(table);
        values.emplace_back(sent[1].left(19));
    }
    PaySnapshotWrite(pass.writes, sql, values);
}

} // namespace

bool CPayrollExportRun::Run(CDatabase& db, CSavedFile& file, const Progress& progress,
                            const Cancelled& cancelled)
{
    PayrollExportPass pass(db);
    pass.today = m_criteria.today.toString(QStringLiteral("yyyy-MM-dd"));
    if (!ReadProfile(pass))
        return false;
    if (!file.Open())
        throw PayFileError(file.Failure(QStringLiteral("Cannot open export destination file.")).toStdString());
    pass.file = &file;
    // Another export under way meanwhile sends what it read; this one reads after it ends.
    HoldPayrollSnapshot(db);
    ReadEmployees(pass);
    ReadSnapshot(pass);
    ExportDeleted(pass);
    // One line per employee whose exported values changed (every one for "All").
    const int total = int(pass.employees.size());
    int done = 0;
    for (const PayRow& e : pass.employees) {
        // A Cancel is seen at every employee; the progress is said now and then.
        if (Stop(cancelled))
            return false;
        if (++done % 200 == 0 && progress)
            progress(done, total);
        ExportEmployee(pass, e);
    }
    pass.batches.Flush();
    // Committed with what it sends: a file left hidden by an end before it took its name is
    // then known for the file of a completed export.
    if (m_new + m_updated + m_left + m_deleted > 0 && !file.StagedPath().isEmpty())
        m_overtaken = PayrollExportFiles::Record(db, file.StagedPath(), m_criteria.path);
    if (progress)
        progress(total, total);
    // An export that sends nothing leaves the chosen file as it was, as a failed one does.
    if (m_new + m_updated + m_left + m_deleted == 0) {
        file.Cancel();
        return true;
    }
    if (!file.Stage())
        throw PayFileError(file.Failure(QStringLiteral("The payroll file could not be written.")).toStdString());
    return true;
}

bool CPayrollExportRun::ReadProfile(PayrollExportPass& pass)
{
    const QString& profile = m_criteria.profile;
    pass.Read(
        QStringLiteral(
            "SELECT [v-ProfileHeader].[Frequency] FROM [v-ProfileHeader] WHERE [v-ProfileHeader].[Name] = ?"),
        {profile}, 1, [this](const PayRow& r) { m_frequency = r[0]; });
    bool anyLine = false;
    pass.Read(QStringLiteral(
                  "SELECT [v-ProfileLines].[Category], [v-ProfileLines].[Field] FROM [v-ProfileLines] WHERE "
                  "[v-ProfileLines].[Name] = ? ORDER BY [v-ProfileLines].[Order]"),
              {profile}, 2, [&](const PayRow& r) {
                  anyLine = true;
                  const QChar category = r[0].isEmpty() ? QChar() : r[0].at(0).toUpper();
                  PayExportField field;
                  QString column;
                  if (SplitPayrollField(r[1], field.table, column)) {
                      QStringList& read = pass.columns[field.table];
                      int at = -1;
                      for (int i = 0; i < read.size(); ++i)
                          if (read[i].compare(column, Qt::CaseInsensitive) == 0)
                              at = i;
                      if (at < 0) {
                          at = int(read.size());
                          read << column;
                      }
                      field.position = at;
                  } else {
                      field.table = -1;
                  }
                  pass.lines[category].push_back(field);
              });
    if (!anyLine) {
        m_noLines = true;
        m_error = QStringLiteral("No data to export for this profile");
        return false;
    }
    const auto& tables = PayrollFieldTables();
    std::array<std::vector<PayrollValueKind>, 4> kinds;
    for (int t = 0; t < 4; ++t)
        for (const QString& column : pass.columns[t])
            kinds[t].push_back(PayrollKindOf(pass.db.columnType(tables[t].table, column)));
    for (auto it = pass.lines.begin(); it != pass.lines.end(); ++it)
        for (PayExportField& field : it.value())
            if (field.table >= 0)
                field.kind = kinds[field.table][field.position];
    return true;
}

void CPayrollExportRun::ReadEmployees(PayrollExportPass& pass)
{
    // The employees in the payroll and their current pay and job rows.
    const bool future = m_criteria.futureStarters;
    const QString& today = pass.today;
    const QString payrollCondition =
        QStringLiteral("[Employee].[IncludeInPayroll] = TRUE") +
        (future ? QString() : QStringLiteral(" AND [Employee].[dateemploy] <= #%1#").arg(today));
    pass.Read(QStringLiteral("SELECT %1 FROM [Employee] WHERE %2 ORDER BY [Employee].[empid]")
                  .arg(PayColumnList(QStringLiteral("Employee"), pass.columns[kPayEmp]), payrollCondition),
              {}, int(pass.columns[kPayEmp].size()),
              [&pass](const PayRow& r) { pass.employees.push_back(r); });
    for (const PayRow& e : pass.employees)
        pass.employed.insert(e[0].toLong(), PayDay(e[1]));
    const auto history = [&](int t, const QString& table,
                             const std::function<bool(const QString& from, long id)>& current) {
        QHash<long, PayRow> rows;
        pass.Read(
            QStringLiteral(
                "SELECT %1 FROM [%2] INNER JOIN [Employee] ON [%2].[empid] = [Employee].[empid] WHERE %3 "
                "AND [%2].[datefrom] >= [Employee].[dateemploy] ORDER BY [%2].[empid], [%2].[datefrom] DESC")
                .arg(PayColumnList(table, pass.columns[t]), table, payrollCondition),
            {}, int(pass.columns[t].size()), [&](const PayRow& r) {
                const long id = r[0].toLong();
                if (!rows.contains(id) && current(PayDay(r[1]), id))
                    rows.insert(id, r);
            });
        return rows;
    };
    const auto startsFuture = [&](long id) { return future && pass.employed.value(id) > today; };
    pass.pay = history(kPayPay, QStringLiteral("e-payhist"), [&](const QString& from, long id) {
        return from <= today || (startsFuture(id) && from == pass.employed.value(id));
    });
    pass.jobs = history(kPayJob, QStringLiteral("e-jobs"), [&](const QString& from, long id) {
        return from <= today ||
               (startsFuture(id) && (from == pass.employed.value(id) ||
                                     (pass.pay.contains(id) && from == PayDay(pass.pay[id][1]))));
    });
}

void CPayrollExportRun::ReadSnapshot(PayrollExportPass& pass)
{
    // What the last exports sent, newest row first; an employee without a row there is
    // looked at for the first time.
    for (int t = 0; t < 4; ++t) {
        const QString table = QLatin1String(kPaySnapshots[t]);
        const bool dated = t == kPayPay || t == kPayJob;
        pass.Read(QStringLiteral("SELECT %1 FROM [%2] ORDER BY [%2].[empid]%3")
                      .arg(PayColumnList(table, pass.columns[t]), table,
                           dated ? QStringLiteral(", [%1].[datefrom] DESC").arg(table) : QString()),
                  {}, int(pass.columns[t].size()), [&pass, t](const PayRow& r) {
                      const long id = r[0].toLong();
                      if (!pass.snapshot[t].contains(id))
                          pass.snapshot[t].insert(id, r);
                  });
    }
    pass.known = QSet<long>(pass.snapshot[kPayEmp].keyBegin(), pass.snapshot[kPayEmp].keyEnd());
    pass.Read(QStringLiteral("SELECT %1 FROM [Employee2]")
                  .arg(PayColumnList(QStringLiteral("Employee2"), pass.columns[kPayEmp2])),
              {}, int(pass.columns[kPayEmp2].size()),
              [&pass](const PayRow& r) { pass.current2.insert(r[0].toLong(), r); });
}

void CPayrollExportRun::ExportDeleted(PayrollExportPass& pass)
{
    // Deleted employees: their line comes from the snapshot, which then lets them go.
    const std::vector<PayExportField>& deletedLines = pass.lines.value(u'D');
    if (deletedLines.empty())
        return;
    auto& snapshot = pass.snapshot;
    QList<long> gone;
    for (auto it = snapshot[kPayEmp].cbegin(); it != snapshot[kPayEmp].cend(); ++it)
        if (!pass.employed.contains(it.key()))
            gone << it.key();
    if (gone.isEmpty())
        return;
    std::sort(gone.begin(), gone.end());
    // Employees still on file but outside the payroll, or not yet started, are not gone.
    QSet<long> onFile;
    pass.Read(QStringLiteral("SELECT [Employee].[empid] FROM [Employee]"), {}, 1,
              [&onFile](const PayRow& r) { onFile.insert(r[0].toLong()); });
    const QString& q = m_criteria.qualifier;
    for (long id : gone) {
        if (onFile.contains(id))
            continue;
        const PayRow& person = snapshot[kPayEmp][id];
        if (!m_criteria.futureStarters && PayDay(person[1]) > pass.today && !PayDay(person[1]).isEmpty())
            continue;
        if (!snapshot[kPayPay].contains(id) || snapshot[kPayPay][id][2] != m_frequency)
            continue;
        QString line = PayLineStart(q, u'D');
        for (const PayExportField& field : deletedLines) {
            if (field.table >= 0 && snapshot[field.table].contains(id))
                AppendPayrollValue(line, snapshot[field.table][id][field.position], field.kind, q);
            line += QLatin1Char(',');
        }
        line.chop(1);
        PayWriteLine(pass, line);
        ++m_deleted;
        CPayrollStatements& writes = pass.writes;
        if (snapshot[kPayJob].contains(id))
            PaySnapshotWrite(writes,
                             QStringLiteral("DELETE FROM [PIE-Jobs] WHERE [PIE-Jobs].[empid] = ? AND "
                                            "[PIE-Jobs].[datefrom] = ?"),
                             {qlonglong(id), snapshot[kPayJob][id][1].left(19)});
        PaySnapshotWrite(writes,
                         QStringLiteral("DELETE FROM [PIE-PayHist] WHERE [PIE-PayHist].[empid] = ? AND "
                                        "[PIE-PayHist].[datefrom] = ?"),
                         {qlonglong(id), snapshot[kPayPay][id][1].left(19)});
        PaySnapshotWrite(writes, QStringLiteral("DELETE FROM [PIEmployee] WHERE [PIEmployee].[empid] = ?"),
                         {qlonglong(id)});
        PaySnapshotWrite(writes, QStringLiteral("DELETE FROM [PIEmployee2] WHERE [PIEmployee2].[empid] = ?"),
                         {qlonglong(id)});
    }
}

void CPayrollExportRun::ExportEmployee(PayrollExportPass& pass, const PayRow& e)
{
    const long id = e[0].toLong();
    if (!pass.pay.contains(id) || pass.pay[id][2] != m_frequency)
        return;
    ++m_paid;
    const bool left = PayrollValueText(e[2], PayrollValueKind::Bit) == QLatin1String("Y");
    const QChar letter = left ? u'L' : pass.known.contains(id) ? u'U' : u'N';
    const std::vector<PayExportField>& fields = pass.lines.value(letter);
    if (fields.empty()) {
        ++m_withoutFields;
        return;
    }
    const bool hasJob = pass.jobs.contains(id);
    const std::array<const PayRow*, 4> now{&e, PayFind(pass.current2, id), PayFind(pass.pay, id),
                                           hasJob ? PayFind(pass.jobs, id) : nullptr};
    const std::array<PayRow, 4> keys{PayRow{e[0], e[1]}, PayRow{e[0]},
                                     PayRow{e[0], (*now[kPayPay])[1], m_frequency},
                                     hasJob ? PayRow{e[0], (*now[kPayJob])[1]} : PayRow()};
    // A table without a snapshot row compares with a new row's values and gets one.
    std::array<const PayRow*, 4> sent{};
    std::array<PayRow, 4> fresh;
    std::array<bool, 4> adding{};
    for (int t = 0; t < 4; ++t) {
        sent[t] = PayFind(pass.snapshot[t], id);
        if (sent[t] || (t == kPayJob && !hasJob))
            continue;
        fresh[t] = PayBlankRow(pass, t, keys[t]);
        for (int k = 0; k < keys[t].size(); ++k)
            fresh[t][k] = keys[t][k];
        sent[t] = &fresh[t];
        adding[t] = true;
    }
    const QString& q = m_criteria.qualifier;
    std::array<std::vector<PayChange>, 4> changes;
    bool changed = !m_criteria.changesOnly;
    QString line = PayLineStart(q, letter);
    for (const PayExportField& field : fields) {
        if (field.table >= 0 && now[field.table]) {
            const QString& value = (*now[field.table])[field.position];
            const QString text = PayrollValueText(value, field.kind);
            if (sent[field.table] &&
                text != PayrollValueText((*sent[field.table])[field.position], field.kind)) {
                changed = true;
                changes[field.table].emplace_back(field.position, PayStoredValue(value, text, field.kind));
            }
            AppendPayrollText(line, text, field.kind, q);
        }
        line += QLatin1Char(',');
    }
    // An employee without a line is not recorded as sent: the next export looks at him again.
    if (!changed)
        return;
    line.chop(1);
    PayWriteLine(pass, line);
    if (letter == u'N')
        ++m_new;
    else if (letter == u'U')
        ++m_updated;
    else
        ++m_left;
    for (int t = 0; t < 4; ++t) {
        if (adding[t])
            PayAddSnapshotRow(pass, t, keys[t], changes[t]);
        else if (!changes[t].empty() && sent[t])
            PayUpdateSnapshotRow(pass, t, id, *sent[t], changes[t]);
    }
}

QString CPayrollExportRun::NothingExported() const
{
    if (m_new + m_updated + m_left + m_deleted > 0)
        return QString();
    QString why;
    if (m_paid == 0)
        why = QStringLiteral("no employee in the payroll is paid %1.").arg(m_frequency);
    else if (m_withoutFields == m_paid)
        why = QStringLiteral("the profile has no fields for the kind of line (new, updated or left) its "
                             "employees need.");
    else
        why = QStringLiteral("nothing the profile sends has changed since the last export.");
    return QStringLiteral("No employee was exported: ") + why;
}

void CPayrollExportRun::WriteReport(CReportFile& file, const CReportFonts& fonts,
                                    const QString& organisation) const
{
    (void)fonts;
    QString text = QStringLiteral("#T#") + CReportFile::SafeCell(organisation) + QStringLiteral("\n");
    text += QStringLiteral("#T#Payroll Export Audit - ") +
            (m_criteria.changesOnly ? QStringLiteral("Changed") : QStringLiteral("All")) +
            QStringLiteral(" Records\n\n");
    text += QStringLiteral("#E#Profile: ") + CReportFile::SafeCell(m_criteria.profile) + QStringLiteral("\n");
    text +=
        QStringLiteral("#E#Payment Frequency: ") + CReportFile::SafeCell(m_frequency) + QStringLiteral("\n");
    text += QStringLiteral("#E#Report Date: ") + m_criteria.today.toString(QStringLiteral("dd/MM/yyyy")) +
            QStringLiteral("\n");
    if (m_criteria.futureStarters)
        text += QStringLiteral("#E#Including Future Starters\n");
    text += QStringLiteral("\n\n#C#New Employees         ,Updated Employees     ,Employees Left        "
                           ",Deleted Employees     ,\n");
    text += QStringLiteral("#L#~%1|~%2|~%3|~%4|\n\n").arg(m_new).arg(m_updated).arg(m_left).arg(m_deleted);
    // A line of its own across the page: the label and its count as one text, which a fifth of
    // the page (a pair's label) would cut.
    text += QStringLiteral("#E#Employees Exported: %1\n").arg(m_new + m_updated + m_left + m_deleted);
    file.WriteReportLine(text);
}
