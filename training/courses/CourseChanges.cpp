#include "CourseChanges.h"

#include "BaseSet.h"
#include "BeginSave.h"
#include "CodeReferences.h"
#include "CourseHold.h"
#include "DBException.h"
#include "Database.h"
#include "DateFunctions.h"
#include "DelegateActionSet.h"
#include "DiariedCourseActionSet.h"
#include "DiariedCourseSet.h"
#include "EmployeeHold.h"
#include "EmployeeTables.h"
#include "ExecuteStatement.h"
#include "KybApp.h"
#include "MessageBox.h"
#include "NextKey.h"
#include "OdbcStatement.h"
#include "Resources.h"
#include "SavePause.h"
#include "SqlText.h"
#include "TotalSets.h"
#include "TrainingIds.h"

#include <algorithm>
#include <functional>

namespace {

constexpr int IDS_HAS_DEPENDANTS = 253;
constexpr int IDS_NEEDED_BY_TRAINING_NEEDS = 257;

// Whether any of the row selections ("[table] WHERE ...") has a row, stopping at the first
// that has; true also when one cannot be counted (failed is then set).
bool AnyOf(std::initializer_list<QString> selections, bool* failed)
{
    for (const QString& rows : selections) {
        const long count = CountRows(rows);
        if (count < 0) {
            if (failed)
                *failed = true;
            return true;
        }
        if (count > 0)
            return true;
    }
    return false;
}

// Runs the change of a course and its delegates' rows in one transaction on the shared
// connection, holding the course and then its delegates (in id order) before it reads; a
// refusal, shown in the database's words and then as "Could not change record.", rolls all
// of it back; a transaction that cannot begin says why (BeginSave). A course another user deleted meanwhile is refused in words, and so is what
// change refuses in words of its own (refusal set).
bool InOneTransaction(long courseId, const std::function<bool(QString* refusal)>& change)
{
    // A refusal inside the transaction is shown once it is over.
    const CMessagesAfterSave messagesAfter;
    CDatabase* db = CKybApp::instance()->GetDatabase(false);
    if (!db) {
        AfxMessageBox(QStringLiteral("Could not change record."), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (!BeginSave(*db))
        return false;
    bool done = false;
    bool courseGone = false;
    QString refusal;
    try {
        courseGone = !HoldCourse(*db, courseId);
        if (!courseGone) {
            HoldEmployees(*db,
                          QStringLiteral("[Employee].[empid] IN (SELECT [EmployeeID] FROM [DelegatePlace] "
                                         "WHERE [DiariedCourseID] = ?)"),
                          {qlonglong(courseId)});
            done = change(&refusal) && db->CommitTrans();
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
    }
    if (!done) {
        if (db->InTransaction())
            db->Rollback();
        AfxMessageBox(courseGone          ? QStringLiteral("This course no longer exists.")
                      : !refusal.isEmpty() ? refusal
                                           : QStringLiteral("Could not change record."),
                      MB_OK | MB_ICONEXCLAMATION);
    }
    return done;
}

// The tables of what hangs on a course and goes or is cancelled with it.
const std::initializer_list<const char*> kCourseRowTables = {"DelegatePlace", "DiariedCourse_Cost",
                                                             "DelegatePlace_Cost", "DiariedCourse_CourseAction",
                                                             "DelegatePlace_DelegateAction"};

// The course's rows of those tables, each as its table's name and its columns' texts (throws
// on a refusal).
RowTexts CourseRows(CDatabase& db, long courseId)
{
    RowTexts rows;
    for (const char* table : kCourseRowTables) {
        OdbcStatement st(db);
        st.prepare(db.rewrite(QStringLiteral("SELECT * FROM [%1] WHERE [DiariedCourseID] = ?").arg(QLatin1String(table))));
        st.bindParameters({qlonglong(courseId)});
        st.execute();
        const SQLSMALLINT columns = st.numResultCols();
        while (st.fetch()) {
            QStringList row{QLatin1String(table)};
            for (SQLUSMALLINT column = 1; column <= columns; ++column)
                row << st.getText(column);
            rows << row;
        }
    }
    return rows;
}

QString Shifted(const QString& stored, long days)
{
    const QDate date = StoredDateToQDate(stored);
    return date.isValid() ? QDateToStoredDate(date.addDays(days)) : stored;
}

// Moves the action dates of the open actions of one table of the course (throws on a
// refusal).
template <class Set> bool ShiftOpenActions(const QString& table, long courseId, long days)
{
    Set actions;
    if (!OpenSet(QStringLiteral("[%1] WHERE [DiariedCourseID] = %2 AND [Closed] = FALSE").arg(table).arg(courseId),
                 &actions))
        return false;
    for (; !actions.IsEOF(); actions.MoveNext()) {
        actions.Edit();
        actions.m_ActionDate = Shifted(actions.m_ActionDate, days);
        actions.Update();
    }
    return true;
}

} // namespace

bool NextDiariedCourseId(CDatabase& db, long* id)
{
    return CNextKey(db, QStringLiteral("DiariedCourse"), QStringLiteral("DiariedCourseID"), 1).GetNextKey(id);
}

bool CourseHasCostsOrActions(long courseId, bool* failed)
{
    const QString course = QStringLiteral(" WHERE DiariedCourseID = %1").arg(courseId);
    return AnyOf({QStringLiteral("DiariedCourse_Cost") + course, QStringLiteral("DelegatePlace_Cost") + course,
                  QStringLiteral("DiariedCourse_CourseAction") + course,
                  QStringLiteral("DelegatePlace_DelegateAction") + course},
                 failed);
}

bool CourseHasDependants(long courseId)
{
    bool failed = false;
    return AnyOf({QStringLiteral("DelegatePlace WHERE DiariedCourseID = %1").arg(courseId)}, &failed) ||
           CourseHasCostsOrActions(courseId, &failed);
}

bool CourseCodeNeededByTrainingNeeds(const QString& code)
{
    // The needs that name a course of the diary, by the code list; a count that cannot run
    // keeps the course, as it might be named.
    return CodeInUse(QStringLiteral("DiariedCourse"), code) != 0;
}

bool CourseHasOpenActions(long courseId)
{
    const QString open = QStringLiteral(" WHERE DiariedCourseID = %1 AND Closed = FALSE").arg(courseId);
    bool failed = false;
    const bool any = AnyOf({QStringLiteral("DiariedCourse_CourseAction") + open,
                            QStringLiteral("DelegatePlace_DelegateAction") + open},
                           &failed);
    return any && !failed;
}

bool ReadCourseForCancel(long courseId, RowTexts* rows)
{
    CDatabase* db = CKybApp::instance()->GetDatabase(false);
    if (!db)
        return false;
    try {
        *rows = CourseRows(*db, courseId);
        return true;
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
}

bool HasCostsOrActions(const RowTexts& rows)
{
    return std::any_of(rows.begin(), rows.end(),
                       [](const QStringList& row) { return row.value(0) != QLatin1String("DelegatePlace"); });
}

bool CancelCourse(long courseId, const RowTexts& asAsked)
{
    const QString cancelled = EscapeSqlQuotes(LoadResString(284));
    const QString course = QStringLiteral(" WHERE DiariedCourseID = %1").arg(courseId);
    return InOneTransaction(courseId, [&](QString* refusal) {
        // Only a scheduled course is offered for cancelling; one another user completed or
        // cancelled since keeps its places, costs and actions as he left them.
        CDiariedCourseSet stored;
        if (!OpenSet(QStringLiteral("DiariedCourse WHERE DiariedCourseID = %1").arg(courseId), &stored) ||
            stored.IsEOF())
            return false;
        if (stored.m_Status != LoadResString(282)) {
            *refusal = CourseStatusChangedMessage(stored.m_Status);
            return false;
        }
        // The user was asked about the places, costs and actions he saw: a booking, a cost or
        // an action another user stored while the questions stood would go, or be cancelled,
        // unasked.
        CDatabase* db = CKybApp::instance()->GetDatabase(false);
        if (!SameRows(asAsked, CourseRows(*db, courseId))) {
            *refusal = CourseRowsChangedMessage();
            return false;
        }
        // The course's delegates are held by InOneTransaction, by the same course.
        const EmployeeWriteNeedsNoHold delegates("the course's delegates, held above by HoldEmployees over its places");
        return ExecuteStatement(QStringLiteral("UPDATE DiariedCourse SET Status = '%1'").arg(cancelled) + course) &&
               ExecuteStatement(QStringLiteral("UPDATE DelegatePlace SET Status = '%1'").arg(cancelled) + course) &&
               ExecuteStatement(QStringLiteral("DELETE FROM DiariedCourse_Cost") + course) &&
               ExecuteStatement(QStringLiteral("DELETE FROM DelegatePlace_Cost") + course) &&
               ExecuteStatement(QStringLiteral("DELETE FROM DiariedCourse_CourseAction") + course) &&
               ExecuteStatement(QStringLiteral("DELETE FROM DelegatePlace_DelegateAction") + course);
    });
}

bool RescheduleCourse(long courseId, const CourseDates& asRead, const QString& statusAsRead, const CourseDates& typed,
                      bool moveOpenActions)
{
    return InOneTransaction(courseId, [&](QString* refusal) {
        CDiariedCourseSet course;
        if (!OpenSet(QStringLiteral("DiariedCourse WHERE DiariedCourseID = %1").arg(courseId), &course) ||
            course.IsEOF())
            return false;
        // The actions move by the days from the start as stored, held, to the start typed; a
        // window that read other dates would move them from a start that is no longer the
        // course's, and would put back dates another user gave it unseen.
        const QDate stored = StoredDateToQDate(course.m_StartDate);
        if (stored != StoredDateToQDate(asRead.start) ||
            StoredDateToQDate(course.m_EndDate) != StoredDateToQDate(asRead.end) ||
            course.m_Duration != asRead.duration) {
            *refusal = CourseRescheduledMessage();
            return false;
        }
        // A course cancelled meanwhile has lost its actions and places: the user moved a
        // course he saw scheduled.
        if (course.m_Status != statusAsRead) {
            *refusal = CourseStatusChangedMessage(course.m_Status);
            return false;
        }
        const QDate start = StoredDateToQDate(typed.start);
        const long shiftDays = moveOpenActions && stored.isValid() && start.isValid() ? long(stored.daysTo(start)) : 0;
        PauseBeforeWrite();
        course.Edit();
        course.m_StartDate = typed.start;
        course.m_EndDate = typed.end;
        course.m_Duration = typed.duration;
        course.Update();
        return shiftDays == 0 ||
               (ShiftOpenActions<CDiariedCourseActionSet>(QStringLiteral("DiariedCourse_CourseAction"), courseId,
                                                          shiftDays) &&
                ShiftOpenActions<CDelegateActionSet>(QStringLiteral("DelegatePlace_DelegateAction"), courseId,
                                                     shiftDays));
    });
}

QString CourseStatusChangedMessage(const QString& stored)
{
    return QStringLiteral("Another user has changed this course's status to %1 since it was read. Nothing has been "
                          "stored: the course is shown as it is now.")
        .arg(stored);
}

QString CourseRescheduledMessage()
{
    return QStringLiteral("Another user has rescheduled this course since its dates were read. Nothing has been "
                          "stored: the course's dates are shown as they are now, please reschedule it again.");
}

QString CourseRowsChangedMessage()
{
    return QStringLiteral("Another user has changed this course's delegates, costs or actions since you were asked. "
                          "Nothing has been stored: the course is shown as it is now.");
}

namespace {

// Whether a training need names the course's code, counted in the delete's transaction under
// its hold (a need saved while the question stood is counted: its writers wait until the
// delete ends); true also when that cannot be read, failed then set and the reason shown. The
// code stays defined by the standard course catalogue for a standard course; a code of the
// course's own is kept while a need names it.
bool NeededByTrainingNeeds(CDatabase& db, long courseId, bool* failed)
{
    QString type;
    QString code;
    try {
        OdbcStatement st(db);
        st.prepare(db.rewrite(
            QStringLiteral("SELECT [Type], [CourseCode] FROM [DiariedCourse] WHERE [DiariedCourseID] = ?")));
        st.bindParameters({qlonglong(courseId)});
        st.execute();
        if (st.fetch()) {
            type = st.getText(1);
            code = st.getText(2);
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        *failed = true;
        return true;
    }
    if (type == LoadResString(IDS_STANDARD))
        return false;
    QStringList needs;
    for (const QString& rows : CodeUses(QStringLiteral("DiariedCourse")))
        needs << rows.section(QLatin1Char(' '), 0, 0);
    if (!HoldTablesFromWriters(needs)) {
        *failed = true;
        return true;
    }
    return CourseCodeNeededByTrainingNeeds(code);
}

} // namespace

bool DeleteCourse(long courseId)
{
    return SaveInOneTransaction([courseId](CDatabase& db) {
        if (!HoldCourseForSave(db, courseId))
            return false;
        if (CourseHasDependants(courseId)) {
            AfxMessageBox(LoadResString(IDS_HAS_DEPENDANTS), MB_OK);
            return false;
        }
        bool failed = false;
        if (NeededByTrainingNeeds(db, courseId, &failed)) {
            if (!failed)
                AfxMessageBox(LoadResString(IDS_NEEDED_BY_TRAINING_NEEDS), MB_OK);
            return false;
        }
        PauseBeforeWrite();
        return ExecuteStatement(QStringLiteral("DELETE FROM [DiariedCourse] WHERE [DiariedCourseID] = %1").arg(courseId));
    });
}

bool RemoveNewCourse(long courseId)
{
    return SaveInOneTransaction([courseId](CDatabase& db) {
        // Held, as every delete of a course: another user who found it meanwhile and booked
        // onto it or gave it a cost keeps it.
        if (!HoldCourse(db, courseId))
            return false;
        const QString course = QStringLiteral(" WHERE DiariedCourseID = %1").arg(courseId);
        bool failed = false;
        if (AnyOf({QStringLiteral("DelegatePlace") + course, QStringLiteral("DiariedCourse_Cost") + course,
                   QStringLiteral("DelegatePlace_Cost") + course, QStringLiteral("DelegatePlace_DelegateAction") + course},
                  &failed) ||
            NeededByTrainingNeeds(db, courseId, &failed)) {
            if (!failed)
                AfxMessageBox(QStringLiteral("Another user has used the course diaried for this booking since it was "
                                             "stored, so it has been kept."),
                              MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        return ExecuteStatement(QStringLiteral("DELETE FROM [DiariedCourse_CourseAction]") + course) &&
               ExecuteStatement(QStringLiteral("DELETE FROM [DiariedCourse]") + course);
    });
}
