/*
 * Declares the benefit page's hooks into CHistoryPage; a selected row is traced to its record by
 * benefit code and start date, both taken from the list's cells.
 */
#pragma once

#include "HistoryPage.h"

// "Benefit 2": the employee's benefits, the latest start first.
class CEmpPage6 : public CHistoryPage
{
    Q_OBJECT
public:
    CEmpPage6();

    void AddRow(int index, CRecordset* set, const QString& mode) override;
    bool GetSelectedRecord(CRecordset* set, int* index) override;

protected:
    std::unique_ptr<CBaseSet> MakeSet() const override;
    QString FillSql(long empid) const override;
    bool AddRecordOf(CBaseSet* set) override;
    bool EditRecordOf(CBaseSet* set) override;
    CHistoryRecordDlg* MakeDialog() override;
};
