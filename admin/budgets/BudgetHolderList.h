#pragma once

#include "CodeList.h"

// Tables, Training, Budgeting, Budget Holder: the holder is picked from the employees.
class CBudgetHolderList : public CCodeList
{
    Q_OBJECT
public:
    explicit CBudgetHolderList(QWidget* parent = nullptr);
};
