#pragma once

#include "ReportView.h"

#include <QList>

// "Training Budget Report": for a budget year up to one of its periods, each budget
// holder's and type's costs period by period against the budget, with the variance and the
// running variance, group totals and, over every type, holder totals.
class CRepTrainingBudget : public CReportView
{
    Q_OBJECT
public:
    explicit CRepTrainingBudget(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 377,
        IDC_YEAR = 1484,
        IDC_PERIOD = 1614,
        IDC_HOLDER = 1481,
        IDC_TYPE = 1475,
        IDC_BREAK_HOLDER = 1616,
        IDC_BREAK_TYPE = 1617
    };

    QString m_strHolder;
    QString m_strType;
    QString m_strYear;
    long m_nUpToPeriod = 0;
    bool m_bBreakHolder = false;
    bool m_bBreakType = false;

    void DoDataExchange(CDataExchange* pDX) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

    void OnYearChanged();
    void OnHolderChanged();
    void OnTypeChanged();

    // A period's first and last day (stored form).
    struct Period
    {
        long number;
        QString start;
        QString end;
    };
    // The periods 1 to upTo of the year, in order.
    static QList<Period> PeriodsOf(const QString& year, long upTo);

protected:
    void InitCriteria() override;

private:
    void FillYears();
    void FillPeriods(long periods);
    // Refills holders (or types) of the year, perhaps of one type (holder), keeping a choice.
    void FillChoices(int comboId, const char* column, const char* filterColumn, const QString& filter,
                     const QString& keep);
    void WriteBudgets(CDC* pDC, CPrintInfo* pInfo);
    // A new page when an item of this height does not fit; the page starts with the block.
    void Space(int height, const QString& block, int position);
    double PeriodCost(const QString& holder, const QString& type, const Period& period) const;
    bool m_bFilling = false;
};
