#pragma once

#include "CodeList.h"

// Tables, Training, Training Provider: every provider, in use or not. A provider that a
// diaried or standard course names cannot be deleted, whether in use or not.
class CTrainingProviderList : public CCodeList
{
    Q_OBJECT
public:
    explicit CTrainingProviderList(QWidget* parent = nullptr);

    enum : int
    {
        HELP_ID = 363,
    };
};

// The list's add and edit routines: the provider sheet in "ADD" mode on the set, or in
// "UPDATE" mode on the provider it stands on. True when the provider was saved.
bool AddTrainingProvider(CBaseSet* set);
bool EditTrainingProvider(CBaseSet* set);
