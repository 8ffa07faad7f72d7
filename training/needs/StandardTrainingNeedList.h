#pragma once

#include "CodeList.h"

// "Standard Training Need Maintenance": the standard training needs, each with the code of
// the course that fulfils it. A need an employee holds cannot be deleted.
class CStandardTrainingNeedList : public CCodeList
{
    Q_OBJECT
public:
    explicit CStandardTrainingNeedList(QWidget* parent = nullptr);
};
