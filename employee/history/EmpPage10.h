#pragma once

#include "DiscipSet.h"
#include "DisciplineDlg.h"
#include "HistoryPage.h"

// "Disciplinary": the employee's disciplinary actions, the latest first.
class CEmpPage10 : public CHistoryPageOf<CDiscipSet, CDisciplineDlg>
{
public:
    CEmpPage10();

    void AddRow(int index, CRecordset* set, const QString& mode) override;
    bool GetSelectedRecord(CRecordset* set, int* index) override;
};
