#pragma once

#include "CodeList.h"

// Tables, Work, Qualifications, Qualification.
class CQualLevelList : public CCodeList
{
    Q_OBJECT
public:
    explicit CQualLevelList(QWidget* parent = nullptr);
};
