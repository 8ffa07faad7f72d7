/*
 * Builds and runs the deletes that clear personnel diary actions, either by employee with optional
 * narrowing conditions or by a list of action ids. The conditions are joined with AND, so one more
 * condition can only shrink the set of rows deleted.
 */
#include "DiaryActionDeletes.h"

#include "DateFunctions.h"
#include "DiarySystemActions.h"
#include "ExecuteStatement.h"
#include "Resources.h"
#include "SqlText.h"

#include <QStringList>

bool DeleteDiaryActions(long empid, const QString& lookupDate, int actionTypeStringId, long noteId)
{
    // Every refusal below is a condition that would otherwise be dropped, widening the
    // delete to actions of other employees or other records.
    if (empid == 0)
        return false;
    QStringList conditions{QStringLiteral("[Action_Diary_Personnel].[EmpID] = %1").arg(empid)};
    QString date = lookupDate;
    // A stored date is tried first and rewritten in stored form; other text is normalised in place
    // by NormaliseDateString, or refuses the delete.
    if (StoredDateToQDate(lookupDate).isValid())
        date = QDateToStoredDate(StoredDateToQDate(lookupDate));
    else if (!NormaliseDateString(date))
        return false;
    if (!date.isEmpty())
        conditions << QStringLiteral("[Action_Diary_Personnel].[LookupDate] = #%1#").arg(date);
    if (actionTypeStringId != 0) {
        // With Notes, a date alone is refused; with another type, a note id alone is.
        const bool linked = actionTypeStringId == IDS_ACTION_NOTES ? noteId != 0 : !date.isEmpty();
        if (!linked)
            return false;
        conditions << QStringLiteral("[Action_Diary_Personnel].[ActionType] = '%1'")
                          .arg(EscapeSqlQuotes(LoadResString(actionTypeStringId)));
    }
    if (noteId != 0)
        conditions << QStringLiteral("[Action_Diary_Personnel].[NoteID] = %1").arg(noteId);
    return ExecuteStatement(QStringLiteral("DELETE FROM [Action_Diary_Personnel] WHERE ") +
                            conditions.join(QStringLiteral(" AND ")));
}

bool DeleteDiaryActionIds(const QList<long>& actionIds)
{
    // An empty list would give "IN ()", which is not valid SQL.
    if (actionIds.isEmpty())
        return true;
    QStringList ids;
    for (long id : actionIds)
        ids << QString::number(id);
    return ExecuteStatement(
        QStringLiteral("DELETE FROM [Action_Diary_Personnel] WHERE [Action_Diary_Personnel].[ActionID] IN (%1)")
            .arg(ids.join(QLatin1Char(','))));
}
