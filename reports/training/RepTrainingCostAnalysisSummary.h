#pragma once

#include "ReportView.h"

// "Training Cost Analysis Summary Report": the training costs of courses and delegate
// places dated in the period, summed per analysis code 1 (perhaps broken down by analysis
// code 2 within it) or per analysis code 2, with the grand total.
class CRepTrainingCostAnalysisSummary : public CReportView
{
    Q_OBJECT
public:
    explicit CRepTrainingCostAnalysisSummary(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 380,
        IDC_BREAKDOWN = 1610,
        IDC_GROUP_BY_CODE1 = 1611,
        IDC_GROUP_BY_CODE2 = 1612
    };

    bool m_bBreakdown = false;

    void DoDataExchange(CDataExchange* pDX) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnGroupByAnalysisCode1();
    void OnGroupByAnalysisCode2();

    // The statement of the sums for the grouping chosen.
    QString CostsSql(bool byCode1, bool breakdown) const;

protected:
    // The recruitment twin: its own form, and the hooks below.
    CRepTrainingCostAnalysisSummary(int formId, QWidget* parent);
    void InitCriteria() override;
    // The two cost tables summed together.
    virtual QStringList CostTables() const;
    // An amount as the report prints it.
    virtual QString Amount(double amount) const;
    // The period's criteria lines.
    virtual QString PeriodCriteria() const;
    // What precedes "Analysis Code 1" on the grouping line.
    QString m_strGroupingLabel = QStringLiteral("Grouped by ");

private:
    void WriteCosts(CDC* pDC, CPrintInfo* pInfo);
};
