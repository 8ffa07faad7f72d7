#pragma once

#include "HistoryPage.h"
#include "PayHistoryDlg.h"
#include "SalarySet.h"

// "Salary History": the employee's pay, the latest start first.
class CEmpPage22 : public CHistoryPageOf<CSalarySet, CPayHistoryDlg>
{
public:
    CEmpPage22();

    void AddRow(int index, CRecordset* set, const QString& mode) override;
    bool GetSelectedRecord(CRecordset* set, int* index) override;

protected:
    bool RefillAfterAdd() const override { return true; }
};
