#pragma once

#include "AbsenceDlg.h"
#include "AbsenceSet.h"
#include "HistoryPage.h"

// "Absence": the employee's absences, the latest start first; an open-ended absence shows no
// end. A row is found again by its reason and first day.
class CEmpPage8 : public CHistoryPageOf<CAbsenceSet, CAbsenceDlg>
{
public:
    CEmpPage8();

    void AddRow(int index, CRecordset* set, const QString& mode) override;
    bool GetSelectedRecord(CRecordset* set, int* index) override;
};
