#pragma once

#include "ReportView.h"

// The criteria of the four recruitment cost reports: cost type, vacancy reference (typed,
// "*" and "?" wildcards, quotes dropped), post, the vacancy statuses of the summaries and an
// optional date range over the costs' dates; their criteria lines, the list of vacancies the
// post and statuses allow, and the WHERE clause of the report statement.
class CVRCostReportView : public CReportView
{
public:
    enum class Kind
    {
        Analysis,          // every cost by cost type, sub-totals per vacancy
        AnalysisByVacancy, // every cost by vacancy, sub-totals per cost type
        Summary,           // totals per vacancy by cost type
        ByVacancySummary   // totals per cost type by vacancy
    };
    enum : int
    {
        IDC_COST_TYPE = 1477,
        IDC_VACANCY_REF = 1065,
        IDC_POST = 1548,
        IDC_OPEN = 1659,
        IDC_SUSPENDED = 1660,
        IDC_CLOSED = 1092,
        IDC_DATE_RANGE = 1658
    };

    CVRCostReportView(int formId, Kind kind, Orientation orientation, QWidget* parent = nullptr);

    static const QString kAll; // "<< ALL >>"
    QString m_strCostType = kAll;
    QString m_strVacancyRef = kAll;
    QString m_strPost = kAll;

    void DoDataExchange(CDataExchange* pDX) override;
    void OnCostReportDateRangeClicked();

    // The criteria lines of the form's kind, the last followed by an empty line.
    QString CostCriteria() const;
    // " WHERE ..." (or nothing) for both halves of the report statement; values: those of its
    // ? markers (the typed criteria).
    QString CostWhereClause(std::vector<QVariant>& values) const;
    // The conditions on [Vacancy] of the reference typed and the post chosen, their values
    // added to values.
    QStringList ReferenceAndPostConditions(std::vector<QVariant>& values) const;
    // "[VacancyRef] IN (...)" of the vacancies the post and statuses allow, each reference a
    // value added to values; empty when neither restricts.
    QString VacancyListCondition(std::vector<QVariant>& values) const;

protected:
    void InitCriteria() override;
    bool IsSummary() const { return m_kind == Kind::Summary || m_kind == Kind::ByVacancySummary; }
    // The typed reference without quotes, its wildcards as LIKE's.
    QString ReferencePattern() const;
    Kind m_kind;
    // A combo of "<< ALL >>" above the statement's key fields.
    void fillAllAndQuery(int id, const QString& sql);
    // "Open", "Suspended", "Closed" as ticked, for the summaries.
    QStringList tickedStatuses() const;
};
