/*
 * A CCodeList whose constructor supplies all that is particular to locations.
 */
#pragma once

#include "CodeList.h"

// Tables, Company, Locations.
class CLocList : public CCodeList
{
    Q_OBJECT
public:
    explicit CLocList(QWidget* parent = nullptr);
};
