/*
 * Declares how company car records fit into CHistoryPage: the set and query that read them, the
 * row that shows them, and the steps and dialog that add or change one.
 */
#pragma once

#include "HistoryPage.h"

// "Car History": the employee's company cars, the latest issue first.
class CEmpPage9 : public CHistoryPage
{
    Q_OBJECT
public:
    CEmpPage9();

    void AddRow(int index, CRecordset* set, const QString& mode) override;
    bool GetSelectedRecord(CRecordset* set, int* index) override;

protected:
    std::unique_ptr<CBaseSet> MakeSet() const override;
    QString FillSql(long empid) const override;
    bool AddRecordOf(CBaseSet* set) override;
    bool EditRecordOf(CBaseSet* set) override;
    CHistoryRecordDlg* MakeDialog() override;
};
