/*
 * Declares the appraisal page's hooks into CHistoryPage: which records to read for an employee,
 * how a row shows one, and which dialog and functions add or edit it.
 */
#pragma once

#include "HistoryPage.h"

// "Appraisal": the employee's appraisals, the latest review first.
class CEmpPage7 : public CHistoryPage
{
    Q_OBJECT
public:
    CEmpPage7();

    void AddRow(int index, CRecordset* set, const QString& mode) override;
    bool GetSelectedRecord(CRecordset* set, int* index) override;

protected:
    std::unique_ptr<CBaseSet> MakeSet() const override;
    QString FillSql(long empid) const override;
    bool AddRecordOf(CBaseSet* set) override;
    bool EditRecordOf(CBaseSet* set) override;
    CHistoryRecordDlg* MakeDialog() override;
};
