#pragma once

#include "CodeList.h"

// Tables, Training, Budgeting, Budget Type.
class CBudgetTypeList : public CCodeList
{
    Q_OBJECT
public:
    explicit CBudgetTypeList(QWidget* parent = nullptr);
};
