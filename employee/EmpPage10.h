/*
 * Declares what the disciplinary page supplies to CHistoryPage: its record set and query, the add
 * and edit steps, the dialog, and the way between a record and its list row.
 */
#pragma once

#include "HistoryPage.h"

// "Disciplinary": the employee's disciplinary actions, the latest first.
class CEmpPage10 : public CHistoryPage
{
    Q_OBJECT
public:
    CEmpPage10();

    void AddRow(int index, CRecordset* set, const QString& mode) override;
    bool GetSelectedRecord(CRecordset* set, int* index) override;

protected:
    std::unique_ptr<CBaseSet> MakeSet() const override;
    QString FillSql(long empid) const override;
    bool AddRecordOf(CBaseSet* set) override;
    bool EditRecordOf(CBaseSet* set) override;
    CHistoryRecordDlg* MakeDialog() override;
};
