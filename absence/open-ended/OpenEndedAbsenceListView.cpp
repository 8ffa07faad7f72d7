/*
 * Lists the conflicts found for employees with open-ended absences, opens the employee's record
 * from a line and prints the list. The conflicts are text entries held by the application object:
 * a letter for the kind, the employee number, a comma and the date. forEachShownConflict is the
 * one walk over them, applying the chosen criteria and the user's access, and both the list fill
 * and ShowsAConflict use it, so they agree on what counts as shown. The report takes its rows from
 * the filled list and not from the entries. Refreshing closes the window and asks the main window
 * for a new check.
 */
#include "OpenEndedAbsenceListView.h"

#include "AbsenceIds.h"
#include "DeptSet.h"
#include "EmpNameSet.h"
#include "EmpRecordWindows.h"
#include "KybApp.h"
#include "LocSet.h"
#include "MDIFrameWnd.h"
#include "MessageBox.h"
#include "OnCloseButton.h"
#include "OpenAbsenceConflictsDlg.h"
#include "OrganisationName.h"
#include "PendingCaption.h"
#include "TypedListCtrl.h"
#include "UserAccess.h"
#include "UserEvent.h"
#include "WaitCursor.h"

#include <utility>

namespace {

constexpr int IDS_HOLIDAYS_PAGE = 334;
constexpr int IDS_TRAINING_PAGE = 331;

// These texts are written into the third column and read back from there by OnSelect to choose the
// page, so they must stay different from each other.
const QString kHoliday = QStringLiteral("Holiday");
const QString kCourse = QStringLiteral("Training Course");

// A criteria line: the choice alone for "<<ALL>>" and "<<BLANK>>", else the code and what
// it stands for.
QString criterion(const QString& label, const QString& code, QString (*describe)(const QString&))
{
    // The description is looked up only for a real code: a department ABC described as Sales gives
    // "Department: ABC - Sales", while "<<ALL>>" stands alone.
    QString line = QStringLiteral("#E#") + label + CReportFile::SafeCell(code);
    if (code != QLatin1String("<<ALL>>") && code != QLatin1String("<<BLANK>>"))
        line += QStringLiteral(" - ") + CReportFile::SafeCell(describe(code));
    return line + QLatin1Char('\n');
}

} // namespace

COpenEndedAbsenceListView::COpenEndedAbsenceListView(QWidget* parent) : CBaseView(IDD, parent)
{
    // The report's rows come from the list control, not from the recordset that OnGetRecordset
    // hands to the base view.
    m_bPrintWithoutRecords = true;
    OnCommand(IDC_PRINT, [this] { OnOK(); });
    OnCommand(IDC_CLOSE, [this] { OnCloseButton(this); });
    OnCommand(IDC_SELECT, &COpenEndedAbsenceListView::OnSelect);
    OnCommand(IDC_OPEN, &COpenEndedAbsenceListView::OnSelect);
    OnCommand(IDC_REFRESH, &COpenEndedAbsenceListView::OnRefresh);
}

COpenEndedAbsenceListView::~COpenEndedAbsenceListView()
{
    // The conflicts go with the window that showed them.
    if (CKybApp* app = CKybApp::instance())
        app->m_openEndedAbsenceConflicts.clear();
}

CTypedListCtrl* COpenEndedAbsenceListView::GetList() const
{
    return GetDlgItem<CTypedListCtrl>(IDC_LIST);
}

// The view owns one set and reuses it, so each call closes the previous result and a pointer from
// an earlier call then shows the new row. A failed open returns null although the set object
// remains.
CEmpNameSet* COpenEndedAbsenceListView::OpenEmployees(const QString& sql)
{
    if (!m_pEmpSet)
        m_pEmpSet = std::make_unique<CEmpNameSet>();
    if (m_pEmpSet->IsOpen())
        m_pEmpSet->Close();
    return OpenSet(sql, m_pEmpSet.get(), CRecordset::forwardOnly, CRecordset::readOnly) ? m_pEmpSet.get() : nullptr;
}

CRecordset* COpenEndedAbsenceListView::OnGetRecordset()
{
    // OpenEmployees creates the set before it tries to open it, so the pointer returned below is
    // not null even when the open fails.
    if (!m_pEmpSet)
        OpenEmployees(QString());
    return m_pEmpSet.get();
}

void COpenEndedAbsenceListView::OnInitialUpdate()
{
    TakePendingCaption(this);
    ResizeParentToFit(false);
    CBaseView::OnInitialUpdate();
    CTypedListCtrl* list = GetList();
    // The order of the columns is relied on elsewhere: FillConflictList writes them by number,
    // OnSelect reads the employee number from 0 and the kind from 2, and the report copies all
    // four. They must be there before the fill below.
    list->SetColumns(QStringLiteral("Employee ID,Employee Name,Absence Conflicts With,Date,"));
    connect(list, &CTypedListCtrl::commandRequested, this, [this](int id) { RouteCommand(id); });
    GetOpenAbsenceCriteria().startUpRun = false;
    FillConflictList();
}

bool COpenEndedAbsenceListView::ShowsAConflict()
{
    bool shown = false;
    // A set of its own, so the question can be answered without disturbing the row held by the
    // view's set.
    CEmpNameSet set;
    forEachShownConflict(
        [&set](const QString& sql) {
            if (set.IsOpen())
                set.Close();
            return OpenSet(sql, &set, CRecordset::forwardOnly, CRecordset::readOnly) ? &set : nullptr;
        },
        [&shown](long, const CEmpNameSet&, const QString&, const QString&) {
            shown = true;
            // Returning false ends the walk at the first conflict, as one is enough for the
            // answer.
            return false;
        });
    return shown;
}

void COpenEndedAbsenceListView::FillConflictList()
{
    CWaitCursor wait;
    CTypedListCtrl* list = GetList();
    list->DeleteAllRows();
    CTypedListCtrl::FillScope fill(list);
    int row = 0;
    forEachShownConflict([this](const QString& sql) { return OpenEmployees(sql); },
                         [list, &row](long empid, const CEmpNameSet& set, const QString& kind, const QString& date) {
                             list->SetTextCell(row, 0, QString::number(empid));
                             list->SetTextCell(row, 1, set.m_Surname + QLatin1Char(',') + set.m_Firstname);
                             list->SetTextCell(row, 2, kind);
                             // Turns the entry's year-first date round by position: "2001-04-05"
                             // becomes "05/04/2001".
                             list->SetTextCell(row, 3, date.mid(8, 2) + QLatin1Char('/') + date.mid(5, 2) +
                                                           QLatin1Char('/') + date.left(4));
                             // Raised only for a conflict that is shown, so skipped entries leave
                             // no empty rows.
                             ++row;
                             return true;
                         });
}

// The set that open returns is only borrowed and must last until each has returned; each returns
// false to stop the walk. Neither may change the application's conflict list, which is being
// walked meanwhile.
void COpenEndedAbsenceListView::forEachShownConflict(
    const std::function<CEmpNameSet*(const QString&)>& open,
    const std::function<bool(long, const CEmpNameSet&, const QString&, const QString&)>& each)
{
    CKybApp* app = CKybApp::instance();
    if (!app)
        return;
    const OpenAbsenceCriteria& criteria = GetOpenAbsenceCriteria();
    // Only the employees the user may see, as every list of employees.
    const QString access = UserAccessFilter();
    for (const QString& entry : std::as_const(app->m_openEndedAbsenceConflicts)) {
        // The "?" entry that RunOpenAbsenceConflicts adds matches neither letter and is passed
        // over here, as are kinds the user has not ticked.
        QString kind;
        if (entry.startsWith(QLatin1Char('H')) && criteria.checkHolidays)
            kind = kHoliday;
        else if (entry.startsWith(QLatin1Char('C')) && criteria.checkCourses)
            kind = kCourse;
        else
            continue;
        // For "H12,2001-04-05" the comma is at 3, so two characters from position 1 give employee
        // 12 and the rest is the date. An entry without a comma or a number is skipped.
        const qsizetype comma = entry.indexOf(QLatin1Char(','));
        bool isNumber = false;
        const long empid = entry.mid(1, comma - 1).toLong(&isNumber);
        if (comma < 0 || !isNumber)
            continue;
        const QString date = entry.mid(comma + 1);
        // The criteria text is empty or brings its own leading " AND ", so it follows the access
        // filter directly. Both are filled in by one arg call, so a percent sign with a digit in
        // the first is not taken for a place to put the second.
        CEmpNameSet* set = open(QStringLiteral("[Employee] WHERE [Employee].[empid] = %1 AND %2%3")
                                    .arg(empid)
                                    .arg(access, criteria.employeeCondition));
        // An employee who is deleted, outside the user's access or outside the chosen department
        // and location gives no row, and his conflict is left out.
        if (!set || set->IsEOF())
            continue;
        if (!each(empid, *set, kind, date))
            return;
    }
}

void COpenEndedAbsenceListView::OnSelect()
{
    CWaitCursor wait;
    CTypedListCtrl* list = GetList();
    const int row = list->GetSelectedRow();
    if (row < 0) {
        AfxMessageBox(QStringLiteral("Please select a line."), MB_OK);
        return;
    }
    const long empid = list->GetCellText(row, 0).toLong();
    // Read again because the list may be older than the data: the employee can have been deleted
    // since it was filled.
    CEmpNameSet* set = OpenEmployees(QStringLiteral("[Employee] where [Employee].empid = %1").arg(empid));
    if (!set)
        return;
    if (set->IsEOF()) {
        AfxMessageBox(QStringLiteral("Employee %1 is no longer available. It may have been deleted by you or another "
                                     "user.")
                          .arg(empid),
                      MB_OK);
        return;
    }
    const QString kind = list->GetCellText(row, 2);
    if (kind.startsWith(kHoliday))
        OpenEmployeeRecord(empid, IDS_HOLIDAYS_PAGE);
    else if (kind == kCourse)
        OpenEmployeeRecord(empid, IDS_TRAINING_PAGE);
}

void COpenEndedAbsenceListView::OnRefresh()
{
    // The window goes first and takes the conflicts with it; the check then finds them
    // afresh and the window comes back only when one remains.
    OnCloseButton(this);
    // Nothing from here on uses a member of the view, which has just been closed; keep it so. The
    // list is emptied here as well, so the new check starts with no old entries whenever the
    // window itself is destroyed.
    if (CKybApp* app = CKybApp::instance()) {
        app->m_openEndedAbsenceConflicts.clear();
        if (app->m_pMainWnd)
            PostUserMessage(app->m_pMainWnd, WMU_START_ABSENCE_CHECK);
    }
}

void COpenEndedAbsenceListView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    // The report is written first, and the base class's printing follows it.
    WriteReport(pDC, pInfo);
    CBaseView::OnPrint(pDC, pInfo);
}

void COpenEndedAbsenceListView::WriteReport(CDC* pDC, CPrintInfo* pInfo)
{
    if (!BeginReport(pDC, pInfo))
        return;
    CReportFile& file = GetReportFile();
    const OpenAbsenceCriteria& criteria = GetOpenAbsenceCriteria();
    // The report's own title, whatever caption the window was given.
    const QString titles = QStringLiteral("#T#") + CReportFile::SafeCell(GetOrganisationName()) +
                           QStringLiteral("\n#T#Open Ended Absence Conflicts\n\n");
    QString criteriaLines = criterion(QStringLiteral("Department: "), criteria.dept, &GetDepartmentDescription) +
                            criterion(QStringLiteral("Location: "), criteria.loc, &GetLocationDescription);
    // With neither kind ticked the line ends after "With".
    QString shown = QStringLiteral("#E#Show Conflicts With ");
    if (criteria.checkHolidays)
        shown += criteria.checkCourses ? QStringLiteral("Holidays or Courses") : QStringLiteral("Holidays");
    else if (criteria.checkCourses)
        shown += QStringLiteral("Courses");
    criteriaLines += shown + QLatin1Char('\n');
    const QString heading = QStringLiteral("\n#C#Employee ID,Employee                                           ,"
                                           "Absence Conflicts With              ,Date           ,\n");
    WriteReportLine(titles + criteriaLines + heading);
    // Counts the fixed lines of titles and heading: two title lines, two blank lines and the
    // column heading. It must change together with those texts.
    const int titleBlock = 2 * m_nTitleHeight + 2 * m_nBodyHeight + m_nHeadingHeight;
    if (!m_bExporting) {
        // The three section lines are the department, the location and the kinds of conflict. The
        // restart text leaves them out, so its height is the title block alone.
        file.SetPosition(titleBlock + 3 * m_nSectionHeight);
        file.SetRestart(titles + heading, titleBlock);
    }
    const CTypedListCtrl* list = GetList();
    for (int row = 0; row < list->GetRowCount(); ++row) {
        const QString line = CReportFile::Row(u"#L#", {QStringLiteral("~") + CReportFile::Text(list->GetCellText(row, 0)),
                                                      CReportFile::Text(list->GetCellText(row, 1)),
                                                      CReportFile::Text(list->GetCellText(row, 2)),
                                                      CReportFile::Text(list->GetCellText(row, 3))});
        // An export takes plain lines; a printed row also needs its height, to go on from the
        // position set above.
        if (m_bExporting)
            WriteReportLine(line);
        else
            file.WriteRow(line, m_nBodyHeight, 4, false);
    }
    EndReport(pInfo);
}
