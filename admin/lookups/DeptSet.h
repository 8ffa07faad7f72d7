#pragma once

#include "BaseSet.h"

class QComboBox;

// The departments ([v-dept]); every department combo and description of the program reads
// them through this set and the two helpers below.
class CDeptSet : public CBaseSet
{
public:
    explicit CDeptSet(CDatabase* database = nullptr);
    QString m_DeptCode;
    QString m_DeptDesc;
    bool m_InUse = false;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};

// The department's description; empty when there is no such department ("<<ALL>>",
// "<<BLANK>>" and the empty code have none).
QString GetDepartmentDescription(const QString& code);
// Adds "<<BLANK>>", then every department code that is not empty, in the table's order, or
// in sorted order when the combo's template sorts (CBS_SORT). Nothing is cleared or selected.
void FillDepartmentCombo(QComboBox* combo);
