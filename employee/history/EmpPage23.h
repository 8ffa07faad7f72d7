#pragma once

#include "HistoryPage.h"
#include "QualificationDlg.h"
#include "QualificationSet.h"

// "Qualifications": the employee's qualifications, the latest pass first.
class CEmpPage23 : public CHistoryPageOf<CQualificationSet, CQualificationDlg>
{
public:
    CEmpPage23();

    void AddRow(int index, CRecordset* set, const QString& mode) override;
    bool GetSelectedRecord(CRecordset* set, int* index) override;
};
