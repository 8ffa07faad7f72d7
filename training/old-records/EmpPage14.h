#pragma once

#include "HistoryPage.h"
#include "TrainDlg.h"
#include "TrainSet.h"

// The employee's old training records, the latest course first.
class CEmpPage14 : public CHistoryPageOf<CTrainSet, CTrainDlg>
{
public:
    CEmpPage14();

    void AddRow(int index, CRecordset* set, const QString& mode) override;
    bool GetSelectedRecord(CRecordset* set, int* index) override;
};
