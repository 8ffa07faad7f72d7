/*
 * Prints recruitment costs grouped on two levels, by vacancy then cost type or the other way
 * round, with sub, group and grand totals. One statement joins vacancy and applicant costs, sorted
 * by both keys, and a single forward pass over it writes the rows and closes a total whenever a
 * key changes. The totals are right only while that sort order and the loop's key comparisons
 * agree. The m_bByVacancy flag picks statement, columns and labels together, so a change to one
 * has to be matched in the others.
 */
#include "VRCostAnalysisReport.h"

#include "BaseSet.h"
#include "FieldExchange.h"
#include "RecruitmentRules.h"

namespace {

// One cost: the grouping key, the sub-group key, its date, applicant (0 for the vacancy's
// own cost), description (by cost type only) and amount.
class CVRCostRowSet : public CBaseSet
{
public:
    // The field count has to equal the number of RFX calls made below: six with the description,
    // five without it.
    explicit CVRCostRowSet(bool withDescription) : m_bDescription(withDescription) { m_nFields = withDescription ? 6 : 5; }
    QString m_Group, m_Sub, m_Date, m_Description;
    long m_ApplicantID = 0;
    double m_Cost = 0;
    void DoFieldExchange(CFieldExchange* pFX) override
    {
        // The exchange follows the order of the select list, with the description between
        // applicant and cost; a column added to ReportSql needs its call at the same place here.
        RFX_Text(pFX, "[Group]", m_Group);
        RFX_Text(pFX, "[Sub]", m_Sub);
        RFX_Text(pFX, "[Date]", m_Date);
        RFX_Long(pFX, "[ApplicantID]", m_ApplicantID);
        if (m_bDescription)
            RFX_Text(pFX, "[Description]", m_Description);
        RFX_Double(pFX, "[Cost]", m_Cost);
    }

private:
    bool m_bDescription;
};

// dd/mm/yyyy of a stored date; "//" for none, as the column always showed it.
QString costDate(const QString& stored)
{
    // Cuts the parts out by position, so it relies on a year-first text: "2024-03-09" gives
    // "09/03/2024".
    return stored.mid(8, 2) + QLatin1Char('/') + stored.mid(5, 2) + QLatin1Char('/') + stored.left(4);
}

} // namespace

CVRCostAnalysisReport::CVRCostAnalysisReport(bool byVacancy, QWidget* parent)
    : CVRCostReportView(byVacancy ? int(CVRRepCostTypeAnalysisByVacancy::IDD) : int(CVRRepCostTypeAnalysis::IDD),
                        byVacancy ? Kind::AnalysisByVacancy : Kind::Analysis,
                        byVacancy ? Orientation::Standard : Orientation::Landscape, parent),
      m_bByVacancy(byVacancy)
{
}

QString CVRCostAnalysisReport::ReportSql(std::vector<QVariant>& values) const
{
    std::vector<QVariant> whereValues;
    const QString where = CostWhereClause(whereValues);
    // Both halves take the criteria's values.
    values = whereValues;
    // The where clause stands in the statement twice, so its values must be listed twice in the
    // same order: criteria values A, B become A, B, A, B.
    values.insert(values.end(), whereValues.begin(), whereValues.end());
    // UNION ALL keeps identical costs as separate rows; a plain UNION would merge them and lower
    // the totals. The constant 0 stands in for the applicant the vacancy's own cost lacks. Sorting
    // is by column number: group, sub-group, date, then cost (5) before applicant (4).
    if (m_bByVacancy)
        return QStringLiteral("SELECT [VacancyRef], [CostType], [Date], 0, [Cost] FROM [Vacancy_Cost]") + where +
               QStringLiteral(" UNION ALL SELECT [VacancyRef], [CostType], [Date], [ApplicantID], [Cost] FROM "
                              "[Applicant_Cost]") +
               where + QStringLiteral(" ORDER BY 1, 2, 3, 5, 4");
    // The description moves the cost to column 6, hence 6, 4, 5 after the date here.
    return QStringLiteral("SELECT [CostType], [VacancyRef], [Date], 0, [Description], [Cost] FROM [Vacancy_Cost]") + where +
           QStringLiteral(" UNION ALL SELECT [CostType], [VacancyRef], [Date], [ApplicantID], [Description], [Cost] "
                          "FROM [Applicant_Cost]") +
           where + QStringLiteral(" ORDER BY 1, 2, 3, 6, 4, 5");
}

void CVRCostAnalysisReport::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    // WriteReport has early returns; keeping it separate lets the base OnPrint run after each of
    // them.
    WriteReport(pDC, pInfo);
    CBaseView::OnPrint(pDC, pInfo);
}

void CVRCostAnalysisReport::WriteReport(CDC* pDC, CPrintInfo* pInfo)
{
    if (!BeginWriting(pDC, pInfo))
        return;
    const QString titles = ReportTitle() + QLatin1Char('\n');
    WriteFirstPage(titles + CostCriteria(), titles);
    CReportFile& file = GetReportFile();
    // On paper narrower than A4 the columns give up the blanks their cells leave, then the name,
    // or the description, narrows down to its widest word.
    const QString columns =
        (m_bByVacancy ? PageWideHeading({{"Cost Type", 40}, {"Date", 20}, {"Applicant Reference", 19}, {"Applicant Name", 75}, {"Cost", 22}}, 3)
                      : PageWideHeading({{"Vacancy Reference", 20},
                                         {"Post", 46},
                                         {"Date", 18},
                                         {"Applicant Reference", 19},
                                         {"Applicant Name", 49},
                                         {"Description", 63},
                                         {"Cost", 25}},
                                        5)) +
        QLatin1Char('\n');
    // Empty cells that push a total's label into the last column but one and its amount under
    // Cost: three before the fourth of five columns, five before the sixth of seven.
    const QString empties = m_bByVacancy ? QStringLiteral("|||") : QStringLiteral("|||||");
    const QString groupLabel = m_bByVacancy ? QStringLiteral("Vacancy") : QStringLiteral("Cost Type");

    CRecruitmentRules rules;
    CVRCostRowSet set(!m_bByVacancy);
    // ReportSql fills the set's parameters while the arguments are evaluated, so they are in place
    // before the open runs. IsEOF is asked only after a successful open.
    if (!OpenSet(ReportSql(set.m_params), &set, CRecordset::forwardOnly, CRecordset::readOnly) ||
        set.IsEOF()) {
        WriteLines(QStringLiteral("#E#*** No Records found to match Search Criteria ***\n"));
        EndWriting(pInfo);
        return;
    }
    const auto money = [](double amount) { return FormatCurrency(amount, false); };
    // A group heading starts with "#E#" and so never equals this empty text: the first row always
    // opens a group, even when its key is empty.
    QString lastGroup;
    bool groupOpen = false;
    // Seeded from the first record, so the first row does not print a sub total of nothing.
    QString subKey = set.m_Sub;
    double subTotal = 0, groupTotal = 0, grandTotal = 0;
    int rows = 0;
    // Costs of 10 and 20 under A/X, 5 under A/Y and 7 under B/Y print sub totals 30 and 5, then
    // group total 35; after the loop come 7, 7 and the grand total 42.
    for (; !set.IsEOF(); set.MoveNext()) {
        const QString group = m_bByVacancy ? QStringLiteral("#E#Vacancy Reference: ") + CReportFile::SafeCell(set.m_Group) +
                                                 QStringLiteral(" - ") +
                                                 CReportFile::SafeCell(rules.GetVacancyPost(set.m_Group)) + QLatin1Char('\n')
                                           : QStringLiteral("#E#Cost Type: ") + CReportFile::SafeCell(set.m_Group) +
                                                 QLatin1Char('\n');
        const bool groupChanges = group != lastGroup;
        const QString continued = (m_bByVacancy ? QStringLiteral("#E#Vacancy Reference: ") : QStringLiteral("#E#Cost Type: ")) +
                                  CReportFile::SafeCell(set.m_Group) + QStringLiteral(" Continued...\n");
        const auto continueGroup = [&] {
            file.SetRestart(titles + continued + columns,
                            2 * m_nTitleHeight + m_nSectionHeight + m_nHeadingHeight + 3 * m_nBodyHeight);
        };
        // Room for a group's opening and its first rows before every row, six footers kept
        // free: the totals that close a row's group follow it on its page.
        const int room = m_nSectionHeight + m_nHeadingHeight + 3 * m_nBodyHeight;
        // A group change closes the sub-group even when the sub key stays the same, as from A/Y to
        // B/Y; otherwise B's costs would run into A's sub total. It must come before the group
        // total below.
        if ((groupChanges && groupOpen) || set.m_Sub != subKey) {
            WriteBlock(QStringLiteral("#O#") + empties + QStringLiteral("Sub Total|<") + money(subTotal) +
                           QStringLiteral("|\n"),
                       m_nTotalsHeight);
            subTotal = 0;
            subKey = set.m_Sub;
        }
        if (groupChanges) {
            if (groupOpen) {
                WriteBlock(QStringLiteral("#O#") + empties + groupLabel + QStringLiteral(" Total|>") +
                               money(groupTotal) + QStringLiteral("|\n"),
                           m_nTotalsHeight);
                groupTotal = subTotal = 0;
            }
            // A page that breaks before the group's opening starts with the titles alone.
            SetContinuation(QString());
            // The first group skips this, as it follows the titles and criteria just written.
            if (groupOpen)
                file.MakeRoom(room, 6, true);
            WriteBlock(group + columns, m_nSectionHeight + m_nHeadingHeight + 2 * m_nBodyHeight);
            // A page that breaks before the group's first row (a short page) opens with its
            // columns again: a row on a page without them would be drawn nowhere.
            continueGroup();
            lastGroup = group;
            groupOpen = true;
        }
        // Added after the closing totals above, so a row that changes a key counts towards its new
        // group and not the one just closed.
        subTotal += set.m_Cost;
        groupTotal += set.m_Cost;
        grandTotal += set.m_Cost;
        ++rows;
        // A row that opens its group is left out: making room here could part it from the heading
        // and columns just written.
        if (!groupChanges)
            file.MakeRoom(room, 6, true);
        // Applicant 0 marks the vacancy's own cost, so no name is looked up; the reference cell
        // still prints 0.
        const QString name = set.m_ApplicantID == 0 ? QStringLiteral("n/a") : rules.GetApplicantName(set.m_ApplicantID);
        const QString amount = QStringLiteral("~") + money(set.m_Cost);
        const QString applicant = QStringLiteral("~%1").arg(set.m_ApplicantID);
        WriteBlock(m_bByVacancy
                       ? CReportFile::Row(u"#L#", {CReportFile::Text(set.m_Sub), costDate(set.m_Date),
                                                   applicant, CReportFile::Text(name), amount})
                       : CReportFile::Row(u"#L#", {CReportFile::Text(set.m_Sub),
                                                   CReportFile::Text(rules.GetVacancyPost(set.m_Sub)),
                                                   costDate(set.m_Date), applicant, CReportFile::Text(name),
                                                   CReportFile::Text(set.m_Description), amount}),
                   m_nBodyHeight);
    }
    // The loop closes a total when the next row differs, so the last sub-group and group are still
    // open here. At least one row was read, since an empty set returned earlier.
    WriteLines(QStringLiteral("#O#") + empties + QStringLiteral("Sub Total|<") + money(subTotal) +
               QStringLiteral("|\n#O#") + empties + groupLabel + QStringLiteral(" Total|>") +
               money(groupTotal) + QStringLiteral("|\n\n\n#O#Total Expenditure") + empties +
               QStringLiteral("|>") + money(grandTotal) +
               QStringLiteral("|\n#L#Total Records Found||~%1|||\n").arg(rows));
    EndWriting(pInfo);
}
