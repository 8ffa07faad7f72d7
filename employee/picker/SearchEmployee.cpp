/*
 * Runs the picker's employee search and acts on the rows it finds. Commands from buttons, the
 * results list and the Enter key end in the handlers bound in the constructor; OnSearch has the
 * criteria sheet fill the list, and the other handlers read employee ids back from its first
 * column. Those ids go to the owning sheet, either through Choose or, for a wizard's pick list,
 * appended to m_empIds after a database check. The sheet pointer is set from outside and may be
 * null, so it is tested before use. The results pointer is null until the page's data exchange has
 * run.
 */
#include "SearchEmployee.h"

#include "EmpSelectSheet.h"
#include "EmpSelectView.h"
#include "EmpSet.h"
#include "EventFilterWithin.h"
#include "GrowWithWindow.h"
#include "KybApp.h"
#include "MDIChildWnd.h"
#include "MDIFrameWnd.h"
#include "MessageBox.h"
#include "StandardExchange.h"
#include "TotalSets.h"
#include "TypedListCtrl.h"
#include "UpdateWizardEmpListPage.h"
#include "UserAccess.h"
#include "UserEvent.h"
#include "WaitCursor.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>

namespace {

constexpr int kFocusEmployeeId = 106;
const QString kResultsTitle = QStringLiteral("Se&arch Results:");

// The buttons that Enter presses when they have the focus.
constexpr int kEnterButtons[] = {CSearchEmployee::IDC_SELECT, CSearchEmployee::IDC_CLOSE,
                                 CSearchEmployee::IDC_PRINT,  CSearchEmployee::IDC_EXPORT,
                                 CSearchEmployee::IDC_ADD,    CSearchEmployee::IDC_ADD_ALL,
                                 CSearchEmployee::IDC_CLEAR_ALL};

// The rows the user selected, in list order.
QList<int> SelectedRows(const CTypedListCtrl* list)
{
    // Walking the list from the top gives list order whatever order the user clicked in, which
    // matters to OnSelect, where only the first rows count.
    QList<int> rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->isSelected())
            rows << i;
    }
    return rows;
}

} // namespace

// Shared by every search page, while the sort direction it is compared with belongs to each page's
// own criteria sheet. It starts at 0, so a first click on the ID column already counts as a
// repeated click and turns the direction round.
int CSearchEmployee::s_nLastClickedColumn = 0;

CSearchEmployee::CSearchEmployee() : CPropertyPage(IDD), m_pCriteria(new CSearchSheetEmployee(this))
{
    OnCommand(IDC_SEARCH, &CSearchEmployee::OnSearch);
    OnCommand(IDC_SELECT, &CSearchEmployee::OnSelect);
    // This id belongs to the results list, not to a button: the list's commandRequested signal and
    // Enter in eventFilter both route it here.
    OnCommand(CTypedListCtrl::kEditCommand, &CSearchEmployee::OnResultChosen);
    OnCommand(IDC_CLOSE, &CSearchEmployee::OnClose);
    OnCommand(IDC_ADD, &CSearchEmployee::OnAdd);
    OnCommand(IDC_ADD_ALL, &CSearchEmployee::OnAddAll);
    OnCommand(IDC_CLEAR_ALL, &CSearchEmployee::OnClearAll);
    OnCommand(IDC_PRINT, &CUpdateWizardEmpListPage::OnPrintButton);
    OnCommand(IDC_EXPORT, &CUpdateWizardEmpListPage::OnExportButton);
}

CSearchEmployee::~CSearchEmployee() = default;

void CSearchEmployee::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_RESULTS, m_pResults);
}

bool CSearchEmployee::IsPickList() const
{
    // Without a sheet the page behaves as an ordinary search, not as a pick list.
    return m_pSheet && m_pSheet->m_bUpdateWizard;
}

bool CSearchEmployee::OnInitDialog()
{
    const bool result = CPropertyPage::OnInitDialog();
    if (m_pResults) {
        m_pResults->SetColumns(QStringLiteral("ID   ,Surname     ,Other Names,Department,Location,"));
        m_pResults->setSelectionMode(QAbstractItemView::ExtendedSelection);
        m_pResults->header()->setSectionsClickable(true);
        connect(m_pResults->header(), &QHeaderView::sectionClicked, this, &CSearchEmployee::OnColumnClick);
        // The list's own commands join the page's command map, so a handler bound in the
        // constructor serves them as it serves a button.
        connect(m_pResults, &CTypedListCtrl::commandRequested, this, [this](int id) { RouteCommand(id); });
    }
    m_pCriteria->AddCriteriaPages();
    m_pCriteria->Create(this);
    m_pCriteria->move(1, 1);
    m_pCriteria->adjustSize();
    GrowWithWindow(*this, IDC_RESULTS);
    // A pick list swaps one pair of buttons for the other. OnSearch keeps to the same split when
    // it enables buttons again, so a change here has to be made there too.
    if (IsPickList()) {
        for (int id : {int(IDC_SELECT), int(IDC_CLOSE)}) {
            EnableDlgItem(id, false);
            ShowDlgItem(id, false);
        }
        for (int id : {int(IDC_ADD), int(IDC_ADD_ALL)}) {
            EnableDlgItem(id, true);
            ShowDlgItem(id, true);
        }
    }
    InstallEventFilterWithin(this, this);
    return result;
}

// Call this after OnInitDialog, which sets extended selection on the list and would undo an
// earlier call.
void CSearchEmployee::MakeSingleSelection()
{
    if (m_pResults)
        m_pResults->setSelectionMode(QAbstractItemView::SingleSelection);
    ShowDlgItem(IDC_PRINT, false);
    ShowDlgItem(IDC_EXPORT, false);
}

bool CSearchEmployee::OnSetActive()
{
    // The request is posted, not carried out here, so event() moves the focus once control is back
    // in the event loop and the page switch is over.
    PostUserMessage(this, kFocusEmployeeId);
    if (m_pSheet) {
        m_pSheet->m_nActivePage = m_pSheet->GetPageIndex(this);
        m_pSheet->m_nReportMode = 2;
        if (IsPickList())
            UpdateSheetTitleAndButtons(m_pSheet);
    }
    return CPropertyPage::OnSetActive();
}

bool CSearchEmployee::OnQueryCancel()
{
    if (m_pSheet)
        m_pSheet->PostCloseWindow();
    return CPropertyPage::OnQueryCancel();
}

bool CSearchEmployee::OnWizardFinish()
{
    // Finishing closes the sheet the same way as cancelling; the base class is asked to finish
    // only when the cancel query agrees.
    return OnQueryCancel() && CPropertyPage::OnWizardFinish();
}

bool CSearchEmployee::event(QEvent* e)
{
    // Focus goes to the employee id box when the active child window shows the employee selector,
    // or when the sheet is modal or a pick list. Otherwise the focus stays where the user has it,
    // since the message arrives late and another window may be in use. The message is consumed in
    // both cases.
    if (e->type() == CUserEvent::TypeOf(kFocusEmployeeId)) {
        CSearchEmployeeMainPage& main = m_pCriteria->m_mainPage;
        const CKybApp* app = CKybApp::instance();
        const CMDIChildWnd* active = app && app->m_pMainWnd ? app->m_pMainWnd->MDIGetActive() : nullptr;
        const bool selector = active && dynamic_cast<CEmpSelectView*>(active->GetActiveView());
        if (main.IsCreated() && (selector || (m_pSheet && (m_pSheet->m_bModal || IsPickList())))) {
            if (QWidget* id = main.GetDlgItem(1142))
                id->setFocus(Qt::OtherFocusReason);
        }
        return true;
    }
    return CPropertyPage::event(e);
}

bool CSearchEmployee::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::KeyPress || !IsCreated() || !isVisible())
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    auto* key = static_cast<QKeyEvent*>(e);
    // Enter on the number pad carries KeypadModifier, so that one is masked out; Enter with Shift,
    // Ctrl or Alt passes through. isAncestorOf is true only within one window, so Enter in a
    // combo's open drop-down list, a window of its own, still picks the entry.
    if (!widget || !isAncestorOf(widget) || (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        key->modifiers() & ~Qt::KeypadModifier)
        return false;
    // Enter presses the focused button of the page, in the results acts on the chosen rows as
    // a double-click does, and anywhere else runs the search.
    if (m_pResults && (widget == m_pResults || m_pResults->isAncestorOf(widget))) {
        RouteCommand(CTypedListCtrl::kEditCommand);
        return true;
    }
    for (int id : kEnterButtons) {
        if (GetDlgItem(id) == widget) {
            RouteCommand(id);
            return true;
        }
    }
    // Any other push button of the page handles the key by itself. Buttons inside the criteria
    // sheet do not: Enter there runs the search.
    if (qobject_cast<QPushButton*>(widget) && !m_pCriteria->isAncestorOf(widget))
        return false;
    RouteCommand(IDC_SEARCH);
    return true;
}

void CSearchEmployee::OnSearch()
{
    CWaitCursor wait;
    const int acting[] = {IDC_SELECT, IDC_ADD, IDC_ADD_ALL};
    const int others[] = {IDC_SEARCH, IDC_PRINT, IDC_EXPORT, IDC_CLEAR_ALL};
    // These buttons stay disabled until the search returns, so neither a second search nor an
    // action on a half-filled list can be started from them.
    for (int id : others)
        EnableDlgItem(id, false);
    for (int id : acting)
        EnableDlgItem(id, false);
    ShowDlgItem(1211, true);
    // A search its check refused leaves the list as it was: its results keep the heading of
    // the criteria that found them.
    if (m_pCriteria->Search(m_pResults))
        m_lastCriteria = m_pCriteria->Criteria();
    ShowCut(m_pCriteria->WasCut());
    ShowDlgItem(1211, false);
    for (int id : others)
        EnableDlgItem(id, true);
    // Only the buttons of the current mode come back; enabling all of the acting ones would wake
    // those that OnInitDialog turned off.
    if (IsPickList()) {
        EnableDlgItem(IDC_ADD, true);
        EnableDlgItem(IDC_ADD_ALL, true);
    } else {
        EnableDlgItem(IDC_SELECT, true);
    }
}

void CSearchEmployee::ShowCut(bool cut)
{
    // The list holds the first matches only: the window says so rather than keep quiet.
    if (auto* group = GetDlgItem<QGroupBox>(IDC_RESULTS_GROUP))
        group->setTitle(cut ? QStringLiteral("Se&arch Results (only the first %1 matches are listed):")
                                  .arg(CSearchSheetEmployee::kMaxRows)
                            : kResultsTitle);
}

void CSearchEmployee::OnSelect()
{
    if (IsPickList() || !m_pResults)
        return;
    const QList<int> rows = SelectedRows(m_pResults);
    if (rows.isEmpty()) {
        AfxMessageBox(QStringLiteral("Please select a line."), MB_OK);
        return;
    }
    // At most ten rows are tried: with 14 selected, the first ten in list order. A true answer
    // from Choose ends the loop early, leaving the remaining rows alone.
    for (int row : rows.mid(0, kMaxSelected)) {
        if (m_pSheet && m_pSheet->Choose(m_pResults->GetCellText(row, 0).toLong(), true))
            return;
    }
}

void CSearchEmployee::OnResultChosen()
{
    if (IsPickList())
        OnAdd();
    else
        OnSelect();
}

void CSearchEmployee::AddRows(const QList<int>& rows)
{
    if (!m_pSheet || !m_pResults)
        return;
    // An employee listed already is not added twice.
    QSet<qint32> taken(m_pSheet->m_empIds.cbegin(), m_pSheet->m_empIds.cend());
    QList<qint32> chosen;
    QStringList ids;
    for (int row : rows) {
        const qint32 empid = m_pResults->GetCellText(row, 0).toInt();
        if (taken.contains(empid))
            continue;
        taken.insert(empid);
        chosen << empid;
        ids << QString::number(empid);
    }
    // Leaving here also keeps the IN list below from being empty, which SQL does not accept.
    if (chosen.isEmpty())
        return;
    // Two statements say which of them are still there and which the user may take: a read
    // of each in turn kept the window waiting seconds when a whole list was selected. Each
    // refused employee is still named, in the order chosen. Those the user may take are read
    // first: one another user deletes between the two reads is then found gone, and said to
    // be, rather than taken for one out of the user's reach.
    const QString listed = ids.join(QLatin1Char(','));
    // Both values go into one arg call, which fills the two places in a single pass; chained calls
    // would also replace any %1 or %2 found inside the inserted condition.
    const auto read = [&](const QString& condition, QSet<qint32>& found) {
        CLongTotalSet set;
        if (!OpenSet(QStringLiteral("SELECT [empid] AS [Total] FROM [Employee] WHERE [empid] IN (%1)%2")
                         .arg(listed, condition),
                     &set, CRecordset::forwardOnly, CRecordset::readOnly))
            return false;
        for (; !set.IsEOF(); set.MoveNext())
            found.insert(qint32(set.m_Total));
        return true;
    };
    QSet<qint32> present;
    QSet<qint32> visible;
    // If either read fails nothing is added, as a missing id could then no longer be told from a
    // deleted or restricted employee.
    if (!read(QStringLiteral(" AND (%1)").arg(UserAccessFilter()), visible) || !read(QString(), present))
        return;
    // Looping over chosen, not over the sets, keeps the order of the list, since a QSet has none.
    for (qint32 empid : chosen) {
        if (!present.contains(empid)) {
            AfxMessageBox(QStringLiteral("Employee %1 is no longer available. It may have been deleted by you or "
                                         "another user.")
                              .arg(empid),
                          MB_OK);
        } else if (visible.contains(empid)) {
            m_pSheet->m_empIds.append(empid);
            m_pSheet->SetChoiceHeld(true);
        } else {
            AfxMessageBox(RestrictedEmployeeMessage(empid), MB_OK);
        }
    }
}

void CSearchEmployee::OnAdd()
{
    const QList<int> rows = m_pResults ? SelectedRows(m_pResults) : QList<int>();
    if (rows.isEmpty()) {
        AfxMessageBox(QStringLiteral("Please select a line."), MB_OK);
        return;
    }
    CWaitCursor wait;
    AddRows(rows);
}

void CSearchEmployee::OnAddAll()
{
    if (!m_pSheet || !m_pResults)
        return;
    CWaitCursor wait;
    // Ids are filtered as in AddRows, but from every row of the list, selected or not.
    QSet<qint32> taken(m_pSheet->m_empIds.cbegin(), m_pSheet->m_empIds.cend());
    QList<qint32> listed;
    QStringList ids;
    for (int row = 0; row < m_pResults->GetRowCount(); ++row) {
        const qint32 empid = m_pResults->GetCellText(row, 0).toInt();
        if (taken.contains(empid))
            continue;
        taken.insert(empid);
        listed << empid;
        ids << QString::number(empid);
    }
    if (listed.isEmpty())
        return;
    // One statement says which of them are still there and the user's to take (the access
    // rule in SQL, UserAccessFilter): a read of each in turn kept the window waiting seconds
    // over a full list. The others are left out quietly, as Add All always has.
    CLongTotalSet visible;
    if (!OpenSet(QStringLiteral("SELECT [empid] AS [Total] FROM [Employee] WHERE [empid] IN (%1) AND (%2)")
                     .arg(ids.join(QLatin1Char(',')), UserAccessFilter()),
                 &visible, CRecordset::forwardOnly, CRecordset::readOnly))
        return;
    QSet<qint32> found;
    for (; !visible.IsEOF(); visible.MoveNext())
        found.insert(qint32(visible.m_Total));
    // The employees are appended in list order, whatever order the database returned them in.
    for (qint32 empid : listed) {
        if (found.contains(empid)) {
            m_pSheet->m_empIds.append(empid);
            m_pSheet->SetChoiceHeld(true);
        }
    }
}

void CSearchEmployee::OnColumnClick(int column)
{
    // A new column starts ascending and a repeated click reverses it. With 0 stored, clicking
    // column 2 gives ascending, clicking it again descending, a third time ascending. The stored
    // column must be updated after this line, or every click would look like a repeat.
    m_pCriteria->m_bAscending = column != s_nLastClickedColumn || !m_pCriteria->m_bAscending;
    m_pCriteria->m_nSortColumn = column;
    s_nLastClickedColumn = column;
    // The sort is done by searching again. Queuing it lets the header finish its own click
    // handling before the list is refilled.
    QMetaObject::invokeMethod(this, [this] { RouteCommand(IDC_SEARCH); }, Qt::QueuedConnection);
}

void CSearchEmployee::OnClearAll()
{
    // The stored criteria go together with the rows, so a report printed afterwards does not name
    // criteria for an empty list.
    m_lastCriteria = EmployeeSearchCriteria();
    m_pCriteria->ClearCriteria();
    if (m_pResults)
        m_pResults->DeleteAllRows();
    ShowCut(false);
}

void CSearchEmployee::OnClose()
{
    if (m_pSheet)
        m_pSheet->OnCloseButton();
}
