/*
 * Answers questions about system actions from one table that ties each kind's category id to its
 * page caption and diary setting. Names are loaded from the string table at lookup, and an unknown
 * name gives the ordinary action's answer.
 */
#include "DiarySystemActions.h"

#include "Resources.h"
#include "SystemParameters.h"

namespace {

struct SystemAction
{
    int category;
    int pageCaption;
    // A pointer to the setting, not its value, so each lookup reads the parameters as they stand.
    bool CSystemParameters::*shown;
};

constexpr SystemAction kActions[] = {
    {IDS_ACTION_APPRAISAL, 324, &CSystemParameters::m_Diary_VP_Appraisal},
    {IDS_ACTION_GRIEVANCE, 328, &CSystemParameters::m_Diary_VP_Grievance},
    {IDS_ACTION_DISCIPLINARY, 327, &CSystemParameters::m_Diary_VP_Disciplinary},
    {IDS_ACTION_NOTES, 330, &CSystemParameters::m_Diary_VP_Notes},
    {IDS_ACTION_BENEFIT, 323, &CSystemParameters::m_Diary_VP_Benefit_End},
    {IDS_ACTION_COMPANY_CAR, 326, &CSystemParameters::m_Diary_VP_Car_Return},
};

const SystemAction* FindExact(const QString& name)
{
    for (const SystemAction& action : kActions)
        if (LoadResString(action.category) == name)
            return &action;
    return nullptr;
}

} // namespace

bool IsSystemAction(const QString& name)
{
    // Compares without case, unlike FindExact, which serves names already stored.
    for (const SystemAction& action : kActions)
        if (LoadResString(action.category).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

int SystemActionCategory(const QString& name)
{
    const SystemAction* action = FindExact(name);
    return action ? action->category : 0;
}

bool IsDiaryActionTypeShown(const QString& name)
{
    const SystemAction* action = FindExact(name);
    // The null test must come first: an ordinary action has no row to read a setting from.
    return !action || GetSystemParameters().*(action->shown);
}

int SystemActionPageCaption(const QString& name)
{
    const SystemAction* action = FindExact(name);
    return action ? action->pageCaption : 0;
}
