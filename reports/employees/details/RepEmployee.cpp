/*
 * Writes the personnel record of one employee or of a selection, section by section. The dialog
 * handlers set which boxes are ticked and enabled; WriteEmployees then turns the choices into one
 * SQL condition, used for the employee set and, as a subquery, for the section tables. For each
 * employee it writes a header and walks kSections, calling the writers the profile allows. Those
 * writers lay out their text through FormSection, ListSection and NotesUnderHeading, which test
 * for room and set the restart lines that a new page begins with. The row readers depend on
 * employees being visited in empid order.
 */
#include "RepEmployee.h"

#include "DateFunctions.h"
#include "EmpSet.h"
#include "HiddenPay.h"
#include "KybApp.h"
#include "ProfileSet.h"
#include "ReportConditions.h"
#include "ReportRenderer.h"
#include "ReportWork.h"
#include "ReportWrap.h"
#include "TotalSets.h"

#include <QAbstractButton>

namespace {

// Only the value 1 hides a section; 0 and other values let it show.
bool detailsRightAllows(int right)
{
    return right != 1;
}

// Without an application or a loaded profile this returns one default-constructed set shared by
// all such calls, so callers need no null test.
CProfileSet& detailsProfile()
{
    static CProfileSet unrestricted;
    CKybApp* app = CKybApp::instance();
    CProfileSet* profile = app ? app->GetUserProfile() : nullptr;
    return profile ? *profile : unrestricted;
}

} // namespace

// In the order the sections are written.
const CRepEmployee::Section CRepEmployee::kSections[] = {
    {IDC_MAIN, &CRepEmployee::WriteMainSection,
     [](const CProfileSet& p) { return detailsRightAllows(p.m_Main); }},
    {IDC_ADDRESS, &CRepEmployee::WriteAddressSection,
     [](const CProfileSet& p) { return detailsRightAllows(p.m_Address); }},
    {IDC_NEXT_OF_KIN, &CRepEmployee::WriteNextOfKinSection,
     [](const CProfileSet& p) { return detailsRightAllows(p.m_NOK); }},
    {IDC_MEDICAL, &CRepEmployee::WriteMedicalSection,
     [](const CProfileSet& p) { return detailsRightAllows(p.m_Medical); }},
    {IDC_WORK, &CRepEmployee::WriteWorkSection,
     [](const CProfileSet& p) { return detailsRightAllows(p.m_Work); }},
    {IDC_BANK, &CRepEmployee::WriteBankSection,
     [](const CProfileSet& p) { return detailsRightAllows(p.m_Bank); }},
    {IDC_BENEFITS, &CRepEmployee::WriteBenefitsSection,
     [](const CProfileSet& p) { return detailsRightAllows(p.m_Benefit); }},
    {IDC_BENEFITS2, &CRepEmployee::WriteBenefits2Section,
     [](const CProfileSet& p) { return detailsRightAllows(p.m_Benefit2); }},
    {IDC_APPRAISAL, &CRepEmployee::WriteAppraisalSection,
     [](const CProfileSet& p) { return detailsRightAllows(p.m_Appraisal); }},
    {IDC_ABSENCE, &CRepEmployee::WriteAbsenceSection,
     [](const CProfileSet& p) { return detailsRightAllows(p.m_Absence); }},
    {IDC_CAR_HISTORY, &CRepEmployee::WriteCarHistorySection,
     [](const CProfileSet& p) { return detailsRightAllows(p.m_Car); }},
    {IDC_DISCIPLINARY, &CRepEmployee::WriteDisciplinarySection,
     [](const CProfileSet& p) { return detailsRightAllows(p.m_Disciplinary); }},
    {IDC_GRIEVANCE, &CRepEmployee::WriteGrievanceSection,
     [](const CProfileSet& p) { return detailsRightAllows(p.m_Grievance); }},
    {IDC_JOB_HISTORY, &CRepEmployee::WriteJobHistorySection,
     [](const CProfileSet& p) { return detailsRightAllows(p.m_Job); }},
    {IDC_PAY_HISTORY, &CRepEmployee::WritePayHistorySection,
     [](const CProfileSet& p) { return detailsRightAllows(p.m_SalaryHistory); }},
    {IDC_NOTES, &CRepEmployee::WriteNotesSection,
     [](const CProfileSet& p) { return detailsRightAllows(p.m_Note); }},
    {IDC_TRAINING, &CRepEmployee::WriteTrainingSection,
     [](const CProfileSet& p) { return detailsRightAllows(p.m_TrainingTABS) && !p.m_TrainingDetailsReport; }},
    {IDC_QUALIFICATIONS, &CRepEmployee::WriteQualificationsSection,
     [](const CProfileSet& p) { return detailsRightAllows(p.m_Qualifications); }},
    {IDC_LEAVER, &CRepEmployee::WriteLeaverSection,
     [](const CProfileSet& p) { return detailsRightAllows(p.m_Leaver); }},
    {IDC_HOLIDAYS, &CRepEmployee::WriteHolidaysSection,
     [](const CProfileSet& p) { return detailsRightAllows(p.m_Holiday); }},
    {IDC_DOCUMENTS, &CRepEmployee::WriteDocumentsSection,
     [](const CProfileSet& p) { return detailsRightAllows(p.m_Document); }},
};

CRepEmployee::CRepEmployee(QWidget* parent)
    : CReportView(IDD, Family::Personnel, Orientation::Standard, parent)
{
    // Every section tests the room its opening block needs.
    m_bTestLineHeight = true;
    // Both radio buttons run the same handler, which reads their state rather than being told
    // which one was pressed.
    OnCommand(IDC_CURRENT_EMPLOYEE, [this] { OnSelection(); });
    OnCommand(IDC_BY, [this] { OnSelection(); });
    OnCommand(IDC_SHOW_ALL, [this] { OnShowAllDetails(); });
    OnCommand(IDC_SHOW_ONLY, [this] { OnShowOnly(); });
    OnCommand(IDC_SELECT_ALL, [this] { OnSelectAllSections(); });
    OnCommand(IDC_CLEAR_ALL, [this] { OnClearAllSections(); });
}

// Defined here, where EmpSet.h is included: the header only forward-declares CEmpSet, and the
// unique_ptr member needs the complete type to destroy it.
CRepEmployee::~CRepEmployee() = default;

bool CRepEmployee::IsAllowed(const Section& section)
{
    return section.allowed(detailsProfile());
}

// Sets the dialog's starting state. A pending number of 0 means that no employee was given, so
// only the selection by department and location is offered. With a number that finds no employee
// the label stays empty, but the current employee is still the chosen option.
void CRepEmployee::InitCriteria()
{
    m_nPendingNumber = CKybApp::instance() ? CKybApp::instance()->GetPendingNumber() : 0;
    if (m_nPendingNumber != 0) {
        QString label;
        CEmpSet employee;
        if (OpenSet(QStringLiteral("[Employee] WHERE [Employee].[empid] = %1").arg(m_nPendingNumber),
                    &employee, CRecordset::forwardOnly, CRecordset::readOnly) &&
            !employee.IsEOF())
            label = QStringLiteral("%1 - %2, %3")
                        .arg(m_nPendingNumber)
                        .arg(employee.m_Surname, employee.m_Firstname);
        GetDlgItem(IDC_CURRENT_EMPLOYEE)->setEnabled(true);
        CheckRadioButton(IDC_CURRENT_EMPLOYEE, IDC_BY, IDC_CURRENT_EMPLOYEE);
        SetDlgItemText(IDC_CURRENT_LABEL, label);
    } else {
        GetDlgItem(IDC_CURRENT_EMPLOYEE)->setEnabled(false);
        SetDlgItemText(IDC_CURRENT_LABEL, QStringLiteral("None"));
        GetDlgItem(IDC_CURRENT_LABEL)->setEnabled(false);
        CheckRadioButton(IDC_CURRENT_EMPLOYEE, IDC_BY, IDC_BY);
    }
    // The handlers are called directly so that the enabled state agrees with the buttons just set.
    // OnSelectAllSections comes last and ticks the allowed boxes although they are disabled, so a
    // later switch to "show only" starts from all of them.
    OnSelection();
    CheckRadioButton(IDC_SHOW_ALL, IDC_SHOW_ONLY, IDC_SHOW_ALL);
    OnShowAllDetails();
    OnSelectAllSections();
}

void CRepEmployee::OnSelection()
{
    const bool by = IsChecked(IDC_BY);
    for (int id : {int(IDC_DEPARTMENT), int(IDC_LOCATION), int(IDC_INCLUDE_LEAVERS)})
        GetDlgItem(id)->setEnabled(by);
}

// Only disables the boxes and leaves their ticks alone, so the user's choice is still there after
// going back to "show only".
void CRepEmployee::OnShowAllDetails()
{
    for (const Section& section : kSections)
        GetDlgItem(section.box)->setEnabled(false);
    GetDlgItem(IDC_SELECT_ALL)->setEnabled(false);
    GetDlgItem(IDC_CLEAR_ALL)->setEnabled(false);
}

void CRepEmployee::OnShowOnly()
{
    for (const Section& section : kSections)
        GetDlgItem(section.box)->setEnabled(IsAllowed(section));
    GetDlgItem(IDC_SELECT_ALL)->setEnabled(true);
    GetDlgItem(IDC_CLEAR_ALL)->setEnabled(true);
}

// A section the profile hides is actively unticked here, not just skipped.
void CRepEmployee::OnSelectAllSections()
{
    for (const Section& section : kSections)
        CheckDlgButton(section.box, IsAllowed(section) ? 1 : 0);
}

void CRepEmployee::OnClearAllSections()
{
    for (const Section& section : kSections)
        CheckDlgButton(section.box, 0);
}

QDate CRepEmployee::ReportDay() const
{
    return m_reportDay.isValid() ? m_reportDay : QDate::currentDate();
}

void CRepEmployee::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    // A department's or the whole company's details take long: written off the window's thread.
    WriteOffThread(pDC, pInfo, [&] { WriteEmployees(pDC, pInfo); });
    CBaseView::OnPrint(pDC, pInfo);
}

// Runs one whole report: resets the state of the last one, builds the title block and the
// condition from the dialog, then writes the employees in turn. When BeginWriting refuses, nothing
// is touched.
void CRepEmployee::WriteEmployees(CDC* pDC, CPrintInfo* pInfo)
{
    if (!BeginWriting(pDC, pInfo))
        return;
    CReportFile& file = GetReportFile();
    file.SetPosition(0);
    m_bWrittenAny = false;
    m_companyYears.clear();
    m_restrictedNoteCategories.clear();
    // The readers are keyed by table name alone, so one left from an earlier report would go on
    // handing out rows for that report's employees.
    m_tables.clear();
    m_managers.reset();
    const QString titles = ReportTitle();
    m_strTitles = titles;
    // The condition that is always true lets each further one be appended as an AND clause,
    // however many apply.
    QString sql = QStringLiteral(" WHERE 1 = 1");
    if (IsChecked(IDC_CURRENT_EMPLOYEE)) {
        // Leavers are not left out: the employee was chosen by his window.
        m_strTitleBlock = titles;
        m_nTitleBlockHeight = 2 * m_nTitleHeight;
        sql += QStringLiteral(" AND [Employee].[empid] = %1").arg(m_nPendingNumber);
    } else {
        const bool leavers = IsChecked(IDC_INCLUDE_LEAVERS);
        const QString department = Department();
        const QString location = Location();
        m_strTitleBlock = titles + QStringLiteral("\n") + DepartmentCriterion(department) +
                          LocationCriterion(location) +
                          (leavers ? QStringLiteral("#E#Including Leavers\n") : QString());
        // Must match the lines of m_strTitleBlock above: the leavers line adds one section height
        // just when its text is added. A new criterion line needs its height here too.
        m_nTitleBlockHeight =
            2 * m_nTitleHeight + 2 * m_nSectionHeight + m_nBodyHeight + (leavers ? m_nSectionHeight : 0);
        sql += ReportCodeCondition(QStringLiteral("[Employee].[DeptCode]"), department);
        sql += ReportCodeCondition(QStringLiteral("[Employee].[LocCode]"), location);
        sql += ReportLeaverCondition(leavers);
    }
    // The employees the user may not see are left out by the statement.
    sql += ReportAccessCondition();
    // Each section's table is read once for all these employees, in their order.
    m_strEmployees = QStringLiteral("(SELECT [Employee].[empid] FROM [Employee]%1)").arg(sql);

    // The sets read for this writing go with it however it ends (a cancel part way), on the
    // connection they were read on.
    const std::unique_ptr<CRepEmployee, void (*)(CRepEmployee*)> readers(this, [](CRepEmployee* view) {
        // The pointer only borrows the view: this deleter drops the readers and never deletes the
        // view itself.
        view->m_pEmployee.reset();
        view->m_tables.clear();
        view->m_managers.reset();
    });
    // The count serves the progress display only; the loop ends at the end of the set. A negative
    // count is shown as 0.
    const long employees = CountRows(QStringLiteral("[Employee]") + sql);
    int written = 0;
    m_pEmployee = std::make_unique<CEmpSet>();
    // The order must stay by empid: RowsOf sorts its rows by the employee column first and hands
    // them out as the report moves forward through the employees.
    if (OpenSet(QStringLiteral("[Employee]") + sql + QStringLiteral(" ORDER BY [Employee].[empid]"),
                m_pEmployee.get(), CRecordset::forwardOnly, CRecordset::readOnly)) {
        for (; !m_pEmployee->IsEOF(); m_pEmployee->MoveNext()) {
            // The post-increment reports the employees already finished, so the first call shows
            // 0; the call after the loop reports the full number.
            CReportWork::Progress(written++, int(qMax(0L, employees)), QStringLiteral("employees"));
            WriteEmployeeDetails();
            // The criteria show above the first employee only.
            m_strTitleBlock = titles;
            m_nTitleBlockHeight = 2 * m_nTitleHeight;
        }
    }
    m_pEmployee.reset();
    m_tables.clear();
    m_managers.reset();
    CReportWork::Progress(written, int(qMax(0L, employees)), QStringLiteral("employees"));
    EndWriting(pInfo);
}

// Valid only while WriteEmployees holds an open employee set, since m_pEmployee is not tested for
// null. RowsOf uses it to pick the rows of the employee being written.
long CRepEmployee::CurrentEmpId() const
{
    return m_pEmployee->m_empid;
}

void CRepEmployee::WriteEmployeeDetails()
{
    // Jobs() and Pays() read only when these are empty, so without the reset the next employee
    // would be shown with this one's rows.
    m_jobs.reset();
    m_pays.reset();
    WriteEmployeeHeader();
    const CProfileSet& profile = detailsProfile();
    // "Restrict All Employee Screens" hides every section, whichever way they are chosen.
    if (profile.m_Total == 1)
        return;
    const bool showAll = IsChecked(IDC_SHOW_ALL);
    for (const Section& section : kSections) {
        // Tested again here whatever the boxes say, because "show all" does not look at the boxes.
        if (!section.allowed(profile))
            continue;
        if (showAll || IsChecked(section.box))
            (this->*section.write)();
    }
}

// Starts an employee's page. For the first employee the page is already open, so the block is
// written directly; for later ones it is set as the restart text and NewPage brings it in.
void CRepEmployee::WriteEmployeeHeader()
{
    CReportFile& file = GetReportFile();
    const QString employeeLine =
        CReportFile::SafeCell(QStringLiteral("#T#Employee: %1 - %2, %3")
                                  .arg(m_pEmployee->m_empid)
                                  .arg(m_pEmployee->m_Surname, m_pEmployee->m_Firstname)) +
        QLatin1Char('\n');
    // A section that does not fit starts its page under these lines.
    m_strRestart = m_strTitles + employeeLine;
    const QString block = m_strTitleBlock + employeeLine;
    if (m_bWrittenAny) {
        file.SetRestart(block, m_nTitleBlockHeight + m_nTitleHeight);
        file.NewPage();
    } else {
        file.SetPosition(0);
        WriteBlock(block, m_nTitleBlockHeight + m_nTitleHeight);
    }
    // Set only after the block is out: from here on, continuation pages get the shorter lines
    // without criteria, which are two title lines and the employee line, hence three title
    // heights.
    file.SetRestart(m_strRestart, 3 * m_nTitleHeight);
    m_bWrittenAny = true;
}

void CRepEmployee::SectionBreak()
{
    GetReportFile().NewPage();
}

// `need` is the room tested for before writing and `growth` the height the block is counted as
// taking. Both are given for unwrapped lines, so each line that wrapping adds raises both by one
// bold height: 6 lines that become 8 add two. In an export nothing is wrapped and nothing is
// added.
void CRepEmployee::FormSection(const QString& title, const QStringList& lines, int need, int growth)
{
    // An export keeps each value whole in its cell.
    const QStringList written = m_bExporting ? lines : WrappedPairs(lines);
    const int added = int(written.size() - lines.size()) * m_nBoldHeight;
    if (NeedsNewPage(need + added))
        SectionBreak();
    WriteBlock(QStringLiteral("\n\n#S#") + title + QStringLiteral("\n\n") + written.join(QString()),
               growth + added);
}

QStringList CRepEmployee::WrappedPairs(const QStringList& lines)
{
    // As the pairs are drawn: four cells a fifth of the page wide each, the values in the
    // body font, each ending a blank short of its fifth.
    const int width = GetReportFile().GetPageWidth() / 5 - CReportRenderer::AverageWidth(m_fontBody);
    QStringList out;
    for (const QString& line : lines) {
        // Anything that is not a complete pair line passes through unchanged, as does everything
        // when the page is too narrow to leave any width.
        if (!line.startsWith(u"#Z#") || !line.endsWith(QLatin1Char('\n')) || width <= 0) {
            out << line;
            continue;
        }
        // Drops the three-character tag and the newline, so "#Z#Town|York|Post|Clerk\n" gives four
        // cells, with labels at 0 and 2 and values at 1 and 3.
        const QStringList cells = line.mid(3).chopped(1).split(QLatin1Char('|'));
        std::vector<QStringList> pieces;
        qsizetype most = 1;
        for (qsizetype k = 0; k < cells.size(); ++k) {
            pieces.push_back({cells[k]});
            // Labels are the report's own; figures are never cut.
            if (k % 2 == 0 || cells[k].isEmpty() || cells[k].startsWith(QLatin1Char('~')))
                continue;
            // Measured unescaped, as the text will be drawn; the pieces are escaped again below. A
            // value that fits keeps its original cell.
            const QString text = CReportFile::Unescaped(cells[k]).toString();
            const QStringList parts = CReportRenderer::WrapText(text, width, m_fontBody);
            if (parts.size() < 2)
                continue;
            // Joining the pieces with blanks gives the same words back only if each cut fell on a
            // blank. "New York" cut into "New" and "York" matches; "abcdef" cut into "abc" and
            // "def" gives "abc def", does not match, and is noted.
            if (parts.join(QLatin1Char(' ')) !=
                text.split(QLatin1Char(' '), Qt::SkipEmptyParts).join(QLatin1Char(' ')))
                m_cellsBrokenInWords.insert(text);
            pieces.back().clear();
            for (const QString& part : parts)
                pieces.back() << CReportFile::SafeCell(CReportFile::Text(part));
            most = qMax(most, parts.size());
        }
        if (most == 1) {
            out << line;
            continue;
        }
        // Cells of 1, 3, 1 and 2 pieces make three lines: the first has all four cells, the second
        // only the two values, the third only the first value. FormSection counts the two extra
        // lines in its height.
        for (qsizetype n = 0; n < most; ++n) {
            QStringList row;
            for (const QStringList& cell : pieces)
                row << (n < cell.size() ? cell[n] : QString());
            out << QStringLiteral("#Z#") + row.join(QLatin1Char('|')) + QLatin1Char('\n');
        }
    }
    return out;
}

// Room is made line by line, so a long text can run over several pages. With breakWhileExporting
// false, an export writes the text without any page break of its own.
void CRepEmployee::WrappedBlock(const QString& text, bool breakWhileExporting)
{
    for (const QString& piece : WrapReportText(text)) {
        if (breakWhileExporting || !m_bExporting)
            MakeRoom(m_nBodyHeight);
        WriteBlock(CReportFile::Row(u"#L#", {QString(), QStringLiteral("^") + CReportFile::Text(piece)}),
                   m_nBodyHeight);
    }
}

void CRepEmployee::NotesUnderHeading(const QString& heading, const QString& text, const QString& afterTitles,
                                     bool breakWhileExporting)
{
    CReportFile& file = GetReportFile();
    file.SetRestart(m_strRestart + afterTitles, 3 * m_nTitleHeight + 2 * m_nBodyHeight);
    if (NeedsNewPage(m_nHeadingHeight))
        file.NewPage();
    WriteBlock(heading, m_nHeadingHeight);
    // Replaces the restart text only after the heading is written; set earlier, a break before the
    // heading would show the heading twice.
    file.SetRestart(m_strRestart + QStringLiteral("\n\n") + heading,
                    3 * m_nTitleHeight + 2 * m_nBodyHeight + m_nHeadingHeight);
    WrappedBlock(text, breakWhileExporting);
    file.SetRestart(m_strRestart, 3 * m_nTitleHeight);
}

void CRepEmployee::ListSection(const QString& title, const QString& heading, const QList<ListRow>& rows,
                               int rowNeed)
{
    if (rows.isEmpty())
        return;
    CReportFile& file = GetReportFile();
    // This is one heading and one body height more than the block below takes, so the title and
    // heading are not left at the foot of a page without a first row of the usual need.
    if (NeedsNewPage(m_nSectionHeight + 2 * m_nHeadingHeight + 4 * m_nBodyHeight))
        SectionBreak();
    WriteBlock(QStringLiteral("\n\n#S#") + title + QStringLiteral("\n\n") + heading,
               m_nSectionHeight + 3 * m_nBodyHeight + m_nHeadingHeight);
    // Within the section a new page repeats its heading.
    file.SetRestart(m_strRestart + QStringLiteral("\n\n") + heading,
                    3 * m_nTitleHeight + 2 * m_nBodyHeight + m_nHeadingHeight);
    for (const ListRow& row : rows) {
        // A row's own need wins over the section's when it is above 0.
        if (NeedsNewPage(row.need > 0 ? row.need : rowNeed))
            file.NewPage();
        WriteBlock(CReportFile::Row(u"#L#", row.cells), m_nBodyHeight);
        for (const QString& memo : row.memos) {
            // Memos break pages in an export too, and the empty line follows each memo even if it
            // has no text.
            WrappedBlock(memo, true);
            WriteBlock(QStringLiteral("\n"), m_nBodyHeight);
        }
    }
    // Put back so that the next section's pages do not begin with this section's heading.
    file.SetRestart(m_strRestart, 3 * m_nTitleHeight);
}

// An export gets plain digits with two decimals, 1234.5 as "1234.50", with no currency symbol
// whatever noSymbol says.
QString CRepEmployee::Money(double amount, bool noSymbol) const
{
    return m_bExporting ? QString::asprintf("%0.2f", amount) : FormatCurrency(amount, noSymbol);
}

bool CRepEmployee::IsPayHidden()
{
    return HiddenPay::ForUser();
}

// The mask is chosen before any formatting, so it also applies in an export.
QString CRepEmployee::Pay(double amount) const
{
    return IsPayHidden() ? HiddenPay::kMask : Money(amount);
}

// Keeps the first ten characters, the length of a yyyy-MM-dd date, so a time stored after it is
// dropped.
QString CRepEmployee::Date(const QString& stored)
{
    return StoredDateToDisplay(stored.left(10));
}

// Builds one line of two label and value pairs for FormSection. Only the values are escaped, so
// pass them raw, and keep the cell separator out of the labels.
QString CRepEmployee::Z(const QString& a, const QString& b, const QString& c, const QString& d)
{
    return CReportFile::Row(u"#Z#", {a, CReportFile::Text(b), c, CReportFile::Text(d)});
}
