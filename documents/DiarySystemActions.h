#pragma once

#include <QString>

// The six kinds of personnel diary action that the employee record dialogs raise. Each is
// named by a string of the string table (its category id) and linked to the record that
// raised it by the record's key date, or by the note's id for Notes.
enum : int
{
    IDS_ACTION_APPRAISAL = 345,
    IDS_ACTION_GRIEVANCE = 346,
    IDS_ACTION_DISCIPLINARY = 347,
    IDS_ACTION_NOTES = 349,
    IDS_ACTION_BENEFIT = 350,
    IDS_ACTION_COMPANY_CAR = 351,
};

// The category ids in the order the diary offers them.
inline constexpr int kSystemActionCategories[] = {IDS_ACTION_APPRAISAL, IDS_ACTION_GRIEVANCE,
                                                  IDS_ACTION_DISCIPLINARY, IDS_ACTION_NOTES,
                                                  IDS_ACTION_BENEFIT, IDS_ACTION_COMPANY_CAR};

// True when the name is one of the six, ignoring case: such names are never ordinary
// action types.
bool IsSystemAction(const QString& name);
// The category of a stored action name, matched exactly; 0 for an ordinary action.
int SystemActionCategory(const QString& name);
// False only for a system action whose kind the system parameters keep out of the diary.
bool IsDiaryActionTypeShown(const QString& name);
// The caption string id of the employee page that holds the record of the kind; 0 for an
// ordinary action (the window's first page).
int SystemActionPageCaption(const QString& name);
