#pragma once

#include "VRCostReportView.h"

// "Recruitment Vacancy Cost Details Report" (landscape): vacancy by vacancy, the costs of
// its applicants and of the vacancy itself, each with its total, the vacancy's total, and
// the total expenditure. Vacancies by reference pattern, post and status; costs by date.
class CVRRepVacancyCost : public CVRCostReportView
{
    Q_OBJECT
public:
    enum : int
    {
        IDD = 481
    };

    explicit CVRRepVacancyCost(QWidget* parent = nullptr);

    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

private:
    void WriteReport(CDC* pDC, CPrintInfo* pInfo);
    // A new page, restarting with the block, when a line of this height would pass the
    // reserve; totals lines of an export never break.
    void BreakFor(int height, const QString& restart, int position, bool totals = false);
};
