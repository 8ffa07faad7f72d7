#pragma once

#include "CodeList.h"

// Tables, Training, Budgeting, Cost Type.
class CCostTypeList : public CCodeList
{
    Q_OBJECT
public:
    explicit CCostTypeList(QWidget* parent = nullptr);
};
