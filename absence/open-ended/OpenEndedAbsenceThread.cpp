#include "OpenEndedAbsenceThread.h"

#include "AbsenceSet.h"
#include "DBException.h"
#include "Database.h"
#include "DateFunctions.h"
#include "EmployeeHold.h"
#include "KybApp.h"
#include "MessageBox.h"
#include "OdbcStatement.h"
#include "OpenAbsenceConflictsDlg.h"
#include "ProfileSet.h"
#include "SystemParameters.h"
#include "TableGuards.h"
#include "TotalSets.h"
#include "UserEvent.h"
#include "WorkingDays.h"
#include "WorkingPattern.h"

#include <QHash>
#include <array>

#include <vector>

namespace {

enum : int
{
    WMU_ABSENCE_CHECK_PROGRESS = 108,
    WMU_ABSENCE_CHECK_FINISHED = 109,
};

const QString kOpenEndedRows = QStringLiteral("[e-absence] WHERE [e-absence].[OpenEnded] = TRUE");

// The pattern of an employee without a row of his own.
constexpr std::array<double, 7> kDefaultPattern{0, 1, 1, 1, 1, 1, 0};

// An absence to bring up to today, found while reading and written at the end.
struct Extension
{
    long empid = 0;
    QString datefrom;
    std::array<double, 7> pattern{};
};

// The working pattern of every employee away on an open-ended absence, read at once.
class CAbsenteePatternSet : public CBaseSet
{
public:
    explicit CAbsenteePatternSet(CDatabase* database) : CBaseSet(database) { m_nFields = 8; }
    long m_empid = 0;
    QString m_days[7];
    void DoFieldExchange(CFieldExchange* pFX) override
    {
        static const char* const columns[7] = {"[WDSunday]",   "[WDMonday]", "[WDTuesday]", "[WDWednesday]",
                                               "[WDThursday]", "[WDFriday]", "[WDSaturday]"};
        RFX_Long(pFX, "[empid]", m_empid);
        for (int day = 0; day < 7; ++day)
            RFX_Text(pFX, columns[day], m_days[day]);
    }
};

QHash<long, std::array<double, 7>> AbsenteePatterns(CDatabase& db)
{
    CAbsenteePatternSet set(&db);
    set.Open(CRecordset::forwardOnly,
             QStringLiteral("[Employee] WHERE [Employee].[empid] IN (SELECT [e-absence].[empid] FROM ") + kOpenEndedRows +
                 QLatin1Char(')'),
             CRecordset::readOnly);
    QHash<long, std::array<double, 7>> patterns;
    for (; !set.IsEOF(); set.MoveNext()) {
        std::array<double, 7> fractions{0, 1, 1, 1, 1, 1, 0};
        WorkingPatternFractions(set.m_days, fractions.data());
        patterns.insert(set.m_empid, fractions);
    }
    return patterns;
}

// The leaving dates of the leavers away on an open-ended absence.
QHash<long, QDate> LeavingDates(CDatabase& db)
{
    OdbcStatement st(db);
    st.execDirect(db.rewrite(QStringLiteral("SELECT [empid], [dateleft] FROM [Employee] WHERE [left] = TRUE AND "
                                            "[dateleft] IS NOT NULL AND [empid] IN (SELECT [e-absence].[empid] FROM ") +
                             kOpenEndedRows + QLatin1Char(')')));
    QHash<long, QDate> dates;
    while (st.fetch())
        dates.insert(st.getText(1).toLong(), StoredDateToQDate(st.getText(2).left(10)));
    return dates;
}

} // namespace

long CountOpenEndedAbsences()
{
    return CountRows(kOpenEndedRows);
}

COpenEndedAbsenceThread::COpenEndedAbsenceThread(QObject* window) : m_window(window)
{
}

COpenEndedAbsenceThread::~COpenEndedAbsenceThread()
{
    Stop();
}

void COpenEndedAbsenceThread::Stop()
{
    RequestStop();
    if (m_thread.joinable())
        m_thread.join();
}

bool COpenEndedAbsenceThread::Start()
{
    CKybApp* app = CKybApp::instance();
    if (!app || !m_window || !app->m_eventAbsencesIdle.IsSet())
        return false;
    if (m_thread.joinable())
        m_thread.join();

    const CSystemParameters& parameters = GetSystemParameters();
    Input input;
    input.today = QDate::currentDate();
    input.extend = GetOpenAbsenceCriteria().startUpRun;
    // The check after login runs once a day; a noted day that is no date stops it too.
    if (input.extend && !parameters.m_AbsencesUpdated.isEmpty()) {
        const QDate last = QDate::fromString(parameters.m_AbsencesUpdated.left(10), QStringLiteral("yyyy-MM-dd"));
        if (!last.isValid() || last >= input.today)
            return false;
    }
    input.holidayWarning = parameters.m_AbsenceHolidayWarning;
    input.courseWarning = parameters.m_AbsenceCourseWarning;
    const CProfileSet* profile = app->GetUserProfile();
    input.reportFinished = !profile || !profile->m_OpenEndedAbsencesConflict;

    m_stop->ResetEvent();
    *m_positionQueued = 0;
    app->m_eventAbsencesIdle.ResetEvent();
    m_thread = std::thread([this, input, window = m_window] {
        Result result;
        try {
            result = InitInstance(input);
        } catch (...) {
            result = {};
            result.error = QStringLiteral("The open ended absences could not be checked.");
        }
        // The results go to the window before anything may start another check.
        if (QObject* target = window.data())
            QMetaObject::invokeMethod(
                target, [window, result, report = input.reportFinished] { Finished(window, result, report); },
                Qt::QueuedConnection);
        ExitInstance();
    });
    return true;
}

void COpenEndedAbsenceThread::ExitInstance()
{
    if (CKybApp* app = CKybApp::instance())
        app->m_eventAbsencesIdle.SetEvent();
}

void COpenEndedAbsenceThread::Progress(int position, int upper)
{
    QObject* target = m_window.data();
    if (!target)
        return;
    // The start and the end always go; a position only when the window has taken the last
    // one, so the queue never fills with positions the window could not show in time.
    const bool end = position < 0;
    if (!end && *m_positionQueued > 0)
        return;
    if (!end)
        ++*m_positionQueued;
    QMetaObject::invokeMethod(
        target,
        [window = m_window, queued = m_positionQueued, position, upper, end] {
            if (!end)
                --*queued;
            if (window)
                SendUserMessage(window, WMU_ABSENCE_CHECK_PROGRESS, quintptr(qintptr(position)), upper);
        },
        Qt::QueuedConnection);
}

COpenEndedAbsenceThread::Result COpenEndedAbsenceThread::InitInstance(const Input& input)
{
    Result result;
    CDatabase db;
    try {
        CKybApp::instance()->OpenPrivateConnection(db);
        long count = 0;
        {
            CLongTotalSet total(&db);
            total.Open(CRecordset::forwardOnly, QStringLiteral("SELECT COUNT(*) AS [Total] FROM ") + kOpenEndedRows,
                       CRecordset::readOnly);
            count = total.IsEOF() ? 0 : total.m_Total;
        }
        std::vector<Extension> extensions;
        if (count > 0) {
            Progress(-1, int(count));
            // One query for each kind of row, rather than three for every absence.
            const QHash<long, QString> holidays = AbsenteesHolidaysWithinWarning(db, input.holidayWarning);
            const QHash<long, QString> courses = AbsenteesCoursesWithinWarning(db, input.courseWarning);
            QHash<long, std::array<double, 7>> patterns;
            if (input.extend)
                patterns = AbsenteePatterns(db);
            CAbsenceSet set(&db);
            set.Open(CRecordset::forwardOnly, kOpenEndedRows + QStringLiteral(" ORDER BY [e-absence].[empid]"),
                     CRecordset::readOnly);
            int done = 0;
            for (; !set.IsEOF(); set.MoveNext()) {
                if (m_stop->IsSet()) {
                    result.stopped = true;
                    break;
                }
                const QString id = QString::number(set.m_empid);
                const QString holiday = holidays.value(set.m_empid);
                if (!holiday.isEmpty())
                    result.conflicts << QStringLiteral("H") + id + QLatin1Char(',') + holiday;
                const QString course = courses.value(set.m_empid);
                if (!course.isEmpty())
                    result.conflicts << QStringLiteral("C") + id + QLatin1Char(',') + course;
                const QDate from = StoredDateToQDate(set.m_datefrom);
                // An absence that has not begun, or whose first day is no date, stays as it is.
                if (input.extend && from.isValid() && from <= input.today)
                    extensions.push_back({set.m_empid, set.m_datefrom, patterns.value(set.m_empid, kDefaultPattern)});
                Progress(++done, int(count));
            }
            set.Close();
            Progress(-2, 0);
        }
        if (result.stopped || m_stop->IsSet()) {
            result.stopped = true;
            result.conflicts.clear();
            return result;
        }
        // The writes last, in one short transaction: the reads took no lock a screen's save
        // would wait for. A row closed meanwhile is no longer open-ended and is left alone.
        const QString today = QDateToStoredDate(input.today);
        if (!db.BeginTrans())
            throw CDBException(db.BeginRefusal());
        // Their employees held in id order, as every writer of an employee's rows holds him:
        // an employee deleted meanwhile took his absence with him, and one deleted after waits.
        if (!extensions.empty())
            HoldEmployees(db, QStringLiteral("[Employee].[empid] IN (SELECT [empid] FROM [e-absence] WHERE "
                                             "[OpenEnded] = TRUE)"));
        // A leaver's absence, kept open when he left, counts no day after his leaving date:
        // the dates as stored now, read under the holds.
        const QHash<long, QDate> leaving = extensions.empty() ? QHash<long, QDate>() : LeavingDates(db);
        for (const Extension& e : extensions) {
            if (m_stop->IsSet())
                throw CDBException(QString());
            const QDate from = StoredDateToQDate(e.datefrom);
            QDate last = input.today;
            if (const QDate left = leaving.value(e.empid); left.isValid() && left < last)
                last = left;
            if (last < from)
                continue;
            db.ExecuteSQL(QStringLiteral("UPDATE [e-absence] SET [dateto] = %1, [noofdays] = %2 WHERE [empid] = %3 "
                                         "AND [datefrom] = %4 AND [OpenEnded] = TRUE")
                              .arg(StoredDateToSql(QDateToStoredDate(last)),
                                   QString::number(CountWorkingDays(e.pattern.data(), from, last), 'g', 15))
                              .arg(e.empid)
                              .arg(StoredDateToSql(e.datefrom)));
        }
        const GuardKeptAnotherWay stamp("the date the open-ended absences were brought up to, written alone "
                                        "with them; the parameters window's save finds it as read");
        db.ExecuteSQL(QStringLiteral("UPDATE [SystemParameters] SET [AbsencesUpdated] = %1").arg(StoredDateToSql(today)));
        if (!db.CommitTrans())
            throw CDBException(QStringLiteral("The open ended absences could not be updated."));
        result.updatedOn = input.today.toString(QStringLiteral("yyyy-MM-dd"));
    } catch (const CDBException& e) {
        if (db.IsOpen() && db.InTransaction())
            db.Rollback();
        result.conflicts.clear();
        // Stopped while writing: the program is going, and nothing is kept or said.
        result.stopped = m_stop->IsSet();
        if (!result.stopped)
            result.error = e.m_strError;
    }
    db.Close();
    return result;
}

void COpenEndedAbsenceThread::Finished(QObject* window, const Result& result, bool reportFinished)
{
    CKybApp* app = CKybApp::instance();
    if (!app)
        return;
    app->m_openEndedAbsenceConflicts.append(result.conflicts);
    if (!result.updatedOn.isEmpty())
        GetSystemParameters().m_AbsencesUpdated = result.updatedOn;
    if (!result.error.isEmpty())
        AfxMessageBox(result.error, MB_OK | MB_ICONEXCLAMATION);
    if (reportFinished && !result.stopped && window)
        SendUserMessage(window, WMU_ABSENCE_CHECK_FINISHED);
}
