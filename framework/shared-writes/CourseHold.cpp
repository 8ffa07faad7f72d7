/*
 * Holds a diaried course's row until the caller's transaction ends, so its existence and status
 * can be relied on while dependent rows are written. The hold comes first, then the status read,
 * both in one transaction.
 */
#include "CourseHold.h"

#include "DBException.h"
#include "Database.h"
#include "MessageBox.h"
#include "OdbcStatement.h"

bool HoldCourse(CDatabase& db, long courseId)
{
    const bool sqlite = db.engine() == SqlEngine::SQLite;
    if (sqlite) {
        // SQLite locks the whole database: no row needs to change for the lock.
        OdbcStatement lock(db);
        // Run before the read, so that no other writer can delete the course between the SELECT
        // and the caller's own writes.
        lock.execDirect(
            db.rewrite(QStringLiteral("UPDATE [DiariedCourse] SET [DiariedCourseID] = [DiariedCourseID] WHERE 1 = 0")));
    }
    OdbcStatement st(db);
    // A row deleted by the transaction the hold waited for is not returned.
    st.prepare(db.rewrite(QStringLiteral("SELECT [DiariedCourseID] FROM [DiariedCourse] WHERE [DiariedCourseID] = ?")) +
               (sqlite ? QString() : QStringLiteral(" FOR UPDATE")));
    st.bindParameters({qlonglong(courseId)});
    st.execute();
    bool found = false;
    while (st.fetch())
        found = true;
    // Only a course found is noted; for 42 the note is "course:42".
    if (found)
        db.NoteHeld(QStringLiteral("course:%1").arg(courseId));
    return found;
}

QString CourseDeletedMessage()
{
    return QStringLiteral("This course no longer exists.");
}

// False covers both a missing course and a database error, the user having already been told.
bool HoldCourseForSave(CDatabase& db, long courseId)
{
    try {
        if (HoldCourse(db, courseId))
            return true;
        AfxMessageBox(CourseDeletedMessage(), MB_OK | MB_ICONEXCLAMATION);
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
    }
    return false;
}

// Takes no lock itself, and leaves *status untouched when the row is missing.
bool HeldCourseStatus(CDatabase& db, long courseId, QString* status)
{
    OdbcStatement st(db);
    st.prepare(db.rewrite(QStringLiteral("SELECT [Status] FROM [DiariedCourse] WHERE [DiariedCourseID] = ?")));
    st.bindParameters({qlonglong(courseId)});
    st.execute();
    if (!st.fetch())
        return false;
    *status = st.getText(1);
    return true;
}
