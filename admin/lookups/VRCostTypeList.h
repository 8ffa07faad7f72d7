#pragma once

#include "CodeList.h"

// Tables, Recruitment, Costing, Cost Type.
class CVRCostTypeList : public CCodeList
{
    Q_OBJECT
public:
    explicit CVRCostTypeList(QWidget* parent = nullptr);
};
