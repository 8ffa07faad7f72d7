#pragma once

#include "CodeList.h"

// Tables, Recruitment, Costing, Analysis Code 2.
class CVRAnalysisCode2List : public CCodeList
{
    Q_OBJECT
public:
    explicit CVRAnalysisCode2List(QWidget* parent = nullptr);
};
