#pragma once

#include "ReportView.h"

// "Staff Turnover Report": for a period, the employees who left within it and those who
// stayed, with the turnover percentage, for the company or per department or location
// followed by the company's figures.
class CRepTurnover : public CReportView
{
    Q_OBJECT
public:
    explicit CRepTurnover(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 295
    };

    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

    // Leavers of the period and employees who stayed, of one group.
    struct Turnover
    {
        QString code;
        long leavers = 0;
        long employees = 0;
    };
    // The company's figures (level 0), or each group's by department (1) or location (2),
    // the employees without a code first as the empty code; false when refused (shown).
    bool ReadTurnover(int level, QList<Turnover>& groups) const;

private:
    void WriteTurnover(CDC* pDC, CPrintInfo* pInfo);
};
