/*
 * Prints the costs of each selected vacancy at applicant and vacancy level, with totals per level,
 * per vacancy and for the whole report. WriteReport selects the vacancies first, then reads both
 * cost tables into maps keyed by vacancy reference and the applicants' names into a hash, and only
 * then walks the vacancies and writes. The cost and name statements share one condition and one
 * list of values. Before each block, BreakFor sets what a new page would open with and asks for
 * room, so the heights passed to it must agree with the lines written next.
 */
#include "VRRepVacancyCost.h"

#include "BaseSet.h"
#include "DateFunctions.h"
#include "FieldExchange.h"
#include "VRApplicant.h"
#include "SqlText.h"

#include <QHash>
#include <map>
#include <vector>

namespace {

// A vacancy to report, or one cost row (the applicant id 0 for a vacancy's own cost).
class CVRVacancyCostRowSet : public CBaseSet
{
public:
    // The field count also selects the layout: 3 for a vacancy, 5 for a vacancy's own cost, 6 for
    // an applicant's cost. It must equal the number of columns that DoFieldExchange then binds.
    explicit CVRVacancyCostRowSet(int fields) { m_nFields = fields; }
    QString m_Ref, m_Date, m_CostType, m_Description;
    long m_ApplicantID = 0;
    double m_Cost = 0;
    QString m_Post, m_Status;
    void DoFieldExchange(CFieldExchange* pFX) override
    {
        // The exchange calls follow the column order of the SELECT statements below, so a column
        // added to one has to be added at the same place in the other.
        RFX_Text(pFX, "[VacancyRef]", m_Ref);
        if (m_nFields == 3) {
            RFX_Text(pFX, "[Post]", m_Post);
            RFX_Text(pFX, "[Status]", m_Status);
            return;
        }
        RFX_Text(pFX, "[Date]", m_Date);
        if (m_nFields == 6)
            RFX_Long(pFX, "[ApplicantID]", m_ApplicantID);
        RFX_Text(pFX, "[CostType]", m_CostType);
        RFX_Text(pFX, "[Description]", m_Description);
        RFX_Double(pFX, "[Cost]", m_Cost);
    }
};

// An applicant's id and name parts.
class CVRCostApplicantSet : public CBaseSet
{
public:
    CVRCostApplicantSet() { m_nFields = 4; }
    long m_ApplicantID = 0;
    QString m_Surname, m_Forename, m_OtherNames;
    void DoFieldExchange(CFieldExchange* pFX) override
    {
        RFX_Long(pFX, "[ApplicantID]", m_ApplicantID);
        RFX_Text(pFX, "[Surname]", m_Surname);
        RFX_Text(pFX, "[Forename]", m_Forename);
        RFX_Text(pFX, "[OtherNames]", m_OtherNames);
    }
};

// Keeps the values of one cost row, since the recordset's own fields are overwritten by the next
// MoveNext.
struct CostRow
{
    QString date, costType, description;
    long applicant = 0;
    double cost = 0;
};

// Turns year-month-day text into day/month/year by position and ignores whatever follows the tenth
// character, such as a time.
QString rowDate(const QString& stored)
{
    return stored.mid(8, 2) + QLatin1Char('/') + stored.mid(5, 2) + QLatin1Char('/') + stored.left(4);
}

} // namespace

CVRRepVacancyCost::CVRRepVacancyCost(QWidget* parent)
    : CVRCostReportView(IDD, Kind::Summary, Orientation::Landscape, parent)
{
}

void CVRRepVacancyCost::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    // The report is written first, so that the base has it to print.
    WriteReport(pDC, pInfo);
    CBaseView::OnPrint(pDC, pInfo);
}

// Prepares for a block of the given height: restart is the text a new page opens with, position
// the depth that text reaches. The restart is set before room is asked for, so that a page begun
// by this very call already opens with it. In an export, a totals line skips both steps and simply
// follows the rows.
void CVRRepVacancyCost::BreakFor(int height, const QString& restart, int position, bool totals)
{
    if (totals && m_bExporting)
        return;
    CReportFile& file = GetReportFile();
    file.SetRestart(restart, position);
    file.MakeRoom(height, m_nReserve, true);
}

void CVRRepVacancyCost::WriteReport(CDC* pDC, CPrintInfo* pInfo)
{
    // Once this has succeeded, every way out of the method must go through EndWriting, as the two
    // early returns below do.
    if (!BeginWriting(pDC, pInfo))
        return;
    CReportFile& file = GetReportFile();
    const int R = m_nBodyHeight, C = m_nSectionHeight, H = m_nHeadingHeight, T = m_nTotalsHeight;
    const QString titles = ReportTitle() + QLatin1Char('\n');
    // The depth below the repeated titles. Restarts that also repeat the vacancy line add C, and
    // those with column headings add headingHeight.
    const int restartAt = 2 * m_nTitleHeight + R;

    const QString reference = RemoveChar(QLatin1Char('\''), m_strVacancyRef);
    const bool range = IsChecked(IDC_DATE_RANGE);
    // A date is shown only while the range box is checked; an unchecked box or an empty end prints
    // as kAll.
    const auto date = [&](const QString& held) { return range && !held.isEmpty() ? StoredDateToDisplay(held) : kAll; };
    QStringList statuses;
    if (IsChecked(IDC_OPEN))
        statuses << QStringLiteral("OPEN");
    if (IsChecked(IDC_SUSPENDED))
        statuses << QStringLiteral("SUSPENDED");
    if (IsChecked(IDC_CLOSED))
        statuses << QStringLiteral("CLOSED");
    const QString header = ReportTitle() + QLatin1Char('\n') + QStringLiteral("#E#Vacancy Reference: ") +
                           CReportFile::SafeCell(reference) + QStringLiteral("\n#E#Post: ") +
                           CReportFile::SafeCell(m_strPost) + QStringLiteral("\n#E#Start Date: ") + date(m_strStartDate) +
                           QStringLiteral("\n#E#End Date: ") + date(m_strEndDate) + QStringLiteral("\n#E#Vacancy Status: ") +
                           (statuses.isEmpty() ? kAll : statuses.join(QStringLiteral(", "))) + QStringLiteral("\n\n");
    WriteFirstPage(header, titles);

    // The vacancies to report, in reference order.
    std::vector<QVariant> typed;
    // Fills typed with the values of the ? markers in the conditions it returns, in the same
    // order. The status condition added next has no markers and so leaves that order alone.
    QStringList where = ReferenceAndPostConditions(typed);
    // One or two checked boxes narrow the selection; OPEN and CLOSED, for example, give
    // UPPER([Status]) IN ('OPEN', 'CLOSED'). None or all three add no condition, so the status
    // then plays no part.
    if (statuses.size() == 1 || statuses.size() == 2) {
        QStringList words;
        for (const QString& status : statuses)
            words << QLatin1Char('\'') + status + QLatin1Char('\'');
        where << QStringLiteral("UPPER([Status]) IN (") + words.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    struct Vacancy
    {
        QString ref, post, status;
    };
    std::vector<Vacancy> vacancies;
    CVRVacancyCostRowSet vacancySet(3);
    vacancySet.m_params = typed;
    if (OpenSet(QStringLiteral("SELECT [VacancyRef], [Post], [Status] FROM [Vacancy]") +
                    (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "))) +
                    QStringLiteral(" ORDER BY [VacancyRef]"),
                &vacancySet, CRecordset::forwardOnly, CRecordset::readOnly))
        for (; !vacancySet.IsEOF(); vacancySet.MoveNext())
            vacancies.push_back({vacancySet.m_Ref, vacancySet.m_Post, vacancySet.m_Status});
    if (vacancies.empty()) {
        WriteLines(QStringLiteral("#E#*** No Records found to match Search Criteria***\n"));
        EndWriting(pInfo);
        return;
    }

    // The costs of those vacancies (and of the period), by vacancy, in order.
    QStringList costWhere;
    std::vector<QVariant> costValues;
    // Reuses the first vacancy condition, so ReferenceAndPostConditions must put the reference
    // first whenever one is given. That condition may hold just one marker, because a single value
    // is added for it here.
    if (m_strVacancyRef != kAll) {
        costWhere << where.first();
        costValues.emplace_back(ReferencePattern());
    }
    // Post and status are columns of the vacancy, so the costs are narrowed by the references
    // already found, one marker for each: three vacancies give IN (?, ?, ?). The list cannot be
    // empty, as the method has returned by now if no vacancy matched.
    if (m_strPost != kAll || statuses.size() == 1 || statuses.size() == 2) {
        QStringList refs;
        for (const Vacancy& v : vacancies) {
            refs << QStringLiteral("?");
            costValues.emplace_back(v.ref);
        }
        costWhere << QStringLiteral("[VacancyRef] IN (") + refs.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    // Both ends are included, and either may be left open. The dates go into the text itself, so
    // costValues still matches the markers one to one.
    if (range) {
        if (!m_strStartDate.isEmpty() && !m_strEndDate.isEmpty())
            costWhere << QStringLiteral("[Date] BETWEEN #") + m_strStartDate + QStringLiteral("# AND #") + m_strEndDate +
                             QLatin1Char('#');
        else if (!m_strStartDate.isEmpty())
            costWhere << QStringLiteral("[Date] >= #") + m_strStartDate + QLatin1Char('#');
        else if (!m_strEndDate.isEmpty())
            costWhere << QStringLiteral("[Date] <= #") + m_strEndDate + QLatin1Char('#');
    }
    const QString condition =
        costWhere.isEmpty() ? QString() : QStringLiteral(" WHERE ") + costWhere.join(QStringLiteral(" AND "));
    // Reads one cost table into lists by vacancy, each in the order of the statement. If the set
    // cannot be opened the map stays empty, which the code below treats as having no costs.
    const auto readCosts = [&](bool applicants) {
        std::map<QString, std::vector<CostRow>> rows;
        CVRVacancyCostRowSet set(applicants ? 6 : 5);
        set.m_params = costValues;
        // A cost may name its vacancy in other letters than the vacancy's own reference; the join
        // gives each row the vacancy's key, so that the database's own matching files it.
        const QString columns = applicants ? QStringLiteral("[Date], [ApplicantID], [CostType], [Description], [Cost]")
                                           : QStringLiteral("[Date], [CostType], [Description], [Cost]");
        // The condition sits inside the inner SELECT, where a plain [VacancyRef] still means the
        // cost's own column; outside it is called [CostRef]. It is joined on after arg() has run,
        // so a percent sign in it is not taken for a place marker. [CostID] is carried along only
        // to give equal rows a fixed order.
        const QString sql =
            QStringLiteral("SELECT [Vacancy].[VacancyRef], %1 FROM (SELECT [VacancyRef] AS [CostRef], [CostID], %1 FROM [%2]")
                .arg(columns, applicants ? QStringLiteral("Applicant_Cost") : QStringLiteral("Vacancy_Cost")) +
            condition +
            QStringLiteral(") AS [Costs] LEFT JOIN [Vacancy] ON [Costs].[CostRef] = [Vacancy].[VacancyRef] ORDER BY "
                           "[Vacancy].[VacancyRef], [Date], ") +
            (applicants ? QStringLiteral("[ApplicantID], ") : QString()) + QStringLiteral("[CostType], [Cost], [CostID]");
        if (OpenSet(sql, &set, CRecordset::forwardOnly, CRecordset::readOnly))
            for (; !set.IsEOF(); set.MoveNext())
                rows[set.m_Ref].push_back({set.m_Date, set.m_CostType, set.m_Description, set.m_ApplicantID, set.m_Cost});
        return rows;
    };
    const std::map<QString, std::vector<CostRow>> applicantCosts = readCosts(true);
    // The names of the applicants those costs name, in one statement however many.
    QHash<long, QString> applicantNames;
    {
        CVRCostApplicantSet set;
        // The subquery repeats the condition of the cost statements, so it needs the same values
        // in the same order.
        set.m_params = costValues;
        if (OpenSet(QStringLiteral("SELECT [ApplicantID], [Surname], [Forename], [OtherNames] FROM [Applicant] WHERE "
                                   "[ApplicantID] IN (SELECT [ApplicantID] FROM [Applicant_Cost]") +
                        condition + QLatin1Char(')'),
                    &set, CRecordset::forwardOnly, CRecordset::readOnly))
            for (; !set.IsEOF(); set.MoveNext())
                applicantNames.insert(set.m_ApplicantID,
                                      CVRApplicant::DisplayName(set.m_Surname, set.m_Forename, set.m_OtherNames));
    }
    const std::map<QString, std::vector<CostRow>> vacancyCosts = readCosts(false);
    // Stops only if both levels are empty. Otherwise all the selected vacancies are printed, and
    // those without costs get a line saying so.
    if (applicantCosts.empty() && vacancyCosts.empty()) {
        WriteLines(QStringLiteral("#E#*** No Records found to match Search Criteria ***\n"));
        EndWriting(pInfo);
        return;
    }

    const QString applicantHeading = QStringLiteral("\n#C#Date") + QString(29, QLatin1Char(' ')) +
                                     QStringLiteral(",Applicant Reference,Applicant Name") + QString(31, QLatin1Char(' ')) +
                                     QStringLiteral(",Cost Type") + QString(45, QLatin1Char(' ')) +
                                     QStringLiteral(",Description") + QString(58, QLatin1Char(' ')) +
                                     QStringLiteral(",Cost") + QString(18, QLatin1Char(' ')) + QStringLiteral(",\n\n");
    const QString vacancyHeading = QStringLiteral("\n#C#Date") + QString(29, QLatin1Char(' ')) + QStringLiteral(",Cost Type") +
                                   QString(78, QLatin1Char(' ')) + QStringLiteral(",Description") +
                                   QString(122, QLatin1Char(' ')) + QStringLiteral(",Cost") + QString(18, QLatin1Char(' ')) +
                                   QStringLiteral(",\n\n");
    // An empty line, the column heading and another empty line, as both heading texts are built.
    // With R 10, H 15, C 12 and a title height of 20, restartAt is 50 and headingHeight 35, so
    // rows on a continued page start at 50 + 12 + 35 = 97.
    const int headingHeight = R + H + R;
    const auto money = [](double amount) { return FormatCurrency(amount, false); };
    double grandTotal = 0;
    // Gives the references below an empty list to refer to when a vacancy has no rows, so that no
    // list is copied.
    static const std::vector<CostRow> none;
    for (const Vacancy& v : vacancies) {
        const QString continued =
            QStringLiteral("#E#Vacancy Reference: ") + CReportFile::SafeCell(v.ref) + QStringLiteral(" Continued...\n");
        const auto found = applicantCosts.find(v.ref);
        const std::vector<CostRow>& applicants = found == applicantCosts.end() ? none : found->second;
        const auto foundVacancy = vacancyCosts.find(v.ref);
        const std::vector<CostRow>& own = foundVacancy == vacancyCosts.end() ? none : foundVacancy->second;
        double applicantSum = 0, vacancySum = 0;

        // Applicant level.
        if (!applicants.empty()) {
            // A single row keeps its total with it, under the opening.
            BreakFor(C + H + 5 * R + (applicants.size() == 1 ? T : 0), titles, restartAt);
            // The height covers the vacancy line (C), the column heading (H) and four body lines:
            // three empty ones and the level's title. The room asked for above has a fifth body
            // line, so that the heading is not left at the foot of a page without its first row.
            WriteBlock(QStringLiteral("#E#Vacancy Reference: ") + CReportFile::SafeCell(v.ref) +
                           QStringLiteral("- ") + CReportFile::SafeCell(v.post) + QStringLiteral(" (") +
                           CReportFile::SafeCell(v.status) + QStringLiteral(")\n\nApplicant Level Costs\n") +
                           applicantHeading,
                       C + H + 4 * R);
            // The last row is recognised by its address, not its values, so an earlier row with
            // the same date, type and cost is not mistaken for it. This relies on applicants being
            // a reference to the list itself.
            for (const CostRow& row : applicants) {
                applicantSum += row.cost;
                // Added up row by row at both levels, while the two sums start again at 0 for each
                // vacancy.
                grandTotal += row.cost;
                // The last row keeps its total with it.
                BreakFor(&row == &applicants.back() ? R + T : R, titles + continued + applicantHeading,
                         restartAt + C + headingHeight);
                // Six cells in the order of applicantHeading. An applicant whose name was not
                // found gets an empty name cell but keeps the number.
                WriteBlock(CReportFile::Row(
                               u"#L#", {rowDate(row.date), QStringLiteral("~%1").arg(row.applicant),
                                        CReportFile::Text(applicantNames.value(row.applicant)),
                                        CReportFile::Text(row.costType), CReportFile::Text(row.description),
                                        QStringLiteral("~") + money(row.cost)}),
                           R);
            }
            BreakFor(T, titles + continued + applicantHeading, restartAt + C + headingHeight, true);
            WriteBlock(QStringLiteral("#O#||||Applicant Level Total|>") + money(applicantSum) +
                           QStringLiteral("|\n"),
                       T);
        } else {
            // Nothing of this vacancy has been written yet, so a new page opens with the titles
            // alone, without the Continued line.
            BreakFor(C + 3 * R, titles, restartAt);
            WriteBlock(QStringLiteral("#E#Vacancy Reference: ") + CReportFile::SafeCell(v.ref) +
                           QStringLiteral(" - ") + CReportFile::SafeCell(v.post) + QStringLiteral(" (") +
                           CReportFile::SafeCell(v.status) +
                           QStringLiteral(")\n\n\nNo Applicant Level Costs for this Vacancy\n"),
                       C + 3 * R);
        }

        // Vacancy level.
        if (!own.empty()) {
            // The block's heading stays with its first row.
            BreakFor(H + 5 * R + (own.size() == 1 ? 2 * T : 0), titles + continued, restartAt + C);
            // The vacancy's line was already written in the applicant part, so a page begun here
            // opens with the Continued line instead. The height is two lines for the empty line
            // and the title, plus the heading with its two empty lines.
            WriteBlock(QStringLiteral("\nVacancy Level Costs\n") + vacancyHeading, H + 4 * R);
            for (const CostRow& row : own) {
                vacancySum += row.cost;
                grandTotal += row.cost;
                // The last row keeps its two totals with it.
                BreakFor(&row == &own.back() ? R + 2 * T : R, titles + continued + vacancyHeading,
                         restartAt + C + headingHeight);
                WriteBlock(CReportFile::Row(u"#L#", {rowDate(row.date), CReportFile::Text(row.costType),
                                                     CReportFile::Text(row.description),
                                                     QStringLiteral("~") + money(row.cost)}),
                           R);
            }
            BreakFor(T, titles + continued + vacancyHeading, restartAt + C + headingHeight, true);
            WriteBlock(
                QStringLiteral("#O#||Vacancy Level Total|>") + money(vacancySum) + QStringLiteral("|\n"), T);
            // A totals line is drawn in the columns of its page's heading: a page it starts has one.
            BreakFor(T, titles + continued + vacancyHeading, restartAt + C + headingHeight, true);
            // Adds the two levels: 80 for applicants and 120 for the vacancy itself print as 200.
            WriteBlock(QStringLiteral("#O#||Total Vacancy Costs|>") + money(vacancySum + applicantSum) +
                           QStringLiteral("|\n"),
                       T);
        } else {
            BreakFor(3 * R, titles + continued, restartAt + C);
            WriteBlock(QStringLiteral("\n\nNo Vacancy Level Costs for this Vacancy\n"), 3 * R);
            // With no vacancy costs, the total equals the applicant sum. A sum of 0 prints no
            // total line, whether there were no rows or the amounts cancel out.
            if (applicantSum != 0) {
                BreakFor(H + 2 * R + T, titles + continued, restartAt + C, true);
                // Repeats the applicant column heading, because the text just written stands
                // between this total and the columns it is drawn in.
                WriteBlock(applicantHeading + QStringLiteral("#O#||||Total Vacancy Costs|>") +
                               money(applicantSum) + QStringLiteral("|\n"),
                           H + 2 * R + T);
            }
        }
    }
    // Asks for the taller of the two forms written next. With R 10, H 15 and T 12 that is 47,
    // while the form with two empty lines takes only 32.
    BreakFor(H + 2 * R + T, titles + vacancyHeading, restartAt + headingHeight, true);
    // On a page that has no column heading yet (it began with a vacancy that has no costs),
    // the total brings its own, in the place of the empty lines above it.
    WriteLines((file.PageHeading().isEmpty() ? vacancyHeading : QStringLiteral("\n\n")) +
               QStringLiteral("#O#Total Expenditure|||>") + money(grandTotal) + QStringLiteral("|\n"));
    EndWriting(pInfo);
}
