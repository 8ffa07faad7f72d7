#pragma once

#include "CodeList.h"

// Tables, Recruitment, Costing, Analysis Code 1.
class CVRAnalysisCode1List : public CCodeList
{
    Q_OBJECT
public:
    explicit CVRAnalysisCode1List(QWidget* parent = nullptr);
};
