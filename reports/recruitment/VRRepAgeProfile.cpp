/*
 * Prints, for each vacancy, how its applicants spread over age bands, with each band's share and
 * average age. The form reuses the criteria of the cost reports and adds department, location and
 * an editable list of cut-off ages. OnPrint leads to WriteReport, which reads the applicants
 * ordered by vacancy, counts each into a Tally and has FinishVacancy print that tally when the
 * reference changes and once more after the last record. The grouping depends on the ORDER BY of
 * AgeStatement, and the Tally on a cut-off list that is not empty.
 */
#include "VRRepAgeProfile.h"

#include "AgeProfileDlg.h"
#include "BaseSet.h"
#include "DataExchange.h"
#include "DateFunctions.h"
#include "FieldExchange.h"
#include "MessageBox.h"
#include "SqlText.h"
#include "StandardExchange.h"
#include "VRVacancyReportView.h"

#include <QLineEdit>
#include <QListWidget>
#include <vector>

namespace {

// An applicant with the vacancy it applied for.
class CVRAgeProfileSet : public CBaseSet
{
public:
    // Has to match the number of RFX calls below, which stand in the order of AgeStatement's
    // select list.
    CVRAgeProfileSet() { m_nFields = 6; }
    QString m_VacancyRef, m_Post, m_DateOfBirth, m_Status, m_Location, m_Department;
    void DoFieldExchange(CFieldExchange* pFX) override
    {
        RFX_Text(pFX, "[VacancyRef]", m_VacancyRef);
        RFX_Text(pFX, "[Post]", m_Post);
        RFX_Text(pFX, "[DateOfBirth]", m_DateOfBirth);
        RFX_Text(pFX, "[Status]", m_Status);
        RFX_Text(pFX, "[Location]", m_Location);
        RFX_Text(pFX, "[Department]", m_Department);
    }
};

const QString kAgeColumns = QStringLiteral("#C#Age Range                     ,"
                                           "Total Applicants,         %         , Average Age      ,\n");

// A share of the vacancy's applicants; 0.00 of none.
QString ageProfileShare(long count, long whole)
{
    return QString::asprintf("%.2f", CVRVacancyReportView::Percentage(count, whole));
}

} // namespace

// One vacancy's counts: per cut-off entry, above the last, and of unknown ages.
struct CVRRepAgeProfile::Tally
{
    // The three lists run in parallel: counts[i] and sums[i] belong to the band that ends below
    // entries[i]. The sums hold ages in years with the months as a fraction.
    QStringList entries;
    std::vector<long> counts;
    std::vector<double> sums;
    long overCount = 0;
    double overSum = 0;
    long unknown = 0;

    explicit Tally(const QStringList& cutOffs)
        : entries(cutOffs), counts(size_t(cutOffs.size()), 0), sums(size_t(cutOffs.size()), 0.0)
    {
    }
    // Puts an applicant into exactly one place: unknown, a band or above the last cut-off. The
    // whole years choose the band, and an age equal to a cut-off belongs to the band above it.
    // With 25, 35, 45, 55, 65 an age of 35 is counted under 45, and 65 is counted as over.
    void Count(const QString& dateOfBirth)
    {
        int years = 0;
        int months = 0;
        GetYearsMonthsSince(dateOfBirth, years, months);
        // Zero years counts as an unknown age, so an age below one year lands here as well.
        // Unknown ages add to no sum and stay out of the averages.
        if (years == 0) {
            ++unknown;
            return;
        }
        // A month is a twelfth of a year: 34 years and 6 months add 34.5 to the sum, while the
        // band is still chosen by 34.
        const double age = years + months * 0.08333333333333333;
        // Needs at least one entry, as last() may not be called on an empty list.
        const int last = entries.last().toInt();
        for (qsizetype i = 0; i < entries.size(); ++i) {
            if (years < entries[i].toInt()) {
                ++counts[size_t(i)];
                sums[size_t(i)] += age;
                return;
            }
            // Found on the first pass already: 70 is not below 25 but reaches 65, so it is over.
            // Any age that gets past this test is below the last cut-off, so some entry is bound
            // to take it.
            if (years >= last) {
                ++overCount;
                overSum += age;
                return;
            }
        }
    }
};

// Kind::Summary makes IsSummary() true, without which tickedStatuses would ignore the status
// boxes.
CVRRepAgeProfile::CVRRepAgeProfile(QWidget* parent) : CVRCostReportView(IDD, Kind::Summary, Orientation::Standard, parent)
{
    // The summaries' criteria (reference, statuses, date range) without their cost type and
    // post: the combos of those are not on this form.
    OnCommand(IDC_AGE_RANGE, &CVRRepAgeProfile::OnAgeRangeClicked);
    OnCommand(IDC_ADD, &CVRRepAgeProfile::OnAdd);
    OnCommand(IDC_REMOVE, &CVRRepAgeProfile::OnRemove);
}

QListWidget* CVRRepAgeProfile::CutOffs() const
{
    return GetDlgItem<QListWidget>(IDC_CUT_OFFS);
}

void CVRRepAgeProfile::InitCriteria()
{
    // Runs first and fills the reference combo, the status boxes and the date range; the steps
    // below only add what this form has besides.
    CVRCostReportView::InitCriteria();
    fillAllAndQuery(IDC_DEPARTMENT_CODE, QStringLiteral("SELECT [DeptCode] AS [keyfield] FROM [v-dept] ORDER BY [DeptCode]"));
    fillAllAndQuery(IDC_LOCATION_CODE, QStringLiteral("SELECT [LocCode] AS [keyfield] FROM [v-loc] ORDER BY [LocCode]"));
    // Emptied first, so that running this again does not list the default ages twice.
    CutOffs()->clear();
    for (int age : {25, 35, 45, 55, 65})
        CutOffs()->addItem(QString::number(age));
    // Two characters at most, so a typed cut-off cannot exceed 99.
    GetDlgItem<QLineEdit>(IDC_NEW_CUT_OFF)->setMaxLength(2);
    GetDlgItem(IDC_ADD)->setToolTip(QStringLiteral("Insert a new value into the Age Range."));
    GetDlgItem(IDC_REMOVE)->setToolTip(QStringLiteral("Remove an existing value from the Age Range."));
    CheckDlgButton(IDC_AGE_RANGE, 0);
    // Called directly so that the list and its buttons start disabled, in line with the box just
    // cleared.
    OnAgeRangeClicked();
}

void CVRRepAgeProfile::OnAgeRangeClicked()
{
    const bool editing = IsChecked(IDC_AGE_RANGE);
    for (int id : {IDC_CUT_OFFS, IDC_NEW_CUT_OFF, IDC_ADD, IDC_REMOVE})
        EnableDlgItem(id, editing);
    if (editing)
        GetDlgItem(IDC_NEW_CUT_OFF)->setFocus();
}

void CVRRepAgeProfile::OnAdd()
{
    auto* edit = GetDlgItem<QLineEdit>(IDC_NEW_CUT_OFF);
    if (edit->text().isEmpty())
        AfxMessageBox(QStringLiteral("A new value has not been specified"));
    else
        AddAgeCutOff(CutOffs(), edit);
    // Text still in the field after the attempt is selected, so that the next typing replaces it.
    if (!edit->text().isEmpty())
        edit->selectAll();
    edit->setFocus();
}

void CVRRepAgeProfile::OnRemove()
{
    if (CutOffs()->selectedItems().isEmpty())
        AfxMessageBox(QStringLiteral("A value has not been selected"));
    else
        RemoveAgeCutOffs(CutOffs());
    GetDlgItem(IDC_NEW_CUT_OFF)->setFocus();
}

void CVRRepAgeProfile::DoDataExchange(CDataExchange* pDX)
{
    CVRCostReportView::DoDataExchange(pDX);
    DDX_CBString(pDX, IDC_DEPARTMENT_CODE, m_strDepartment);
    DDX_CBString(pDX, IDC_LOCATION_CODE, m_strLocation);
    // The cut-offs are checked only when the form is read, not when it is filled. A list that does
    // not pass fails the whole exchange.
    if (pDX->m_bSaveAndValidate && !CheckAgeCutOffs(CutOffs(), pDX, IDC_NEW_CUT_OFF))
        pDX->Fail();
}

QString CVRRepAgeProfile::AgeCriteria() const
{
    const auto line = [](const QString& label, const QString& value) {
        return QStringLiteral("#E#") + label + CReportFile::SafeCell(value) + QLatin1Char('\n');
    };
    QString lines = line(QStringLiteral("Vacancy Reference: "), RemoveChar(QLatin1Char('\''), m_strVacancyRef)) +
                    line(QStringLiteral("Department: "), m_strDepartment) +
                    line(QStringLiteral("Location: "), m_strLocation);
    // Unlike CostCriteria, the date lines are left out altogether while the range is unticked.
    // Within a ticked range an empty end prints as "<< ALL >>".
    if (IsChecked(IDC_DATE_RANGE)) {
        lines += line(QStringLiteral("Start Date: "), m_strStartDate.isEmpty() ? kAll : StoredDateToDisplay(m_strStartDate));
        lines += line(QStringLiteral("End Date: "), m_strEndDate.isEmpty() ? kAll : StoredDateToDisplay(m_strEndDate));
    }
    const QStringList statuses = tickedStatuses();
    return lines + line(QStringLiteral("Vacancy Status: "), statuses.isEmpty() ? kAll : statuses.join(QStringLiteral(", "))) +
           QLatin1Char('\n');
}

// Builds the statement and replaces the contents of values with those of its markers, in the order
// in which the markers appear.
QString CVRRepAgeProfile::AgeStatement(std::vector<QVariant>& values) const
{
    values.clear();
    // Stores the value and hands back its marker in one go. The conditions are joined in the order
    // they are built, so each must call this while it is being added, or the values would slip
    // against the markers.
    const auto bound = [&values](const QString& text) {
        values.emplace_back(text);
        return QStringLiteral("?");
    };
    QStringList conditions;
    if (m_strVacancyRef != kAll)
        conditions << QStringLiteral("[Applicant].[VacancyRef] LIKE ") + bound(ReferencePattern());
    if (m_strDepartment != kAll)
        conditions << QStringLiteral("[Vacancy].[Department] = ") + bound(m_strDepartment);
    if (m_strLocation != kAll)
        conditions << QStringLiteral("[Vacancy].[Location] = ") + bound(m_strLocation);
    const QStringList statuses = tickedStatuses();
    // None or all three ticked leaves the status out. Open and Suspended give IN(?, ?) with two
    // values.
    if (statuses.size() == 1 || statuses.size() == 2) {
        // The stored words are upper case; text compares without regard to case.
        QStringList words;
        for (const QString& status : statuses)
            words << bound(status);
        conditions << QStringLiteral("[Vacancy].[Status] IN(") + words.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    // The range limits the creation date of the vacancy, not a date of the applicant.
    if (IsChecked(IDC_DATE_RANGE)) {
        if (!m_strStartDate.isEmpty() && !m_strEndDate.isEmpty())
            conditions << QStringLiteral("[Vacancy].[CreationDate] BETWEEN #%1# AND #%2#").arg(m_strStartDate, m_strEndDate);
        else if (!m_strStartDate.isEmpty())
            conditions << QStringLiteral("[Vacancy].[CreationDate] >= #%1#").arg(m_strStartDate);
        else if (!m_strEndDate.isEmpty())
            conditions << QStringLiteral("[Vacancy].[CreationDate] <= #%1#").arg(m_strEndDate);
    }
    // Joins the two tables; without it every applicant would be paired with every vacancy. As it
    // is added whatever the criteria, the WHERE is never empty.
    conditions << QStringLiteral("[Vacancy].[VacancyRef] = [Applicant].[VacancyRef]");
    // WriteReport sees a new vacancy only by a change of reference from one record to the next, so
    // the reference has to stay the first sort key.
    return QStringLiteral("SELECT [Applicant].[VacancyRef],[Applicant].[Post], [Applicant].[DateOfBirth]"
                          ", [Vacancy].[Status], [Vacancy].[Location], [Vacancy].[Department]"
                          " FROM [Applicant], [Vacancy] WHERE ") +
           conditions.join(QStringLiteral(" AND ")) +
           QStringLiteral(" ORDER BY [Applicant].[VacancyRef], [Applicant].[DateOfBirth]");
}

void CVRRepAgeProfile::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    // The base's OnPrint runs whether or not anything was written here.
    if (BeginWriting(pDC, pInfo))
        WriteReport(pInfo);
    CBaseView::OnPrint(pDC, pInfo);
}

void CVRRepAgeProfile::WriteReport(CPrintInfo* pInfo)
{
    CReportFile& file = GetReportFile();
    const QString titles = ReportTitle() + QLatin1Char('\n');
    WriteFirstPage(titles + AgeCriteria(), titles);
    // The column headings stand a row's height apart from what follows; the renderer draws
    // them with the height left here.
    const int measuredHeading = m_nHeadingHeight;
    m_nHeadingHeight += m_nBodyHeight;

    QStringList entries;
    for (int age : AgeCutOffs(ListTexts(IDC_CUT_OFFS)))
        entries << QString::number(age);
    CVRAgeProfileSet set;
    // The statement is built before the set is opened, so its values are already in m_params by
    // then.
    if (!OpenSet(AgeStatement(set.m_params), &set, CRecordset::forwardOnly, CRecordset::readOnly) ||
        set.IsEOF()) {
        WriteLines(QStringLiteral("#E#*** No Records found to match Search Criteria ***\n"));
        EndWriting(pInfo);
        return;
    }
    QString reference = set.m_VacancyRef;
    Tally tally(entries);
    // The reference starts out as that of the first record, so comparing references alone would
    // never print the first vacancy's heading.
    bool first = true;
    for (; !set.IsEOF(); set.MoveNext()) {
        // With records of vacancies A, A, B the first opens A, the third prints A's bands and
        // opens B, and B itself is printed after the loop.
        if (first || set.m_VacancyRef != reference) {
            if (!first)
                FinishVacancy(tally, reference);
            // A page that breaks before the next vacancy's opening starts with the titles alone.
            file.SetRestart(titles, LinesHeight(titles));
            if (!first) {
                // The next vacancy's opening, its bands and its total must fit below.
                file.MakeRoom(4 * m_nBodyHeight + 2 * m_nTotalsHeight + measuredHeading, 4, true);
            }
            first = false;
            reference = set.m_VacancyRef;
            // Fresh counters for the vacancy; the cut-offs stay the same throughout the report.
            tally = Tally(entries);
            // The opening of the first vacancy follows the criteria untested: on a short page
            // it still keeps off the footer.
            file.MakeRoom(2 * m_nSectionHeight + m_nHeadingHeight + m_nBodyHeight, 0, true);
            WriteBlock(QStringLiteral("#E#Vacancy Reference:  ") +
                           CReportFile::SafeCell(reference + QStringLiteral(" - ") + set.m_Post +
                                                 QStringLiteral(" (") + set.m_Status + QLatin1Char(')')) +
                           QStringLiteral("\n#E#Department:  ") +
                           CReportFile::SafeCell(set.m_Department + QStringLiteral(" (") + set.m_Location +
                                                 QLatin1Char(')')) +
                           QLatin1Char('\n') + kAgeColumns,
                       2 * m_nSectionHeight + m_nHeadingHeight);
        }
        tally.Count(set.m_DateOfBirth);
    }
    // No later record closes the last vacancy. There is always one to close here, as an empty set
    // has returned above.
    FinishVacancy(tally, reference);
    EndWriting(pInfo);
}

// Prints the bands and the total of a finished vacancy. By now the set may stand on the next
// vacancy's record, which is why the reference is handed in.
void CVRRepAgeProfile::FinishVacancy(const Tally& tally, const QString& reference)
{
    CReportFile& file = GetReportFile();
    // Everyone counts towards the whole, unknown ages included, so the shares relate to all
    // applicants of the vacancy.
    long whole = tally.overCount + tally.unknown;
    double sum = tally.overSum;
    for (size_t i = 0; i < tally.counts.size(); ++i) {
        whole += tally.counts[i];
        sum += tally.sums[i];
    }
    // An empty band prints an average of 0.00 instead of dividing by zero.
    const auto row = [whole](const QString& label, long count, double ages) {
        return QStringLiteral("#L#%1|~%2|~%3|~%4|\n")
            .arg(label)
            .arg(count)
            .arg(ageProfileShare(count, whole),
                 count != 0 ? QString::asprintf("%.2f", ages / double(count)) : QStringLiteral("0.00"));
    };
    // The vacancy goes on over a page break from its first row on.
    const QString continued = ReportTitle() + QStringLiteral("\n#E#Vacancy Reference: ") +
                              CReportFile::SafeCell(reference) + QStringLiteral(" Continued...\n") + kAgeColumns;
    file.SetRestart(continued, LinesHeight(continued));
    // The average is a fixed 0.00, since Count adds no age for these applicants.
    WriteBlock(QStringLiteral("#L#<<Unknown>>|~%1|~%2|~0.00|\n")
                   .arg(tally.unknown)
                   .arg(ageProfileShare(tally.unknown, whole)),
               m_nBodyHeight);
    for (qsizetype i = 0; i < tally.entries.size(); ++i) {
        // The first band has no lower bound. Cut-offs 25 and 35 give "< 25" and then "25 - 35",
        // each label paired with the count at the same index.
        const QString label = i == 0 ? QStringLiteral("< ") + tally.entries[0]
                                     : tally.entries[i - 1] + QStringLiteral(" - ") + tally.entries[i];
        WriteBlock(row(label, tally.counts[size_t(i)], tally.sums[size_t(i)]), m_nBodyHeight);
        // Tested after the band, for the next line and one more.
        file.SetRestart(continued, LinesHeight(continued));
        file.MakeRoom(2 * m_nBodyHeight, 4, true);
    }
    WriteBlock(row(QStringLiteral("> ") + tally.entries.last(), tally.overCount, tally.overSum),
               m_nBodyHeight);
    // Only known ages went into the sum, so only they divide it: 30.5, 40.5 and one unknown give
    // 71 / 2 = 35.50, not 71 / 3.
    const long known = whole - tally.unknown;
    // The 100.00 is fixed text, not the sum of the rows. Three equal shares print as 33.33 each
    // and would add up to 99.99.
    WriteBlock(QStringLiteral("#O#Total|>%1|>100.00|>%2|\n")
                   .arg(whole)
                   .arg(sum != 0 && known != 0 ? QString::asprintf("%.2f", sum / double(known))
                                               : QStringLiteral("0.00")),
               m_nTotalsHeight);
}
