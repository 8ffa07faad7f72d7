#pragma once

#include "VRCostReportView.h"

// The recruitment costs one line each, with sub-totals and totals: by cost type with
// sub-totals per vacancy ("Recruitment Cost Type Analysis Report", landscape), or by vacancy
// with sub-totals per cost type ("... by Vacancy Report"). Vacancy and applicant costs are
// read together.
class CVRCostAnalysisReport : public CVRCostReportView
{
public:
    CVRCostAnalysisReport(bool byVacancy, QWidget* parent = nullptr);

    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    QString ReportSql(std::vector<QVariant>& values) const;

private:
    void WriteReport(CDC* pDC, CPrintInfo* pInfo);
    bool m_bByVacancy;
};

class CVRRepCostTypeAnalysis : public CVRCostAnalysisReport
{
    Q_OBJECT
public:
    enum : int
    {
        IDD = 484
    };
    explicit CVRRepCostTypeAnalysis(QWidget* parent = nullptr) : CVRCostAnalysisReport(false, parent) {}
};

class CVRRepCostTypeAnalysisByVacancy : public CVRCostAnalysisReport
{
    Q_OBJECT
public:
    enum : int
    {
        IDD = 483
    };
    explicit CVRRepCostTypeAnalysisByVacancy(QWidget* parent = nullptr) : CVRCostAnalysisReport(true, parent) {}
};
