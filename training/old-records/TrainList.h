#pragma once

#include "CodeList.h"

// Tables, Work, Courses: the course codes of the old training records ([v-courses]); a code
// that a training record uses cannot be deleted.
class CTrainList : public CCodeList
{
    Q_OBJECT
public:
    explicit CTrainList(QWidget* parent = nullptr);
};
