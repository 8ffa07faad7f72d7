#pragma once

#include "HistoryPage.h"
#include "JobDlg.h"
#include "JobSet.h"

// "Job History": the employee's jobs, the latest start first.
class CEmpPage12 : public CHistoryPageOf<CJobSet, CJobDlg>
{
public:
    CEmpPage12();

    void AddRow(int index, CRecordset* set, const QString& mode) override;
    bool GetSelectedRecord(CRecordset* set, int* index) override;

protected:
    bool RefillAfterAdd() const override { return true; }
};
