/*
 * Writes a fixed handful of diary actions, some open and some closed, through one parameterised
 * INSERT per row, leaving out those whose employee number exceeds the size of the company.
 */
#include "DemoDiary.h"

#include "Database.h"
#include "OdbcStatement.h"

#include <QString>

namespace Demo {

void addDiaryActions(CDatabase& db, int employees)
{
    struct Action
    {
        int employee; // 0: nobody
        // Date as yyyy-mm-dd; the midnight time is appended when it is bound.
        const char* date;
        // May be empty, and is then bound as an empty string, not as null.
        const char* time;
        const char* type;
        bool closed;
        const char* notes;
    };
    static const Action kActions[] = {
        {1, "2025-03-24", "09:30", "Follow Up", false, "Check the return-to-work interview was held."},
        {2, "2025-03-31", "14:00", "Meeting", false, "Discuss the training plan for the coming year."},
        {3, "2025-04-02", "", "Telephone Call", false, "Confirm the new start date."},
        {0, "2025-04-04", "10:00", "Review", false, "Review the holiday rota for the summer."},
        {1, "2025-02-10", "", "Letter", true, "Probation confirmed in writing."},
        {4, "2025-01-15", "11:15", "Meeting", true, ""},
    };
    long id = 0;
    for (const Action& action : kActions) {
        // Employee 0 always passes. With employees = 2, the rows for 3 and 4 drop out and four
        // remain.
        if (action.employee > employees)
            continue;
        OdbcStatement st(db);
        // The status goes in as a literal before rewrite sees the text; the other varying values
        // are bound.
        st.prepare(db.rewrite(QStringLiteral(
            "INSERT INTO [Action_Diary_Personnel] ([ActionID], [UserID], [ActionDate], [ActionTime], [EmpID], "
            "[ActionType], [NoteID], [Status], [Narrative]) VALUES (?, 'ADMIN', ?, ?, ?, ?, 0, %1, ?)")
                                  .arg(action.closed ? QStringLiteral("TRUE") : QStringLiteral("FALSE"))));
        // The id advances only for rows written, so skipped actions leave no gaps.
        st.bindParameters({QVariant::fromValue<qlonglong>(++id), QString::fromLatin1(action.date) + QStringLiteral(" 00:00:00"),
                           QString::fromLatin1(action.time), QVariant::fromValue<qlonglong>(action.employee),
                           QString::fromLatin1(action.type), QString::fromLatin1(action.notes)});
        st.execute();
    }
}

} // namespace Demo
