#include "HolYearCloseRun.h"

#include "CodeReferences.h"
#include "DBException.h"
#include "Database.h"
#include "EmployeeHold.h"
#include "DateFunctions.h"
#include "HolidayYears.h"
#include "OdbcStatement.h"
#include "ReportFile.h"
#include "ReportFonts.h"
#include "SavePause.h"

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

bool CHolYearCloseRun::WorkOut(CDatabase& db, const Progress& progress, const Cancelled& cancelled, bool closing)
{
    m_lines.clear();
    m_nextYear.clear();
    m_nextStart.clear();
    m_error.clear();
    const bool personal = Personal();
    const QString& profile = m_criteria.profile;
    try {
        if (!personal)
            query(db,
                  QStringLiteral("SELECT [v-holyear].[YearNo], [v-holyear].[StartDate] FROM [v-holyear] WHERE "
                                 "[v-holyear].[Profile] = ? AND [v-holyear].[StartDate] > %1 ORDER BY "
                                 "[v-holyear].[StartDate] ASC")
                      .arg(StoredDateToSql(m_criteria.end)),
                  {profile}, [this](OdbcStatement& st) {
                      if (m_nextYear.isEmpty()) {
                          m_nextYear = st.getText(1);
                          m_nextStart = dayOf(st.getText(2));
                      }
                  });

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
                             "[e-holyear].[Open] = TRUE AND [e-holyear].[StartDate] IS NOT NULL"),
              {}, addStart);
        query(db,
              QStringLiteral("SELECT [e-holyear].[empid], [v-holyear].[StartDate] FROM [e-holyear] INNER JOIN "
                             "[v-holyear] ON ([e-holyear].[YearNo] = [v-holyear].[YearNo]) AND ([e-holyear].[Profile] "
                             "= [v-holyear].[Profile]) WHERE [e-holyear].[Open] = TRUE"),
              {}, addStart);

        // The days taken in each year of the profile.
        QHash<QPair<long, QString>, double> taken;
        std::vector<QVariant> takenValues{profile};
        QString takenSql = QStringLiteral("SELECT [e-hols].[empid], [e-hols].[YearNo], SUM([e-hols].[Taken]) FROM "
                                          "[e-hols] WHERE [e-hols].[Profile] = ?");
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
                                 "[e-holyear].[YearNo] = ?"),
                  {profile, m_nextYear}, [&hasNext](OdbcStatement& st) { hasNext.insert(idOf(st, 1)); });
            query(db,
                  QStringLiteral("SELECT [e-holyear].[empid] FROM [e-holyear] WHERE [e-holyear].[Profile] = ? AND "
                                 "[e-holyear].[YearNo] = ? AND [e-holyear].[Open] = TRUE"),
                  {profile, m_nextYear}, [&nextOpen](OdbcStatement& st) { nextOpen.insert(idOf(st, 1)); });
            query(db,
                  QStringLiteral("SELECT [Employee].[empid] FROM [Employee] WHERE [Employee].[left] = TRUE AND "
                                 "[Employee].[dateleft] < %1")
                      .arg(StoredDateToSql(m_nextStart + QStringLiteral(" 00:00:00"))),
                  {}, [&goneBeforeNext](OdbcStatement& st) { goneBeforeNext.insert(idOf(st, 1)); });
        }

        // The years to close, each with its employee (leavers too, whoever may see them).
        const QString columns =
            QStringLiteral("SELECT [e-holyear].[empid], [e-holyear].[YearNo], [e-holyear].[Entitlement], "
                           "[e-holyear].[PrevYear], [e-holyear].[StartDate], [Employee].[Surname], "
                           "[Employee].[Firstname], [Employee].[holdays] FROM [e-holyear] LEFT JOIN [Employee] ON "
                           "[Employee].[empid] = [e-holyear].[empid] WHERE [e-holyear].[Profile] = ? AND ");
        struct Row
        {
            HolYearCloseLine line;
            QString start;
        };
        std::vector<Row> rows;
        const auto addRow = [&rows](OdbcStatement& st) {
            Row row;
            row.line.empid = idOf(st, 1);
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
            line.lost = line.carried < 0 ? line.carried : line.entitlement - line.taken - line.carried;
            line.newRecord = !m_nextYear.isEmpty() && !hasNext.contains(line.empid) &&
                             !goneBeforeNext.contains(line.empid);
            // An existing open next year gets the days, as the year dialog's close gives
            // them; a closed one keeps what it has, and so does a leaver's who left before
            // it starts.
            line.broughtForwardSet = nextOpen.contains(line.empid) && !goneBeforeNext.contains(line.empid);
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
    if (!db.BeginTrans()) {
        m_error = QStringLiteral("The transaction could not be started.");
        return false;
    }
    // Every employee with a year of the profile is held, in id order, before the close reads:
    // another user's save of one of his years (a next year added meanwhile) waits for the
    // close, or the close waits for it and then reads the year it added.
    try {
        HoldEmployees(db,
                      QStringLiteral("[Employee].[empid] IN (SELECT [e-holyear].[empid] FROM [e-holyear] WHERE "
                                     "[e-holyear].[Profile] = ?)"),
                      {m_criteria.profile});
        // The profile the new years are given, found in its list and held until the commit:
        // one deleted meanwhile refuses the close in words.
        HoldCodesWritten(db, QStringLiteral("e-holyear"), {QStringLiteral("Profile")}, {m_criteria.profile});
    } catch (const CDBException& e) {
        m_error = e.m_strError;
        db.Rollback();
        return false;
    }
    // What is written is read inside the same transaction; the writes are what takes time.
    if (!WorkOut(db, {}, cancelled, true)) {
        db.Rollback();
        return false;
    }
    PauseBeforeWrite();
    // A Cancel takes the whole transaction back, whenever it comes before the commit.
    const auto cancel = [&] {
        if (!Stop(cancelled))
            return false;
        db.Rollback();
        m_lines.clear();
        return true;
    };
    if (cancel())
        return false;
    try {
        OdbcStatement close(db);
        close.prepare(db.rewrite(QStringLiteral("UPDATE [e-holyear] SET [Open] = FALSE WHERE [empid] = ? AND "
                                                "[Profile] = ? AND [YearNo] = ?")));
        OdbcStatement add(db);
        add.prepare(db.rewrite(QStringLiteral("INSERT INTO [e-holyear] ([empid], [YearNo], [Entitlement], "
                                              "[PrevYear], [Profile], [Open]) VALUES (?, ?, ?, ?, ?, TRUE)")));
        OdbcStatement carry(db);
        carry.prepare(db.rewrite(QStringLiteral("UPDATE [e-holyear] SET [PrevYear] = ? WHERE [empid] = ? AND "
                                                "[Profile] = ? AND [YearNo] = ? AND [Open] = TRUE")));
        const int total = int(m_lines.size());
        for (int index = 0; index < total; ++index) {
            if (cancel())
                return false;
            const HolYearCloseLine& line = m_lines[size_t(index)];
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
            if (index % kProgressRows == 0 && progress)
                progress(index, total);
        }
    } catch (const CDBException& e) {
        m_error = e.m_strError;
        db.Rollback();
        m_lines.clear();
        return false;
    }
    if (cancel())
        return false;
    if (!db.CommitTrans()) {
        m_lines.clear();
        m_error = QStringLiteral("The database did not commit the changes.");
        return false;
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
