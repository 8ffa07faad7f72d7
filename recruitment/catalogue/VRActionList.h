#pragma once

#include "CodeList.h"

// Tables, Recruitment, Action: the standard recruitment actions, each edited on the Action
// Maintenance sheet; a delete takes the action's responses with it and clears every
// follow-on that named it.
class CVRActionList : public CCodeList
{
    Q_OBJECT
public:
    explicit CVRActionList(QWidget* parent = nullptr);

    enum : unsigned
    {
        HELP_ID = 430,
    };
};

// Runs the Action Maintenance sheet on the set in the mode; true on OK.
bool RunVRActionSheet(CBaseSet* set, const QString& mode);
