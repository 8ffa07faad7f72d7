#pragma once

#include "VRVacancyReportView.h"

// The applicants of each vacancy matching the criteria split by one yes/no attribute of the
// applicant, with counts, percentages and grand totals: the disabled representation report
// (disabled and able-bodied, with the post) and the gender mix report (male and female).
// One writer; the two reports differ by the attribute, the texts and the heading.
class CVRRepresentationReport : public CVRVacancyReportView
{
public:
    enum class Split
    {
        Disabled,
        Sex
    };
    enum : int
    {
        IDD = 488
    };

    explicit CVRRepresentationReport(Split split, QWidget* parent = nullptr);

    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    QString MainSql(std::vector<QVariant>& values) const;

private:
    void WriteReport(CDC* pDC, CPrintInfo* pInfo);
    Split m_split;
};

class CVRReportDisabilityRep : public CVRRepresentationReport
{
    Q_OBJECT
public:
    explicit CVRReportDisabilityRep(QWidget* parent = nullptr) : CVRRepresentationReport(Split::Disabled, parent) {}
};

class CVRReportGenderMix : public CVRRepresentationReport
{
    Q_OBJECT
public:
    explicit CVRReportGenderMix(QWidget* parent = nullptr) : CVRRepresentationReport(Split::Sex, parent) {}
};
