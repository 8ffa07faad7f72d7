#pragma once

#include "CodeList.h"

// Tables, Training, Course-Level Action.
class CCourseActionList : public CCodeList
{
    Q_OBJECT
public:
    explicit CCourseActionList(QWidget* parent = nullptr);
};
