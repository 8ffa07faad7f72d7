#pragma once

#include "ReportConditions.h"
#include "ReportView.h"

// The criteria every recruitment vacancy report shares: the vacancy reference (typed, with
// "*" and "?" as wildcards, or chosen), the applicant source, the department and location,
// the vacancy statuses to include and an optional creation-date range; their criteria lines
// and the WHERE that selects applicants with their vacancies. Portrait.
class CVRVacancyReportView : public CReportView
{
public:
    enum : int
    {
        IDC_VACANCY_REF = 1655,
        IDC_SOURCE = 1656,
        IDC_INCLUDE_OPEN = 1660,
        IDC_INCLUDE_SUSPENDED = 1661,
        IDC_INCLUDE_CLOSED = 1662,
        IDC_DATE_RANGE = 1659,
        IDC_FROM_DATE = 1102,
        IDC_TO_DATE = 1103,
        IDC_FROM_CALENDAR = 1667,
        IDC_TO_CALENDAR = 1666,
        IDC_FROM_LABEL = 1669,
        IDC_TO_LABEL = 1670
    };

    CVRVacancyReportView(int formId, QWidget* parent = nullptr);

    bool m_bIncludeOpen = true;
    bool m_bIncludeSuspended = false;
    bool m_bIncludeClosed = false;
    bool m_bDateRange = false;
    QString m_strSource = kReportAllCodes;
    QString m_strVacancyRef = kReportAllCodes;
    QString m_strDepartment = kReportAllCodes;
    QString m_strLocation = kReportAllCodes;
    QString m_strFromDate;
    QString m_strToDate;

    void DoDataExchange(CDataExchange* pDX) override;
    void OnDateRangeClicked();

    // The criteria lines, each ending "\n".
    QString VacancyCriteria() const;
    // The ticked statuses for IN (...): 'OPEN','SUSPENDED','CLOSED' as ticked; NULL for none.
    QString StatusList() const;
    // " WHERE [Applicant].[VacancyRef] = [Vacancy].[VacancyRef]" and the conditions chosen.
    // Each of these adds the values of its ? markers (the criteria typed or chosen) to values,
    // in the order of the markers.
    QString VacancySelection(std::vector<QVariant>& values) const;
    // The conditions alone, each beginning " AND " (a form without the source has none);
    // without the applicant's source, those on [Vacancy] alone.
    QString VacancyConditions(std::vector<QVariant>& values, bool applicantSource = true) const;
    // The condition on the applicant's source chosen, without " AND "; empty for none.
    QString SourceCondition(std::vector<QVariant>& values) const;
    // A count's share of a base, in percent; 0 for an empty base.
    static double Percentage(long count, long base);
    // A row or totals line of the representation reports: its cells, then the blank they
    // write after the last "|", which the renderer and the export leave out.
    static QString RepresentationRow(QStringView tag, const QStringList& cells);

protected:
    void InitCriteria() override;

private:
    void fillAllAndQuery(int id, const QString& sql);
    // Whether the form offers the applicant source (its writer runs off the window's thread).
    bool m_bHasSource = false;
};
