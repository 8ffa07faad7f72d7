#pragma once

#include "CodeList.h"

// Tables, Recruitment, Rejection Reason.
class CVRRejectionReasonList : public CCodeList
{
    Q_OBJECT
public:
    explicit CVRRejectionReasonList(QWidget* parent = nullptr);
};
