#pragma once

#include "CodeList.h"

// Tables, Training, Delegate-Level Action.
class CDelegateActionList : public CCodeList
{
    Q_OBJECT
public:
    explicit CDelegateActionList(QWidget* parent = nullptr);
};
