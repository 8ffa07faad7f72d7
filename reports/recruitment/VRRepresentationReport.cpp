/*
 * Prints one table row per vacancy, with its applicants split by a yes/no attribute, and a row of
 * grand totals below. The split given at construction decides the attribute, the heading and
 * whether a post column is present. MainSql builds a grouped statement that returns up to one row
 * per vacancy and attribute value. WriteReport folds neighbouring rows of the same vacancy into
 * one VacancyCounts, so it depends on the statement's ORDER BY.
 */
#include "VRRepresentationReport.h"

#include "BaseSet.h"
#include "FieldExchange.h"

namespace {

// One vacancy and one value of the attribute, with its number of applicants.
class CVRRepresentationSet : public CBaseSet
{
public:
    // The field count must agree with the number of RFX calls in DoFieldExchange: five with the
    // post, four without.
    explicit CVRRepresentationSet(bool withPost) : m_bWithPost(withPost) { m_nFields = withPost ? 5 : 4; }

    QString m_VacancyRef;
    bool m_Flag = false;
    long m_Count = 0;
    QString m_Status;
    QString m_Post;

    // The order follows the select list of MainSql, whose second column is Disabled or Sex and is
    // read into m_Flag.
    void DoFieldExchange(CFieldExchange* pFX) override
    {
        RFX_Text(pFX, "[VacancyRef]", m_VacancyRef);
        RFX_Bool(pFX, "[Flag]", m_Flag);
        RFX_Long(pFX, "[CountOfApplicantID]", m_Count);
        RFX_Text(pFX, "[Status]", m_Status);
        if (m_bWithPost)
            RFX_Text(pFX, "[Post]", m_Post);
    }

private:
    bool m_bWithPost;
};

// One printed row in the making. The total is the sum of yes and no, and a vacancy without a row
// for one of the two values keeps 0 there.
struct VacancyCounts
{
    QString ref;
    QString status;
    QString post;
    long total = 0;
    long yes = 0;
    long no = 0;
};

// Two decimals without the percent sign: 3 of 8 gives "37.50", and a base of 0 gives "0.00".
QString percent(long count, long base)
{
    return QString::asprintf("%0.2f", CVRVacancyReportView::Percentage(count, base));
}

} // namespace

CVRRepresentationReport::CVRRepresentationReport(Split split, QWidget* parent)
    : CVRVacancyReportView(IDD, parent), m_split(split)
{
}

// The bound values are appended to values by VacancySelection; the status list is literal text and
// adds none. The status is filtered in HAVING, so it has to stay in the GROUP BY list.
QString CVRRepresentationReport::MainSql(std::vector<QVariant>& values) const
{
    // Ordered by vacancy, so that the rows of one vacancy come together on every database.
    if (m_split == Split::Disabled)
        return QStringLiteral("SELECT [Applicant].[VacancyRef], [Applicant].[Disabled], "
                              "COUNT([Applicant].[ApplicantID]) "
                              "AS CountOfApplicantID, [Vacancy].[Status], [Vacancy].[Post] FROM [Applicant], "
                              "[Vacancy]") +
               VacancySelection(values) +
               QStringLiteral(
                   " GROUP BY [Applicant].[VacancyRef], [Applicant].[Disabled], [Vacancy].[Status], "
                   "[Vacancy].[Post] HAVING [Vacancy].[Status] IN (") +
               StatusList() + QStringLiteral(") ORDER BY [Applicant].[VacancyRef], [Applicant].[Disabled]");
    return QStringLiteral(
               "SELECT [Applicant].[VacancyRef], [Applicant].[Sex], COUNT([Applicant].[ApplicantID]) AS "
               "CountOfApplicantID, [Vacancy].[Status] FROM [Applicant], [Vacancy]") +
           VacancySelection(values) +
           QStringLiteral(" GROUP BY [Applicant].[VacancyRef], [Applicant].[Sex], [Vacancy].[Status] HAVING "
                          "[Vacancy].[Status] IN (") +
           StatusList() + QStringLiteral(") ORDER BY [Applicant].[VacancyRef], [Applicant].[Sex]");
}

void CVRRepresentationReport::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    WriteReport(pDC, pInfo);
    CBaseView::OnPrint(pDC, pInfo);
}

void CVRRepresentationReport::WriteReport(CDC* pDC, CPrintInfo* pInfo)
{
    if (!BeginWriting(pDC, pInfo))
        return;
    const bool disabled = m_split == Split::Disabled;
    const QString heading =
        disabled ? QStringLiteral("#M#|Vacancy Reference   ,|Post                                              ,"
                                  "|Status              ,|Total Applicants    ,Disabled| No   ,|    %      ,"
                                  "Able-bodied| No  ,|    %      ,\n")
                 : QStringLiteral("#C#Vacancy Reference   ,Status              ,Total Applicants    ,Male No   ,"
                                  " Male %   ,Female No  ,Female %   ,\n");
    const QString titles = ReportTitle() + QStringLiteral("\n");
    // The second text leaves the criteria out, so a restarted page carries only the title and the
    // column heading.
    WriteFirstPage(titles + VacancyCriteria() + QStringLiteral("\n") + heading,
                   titles + QStringLiteral("\n") + heading);

    long applicants = 0;
    long yesTotal = 0;
    long noTotal = 0;
    // Cells must come in the order of the heading's columns, the post only for the disabled split.
    // The applicants' grand total grows here, while yesTotal and noTotal grow in the reading loop.
    const auto row = [&](const VacancyCounts& v) {
        QStringList cells{CReportFile::Text(v.ref)};
        if (disabled)
            cells << CReportFile::Text(v.post);
        cells << CReportFile::Text(v.status) << QStringLiteral("~%1").arg(v.total) << QStringLiteral("~%1").arg(v.yes)
              << QStringLiteral("~") + percent(v.yes, v.total) << QStringLiteral("~%1").arg(v.no)
              << QStringLiteral("~") + percent(v.no, v.total);
        WriteLine(RepresentationRow(u"#L#", cells), m_nBodyHeight);
        applicants += v.total;
    };

    CVRRepresentationSet set(disabled);
    VacancyCounts current;
    bool any = false;
    // For example, the rows (V1, yes, 3), (V1, no, 5) and (V2, no, 2) print V1 with 8, 3, 37.50,
    // 5, 62.50 and V2 with 2, 0, 0.00, 2, 100.00. The totals are then 10, 3, 30.00, 7, 70.00.
    if (OpenSet(MainSql(set.m_params), &set, CRecordset::forwardOnly, CRecordset::readOnly)) {
        for (; !set.IsEOF(); set.MoveNext()) {
            // A new reference completes the previous vacancy; any guards the first row, when
            // nothing has been collected yet.
            if (any && set.m_VacancyRef != current.ref) {
                row(current);
                current = VacancyCounts{};
            }
            if (current.ref.isEmpty() && current.total == 0) {
                current.ref = set.m_VacancyRef;
                current.status = set.m_Status;
                current.post = set.m_Post;
            }
            any = true;
            current.total += set.m_Count;
            (set.m_Flag ? current.yes : current.no) += set.m_Count;
            (set.m_Flag ? yesTotal : noTotal) += set.m_Count;
        }
    }
    // The last vacancy meets no change of reference, so it is written here. This has to precede
    // the totals, because row adds its applicants to them. Without rows neither line is written.
    if (any) {
        row(current);
        QStringList totals;
        if (disabled)
            totals << QString();
        // The shares come from the summed counts, not from averaging the vacancies' percentages.
        // The empty cells keep the figures under their columns.
        totals << QString() << QString() << QStringLiteral(">%1").arg(applicants) << QStringLiteral(">%1").arg(yesTotal)
               << QStringLiteral(">") + percent(yesTotal, applicants) << QStringLiteral(">%1").arg(noTotal)
               << QStringLiteral(">") + percent(noTotal, applicants);
        WriteLine(RepresentationRow(u"#O#", totals), m_nTotalsHeight);
    }
    EndWriting(pInfo);
}
