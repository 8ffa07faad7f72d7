#pragma once

#include "HistoryPage.h"

// "Notes": the employee's notes, newest first. Notes of a category withheld from the
// user's access profile show as "<<RESTRICTED>>" and cannot be opened or deleted.
class CEmpPage13 : public CHistoryPage
{
    Q_OBJECT
public:
    CEmpPage13();

    static inline const QString kRestricted = QStringLiteral("<<RESTRICTED>>");

    void AddRow(int index, CRecordset* set, const QString& mode) override;
    bool GetSelectedRecord(CRecordset* set, int* index) override;

protected:
    std::unique_ptr<CBaseSet> MakeSet() const override;
    QString FillSql(long empid) const override;
    bool AddRecordOf(CBaseSet* set) override;
    bool EditRecordOf(CBaseSet* set) override;
    CHistoryRecordDlg* MakeDialog() override;
    long GetRecordNoteId(CRecordset* set) override;
};
