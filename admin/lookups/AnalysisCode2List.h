#pragma once

#include "CodeList.h"

// Tables, Training, Budgeting, Analysis Code 2.
class CAnalysisCode2List : public CCodeList
{
    Q_OBJECT
public:
    explicit CAnalysisCode2List(QWidget* parent = nullptr);
};
