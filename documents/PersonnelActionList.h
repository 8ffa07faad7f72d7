#pragma once

#include "CodeList.h"

// Tables, Work, Personnel Diary Actions: the ordinary action names of the personnel diary.
// A name that diary actions use, or that is still in use, cannot be deleted; the system
// actions' names cannot be added.
class CPersonnelActionList : public CCodeList
{
    Q_OBJECT
public:
    explicit CPersonnelActionList(QWidget* parent = nullptr);
};
