#pragma once

#include "GrievanceDlg.h"
#include "GrievanceSet.h"
#include "HistoryPage.h"

// "Grievances": the employee's grievances, the latest first.
class CEmpPage11 : public CHistoryPageOf<CGrievanceSet, CGrievanceDlg>
{
public:
    CEmpPage11();

    void AddRow(int index, CRecordset* set, const QString& mode) override;
    bool GetSelectedRecord(CRecordset* set, int* index) override;
};
