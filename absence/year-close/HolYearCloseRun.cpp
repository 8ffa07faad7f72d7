#include "HolYearCloseRun.h"

#include "CodeReferences.h"
#include "DBException.h"
#include "Database.h"
#include "DateFunctions.h"
#include "EmployeeHold.h"
#include "GlobalChangeTransaction.h"
#include "HolidayYears.h"
#include "OdbcStatement.h"
#include "ReportFile.h"
#include "ReportFonts.h"
#include "SavePause.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QVariant>

#include <algorithm>
#include <utility>

namespace {

// Every so many rows the progress is told.
constexpr int kProgressRows = 250;

// The leading year-month-day of a date as the driver gives it: dates compare as these texts.
QString dayOf(const QString& stored)
{
    return stored.left(10);
}

// Runs a query with the profile and year names as parameters and hands each row over.
void query(CDatabase& db, const QString& sql, const std::vector<QVariant>& values,
           const std::function<void(OdbcStatement&)>& row)
{
    OdbcStatement st(db);
    st.prepare(db.rewrite(sql));
    st.bindParameters(values);
    st.execute();
    while (st.fetch())
        row(st);
}

long idOf(OdbcStatement& st, int column)
{
    return st.getText(SQLUSMALLINT(column)).toLong();
}

double numberOf(OdbcStatement& st, int column)
{
    return st.getText(SQLUSMALLINT(column)).toDouble();
}

QString amount(double value)
{
    return QString::asprintf("%0.2f", value);
}

} // namespace

CHolYearCloseRun::CHolYearCloseRun(HolYearCloseCriteria criteria) : m_criteria(std::move(criteria)) {}

bool CHolYearCloseRun::Personal() const
{
    return IsPersonalHolidayProfile(m_criteria.profile);
}

bool CHolYearCloseRun::Compute(CDatabase& db, const Progress& progress, const Cancelled& cancelled)
{
    m_cancelled = false;
    return WorkOut(db, progress, cancelled, false);
}

bool CHolYearCloseRun::Stop(const Cancelled& cancelled)
{
    if (!m_cancelled && cancelled && cancelled()) {
        m_cancelled = true;
        m_error = QStringLiteral("The holiday year close was cancelled.");
    }
    return m_cancelled;
}

void CHolYearCloseRun::ReadNextYear(CDatabase& db)
{
    m_nextYear.clear();
    m_nextStart.clear();
    if (Personal())
        return;
    query(db,
          QStringLiteral("SELECT [v-holyear].[YearNo], [v-holyear].[StartDate] FROM [v-holyear] WHERE "
                         "[v-holyear].[Profile] = ? AND [v-holyear].[StartDate] > %1 ORDER BY [v-holyear].[StartDate] ASC")
              .arg(StoredDateToSql(m_criteria.end)),
          {m_criteria.profile}, [this](OdbcStatement& st) {
              if (m_nextYear.isEmpty()) {
                  m_nextYear = st.getText(1);
                  m_nextStart = dayOf(st.getText(2));
              }
          });
}

bool CHolYearCloseRun::WorkOut(CDatabase& db, const Progress& progress, const Cancelled& cancelled, bool closing,
                               const std::vector<long>& employees)
{
    m_lines.clear();
    m_error.clear();
    const bool personal = Personal();
    const QString& profile = m_criteria.profile;
    // A batch's employees only: the reads take the range of their ids, each condition on the
    // table's own [empid] (a list of them made each statement slower to send than its rows),
    // and only their years are worked out. The next company year is the one the whole run read.
    const QSet<long> batch(employees.begin(), employees.end());
    const auto of = [&employees](const QString& table) {
        return employees.empty() ? QString()
                                 : QStringLiteral(" AND [%1].[empid] BETWEEN %2 AND %3")
                                       .arg(table)
                                       .arg(employees.front())
                                       .arg(employees.back());
    };
    try {
        if (employees.empty())
            ReadNextYear(db);

        // The first days of each employee's open years, of every profile: a year that
        // starts before the one being closed must be closed first.
        QHash<long, std::vector<QString>> openStarts;
        const auto addStart = [&openStarts](OdbcStatement& st) {
            const QString start = dayOf(st.getText(2));
            if (!start.isEmpty())
                openStarts[idOf(st, 1)].push_back(start);
        };
        query(db,
              QStringLiteral("SELECT [e-holyear].[empid], [e-holyear].[StartDate] FROM [e-holyear] WHERE "
                             "[e-holyear].[Open] = TRUE AND [e-holyear].[StartDate] IS NOT NULL") +
                  of(QStringLiteral("e-holyear")),
              {}, addStart);
        query(db,
              QStringLiteral("SELECT [e-holyear].[empid], [v-holyear].[StartDate] FROM [e-holyear] INNER JOIN "
                             "[v-holyear] ON ([e-holyear].[YearNo] = [v-holyear].[YearNo]) AND ([e-holyear].[Profile] "
                             "= [v-holyear].[Profile]) WHERE [e-holyear].[Open] = TRUE") +
                  of(QStringLiteral("e-holyear")),
              {}, addStart);

        // The days taken in each year of the profile.
        QHash<QPair<long, QString>, double> taken;
        std::vector<QVariant> takenValues{profile};
        QString takenSql = QStringLiteral("SELECT [e-hols].[empid], [e-hols].[YearNo], SUM([e-hols].[Taken]) FROM "
                                          "[e-hols] WHERE [e-hols].[Profile] = ?") +
                           of(QStringLiteral("e-hols"));
        if (!personal) {
            takenSql += QStringLiteral(" AND [e-hols].[YearNo] = ?");
            takenValues.emplace_back(m_criteria.year);
        }
        query(db, takenSql + QStringLiteral(" GROUP BY [e-hols].[empid], [e-hols].[YearNo]"), takenValues,
              [&taken](OdbcStatement& st) { taken.insert({idOf(st, 1), st.getText(2)}, numberOf(st, 3)); });

        // Who has a row for the next year already, and who will have left before it starts.
        QSet<long> hasNext;
        QSet<long> nextOpen;
        QSet<long> goneBeforeNext;
        if (!m_nextYear.isEmpty()) {
            query(db,
                  QStringLiteral("SELECT [e-holyear].[empid] FROM [e-holyear] WHERE [e-holyear].[Profile] = ? AND "
                                 "[e-holyear].[YearNo] = ?") +
                      of(QStringLiteral("e-holyear")),
                  {profile, m_nextYear}, [&hasNext](OdbcStatement& st) { hasNext.insert(idOf(st, 1)); });
            query(db,
                  QStringLiteral("SELECT [e-holyear].[empid] FROM [e-holyear] WHERE [e-holyear].[Profile] = ? AND "
                                 "[e-holyear].[YearNo] = ? AND [e-holyear].[Open] = TRUE") +
                      of(QStringLiteral("e-holyear")),
                  {profile, m_nextYear}, [&nextOpen](OdbcStatement& st) { nextOpen.insert(idOf(st, 1)); });
            query(db,
                  QStringLiteral("SELECT [Employee].[empid] FROM [Employee] WHERE [Employee].[left] = TRUE AND "
                                 "[Employee].[dateleft] < %1")
                          .arg(StoredDateToSql(m_nextStart + QStringLiteral(" 00:00:00"))) +
                      of(QStringLiteral("Employee")),
                  {}, [&goneBeforeNext](OdbcStatement& st) { goneBeforeNext.insert(idOf(st, 1)); });
        }

        // The years to close, each with its employee (leavers too, whoever may see them).
        const QString columns =
            QStringLiteral("SELECT [e-holyear].[empid], [e-holyear].[YearNo], [e-holyear].[Entitlement], "
                           "[e-holyear].[PrevYear], [e-holyear].[StartDate], [Employee].[Surname], "
                           "[Employee].[Firstname], [Employee].[holdays] FROM [e-holyear] LEFT JOIN [Employee] ON "
                           "[Employee].[empid] = [e-holyear].[empid] WHERE [e-holyear].[Profile] = ?") +
            of(QStringLiteral("e-holyear")) + QStringLiteral(" AND ");
        struct Row
        {
            HolYearCloseLine line;
            QString start;
        };
        std::vector<Row> rows;
        const auto addRow = [&rows, &batch](OdbcStatement& st) {
            Row row;
            row.line.empid = idOf(st, 1);
            if (!batch.isEmpty() && !batch.contains(row.line.empid))
                return;
            row.line.yearNo = st.getText(2);
            row.line.entitlement = numberOf(st, 3) + numberOf(st, 4);
            row.start = dayOf(st.getText(5));
            row.line.surname = st.getText(6);
            row.line.firstname = st.getText(7);
            row.line.holidayDays = numberOf(st, 8);
            rows.push_back(std::move(row));
        };
        if (personal)
            query(db,
                  columns + QStringLiteral("[e-holyear].[EndDate] >= %1 AND [e-holyear].[EndDate] <= %2 ORDER BY "
                                           "[e-holyear].[empid], [e-holyear].[StartDate]")
                                .arg(StoredDateToSql(m_criteria.start), StoredDateToSql(m_criteria.end)),
                  {profile}, addRow);
        else
            query(db,
                  columns + QStringLiteral("[e-holyear].[YearNo] = ? AND [e-holyear].[Open] = TRUE ORDER BY "
                                           "[e-holyear].[empid]"),
                  {profile, m_criteria.year}, addRow);

        const QString companyStart = dayOf(m_criteria.start);
        const int total = int(rows.size());
        for (int index = 0; index < total; ++index) {
            // A Cancel is seen at every row; the progress is said now and then.
            if (Stop(cancelled)) {
                m_lines.clear();
                return false;
            }
            Row& row = rows[size_t(index)];
            HolYearCloseLine& line = row.line;
            const QString yearStart = personal ? row.start : companyStart;
            std::vector<QString>& starts = openStarts[line.empid];
            if (std::any_of(starts.begin(), starts.end(), [&](const QString& s) { return s < yearStart; }))
                continue;
            line.taken = taken.value({line.empid, personal ? line.yearNo : m_criteria.year});
            line.carried = line.entitlement - line.taken;
            if (m_criteria.limitCarry && line.carried > m_criteria.maximum)
                line.carried = m_criteria.maximum;
            // The audit is the close's only record: it shows what is stored. A leaver gone
            // before the next year is given no days in it, so his days left are lost; days
            // taken beyond the entitlement are carried (as a debt), never lost below nought.
            const bool gone = goneBeforeNext.contains(line.empid);
            if (gone)
                line.carried = 0;
            line.lost = std::max(0.0, line.entitlement - line.taken - line.carried);
            line.newRecord = !m_nextYear.isEmpty() && !hasNext.contains(line.empid) && !gone;
            // An existing open next year gets the days, as the year dialog's close gives
            // them; a closed one keeps what it has, and so does a leaver's who left before
            // it starts.
            line.broughtForwardSet = nextOpen.contains(line.empid) && !gone;
            // Closing this year lets the employee's next one in the period be closed too.
            if (auto open = std::find(starts.begin(), starts.end(), yearStart); closing && open != starts.end())
                starts.erase(open);
            m_lines.push_back(std::move(line));
            if (index % kProgressRows == 0 && progress)
                progress(index, total);
        }
    } catch (const CDBException& e) {
        m_lines.clear();
        m_error = e.m_strError;
        return false;
    }
    return true;
}

bool CHolYearCloseRun::Close(CDatabase& db, const Progress& progress, const Cancelled& cancelled)
{
    m_error.clear();
    m_cancelled = false;
    m_stopped = false;
    m_lines.clear();
    // The run reads, holding nobody, the next company year and whom it may close, each
    // employee once in id order; each batch then reads its own employees' years under their
    // hold, works their close out and writes it, so his years are closed in one batch.
    std::vector<long> employees;
    try {
        ReadNextYear(db);
        const QString whom = QStringLiteral("SELECT DISTINCT [e-holyear].[empid] FROM [e-holyear] WHERE "
                                            "[e-holyear].[Profile] = ? AND ");
        const auto add = [&employees](OdbcStatement& st) { employees.push_back(idOf(st, 1)); };
        if (Personal())
            query(db,
                  whom + QStringLiteral("[e-holyear].[EndDate] >= %1 AND [e-holyear].[EndDate] <= %2 ORDER BY "
                                        "[e-holyear].[empid]")
                             .arg(StoredDateToSql(m_criteria.start), StoredDateToSql(m_criteria.end)),
                  {m_criteria.profile}, add);
        else
            query(db,
                  whom + QStringLiteral("[e-holyear].[YearNo] = ? AND [e-holyear].[Open] = TRUE ORDER BY "
                                        "[e-holyear].[empid]"),
                  {m_criteria.profile, m_criteria.year}, add);
    } catch (const CDBException& e) {
        m_error = e.m_strError;
        return false;
    }
    PauseBeforeWrite();
    std::vector<HolYearCloseLine> written;
    const size_t total = employees.size();
    size_t first = 0;
    size_t batch = kFirstBatch;
    while (first < total) {
        // A Cancel before a batch leaves the batches before it written.
        if (Stop(cancelled)) {
            m_stopped = !written.empty();
            m_lines = std::move(written);
            return false;
        }
        const size_t end = std::min(first + batch, total);
        const std::vector<long> ids(employees.begin() + std::ptrdiff_t(first), employees.begin() + std::ptrdiff_t(end));
        QElapsedTimer held;
        held.start();
        if (!RunGlobalChange(db, true, m_error, [&] { return WriteBatch(db, ids, cancelled); })) {
            // The batches before stay written: the audit lists the years they closed.
            m_stopped = !written.empty();
            m_lines = std::move(written);
            return false;
        }
        written.insert(written.end(), m_lines.begin(), m_lines.end());
        batch = NextBatchSize(batch, held.elapsed());
        first = end;
        if (progress)
            progress(int(first), int(total));
    }
    m_lines = std::move(written);
    return true;
}

bool CHolYearCloseRun::WriteBatch(CDatabase& db, const std::vector<long>& employees, const Cancelled& cancelled)
{
    // The batch's employees are held, in id order, before it reads them: another user's save
    // of one of his years (a next year added meanwhile) waits for the batch, or the batch
    // waits for it and then reads the year it added.
    QStringList ids;
    for (long empid : employees)
        ids << QString::number(empid);
    HoldEmployees(db, QStringLiteral("[Employee].[empid] IN (") + ids.join(QStringLiteral(", ")) + QLatin1Char(')'));
    // The profile the new years are given, found in its list and held until the commit: one
    // deleted meanwhile refuses the close in words.
    HoldCodesWritten(db, QStringLiteral("e-holyear"), {QStringLiteral("Profile")}, {m_criteria.profile});
    if (!WorkOut(db, {}, cancelled, true, employees))
        return false;
    OdbcStatement close(db);
    close.prepare(db.rewrite(QStringLiteral("UPDATE [e-holyear] SET [Open] = FALSE WHERE [empid] = ? AND "
                                            "[Profile] = ? AND [YearNo] = ?")));
    OdbcStatement add(db);
    add.prepare(db.rewrite(QStringLiteral("INSERT INTO [e-holyear] ([empid], [YearNo], [Entitlement], "
                                          "[PrevYear], [Profile], [Open]) VALUES (?, ?, ?, ?, ?, TRUE)")));
    OdbcStatement carry(db);
    carry.prepare(db.rewrite(QStringLiteral("UPDATE [e-holyear] SET [PrevYear] = ? WHERE [empid] = ? AND "
                                            "[Profile] = ? AND [YearNo] = ? AND [Open] = TRUE")));
    for (const HolYearCloseLine& line : m_lines) {
        // A Cancel takes the batch under way back.
        if (Stop(cancelled))
            return false;
        const QVariant empid = qlonglong(line.empid);
        if (line.newRecord) {
            add.bindParameters({empid, m_nextYear, line.holidayDays, line.carried, m_criteria.profile});
            add.execute();
        } else if (line.broughtForwardSet) {
            carry.bindParameters({line.carried, empid, m_criteria.profile, m_nextYear});
            carry.execute();
        }
        close.bindParameters({empid, m_criteria.profile, line.yearNo});
        close.execute();
    }
    return true;
}

void CHolYearCloseRun::WriteReport(CReportFile& file, const CReportFonts& fonts, const QString& organisation,
                                   bool closing) const
{
    const QString l1 = QStringLiteral("#T#") + CReportFile::SafeCell(organisation) + QStringLiteral("\n");
    const QString l2 = closing ? QStringLiteral("#T#Close Holiday Year Audit\n\n")
                               : QStringLiteral("#T#Close Holiday Year Report (No Changes Made)\n\n");
    QString criteria = QStringLiteral("#E#Profile: ") + CReportFile::SafeCell(m_criteria.profile) + QStringLiteral("\n");
    const QString from = StoredDateToDisplay(m_criteria.start);
    const QString to = StoredDateToDisplay(m_criteria.end);
    if (Personal()) {
        criteria += QStringLiteral("#E#Holiday Years Ending Between: ") + from + QStringLiteral(" and ") + to +
                    QStringLiteral("\n");
    } else {
        criteria += QStringLiteral("#E#Year: ") + CReportFile::SafeCell(m_criteria.year) + QStringLiteral("\n");
        criteria += QStringLiteral("#E#Start Date: ") + from + QStringLiteral("\n");
        criteria += QStringLiteral("#E#End Date: ") + to + QStringLiteral("\n");
    }
    const QString l7 = QStringLiteral("\n\n#C#") + QStringLiteral("Employee ID,") +
                       QStringLiteral("Employee Name").leftJustified(39) + QLatin1Char(',') +
                       QStringLiteral("Entitlement").leftJustified(16) + QLatin1Char(',') +
                       QStringLiteral("Days Taken").leftJustified(16) + QLatin1Char(',') +
                       QStringLiteral("Carried Forward").leftJustified(16) + QLatin1Char(',') +
                       QStringLiteral("Days Lost").leftJustified(16) + QLatin1Char(',') +
                       QStringLiteral("New Record Created,\n");
    file.WriteReportLine(l1 + l2 + criteria + l7);
    const int titles = 2 * fonts.m_nTitleHeight + 3 * fonts.m_nBodyHeight + fonts.m_nHeadingHeight;
    file.SetPosition(titles + int(criteria.count(QLatin1Char('\n'))) * fonts.m_nSectionHeight);
    file.SetRestart(l1 + l2 + l7, titles);

    double entitlement = 0;
    double taken = 0;
    double carried = 0;
    double lost = 0;
    for (const HolYearCloseLine& line : m_lines) {
        entitlement += line.entitlement;
        taken += line.taken;
        carried += line.carried;
        lost += line.lost;
        file.WriteRow(QStringLiteral("#L#~%1|").arg(line.empid) +
                          CReportFile::Text(CReportFile::SafeCell(line.surname + QLatin1Char(',') + line.firstname)) +
                          QStringLiteral("|~") + amount(line.entitlement) + QStringLiteral("|~") + amount(line.taken) +
                          QStringLiteral("|~") + amount(line.carried) + QStringLiteral("|~") + amount(line.lost) +
                          (line.newRecord ? QStringLiteral("|Yes|\n") : QStringLiteral("|No|\n")),
                      fonts.m_nBodyHeight, 4, false);
    }
    file.WriteRow(QStringLiteral("\n#O#|Grand Totals:|>") + amount(entitlement) + QStringLiteral("|>") +
                      amount(taken) + QStringLiteral("|>") + amount(carried) + QStringLiteral("|>") + amount(lost) +
                      QStringLiteral("||\n"),
                  fonts.m_nBodyHeight + fonts.m_nTotalsHeight, 4, false);
}
