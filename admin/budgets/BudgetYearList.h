#pragma once

#include "CodeList.h"

// Tables, Training, Budgeting, Budget Year.
class CBudgetYearList : public CCodeList
{
    Q_OBJECT
public:
    explicit CBudgetYearList(QWidget* parent = nullptr);

    // A year that no training budget names goes with its periods, both or neither.
    void OnDelete() override;
};
