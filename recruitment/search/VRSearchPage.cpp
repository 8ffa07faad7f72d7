/*
 * Runs the common part of a search page: read the criteria, fill the result list, open the chosen
 * row. Buttons, header clicks and the Enter key end in the same command handlers, while the
 * derived page supplies Search, SortCodeOf and Open. Search hands its rows back through AddRow,
 * which works only while Fill has the list set. The first cell of a row is its key, used to open
 * it and to find it again after a refresh.
 */
#include "VRSearchPage.h"

#include "EventFilterWithin.h"
#include "MessageBox.h"
#include "OnCloseButton.h"
#include "Resources.h"
#include "TypedListCtrl.h"
#include "View.h"
#include "WaitCursor.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>

CVRSearchPage::CVRSearchPage(int templateId, const QString& columns, int busyFromRow, int& lastClicked)
    : CPropertyPage(templateId), m_columns(columns), m_nBusyFromRow(busyFromRow), m_nLastClicked(lastClicked)
{
    OnCommand(IDC_SEARCH, &CVRSearchPage::OnSearch);
    OnCommand(IDC_SELECT, &CVRSearchPage::OnSelect);
    OnCommand(IDC_DOUBLE_CLICK, &CVRSearchPage::OnSelect);
    OnCommand(IDC_CLOSE, &CVRSearchPage::OnClose);
}

CTypedListCtrl* CVRSearchPage::GetResults() const
{
    return GetDlgItem<CTypedListCtrl>(IDC_RESULTS);
}

bool CVRSearchPage::OnInitDialog()
{
    const bool result = CPropertyPage::OnInitDialog();
    if (CTypedListCtrl* list = GetResults()) {
        list->SetColumns(m_columns);
        list->header()->setSectionsClickable(true);
        connect(list->header(), &QHeaderView::sectionClicked, this, &CVRSearchPage::OnColumnClick);
        connect(list, &CTypedListCtrl::commandRequested, this, [this](int id) { RouteCommand(id); });
    }
    InstallEventFilterWithin(this, this);
    return result;
}

void CVRSearchPage::OnSearch()
{
    // UpdateData brings the typed criteria into the members that Search reads. Fill returns false
    // without a list, so the pointer below needs no test.
    if (!UpdateData(true) || !Fill())
        return;
    CTypedListCtrl* list = GetResults();
    if (list->GetRowCount() > 0)
        list->SelectRow(0);
    // A unique hit opens at once; the search stays open behind it.
    if (list->GetRowCount() == 1)
        QMetaObject::invokeMethod(
            this, [this] { RouteCommand(IDC_SELECT); }, Qt::QueuedConnection);
}

// Repeats an earlier search without exchanging the criteria, so text typed since is not picked up.
// The selected key is taken before Fill clears the rows; if it is gone afterwards, the first row
// is selected.
void CVRSearchPage::Refresh()
{
    CTypedListCtrl* list = GetResults();
    if (!m_bSearched || !list)
        return;
    const int selected = list->GetSelectedRow();
    const QString key = selected >= 0 ? list->GetCellText(selected, 0) : QString();
    if (!Fill())
        return;
    for (int row = 0; row < list->GetRowCount(); ++row)
        if (list->GetCellText(row, 0) == key) {
            list->SelectRow(row, CTypedListCtrl::Focus::Keep);
            return;
        }
    if (list->GetRowCount() > 0)
        list->SelectRow(0, CTypedListCtrl::Focus::Keep);
}

bool CVRSearchPage::Fill()
{
    CTypedListCtrl* list = GetResults();
    if (!list)
        return false;
    CWaitCursor wait;
    EnableDlgItem(IDC_SEARCH, false);
    EnableDlgItem(IDC_SELECT, false);
    list->DeleteAllRows();
    m_nRows = 0;
    // AddRow drops its cells unless this is set, so it is set before Search and cleared after it.
    m_pFilling = list;
    {
        CTypedListCtrl::FillScope fill(list);
        Search();
    }
    m_pFilling = nullptr;
    m_bSearched = true;
    EnableDlgItem(IDC_SEARCH, true);
    EnableDlgItem(IDC_SELECT, list->GetRowCount() > 0);
    ShowDlgItem(IDC_ANIMATION, false);
    return true;
}

// The count is tested before it grows: with a start row of 3 the animation appears as the fourth
// row arrives, and a search of three rows does not show it.
void CVRSearchPage::AddRow(const QStringList& cells)
{
    if (!m_pFilling)
        return;
    // Only a longer search shows that it is working.
    if (m_nRows == m_nBusyFromRow)
        ShowDlgItem(IDC_ANIMATION, true);
    for (int column = 0; column < cells.size(); ++column)
        m_pFilling->SetTextCell(m_nRows, column, cells[column]);
    ++m_nRows;
}

void CVRSearchPage::OnSelect()
{
    const CTypedListCtrl* list = GetResults();
    const int row = list ? list->GetSelectedRow() : -1;
    if (row < 0) {
        AfxMessageBox(LoadResString(197), MB_OK);
        return;
    }
    CWaitCursor wait;
    Open(list->GetCellText(row, 0));
}

void CVRSearchPage::OnClose()
{
    // The page closes the window of the view that hosts its sheet.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* view = dynamic_cast<CView*>(w)) {
            OnCloseButton(view);
            return;
        }
}

void CVRSearchPage::OnColumnClick(int column)
{
    // A new column starts ascending and the same one again flips the order: after column 1, clicks
    // on 2, 2 and 1 give ascending, descending, ascending. The test needs the previous column, so
    // m_nLastClicked changes only afterwards.
    m_bAscending = column != m_nLastClicked || !m_bAscending;
    m_nSortCode = SortCodeOf(column);
    m_nLastClicked = column;
    QMetaObject::invokeMethod(
        this, [this] { RouteCommand(IDC_SEARCH); }, Qt::QueuedConnection);
}

void CVRSearchPage::MakeDefault(int id)
{
    for (int button : {int(IDC_SEARCH), int(IDC_SELECT), int(IDC_CLOSE)})
        if (auto* push = GetDlgItem<QPushButton>(button))
            push->setDefault(button == id);
}

// Enter acts by focus: in the results or on Select it opens the row, on Close it closes, elsewhere
// it searches.
bool CVRSearchPage::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !IsCreated())
        return false;
    const bool onSelect = widget == GetDlgItem(IDC_SELECT) || widget == GetResults() ||
                          (GetResults() && GetResults()->isAncestorOf(widget));
    const bool onClose = widget == GetDlgItem(IDC_CLOSE);
    if (event->type() == QEvent::FocusIn) {
        MakeDefault(onClose ? IDC_CLOSE : widget == GetDlgItem(IDC_SELECT) ? IDC_SELECT : IDC_SEARCH);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Enter on the keypad carries KeypadModifier, which is masked out so that it counts;
    // Ctrl+Enter or Shift+Enter passes through.
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        key->modifiers() & ~Qt::KeypadModifier)
        return false;
    RouteCommand(onSelect ? IDC_SELECT : onClose ? IDC_CLOSE : IDC_SEARCH);
    // Consumes the key, so the focused widget does not act on it as well.
    return true;
}
