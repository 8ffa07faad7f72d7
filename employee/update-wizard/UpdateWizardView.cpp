/*
 * Hosts the picker sheet inside a view and turns its lists into printed reports. The initial
 * update adds the common pages and then the wizard's own, creates the sheet and fits the window
 * round it. Pages such as the instructions and the employee list set the sheet's report mode as
 * they become active; that mode enables the print commands and, in OnPrint, picks the report. Both
 * employee reports copy their rows from a list control and end in the same row writer.
 */
#include "UpdateWizardView.h"

#include "CmdUI.h"
#include "DateFunctions.h"
#include "EmpNameSet.h"
#include "EmpSelectSheet.h"
#include "MDIChildWnd.h"
#include "OrganisationName.h"
#include "TypedListCtrl.h"
#include "WaitCursor.h"

namespace {

// The five titles stand in the order of the five cells ListRows reads; change both together. The
// leading line break puts an empty line above the headings, which the start position in
// WriteEmployeeRows counts.
const QString kColumnLine =
    QStringLiteral("\n#C#Employee ID,Surname                            ,Other Names                              "
                   ",Department                              ,Location                                ,\n");

// The rows of a list as they are shown, five cells each.
QList<QStringList> ListRows(const CTypedListCtrl* list)
{
    QList<QStringList> rows;
    // A page whose list control does not exist yet counts as an empty list, so the report still
    // prints, with 0 employees.
    if (!list)
        return rows;
    for (int row = 0; row < list->GetRowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < 5; ++column)
            cells << list->GetCellText(row, column);
        rows << cells;
    }
    return rows;
}

} // namespace

CUpdateWizardView::CUpdateWizardView(int templateId)
    : CBaseView(templateId), m_pSheet(new CEmpSelectSheet(QStringLiteral("Update Wizard"), this))
{
    m_bPrintWithoutRecords = true;
    // The mode is read each time the command's state is asked for, so a page only has to set it
    // and need not touch the commands.
    OnUpdateCommandUI(ID_FILE_PRINT, [this](CCmdUI* ui) { ui->Enable(m_pSheet->m_nReportMode != kReportNothing); });
    OnUpdateCommandUI(ID_FILE_PRINT_PREVIEW,
                      [this](CCmdUI* ui) { ui->Enable(m_pSheet->m_nReportMode != kReportNothing); });
}

CUpdateWizardView::~CUpdateWizardView()
{
    delete m_pSheet;
    // Still null if the recordset was never asked for; deleting null does nothing.
    delete m_pNameSet;
}

CRecordset* CUpdateWizardView::OnGetRecordset()
{
    // Created and opened on the first request, then handed out again; the view keeps ownership, so
    // callers must not delete it.
    if (!m_pNameSet) {
        m_pNameSet = new CEmpNameSet;
        OpenSet(QString(), m_pNameSet, CRecordset::forwardOnly, CRecordset::readOnly);
    }
    return m_pNameSet;
}

bool CUpdateWizardView::CreateSheet()
{
    // The flag has to be set before Create, which reads the sheet's header.
    m_pSheet->m_psh.dwFlags |= PSH_MODELESS;
    if (!m_pSheet->Create(this))
        return false;
    // The sizes are settled from the inside out: the sheet first, then the view's minimum from the
    // sheet's hint, then the frame round the view.
    m_pSheet->move(1, 1);
    m_pSheet->adjustSize();
    setMinimumSize(sizeHint());
    updateGeometry();
    if (CMDIChildWnd* frame = GetParentFrame())
        frame->adjustSize();
    m_pSheet->show();
    return true;
}

QSize CUpdateWizardView::sizeHint() const
{
    // With the sheet at (1, 1), the 4 extra pixels leave 1 at the left and top and 3 at the right
    // and bottom: a 600 x 400 sheet asks for 604 x 404.
    return m_pSheet->sizeHint() + QSize(4, 4);
}

void CUpdateWizardView::resizeEvent(QResizeEvent* event)
{
    CBaseView::resizeEvent(event);
    // The sheet grows with the view but never goes below its own hint. With a hint of 600 x 400, a
    // view of 800 x 380 gives 796 x 376, raised to 796 x 400.
    m_pSheet->resize((size() - QSize(4, 4)).expandedTo(m_pSheet->sizeHint()));
}

void CUpdateWizardView::OnInitialUpdate()
{
    CWaitCursor wait;
    // The order sets the order of the pages, and all of them must be in before the sheet is
    // created. If creation fails, the base's initial update and the help id are skipped.
    m_pSheet->SetWizardPages();
    AddWizardPages();
    if (!CreateSheet())
        return;
    CBaseView::OnInitialUpdate();
    SetHelpId(528);
}

void CUpdateWizardView::WriteAuditReport(CDC*, CPrintInfo*) {}

void CUpdateWizardView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    // The report text is written only when it has to be regenerated; the base call at the end runs
    // for every print call.
    if (m_bRegenerate) {
        switch (m_pSheet->m_nReportMode) {
        case kReportAudit:
            // Called outside the BeginReport and EndReport pair that the two employee reports
            // share.
            WriteAuditReport(pDC, pInfo);
            break;
        case kReportEmployeeList:
        case kReportSearchResults:
            if (BeginReport(pDC, pInfo)) {
                if (m_pSheet->m_nReportMode == kReportEmployeeList)
                    WriteEmployeeListReport();
                else
                    WriteSearchResultsReport();
                EndReport(pInfo);
            }
            break;
        default:
            break;
        }
    }
    CBaseView::OnPrint(pDC, pInfo);
}

void CUpdateWizardView::WriteEmployeeListReport()
{
    WriteEmployeeRows(QStringLiteral("Employees To Be Updated"), {},
                      ListRows(m_pSheet->m_empListPage.GetList()));
}

void CUpdateWizardView::WriteSearchResultsReport()
{
    const EmployeeSearchCriteria& c = m_pSheet->m_searchPage.GetLastCriteria();
    QStringList lines;
    if (!c.empId.isEmpty())
        lines << QStringLiteral("Employee ID: ") + c.empId;
    if (!c.surname.isEmpty())
        lines << QStringLiteral("Employee Surname: ") + c.surname;
    // A search for leavers (mode 2) without dates has no range to describe, so it appears as
    // "Including Leavers" and the date line below is left out.
    const bool datesGiven = !c.startDate.isEmpty() || !c.endDate.isEmpty();
    if (c.includeLeavers || (c.dateMode == 2 && !datesGiven))
        lines << QStringLiteral("Including Leavers");
    if (c.dateMode != 0 && datesGiven) {
        // Mode 1 with only a start date reads "Employees Starting after" and that date; with both
        // dates it reads "between" the two. The tests for an empty end or start come first, so the
        // last branch can rely on having both.
        QString line = QStringLiteral("Employees ") +
                       (c.dateMode == 1 ? QStringLiteral("Starting ") : QStringLiteral("Leaving "));
        if (c.rangeKind == 1)
            line += QStringLiteral("during the last %1 days").arg(c.days);
        else if (c.endDate.isEmpty())
            line += QStringLiteral("after ") + StoredDateToDisplay(c.startDate);
        else if (c.startDate.isEmpty())
            line += QStringLiteral("before ") + StoredDateToDisplay(c.endDate);
        else
            line += QStringLiteral("between ") + StoredDateToDisplay(c.startDate) + QStringLiteral(" and ") +
                    StoredDateToDisplay(c.endDate);
        lines << line;
    }
    if (!c.department.isEmpty())
        lines << QStringLiteral("Department: ") + c.department;
    if (!c.location.isEmpty())
        lines << QStringLiteral("Location: ") + c.location;
    if (!c.post.isEmpty())
        lines << QStringLiteral("Post: ") + c.post;
    if (!c.reportsTo.isEmpty()) {
        QString line = QStringLiteral("Reports To: ") + c.reportsTo;
        // The name is an extra: a value that is not a number, a failed query or an unknown id
        // leaves just the text as entered. "27" becomes "Reports To: 27 - " and the manager's name
        // when that employee is found.
        bool ok = false;
        const long manager = c.reportsTo.toLong(&ok);
        CEmpNameSet set;
        if (ok && OpenSet(QStringLiteral("[Employee] WHERE [Employee].[empid] = %1").arg(manager), &set,
                          CRecordset::snapshot, CRecordset::readOnly) &&
            !set.IsEOF())
            line += QStringLiteral(" - %1 %2").arg(set.m_Firstname, set.m_Surname);
        lines << line;
    }
    if (!c.employType.isEmpty())
        lines << QStringLiteral("Employment Type: ") + c.employType;
    WriteEmployeeRows(QStringLiteral("Employee Search Results"), lines, ListRows(m_pSheet->m_searchPage.GetResults()));
}

void CUpdateWizardView::WriteEmployeeRows(const QString& title, const QStringList& criteria,
                                          const QList<QStringList>& rows)
{
    CReportFile& file = GetReportFile();
    // Kept apart from the criteria because later pages repeat the titles and column headings but
    // not the criteria.
    const QString titles = QStringLiteral("#T#") + CReportFile::SafeCell(GetOrganisationName()) +
                           QStringLiteral("\n#T#") + CReportFile::SafeCell(title) + QStringLiteral("\n\n");
    QString head = titles;
    for (const QString& line : criteria)
        head += QStringLiteral("#E#") + CReportFile::SafeCell(line) + QStringLiteral("\n");
    file.WriteReportLine(head + kColumnLine);
    // Counts the two title lines, two empty lines and the heading line. With heights of 40, 20 and
    // 30 that is 80 + 40 + 30 = 150; three criteria of 25 each move the first page's rows to 225,
    // while a restarted page begins at 150. A line added to the head must be added here too.
    const int start = 2 * m_nTitleHeight + 2 * m_nBodyHeight + m_nHeadingHeight;
    file.SetPosition(start + int(criteria.size()) * m_nSectionHeight);
    file.SetRestart(titles + kColumnLine, start);
    for (const QStringList& cells : rows) {
        QStringList shown;
        for (const QString& cell : cells)
            shown << CReportFile::Text(cell);
        // The id replaces its converted text with the plain cell behind a "~". This needs at least
        // one cell in the row; ListRows supplies five.
        shown[0] = QStringLiteral("~") + cells.value(0);
        file.WriteRow(CReportFile::Row(u"#L#", shown), m_nBodyHeight, 4, false);
    }
    // The total counts the rows passed in, so an empty list prints 0. The two empty strings fill
    // the row up beyond the label and the number.
    file.WriteRow(QStringLiteral("\n") + CReportFile::Row(u"#Z#", {QStringLiteral("Number of Employees:"),
                                                                  QString::number(rows.size()), QString(), QString()}),
                  m_nBoldHeight, 4, false);
}
