/*
 * A CCodeList whose constructor supplies all that is particular to departments.
 */
#pragma once

#include "CodeList.h"

// Tables, Company, Departments.
class CDeptList : public CCodeList
{
    Q_OBJECT
public:
    explicit CDeptList(QWidget* parent = nullptr);
};
