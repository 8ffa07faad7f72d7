#include "VRReportVacancySummary.h"

#include "BaseSet.h"
#include "Exchange.h"
#include "FieldExchange.h"
#include "SqlText.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <functional>
#include <utility>

// One vacancy with the number of its applicants matching the criteria.
class CVRVacancySummarySet : public CBaseSet
{
public:
    CVRVacancySummarySet() { m_nFields = 11; }

    QString m_Post, m_Status, m_Department, m_Location, m_CreationDate, m_ClosingDate, m_TargetDate,
        m_SalaryBand, m_SpecificSalary;
    long m_Count = 0;
    QString m_VacancyKey; // the vacancy's own reference: shown, and the key of the sections' rows

    void DoFieldExchange(CFieldExchange* pFX) override
    {
        RFX_Text(pFX, "[Post]", m_Post);
        RFX_Text(pFX, "[Status]", m_Status);
        RFX_Text(pFX, "[Department]", m_Department);
        RFX_Text(pFX, "[Location]", m_Location);
        RFX_Text(pFX, "[CreationDate]", m_CreationDate);
        RFX_Text(pFX, "[ClosingDate]", m_ClosingDate);
        RFX_Text(pFX, "[TargetDate]", m_TargetDate);
        RFX_Text(pFX, "[SalaryBand]", m_SalaryBand);
        RFX_Text(pFX, "[SpecificSalary]", m_SpecificSalary);
        RFX_Long(pFX, "[CountOfApplicantID]", m_Count);
        RFX_Text(pFX, "[VacancyKey]", m_VacancyKey);
    }
};

// The rows of the sections of all the summary's vacancies, each list in its statement's
// order, keyed by the vacancy's own reference.
struct CVRReportVacancySummary::Rows
{
    struct Applicant
    {
        long id = 0;
        QString forename, surname, enquiryDate;
        double cost = 0;
    };
    struct EqualOpportunities
    {
        long male = 0, female = 0, disabled = 0, ableBodied = 0;
        QList<QPair<QString, long>> origins;
    };
    QHash<QString, double> vacancyCosts;
    QHash<QString, double> applicantCosts;
    QHash<QString, QStringList> sources;
    QHash<QString, EqualOpportunities> equalOpportunities;
    QHash<QString, QList<Applicant>> applicants;
};

namespace {

// A vacancy's key with a total or a text: a row of a grouped statement.
class CVRSummaryKeyedSet : public CBaseSet
{
public:
    explicit CVRSummaryKeyedSet(bool total) : m_total(total) { m_nFields = 2; }
    QString m_Key, m_Text;
    double m_Total = 0;
    void DoFieldExchange(CFieldExchange* pFX) override
    {
        RFX_Text(pFX, "[Key]", m_Key);
        if (m_total)
            RFX_Double(pFX, "[Total]", m_Total);
        else
            RFX_Text(pFX, "[Text]", m_Text);
    }

private:
    bool m_total;
};

// A vacancy's applicants of one origin: all of them, and those the criteria match by sex
// and disability.
class CVRSummaryOriginSet : public CBaseSet
{
public:
    CVRSummaryOriginSet() { m_nFields = 6; }
    QString m_Key, m_Origin;
    long m_Count = 0, m_Matching = 0, m_Male = 0, m_Disabled = 0;
    void DoFieldExchange(CFieldExchange* pFX) override
    {
        RFX_Text(pFX, "[Key]", m_Key);
        RFX_Text(pFX, "[Origin]", m_Origin);
        RFX_Long(pFX, "[Count]", m_Count);
        RFX_Long(pFX, "[Matching]", m_Matching);
        RFX_Long(pFX, "[Male]", m_Male);
        RFX_Long(pFX, "[Disabled]", m_Disabled);
    }
};

// One applicant of the summary with the sum of its costs.
class CVRSummaryApplicantSet : public CBaseSet
{
public:
    CVRSummaryApplicantSet() { m_nFields = 6; }
    QString m_Key;
    long m_ApplicantID = 0;
    QString m_Forename, m_Surname, m_EnquiryDate;
    double m_Cost = 0;
    void DoFieldExchange(CFieldExchange* pFX) override
    {
        RFX_Text(pFX, "[Key]", m_Key);
        RFX_Long(pFX, "[ApplicantID]", m_ApplicantID);
        RFX_Text(pFX, "[Forename]", m_Forename);
        RFX_Text(pFX, "[Surname]", m_Surname);
        RFX_Text(pFX, "[EnquiryDate]", m_EnquiryDate);
        RFX_Double(pFX, "[Cost]", m_Cost);
    }
};

// A vacancy's date as dd/mm/yyyy; "N/A" for none.
QString summaryDate(const QString& stored)
{
    if (stored.size() < 10 || stored.startsWith(QLatin1String("1899-12-30")))
        return QStringLiteral("N/A");
    return stored.mid(8, 2) + QLatin1Char('/') + stored.mid(5, 2) + QLatin1Char('/') + stored.left(4);
}

QString share(long count, long base)
{
    return QString::asprintf("%0.2f", CVRVacancyReportView::Percentage(count, base));
}

QString zLine(const QString& label, const QString& value)
{
    return QStringLiteral("#Z#") + label + QLatin1Char('|') + CReportFile::SafeCell(CReportFile::Text(value)) +
           QStringLiteral("|\n");
}

} // namespace

CVRReportVacancySummary::CVRReportVacancySummary(QWidget* parent) : CVRVacancyReportView(IDD, parent)
{
    OnCommand(IDC_APPLICANT_SUMMARY, &CVRReportVacancySummary::OnApplicantSummaryClicked);
}

void CVRReportVacancySummary::InitCriteria()
{
    CVRVacancyReportView::InitCriteria();
    CheckDlgButton(IDC_APPLICANT_SUMMARY, m_bApplicantSummary ? 1 : 0);
    OnApplicantSummaryClicked();
}

void CVRReportVacancySummary::OnApplicantSummaryClicked()
{
    // The name box keeps its tick while it is disabled.
    EnableDlgItem(IDC_APPLICANT_NAME, IsChecked(IDC_APPLICANT_SUMMARY));
}

void CVRReportVacancySummary::DoDataExchange(CDataExchange* pDX)
{
    CVRVacancyReportView::DoDataExchange(pDX);
    DDX_CheckBox(pDX, IDC_EQUAL_OPPS, m_bEqualOpps);
    DDX_CheckBox(pDX, IDC_APPLICANT_SUMMARY, m_bApplicantSummary);
    DDX_CheckBox(pDX, IDC_APPLICANT_NAME, m_bApplicantName);
}

void CVRReportVacancySummary::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    WriteReport(pDC, pInfo);
    CBaseView::OnPrint(pDC, pInfo);
}

void CVRReportVacancySummary::BreakIfFull(const QString& restart)
{
    CReportFile& file = GetReportFile();
    file.SetRestart(restart, LinesHeight(restart));
    file.MakeRoom(m_nBodyHeight, 7, true);
}

void CVRReportVacancySummary::WriteReport(CDC* pDC, CPrintInfo* pInfo)
{
    if (!BeginWriting(pDC, pInfo))
        return;
    m_strTitles = ReportTitle() + QLatin1Char('\n');
    const QString restart = m_strTitles + QLatin1Char('\n');
    QString criteria = VacancyCriteria();
    // This report pads its labels.
    criteria.replace(QStringLiteral("#E#Vacancy Ref : "), QStringLiteral("#E#Vacancy Ref :             "));
    criteria.replace(QStringLiteral("#E#Applicant Source : "), QStringLiteral("#E#Advertisement Source : "));
    criteria.replace(QStringLiteral("#E#Department : "), QStringLiteral("#E#Department :             "));
    criteria.replace(QStringLiteral("#E#Location : "), QStringLiteral("#E#Location :               "));
    WriteFirstPage(m_strTitles + criteria + QStringLiteral("\n"), restart);

    // One row per vacancy (the post is the applicants', the same for all of them), in
    // reference order, so that no vacancy is split over two pages of counts. The applicants
    // are counted by the vacancy's key alone: its other columns join the counts.
    std::vector<QVariant> selected;
    const QString sql =
        QStringLiteral(
            "SELECT [Counts].[Post], [Vacancy].[Status], [Vacancy].[Department], [Vacancy].[Location], "
            "[Vacancy].[CreationDate], [Vacancy].[ClosingDate], [Vacancy].[TargetDate], "
            "[Vacancy].[SalaryBand], [Vacancy].[SpecificSalary], [Counts].[CountOfApplicantID], "
            "[Vacancy].[VacancyRef] AS [VacancyKey] FROM [Vacancy] INNER JOIN (SELECT "
            "[Vacancy].[VacancyRef] AS [Ref], MIN([Applicant].[Post]) AS [Post], "
            "COUNT([Applicant].[ApplicantID]) AS [CountOfApplicantID] FROM [Applicant], [Vacancy]") +
        VacancySelection(selected) + QStringLiteral(" AND [Vacancy].[Status] IN (") + StatusList() +
        QStringLiteral(
            ") GROUP BY [Vacancy].[VacancyRef]) AS [Counts] ON [Counts].[Ref] = [Vacancy].[VacancyRef] "
            "ORDER BY [Vacancy].[VacancyRef]");
    const Rows rows = ReadRows();
    CVRVacancySummarySet vacancy;
    vacancy.m_params = selected;
    bool first = true;
    if (OpenSet(sql, &vacancy, CRecordset::forwardOnly, CRecordset::readOnly)) {
        for (; !vacancy.IsEOF(); vacancy.MoveNext()) {
            CReportFile& file = GetReportFile();
            if (!first) {
                file.SetRestart(restart, LinesHeight(restart));
                file.NewPage();
            }
            first = false;
            WriteVacancy(vacancy, rows);
            if (m_bEqualOpps)
                WriteEqualOpportunities(vacancy.m_VacancyKey, rows);
            if (m_bApplicantSummary)
                WriteApplicants(vacancy.m_VacancyKey, rows, !m_bEqualOpps);
        }
    }
    EndWriting(pInfo);
}

CVRReportVacancySummary::Rows CVRReportVacancySummary::ReadRows()
{
    Rows rows;
    const auto read = [&](bool total, const QString& sql, const std::vector<QVariant>& values,
                          const std::function<void(const CVRSummaryKeyedSet&)>& take) {
        CVRSummaryKeyedSet set(total);
        set.m_params = values;
        if (OpenSet(sql, &set, CRecordset::forwardOnly, CRecordset::readOnly))
            for (; !set.IsEOF(); set.MoveNext())
                take(set);
    };
    // The vacancies the report can show, for the statements that read every applicant or
    // cost of them whichever the criteria match: those of a vacancy without a matching
    // applicant are read but not shown.
    std::vector<QVariant> reportedValues;
    const QString reported = QStringLiteral(" AND [Vacancy].[Status] IN (") + StatusList() +
                             QLatin1Char(')') + VacancyConditions(reportedValues, false);
    // The applicants the criteria match, of the vacancies of the statuses chosen.
    std::vector<QVariant> matchingValues;
    const QString matching = VacancySelection(matchingValues) +
                             QStringLiteral(" AND [Vacancy].[Status] IN (") + StatusList() + QLatin1Char(')');
    for (const auto& [table, totals] : {std::pair{"Vacancy_Cost", &rows.vacancyCosts},
                                        std::pair{"Applicant_Cost", &rows.applicantCosts}})
        read(true,
             // Summed by reference before the join: the cost tables have no index by vacancy.
             QStringLiteral(
                 "SELECT [Vacancy].[VacancyRef] AS [Key], [Sums].[Total] FROM [Vacancy] INNER JOIN (SELECT "
                 "[VacancyRef], SUM([Cost]) AS [Total] FROM [%1] GROUP BY [VacancyRef]) AS [Sums] ON "
                 "[Sums].[VacancyRef] = [Vacancy].[VacancyRef] WHERE 1 = 1")
                     .arg(QLatin1String(table)) +
                 reported,
             reportedValues,
             [totals = totals](const CVRSummaryKeyedSet& set) { totals->insert(set.m_Key, set.m_Total); });
    // The sources every applicant of the vacancy came from, the empty source left out.
    read(false,
         QStringLiteral(
             "SELECT [Vacancy].[VacancyRef] AS [Key], [Applicant].[Source] AS [Text] FROM [Applicant], "
             "[Vacancy] WHERE [Applicant].[VacancyRef] = [Vacancy].[VacancyRef] AND [Applicant].[Source] <> "
             "''") +
             reported +
             QStringLiteral(
                 " GROUP BY [Vacancy].[VacancyRef], [Applicant].[Source] ORDER BY [Vacancy].[VacancyRef], "
                 "[Applicant].[Source]"),
         reportedValues, [&](const CVRSummaryKeyedSet& set) { rows.sources[set.m_Key] << set.m_Text; });
    if (m_bEqualOpps) {
        // Every applicant of the vacancy by origin, in one reading with those of them the
        // criteria (their source included) match, by sex and by disability.
        std::vector<QVariant> sourceValues;
        const QString source = SourceCondition(sourceValues);
        const QString matches = source.isEmpty() ? QString() : source + QStringLiteral(" AND ");
        CVRSummaryOriginSet set;
        // The source stands in the matching count, then in the male and disabled counts.
        for (int i = 0; i < 3; ++i)
            set.m_params.insert(set.m_params.end(), sourceValues.begin(), sourceValues.end());
        set.m_params.insert(set.m_params.end(), reportedValues.begin(), reportedValues.end());
        if (OpenSet(QStringLiteral("SELECT [Vacancy].[VacancyRef] AS [Key], [Applicant].[EthnicOrigin] AS [Origin], "
                                   "Count(*) AS [Count], COUNT(CASE WHEN %1 THEN 1 END) AS [Matching], COUNT(CASE "
                                   "WHEN %2[Applicant].[Sex] THEN 1 END) AS [Male], COUNT(CASE WHEN "
                                   "%2[Applicant].[Disabled] THEN 1 END) AS [Disabled] FROM [Applicant], [Vacancy] "
                                   "WHERE [Applicant].[VacancyRef] = [Vacancy].[VacancyRef]")
                            .arg(source.isEmpty() ? QStringLiteral("1 = 1") : source, matches) +
                        reported +
                        QStringLiteral(" GROUP BY [Vacancy].[VacancyRef], [Applicant].[EthnicOrigin] ORDER BY "
                                       "[Vacancy].[VacancyRef], [Applicant].[EthnicOrigin]"),
                    &set, CRecordset::forwardOnly, CRecordset::readOnly))
            for (; !set.IsEOF(); set.MoveNext()) {
                Rows::EqualOpportunities& shares = rows.equalOpportunities[set.m_Key];
                shares.male += set.m_Male;
                shares.female += set.m_Matching - set.m_Male;
                shares.disabled += set.m_Disabled;
                shares.ableBodied += set.m_Matching - set.m_Disabled;
                shares.origins.append({set.m_Origin, set.m_Count});
            }
    }
    if (m_bApplicantSummary) {
        // Each applicant's costs, whichever vacancy they were booked to: summed by the
        // index of the applicant's costs, which a join with every applicant's sum is not.
        CVRSummaryApplicantSet set;
        set.m_params = matchingValues;
        if (OpenSet(QStringLiteral("SELECT [Vacancy].[VacancyRef] AS [Key], [Applicant].[ApplicantID], "
                                   "[Applicant].[Forename], [Applicant].[Surname], [Applicant].[EnquiryDate], "
                                   "(SELECT SUM([Applicant_Cost].[Cost]) FROM [Applicant_Cost] WHERE "
                                   "[Applicant_Cost].[ApplicantID] = [Applicant].[ApplicantID]) AS [Cost] FROM "
                                   "[Applicant], [Vacancy]") +
                        matching + QStringLiteral(" ORDER BY [Vacancy].[VacancyRef], [Applicant].[ApplicantID]"),
                    &set, CRecordset::forwardOnly, CRecordset::readOnly))
            for (; !set.IsEOF(); set.MoveNext())
                rows.applicants[set.m_Key].append(
                    {set.m_ApplicantID, set.m_Forename, set.m_Surname, set.m_EnquiryDate, set.m_Cost});
    }
    return rows;
}

void CVRReportVacancySummary::WriteVacancy(const CVRVacancySummarySet& v, const Rows& rows)
{
    CReportFile& file = GetReportFile();
    const double vacancyCosts = rows.vacancyCosts.value(v.m_VacancyKey);
    const double applicantCosts = rows.applicantCosts.value(v.m_VacancyKey);
    // The block's lines, each with the empty line under it; the title goes with the first.
    const QStringList pieces{
        QStringLiteral("#S#Vacancy Summary\n\n") + zLine(QStringLiteral("Vacancy Ref : "), v.m_VacancyKey),
        zLine(QStringLiteral("Post : "), v.m_Post) + QLatin1Char('\n'),
        zLine(QStringLiteral("Status : "), v.m_Status) + QLatin1Char('\n'),
        zLine(QStringLiteral("Department : "), v.m_Department),
        zLine(QStringLiteral("Location : "), v.m_Location) + QLatin1Char('\n'),
        zLine(QStringLiteral("Creation Date : "), summaryDate(v.m_CreationDate)),
        zLine(QStringLiteral("Closing Date : "), summaryDate(v.m_ClosingDate)),
        zLine(QStringLiteral("Target Date : "), summaryDate(v.m_TargetDate)) + QLatin1Char('\n'),
        zLine(QStringLiteral("Salary Band : "), v.m_SalaryBand),
        zLine(QStringLiteral("Specific Salary : "), v.m_SpecificSalary) + QLatin1Char('\n'),
        zLine(QStringLiteral("Number of Applicants : "), QString::number(v.m_Count)),
        zLine(QStringLiteral("Total Vacancy Costs : "), FormatCurrency(vacancyCosts, false)),
        zLine(QStringLiteral("Total Applicant Costs : "), FormatCurrency(applicantCosts, false)) + QLatin1Char('\n'),
        zLine(QStringLiteral("Total Recruitment Costs : "), FormatCurrency(vacancyCosts + applicantCosts, false)) +
            QLatin1Char('\n')};
    const QString lines = pieces.join(QString());
    // A long list, and on paper too short for the block, a line at a time, goes on over the page.
    const auto writeOnOver = [&](const QString& line) {
        file.MakeRoom(LinesHeight(line), 0, true);
        WriteBlock(line, LinesHeight(line));
    };
    // The summary begins its page: only a page too short for it breaks before it.
    const QString restart = m_strTitles + QLatin1Char('\n');
    file.SetRestart(restart, LinesHeight(restart));
    if (LinesHeight(restart) + LinesHeight(lines) > file.GetPageDepth() - 2 * m_nFooterHeight) {
        for (const QString& piece : pieces)
            writeOnOver(piece);
    } else {
        file.MakeRoom(LinesHeight(lines), 7, false);
        WriteBlock(lines, LinesHeight(lines));
    }
    // The sources every applicant of the vacancy came from, the empty source left out.
    bool anySource = false;
    for (const QString& source : rows.sources.value(v.m_VacancyKey)) {
        writeOnOver(zLine(anySource ? QStringLiteral(" ") : QStringLiteral("Advertisement Source : "), source));
        anySource = true;
    }
    if (!anySource)
        writeOnOver(QStringLiteral("#Z#Advertisement Source : | |\n"));
}

void CVRReportVacancySummary::WriteEqualOpportunities(const QString& key, const Rows& rows)
{
    CReportFile& file = GetReportFile();
    const QString restart = m_strTitles + QLatin1Char('\n');
    file.SetRestart(restart, LinesHeight(restart));
    file.NewPage();
    const Rows::EqualOpportunities shares = rows.equalOpportunities.value(key);
    const long male = shares.male, female = shares.female, disabled = shares.disabled, able = shares.ableBodied;
    QString lines = QStringLiteral("#S#Equal Opportunities Summary\n\n\n");
    lines += QStringLiteral("#Z#MALE : |%1%|FEMALE : |%2%|\n\n").arg(share(male, male + female), share(female, male + female));
    lines += QStringLiteral("#Z#DISABLED : |%1%|ABLE-BODIED : |%2%|\n\n")
                 .arg(share(disabled, disabled + able), share(able, disabled + able));
    lines += QStringLiteral("#Z#Origin |%|||||\n\n");
    WriteBlock(lines, LinesHeight(lines));

    // Every applicant of the vacancy by origin, shares of the applicants counted by sex.
    const long base = male + female;
    long blank = 0;
    QList<QPair<QString, long>> named;
    for (const auto& [origin, count] : shares.origins) {
        if (origin.trimmed().isEmpty())
            blank += count;
        else if (count != 0)
            named.append({origin, count});
    }
    if (blank != 0) {
        WriteBlock(QStringLiteral("#Z#<<BLANK>>|%1|||||\n").arg(share(blank, base)), 2 * m_nBodyHeight);
    }
    for (const auto& [origin, count] : named) {
        BreakIfFull(restart);
        WriteBlock(QStringLiteral("#Z#") + CReportFile::SafeCell(CReportFile::Text(origin)) +
                       QStringLiteral("|%1|||||\n").arg(share(count, base)),
                   2 * m_nBodyHeight);
    }
}

void CVRReportVacancySummary::WriteApplicants(const QString& key, const Rows& rows, bool onNewPage)
{
    CReportFile& file = GetReportFile();
    const QString restart = m_strTitles + QLatin1Char('\n');
    if (onNewPage) {
        file.SetRestart(restart, LinesHeight(restart));
        file.NewPage();
    }
    const QString columns = m_bApplicantName
                                ? QStringLiteral("#C#Applicant ref      ,Applicant Forename   ,Surname            ,"
                                                 "Applicant Cost \u00a3     ,Enquiry Date         ,\n\n")
                                : QStringLiteral("#C#Applicant ref      ,Applicant Cost \u00a3     ,Enquiry Date         ,\n\n");
    const QString heading = QStringLiteral("#S#Applicant Summary\n\n") + columns;
    // Under a long list of origins the heading keeps off the footer, with its first row.
    file.SetRestart(restart, LinesHeight(restart));
    file.MakeRoom(LinesHeight(heading) + m_nBodyHeight, 0, true);
    WriteBlock(heading, LinesHeight(heading));
    double total = 0;
    for (const Rows::Applicant& applicant : rows.applicants.value(key)) {
        const double cost = applicant.cost;
        total += cost;
        const QString enquiry = applicant.enquiryDate.size() < 10
                                    ? QStringLiteral("N/A")
                                    : applicant.enquiryDate.mid(8, 2) + QLatin1Char('/') +
                                          applicant.enquiryDate.mid(5, 2) + QLatin1Char('/') +
                                          applicant.enquiryDate.left(4);
        const QString amount = QStringLiteral("~") + FormatCurrency(cost, false);
        WriteBlock(m_bApplicantName ? CReportFile::Row(u"#L#", {QString::number(applicant.id),
                                                                CReportFile::Text(applicant.forename),
                                                                CReportFile::Text(applicant.surname), amount, enquiry})
                                    : CReportFile::Row(u"#L#", {QString::number(applicant.id), amount, enquiry}),
                   m_nBodyHeight);
        BreakIfFull(restart + columns.chopped(1));
    }
    const QString sum = QStringLiteral(">") + FormatCurrency(total, false);
    file.MakeRoom(m_nTotalsHeight, 0, true);
    WriteBlock(m_bApplicantName ? CReportFile::Row(u"#O#", {QString(), QString(), QString(), sum, QString()})
                                : CReportFile::Row(u"#O#", {QString(), sum, QString()}),
               m_nTotalsHeight);
}
