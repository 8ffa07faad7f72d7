/*
 * Declares how qualifications fit into CHistoryPage: the protected overrides provide set, query
 * and editing, the public ones turn a record into a list row and a selected row into a record.
 */
#pragma once

#include "HistoryPage.h"

// "Qualifications": the employee's qualifications, the latest pass first.
class CEmpPage23 : public CHistoryPage
{
    Q_OBJECT
public:
    CEmpPage23();

    void AddRow(int index, CRecordset* set, const QString& mode) override;
    bool GetSelectedRecord(CRecordset* set, int* index) override;

protected:
    std::unique_ptr<CBaseSet> MakeSet() const override;
    QString FillSql(long empid) const override;
    bool AddRecordOf(CBaseSet* set) override;
    bool EditRecordOf(CBaseSet* set) override;
    CHistoryRecordDlg* MakeDialog() override;
};
