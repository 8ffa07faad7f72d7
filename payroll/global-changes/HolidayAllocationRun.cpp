#include "HolidayAllocationRun.h"

#include "CodeReferences.h"
#include "Database.h"
#include "DateFunctions.h"
#include "EmployeeHold.h"
#include "GlobalChangeTransaction.h"
#include "HolidayYears.h"
#include "OdbcStatement.h"
#include "ReportFile.h"
#include "ReportFonts.h"
#include "SavePause.h"
#include "UserAccess.h"
#include "WorkingDays.h"

#include <QDate>
#include <QStringList>
#include <QVariant>

#include <utility>

namespace {

// Runs a query with its values as parameters; false when it gives no row, else row is
// handed the first row.
bool holidayRow(CDatabase& db, const QString& sql, const std::vector<QVariant>& values,
                const std::function<void(OdbcStatement&)>& row = {})
{
    OdbcStatement st(db);
    st.prepare(db.rewrite(sql));
    st.bindParameters(values);
    st.execute();
    if (!st.fetch())
        return false;
    if (row)
        row(st);
    return true;
}

void holidayExec(CDatabase& db, const QString& sql, const std::vector<QVariant>& values)
{
    OdbcStatement st(db);
    st.prepare(db.rewrite(sql));
    st.bindParameters(values);
    st.execute();
}

QString holidayAmount(double value)
{
    return QString::asprintf("%0.2f", value);
}

} // namespace

void CHolidayAllocationRun::HoldCompanyYearsOf(CDatabase& db, const QString& empids) const
{
    // Every company year the run may book into is held before its first booking, in one
    // order: a year's delete under way is waited for here, while the run has booked nothing,
    // and never waits for a booking of the run while the run waits for its year. Each
    // employee's year is found (and held) again as he is booked.
    if (db.engine() != SqlEngine::PostgreSQL)
        return;
    OdbcStatement st(db);
    st.execDirect(db.rewrite(QStringLiteral("SELECT [Profile], [YearNo] FROM [v-holyear] WHERE [StartDate] <= %1 AND "
                                            "[EndDate] >= %2 AND [Profile] IN (SELECT [HolProfile] FROM [Employee] "
                                            "WHERE [empid] IN (%3)) ORDER BY [Profile], [YearNo]")
                                 .arg(StoredDateToSql(m_holiday.start), StoredDateToSql(m_holiday.end), empids)) +
                  QStringLiteral(" FOR KEY SHARE"));
    while (st.fetch()) {
    }
}

CHolidayAllocationRun::CHolidayAllocationRun(HolidayAllocation holiday, QList<qint32> empids, QString access,
                                             bool preview)
    : m_holiday(std::move(holiday)), m_empids(std::move(empids)), m_access(std::move(access)), m_bPreview(preview)
{
}

bool CHolidayAllocationRun::Run(CDatabase& db, const Progress& progress)
{
    m_updated.clear();
    m_notUpdated.clear();
    m_stopped = false;
    const int total = int(m_empids.size());
    if (m_bPreview) {
        const bool ok = RunGlobalChange(db, false, m_error, [&] {
            if (!ChosenWithinAccess(db, m_empids, m_access, m_error))
                return false;
            for (int index = 0; index < total; ++index) {
                Allocate(db, m_empids.at(index));
                if (progress)
                    progress(index + 1, total);
            }
            return true;
        });
        if (!ok) {
            m_updated.clear();
            m_notUpdated.clear();
        }
        return ok;
    }
    // A list the user may no longer reach as a whole is refused before any booking; each
    // batch checks its own employees again under their hold.
    if (!RunGlobalChange(db, false, m_error, [&] { return ChosenWithinAccess(db, m_empids, m_access, m_error); }))
        return false;
    // Each batch is a transaction that holds its employees and the company years they may
    // be booked into, reads them again under that hold and books them: another user's save
    // waits for one batch at most. An employee takes several statements, so the first batch
    // is the least one and grows while the batches stay short.
    std::size_t updated = 0;
    std::size_t notUpdated = 0;
    int reached = 0;
    const bool ok = RunInBatches(
        db, total, kLeastBatch, m_error, reached,
        [&](int first, int end) {
            updated = m_updated.size();
            notUpdated = m_notUpdated.size();
            const QList<qint32> empids = m_empids.mid(first, end - first);
            QStringList ids;
            for (qint32 empid : empids)
                ids << QString::number(empid);
            HoldEmployees(db, QStringLiteral("[Employee].[empid] IN (%1)").arg(ids.join(QStringLiteral(", "))));
            HoldCompanyYearsOf(db, ids.join(QStringLiteral(", ")));
            if (!ChosenWithinAccess(db, empids, m_access, m_error))
                return false;
            for (qint32 empid : empids)
                Allocate(db, empid);
            return true;
        },
        [&](int done) {
            if (progress)
                progress(done, total);
        });
    if (!ok) {
        // The batches before stay booked: the audit lists the employees they reached, and
        // the same allocation run again books the rest, finding those booked already
        // overlapping the holiday.
        m_updated.resize(updated);
        m_notUpdated.resize(notUpdated);
        m_stopped = reached > 0;
    }
    return ok;
}

void CHolidayAllocationRun::Allocate(CDatabase& db, long empid)
{
    const QVariant id = qlonglong(empid);
    HolidayAllocationLine line;
    line.empid = empid;
    bool left = false;
    QString employed;
    double holidayDays = 0;
    if (!holidayRow(db,
                    QStringLiteral("SELECT [Surname], [Firstname], [left], [dateemploy], [HolProfile], [holdays] FROM "
                                   "[Employee] WHERE [empid] = ?"),
                    {id}, [&](OdbcStatement& st) {
                        line.surname = st.getText(1);
                        line.firstname = st.getText(2);
                        left = st.getFlag(3);
                        employed = st.getText(4);
                        line.profile = st.getText(5);
                        holidayDays = st.getText(6).toDouble();
                    })) {
        // One deleted since he was chosen is listed all the same: the audit accounts for
        // every employee the run was given.
        line.reason = QStringLiteral("Employee has been deleted.");
        return m_notUpdated.push_back(line);
    }
    const auto refuse = [&](const char* reason) {
        line.reason = QString::fromLatin1(reason);
        m_notUpdated.push_back(line);
    };
    if (left)
        return refuse("Employee is marked as a leaver.");
    const QDate employedDay = StoredDateToQDate(employed.left(10) + QStringLiteral(" 00:00:00"));
    if (employedDay.isValid() && StoredDateToQDate(m_holiday.start) < employedDay)
        return refuse("Holiday before employee start date.");

    const QString start = StoredDateToSql(m_holiday.start);
    const QString end = StoredDateToSql(m_holiday.end);
    const bool personal = IsPersonalHolidayProfile(line.profile);
    double broughtForward = 0;
    // The year's own entitlement; the employee's holiday days only for a year this run adds.
    double entitlement = holidayDays;
    QString yearStart;
    if (personal) {
        bool open = false;
        if (!holidayRow(db,
                        QStringLiteral("SELECT [YearNo], [Open], [PrevYear], [Entitlement] FROM [e-holyear] WHERE "
                                       "[empid] = ? AND [Profile] = ? AND [StartDate] <= %1 AND [EndDate] >= %2")
                            .arg(start, end),
                        {id, line.profile}, [&](OdbcStatement& st) {
                            line.year = st.getText(1);
                            open = st.getFlag(2);
                            broughtForward = st.getText(3).toDouble();
                            entitlement = st.getText(4).toDouble();
                        }))
            return refuse("No holiday year defined.");
        if (!open)
            return refuse("Holiday year closed.");
    } else if (!holidayRow(db,
                           QStringLiteral("SELECT [YearNo], [StartDate] FROM [v-holyear] WHERE [Profile] = ? AND "
                                          "[StartDate] <= %1 AND [EndDate] >= %2")
                               .arg(start, end),
                           {line.profile}, [&](OdbcStatement& st) {
                               line.year = st.getText(1);
                               yearStart = st.getText(2);
                           }) ||
               // Held as the holiday dialog holds it: another user's delete of the year under
               // way is waited for, and the year then found gone.
               (!m_bPreview && !HoldCompanyYear(db, line.profile, line.year)) ||
               // The profile a year this run adds is given, found in its list as well: one
               // the list lacks has no year.
               (!m_bPreview && !HoldCode(db, *CodeReferenceOf(QStringLiteral("e-holyear"), QStringLiteral("Profile")),
                                         line.profile))) {
        return refuse("No holiday year defined.");
    }
    if (holidayRow(db,
                   QStringLiteral("SELECT [empid] FROM [e-hols] WHERE [empid] = ? AND [StartDate] <= %1 AND [EndDate] "
                                  ">= %2")
                       .arg(end, start),
                   {id}))
        return refuse("Dates overlap with existing holidays.");
    // Counted days are each employee's own: one who works none of them is booked nothing.
    if (m_holiday.counted &&
        CountWorkingDays(empid, StoredDateToQDate(m_holiday.start), StoredDateToQDate(m_holiday.end), &db) <= 0)
        return refuse("No working days between the dates.");
    PauseBeforeWrite();

    if (!personal) {
        bool exists = false;
        bool open = false;
        holidayRow(db,
                   QStringLiteral("SELECT [Open], [PrevYear], [Entitlement] FROM [e-holyear] WHERE [empid] = ? AND "
                                  "[Profile] = ? AND [YearNo] = ?"),
                   {id, line.profile, line.year}, [&](OdbcStatement& st) {
                       exists = true;
                       open = st.getFlag(1);
                       broughtForward = st.getText(2).toDouble();
                       entitlement = st.getText(3).toDouble();
                   });
        if (exists && !open)
            return refuse("Holiday year closed.");
        if (!exists) {
            // A row for a later year means this one was closed long ago, or never the employee's.
            if (holidayRow(db,
                           QStringLiteral("SELECT [e-holyear].[empid] FROM [e-holyear] INNER JOIN [v-holyear] ON "
                                          "([e-holyear].[Profile] = [v-holyear].[Profile]) AND ([e-holyear].[YearNo] = "
                                          "[v-holyear].[YearNo]) WHERE [e-holyear].[empid] = ? AND [v-holyear].[Profile] "
                                          "= ? AND [v-holyear].[StartDate] > %1")
                               .arg(StoredDateToSql(yearStart)),
                           {id, line.profile}))
                return refuse("No holiday year defined.");
            if (!m_bPreview)
                holidayExec(db,
                            QStringLiteral("INSERT INTO [e-holyear] ([empid], [Profile], [YearNo], [Notes], "
                                           "[Entitlement], [Open], [PrevYear]) VALUES (?, ?, ?, NULL, ?, TRUE, 0)"),
                            {id, line.profile, line.year, holidayDays});
        }
    }
    line.days = m_holiday.counted ? CountWorkingDays(empid, StoredDateToQDate(m_holiday.start),
                                                     StoredDateToQDate(m_holiday.end), &db)
                                  : m_holiday.days;
    if (!m_bPreview)
        holidayExec(db,
                    QStringLiteral("INSERT INTO [e-hols] ([empid], [Profile], [YearNo], [StartDate], [EndDate], "
                                   "[Taken], [Nar]) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    {id, line.profile, line.year, m_holiday.start, m_holiday.end, line.days,
                     m_holiday.notes.isEmpty() ? QVariant() : QVariant(m_holiday.notes)});
    double taken = 0;
    holidayRow(db,
               QStringLiteral("SELECT SUM([Taken]) FROM [e-hols] WHERE [empid] = ? AND [Profile] = ? AND [YearNo] = ?"),
               {id, line.profile, line.year}, [&taken](OdbcStatement& st) { taken = st.getText(1).toDouble(); });
    line.available = entitlement + broughtForward;
    line.remaining = line.available - taken - (m_bPreview ? line.days : 0);
    m_updated.push_back(line);
}

void CHolidayAllocationRun::WriteReport(CReportFile& file, const CReportFonts& fonts,
                                        const QString& organisation) const
{
    const QString organisationLine = QStringLiteral("#T#") + CReportFile::SafeCell(organisation) + QStringLiteral("\n");
    const QString title = QStringLiteral("#T#Global Holiday Allocation Audit Report") +
                          (m_bPreview ? QStringLiteral(" (No Changes Made)\n") : QStringLiteral("\n"));
    const auto dates = [this](bool shown) {
        const auto day = [shown](const QString& stored) { return shown ? StoredDateToDisplay(stored) : QString(); };
        return QStringLiteral("#T#Report Date: ") + (shown ? QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) : QString()) +
               QStringLiteral("\n\n#E#Holiday Start Date: ") + day(m_holiday.start) +
               QStringLiteral("\n#E#Holiday End Date: ") + day(m_holiday.end) + QStringLiteral("\n#E#Days Taken: ") +
               (!shown             ? QString()
                : m_holiday.counted ? QStringLiteral("Each employee's working days")
                                    : holidayAmount(m_holiday.days)) +
               QStringLiteral("\n");
    };
    // A column for each employee's days: the name columns give it room, so the line keeps
    // within the page.
    const QString updatedTitles =
        QStringLiteral("\n#E#Updated Employees\n\n#C#Employee ID,Surname                       ,Forename               "
                       "     ,Holiday Profile           ,Holiday Year   ,Days Taken,Entitlement,Remaining,\n");
    const QString notUpdatedTitles =
        QStringLiteral("#E#Employees Not Updated\n\n#C#Employee ID,Surname                            ,Forename      "
                       "                        ,Reason                                                              ,\n");
    const int header = 3 * (fonts.m_nTitleHeight + 2 * fonts.m_nBodyHeight) + 4 * fonts.m_nSectionHeight +
                       2 * fonts.m_nHeadingHeight;
    file.WriteReportLine(organisationLine + title + dates(true) + updatedTitles);
    file.SetPosition(header);
    file.SetRestart(organisationLine + title + dates(false) + updatedTitles, header);
    for (const HolidayAllocationLine& line : m_updated)
        file.WriteRow(QStringLiteral("#L#~%1|").arg(line.empid) + CReportFile::Text(CReportFile::SafeCell(line.surname)) +
                          QLatin1Char('|') + CReportFile::Text(CReportFile::SafeCell(line.firstname)) + QLatin1Char('|') +
                          CReportFile::Text(CReportFile::SafeCell(line.profile)) + QLatin1Char('|') +
                          CReportFile::Text(CReportFile::SafeCell(line.year)) + QStringLiteral("|~") +
                          holidayAmount(line.days) + QStringLiteral("|~") + holidayAmount(line.available) + QStringLiteral("|~") + holidayAmount(line.remaining) +
                          QStringLiteral("|\n"),
                      fonts.m_nBodyHeight, 4, false);
    // The second section starts a page of its own when its titles would not fit with its
    // first row (the totals, when every employee was updated).
    file.SetRestart(organisationLine + title + dates(false) + notUpdatedTitles, header);
    const int sectionHeight = fonts.m_nHeadingHeight + 2 * fonts.m_nSectionHeight;
    const int totalsHeight = 3 * fonts.m_nBoldHeight;
    if (file.NeedsNewPageForHeading(sectionHeight, m_notUpdated.empty() ? totalsHeight : fonts.m_nBodyHeight, 4,
                                    false)) {
        file.NewPage();
    } else {
        file.WriteReportLine(notUpdatedTitles);
        file.Advance(sectionHeight);
    }
    for (const HolidayAllocationLine& line : m_notUpdated)
        file.WriteRow(QStringLiteral("#L#~%1|").arg(line.empid) + CReportFile::Text(CReportFile::SafeCell(line.surname)) +
                          QLatin1Char('|') + CReportFile::Text(CReportFile::SafeCell(line.firstname)) + QLatin1Char('|') +
                          CReportFile::Text(CReportFile::SafeCell(line.reason)) + QStringLiteral("|\n"),
                      fonts.m_nBodyHeight, 4, false);
    file.WriteRow(QStringLiteral("\n#Z#Employees Updated:|%1|||\n#Z#Employees Not Updated:|%2|||\n#Z#Total Employees:|%3|||\n")
                      .arg(m_updated.size())
                      .arg(m_notUpdated.size())
                      .arg(m_updated.size() + m_notUpdated.size()),
                  totalsHeight, 4, false);
}
