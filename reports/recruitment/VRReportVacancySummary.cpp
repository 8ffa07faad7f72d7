#include "VRReportVacancySummary.h"

#include "BaseSet.h"
#include "CountSets.h"
#include "Exchange.h"
#include "FieldExchange.h"
#include "SqlText.h"
#include "TotalSets.h"

// One vacancy with the number of its applicants matching the criteria.
class CVRVacancySummarySet : public CBaseSet
{
public:
    CVRVacancySummarySet() { m_nFields = 11; }

    QString m_VacancyRef, m_Post, m_Status, m_Department, m_Location, m_CreationDate, m_ClosingDate, m_TargetDate,
        m_SalaryBand, m_SpecificSalary;
    long m_Count = 0;

    void DoFieldExchange(CFieldExchange* pFX) override
    {
        RFX_Text(pFX, "[VacancyRef]", m_VacancyRef);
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
    }
};

namespace {

// A yes/no attribute of the vacancy's applicants with its count.
class CVRSummaryFlagSet : public CBaseSet
{
public:
    CVRSummaryFlagSet() { m_nFields = 2; }
    bool m_Flag = false;
    long m_Count = 0;
    void DoFieldExchange(CFieldExchange* pFX) override
    {
        RFX_Bool(pFX, "[Flag]", m_Flag);
        RFX_Long(pFX, "[CountOfApplicantID]", m_Count);
    }
};

// One applicant of the summary.
class CVRSummaryApplicantSet : public CBaseSet
{
public:
    CVRSummaryApplicantSet() { m_nFields = 4; }
    long m_ApplicantID = 0;
    QString m_Forename, m_Surname, m_EnquiryDate;
    void DoFieldExchange(CFieldExchange* pFX) override
    {
        RFX_Long(pFX, "[ApplicantID]", m_ApplicantID);
        RFX_Text(pFX, "[Forename]", m_Forename);
        RFX_Text(pFX, "[Surname]", m_Surname);
        RFX_Text(pFX, "[EnquiryDate]", m_EnquiryDate);
    }
};

// A vacancy's advertisement sources.
class CVRSummarySourceSet : public CBaseSet
{
public:
    CVRSummarySourceSet() { m_nFields = 1; }
    QString m_Source;
    void DoFieldExchange(CFieldExchange* pFX) override { RFX_Text(pFX, "[Source]", m_Source); }
};

QString quotedRef(const QString& reference)
{
    return QLatin1Char('\'') + EscapeSqlQuotes(reference) + QLatin1Char('\'');
}

// A vacancy's date as dd/mm/yyyy; "N/A" for none.
QString summaryDate(const QString& stored)
{
    if (stored.size() < 10 || stored.startsWith(QLatin1String("1899-12-30")))
        return QStringLiteral("N/A");
    return stored.mid(8, 2) + QLatin1Char('/') + stored.mid(5, 2) + QLatin1Char('/') + stored.left(4);
}

double sumOf(const QString& sql)
{
    CTotalSet total;
    if (!OpenSet(sql, &total, CRecordset::forwardOnly, CRecordset::readOnly) || total.IsEOF())
        return 0;
    return total.m_Total;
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

double CVRReportVacancySummary::GetApplicantCostTotal(long applicantId)
{
    return sumOf(QStringLiteral("SELECT SUM([Cost]) AS [Total] FROM [Applicant_Cost] WHERE [ApplicantID] = %1").arg(applicantId));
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
    // reference order, so that no vacancy is split over two pages of counts.
    const QString sql =
        QStringLiteral("SELECT [Applicant].[VacancyRef], MIN([Applicant].[Post]) AS [Post], [Vacancy].[Status], "
                       "[Vacancy].[Department], [Vacancy].[Location], [Vacancy].[CreationDate], [Vacancy].[ClosingDate], "
                       "[Vacancy].[TargetDate], [Vacancy].[SalaryBand], [Vacancy].[SpecificSalary], "
                       "COUNT([Applicant].[ApplicantID]) AS CountOfApplicantID FROM [Applicant], [Vacancy]") +
        VacancySelection() +
        QStringLiteral(" GROUP BY [Applicant].[VacancyRef], [Vacancy].[Status], [Vacancy].[Department], "
                       "[Vacancy].[Location], [Vacancy].[CreationDate], [Vacancy].[ClosingDate], [Vacancy].[TargetDate], "
                       "[Vacancy].[SalaryBand], [Vacancy].[SpecificSalary] HAVING [Vacancy].[Status] IN (") +
        StatusList() + QStringLiteral(") ORDER BY [Applicant].[VacancyRef]");
    CVRVacancySummarySet vacancy;
    bool first = true;
    if (OpenSet(sql, &vacancy, CRecordset::forwardOnly, CRecordset::readOnly)) {
        for (; !vacancy.IsEOF(); vacancy.MoveNext()) {
            CReportFile& file = GetReportFile();
            if (!first) {
                file.SetRestart(restart, LinesHeight(restart));
                file.NewPage();
            }
            first = false;
            WriteVacancy(vacancy);
            if (m_bEqualOpps)
                WriteEqualOpportunities(vacancy.m_VacancyRef);
            if (m_bApplicantSummary)
                WriteApplicants(vacancy.m_VacancyRef, !m_bEqualOpps);
        }
    }
    EndWriting(pInfo);
}

void CVRReportVacancySummary::WriteVacancy(const CVRVacancySummarySet& v)
{
    CReportFile& file = GetReportFile();
    const QString ref = quotedRef(v.m_VacancyRef);
    const double vacancyCosts =
        sumOf(QStringLiteral("SELECT SUM([Cost]) AS [Total] FROM [Vacancy_Cost] WHERE [VacancyRef] = ") + ref);
    const double applicantCosts =
        sumOf(QStringLiteral("SELECT SUM([Cost]) AS [Total] FROM [Applicant_Cost] WHERE [VacancyRef] = ") + ref);
    // The block's lines, each with the empty line under it; the title goes with the first.
    const QStringList pieces{
        QStringLiteral("#S#Vacancy Summary\n\n") + zLine(QStringLiteral("Vacancy Ref : "), v.m_VacancyRef),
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
    CVRSummarySourceSet sources;
    bool anySource = false;
    if (OpenSet(QStringLiteral("SELECT [Source] FROM [Applicant] WHERE [VacancyRef] = ") + ref +
                    QStringLiteral(" AND [Source] <> '' GROUP BY [Source] ORDER BY [Source]"),
                &sources, CRecordset::forwardOnly, CRecordset::readOnly))
        for (; !sources.IsEOF(); sources.MoveNext()) {
            writeOnOver(zLine(anySource ? QStringLiteral(" ") : QStringLiteral("Advertisement Source : "), sources.m_Source));
            anySource = true;
        }
    if (!anySource)
        writeOnOver(QStringLiteral("#Z#Advertisement Source : | |\n"));
}

void CVRReportVacancySummary::WriteEqualOpportunities(const QString& reference)
{
    CReportFile& file = GetReportFile();
    const QString restart = m_strTitles + QLatin1Char('\n');
    file.SetRestart(restart, LinesHeight(restart));
    file.NewPage();
    const QString ref = quotedRef(reference);
    // The applicants matching the criteria (their source included) by one yes/no column.
    const auto counts = [&](const char* column, long& yes, long& no) {
        yes = no = 0;
        CVRSummaryFlagSet set;
        const QString sql = QStringLiteral("SELECT [Applicant].[%1] AS [Flag], COUNT([Applicant].[ApplicantID]) AS "
                                           "CountOfApplicantID FROM [Applicant], [Vacancy]")
                                .arg(QLatin1String(column)) +
                            VacancySelection() + QStringLiteral(" AND [Applicant].[VacancyRef] = ") + ref +
                            QStringLiteral(" GROUP BY [Applicant].[%1]").arg(QLatin1String(column));
        if (OpenSet(sql, &set, CRecordset::forwardOnly, CRecordset::readOnly))
            for (; !set.IsEOF(); set.MoveNext())
                (set.m_Flag ? yes : no) += set.m_Count;
    };
    long male = 0, female = 0, disabled = 0, able = 0;
    counts("Sex", male, female);
    counts("Disabled", disabled, able);
    QString lines = QStringLiteral("#S#Equal Opportunities Summary\n\n\n");
    lines += QStringLiteral("#Z#MALE : |%1%|FEMALE : |%2%|\n\n").arg(share(male, male + female), share(female, male + female));
    lines += QStringLiteral("#Z#DISABLED : |%1%|ABLE-BODIED : |%2%|\n\n")
                 .arg(share(disabled, disabled + able), share(able, disabled + able));
    lines += QStringLiteral("#Z#Origin |%|||||\n\n");
    WriteBlock(lines, LinesHeight(lines));

    // Every applicant of the vacancy by origin, shares of the applicants counted by sex.
    const long base = male + female;
    CCountStringSet origins(0);
    long blank = 0;
    QList<QPair<QString, long>> named;
    if (OpenSet(QStringLiteral("SELECT [Applicant].[EthnicOrigin], Count(*) AS [Count] FROM [Applicant] WHERE "
                               "[Applicant].[VacancyRef] = ") +
                    ref + QStringLiteral(" GROUP BY [Applicant].[EthnicOrigin] ORDER BY [Applicant].[EthnicOrigin]"),
                &origins, CRecordset::forwardOnly, CRecordset::readOnly))
        for (; !origins.IsEOF(); origins.MoveNext()) {
            if (origins.m_String.trimmed().isEmpty())
                blank += origins.m_Count;
            else if (origins.m_Count != 0)
                named.append({origins.m_String, origins.m_Count});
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

void CVRReportVacancySummary::WriteApplicants(const QString& reference, bool onNewPage)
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
    CVRSummaryApplicantSet set;
    double total = 0;
    const QString sql = QStringLiteral("SELECT [Applicant].[ApplicantID], [Applicant].[Forename], [Applicant].[Surname], "
                                       "[Applicant].[EnquiryDate] FROM [Applicant], [Vacancy]") +
                        VacancySelection() + QStringLiteral(" AND [Applicant].[VacancyRef] = ") + quotedRef(reference) +
                        QStringLiteral(" ORDER BY [Applicant].[ApplicantID]");
    if (OpenSet(sql, &set, CRecordset::forwardOnly, CRecordset::readOnly))
        for (; !set.IsEOF(); set.MoveNext()) {
            const double cost = GetApplicantCostTotal(set.m_ApplicantID);
            total += cost;
            const QString enquiry = set.m_EnquiryDate.size() < 10
                                        ? QStringLiteral("N/A")
                                        : set.m_EnquiryDate.mid(8, 2) + QLatin1Char('/') + set.m_EnquiryDate.mid(5, 2) +
                                              QLatin1Char('/') + set.m_EnquiryDate.left(4);
            const QString amount = QStringLiteral("~") + FormatCurrency(cost, false);
            WriteBlock(m_bApplicantName
                           ? CReportFile::Row(u"#L#", {QString::number(set.m_ApplicantID),
                                                       CReportFile::Text(set.m_Forename),
                                                       CReportFile::Text(set.m_Surname), amount, enquiry})
                           : CReportFile::Row(u"#L#", {QString::number(set.m_ApplicantID), amount, enquiry}),
                       m_nBodyHeight);
            BreakIfFull(restart + columns.chopped(1));
        }
    const QString sum = QStringLiteral(">") + FormatCurrency(total, false);
    file.MakeRoom(m_nTotalsHeight, 0, true);
    WriteBlock(m_bApplicantName ? CReportFile::Row(u"#O#", {QString(), QString(), QString(), sum, QString()})
                                : CReportFile::Row(u"#O#", {QString(), sum, QString()}),
               m_nTotalsHeight);
}
