#pragma once

#include "VRVacancyReportView.h"

// "Recruitment Vacancy Summary Report": a summary page for each vacancy with applicants
// matching the criteria (its details, applicants, costs and the sources its applicants came
// from), optionally followed by an equal opportunities summary (sex, disability and ethnic
// origin shares) and an applicant summary (each applicant's costs and enquiry date).
class CVRReportVacancySummary : public CVRVacancyReportView
{
    Q_OBJECT
public:
    enum : int
    {
        IDD = 486,
        IDC_EQUAL_OPPS = 1663,
        IDC_APPLICANT_SUMMARY = 1672,
        IDC_APPLICANT_NAME = 1673
    };

    explicit CVRReportVacancySummary(QWidget* parent = nullptr);

    bool m_bEqualOpps = true;
    bool m_bApplicantSummary = false;
    bool m_bApplicantName = true;

    void DoDataExchange(CDataExchange* pDX) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnApplicantSummaryClicked();

protected:
    void InitCriteria() override;

private:
    void WriteReport(CDC* pDC, CPrintInfo* pInfo);
    struct Rows;
    // The sections' rows of every vacancy of the report, a few statements however many.
    Rows ReadRows();
    void WriteVacancy(const class CVRVacancySummarySet& vacancy, const Rows& rows);
    void WriteEqualOpportunities(const QString& key, const Rows& rows);
    void WriteApplicants(const QString& key, const Rows& rows, bool onNewPage);
    // A new page when a line of this height would pass the reserve of seven footers.
    void BreakIfFull(const QString& restart);
    QString m_strTitles;
};
