/*
 * Adapts the inherited cost summary to recruitment by overriding its source tables, amount format
 * and period lines; the base class does the rest of the report.
 */
#include "RepRecruitmentCostAnalysisSummary.h"

#include "DateFunctions.h"

CRepRecruitmentCostAnalysisSummary::CRepRecruitmentCostAnalysisSummary(QWidget* parent)
    : CRepTrainingCostAnalysisSummary(IDD, parent)
{
    // With dates optional, either bound can reach PeriodCriteria empty.
    m_bDatesRequired = false;
    m_strGroupingLabel.clear();
    m_strOpenFailure = QStringLiteral("Could not open report file - Please consult the System Administrator.");
}

QStringList CRepRecruitmentCostAnalysisSummary::CostTables() const
{
    return {QStringLiteral("[Vacancy_Cost]"), QStringLiteral("[Applicant_Cost]")};
}

QString CRepRecruitmentCostAnalysisSummary::Amount(double amount) const
{
    return FormatCurrency(amount, false);
}

QString CRepRecruitmentCostAnalysisSummary::PeriodCriteria() const
{
    // An empty bound never goes to StoredDateToDisplay; with just a start set, the second line
    // reads "End Date: << ALL >>".
    const auto line = [](const QString& label, const QString& held) {
        return QStringLiteral("#E#") + label + (held.isEmpty() ? QStringLiteral("<< ALL >>") : StoredDateToDisplay(held)) +
               QLatin1Char('\n');
    };
    return line(QStringLiteral("Start Date: "), m_strStartDate) + line(QStringLiteral("End Date: "), m_strEndDate);
}
