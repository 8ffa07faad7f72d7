#pragma once

#include "ReportView.h"

// "Open Ended Absences Report": the absences that have begun and not yet ended, of the
// current employees the user may see, one line each, then the count and the days.
class CRepOpenEndedAbsences : public CReportView
{
    Q_OBJECT
public:
    explicit CRepOpenEndedAbsences(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 509,
        IDC_REASON = 1085
    };

    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

protected:
    void InitCriteria() override;

private:
    void WriteAbsences(CDC* pDC, CPrintInfo* pInfo);
};
