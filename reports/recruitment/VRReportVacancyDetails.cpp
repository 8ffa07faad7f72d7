/*
 * Prints each vacancy with the ticked detail sections under it. WriteReport describes five
 * sections as Section values: texts, statement, column layout and a function that turns a row into
 * cells. ReadSection runs a ticked section's statement once for the whole report and files the
 * rows by vacancy reference. Only then does the loop over the vacancies start, where WriteMain and
 * WriteSection print each vacancy's share. Page breaks depend on the restart text last given to
 * the report file, so SetRestart goes before the calls that may break.
 */
#include "VRReportVacancyDetails.h"

#include "BaseSet.h"
#include "Exchange.h"
#include "FieldExchange.h"
#include "SqlText.h"

#include <QAbstractButton>
#include <QHash>
#include <QList>
#include <functional>

// The vacancy's main details, as the Main section prints them.
class CVRVacancyDetailsSet : public CBaseSet
{
public:
    CVRVacancyDetailsSet() { m_nFields = 10; }

    QString m_VacancyRef, m_Post, m_Status, m_CreationDate, m_ClosingDate, m_TargetDate, m_Department, m_Location,
        m_SalaryBand, m_SpecificSalary;

    void DoFieldExchange(CFieldExchange* pFX) override
    {
        RFX_Text(pFX, "[VacancyRef]", m_VacancyRef);
        RFX_Text(pFX, "[Post]", m_Post);
        RFX_Text(pFX, "[Status]", m_Status);
        RFX_Text(pFX, "[CreationDate]", m_CreationDate);
        RFX_Text(pFX, "[ClosingDate]", m_ClosingDate);
        RFX_Text(pFX, "[TargetDate]", m_TargetDate);
        RFX_Text(pFX, "[Department]", m_Department);
        RFX_Text(pFX, "[Location]", m_Location);
        RFX_Text(pFX, "[SalaryBand]", m_SalaryBand);
        RFX_Text(pFX, "[SpecificSalary]", m_SpecificSalary);
    }
};

// A row of a detail section: every column as text, but for the cost amount and the flags,
// which the section formats itself.
struct CVRDetailRow
{
    // Indexed by column with the reference left out. The places of an amount or flag column stay
    // in the list but are not filled, so the other indexes match the SELECT list: in Costs,
    // texts[3] is unused and the figure is in amount.
    QList<QString> texts;
    double amount = 0;
    bool flag = false;
};

// The rows of a detail section for every vacancy of the report, each after its vacancy's
// own reference. Outside the unnamed namespace, as the class's Section reads it.
class CVRDetailRowsSet : public CBaseSet
{
public:
    // The texts argument counts the columns after the reference, amount and flag included;
    // m_nFields adds one for the reference, so Costs passes 4 and gets 5. The list is sized here
    // because DoFieldExchange writes to it by index.
    CVRDetailRowsSet(int texts, int amountAt, int flagAt) : m_amountAt(amountAt), m_flagAt(flagAt)
    {
        m_nFields = texts + 1;
        m_row.texts.resize(texts);
    }

    QString m_VacancyRef;
    CVRDetailRow m_row;

    void DoFieldExchange(CFieldExchange* pFX) override
    {
        RFX_Text(pFX, "[VacancyRef]", m_VacancyRef);
        for (int i = 0; i + 1 < m_nFields; ++i) {
            // These made-up names appear in none of the section statements, so the order of the
            // SELECT list is what ties a column to its place here.
            const QByteArray name = "[Column" + QByteArray::number(i) + ']';
            if (i == m_amountAt)
                RFX_Double(pFX, name.constData(), m_row.amount);
            else if (i == m_flagAt)
                RFX_Bool(pFX, name.constData(), m_row.flag);
            else
                RFX_Text(pFX, name.constData(), m_row.texts[i]);
        }
    }

private:
    int m_amountAt;
    int m_flagAt;
};

namespace {

// A stored date as dd/mm/yyyy; "N/A" for none.
QString dateCell(const QString& stored)
{
    // Expects text that begins yyyy-mm-dd: 2024-03-05 becomes 05/03/2024. Shorter text, the empty
    // string included, and the zero date of OLE automation, 1899-12-30, count as no date.
    if (stored.size() < 10 || stored.startsWith(QLatin1String("1899-12-30")))
        return QStringLiteral("N/A");
    return stored.mid(8, 2) + QLatin1Char('/') + stored.mid(5, 2) + QLatin1Char('/') + stored.left(4);
}

QString applicantName(const QString& forename, const QString& surname, const QString& otherNames)
{
    return surname + QStringLiteral(" ,") + forename + QLatin1Char(' ') + otherNames;
}

} // namespace

// One detail section: its statement for a vacancy, its texts and how its rows read.
struct CVRReportVacancyDetails::Section
{
    QString title;     // "#S#Costs\n\n"
    QString columns;   // its column heading, ending "\n\n"
    QString noneFound; // "#S#Costs  - (No Costs Found!)\n\n"
    // Lines the column heading takes, each m_nHeadingHeight high in WriteSection's sums; it must
    // agree with the text in columns.
    int headingLines;
    // Its rows of every vacancy, each led by [Vacancy].[VacancyRef], with %1 for the
    // conditions on [Vacancy].
    QString sql;
    // Columns the statement selects after the reference, not the number of cells printed:
    // Applicants selects 6 and prints 4.
    int texts;
    // Zero-based place among those columns, -1 for none. A place here also gives the section a
    // totals line.
    int amountAt = -1;
    int flagAt = -1;
    std::function<QStringList(const CVRDetailRow&)> cells;
};

// One query serves the whole report. The ORDER BY of the statement puts the rows of a vacancy in
// print order, and appending keeps it. If the set cannot be opened the hash stays empty, and the
// section prints its none-found text.
QHash<QString, QList<CVRDetailRow>> CVRReportVacancyDetails::ReadSection(const Section& section,
                                                                         const QString& vacancies,
                                                                         const std::vector<QVariant>& values)
{
    QHash<QString, QList<CVRDetailRow>> rows;
    CVRDetailRowsSet set(section.texts, section.amountAt, section.flagAt);
    set.m_params = values;
    if (OpenSet(section.sql.arg(vacancies), &set, CRecordset::forwardOnly, CRecordset::readOnly))
        for (; !set.IsEOF(); set.MoveNext())
            rows[set.m_VacancyRef].append(set.m_row);
    return rows;
}

CVRReportVacancyDetails::CVRReportVacancyDetails(QWidget* parent) : CVRVacancyReportView(IDD, parent)
{
    OnCommand(IDC_SELECT_ALL, &CVRReportVacancyDetails::OnSelectAll);
    OnCommand(IDC_CLEAR_ALL, &CVRReportVacancyDetails::OnClearAll);
}

void CVRReportVacancyDetails::tickSections(bool on)
{
    // Changes the check boxes only; the m_bShow flags that WriteReport reads follow when
    // DoDataExchange next runs.
    for (int id : {IDC_SHOW_MAIN, IDC_SHOW_ADVERTS, IDC_SHOW_COSTS, IDC_SHOW_APPLICANTS, IDC_SHOW_ACTIONS,
                   IDC_SHOW_DOCUMENTS})
        CheckDlgButton(id, on ? 1 : 0);
}

void CVRReportVacancyDetails::DoDataExchange(CDataExchange* pDX)
{
    CVRVacancyReportView::DoDataExchange(pDX);
    DDX_CheckBox(pDX, IDC_SHOW_MAIN, m_bShowMain);
    DDX_CheckBox(pDX, IDC_SHOW_ADVERTS, m_bShowAdverts);
    DDX_CheckBox(pDX, IDC_SHOW_COSTS, m_bShowCosts);
    DDX_CheckBox(pDX, IDC_SHOW_APPLICANTS, m_bShowApplicants);
    DDX_CheckBox(pDX, IDC_SHOW_ACTIONS, m_bShowActions);
    DDX_CheckBox(pDX, IDC_SHOW_DOCUMENTS, m_bShowDocuments);
}

void CVRReportVacancyDetails::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    WriteReport(pDC, pInfo);
    CBaseView::OnPrint(pDC, pInfo);
}

void CVRReportVacancyDetails::WriteMain(const CVRVacancyDetailsSet& v)
{
    CReportFile& file = GetReportFile();
    const auto z = [](const QString& label1, const QString& value1, const QString& label2, const QString& value2) {
        return CReportFile::Row(u"#Z#", {label1, CReportFile::Text(value1), label2, CReportFile::Text(value2)});
    };
    // The sum of the blocks below, so that Main stays on one page: section and body for the
    // heading, one body for the reference line, then 2, 2 and 3 bold lines. A line added below has
    // to be added here.
    file.MakeRoom(m_nSectionHeight + 2 * m_nBodyHeight + 7 * m_nBoldHeight, 0, true);
    WriteBlock(QStringLiteral("#S#Main\n\n"), m_nSectionHeight + m_nBodyHeight);
    WriteBlock(z(QStringLiteral("Vacancy Reference :"), v.m_VacancyRef, QStringLiteral("Department :"),
                 v.m_Department),
               m_nBodyHeight);
    WriteBlock(z(QStringLiteral("Post :"), v.m_Post, QStringLiteral("Location :"), v.m_Location) +
                   QLatin1Char('\n'),
               2 * m_nBoldHeight);
    WriteBlock(z(QStringLiteral("Status :"), v.m_Status, QString(), QString()) + QLatin1Char('\n'),
               2 * m_nBoldHeight);
    WriteBlock(z(QStringLiteral("Creation Date :"), dateCell(v.m_CreationDate),
                 QStringLiteral("Salary Band :"), v.m_SalaryBand) +
                   z(QStringLiteral("Closing Date :"), dateCell(v.m_ClosingDate),
                     QStringLiteral("Specific Salary :"), v.m_SpecificSalary) +
                   z(QStringLiteral("Target Date :"), dateCell(v.m_TargetDate), QString(), QString()),
               3 * m_nBoldHeight);
}

void CVRReportVacancyDetails::WriteSection(const Section& section, const QList<CVRDetailRow>& rows,
                                           bool breakBefore)
{
    CReportFile& file = GetReportFile();
    const int columnsHeight = section.headingLines * m_nHeadingHeight;
    const bool none = rows.isEmpty();
    // The section's heading line, its column heading and a first row go on one page; the
    // Advertising section asks only not to reach into the footer. A section with rows also
    // keeps its headings with the first row by the rows' own rule.
    const int headingHeight = m_nSectionHeight + columnsHeight + 2 * m_nBodyHeight;
    // Until the headings are written, a new page must open with the report titles alone; otherwise
    // the restart text of the section before could still be in force.
    file.SetRestart(m_strTitles, LinesHeight(m_strTitles));
    if (!file.MakeRoom(m_nSectionHeight + 3 * m_nBodyHeight + columnsHeight, breakBefore ? m_nReserve : 0, false) &&
        !none)
        file.MakeRoomForHeading(headingHeight, m_nBodyHeight, m_nReserve, true);
    if (none) {
        WriteBlock(section.noneFound, m_nSectionHeight + m_nBodyHeight);
        return;
    }
    // Both title and columns end in an empty line, hence the 2 body heights in headingHeight;
    // Applicants, with headingLines 2, comes to one section, two heading and two body heights.
    WriteBlock(section.title + section.columns, headingHeight);
    // A page broken inside the section starts again with the section's own heading.
    const QString restart = m_strTitles + QLatin1Char('\n') + section.columns.chopped(1);
    // The restart text drops the last line feed of the column heading, so on a continued page the
    // rows follow without an empty line. It is set after the block above, as it is meant for
    // breaks among the rows.
    file.SetRestart(restart, LinesHeight(restart));
    double total = 0;
    for (const CVRDetailRow& row : rows) {
        // Rows keep m_nReserve free at the foot; the totals line asks with 0 and may use that
        // space, so it need not move to a page of its own.
        file.MakeRoom(m_nBodyHeight, m_nReserve, true);
        WriteBlock(CReportFile::Row(u"#L#", section.cells(row)), m_nBodyHeight);
        total += row.amount;
    }
    // Three empty cells put the sum under the fourth column, Cost. A change to the columns of
    // Costs has to be repeated here.
    if (section.amountAt >= 0) {
        file.MakeRoom(m_nTotalsHeight, 0, true);
        WriteBlock(CReportFile::Row(u"#O#", {QString(), QString(), QString(),
                                             QStringLiteral(">") + FormatCurrency(total, false)}),
                   m_nTotalsHeight);
    }
}

void CVRReportVacancyDetails::WriteReport(CDC* pDC, CPrintInfo* pInfo)
{
    if (!BeginWriting(pDC, pInfo))
        return;
    // Kept in a member because WriteSection builds its restart texts from it; it must be set
    // before the first section is written.
    m_strTitles = ReportTitle() + QLatin1Char('\n');
    CReportFile& file = GetReportFile();
    WriteFirstPage(m_strTitles + VacancyCriteria(), m_strTitles);

    const auto text = [](const CVRDetailRow& s, int i) { return CReportFile::Text(s.texts[i]); };
    // Initialised by position, so the values follow the order of the fields in Section: 1 is
    // headingLines, and 4, -1, -1 are texts, amountAt and flagAt. The cells functions capture
    // local names by reference and must not outlive this call.
    const Section adverts{
        QStringLiteral("#S#Advertising\n\n"),
        QStringLiteral("#C#Date           ,Description                                       ,"
                       "Provider                                              ,Source                           ,\n\n"),
        QStringLiteral("#S#Advertising  - (No Adverts Found!)\n\n"),
        1,
        QStringLiteral("SELECT [Vacancy].[VacancyRef], [Vacancy_Advert].[Date], [Vacancy_Advert].[Description], "
                       "[Vacancy_Advert].[Provider], [Vacancy_Advert].[Source] FROM [Vacancy_Advert], [Vacancy] WHERE "
                       "[Vacancy_Advert].[VacancyRef] = [Vacancy].[VacancyRef]%1 ORDER BY [Vacancy].[VacancyRef], "
                       "[Vacancy_Advert].[Date], [Vacancy_Advert].[Description], [Vacancy_Advert].[AdvertID]"),
        4,
        -1,
        -1,
        [&](const CVRDetailRow& s) {
            return QStringList{dateCell(s.texts[0]), text(s, 1), text(s, 2), text(s, 3)};
        }};
    const Section costs{
        QStringLiteral("#S#Costs\n\n"),
        QStringLiteral("#C#Date           ,Cost Type                       ,"
                       "Description                                                  ,Cost              ,\n\n"),
        QStringLiteral("#S#Costs  - (No Costs Found!)\n\n"),
        1,
        QStringLiteral("SELECT [Vacancy].[VacancyRef], [Vacancy_Cost].[Date], [Vacancy_Cost].[CostType], "
                       "[Vacancy_Cost].[Description], [Vacancy_Cost].[Cost] FROM [Vacancy_Cost], [Vacancy] WHERE "
                       "[Vacancy_Cost].[VacancyRef] = [Vacancy].[VacancyRef]%1 ORDER BY [Vacancy].[VacancyRef], "
                       "[Vacancy_Cost].[Date], [Vacancy_Cost].[CostType], [Vacancy_Cost].[Description], "
                       "[Vacancy_Cost].[CostID]"),
        4,
        3,
        -1,
        [&](const CVRDetailRow& s) {
            return QStringList{dateCell(s.texts[0]), text(s, 1), text(s, 2),
                               QStringLiteral("~") + FormatCurrency(s.amount, false)};
        }};
    // Six columns make four cells: 1 to 3 join into the name, and the flag, column 4, prints as
    // Yes or No.
    const Section applicants{
        QStringLiteral("#S#Applicants\n\n"),
        QStringLiteral("#M#Applicant|Reference ,|Applicant Name               ,|Rejected ,"
                       "|Reason for Rejection                                        ,\n\n"),
        QStringLiteral("#S#Applicants  - (No Applicants Found!)\n\n"),
        2,
        QStringLiteral("SELECT [Vacancy].[VacancyRef], [Applicant].[ApplicantID], [Applicant].[Forename], "
                       "[Applicant].[Surname], [Applicant].[OtherNames], [Applicant].[Rejected], "
                       "[Applicant].[RejectionReason] FROM [Applicant], [Vacancy] WHERE [Applicant].[VacancyRef] = "
                       "[Vacancy].[VacancyRef]%1 ORDER BY [Vacancy].[VacancyRef], [Applicant].[ApplicantID]"),
        6,
        -1,
        4,
        [&](const CVRDetailRow& s) {
            return QStringList{text(s, 0), CReportFile::Text(applicantName(s.texts[1], s.texts[2], s.texts[3])),
                               s.flag ? QStringLiteral("Yes") : QStringLiteral("No"), text(s, 5)};
        }};
    // Open means Closed = FALSE, tested in the statement, so no flag column is read. An action
    // goes under the vacancy named in its own VacancyRef; the applicant is joined only for the
    // name.
    const Section actions{
        QStringLiteral("#S#Summary of \"Open\" Actions\n\n"),
        QStringLiteral("#M#Applicant|Reference ,|Applicant Name             ,|Action Date ,"
                       "|Action                                                       ,|Created      ,"
                       "|Owner             ,\n\n"),
        QStringLiteral("#S#Summary of \"Open\" Actions  - (No Open Actions Found!)\n\n"),
        2,
        QStringLiteral("SELECT [Vacancy].[VacancyRef], [Applicant_Action].[ApplicantID], [Applicant].[Forename], "
                       "[Applicant].[Surname], [Applicant].[OtherNames], [Applicant_Action].[ActionDate], "
                       "[Applicant_Action].[Action], [Applicant_Action].[CreationDate], [Applicant_Action].[ActionOwner] "
                       "FROM [Applicant], [Applicant_Action], [Vacancy] WHERE [Applicant].[ApplicantID] = "
                       "[Applicant_Action].[ApplicantID] AND [Applicant_Action].[Closed] = FALSE AND "
                       "[Applicant_Action].[VacancyRef] = [Vacancy].[VacancyRef]%1 ORDER BY [Vacancy].[VacancyRef], "
                       "[Applicant_Action].[ApplicantID], [Applicant_Action].[ActionDate], [Applicant_Action].[ID]"),
        8,
        -1,
        -1,
        [&](const CVRDetailRow& s) {
            return QStringList{text(s, 0), CReportFile::Text(applicantName(s.texts[1], s.texts[2], s.texts[3])),
                               dateCell(s.texts[4]), text(s, 5), dateCell(s.texts[6]), text(s, 7)};
        }};
    const Section documents{
        QStringLiteral("#S#Documents\n\n"),
        QStringLiteral("#C#Description          ,Type                                                       ,"
                       "Location                                                                                   ,\n\n"),
        QStringLiteral("#S#Documents  - (No Documents Found!)\n\n"),
        1,
        QStringLiteral("SELECT [Vacancy].[VacancyRef], [VacancyOLEDocument].[Description], "
                       "[VacancyOLEDocument].[ClassType], [VacancyOLEDocument].[Location] FROM [VacancyOLEDocument], "
                       "[Vacancy] WHERE [VacancyOLEDocument].[VacancyRef] = [Vacancy].[VacancyRef]%1 ORDER BY "
                       "[Vacancy].[VacancyRef], [VacancyOLEDocument].[Description]"),
        3,
        -1,
        -1,
        [&](const CVRDetailRow& s) { return QStringList{text(s, 0), text(s, 1), text(s, 2)}; }};

    // Each section ticked reads its rows of every vacancy of the report in one statement,
    // whatever the number of vacancies.
    std::vector<QVariant> values;
    // Begins with AND because it takes the place of %1 after each statement's own join.
    // VacancyConditions adds its bound values to values, so this line runs before the first
    // ReadSection.
    const QString vacancies = QStringLiteral(" AND [Vacancy].[Status] IN (") + StatusList() +
                              QLatin1Char(')') + VacancyConditions(values);
    // An unticked section costs no query; its empty hash is not printed, as the loop below tests
    // the same flag.
    const auto rowsOf = [&](bool shown, const Section& section) {
        return shown ? ReadSection(section, vacancies, values) : QHash<QString, QList<CVRDetailRow>>();
    };
    const QHash<QString, QList<CVRDetailRow>> advertRows = rowsOf(m_bShowAdverts, adverts);
    const QHash<QString, QList<CVRDetailRow>> costRows = rowsOf(m_bShowCosts, costs);
    const QHash<QString, QList<CVRDetailRow>> applicantRows = rowsOf(m_bShowApplicants, applicants);
    const QHash<QString, QList<CVRDetailRow>> actionRows = rowsOf(m_bShowActions, actions);
    const QHash<QString, QList<CVRDetailRow>> documentRows = rowsOf(m_bShowDocuments, documents);

    CVRVacancyDetailsSet vacancy;
    // The same selection again, in a statement of its own: VacancyConditions is called a second
    // time to fill this set's parameters. A condition added for one has to go into the other, or
    // vacancies and rows no longer match.
    const QString sql =
        QStringLiteral(
            "SELECT [VacancyRef], [Post], [Status], [CreationDate], [ClosingDate], [TargetDate], "
            "[Department], "
            "[Location], [SalaryBand], [SpecificSalary] FROM [Vacancy] WHERE [Vacancy].[Status] IN (") +
        StatusList() + QLatin1Char(')') + VacancyConditions(vacancy.m_params) +
        QStringLiteral(" ORDER BY [VacancyRef]");
    bool first = true;
    if (OpenSet(sql, &vacancy, CRecordset::forwardOnly, CRecordset::readOnly)) {
        for (; !vacancy.IsEOF(); vacancy.MoveNext()) {
            if (!first) {
                // Resets the restart text first; without it the new page could open with the
                // column heading of the last section printed.
                file.SetRestart(m_strTitles, LinesHeight(m_strTitles));
                file.NewPage();
            }
            first = false;
            WriteBlock(QStringLiteral("#S#Vacancy Reference : ") +
                           CReportFile::SafeCell(vacancy.m_VacancyRef) + QStringLiteral("\n\n"),
                       m_nSectionHeight + m_nBodyHeight);
            // Both this key and the hash keys are read from [Vacancy].[VacancyRef], not from the
            // detail table's copy, so a difference in case that the database's join accepts cannot
            // lose rows in the case-sensitive lookup.
            const QString& ref = vacancy.m_VacancyRef;
            if (m_bShowMain)
                WriteMain(vacancy);
            // A vacancy without rows gets an empty list from value, which prints the none-found
            // text. With false, Advertising asks for room with no reserve; the other sections pass
            // true.
            if (m_bShowAdverts)
                WriteSection(adverts, advertRows.value(ref), false);
            if (m_bShowCosts)
                WriteSection(costs, costRows.value(ref), true);
            if (m_bShowApplicants)
                WriteSection(applicants, applicantRows.value(ref), true);
            if (m_bShowActions)
                WriteSection(actions, actionRows.value(ref), true);
            if (m_bShowDocuments)
                WriteSection(documents, documentRows.value(ref), true);
        }
    }
    // Reached also when the vacancy set cannot be opened, so that a report begun is also ended.
    EndWriting(pInfo);
}
