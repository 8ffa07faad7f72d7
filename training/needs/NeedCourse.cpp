/*
 * Answers the need pages' questions about courses: which to list, which type a code has, whether
 * the employee has completed one, and which course a standard need has now. The first three read
 * without a hold of their own, while HeldStandardCourse locks the need's row on the save's
 * connection.
 */
#include "NeedCourse.h"

#include "ComboPair.h"
#include "Database.h"
#include "LookupCombo.h"
#include "OdbcStatement.h"
#include "RecordHold.h"
#include "Resources.h"
#include "TabSet.h"
#include "TemplateWnd.h"
#include "TotalSets.h"

#include <QComboBox>

namespace NeedCourse {

void ShowCourses(CTemplateWnd* page, CComboPair& pair, int type, const QString& ownCode, bool enable)
{
    for (int id : {int(IDC_CODE), int(IDC_DESCRIPTION)}) {
        if (auto* combo = page->GetDlgItem<QComboBox>(id))
            combo->clear();
        // None disables the combos even when enable is false; for the other types a false enable
        // leaves their state alone.
        if (type == None || enable)
            page->EnableDlgItem(id, type != None);
    }
    if (type == None)
        return;
    const QString sql =
        type == Standard
            ? QStringLiteral("SELECT CourseCode, Description FROM ValidStandardCourse WHERE InUse = TRUE OR "
                             "CourseCode = ?")
            : QStringLiteral(
                  "SELECT DISTINCT CourseCode, Description FROM DiariedCourse WHERE Type IN (?, ?)");
    CTabSet2 courses;
    // The values must match the placeholders of the query chosen above: one for a standard course,
    // two for the diary.
    if (type == Standard)
        courses.m_params = {ownCode};
    else
        courses.m_params = {LoadResString(280), LoadResString(281)};
    pair.FillFromRecordset(courses, sql, true, &courses.m_keyfield, &courses.m_description);
}

int TypeOfCode(const QString& code)
{
    if (code.isEmpty())
        return None;
    const long rows = CountRows(QStringLiteral("ValidStandardCourse WHERE CourseCode = ?"), {code});
    if (rows < 0)
        return -1;
    return rows > 0 ? Standard : NonStandard;
}

long CompletedPlaces(long empid, const QString& code)
{
    // A code may stand on several diary courses, so the places are matched through all their ids.
    return CountRows(QStringLiteral("DelegatePlace WHERE EmployeeID = %1 AND Status = ? AND DiariedCourseID IN "
                                    "(SELECT DiariedCourseID FROM DiariedCourse WHERE CourseCode = ?)")
                         .arg(empid),
                     {LoadResString(IDS_COMPLETED), code});
}

bool HeldStandardCourse(CDatabase& db, const QString& need, QString* code)
{
    // Held before the read, so that the course cannot change between the two steps.
    if (!HoldCodeAsRead(db, QStringLiteral("[ValidStandardTrainingNeed]"), QStringLiteral("[TrainingNeed]"), need))
        return false;
    OdbcStatement st(db);
    st.prepare(db.rewrite(QStringLiteral("SELECT CourseCode FROM ValidStandardTrainingNeed WHERE TrainingNeed = ?")));
    st.bindParameters({need});
    st.execute();
    if (!st.fetch())
        return false;
    *code = st.getText(1);
    return true;
}

} // namespace NeedCourse
