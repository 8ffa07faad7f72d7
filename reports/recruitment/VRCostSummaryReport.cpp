#include "VRCostSummaryReport.h"

#include "BaseSet.h"
#include "FieldExchange.h"
#include "RecruitmentRules.h"

namespace {

// One table's sum for a pair of keys: the grouping key, the line key and the amount.
class CVRCostSumSet : public CBaseSet
{
public:
    CVRCostSumSet() { m_nFields = 3; }
    QString m_Group, m_Line;
    double m_Cost = 0;
    void DoFieldExchange(CFieldExchange* pFX) override
    {
        RFX_Text(pFX, "[Group]", m_Group);
        RFX_Text(pFX, "[Line]", m_Line);
        RFX_Double(pFX, "[Cost]", m_Cost);
    }
};

} // namespace

CVRCostSummaryReport::CVRCostSummaryReport(bool byVacancy, QWidget* parent)
    : CVRCostReportView(byVacancy ? int(CVRRepByVacancySummary::IDD) : int(CVRRepCostTypeSummary::IDD),
                        byVacancy ? Kind::ByVacancySummary : Kind::Summary, Orientation::Standard, parent),
      m_bByVacancy(byVacancy)
{
}

QString CVRCostSummaryReport::ReportSql(std::vector<QVariant>& values) const
{
    std::vector<QVariant> whereValues;
    const QString where = CostWhereClause(whereValues);
    // Both halves take the criteria's values.
    values = whereValues;
    values.insert(values.end(), whereValues.begin(), whereValues.end());
    const QString keys = m_bByVacancy ? QStringLiteral("[VacancyRef], [CostType]") : QStringLiteral("[CostType], [VacancyRef]");
    // The criteria may hold "%" (a LIKE pattern): joined, never formatted with arg().
    const auto half = [&](const QString& table) {
        return QStringLiteral("SELECT ") + keys + QStringLiteral(", SUM([Cost]) FROM ") + table + where +
               QStringLiteral(" GROUP BY ") + keys;
    };
    return half(QStringLiteral("[Vacancy_Cost]")) + QStringLiteral(" UNION ALL ") + half(QStringLiteral("[Applicant_Cost]")) +
           QStringLiteral(" ORDER BY 1, 2");
}

void CVRCostSummaryReport::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    WriteReport(pDC, pInfo);
    CBaseView::OnPrint(pDC, pInfo);
}

void CVRCostSummaryReport::WriteReport(CDC* pDC, CPrintInfo* pInfo)
{
    if (!BeginWriting(pDC, pInfo))
        return;
    const QString titles = ReportTitle() + QLatin1Char('\n');
    WriteFirstPage(titles + CostCriteria(), titles);
    CReportFile& file = GetReportFile();
    const QString columns = m_bByVacancy ? QStringLiteral("#C#") + QStringLiteral("Cost Type").leftJustified(75) +
                                               QStringLiteral(",") + QStringLiteral("Cost").leftJustified(33) +
                                               QStringLiteral(",\n\n")
                                         : QStringLiteral("#C#") + QStringLiteral("Vacancy Reference").leftJustified(27) +
                                               QLatin1Char(',') + QStringLiteral("Post").leftJustified(75) +
                                               QLatin1Char(',') + QStringLiteral("Cost").leftJustified(33) +
                                               QStringLiteral(",\n\n");

    CRecruitmentRules rules;
    CVRCostSumSet set;
    if (!OpenSet(ReportSql(set.m_params), &set, CRecordset::forwardOnly, CRecordset::readOnly) ||
        set.IsEOF()) {
        WriteLines(QStringLiteral("#E#*** No Records found to match Search Criteria ***\n"));
        EndWriting(pInfo);
        return;
    }
    const auto money = [](double amount) { return FormatCurrency(amount, false); };
    // The pending line: by cost type a vacancy with its post, by vacancy a cost type.
    const auto line = [&](const QString& key, double total) {
        return m_bByVacancy ? CReportFile::Row(u"#L#", {CReportFile::Text(key), QStringLiteral("~") + money(total)})
                            : CReportFile::Row(u"#L#", {CReportFile::Text(key), CReportFile::Text(rules.GetVacancyPost(key)),
                                                        QStringLiteral("~") + money(total)});
    };
    const QString groupTotalLine = m_bByVacancy ? QStringLiteral("#O#Vacancy Total|>%1|\n")
                                                : QStringLiteral("#O#|Cost Type Total|>%1|\n");
    QString lastGroup;
    bool groupOpen = false;
    // Whether the open group's first line is still to be written: until it is, the page
    // does not break under the group's heading.
    bool firstLinePending = false;
    QString lineKey = set.m_Line;
    double lineTotal = 0, groupTotal = 0, grandTotal = 0;
    // Every line and total asks for room by the rows' rule; a group's opening asks for it
    // with its first line.
    const auto writeLine = [&](const QString& text, int following = 0) {
        const int height = LinesHeight(text);
        MakeRoom(height + following);
        WriteBlock(text, height);
    };
    const int openingHeight = m_nSectionHeight + m_nHeadingHeight + (m_bByVacancy ? 3 : 2) * m_nBodyHeight;
    for (; !set.IsEOF(); set.MoveNext()) {
        const QString group =
            m_bByVacancy ? QStringLiteral("#E#Vacancy Reference: ") + CReportFile::SafeCell(set.m_Group) +
                               QStringLiteral(" - ") + CReportFile::SafeCell(rules.GetVacancyPost(set.m_Group)) +
                               QStringLiteral(" (") + CReportFile::SafeCell(rules.GetVacancyStatus(set.m_Group)) +
                               QStringLiteral(")\n")
                         : QStringLiteral("#E#Cost Type: ") + CReportFile::SafeCell(set.m_Group) + QLatin1Char('\n');
        const bool groupChanges = group != lastGroup;
        if ((groupChanges && groupOpen) || set.m_Line != lineKey) {
            // A group's last line keeps its total with it.
            writeLine(line(lineKey, lineTotal), groupChanges ? m_nTotalsHeight : 0);
            firstLinePending = false;
            lineTotal = 0;
            lineKey = set.m_Line;
        }
        if (groupChanges) {
            if (groupOpen) {
                writeLine(groupTotalLine.arg(money(groupTotal)));
                groupTotal = lineTotal = 0;
            }
            // A page that breaks before the group's opening starts with the titles alone.
            SetContinuation(QString());
            // Its first line may be its last, with the group's total under it.
            MakeRoomForHeading(openingHeight, m_nBodyHeight + m_nTotalsHeight);
            WriteBlock(group + columns, openingHeight);
            lastGroup = group;
            groupOpen = true;
            firstLinePending = true;
        }
        lineTotal += set.m_Cost;
        groupTotal += set.m_Cost;
        grandTotal += set.m_Cost;
        // Room for a group's opening and its first lines after every record read, once the
        // group's first line is on the page under its heading.
        const QString continued = (m_bByVacancy ? QStringLiteral("#E#Vacancy Reference: ") : QStringLiteral("#E#Cost Type: ")) +
                                  CReportFile::SafeCell(set.m_Group) + QStringLiteral(" Continued...\n");
        file.SetRestart(titles + continued + columns,
                        2 * m_nTitleHeight + m_nSectionHeight + m_nHeadingHeight + 3 * m_nBodyHeight);
        if (!firstLinePending)
            MakeRoom(m_nSectionHeight + m_nHeadingHeight + (m_bByVacancy ? 3 : 5) * m_nBodyHeight);
    }
    writeLine(line(lineKey, lineTotal), m_nTotalsHeight);
    writeLine(groupTotalLine.arg(money(groupTotal)));
    // The report's total continues no group: a page it starts has the titles and the columns.
    file.SetRestart(titles + columns, LinesHeight(titles + columns));
    writeLine((m_bByVacancy ? QStringLiteral("\n\n#O#Total Expenditure|>%1|\n")
                            : QStringLiteral("\n\n#O#Total Expenditure||>%1|\n"))
                  .arg(money(grandTotal)));
    EndWriting(pInfo);
}
