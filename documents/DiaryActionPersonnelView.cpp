/*
 * Shows the personnel action diary as a filtered, sorted list and lets the user add, edit, delete,
 * reassign and print actions or open their employees. FillList reads the rows that BuildFilterSQL
 * selects and keeps m_rowIds and m_rowEmployees in step with the list, index by index; the
 * commands find the stored action through them. DiaryAccessCondition goes into the list's query
 * and into the later checks and writes of single rows, so access is judged at that moment. Delete
 * and reassign both run through WriteRows, which writes the selected rows together or not at all.
 */
#include "DiaryActionPersonnelView.h"

#include "CodeReferences.h"
#include "DBException.h"
#include "DC.h"
#include "Database.h"
#include "DateFunctions.h"
#include "DiaryActionPersonnelFilterSheet.h"
#include "DiaryActionSheet.h"
#include "DiarySystemActions.h"
#include "Document.h"
#include "EmpNameSet.h"
#include "EmpRecordWindows.h"
#include "EmployeeHold.h"
#include "ExecuteStatement.h"
#include "KybApp.h"
#include "LookupCombo.h"
#include "MDIChildWnd.h"
#include "MessageBox.h"
#include "OdbcStatement.h"
#include "OnCloseButton.h"
#include "OrganisationName.h"
#include "PersonnelDiary.h"
#include "PrintInfo.h"
#include "SessionLogin.h"
#include "StandardExchange.h"
#include "TabSet.h"
#include "TotalSets.h"
#include "TypedListCtrl.h"
#include "WaitCursor.h"

#include <QHash>
#include <QRegularExpression>
#include <QHeaderView>
#include <QStringList>

namespace {

// The last heading clicked in any diary window of this run.
int g_lastColumnClicked = 0;

// Indexed by list column, in step with kSortTitles and the headings set in OnInitialUpdate. Notes,
// column 6, has no ordering of its own and sorts by the action date.
const char* const kSortFields[] = {"[ActionDate]", "[ActionTime]", "[ActionType]", "[UserID]",
                                   "[EmpID]",      "[Status]",     "[ActionDate]"};
const char* const kSortTitles[] = {"Action Date", "Action Time", "Action", "Actioned By",
                                   "Employee",    "Open",        "Action Date"};
// The window is one character longer than a piece, so that a space or line break just after 67
// characters is still found and the full 67 are kept.
constexpr int kNoteWindow = 68;
constexpr int kNotePiece = 67;

bool IsSet(const QString& filter)
{
    return !filter.isEmpty() && filter != QLatin1String("<<ALL>>");
}

// "dd/mm/yyyy" of a "yyyy-mm-dd" text, taken by its characters.
QString DayMonthYear(const QString& date)
{
    return QStringLiteral("%1/%2/%3").arg(date.mid(8, 2), date.mid(5, 2), date.left(4));
}

// The diaries the logged-in user may read and write, asked of the database by each statement,
// never taken from what the window read: his own and those the diary access gives him now,
// so that access taken away reaches a window already open at its next read or write. ADMIN
// reads every diary. Its values go on values.
QString DiaryAccessCondition(std::vector<QVariant>& values)
{
    const QString user = CKybApp::instance() ? CKybApp::instance()->GetUserInitials() : QString();
    if (user == QLatin1String("ADMIN"))
        return {};
    // The user is added twice, once for each placeholder below. A caller must place the condition
    // where these values come next, after the placeholders already bound.
    values.emplace_back(user);
    values.emplace_back(user);
    return QStringLiteral("([Action_Diary_Personnel].[UserID] = ? OR [Action_Diary_Personnel].[UserID] IN (SELECT "
                          "[Action_Diary_Access].[Diary] FROM [Action_Diary_Access] WHERE "
                          "[Action_Diary_Access].[UserID] = ?))");
}

const QString kPleaseSelect = QStringLiteral("Please select a line.");
const QString kNoLongerAvailable =
    QStringLiteral("This action is no longer available. It may have been deleted by you or another user.");

} // namespace

CReassignActionDlg::CReassignActionDlg(const QString& currentUser, QWidget* parent)
    : CDialog(IDD, parent), m_strCurrentUser(currentUser)
{
}

bool CReassignActionDlg::OnInitDialog()
{
    // An empty current user stands for several selected actions; the query below then leaves
    // nobody out, since the actions may belong to different users.
    SetDlgItemText(IDC_CURRENT, m_strCurrentUser.isEmpty() ? QStringLiteral("Multiple Items Selected") : m_strCurrentUser);
    QString sql = QStringLiteral("SELECT [Users].[Initials] AS [keyfield] FROM [Users]");
    std::vector<QVariant> values;
    if (!m_strCurrentUser.isEmpty()) {
        sql += QStringLiteral(" WHERE [Users].[Initials] <> ?");
        values.emplace_back(m_strCurrentUser);
    }
    auto* combo = GetDlgItem<CLookupCombo>(IDC_NEW_USER);
    combo->FillFromArray(ListFromQuery(sql, values).mid(1), false);
    NoteCodeList(combo, QStringLiteral("Users"));
    BindCodeColumn(combo, QStringLiteral("Action_Diary_Personnel"), QStringLiteral("UserID"));
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
    return CDialog::OnInitDialog();
}

void CReassignActionDlg::DoDataExchange(CDataExchange* pDX)
{
    if (!pDX->m_bSaveAndValidate)
        return;
    m_strNewUser = GetDlgItemText(IDC_NEW_USER).trimmed();
    if (m_strNewUser.isEmpty()) {
        AfxMessageBox(QStringLiteral("You must assign a user to this action. If you do not have permission to assign "
                                     "actions to other users please select Cancel."),
                      MB_OK | MB_ICONEXCLAMATION);
        // In MFC, PrepareCtrl names the control to return to and Fail throws, which abandons the
        // exchange and keeps the dialog open.
        pDX->PrepareCtrl(IDC_NEW_USER);
        pDX->Fail();
    }
}

CDiaryActionPersonnelView::CDiaryActionPersonnelView(QWidget* parent) : CBaseView(IDD, parent)
{
    m_bPrintWithoutRecords = true;
    OnCommand(IDC_PRINT, [this] { OnOK(); });
    OnCommand(IDC_EXIT, [this] { OnCloseButton(this); });
    OnCommand(IDC_ADD, &CDiaryActionPersonnelView::OnAdd);
    OnCommand(IDC_EDIT, &CDiaryActionPersonnelView::OnEdit);
    OnCommand(IDC_DELETE, &CDiaryActionPersonnelView::OnDelete);
    OnCommand(IDC_REASSIGN, &CDiaryActionPersonnelView::OnReassign);
    OnCommand(IDC_SELECT, &CDiaryActionPersonnelView::OnSelectEmployees);
    OnCommand(IDC_OPEN_EMPLOYEES, &CDiaryActionPersonnelView::OnSelectEmployees);
    OnCommand(IDC_FILTER, &CDiaryActionPersonnelView::OnFilter);
}

CDiaryActionPersonnelView::~CDiaryActionPersonnelView() = default;

CTypedListCtrl* CDiaryActionPersonnelView::GetList() const
{
    return GetDlgItem<CTypedListCtrl>(IDC_LIST);
}

void CDiaryActionPersonnelView::OnInitialUpdate()
{
    if (CKybApp* app = CKybApp::instance()) {
        if (CMDIChildWnd* frame = GetParentFrame())
            frame->SetWindowText(app->GetPendingCaption());
        if (CDocument* doc = GetDocument())
            doc->SetTitle(app->GetPendingCaption());
        // The window starts on the user's own diary; the filter sheet can widen it to the others
        // he has access to.
        m_strUserFilter = app->GetUserInitials();
    }
    ResizeParentToFit(false);
    CTypedListCtrl* list = GetList();
    // The designed places are noted before any stretching. While m_designedList is empty,
    // resizeEvent leaves the controls alone, so a resize caused by ResizeParentToFit moves
    // nothing.
    m_designedList = list->geometry();
    for (int id : {IDC_PRINT, IDC_FILTER, IDC_REASSIGN, IDC_ADD, IDC_EDIT, IDC_DELETE, IDC_SELECT, IDC_EXIT})
        if (QWidget* button = GetDlgItem(id))
            m_designedButtons.insert(id, button->pos());
    list->SetColumns(QStringLiteral("#75#Action Date,#75#Action Time,#100#Action,#75#Actioned By,#130#Employee,#50#Open,Notes,"));
    connect(list, &CTypedListCtrl::commandRequested, this, [this](int id) { RouteCommand(id); });
    list->header()->setSectionsClickable(true);
    connect(list->header(), &QHeaderView::sectionClicked, this, &CDiaryActionPersonnelView::OnColumnClick);
    m_nEmpFilter = TakeDiaryEmployee();
    // Six days on makes seven counting today: opened on 1 March, the list reaches to 7 March. The
    // filters must be in place before FillList below.
    m_strEndDate = QDate::currentDate().addDays(6).toString(QStringLiteral("yyyy-MM-dd"));
    CBaseView::OnInitialUpdate();
    FillList();
}

void CDiaryActionPersonnelView::resizeEvent(QResizeEvent* event)
{
    CBaseView::resizeEvent(event);
    QWidget* list = GetList();
    QWidget* exit = GetDlgItem(IDC_EXIT);
    if (!list || !exit || m_designedList.isEmpty())
        return;
    // The form's own size gives the margins the list keeps.
    const QSize form = sizeHint();
    // What the form has beyond the list is kept free: with a form 800 wide and a list 780 wide
    // that is 20, so at a window width of 1000 the list becomes 980. qMax stops it from shrinking
    // below its designed size.
    const int right = form.width() - m_designedList.width();
    const int bottom = form.height() - m_designedList.height();
    QRect area = m_designedList;
    area.setWidth(qMax(m_designedList.width(), width() - right));
    area.setHeight(qMax(m_designedList.height(), height() - bottom));
    list->setGeometry(area);
    // QRect::bottom() is the last pixel row inside the rectangle, hence the 1; the 9 is the gap
    // above the buttons.
    const int buttonsTop = area.bottom() + 1 + 9;
    // The buttons move right by as much as the list has widened, 200 in the example above, except
    // Print, which keeps its designed left position.
    const int shift = area.right() - m_designedList.right();
    for (auto it = m_designedButtons.cbegin(); it != m_designedButtons.cend(); ++it)
        if (QWidget* button = GetDlgItem(it.key()))
            button->move(it.key() == IDC_PRINT ? it.value().x() : it.value().x() + shift, buttonsTop);
}

CRecordset* CDiaryActionPersonnelView::OnGetRecordset()
{
    if (!m_pActionSet) {
        m_pActionSet = std::make_unique<CDiaryActionPersonnelSet>();
        OpenSet(QString(), m_pActionSet.get(), CRecordset::dynaset);
        m_pSet = m_pActionSet.get();
    }
    return m_pActionSet.get();
}

// Returns the table, the WHERE and the ORDER BY as one text for OpenSet. A condition that brings
// placeholders appends its values to values at the same step, so the two orders agree; a new
// condition must keep that pairing. The conditions are joined with AND, so the user filter picks
// within the diaries the access condition allows and cannot reach beyond them.
QString CDiaryActionPersonnelView::BuildFilterSQL(std::vector<QVariant>& values, const QDate& today) const
{
    QStringList conditions;
    const QString column = QStringLiteral("[Action_Diary_Personnel].");
    if (const QString access = DiaryAccessCondition(values); !access.isEmpty())
        conditions << access;
    if (IsSet(m_strUserFilter)) {
        conditions << column + QStringLiteral("[UserID] = ?");
        values.emplace_back(m_strUserFilter);
    }
    if (IsSet(m_strActionFilter)) {
        conditions << column + QStringLiteral("[ActionType] = ?");
        values.emplace_back(m_strActionFilter);
    }
    if (m_nEmpFilter != 0)
        conditions << column + QStringLiteral("[EmpID] = %1").arg(m_nEmpFilter);
    if (!m_bIncludeClosed)
        conditions << column + QStringLiteral("[Status] = FALSE");
    // Dates come from the filter sheet's checked fields; anything else is no bound.
    QStringList range;
    // The text goes into the SQL as a date literal, and so only after it has parsed as yyyy-MM-dd.
    // Either bound may be missing.
    if (const QDate start = QDate::fromString(m_strStartDate, QStringLiteral("yyyy-MM-dd")); start.isValid())
        range << column + QStringLiteral("[ActionDate] >= #%1#").arg(m_strStartDate);
    if (const QDate end = QDate::fromString(m_strEndDate, QStringLiteral("yyyy-MM-dd")); end.isValid())
        range << column + QStringLiteral("[ActionDate] <= #%1#").arg(m_strEndDate);
    if (!range.isEmpty()) {
        QString dates = QLatin1Char('(') + range.join(QStringLiteral(" AND ")) + QLatin1Char(')');
        // Overdue actions are joined to the range with OR. With a range of 10 to 16 March and
        // today the 12th, an open action of 1 March is listed and a closed one of that day is not.
        // Without a range nothing is cut by date and the clause is not needed.
        if (m_bIncludeOverdue)
            dates = QStringLiteral("(%1 OR (%2[ActionDate] < #%3# AND %2[Status] = FALSE))")
                        .arg(dates, column, today.toString(QStringLiteral("yyyy-MM-dd")));
        conditions << dates;
    }
    QString sql = QStringLiteral("[Action_Diary_Personnel]");
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    const int sort = qBound(0, m_nSortColumn, 6);
    // ActionID settles ties, so that actions of the same date or user keep the same order from one
    // fill to the next.
    sql += QStringLiteral(" ORDER BY ") + column + QLatin1String(kSortFields[sort]) +
           (m_bAscending ? QStringLiteral(" ASC") : QStringLiteral(" DESC")) + QStringLiteral(", ") + column +
           QStringLiteral("[ActionID] ASC");
    return sql;
}

// Writes columns 1 to 6. The caller writes the date in column 0 itself, before this call, because
// a new row begins with it.
void CDiaryActionPersonnelView::SetRowCells(int row, const CDiaryActionPersonnelSet& set, bool withEmployee)
{
    CTypedListCtrl* list = GetList();
    list->SetTextCell(row, 1, set.m_ActionTime);
    list->SetTextCell(row, 2, set.m_ActionType);
    list->SetTextCell(row, 3, set.m_UserID);
    if (withEmployee)
        list->SetTextCell(row, 4, DiaryEmployeeText(set.m_EmpID));
    // The heading is Open while a true [Status] means closed, so the value is turned round.
    list->SetTextCell(row, 5, set.m_Status ? QStringLiteral("No") : QStringLiteral("Yes"));
    // Only the first line is shown: "Rang", a line break and "Left a message" give "Rang".
    list->SetTextCell(row, 6, set.m_Narrative.section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0));
}

void CDiaryActionPersonnelView::FillList()
{
    CWaitCursor wait;
    CTypedListCtrl* list = GetList();
    list->DeleteAllRows();
    m_rowIds.clear();
    m_rowEmployees.clear();
    {
        CTypedListCtrl::FillScope fill(list);
        CDiaryActionPersonnelSet set;
        // BuildFilterSQL puts its values straight into the set's parameters, so it must run before
        // OpenSet.
        const QString rows = BuildFilterSQL(set.m_params);
        if (OpenSet(rows, &set, CRecordset::snapshot, CRecordset::readOnly)) {
            QHash<long, QString> employees;
            // row counts the actions shown, not those read: a type that is not shown is skipped
            // without using a row, and kMaxRows limits the list's length.
            for (int row = 0; !set.IsEOF() && row < kMaxRows; set.MoveNext()) {
                if (!IsDiaryActionTypeShown(set.m_ActionType))
                    continue;
                list->SetTextCell(row, 0, set.m_ActionDate, CTypedListCtrl::kDate);
                SetRowCells(row, set, false);
                // An employee's text is looked up once per fill: 50 actions of one employee cost
                // one call to DiaryEmployeeText.
                if (!employees.contains(set.m_EmpID))
                    employees.insert(set.m_EmpID, DiaryEmployeeText(set.m_EmpID));
                list->SetTextCell(row, 4, employees.value(set.m_EmpID));
                m_rowIds << set.m_ActionID;
                m_rowEmployees << set.m_EmpID;
                ++row;
            }
        }
    }
    UpdateButtons();
}

void CDiaryActionPersonnelView::UpdateButtons()
{
    const bool rows = GetList()->GetRowCount() > 0;
    for (int id : {IDC_DELETE, IDC_EDIT, IDC_REASSIGN, IDC_SELECT})
        EnableDlgItem(id, rows);
}

QList<int> CDiaryActionPersonnelView::SelectedRows() const
{
    CTypedListCtrl* list = GetList();
    QList<int> rows;
    for (QTreeWidgetItem* item : list->selectedItems())
        rows << list->indexOfTopLevelItem(item);
    // Callers rely on ascending order: OnEdit takes the first, topmost row and OnDelete removes
    // from the end.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void CDiaryActionPersonnelView::OnColumnClick(int column)
{
    // A new column starts ascending; the same column again turns the order round. Clicking Action
    // twice sorts ascending, then descending. The comparison is with the last heading clicked in
    // any window, as g_lastColumnClicked is shared.
    m_bAscending = column != g_lastColumnClicked || !m_bAscending;
    m_nSortColumn = column;
    g_lastColumnClicked = column;
    FillList();
}

void CDiaryActionPersonnelView::OnAdd()
{
    CDiaryActionSheet sheet(QStringLiteral("Add Action"), this);
    sheet.SetMode(QStringLiteral("ADD"));
    if (!OpenSet(QString(), &sheet.m_set) || !sheet.RunAndSave())
        return;
    // The new action goes at the top, whatever the order; the list is not read again.
    CTypedListCtrl* list = GetList();
    list->SetTextCell(0, 0, sheet.m_set.m_ActionDate, CTypedListCtrl::kDate);
    SetRowCells(0, sheet.m_set, true);
    // Row 0 has been put in above the others, so both lists take the new action at the front to
    // stay in step.
    m_rowIds.prepend(sheet.m_set.m_ActionID);
    m_rowEmployees.prepend(sheet.m_set.m_EmpID);
    UpdateButtons();
}

void CDiaryActionPersonnelView::OnEdit()
{
    const QList<int> rows = SelectedRows();
    if (rows.isEmpty()) {
        AfxMessageBox(kPleaseSelect, MB_OK);
        return;
    }
    const int row = rows.first();
    CDiaryActionSheet sheet(QStringLiteral("Edit Action"), this);
    sheet.SetMode(QStringLiteral("EDIT"));
    std::vector<QVariant> values;
    const QString access = DiaryAccessCondition(values);
    // Counts the action under its id, its employee and the user's access as they are now. An empty
    // condition means ADMIN, who needs no count and gets 1. A negative result ends the edit; 0
    // means that the row is gone or out of reach.
    const long reachable =
        access.isEmpty() ? 1 : CountRows(QStringLiteral("[Action_Diary_Personnel] WHERE ") + RowCondition(row) +
                                             QStringLiteral(" AND ") + access,
                                         values);
    if (reachable < 0)
        return;
    if (reachable == 0 || !sheet.LoadAction(m_rowIds.value(row))) {
        // A refused read has been reported; an action another user deleted (or out of his
        // reach now) is said, and the list read again shows what is stored, his other
        // changes too.
        if (reachable == 0 || (sheet.m_set.IsOpen() && sheet.m_set.IsEOF())) {
            AfxMessageBox(kNoLongerAvailable, MB_OK | MB_ICONEXCLAMATION);
            FillList();
        }
        return;
    }
    const CAnotherUserNamedWatch watch;
    if (!sheet.RunAndSave()) {
        // Refused over another user's change: the list shows what is stored, not only this row.
        if (watch.Seen())
            FillList();
        return;
    }
    // RowCondition matches on the employee too: with the old one left here, the next delete or
    // reassign of this row would find nothing.
    m_rowEmployees[row] = sheet.m_set.m_EmpID;
    // kFirstColumnOfRow rewrites the date of the existing row; column 0, as used in OnAdd and
    // FillList, begins a new one.
    GetList()->SetTextCell(row, CTypedListCtrl::kFirstColumnOfRow, sheet.m_set.m_ActionDate, CTypedListCtrl::kDate);
    SetRowCells(row, sheet.m_set, false);
}

// The action as its row shows it, found by its id and its employee (none for a general
// action): action ids were once given again after a delete, and a write by the id alone
// found another user's newer action.
QString CDiaryActionPersonnelView::RowCondition(int row) const
{
    // Action 12 of employee 40 gives [ActionID] = 12 AND [empid] = 40. With employee 0, COALESCE
    // lets a stored NULL and a stored 0 both match.
    const long empid = m_rowEmployees.value(row);
    const QString column = QStringLiteral("[Action_Diary_Personnel].[empid]");
    return QStringLiteral("[Action_Diary_Personnel].[ActionID] = %1 AND ").arg(m_rowIds.value(row)) +
           (empid != 0 ? QStringLiteral("%1 = %2").arg(column).arg(empid) : QStringLiteral("COALESCE(%1, 0) = 0").arg(column));
}

// The statement over each row, in one transaction under the rows' employees' holds: all of
// them, or none when a row is no longer there as the list shows it (told) or the database
// refuses (shown).
bool CDiaryActionPersonnelView::WriteRows(const QList<int>& rows, const QString& statement,
                                          const std::vector<QVariant>& statementValues)
{
    // A deleted user writes nothing, and is told before the save begins.
    if (!SessionLogin::MayRunCommand())
        return false;
    // Set inside the transaction and told after it, so that no row is held while the message waits
    // to be read.
    bool gone = false;
    const bool saved = SaveInOneTransaction([&](CDatabase& db) {
        try {
            QList<long> employees;
            for (int row : rows)
                if (const long empid = m_rowEmployees.value(row); empid != 0 && !employees.contains(empid))
                    employees << empid;
            // A fixed order of holds: two saves over the same employees then wait for one another
            // in turn, where holds taken in opposite orders could deadlock. An employee is held
            // once, however many of his actions are selected.
            std::sort(employees.begin(), employees.end());
            // An action is kept past its employee: one gone is held all the same.
            for (long empid : employees)
                static_cast<void>(HoldEmployee(db, empid));
            // The user a reassign gives the actions, found under the hold.
            HoldCodesOfStatement(db, statement, statementValues);
            // Only the diaries the user may still write: one whose access was taken away is
            // refused as no longer there.
            std::vector<QVariant> values = statementValues;
            // The access values follow the statement's own, as the SET placeholder stands before
            // the WHERE. When AB reassigns to CD the values are CD, AB, AB; a delete by AB has AB,
            // AB.
            const QString access = DiaryAccessCondition(values);
            for (int row : rows) {
                OdbcStatement st(db);
                st.prepare(db.rewrite(statement + QStringLiteral(" WHERE ") + RowCondition(row) +
                                      (access.isEmpty() ? QString() : QStringLiteral(" AND ") + access)));
                st.bindParameters(values);
                st.execute();
                // No row touched means the action was deleted, moved to another employee or put
                // out of the user's reach. Returning false here gives up the rows already written
                // in this transaction as well.
                if (st.rowCount() < 1) {
                    gone = true;
                    return false;
                }
            }
            return true;
        } catch (const CDBException& e) {
            AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
    });
    if (gone)
        AfxMessageBox(kNoLongerAvailable, MB_OK | MB_ICONEXCLAMATION);
    return saved;
}

void CDiaryActionPersonnelView::OnDelete()
{
    if (SelectedRows().isEmpty()) {
        AfxMessageBox(kPleaseSelect, MB_OK);
        return;
    }
    if (AfxMessageBox(QStringLiteral("Are you sure you wish to delete the selected items?"),
                      MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    CWaitCursor wait;
    const QList<int> rows = SelectedRows();
    if (!WriteRows(rows, QStringLiteral("DELETE FROM [Action_Diary_Personnel]"))) {
        // What another user changed shows as stored.
        FillList();
        return;
    }
    // From the last row to the first, so that the indexes still to come stay right: with rows 2
    // and 5, removing 2 first would make the old 5 into 4.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        GetList()->DeleteRow(*row);
        m_rowIds.removeAt(*row);
        m_rowEmployees.removeAt(*row);
    }
    UpdateButtons();
}

void CDiaryActionPersonnelView::OnReassign()
{
    const QList<int> rows = SelectedRows();
    if (rows.isEmpty()) {
        AfxMessageBox(kPleaseSelect, MB_OK);
        return;
    }
    // Column 3 is Actioned By. With one row its user is shown and left out of the choice; an empty
    // text puts the dialog in its form for several.
    CReassignActionDlg dlg(rows.size() == 1 ? GetList()->GetCellText(rows.first(), 3) : QString(), this);
    if (dlg.DoModal() != IDOK)
        return;
    WriteRows(rows,
              QStringLiteral("UPDATE [Action_Diary_Personnel] SET [Action_Diary_Personnel].[UserID] = ?"),
              {dlg.m_strNewUser});
    // Read again whatever the result: after success a reassigned action may no longer fit the user
    // filter, and after a refusal the stored state is shown.
    FillList();
}

void CDiaryActionPersonnelView::OnSelectEmployees()
{
    const QList<int> rows = SelectedRows();
    if (rows.isEmpty()) {
        AfxMessageBox(kPleaseSelect, MB_OK);
        return;
    }
    bool toldUnlinked = false;
    int opened = 0;
    for (int row : rows) {
        if (opened >= kMaxRecordsOpened)
            break;
        const QString employee = GetList()->GetCellText(row, 4);
        if (employee.isEmpty()) {
            if (!toldUnlinked)
                AfxMessageBox(QStringLiteral("At least one of the selected actions is not linked to an employee."),
                              MB_OK | MB_ICONEXCLAMATION);
            toldUnlinked = true;
            continue;
        }
        // The cell begins with the employee's id: "40 - Name" gives 40.
        const long empid = employee.section(QStringLiteral(" - "), 0, 0).toLong();
        CEmpNameSet set;
        // The list may be older than the employee's deletion, so the record is looked up before
        // its window is opened. A failure skips this row and the loop goes on.
        if (!OpenSet(QStringLiteral("[Employee] WHERE [Employee].[empid] = %1").arg(empid), &set,
                     CRecordset::forwardOnly, CRecordset::readOnly))
            continue;
        if (set.IsEOF()) {
            AfxMessageBox(QStringLiteral("Employee %1 is no longer available. It may have been deleted by you or "
                                         "another user.")
                              .arg(empid),
                          MB_OK);
            continue;
        }
        OpenEmployeeRecord(empid, SystemActionPageCaption(GetList()->GetCellText(row, 2)));
        ++opened;
    }
}

// Cuts the notes into pieces of at most 67 characters, one for each printed line. A line break
// inside the window decides first, then the last space, then a hard cut at 67; a remainder under
// 67 characters without a break goes whole. Each branch moves at forward by one or more, so the
// loop ends. Empty notes give no pieces.
QStringList CDiaryActionPersonnelView::CutNotes(const QString& notes)
{
    QStringList pieces;
    int at = 0;
    while (at < notes.size()) {
        const QString window = notes.mid(at, kNoteWindow);
        const int lineBreak = window.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
        if (lineBreak >= 0) {
            pieces << window.left(lineBreak);
            // Steps over the break, and the lines below over a second break character, so that a
            // carriage return and line feed count as one break.
            at += lineBreak + 1;
            if (at < notes.size() && (notes.at(at) == QLatin1Char('\r') || notes.at(at) == QLatin1Char('\n')))
                ++at;
        } else if (notes.size() - at >= kNotePiece) {
            const int space = window.lastIndexOf(QLatin1Char(' '));
            if (space >= 0) {
                pieces << window.left(space);
                at += space + 1;
            } else {
                pieces << window.left(kNotePiece);
                at += kNotePiece;
            }
        } else {
            pieces << notes.mid(at);
            at = notes.size();
        }
    }
    return pieces;
}

QString CDiaryActionPersonnelView::CriteriaLines() const
{
    // Each criterion is one line ending in a line feed, and PrintDiary counts the line feeds to
    // place the first row. A criterion added here must keep to that.
    QString lines;
    if (IsSet(m_strActionFilter))
        lines += QStringLiteral("#S#Action Type: ") + CReportFile::SafeCell(m_strActionFilter) + QLatin1Char('\n');
    if (IsSet(m_strUserFilter))
        lines += QStringLiteral("#S#Actioned By: ") + CReportFile::SafeCell(m_strUserFilter) + QLatin1Char('\n');
    if (m_nEmpFilter != 0) {
        if (const QString employee = DiaryEmployeeText(m_nEmpFilter); !employee.isEmpty())
            lines += QStringLiteral("#S#Employee: ") + CReportFile::SafeCell(employee) + QLatin1Char('\n');
    }
    if (m_bIncludeClosed)
        lines += QStringLiteral("#S#Including Closed Actions\n");
    if (m_bIncludeOverdue)
        lines += QStringLiteral("#S#Including Overdue Actions\n");
    // An empty date means no bound on that side, and with both empty no date line is written.
    if (!m_strStartDate.isEmpty() && !m_strEndDate.isEmpty())
        lines += QStringLiteral("#S#Actions from %1 until %2\n").arg(DayMonthYear(m_strStartDate), DayMonthYear(m_strEndDate));
    else if (!m_strStartDate.isEmpty())
        lines += QStringLiteral("#S#Actions from %1\n").arg(DayMonthYear(m_strStartDate));
    else if (!m_strEndDate.isEmpty())
        lines += QStringLiteral("#S#Actions up to %1\n").arg(DayMonthYear(m_strEndDate));
    lines += QStringLiteral("#S#Listed in %1 %2 order\n")
                 .arg(m_bAscending ? QStringLiteral("ascending") : QStringLiteral("descending"),
                      QLatin1String(kSortTitles[qBound(0, m_nSortColumn, 6)]));
    return lines;
}

bool CDiaryActionPersonnelView::OnPreparePrinting(CPrintInfo* pInfo)
{
    pInfo->m_turn = QPageLayout::Landscape;
    return CBaseView::OnPreparePrinting(pInfo);
}

void CDiaryActionPersonnelView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    PrintDiary(pDC, pInfo);
    CBaseView::OnPrint(pDC, pInfo);
}

void CDiaryActionPersonnelView::PrintDiary(CDC* pDC, CPrintInfo* pInfo)
{
    if (!BeginReport(pDC, pInfo))
        return;
    CReportFile& file = GetReportFile();
    const QString titles = QStringLiteral("#T#") + CReportFile::SafeCell(GetOrganisationName()) +
                           QStringLiteral("\n#T#Veltro Personnel Action Diary\n\n");
    const QString columns =
        QStringLiteral("\n#C#Action Date,Action Time,Action                                              ,"
                       "Actioned By           ,Employee                                           ,Open,"
                       "Notes                                                                                      "
                       "                                ,\n");
    // Two title lines, the blank line after them, the blank line that opens columns, and the
    // heading line.
    const int titleBlock = 2 * m_nTitleHeight + 2 * m_nBodyHeight + m_nHeadingHeight;
    const QString criteria = CriteriaLines();
    WriteReportLine(titles + criteria + columns);
    if (!m_bExporting) {
        // Rows start below the titles and criteria: three criteria lines put them at titleBlock
        // plus four section heights. The restart text has the titles and headings without the
        // criteria, so its height is titleBlock alone.
        file.SetPosition(titleBlock + (criteria.count(QLatin1Char('\n')) + 1) * m_nSectionHeight);
        file.SetRestart(titles + columns, titleBlock);
    }
    CTypedListCtrl* list = GetList();
    for (int row = 0; row < list->GetRowCount(); ++row) {
        QStringList cells;
        // The six cells come from the list as shown; the notes are read from the database below,
        // because the list holds only their first line.
        for (int column = 0; column < 6; ++column)
            cells << CReportFile::Text(list->GetCellText(row, column));
        cells.first().prepend(QLatin1Char('~'));
        CDiaryActionPersonnelSet set;
        QString notes;
        // The condition's values are the only ones bound, since the id is written into the text. A
        // row that is gone or out of reach keeps its line, with empty notes.
        const QString access = DiaryAccessCondition(set.m_params);
        if (OpenSet(QStringLiteral("[Action_Diary_Personnel] WHERE [Action_Diary_Personnel].[ActionID] = %1")
                            .arg(m_rowIds.value(row)) +
                        (access.isEmpty() ? QString() : QStringLiteral(" AND ") + access),
                    &set, CRecordset::forwardOnly, CRecordset::readOnly) &&
            !set.IsEOF())
            notes = set.m_Narrative;
        const QStringList pieces = CutNotes(notes);
        // value(0) is empty when there are no pieces, so an action without notes still gets its
        // line.
        QStringList lines{CReportFile::Row(u"#L#", cells << CReportFile::Text(pieces.value(0)))};
        for (int piece = 1; piece < pieces.size(); ++piece)
            lines << CReportFile::Row(u"#L#", QStringList(6, QString()) << CReportFile::Text(pieces.at(piece)));
        for (const QString& line : lines) {
            if (m_bExporting)
                WriteReportLine(line);
            else
                file.WriteRow(line, m_nBodyHeight, 4, false);
        }
    }
    EndReport(pInfo);
}

void CDiaryActionPersonnelView::OnFilter()
{
    CDiaryActionPersonnelFilterSheet sheet(this);
    auto& criteria = sheet.m_mainPage;
    auto& dates = sheet.m_datePage;
    // The sheet works on copies: the window's filters go in here and come back after OK, so any
    // other way out changes nothing.
    criteria.SetUser(m_strUserFilter);
    criteria.SetAction(m_strActionFilter);
    criteria.m_nEmpID = m_nEmpFilter;
    criteria.m_bIncludeClosed = m_bIncludeClosed;
    criteria.m_bIncludeOverdue = m_bIncludeOverdue;
    dates.SetDateOption(m_nDateOption);
    dates.SetStartDate(m_strStartDate);
    dates.SetEndDate(m_strEndDate);
    dates.m_nDays = m_nDays;
    if (sheet.DoModal() != IDOK)
        return;
    // The combo boxes may return "<<ALL>>"; IsSet treats it, like an empty text, as no filter.
    m_strUserFilter = criteria.GetUser();
    m_strActionFilter = criteria.GetAction();
    m_nEmpFilter = criteria.m_nEmpID;
    m_bIncludeClosed = criteria.m_bIncludeClosed;
    m_bIncludeOverdue = criteria.m_bIncludeOverdue;
    m_nDateOption = dates.m_nDateOption;
    m_strStartDate = dates.GetStartDate();
    m_strEndDate = dates.GetEndDate();
    m_nDays = dates.m_nDays;
    FillList();
}
