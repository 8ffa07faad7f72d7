/*
 * Compares the budgets of a year with the training costs booked against them, period by period up
 * to the one chosen. The form's lists depend on each other: the year decides the periods, holders
 * and types, and holder and type narrow one another, with m_bFilling keeping these refills from
 * setting off further ones. On printing, WriteBudgets uses the values DoDataExchange stored, gets
 * the periods' dates from PeriodsOf, gathers the budget amounts by holder and type, and asks
 * PeriodCost for the cost of each period. Variance means budget less cost, so overspending is
 * negative.
 */
#include "RepTrainingBudget.h"

#include "BudgetCostSumSet.h"
#include "BudgetYearPeriodSet.h"
#include "BudgetYearSet.h"
#include "DataExchange.h"
#include "DateFunctions.h"
#include "Exchange.h"
#include "LookupCombo.h"
#include "PeriodTrainingBudgetSet.h"
#include "ReportConditions.h"
#include "TabSet.h"
#include "WaitCursor.h"

#include <QComboBox>
#include <QMap>

namespace {

QString budgetAmount(double amount)
{
    return QString::asprintf("%0.2f", amount);
}

// Null codes are left out, and a statement that does not open gives an empty list, which leaves a
// FillChoices combo with its all entry alone.
QStringList budgetCodes(const QString& sql, const std::vector<QVariant>& values = {})
{
    QStringList codes;
    CTabSet set;
    set.m_params = values;
    if (!OpenSet(sql, &set, CRecordset::forwardOnly, CRecordset::readOnly))
        return codes;
    for (; !set.IsEOF(); set.MoveNext())
        if (!set.IsFieldNull(&set.m_keyfield))
            codes << set.m_keyfield;
    return codes;
}

// One budget: a holder's and type's amounts by period.
struct BudgetGroup
{
    QString holder;
    QString type;
    // Keyed by period number; a period without a budget row has no entry and prints as 0.00.
    QMap<long, double> amounts;
};

} // namespace

CRepTrainingBudget::CRepTrainingBudget(QWidget* parent)
    : CReportView(IDD, Family::Training, Orientation::Portrait, parent)
{
}

// The order matters: the years are filled, one is selected without its handler, OnYearChanged runs
// once for it, and only then is the period chosen, since FillPeriods selects the last one.
void CRepTrainingBudget::InitCriteria()
{
    const auto follow = [this](int id, void (CRepTrainingBudget::*handler)()) {
        if (auto* combo = GetDlgItem<QComboBox>(id))
            connect(combo, &QComboBox::currentIndexChanged, this, [this, handler] {
                // Clearing and filling a combo also changes its index; the flag tells that apart
                // from a choice by the user.
                if (!m_bFilling)
                    (this->*handler)();
            });
    };
    follow(IDC_YEAR, &CRepTrainingBudget::OnYearChanged);
    follow(IDC_HOLDER, &CRepTrainingBudget::OnHolderChanged);
    follow(IDC_TYPE, &CRepTrainingBudget::OnTypeChanged);
    // The budgets' codes, offered as the report's criteria only.
    for (int id : {IDC_YEAR, IDC_HOLDER, IDC_TYPE})
        BindNoColumn(GetDlgItem<QComboBox>(id));

    CWaitCursor wait;
    FillYears();
    auto* years = GetDlgItem<QComboBox>(IDC_YEAR);
    auto* periods = GetDlgItem<QComboBox>(IDC_PERIOD);
    if (!years || !periods)
        return;
    // The period running today, when its year has budgets.
    CBudgetYearPeriodSet current;
    // Sorted by end date, the first period not yet over is the current one: with ends on 31 March
    // and 30 June, 10 May finds the June period.
    current.m_strFilter =
        QStringLiteral("[EndDate] >= ") + StoredDateToSql(QDateToStoredDate(QDate::currentDate()));
    current.m_strSort = QStringLiteral("[EndDate]");
    const bool found =
        OpenSet(QString(), &current, CRecordset::forwardOnly, CRecordset::readOnly) && !current.IsEOF();
    const int year = found ? years->findText(current.m_BudgetYear, Qt::MatchExactly) : -1;
    m_bFilling = true;
    years->setCurrentIndex(year >= 0 ? year : (years->count() > 0 ? 0 : -1));
    m_bFilling = false;
    OnYearChanged();
    // Period n sits at index n - 1; for a number outside the list the last period stays selected.
    if (year >= 0 && current.m_Period >= 1 && current.m_Period <= periods->count())
        periods->setCurrentIndex(int(current.m_Period) - 1);
}

void CRepTrainingBudget::FillYears()
{
    auto* years = GetDlgItem<QComboBox>(IDC_YEAR);
    if (!years)
        return;
    m_bFilling = true;
    years->clear();
    years->addItems(budgetCodes(QStringLiteral(
        "SELECT [BudgetYear] FROM [ValidBudgetYear] WHERE [BudgetYear] IN (SELECT [BudgetYear] FROM "
        "[Period_TrainingBudget]) ORDER BY [StartDate], [BudgetYear]")));
    m_bFilling = false;
}

// Offers 1 to count and selects the last, so the report covers the whole year unless the user
// picks less. A count of 0 leaves the index at -1, which DoDataExchange turns into period 0.
void CRepTrainingBudget::FillPeriods(long count)
{
    auto* periods = GetDlgItem<QComboBox>(IDC_PERIOD);
    if (!periods)
        return;
    periods->clear();
    for (long n = 1; n <= count; ++n)
        periods->addItem(QString::number(n));
    periods->setCurrentIndex(periods->count() - 1);
}

// Refills one combo with the codes that have budgets in the chosen year, narrowed by filter unless
// that is empty or the all entry. The column names become part of the statement's text and so must
// be constants of the code; the year and the filter are bound as values, in the order of the
// markers. The earlier choice, keep, is selected again if still offered, otherwise the all entry.
void CRepTrainingBudget::FillChoices(int comboId, const char* column, const char* filterColumn,
                                     const QString& filter, const QString& keep)
{
    auto* combo = GetDlgItem<QComboBox>(comboId);
    const auto* years = GetDlgItem<QComboBox>(IDC_YEAR);
    if (!combo || !years)
        return;
    QString sql = QStringLiteral("SELECT DISTINCT [%1] FROM [Period_TrainingBudget] WHERE [BudgetYear] = ?")
                      .arg(QLatin1String(column));
    std::vector<QVariant> values{years->currentText()};
    if (!filter.isEmpty() && filter != kReportAllCodes) {
        sql += QStringLiteral(" AND [%1] = ?").arg(QLatin1String(filterColumn));
        values.emplace_back(filter);
    }
    sql += QStringLiteral(" ORDER BY [%1]").arg(QLatin1String(column));
    // Without the flag, filling the types would run OnTypeChanged, which refills the holders,
    // which would run OnHolderChanged in turn.
    m_bFilling = true;
    combo->clear();
    combo->addItem(kReportAllCodes);
    combo->addItems(budgetCodes(sql, values));
    const int kept = combo->findText(keep, Qt::MatchExactly);
    combo->setCurrentIndex(kept >= 0 ? kept : 0);
    m_bFilling = false;
}

// A new year drops the holder and type chosen, as its budgets may have others, and fills both
// lists unfiltered. A year that is not found leaves no periods.
void CRepTrainingBudget::OnYearChanged()
{
    CWaitCursor wait;
    const auto* years = GetDlgItem<QComboBox>(IDC_YEAR);
    const QString year = years ? years->currentText() : QString();
    long periods = 0;
    if (!year.isEmpty()) {
        CBudgetYearSet set;
        set.m_strFilter = QStringLiteral("[BudgetYear] = ?");
        set.m_params = {year};
        if (OpenSet(QString(), &set, CRecordset::forwardOnly, CRecordset::readOnly) && !set.IsEOF())
            periods = set.m_Periods;
    }
    FillPeriods(periods);
    FillChoices(IDC_HOLDER, "BudgetHolder", "BudgetType", QString(), kReportAllCodes);
    FillChoices(IDC_TYPE, "BudgetType", "BudgetHolder", QString(), kReportAllCodes);
}

// Narrows the types to those the holder has in the year. For a holder with types A and B only, a
// chosen C falls back to the all entry, while A stays.
void CRepTrainingBudget::OnHolderChanged()
{
    CWaitCursor wait;
    FillChoices(IDC_TYPE, "BudgetType", "BudgetHolder", ComboSelection(IDC_HOLDER), ComboSelection(IDC_TYPE));
}

void CRepTrainingBudget::OnTypeChanged()
{
    CWaitCursor wait;
    FillChoices(IDC_HOLDER, "BudgetHolder", "BudgetType", ComboSelection(IDC_TYPE),
                ComboSelection(IDC_HOLDER));
}

void CRepTrainingBudget::DoDataExchange(CDataExchange* pDX)
{
    CReportView::DoDataExchange(pDX);
    DDX_CheckBox(pDX, IDC_BREAK_HOLDER, m_bBreakHolder);
    DDX_CheckBox(pDX, IDC_BREAK_TYPE, m_bBreakType);
    if (!pDX->m_bSaveAndValidate)
        return;
    const auto text = [this](int id) {
        const auto* combo = GetDlgItem<QComboBox>(id);
        return combo ? combo->currentText() : QString();
    };
    m_strHolder = text(IDC_HOLDER);
    m_strType = text(IDC_TYPE);
    m_strYear = text(IDC_YEAR);
    const auto* periods = GetDlgItem<QComboBox>(IDC_PERIOD);
    m_nUpToPeriod = periods ? periods->currentIndex() + 1 : 0;
}

// Works out the periods' dates from their ends: the first starts with the year, each later one the
// day after the previous end. A year from 1 January with ends on 31 March and 30 June has its
// second period from 1 April to 30 June. This chain needs the sort by period number. A year that
// is not found gives an empty list.
QList<CRepTrainingBudget::Period> CRepTrainingBudget::PeriodsOf(const QString& year, long upTo)
{
    QList<Period> periods;
    CBudgetYearSet yearSet;
    yearSet.m_strFilter = QStringLiteral("[BudgetYear] = ?");
    yearSet.m_params = {year};
    if (!OpenSet(QString(), &yearSet, CRecordset::forwardOnly, CRecordset::readOnly) || yearSet.IsEOF())
        return periods;
    QString start = yearSet.m_StartDate;
    CBudgetYearPeriodSet set;
    set.m_strFilter = QStringLiteral("[BudgetYear] = ? AND [period] <= %1").arg(upTo);
    set.m_params = {year};
    set.m_strSort = QStringLiteral("[period]");
    if (!OpenSet(QString(), &set, CRecordset::forwardOnly, CRecordset::readOnly))
        return periods;
    for (; !set.IsEOF(); set.MoveNext()) {
        periods << Period{set.m_Period, start, set.m_EndDate};
        start = QDateToStoredDate(StoredDateToQDate(set.m_EndDate).addDays(1));
    }
    return periods;
}

// Adds the costs of both tables for one budget over one period. BETWEEN takes in both end days,
// which counts no day twice because PeriodsOf starts a period after the one before has ended.
double CRepTrainingBudget::PeriodCost(const QString& holder, const QString& type, const Period& period) const
{
    const QString where = QStringLiteral(" WHERE [BudgetHolder] = ? AND [BudgetType] = ? AND [Date] BETWEEN %1 AND %2")
                              .arg(StoredDateToSql(period.start), StoredDateToSql(period.end));
    CBudgetCostSumSet set;
    // The condition appears in both halves of the union, so its two values are given twice.
    set.m_params = {holder, type, holder, type};
    double cost = 0;
    if (!OpenSet(QStringLiteral("SELECT SUM([Cost]) FROM [DiariedCourse_Cost]") + where +
                     QStringLiteral(" UNION ALL SELECT SUM([Cost]) FROM [DelegatePlace_Cost]") + where,
                 &set, CRecordset::forwardOnly, CRecordset::readOnly))
        return cost;
    // A SUM over no rows is NULL and counts as nothing: a row of 250 and a NULL one give 250.
    for (; !set.IsEOF(); set.MoveNext())
        if (!set.IsFieldNull(&set.m_Cost))
            cost += set.m_Cost;
    return cost;
}

void CRepTrainingBudget::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    WriteBudgets(pDC, pInfo);
    CBaseView::OnPrint(pDC, pInfo);
}

// The restart text has to be set before MakeRoom, which may start the page that uses it; position
// is the height that text takes.
void CRepTrainingBudget::Space(int height, const QString& block, int position)
{
    // The page a break starts begins with the block that suits what comes next.
    CReportFile& file = GetReportFile();
    file.SetRestart(block, position);
    file.MakeRoom(height, 4, true);
}

void CRepTrainingBudget::WriteBudgets(CDC* pDC, CPrintInfo* pInfo)
{
    if (!BeginWriting(pDC, pInfo))
        return;
    if (m_strYear.isEmpty()) {
        EndWriting(pInfo);
        return;
    }
    const long upTo = m_nUpToPeriod;
    const QList<Period> periods = PeriodsOf(m_strYear, upTo);
    const QString titleBlock = ReportTitle() + QLatin1Char('\n');
    // The height of titleBlock; tablePosition below is that of tableHeader, which adds a blank
    // line and the heading. A change to either text must change its height too.
    const int titlePosition = m_nBodyHeight + 2 * m_nTitleHeight;
    const QString heading = PaddedHeading({{"Period", 26},
                                           {"Start Date", 26},
                                           {"Total Cost", 26},
                                           {"Budget", 26},
                                           {"Variance", 26},
                                           {"Total Variance", 26}});
    const QString tableHeader = titleBlock + QLatin1Char('\n') + heading;
    const int tablePosition = 2 * m_nBodyHeight + 2 * m_nTitleHeight + m_nHeadingHeight;
    QString criteria = QStringLiteral("#E#Budget Holder: ") + CReportFile::SafeCell(m_strHolder) +
                       QStringLiteral("\n#E#Budget Type: ") + CReportFile::SafeCell(m_strType) +
                       QStringLiteral("\n#E#Budget Year: ") + CReportFile::SafeCell(m_strYear) +
                       QStringLiteral("\n#E#Up To Period: %1\n").arg(upTo);
    // A year without periods has nothing to compare: the report says so rather than print
    // empty budgets.
    if (periods.isEmpty())
        criteria += QStringLiteral("#E#The budget year has no periods.\n");
    else
        criteria += DateCriterion(QStringLiteral("Start Date: "), periods.first().start) +
                    DateCriterion(QStringLiteral("End Date: "), periods.last().end);
    WriteFirstPage(titleBlock + criteria + QLatin1Char('\n'), titleBlock);
    if (periods.isEmpty()) {
        EndWriting(pInfo);
        return;
    }

    // The amounts are matched to the periods by number, so a budget missing a period
    // shows no amount there rather than the next period's.
    QList<BudgetGroup> groups;
    {
        CPeriodTrainingBudgetSet set;
        set.m_strFilter = QStringLiteral("[BudgetYear] = ? AND [period] <= %1").arg(upTo);
        set.m_params = {m_strYear};
        if (m_strHolder != kReportAllCodes) {
            set.m_strFilter += QStringLiteral(" AND [BudgetHolder] = ?");
            set.m_params.emplace_back(m_strHolder);
        }
        if (m_strType != kReportAllCodes) {
            set.m_strFilter += QStringLiteral(" AND [BudgetType] = ?");
            set.m_params.emplace_back(m_strType);
        }
        set.m_strSort = QStringLiteral("[BudgetHolder], [BudgetType], [period]");
        if (OpenSet(QString(), &set, CRecordset::forwardOnly, CRecordset::readOnly))
            for (; !set.IsEOF(); set.MoveNext()) {
                // Relies on the sort: the rows of one budget follow each other, so a change of
                // holder or type starts a new group.
                if (groups.isEmpty() || groups.last().holder != set.m_BudgetHolder ||
                    groups.last().type != set.m_BudgetType)
                    groups.append(BudgetGroup{set.m_BudgetHolder, set.m_BudgetType, {}});
                // A second row for the same period would replace the first, not add to it.
                groups.last().amounts.insert(set.m_Period, set.m_Amount);
            }
    }

    CReportFile& file = GetReportFile();
    const bool allHolders = m_strHolder == kReportAllCodes;
    const bool allTypes = m_strType == kReportAllCodes;
    double holderCost = 0;
    double holderBudget = 0;
    double holderVariance = 0;
    for (qsizetype g = 0; g < groups.size(); ++g) {
        const BudgetGroup& group = groups[g];
        const bool newHolder = g == 0 || groups[g - 1].holder != group.holder;
        // The holder and type lines go on with the heading and the first period under them.
        const int table = m_nHeadingHeight + m_nBodyHeight;
        const int typeLine = allTypes ? m_nBodyHeight + m_nSectionHeight : 0;
        if (allHolders && newHolder) {
            // The whole run is asked for here, and the calls below ask for what remains of it. A
            // break here carries only the title, as the table heading is still to come.
            Space(m_nBodyHeight + m_nSectionHeight + typeLine + table, titleBlock, titlePosition);
            WriteBlock(QStringLiteral("#E#Budget Holder: ") + CReportFile::SafeCell(group.holder) +
                           QStringLiteral("\n\n"),
                       m_nBodyHeight + m_nSectionHeight);
        }
        if (allTypes) {
            Space(typeLine + table, titleBlock, titlePosition);
            WriteBlock(QStringLiteral("#E#Budget Type: ") + CReportFile::SafeCell(group.type) +
                           QStringLiteral("\n\n"),
                       m_nBodyHeight + m_nSectionHeight);
        }
        Space(table, titleBlock, titlePosition);
        WriteBlock(heading, m_nHeadingHeight);
        double groupCost = 0;
        double groupBudget = 0;
        double running = 0;
        for (const Period& period : periods) {
            const double cost = PeriodCost(group.holder, group.type, period);
            const double budget = group.amounts.value(period.number, 0);
            // Carries the variance forward: budget 100 and cost 80 give 20, then 100 and 130 give
            // -30, leaving -10.
            running += budget - cost;
            // From here on a break falls inside the table, so the new page repeats the heading.
            Space(m_nBodyHeight, tableHeader, tablePosition);
            WriteBlock(CReportFile::Row(u"#L#", {QStringLiteral("~%1").arg(period.number),
                                                 StoredDateToDisplay(period.start),
                                                 QStringLiteral("~") + budgetAmount(cost),
                                                 QStringLiteral("~") + budgetAmount(budget),
                                                 QStringLiteral("~") + budgetAmount(budget - cost),
                                                 QStringLiteral("~") + budgetAmount(running)}),
                       m_nBodyHeight);
            groupCost += cost;
            groupBudget += budget;
        }
        holderCost += groupCost;
        holderBudget += groupBudget;
        holderVariance += groupBudget - groupCost;
        Space(m_nTotalsHeight, tableHeader, tablePosition);
        WriteBlock(CReportFile::Row(u"#O#",
                                    {QString(), QString(), QStringLiteral("<") + budgetAmount(groupCost),
                                     QStringLiteral("<") + budgetAmount(groupBudget),
                                     QStringLiteral("<") + budgetAmount(groupBudget - groupCost), QString()}),
                   m_nTotalsHeight);
        const bool last = g + 1 == groups.size();
        const bool holderEnds = last || groups[g + 1].holder != group.holder;
        // With one type chosen a holder has a single group, whose totals line already shows the
        // same sums.
        if (holderEnds && allTypes) {
            Space(m_nTotalsHeight + m_nBodyHeight, tableHeader, tablePosition);
            WriteBlock(QStringLiteral("\n") +
                           CReportFile::Row(
                               u"#O#", {QString(), QString(), QStringLiteral(">") + budgetAmount(holderCost),
                                        QStringLiteral(">") + budgetAmount(holderBudget),
                                        QStringLiteral(">") + budgetAmount(holderVariance), QString()}),
                       m_nTotalsHeight + m_nBodyHeight);
        }
        if (holderEnds)
            holderCost = holderBudget = holderVariance = 0;
        // Leaving here keeps an empty page from following the last budget.
        if (last)
            break;
        // A break by type also holds where the holder changes. For holder A with types X and Y,
        // then holder B, the type tick breaks after X and after Y, the holder tick alone only
        // after Y.
        if ((holderEnds && (m_bBreakHolder || m_bBreakType)) || (!holderEnds && m_bBreakType)) {
            file.SetRestart(titleBlock, titlePosition);
            file.NewPage();
        }
    }
    EndWriting(pInfo);
}
