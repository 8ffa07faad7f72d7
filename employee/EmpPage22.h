/*
 * Declares the salary history's part of a CHistoryPage: record set, query, dialog, and list row.
 */
#pragma once

#include "HistoryPage.h"

// "Salary History": the employee's pay, the latest start first.
class CEmpPage22 : public CHistoryPage
{
    Q_OBJECT
public:
    CEmpPage22();

    void AddRow(int index, CRecordset* set, const QString& mode) override;
    bool GetSelectedRecord(CRecordset* set, int* index) override;

protected:
    std::unique_ptr<CBaseSet> MakeSet() const override;
    QString FillSql(long empid) const override;
    bool AddRecordOf(CBaseSet* set) override;
    bool EditRecordOf(CBaseSet* set) override;
    CHistoryRecordDlg* MakeDialog() override;
    // True whatever was added, so asking for a refill does not depend on the new entry's start
    // date.
    bool RefillAfterAdd() const override { return true; }
};
