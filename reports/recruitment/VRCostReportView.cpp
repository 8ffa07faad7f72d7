/*
 * Holds the criteria the recruitment cost reports share and turns them into printed lines and into
 * SQL. InitCriteria fills the form, DoDataExchange moves the choices into the string members, and
 * CostCriteria and CostWhereClause read those members together with the state of the check boxes,
 * so both need the form to exist and the exchange to have run. A post or status limit is first
 * resolved to vacancy references by a query on [Vacancy], because the condition handed back names
 * only [VacancyRef]. Typed text and chosen keys travel as bound values, whose order has to follow
 * the ? markers.
 */
#include "VRCostReportView.h"

#include "BaseSet.h"
#include "DataExchange.h"
#include "DateFunctions.h"
#include "Exchange.h"
#include "FieldExchange.h"
#include "LookupCombo.h"
#include "SqlText.h"
#include "StandardExchange.h"
#include "TabSet.h"

#include <QLineEdit>

// Both the text shown in the combos and the mark for "no restriction": the condition builders
// compare the members with it, so the item inserted and this constant must stay the same string.
const QString CVRCostReportView::kAll = QStringLiteral("<< ALL >>");

namespace {

class CVRCostVacancyRefSet : public CBaseSet
{
public:
    // m_nFields has to equal the number of RFX calls in DoFieldExchange.
    CVRCostVacancyRefSet() { m_nFields = 1; }
    QString m_VacancyRef;
    void DoFieldExchange(CFieldExchange* pFX) override { RFX_Text(pFX, "[VacancyRef]", m_VacancyRef); }
};

} // namespace

CVRCostReportView::CVRCostReportView(int formId, Kind kind, Orientation orientation, QWidget* parent)
    : CReportView(formId, Family::Training, orientation, parent), m_kind(kind)
{
    OnCommand(IDC_DATE_RANGE, &CVRCostReportView::OnCostReportDateRangeClicked);
    m_bDatesRequired = false;
    m_strOpenFailure = QStringLiteral("Could not open report file - Please consult the System Administrator.");
}

// A form without the combo is passed over silently. InitCriteria relies on this, as it asks for
// every combo whatever the form holds.
void CVRCostReportView::fillAllAndQuery(int id, const QString& sql)
{
    auto* combo = GetDlgItem<CLookupCombo>(id);
    if (!combo)
        return;
    combo->clear();
    CTabSet codes;
    combo->FillFromRecordset(codes, &codes.m_keyfield, 0, sql, false, true);
    BindNoColumn(combo);
    // Inserted after the query's rows, so that it stands above them and index 0 selects it.
    combo->insertItem(0, kAll);
    combo->setCurrentIndex(0);
}

void CVRCostReportView::InitCriteria()
{
    fillAllAndQuery(IDC_COST_TYPE, QStringLiteral("SELECT [CostType] AS [keyfield] FROM [validVRCostType] ORDER BY [CostType]"));
    fillAllAndQuery(IDC_VACANCY_REF, QStringLiteral("SELECT [VacancyRef] AS [keyfield] FROM [Vacancy] ORDER BY [VacancyRef]"));
    fillAllAndQuery(IDC_POST, QStringLiteral("SELECT [keyfield] FROM [v-position] ORDER BY [keyfield]"));
    CheckDlgButton(IDC_DATE_RANGE, 0);
    if (IsSummary()) {
        // A summary starts with open vacancies only: one ticked status already restricts the list
        // in VacancyListCondition.
        CheckDlgButton(IDC_OPEN, 1);
        CheckDlgButton(IDC_SUSPENDED, 0);
        CheckDlgButton(IDC_CLOSED, 0);
    }
    // Called directly to bring the date fields into line with the box just cleared.
    OnCostReportDateRangeClicked();
}

void CVRCostReportView::OnCostReportDateRangeClicked()
{
    const bool range = IsChecked(IDC_DATE_RANGE);
    for (int id : {IDC_START_CALENDAR, IDC_END_CALENDAR, IDC_START_DATE, IDC_END_DATE})
        EnableDlgItem(id, range);
    if (auto* start = GetDlgItem<QLineEdit>(IDC_START_DATE); range && start) {
        start->selectAll();
        start->setFocus();
    }
}

void CVRCostReportView::DoDataExchange(CDataExchange* pDX)
{
    // Not the base's exchange: the dates count only while the range is ticked.
    if (GetDlgItem(IDC_COST_TYPE))
        DDX_CBString(pDX, IDC_COST_TYPE, m_strCostType);
    DDX_CBString(pDX, IDC_VACANCY_REF, m_strVacancyRef);
    if (GetDlgItem(IDC_POST))
        DDX_CBString(pDX, IDC_POST, m_strPost);
    // With the box unticked a save leaves the date members at their earlier values. Whoever reads
    // them must therefore test the box again, as CostCriteria and CostWhereClause do.
    if (!pDX->m_bSaveAndValidate || IsChecked(IDC_DATE_RANGE)) {
        DDX_MaskDate(pDX, IDC_START_DATE, m_strStartDate, QStringLiteral("Invalid Start date."), false, true);
        DDX_MaskDate(pDX, IDC_END_DATE, m_strEndDate, QStringLiteral("Invalid End date."), false, true);
        if (pDX->m_bSaveAndValidate)
            DDV_DateRange(pDX, IDC_START_DATE, IDC_END_DATE, QStringLiteral("Invalid date range."));
    }
}

QStringList CVRCostReportView::tickedStatuses() const
{
    QStringList statuses;
    // The analysis kinds get an empty list, which VacancyListCondition takes as no status
    // restriction.
    if (!IsSummary())
        return statuses;
    if (IsChecked(IDC_OPEN))
        statuses << QStringLiteral("Open");
    if (IsChecked(IDC_SUSPENDED))
        statuses << QStringLiteral("Suspended");
    if (IsChecked(IDC_CLOSED))
        statuses << QStringLiteral("Closed");
    return statuses;
}

QString CVRCostReportView::ReferencePattern() const
{
    // CostCriteria strips the quotes in the same way, so the printed reference agrees with the one
    // searched for.
    return WildcardsToSql(RemoveChar(QLatin1Char('\''), m_strVacancyRef));
}

QString CVRCostReportView::CostCriteria() const
{
    const bool range = IsChecked(IDC_DATE_RANGE);
    // An open end prints as "<< ALL >>", and so do both ends while the range is unticked, even if
    // the members still hold dates.
    const auto date = [&](const QString& held) {
        return range && !held.isEmpty() ? StoredDateToDisplay(held) : kAll;
    };
    const auto line = [](const QString& label, const QString& value) {
        return QStringLiteral("#E#") + label + CReportFile::SafeCell(value) + QLatin1Char('\n');
    };
    const QString costType = line(QStringLiteral("Cost Type: "), m_strCostType);
    const QString reference = line(QStringLiteral("Vacancy Reference: "), RemoveChar(QLatin1Char('\''), m_strVacancyRef));
    const QString post = line(QStringLiteral("Post: "), m_strPost);
    QString lines;
    // The lines follow the grouping of each kind, the outer key first. The summary by vacancy has
    // no cost type line, just as its WHERE clause has no such condition.
    switch (m_kind) {
    case Kind::Analysis:
    case Kind::Summary:
        lines = costType + reference + post;
        break;
    case Kind::AnalysisByVacancy:
        lines = reference + post + costType;
        break;
    case Kind::ByVacancySummary:
        lines = reference + post;
        break;
    }
    lines += line(QStringLiteral("Start Date: "), date(m_strStartDate));
    lines += line(QStringLiteral("End Date: "), date(m_strEndDate));
    if (IsSummary()) {
        const QStringList statuses = tickedStatuses();
        lines += line(QStringLiteral("Vacancy Status: "), statuses.isEmpty() ? kAll : statuses.join(QStringLiteral(", ")));
    }
    return lines + QLatin1Char('\n');
}

QStringList CVRCostReportView::ReferenceAndPostConditions(std::vector<QVariant>& values) const
{
    QStringList conditions;
    // Condition and value are added in the same step, which keeps markers and values in the same
    // order.
    if (m_strVacancyRef != kAll) {
        conditions << QStringLiteral("[VacancyRef] LIKE ?");
        values.emplace_back(ReferencePattern());
    }
    if (m_strPost != kAll) {
        conditions << QStringLiteral("[Post] = ?");
        values.emplace_back(m_strPost);
    }
    return conditions;
}

QString CVRCostReportView::VacancyListCondition(std::vector<QVariant>& values) const
{
    const int statuses = int(tickedStatuses().size());
    // None ticked and all three ticked both mean every status. Open and Closed ticked give
    // UPPER([Status]) IN ('OPEN', 'CLOSED').
    const bool byStatus = statuses == 1 || statuses == 2;
    // A typed reference alone needs no query, as CostWhereClause adds its own LIKE condition. Past
    // this point a post or a status condition exists, so the WHERE below is never left bare.
    if (m_strPost == kAll && !byStatus)
        return QString();
    // These values belong to the lookup on [Vacancy]; the caller's values receive only the
    // references found.
    std::vector<QVariant> typed;
    QStringList conditions = ReferenceAndPostConditions(typed);
    if (byStatus) {
        // Stored upper case; compared so on every database.
        QStringList words;
        for (const QString& status : tickedStatuses())
            words << QLatin1Char('\'') + status.toUpper() + QLatin1Char('\'');
        conditions << QStringLiteral("UPPER([Status]) IN (") + words.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    QStringList refs;
    CVRCostVacancyRefSet set;
    set.m_params = typed;
    if (OpenSet(QStringLiteral("SELECT [VacancyRef] FROM [Vacancy] WHERE ") + conditions.join(QStringLiteral(" AND ")) +
                    QStringLiteral(" ORDER BY [VacancyRef]"),
                &set, CRecordset::forwardOnly, CRecordset::readOnly))
        for (; !set.IsEOF(); set.MoveNext()) {
            refs << QStringLiteral("?");
            values.emplace_back(set.m_VacancyRef);
        }
    // A failed open ends up here too. IN () with nothing inside is not valid SQL, so the list
    // needs at least one marker.
    if (refs.isEmpty()) {
        // No vacancy: the empty reference, as before.
        refs << QStringLiteral("?");
        values.emplace_back(QStringLiteral(""));
    }
    return QStringLiteral("[VacancyRef] IN (") + refs.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString CVRCostReportView::CostWhereClause(std::vector<QVariant>& values) const
{
    // Each part with the values of its own markers, joined in the kind's order.
    using Part = std::pair<QString, std::vector<QVariant>>;
    const Part costType = m_strCostType != kAll && m_kind != Kind::ByVacancySummary
                              ? Part{QStringLiteral("[CostType] = ?"), {m_strCostType}}
                              : Part{};
    Part list;
    list.first = VacancyListCondition(list.second);
    const Part reference =
        m_strVacancyRef != kAll ? Part{QStringLiteral("[VacancyRef] LIKE ?"), {ReferencePattern()}} : Part{};
    Part date;
    // The dates are written into the statement as # literals and carry no marker, so this part
    // adds nothing to the values.
    if (IsChecked(IDC_DATE_RANGE)) {
        if (!m_strStartDate.isEmpty() && !m_strEndDate.isEmpty())
            date.first = QStringLiteral("[Date] BETWEEN #%1# AND #%2#").arg(m_strStartDate, m_strEndDate);
        else if (!m_strStartDate.isEmpty())
            date.first = QStringLiteral("[Date] >= #%1#").arg(m_strStartDate);
        else if (!m_strEndDate.isEmpty())
            date.first = QStringLiteral("[Date] <= #%1#").arg(m_strEndDate);
    }
    QList<Part> parts;
    switch (m_kind) {
    case Kind::Analysis:
        parts = {costType, list, reference, date};
        break;
    case Kind::AnalysisByVacancy:
        parts = {reference, list, costType, date};
        break;
    case Kind::Summary:
        parts = {costType, reference, list, date};
        break;
    case Kind::ByVacancySummary:
        parts = {reference, list, date};
        break;
    }
    // Earlier contents are dropped. Conditions and values are then appended part by part: a
    // summary with a cost type and a reference gives [CostType] = ? AND [VacancyRef] LIKE ?, with
    // the cost type first and the pattern second. A caller that repeats the clause must repeat the
    // values as well.
    values.clear();
    QStringList conditions;
    for (const Part& part : parts)
        if (!part.first.isEmpty()) {
            conditions << part.first;
            values.insert(values.end(), part.second.begin(), part.second.end());
        }
    return conditions.isEmpty() ? QString()
                                : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}
