#pragma once

#include "Database.h"

#include <QString>

// The code columns the demonstration company leaves empty, filled with codes of their lists
// as the program's own dialogs store them: a profile's restricted notes categories, an
// employee's document groups, a user's diary granted to the others, a training record of the
// years before the diary, a response's follow-on owner (two users are made for them). The
// checks that find a code column by the codes it holds then see these columns too.
inline void FillCodeColumnsTheDemoLeavesEmpty(CDatabase& db)
{
    const auto exec = [&db](const char* sql) { db.ExecuteSQL(QString::fromLatin1(sql)); };
    // Two categories of several: a list whose codes all stand in a column reads as that
    // column's list.
    exec("INSERT INTO [v-notesprofile] ([Profile], [NotesCat]) SELECT (SELECT MIN([Profile]) FROM [v-profile]), "
         "[keyfield] FROM [v-NotesCat] WHERE [keyfield] IN ('Medical', 'Pay')");
    exec("INSERT INTO [EmployeeDocuments] ([empid], [Description], [DocCat]) SELECT (SELECT MIN([empid]) FROM "
         "[Employee]), 'Filed as ' & [DocCat], [DocCat] FROM [v-doccat]");
    exec("INSERT INTO [Users] ([Initials], [UserName]) VALUES ('AKX', 'Ann Kix'), ('BKX', 'Ben Kix')");
    exec("INSERT INTO [Action_Diary_Access] ([UserID], [Diary]) SELECT [a].[Initials], [b].[Initials] FROM [Users] "
         "AS [a], [Users] AS [b] WHERE [a].[Initials] <> [b].[Initials]");
    exec("INSERT INTO [v-courses] ([keyfield], [Description]) VALUES ('Old First Aid', 'First aid'), "
         "('Old Forklift', 'Forklift')");
    exec("INSERT INTO [e-training] ([empid], [CourseDate], [CourseCode]) SELECT (SELECT MIN([empid]) FROM "
         "[Employee]), #2001-01-01#, [keyfield] FROM [v-courses]");
    exec("UPDATE [validVRAction_Response] SET [FollowOnOwner] = (SELECT MIN([Initials]) FROM [Users])");
}
