/*
 * Turns the rows of [e-training] into course, place and cost rows. OfferTrainingDataConversion
 * checks on the application's connection that a conversion is due, asks, then runs Convert in a
 * worker thread on a second connection while an event loop keeps the window alive. Convert begins
 * the transaction, holds the employees, ensures the codes and the budget that the costs name, and
 * then walks the old rows, counting three ids upwards from the next free keys. Its progress calls
 * are queued to the window, and the outcome is read once the thread has been joined.
 */
#include "TrainingDataConversion.h"

#include "RecordHold.h"

#include "BudgetYearPeriodSet.h"
#include "BudgetYearSet.h"
#include "CodeFlagSet.h"
#include "DBException.h"
#include "Database.h"
#include "DateFunctions.h"
#include "DelegatePlaceSet.h"
#include "DiariedCourseSet.h"
#include "EmployeeHold.h"
#include "KybApp.h"
#include "MessageBox.h"
#include "NextKey.h"
#include "PeriodTrainingBudgetSet.h"
#include "ProfileSet.h"
#include "Resources.h"
#include "StandardCourseSet.h"
#include "TabSet.h"
#include "TotalSets.h"
#include "TrainSet.h"
#include "TrainingBudgetSet.h"
#include "TrainingCostSet.h"

#include <QCoreApplication>
#include <QDate>
#include <QEventLoop>
#include <atomic>
#include <cmath>
#include <thread>

namespace {

// These names are the keys by which a later run finds its own codes, year and budget again. kYear
// is also put between quotes into SQL text, so it must not contain an apostrophe.
const QString kHolder = QStringLiteral("Budget Holder 1");
const QString kBudgetType = QStringLiteral("Budget Type 1");
const QString kCostType = QStringLiteral("Cost Type 1");
const QString kYear = QStringLiteral("Budget Year 1");

// Calendar days, not working days: the old records knew nothing of a working week.
QString EndDateOf(const QString& start, float durationDays)
{
    // The start day counts as the first day, and a part day takes up a whole one: 2.5 days from 1
    // March rounds up to 3, adds 2 and ends on 3 March. A duration of 1 or less, zero included,
    // ends on the day it starts.
    const QDate first = StoredDateToQDate(start);
    if (durationDays <= 1)
        return QDateToStoredDate(first);
    return QDateToStoredDate(first.addDays(qint64(std::ceil(double(durationDays))) - 1));
}

} // namespace

CTrainingDataConversion::CTrainingDataConversion(CDatabase* database) : m_db(database) {}

// The name goes into the SQL as it stands, so callers pass it with its brackets, unlike
// EnsureCode, which adds them itself. A failed read throws to the caller.
bool CTrainingDataConversion::HasRows(const QString& table)
{
    CLongTotalSet count(m_db);
    count.Open(CRecordset::forwardOnly, QStringLiteral("SELECT COUNT(*) AS [Total] FROM %1").arg(table),
               CRecordset::readOnly);
    return !count.IsEOF() && count.m_Total > 0;
}

bool CTrainingDataConversion::HasOldTrainingRecords()
{
    return HasRows(QStringLiteral("[e-training]"));
}

bool CTrainingDataConversion::IsCourseDiaryEmpty()
{
    return !HasRows(QStringLiteral("[DiariedCourse]"));
}

bool CTrainingDataConversion::IsStandardCourseListEmpty()
{
    return !HasRows(QStringLiteral("[ValidStandardCourse]"));
}

bool CTrainingDataConversion::IsConversionDue()
{
    // The && stops at the first test that fails, so the later tables are not read. A read error
    // counts as not due, and its text stays in m_error for LastError().
    try {
        return HasOldTrainingRecords() && IsCourseDiaryEmpty() && IsStandardCourseListEmpty();
    } catch (const CDBException& e) {
        m_error = e.m_strError;
        return false;
    }
}

// Takes the table name without brackets. A code that already exists is left untouched, its in-use
// flag included, so repeated calls add no duplicate.
void CTrainingDataConversion::EnsureCode(const QString& table, const QString& column, const QString& code)
{
    CCodeFlagSet set(table, column, m_db);
    set.m_params = {code};
    set.Open(CRecordset::dynaset, QStringLiteral("SELECT * FROM [%1] WHERE [%1].%2 = ?").arg(table, column));
    if (!set.IsEOF())
        return;
    // Not in use: the budget and cost screens offer only codes in use.
    set.AddNew();
    set.m_keyfield = code;
    set.m_InUse = false;
    set.Update();
}

void CTrainingDataConversion::EnsureBudgetHolder(const QString& code)
{
    EnsureCode(QStringLiteral("ValidBudgetHolder"), QStringLiteral("BudgetHolder"), code);
}

void CTrainingDataConversion::EnsureBudgetType(const QString& code)
{
    EnsureCode(QStringLiteral("ValidBudgetType"), QStringLiteral("BudgetType"), code);
}

void CTrainingDataConversion::EnsureCostType(const QString& code)
{
    EnsureCode(QStringLiteral("ValidCostType"), QStringLiteral("CostType"), code);
}

// Builds from the top down: year, its period, the budget, then the budget's period amount. Rows
// found are kept with their dates and amounts; just the missing ones are added, so a second call
// changes no figures. The codes are expected to be there already, as Convert ensures them first.
void CTrainingDataConversion::CreateConversionBudget(const QString& holder, const QString& type)
{
    double total = 0;
    {
        CSumSet sum(m_db);
        // The budget equals what was spent: records of 100 + 20 and 50 + 0 give a total of 170.
        sum.Open(CRecordset::forwardOnly,
                 QStringLiteral("SELECT SUM([e-training].Cost + [e-training].Expenses) AS [Sum] FROM [e-training]"),
                 CRecordset::readOnly);
        if (!sum.IsEOF())
            total = sum.m_Sum;
    }

    // These wide limits remain when there are no old records to take dates from.
    QString start = QDateToStoredDate(QDate(1900, 1, 1));
    QString end = QDateToStoredDate(QDate(2999, 12, 31));
    {
        CTrainSet records(m_db);
        // Sorted by date, the first row gives the start and the last row the end, so one pass to
        // each end of the snapshot is enough.
        records.Open(CRecordset::snapshot, QStringLiteral("[e-training] ORDER BY [e-training].CourseDate"),
                     CRecordset::readOnly);
        if (!records.IsEOF()) {
            start = records.m_CourseDate;
            records.MoveLast();
            end = records.m_CourseDate;
        }
    }

    CBudgetYearSet year(m_db);
    year.Open(CRecordset::dynaset,
              QStringLiteral("[ValidBudgetYear] WHERE [ValidBudgetYear].BudgetYear = '%1'").arg(kYear));
    // A new year has one period. An existing one is held instead of rewritten, and if the hold
    // does not succeed nothing is added beneath it.
    if (year.IsEOF()) {
        year.AddNew();
        year.m_BudgetYear = kYear;
        year.m_Periods = 1;
        year.m_StartDate = start;
        year.m_EndDate = end;
        year.Update();
    } else if (!HoldRecord(*m_db, QStringLiteral("[ValidBudgetYear]"), QStringLiteral("[BudgetYear]"), kYear)) {
        return;
    }

    CBudgetYearPeriodSet period(m_db);
    period.Open(CRecordset::dynaset,
                QStringLiteral("[ValidBudgetYearPeriod] WHERE [ValidBudgetYearPeriod].BudgetYear = '%1' AND "
                               "[ValidBudgetYearPeriod].Period = 1")
                    .arg(kYear));
    // Period 1 is the year's sole period, so it ends when the year does.
    if (period.IsEOF()) {
        period.AddNew();
        period.m_BudgetYear = kYear;
        period.m_Period = 1;
        period.m_EndDate = end;
        period.Update();
    }

    // The budget before its period: its row, made or held, holds it for the period.
    CTrainingBudgetSet budget(m_db);
    // The values are bound by position and must keep the order of the question marks: holder,
    // type, year. The same holds for the period amount below.
    budget.m_params = {holder, type, kYear};
    budget.Open(CRecordset::dynaset,
                QStringLiteral("[TrainingBudget] WHERE [TrainingBudget].BudgetHolder = ? AND "
                               "[TrainingBudget].BudgetType = ? AND [TrainingBudget].BudgetYear = ?"));
    if (budget.IsEOF()) {
        budget.AddNew();
        budget.m_BudgetHolder = holder;
        budget.m_BudgetType = type;
        budget.m_BudgetYear = kYear;
        budget.m_TrainingBudget = total;
        budget.Update();
    } else if (!HoldRecord(*m_db, QStringLiteral("[TrainingBudget]"),
                           {QStringLiteral("[BudgetHolder]"), QStringLiteral("[BudgetType]"), QStringLiteral("[BudgetYear]")},
                           {holder, type, kYear})) {
        return;
    }

    CPeriodTrainingBudgetSet periodBudget(m_db);
    periodBudget.m_params = {holder, type, kYear};
    periodBudget.Open(
        CRecordset::dynaset,
        QStringLiteral("[Period_TrainingBudget] WHERE [Period_TrainingBudget].BudgetHolder = ? AND "
                       "[Period_TrainingBudget].BudgetType = ? AND "
                       "[Period_TrainingBudget].BudgetYear = ? AND [Period_TrainingBudget].Period = 1"));
    if (periodBudget.IsEOF()) {
        periodBudget.AddNew();
        periodBudget.m_BudgetHolder = holder;
        periodBudget.m_BudgetType = type;
        periodBudget.m_BudgetYear = kYear;
        periodBudget.m_Period = 1;
        // With a single period the whole total falls into it, so the period amount and the budget
        // agree.
        periodBudget.m_Amount = total;
        periodBudget.Update();
    }
}

long CTrainingDataConversion::NextId(const QString& table, const QString& column)
{
    // Gives the next key itself. Convert takes 1 off because it increments before each use: a next
    // key of 8 makes the counter 7, and the first new row gets 8.
    return CNextKey(*m_db, table, column, 1).NextKey();
}

// Runs on the calling thread and calls the progress functions from there; any of them may be
// empty. Each old record yields one course and one place, plus up to two costs.
bool CTrainingDataConversion::Convert(const Progress& progress, const QDate& today)
{
    m_error.clear();
    const QString todayStored = QDateToStoredDate(today);
    const QString completed = LoadResString(283);
    const QString scheduled = LoadResString(282);
    // Tells the failure path whether the progress display was started, so that it is not ended
    // before it began.
    bool begun = false;
    // Outside the try: with no transaction begun there is nothing to roll back.
    if (!m_db->BeginTrans()) {
        m_error = QStringLiteral("The conversion could not begin a transaction.");
        return false;
    }
    try {
        // Every employee with an old record, in id order, before anything is read: his
        // places and costs are written under his hold, and a delete of him waits for the
        // conversion (or the conversion finds his records gone with him).
        HoldEmployees(*m_db, QStringLiteral("[Employee].[empid] IN (SELECT [empid] FROM [e-training])"));
        // The codes come before the budget and the cost rows that name them.
        EnsureBudgetHolder(kHolder);
        EnsureBudgetType(kBudgetType);
        EnsureCostType(kCostType);
        CreateConversionBudget(kHolder, kBudgetType);

        CTrainSet records(m_db);
        records.Open(CRecordset::snapshot, QString(), CRecordset::readOnly);
        int rows = 0;
        if (!records.IsEOF()) {
            // The record count is complete only after the cursor has reached the last row, hence
            // the trip to the end and the MoveFirst before the loop. Both are skipped for an empty
            // set, which has no row to move to.
            records.MoveLast();
            rows = int(records.GetRecordCount());
        }
        if (progress.begin)
            progress.begin(0, rows, QStringLiteral("Converting data"));
        begun = true;

        CDiariedCourseSet courses(m_db);
        // The condition matches no row: these sets are opened just for adding, and fetch nothing
        // that is already stored.
        courses.Open(CRecordset::dynaset, QStringLiteral("[DiariedCourse] WHERE 1 = 0"));
        CDelegatePlaceSet places(m_db, true);
        places.Open(CRecordset::dynaset, QStringLiteral("[DelegatePlace] WHERE 1 = 0"));
        // One class serves both cost tables: true goes with the course costs here, false with the
        // delegate costs below.
        CTrainingCostSet courseCosts(m_db, true);
        courseCosts.Open(CRecordset::dynaset, QStringLiteral("[DiariedCourse_Cost] WHERE 1 = 0"));
        CTrainingCostSet delegateCosts(m_db, false);
        delegateCosts.Open(CRecordset::dynaset, QStringLiteral("[DelegatePlace_Cost] WHERE 1 = 0"));

        // Costs entered since would collide with numbers counted from 1.
        long courseCostId = NextId(QStringLiteral("DiariedCourse_Cost"), QStringLiteral("CourseCostID")) - 1;
        long delegateCostId = NextId(QStringLiteral("DelegatePlace_Cost"), QStringLiteral("DelegateCostID")) - 1;
        // A course another user diaried since the conversion was offered keeps its id.
        long courseId = NextId(QStringLiteral("DiariedCourse"), QStringLiteral("DiariedCourseID")) - 1;
        if (rows > 0)
            records.MoveFirst();
        for (; !records.IsEOF(); records.MoveNext()) {
            // Records are not merged: two employees who attended the same course on the same day
            // become two courses with an id each.
            ++courseId;
            QString description;
            {
                // The description is looked up by code for each record. A code missing from
                // [v-courses] and one with a blank description both get the fallback text.
                CTabSet2 code(m_db);
                code.m_params = {records.m_CourseCode};
                code.Open(CRecordset::forwardOnly,
                          QStringLiteral("[v-courses] WHERE [v-courses].keyfield = ?"), CRecordset::readOnly);
                if (!code.IsEOF())
                    description = code.m_description;
            }
            if (description.isEmpty())
                description = QStringLiteral("No Description");

            const QString endDate = EndDateOf(records.m_CourseDate, records.m_DurationDays);
            // The comparison is strict, so a course that ends today is still scheduled. It
            // compares the stored text, which relies on stored dates sorting in calendar order.
            const QString status = endDate < todayStored ? completed : scheduled;

            // The course row is written before the place and cost rows that carry its id.
            courses.AddNew();
            courses.m_DiariedCourseID = courseId;
            courses.m_CourseCode = records.m_CourseCode;
            courses.m_Description = description;
            courses.m_StartDate = records.m_CourseDate;
            courses.m_EndDate = endDate;
            courses.m_Duration = records.m_DurationDays;
            courses.m_Internal = records.m_Type;
            // Zero means no limit: the booking rules skip the count of places for it.
            courses.m_MaximumPlaces = 0;
            courses.m_MinimumPlaces = 0;
            courses.m_Type = QStringLiteral("Ad Hoc");
            courses.m_Status = status;
            courses.Update();

            places.AddNew();
            places.m_DiariedCourseID = courseId;
            places.m_EmployeeID = records.m_empid;
            // The place gets the same status as its course, just as a booking made by hand does.
            places.m_Status = status;
            places.m_Notes = records.m_Notes;
            places.Update();

            // A zero amount writes no row and uses up no cost id, so cost ids run separately from
            // course ids.
            if (records.m_Cost > 0) {
                courseCosts.AddNew();
                courseCosts.m_CostID = ++courseCostId;
                courseCosts.m_DiariedCourseID = courseId;
                courseCosts.m_CostType = kCostType;
                courseCosts.m_Description = QStringLiteral("Diaried Course Cost Description");
                courseCosts.m_Date = records.m_CourseDate;
                courseCosts.m_Cost = records.m_Cost;
                courseCosts.m_BudgetHolder = kHolder;
                courseCosts.m_BudgetType = kBudgetType;
                courseCosts.Update();
            }
            if (records.m_Expenses > 0) {
                delegateCosts.AddNew();
                delegateCosts.m_CostID = ++delegateCostId;
                delegateCosts.m_DiariedCourseID = courseId;
                // A delegate cost is tied to the employee as well as the course, which is how
                // removing a delegate finds it.
                delegateCosts.m_EmployeeID = records.m_empid;
                delegateCosts.m_CostType = kCostType;
                delegateCosts.m_Description = QStringLiteral("Delegate Place Cost Description");
                delegateCosts.m_Date = records.m_CourseDate;
                delegateCosts.m_Cost = records.m_Expenses;
                delegateCosts.m_BudgetHolder = kHolder;
                delegateCosts.m_BudgetType = kBudgetType;
                delegateCosts.Update();
            }
            if (progress.setPos)
                progress.setPos(int(courseId));
        }
        // The keys given after the first of each table are remembered too.
        CNextKey(*m_db, QStringLiteral("DiariedCourse_Cost"), QStringLiteral("CourseCostID"), 1).Remember(courseCostId);
        CNextKey(*m_db, QStringLiteral("DelegatePlace_Cost"), QStringLiteral("DelegateCostID"), 1).Remember(delegateCostId);
        CNextKey(*m_db, QStringLiteral("DiariedCourse"), QStringLiteral("DiariedCourseID"), 1).Remember(courseId);
    } catch (const CDBException& e) {
        // The rollback takes back the codes, year and budget along with the converted rows.
        m_error = e.m_strError;
        m_db->Rollback();
        if (begun && progress.end)
            progress.end();
        return false;
    }
    // Reaching this point means the progress display was started, so it is ended whether or not
    // the commit succeeds.
    const bool committed = m_db->CommitTrans();
    if (!committed)
        m_error = QStringLiteral("The converted data could not be stored.");
    if (progress.end)
        progress.end();
    return committed;
}

void OfferTrainingDataConversion(const CTrainingDataConversion::Progress& progress)
{
    CKybApp* app = CKybApp::instance();
    // The conversion writes courses, places, costs and a budget from the old records: it is
    // offered only to a user whose profile restricts neither of them.
    if (const CProfileSet* profile = app->GetUserProfile();
        profile && (profile->m_Training != 0 || profile->m_OtherVeltroTrainingScreens))
        return;
    // A table that cannot be read makes this false, so no question is asked.
    if (!CTrainingDataConversion(app->GetDatabase(false)).IsConversionDue())
        return;
    if (AfxMessageBox(LoadResString(299), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The conversion runs in a thread of its own on a connection of its own, so that its one
    // long transaction holds nobody else's work and the window keeps answering; its progress
    // reaches the window through the window's queue, in order, before the end. A position is
    // posted only once the window has taken the last one, which then shows the latest: a
    // quick conversion does not fill the queue with positions the window shows long after.
    const auto post = [](std::function<void()> call) {
        // Runs the call in the application object's thread, so the caller's progress functions
        // never touch the window from the worker.
        QMetaObject::invokeMethod(qApp, std::move(call), Qt::QueuedConnection);
    };
    // Both threads use these two. They live on this stack and are captured by reference, which
    // holds because the function does not return until the worker has ended.
    std::atomic<int> latestPosition{0};
    std::atomic<bool> positionPosted{false};
    CTrainingDataConversion::Progress queued;
    // Just the functions the caller supplied are wrapped, so Convert's tests for empty ones still
    // work.
    if (progress.begin)
        queued.begin = [&progress, post](int lower, int upper, const QString& text) {
            post([&progress, lower, upper, text] { progress.begin(lower, upper, text); });
        };
    if (progress.setPos)
        queued.setPos = [&progress, post, &latestPosition, &positionPosted](int position) {
            // The position is stored before the flag is tested, so a call already queued picks it
            // up: if 6 and 7 arrive while the call for 5 waits, that one call shows 7.
            latestPosition = position;
            if (positionPosted.exchange(true))
                return;
            post([&progress, &latestPosition, &positionPosted] {
                // The flag is cleared before the position is read. The other way round, a position
                // stored between the two steps would find the flag set, post nothing and not be
                // shown.
                positionPosted = false;
                progress.setPos(latestPosition);
            });
        };
    if (progress.end)
        queued.end = [&progress, post] { post([&progress] { progress.end(); }); };

    bool converted = false;
    QString error;
    QEventLoop waiting;
    // converted and error need no lock: the worker writes them, and this thread reads them only
    // after the join.
    std::thread worker([&] {
        {
            // The inner block closes the private connection in the worker's own thread before the
            // window is told that the work is over.
            CDatabase db;
            try {
                app->OpenPrivateConnection(db);
                CTrainingDataConversion conversion(&db);
                converted = conversion.Convert(queued, QDate::currentDate());
                error = conversion.LastError();
            } catch (const CDBException& e) {
                error = e.m_strError;
            }
        }
        // Sent after success and failure alike, or the loop would wait forever. Being queued, it
        // comes after the progress calls posted earlier, and is not lost if the worker finishes
        // before exec() starts.
        QMetaObject::invokeMethod(&waiting, &QEventLoop::quit, Qt::QueuedConnection);
    });
    waiting.exec();
    // The thread must be joined before its object is destroyed, as destroying a joinable
    // std::thread ends the program.
    worker.join();
    if (converted)
        AfxMessageBox(LoadResString(300), MB_OK);
    else
        AfxMessageBox(LoadResString(301) + QLatin1Char('\n') + error, MB_OK | MB_ICONEXCLAMATION);
}
