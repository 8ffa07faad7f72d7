#pragma once

#include "CodeList.h"

// "TNA Profile Maintenance": the TNA profiles. A profile that an employee holds or that still
// has member needs cannot be deleted.
class CTNAProfileList : public CCodeList
{
    Q_OBJECT
public:
    explicit CTNAProfileList(QWidget* parent = nullptr);
};
