#pragma once

#include "CodeList.h"

// Tables, Work, Qualifications, Subject.
class CQualSubjectList : public CCodeList
{
    Q_OBJECT
public:
    explicit CQualSubjectList(QWidget* parent = nullptr);
};
