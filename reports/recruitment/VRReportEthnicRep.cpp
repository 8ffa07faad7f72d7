/*
 * Prints one line per vacancy with its applicants split into two counts by the ticks of a category
 * list. MainSql finds the vacancies, one row for each applicant source, and WriteReport walks them
 * in reference order, keeping the first row of each reference. For each it runs two counts: all
 * applicants, then those that meet NonEthnicCondition; the ethnic figure is the difference.
 * InitCriteria sets the starting ticks.
 */
#include "VRReportEthnicRep.h"

#include "BaseSet.h"
#include "DialogBuilder.h"
#include "FieldExchange.h"
#include "ReportConditions.h"
#include "SqlText.h"
#include "TabSet.h"

#include <QListWidget>

namespace {

// One vacancy (and applicant source) matching the criteria.
class CVRReportEthnicRepSet : public CBaseSet
{
public:
    // Has to match the number of RFX calls in DoFieldExchange, so a new column changes both.
    CVRReportEthnicRepSet() { m_nFields = 6; }

    QString m_VacancyRef;
    QString m_Source;
    QString m_Department;
    QString m_Location;
    QString m_Status;
    QString m_Post;

    void DoFieldExchange(CFieldExchange* pFX) override
    {
        RFX_Text(pFX, "[VacancyRef]", m_VacancyRef);
        RFX_Text(pFX, "[Source]", m_Source);
        RFX_Text(pFX, "[Department]", m_Department);
        RFX_Text(pFX, "[Location]", m_Location);
        RFX_Text(pFX, "[Status]", m_Status);
        RFX_Text(pFX, "[Post]", m_Post);
    }
};

// A count of the vacancy's applicants, all sources, or of those counted as non-ethnic.
class CVRApplicantCountSet : public CBaseSet
{
public:
    CVRApplicantCountSet() { m_nFields = 1; }

    long m_Count = 0;

    void DoFieldExchange(CFieldExchange* pFX) override { RFX_Long(pFX, "[CountOfApplicantID]", m_Count); }
};

long countApplicants(const QString& sql, const std::vector<QVariant>& values)
{
    CVRApplicantCountSet set;
    set.m_params = values;
    // A query that cannot be opened, or gives no row, counts as 0.
    if (!OpenSet(sql, &set, CRecordset::forwardOnly, CRecordset::readOnly) || set.IsEOF())
        return 0;
    return set.m_Count;
}

QString percentText(long count, long base)
{
    return QString::asprintf("%0.2f", CVRVacancyReportView::Percentage(count, base));
}

} // namespace

CVRReportEthnicRep::CVRReportEthnicRep(QWidget* parent) : CVRVacancyReportView(IDD, parent) {}

QListWidget* CVRReportEthnicRep::categories() const
{
    return GetDlgItem<QListWidget>(IDC_CATEGORIES);
}

void CVRReportEthnicRep::InitCriteria()
{
    CVRVacancyReportView::InitCriteria();
    QListWidget* list = categories();
    if (!list)
        return;
    list->clear();
    for (const QString& code : ListFromQuery(QStringLiteral("[v-ethnic]")))
        ListAddString(list, code);
    // Only the blank code and British start unticked, compared without regard to case, so until
    // the user changes a tick they make up the non-ethnic side.
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        const bool off = item->text().compare(kReportBlankCode, Qt::CaseInsensitive) == 0 ||
                         item->text().compare(QStringLiteral("British"), Qt::CaseInsensitive) == 0;
        item->setCheckState(off ? Qt::Unchecked : Qt::Checked);
    }
}

// Builds SQL text that is true for an applicant counted as non-ethnic. With British and the blank
// code unticked and the rest ticked, it tests for IN ('British', '') OR IS NULL. Tick the blank
// code too and the ticked codes are listed instead, behind a NOT.
QString CVRReportEthnicRep::NonEthnicCondition() const
{
    // The codes on the same side as "<<BLANK>>" are listed; with "<<BLANK>>" ticked the
    // condition is turned round, so empty origins always fall on the side of its tick.
    const QList<ListEntry> entries = ListEntries(IDC_CATEGORIES);
    bool blankTicked = false;
    for (const ListEntry& entry : entries)
        if (entry.text == kReportBlankCode)
            blankTicked = entry.ticked;
    QStringList codes;
    for (const ListEntry& entry : entries)
        if (entry.text != kReportBlankCode && entry.ticked == blankTicked)
            codes << QLatin1Char('\'') + EscapeSqlQuotes(entry.text) + QLatin1Char('\'');
    // Keeps the IN list from being empty when no code shares the blank code's side, and catches
    // origins stored as an empty string.
    codes << QStringLiteral("''");
    // An origin missing from the list matches no code, so it falls on the side opposite the blank
    // code: ethnic while that is unticked, non-ethnic once it is ticked.
    return (blankTicked ? QStringLiteral("NOT ([Applicant].[EthnicOrigin] IN (") : QStringLiteral("([Applicant].[EthnicOrigin] IN (")) +
           codes.join(QStringLiteral(", ")) + QStringLiteral(") OR [Applicant].[EthnicOrigin] IS NULL)");
}

QString CVRReportEthnicRep::MainSql(std::vector<QVariant>& values) const
{
    // Grouping folds the applicants into one row for each vacancy and source. The text of
    // VacancySelection comes straight after the FROM list, so any WHERE has to come from it, and
    // its bound values go into values.
    return QStringLiteral(
               "SELECT [Applicant].[VacancyRef], [Applicant].[Source] , [Vacancy].[Department], "
               "[Vacancy].[Location], [Vacancy].[Status], [Vacancy].[Post] FROM [Applicant], [Vacancy]") +
           VacancySelection(values) +
           QStringLiteral(
               " GROUP BY [Applicant].[VacancyRef], [Applicant].[Source], [Vacancy].[Department], "
               "[Vacancy].[Location], [Vacancy].[Status], [Vacancy].[Post] HAVING [Vacancy].[Status] IN (") +
           StatusList() + QStringLiteral(") ORDER BY [Applicant].[VacancyRef], [Applicant].[Source]");
}

void CVRReportEthnicRep::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    WriteReport(pDC, pInfo);
    CBaseView::OnPrint(pDC, pInfo);
}

void CVRReportEthnicRep::WriteReport(CDC* pDC, CPrintInfo* pInfo)
{
    if (!BeginWriting(pDC, pInfo))
        return;
    const QString heading = QStringLiteral(
        "#M#|Vacancy Reference   ,|Post                                              ,|Total Applicants    ,"
        "Ethnic| No   ,|    %      ,Non-Ethnic| No  ,|    %      ,\n");
    const QString titles = ReportTitle() + QStringLiteral("\n");
    WriteFirstPage(titles + VacancyCriteria() + QStringLiteral("\n") + heading, titles + QStringLiteral("\n") + heading);

    const QString nonEthnic = NonEthnicCondition();
    long applicantTotal = 0;
    long ethnicTotal = 0;
    long nonEthnicTotal = 0;
    QString previous;
    bool any = false;
    CVRReportEthnicRepSet set;
    // MainSql fills set.m_params while the arguments are evaluated, so the values are in place
    // when OpenSet runs.
    if (OpenSet(MainSql(set.m_params), &set, CRecordset::forwardOnly, CRecordset::readOnly)) {
        for (; !set.IsEOF(); set.MoveNext()) {
            // Rows come ordered by reference, so repeats are neighbours. The any flag keeps a
            // first vacancy with an empty reference from being taken for a repeat of the still
            // empty previous.
            if (any && set.m_VacancyRef == previous)
                continue; // the same vacancy through another source
            any = true;
            previous = set.m_VacancyRef;
            // The vacancy's reference as stored, bound; the codes' condition after it holds no value.
            const QString count =
                QStringLiteral("SELECT COUNT([Applicant].[ApplicantID]) AS CountOfApplicantID FROM "
                               "[Applicant] WHERE [Applicant].[VacancyRef] = ?");
            const long applicants = countApplicants(count, {set.m_VacancyRef});
            const long others =
                countApplicants(count + QStringLiteral(" AND ") + nonEthnic, {set.m_VacancyRef});
            // Taken as a difference, so the two figures add up to the total: 12 applicants with 5
            // others leave 7.
            const long ethnic = applicants - others;
            WriteLine(RepresentationRow(u"#L#", {CReportFile::Text(set.m_VacancyRef), CReportFile::Text(set.m_Post),
                                                QStringLiteral("~%1").arg(applicants), QStringLiteral("~%1").arg(ethnic),
                                                QStringLiteral("~") + percentText(ethnic, applicants),
                                                QStringLiteral("~%1").arg(others),
                                                QStringLiteral("~") + percentText(others, applicants)}),
                      m_nBodyHeight);
            applicantTotal += applicants;
            ethnicTotal += ethnic;
            nonEthnicTotal += others;
        }
    }
    // Percentages come from the summed counts and are no average of the lines: 1 of 2 and 9 of 98
    // give 10 of 100.
    if (any)
        WriteLine(RepresentationRow(u"#O#", {QString(), QString(), QStringLiteral(">%1").arg(applicantTotal),
                                            QStringLiteral(">%1").arg(ethnicTotal),
                                            QStringLiteral(">") + percentText(ethnicTotal, applicantTotal),
                                            QStringLiteral(">%1").arg(nonEthnicTotal),
                                            QStringLiteral(">") + percentText(nonEthnicTotal, applicantTotal)}),
                  m_nTotalsHeight);
    EndWriting(pInfo);
}
