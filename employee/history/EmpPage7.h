#pragma once

#include "AppraisalDlg.h"
#include "AppraisalSet.h"
#include "HistoryPage.h"

// "Appraisal": the employee's appraisals, the latest review first.
class CEmpPage7 : public CHistoryPageOf<CAppraisalSet, CAppraisalDlg>
{
public:
    CEmpPage7();

    void AddRow(int index, CRecordset* set, const QString& mode) override;
    bool GetSelectedRecord(CRecordset* set, int* index) override;
};
