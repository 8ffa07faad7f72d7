#pragma once

#include "ReportView.h"

// "Training Report": the employees' training records (before courses were diaried) in the
// period, perhaps of one course, by employee with sub-totals of cost and expenses, and the
// grand totals.
class CRepTrain : public CReportView
{
    Q_OBJECT
public:
    explicit CRepTrain(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 236,
        IDC_COURSE = 1190
    };

    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    QString RecordsSql(const QString& department, const QString& location, const QString& course) const;

protected:
    void InitCriteria() override;

private:
    void WriteRecords(CDC* pDC, CPrintInfo* pInfo);
    QString Amount(double amount, bool symbol) const;
    // Before a totals line: a new page when it and its empty lines do not fit.
    void BreakBeforeTotals();
};
