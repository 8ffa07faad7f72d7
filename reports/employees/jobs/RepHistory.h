#pragma once

#include "ReportView.h"

// The criteria form the job details and pay details reports share: department, location,
// leavers, and a history option that opens the start date. Without history a report lists
// the rows current today; with it, the rows that began on or after the start date and the
// rows still running.
class CRepHistory : public CReportView
{
public:
    enum : int
    {
        IDC_SHOW_HISTORY = 1149,
        IDC_INCLUDE_LEAVERS = 1150
    };

    void DoDataExchange(CDataExchange* pDX) override;

protected:
    // The post details report opens its start date by its own box, and takes an empty date
    // as no lower bound.
    CRepHistory(int formId, QWidget* parent, int historyId = IDC_SHOW_HISTORY,
                Orientation orientation = Orientation::Landscape, bool dateRequired = true);
    void InitCriteria() override;

    bool ShowsHistory() const { return IsChecked(m_nHistoryId); }
    bool IncludesLeavers() const { return IsChecked(IDC_INCLUDE_LEAVERS); }
    // The rows of a dated history table (its [DateFrom] and [DateTo]) that the report
    // lists, as " AND ..." and the order they come in (by employee, then start).
    QString PeriodCondition(const QString& table) const;
    static QString PeriodOrder(const QString& table);
    // The employees the report lists, as " AND ..." on [Employee]: those the user may see, of
    // the department and location chosen, leavers only when asked for.
    QString EmployeeConditions() const;
    // Every row of a dated history table (its [empid], [datefrom]) of those employees, by
    // employee and newest first, as a set's table part: what a report looks rows up in,
    // employee by employee, beside its own statement.
    static QString NewestFirstRows(const QString& table, const QString& employees);
    // The title block of the first page, with the history line's label, and the block every
    // later page starts with.
    void WriteHistoryHeader(const QString& historyLabel, QString heading);

private:
    void OnShowHistory();
    int m_nHistoryId;
    bool m_bDateRequired;
};
