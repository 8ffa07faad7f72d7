#pragma once

#include "VRCostReportView.h"

// Recruitment costs as totals, vacancy and applicant costs added together: one line per
// vacancy within each cost type ("Recruitment Cost Type Analysis Summary Report"), or one
// line per cost type within each vacancy ("... by Vacancy Summary").
class CVRCostSummaryReport : public CVRCostReportView
{
public:
    CVRCostSummaryReport(bool byVacancy, QWidget* parent = nullptr);

    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    QString ReportSql(std::vector<QVariant>& values) const;

private:
    void WriteReport(CDC* pDC, CPrintInfo* pInfo);
    bool m_bByVacancy;
};

class CVRRepCostTypeSummary : public CVRCostSummaryReport
{
    Q_OBJECT
public:
    enum : int
    {
        IDD = 482
    };
    explicit CVRRepCostTypeSummary(QWidget* parent = nullptr) : CVRCostSummaryReport(false, parent) {}
};

class CVRRepByVacancySummary : public CVRCostSummaryReport
{
    Q_OBJECT
public:
    enum : int
    {
        IDD = 480
    };
    explicit CVRRepByVacancySummary(QWidget* parent = nullptr) : CVRCostSummaryReport(true, parent) {}
};
