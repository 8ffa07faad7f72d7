#pragma once

#include "BaseSet.h"

class QComboBox;

// The locations ([v-loc]); every location combo and description of the program reads
// them through this set and the two helpers below.
class CLocSet : public CBaseSet
{
public:
    explicit CLocSet(CDatabase* database = nullptr);
    QString m_LocCode;
    QString m_LocDesc;
    bool m_InUse = false;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};

// The location's description; empty when there is no such location ("<<ALL>>",
// "<<BLANK>>" and the empty code have none).
QString GetLocationDescription(const QString& code);
// Adds "<<BLANK>>", then every location code that is not empty, in the table's order, or
// in sorted order when the combo's template sorts (CBS_SORT). Nothing is cleared or selected.
void FillLocationCombo(QComboBox* combo);
