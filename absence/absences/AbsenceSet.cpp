/*
 * Reads and closes absences, and looks for holidays and course places that fall near an open-ended
 * one. The look-ahead queries share one date condition, WarningWindow. The functions for a single
 * employee take their days from the system parameters and return the first row's date; those for
 * all absentees take the days and the connection from the caller and reduce the sorted rows to one
 * date per employee through FirstDays.
 */
#include "AbsenceSet.h"

#include "DateFunctions.h"
#include "HolSet.h"
#include "KybApp.h"
#include "RfxHelpers.h"
#include "SystemParameters.h"
#include "WorkingDays.h"

#include <QDateTime>
#include <QHash>

namespace {

// The first day of a diaried course, read without the training subsystem's sets.
class CCourseStartSet : public CBaseSet
{
public:
    explicit CCourseStartSet(CDatabase* database = nullptr) : CBaseSet(database) { m_nFields = 1; }
    QString m_StartDate;
    void DoFieldExchange(CFieldExchange* pFX) override { RFX_DateText(pFX, "[StartDate]", m_StartDate); }
};

// From today to the end of the coming `days` days, as SQL dates: starting in that window
// (%1 to %2) or under way today (starting by %1, ending from %1).
QString WarningWindow(const QString& start, const QString& end, int days)
{
    // Both ends are inclusive. With today 10 June and 7 days, a start on 17 June matches and one
    // on 18 June does not; a record from 5 to 12 June matches through the second half, because it
    // covers today.
    const QDate today = QDate::currentDate();
    const QString first = StoredDateToSql(QDateToStoredDate(today));
    const QString last = StoredDateToSql(QDateToStoredDate(today.addDays(days)));
    // All four texts go in with one arg call, which fills repeated markers together and does not
    // search the inserted texts for further markers.
    return QStringLiteral("((%1 >= %3 AND %1 <= %4) OR (%1 <= %3 AND %2 >= %3))")
        .arg(start, end, first, last);
}

// The holidays and course places of the warning window, the first by its first day.
QString HolidaysWithinSql(long empid, int days)
{
    // The ascending order matters, because the caller reads just the first row. That row may be a
    // holiday already under way, so its first day can lie before today.
    return QStringLiteral("[e-hols] WHERE [e-hols].[empid] = %1 AND %2 ORDER BY [e-hols].[StartDate] ASC")
        .arg(empid)
        .arg(WarningWindow(QStringLiteral("[e-hols].[StartDate]"), QStringLiteral("[e-hols].[EndDate]"), days));
}

QString CoursesWithinSql(long empid, int days)
{
    // Selects exactly the one column that CCourseStartSet exchanges. The place carries the
    // employee and the course carries the dates, hence the join.
    return QStringLiteral("SELECT [DiariedCourse].[StartDate] FROM [DelegatePlace], [DiariedCourse] "
                          "WHERE [DelegatePlace].[DiariedCourseID] = [DiariedCourse].[DiariedCourseID] AND "
                          "[DelegatePlace].[EmployeeID] = %1 AND %2 ORDER BY [DiariedCourse].[StartDate] ASC")
        .arg(empid)
        .arg(WarningWindow(QStringLiteral("[DiariedCourse].[StartDate]"), QStringLiteral("[DiariedCourse].[EndDate]"),
                           days));
}

// Used as a subquery inside IN (...), so it must select a single column. An employee who appears
// in it twice does not double the outer rows.
const QString kAbsentees =
    QStringLiteral("SELECT [e-absence].[empid] FROM [e-absence] WHERE [e-absence].[OpenEnded] = TRUE");

// Employee and first day of the rows of a query, read in employee and date order.
class CFirstDaySet : public CBaseSet
{
public:
    explicit CFirstDaySet(CDatabase* database) : CBaseSet(database) { m_nFields = 2; }
    long m_empid = 0;
    QString m_StartDate;
    // Both queries given to FirstDays select the employee first and the first day second, the
    // order exchanged here, although the courses query takes its employee from [EmployeeID].
    void DoFieldExchange(CFieldExchange* pFX) override
    {
        RFX_Long(pFX, "[empid]", m_empid);
        RFX_DateText(pFX, "[StartDate]", m_StartDate);
    }
};

// Each employee's first day of the query's rows.
QHash<long, QString> FirstDays(CDatabase& database, const QString& sql)
{
    CFirstDaySet set(&database);
    // Opened directly rather than through OpenSet, so that a database error reaches the caller as
    // an exception.
    set.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
    QHash<long, QString> first;
    // Keeps the first row met for each employee, which is the earliest only because the queries
    // sort by employee and then date. Rows (7, 3 June), (7, 20 June), (9, 5 June) give 7 with 3
    // June and 9 with 5 June.
    for (; !set.IsEOF(); set.MoveNext())
        if (!first.contains(set.m_empid))
            first.insert(set.m_empid, set.m_StartDate);
    return first;
}

} // namespace

CAbsenceSet::CAbsenceSet(CDatabase* database) : CBaseSet(database)
{
    m_nFields = 7;
}

QString CAbsenceSet::GetDefaultSQL()
{
    return QStringLiteral("[e-absence]");
}

void CAbsenceSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Long(pFX, "[empid]", m_empid);
    RFX_DateText(pFX, "[datefrom]", m_datefrom);
    RFX_DateText(pFX, "[dateto]", m_dateto);
    RFX_Double(pFX, "[noofdays]", m_noofdays);
    RFX_Text(pFX, "[absreason]", m_absreason);
    RFX_LongBinary(pFX, "[comments]", m_commentsColumn);
    RFX_MemoText(pFX, m_commentsColumn, m_comments, this);
    RFX_Bool(pFX, "[OpenEnded]", m_OpenEnded);
}

void CloseOpenEndedAbsence(long empid, const QString& endDate)
{
    CAbsenceSet set;
    // Chosen before Open, so that both the query and the update run on the shared connection.
    set.m_pDatabase = CKybApp::instance()->GetDatabase(false);
    set.Open(CRecordset::dynaset,
             QStringLiteral("[e-absence] WHERE [e-absence].[empid] = %1 AND [e-absence].[OpenEnded] = TRUE")
                 .arg(empid));
    if (set.IsEOF())
        return;
    // Edit comes before the assignments and Update after them, as MFC recordsets require: values
    // set outside that pair are not written.
    set.Edit();
    set.m_dateto = endDate;
    set.m_OpenEnded = false;
    // The first day is unchanged, so the count covers the whole absence and replaces the number
    // stored while it was running.
    set.m_noofdays = CountWorkingDays(empid, StoredDateToQDate(set.m_datefrom), StoredDateToQDate(endDate));
    set.Update();
}

bool HasOpenEndedAbsenceWithin(long empid, const QString& date, int days)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime limit = now.addDays(days);
    const QDate day = StoredDateToQDate(date);
    if (!day.isValid())
        return false;
    const QDateTime midnight(day, QTime(0, 0));
    if (midnight < now || midnight > limit)
        return false;
    // The absence's first day is compared with the end of the window, not with the date asked
    // about. On 10 June with 7 days, an open-ended absence starting on 16 June still counts for a
    // question about 12 June.
    CAbsenceSet set;
    return OpenSet(QStringLiteral(
                       "[e-absence] WHERE [e-absence].[empid] = %1 AND [e-absence].[datefrom] <= %2 AND "
                       "[e-absence].[OpenEnded] = TRUE")
                       .arg(empid)
                       .arg(StoredDateToSql(QDateToStoredDate(limit.date()))),
                   &set, CRecordset::forwardOnly, CRecordset::readOnly) &&
           !set.IsEOF();
}

QString HolidaysWithinWarning(long empid)
{
    // A query that could not run and one without rows both give an empty text, so the caller
    // cannot tell them apart.
    CHolSet set;
    if (!OpenSet(HolidaysWithinSql(empid, GetSystemParameters().m_AbsenceHolidayWarning), &set,
                 CRecordset::forwardOnly, CRecordset::readOnly) ||
        set.IsEOF())
        return {};
    return set.m_StartDate;
}

QString CoursesWithinWarning(long empid)
{
    CCourseStartSet set;
    if (!OpenSet(CoursesWithinSql(empid, GetSystemParameters().m_AbsenceCourseWarning), &set,
                 CRecordset::forwardOnly, CRecordset::readOnly) ||
        set.IsEOF())
        return {};
    return set.m_StartDate;
}

QHash<long, QString> AbsenteesHolidaysWithinWarning(CDatabase& database, int days)
{
    // FirstDays depends on this sort order. The days come in as an argument, so nothing here reads
    // the system parameters.
    return FirstDays(database, QStringLiteral("SELECT [e-hols].[empid], [e-hols].[StartDate] FROM [e-hols] WHERE "
                                              "[e-hols].[empid] IN (%1) AND %2 ORDER BY [e-hols].[empid], "
                                              "[e-hols].[StartDate]")
                                   .arg(kAbsentees, WarningWindow(QStringLiteral("[e-hols].[StartDate]"),
                                                                  QStringLiteral("[e-hols].[EndDate]"), days)));
}

QHash<long, QString> AbsenteesCoursesWithinWarning(CDatabase& database, int days)
{
    // Places are restricted to absentees by [EmployeeID], which holds the same ids as
    // [e-absence].[empid]; an employee with several courses in the window keeps the earliest.
    return FirstDays(database, QStringLiteral("SELECT [DelegatePlace].[EmployeeID], [DiariedCourse].[StartDate] FROM "
                                              "[DelegatePlace], [DiariedCourse] WHERE [DelegatePlace].[DiariedCourseID] "
                                              "= [DiariedCourse].[DiariedCourseID] AND [DelegatePlace].[EmployeeID] IN "
                                              "(%1) AND %2 ORDER BY [DelegatePlace].[EmployeeID], "
                                              "[DiariedCourse].[StartDate]")
                                   .arg(kAbsentees, WarningWindow(QStringLiteral("[DiariedCourse].[StartDate]"),
                                                                  QStringLiteral("[DiariedCourse].[EndDate]"), days)));
}
