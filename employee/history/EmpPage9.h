#pragma once

#include "CarHisDlg.h"
#include "CarHisSet.h"
#include "HistoryPage.h"

// "Car History": the employee's company cars, the latest issue first.
class CEmpPage9 : public CHistoryPageOf<CCarHisSet, CCarHisDlg>
{
public:
    CEmpPage9();

    void AddRow(int index, CRecordset* set, const QString& mode) override;
    bool GetSelectedRecord(CRecordset* set, int* index) override;
};
