#pragma once

#include "CodeList.h"

// Tables, Training, Budgeting, Analysis Code 1.
class CAnalysisCode1List : public CCodeList
{
    Q_OBJECT
public:
    explicit CAnalysisCode1List(QWidget* parent = nullptr);
};
