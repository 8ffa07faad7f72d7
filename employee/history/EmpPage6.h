#pragma once

#include "BenefitDlg.h"
#include "BenefitSet.h"
#include "HistoryPage.h"

// "Benefit 2": the employee's benefits, the latest start first.
class CEmpPage6 : public CHistoryPageOf<CBenefitSet, CBenefitDlg>
{
public:
    CEmpPage6();

    void AddRow(int index, CRecordset* set, const QString& mode) override;
    bool GetSelectedRecord(CRecordset* set, int* index) override;
};
