/*
 * Splits employees into two groups by the ticks in a list of ethnic codes and builds the SQL that
 * counts each group. Condition reads the ticks into pairs, EthnicCondition turns them into one SQL
 * expression, and the statement functions select and group by that expression. The BuildStatements
 * overrides store the results in m_values during OK.
 */
#include "EthnicDlg.h"

#include "ChartCounts.h"
#include "DialogBuilder.h"
#include "SqlText.h"
#include "TabSet.h"
#include "UserAccess.h"

#include <QListWidget>

namespace {

const QLatin1String kEthnicBlank("<<BLANK>>");

} // namespace

// The expression is true for the unticked codes and false for the ticked ones, whichever way it is
// written. With "<<BLANK>>" and British unticked it is (Ethnic IN ('British', '') OR
// [Employee].[Ethnic] IS NULL); with "<<BLANK>>" ticked, the ticked codes are listed and NOT turns
// the result round. Empty and null so stay on the side of "<<BLANK>>", and the IS NULL test keeps
// the result itself from being null.
QString EthnicCondition(const QList<std::pair<QString, bool>>& entries)
{
    bool blankTicked = false;
    for (const auto& [text, ticked] : entries)
        if (text == kEthnicBlank)
            blankTicked = ticked;
    QString condition = blankTicked ? QStringLiteral("NOT (Ethnic IN (") : QStringLiteral("(Ethnic IN (");
    bool any = false;
    for (const auto& [text, ticked] : entries) {
        if (ticked != blankTicked || text == kEthnicBlank)
            continue;
        condition += (any ? QStringLiteral(", '") : QStringLiteral("'")) + EscapeSqlQuotes(text) + QLatin1Char('\'');
        any = true;
    }
    return condition + (any ? QStringLiteral(", '') OR [Employee].[Ethnic] IS NULL)")
                            : QStringLiteral("'') OR [Employee].[Ethnic] IS NULL)"));
}

// The condition must be the same text in SELECT and GROUP BY, which gives at most two rows. The
// department and location filter belongs to WHERE, so it is joined on before GROUP BY.
QString EthnicChartStatement(const QString& condition, const QString& reportDate, const QString& deptCode,
                             const QString& locCode)
{
    QString sql = QStringLiteral("SELECT %1 AS [Condition], COUNT(*) AS [Count] FROM [Employee] WHERE %2")
                      .arg(condition, EmployedOnCondition(reportDate));
    const QString deptLoc = DeptLocCondition(deptCode, locCode);
    if (!deptLoc.isEmpty())
        sql += QStringLiteral(" AND ") + deptLoc;
    return sql + QStringLiteral(" GROUP BY ") + condition;
}

QString EthnicCompanyStatement(const QString& condition, const QString& reportDate)
{
    return QStringLiteral("SELECT %1 AS [Condition], COUNT(*) AS [Count] FROM [Employee] WHERE %2 GROUP BY %1")
        .arg(condition, EmployedOnCondition(reportDate));
}

// Level 1 groups by department and 2 by location, with up to two rows for each code; another
// level, such as 0 for the company, gives an empty statement.
QString EthnicLevelStatement(const QString& condition, const QString& reportDate, int level)
{
    if (level != 1 && level != 2)
        return QString();
    const QString code = level == 1 ? QStringLiteral("[Employee].[DeptCode]") : QStringLiteral("[Employee].[LocCode]");
    return QStringLiteral("SELECT %1 AS [Condition], COUNT(*) AS [Count], %2 FROM [Employee] WHERE %3 GROUP BY %2, %1")
        .arg(condition, code, EmployedOnCondition(reportDate));
}

bool CEthnicChartDlg::OnInitDialog()
{
    CChartParamDlg::OnInitDialog();
    QListWidget* list = Categories();
    list->clear();
    // The list starts with "<<BLANK>>".
    for (const QString& code : ListFromQuery(QStringLiteral("[v-ethnic]")))
        ListAddString(list, code);
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // With these two unticked, the starting condition is true for British and blank and false
        // for the rest.
        const bool unticked = item->text() == kEthnicBlank || item->text() == QLatin1String("British");
        item->setCheckState(unticked ? Qt::Unchecked : Qt::Checked);
    }
    return true;
}

QListWidget* CEthnicChartDlg::Categories() const
{
    return GetDlgItem<QListWidget>(IDC_CATEGORIES);
}

QString CEthnicChartDlg::Condition() const
{
    QList<std::pair<QString, bool>> entries;
    QListWidget* list = Categories();
    for (int i = 0; i < list->count(); ++i)
        entries.append({list->item(i)->text(), list->item(i)->checkState() == Qt::Checked});
    return EthnicCondition(entries);
}

void CEthnicDlg::BuildStatements()
{
    m_values.chartStatement = EthnicChartStatement(Condition(), m_values.reportDate, m_values.deptCode, m_values.locCode);
}

// The condition is read once, so the company and level statements split the employees in the same
// way.
void CEthnicDeptLocDlg::BuildStatements()
{
    const QString condition = Condition();
    m_values.companyStatement = EthnicCompanyStatement(condition, m_values.reportDate);
    m_values.levelStatement = EthnicLevelStatement(condition, m_values.reportDate, m_values.level);
}
