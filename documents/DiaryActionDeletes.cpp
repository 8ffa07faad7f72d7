#include "DiaryActionDeletes.h"

#include "DateFunctions.h"
#include "ExecuteStatement.h"
#include "Resources.h"
#include "SqlText.h"

#include <QStringList>

bool DeleteDiaryActions(long empid, const QString& lookupDate, int actionTypeStringId, long noteId)
{
    QStringList conditions;
    if (empid != 0)
        conditions << QStringLiteral("[EmpID] = %1").arg(empid);
    // A date already in the stored form narrows too: dropping its condition would widen
    // the delete to every date.
    QString date = lookupDate;
    if (StoredDateToQDate(lookupDate).isValid())
        date = QDateToStoredDate(StoredDateToQDate(lookupDate));
    else if (!NormaliseDateString(date))
        date.clear();
    if (!date.isEmpty())
        conditions << QStringLiteral("[LookupDate] = #%1#").arg(date);
    if (actionTypeStringId != 0)
        conditions << QStringLiteral("[ActionType] = '%1'").arg(EscapeSqlQuotes(LoadResString(actionTypeStringId)));
    if (noteId != 0)
        conditions << QStringLiteral("[NoteID] = %1").arg(noteId);
    if (conditions.isEmpty())
        return true;
    return ExecuteStatement(QStringLiteral("DELETE FROM [Action_Diary_Personnel] WHERE ") +
                            conditions.join(QStringLiteral(" AND ")));
}
