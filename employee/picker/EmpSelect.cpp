/*
 * Runs the picker's tree page: it starts the background fill, feeds the arriving batches to the
 * model and passes the chosen employee to the sheet. StartFill hands the fill three handlers;
 * prepare runs on the fill's thread, while AddRows and FillEnded are reached through this window's
 * event queue. The application's search running event is shared by the pickers, so m_bFilling, set
 * by a successful start and cleared by FillEnded, tells whether the running fill is this page's
 * own.
 */
#include "EmpSelect.h"

#include "EmpSelectSheet.h"
#include "GrowWithWindow.h"
#include "KybApp.h"
#include "MessageBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QStringBuilder>
#include <QTreeView>

#include <utility>

namespace {

const QString kLeftMark = QStringLiteral(" - [LEFT]");

} // namespace

CEmpSelect::CEmpSelect() : CPropertyPage(IDD)
{
    OnCommand(IDC_STOP, &CEmpSelect::OnStop);
    OnCommand(IDC_REFRESH, &CEmpSelect::OnRefresh);
    OnCommand(IDC_CLOSE, &CEmpSelect::OnClose);
    OnCommand(IDC_SELECT, &CEmpSelect::OnSelect);
}

CEmpSelect::~CEmpSelect()
{
    // The thread posts to this page as its receiver, so it is joined while the page is still
    // whole. Left to m_fill's own destructor, that would happen after m_model has gone.
    m_fill.Abandon();
}

QTreeView* CEmpSelect::GetTree() const
{
    return GetDlgItem<QTreeView>(IDC_TREE);
}

// Each text is made in one piece: a large company makes three for each employee.
QString CEmpSelect::SurnameText(const EmployeeTreeRow& row)
{
    // Surname Smith, forename Ann, other names May and left set give "Smith, Ann May - [LEFT]".
    // Without other names the space after the forename stays.
    return row.surname % QLatin1String(", ") % row.forename % QLatin1Char(' ') % row.otherNames %
           (row.left ? kLeftMark : QString());
}

QString CEmpSelect::ForenameText(const EmployeeTreeRow& row)
{
    return row.forename % QLatin1Char(' ') % row.otherNames % QLatin1String(", ") % row.surname %
           (row.left ? kLeftMark : QString());
}

QString CEmpSelect::IdText(const EmployeeTreeRow& row)
{
    return QString::number(row.empid) % QLatin1String(" - ") % row.surname % QLatin1String(", ") % row.forename %
           QLatin1Char(' ') % row.otherNames % (row.left ? kLeftMark : QString());
}

bool CEmpSelect::OnInitDialog()
{
    const bool result = CPropertyPage::OnInitDialog();
    if (QTreeView* tree = GetTree()) {
        tree->setModel(&m_model);
        // OnSelect reads the tree's current item, not the signal's index, so the double click,
        // Enter and the Select button share one path.
        connect(tree, &QTreeView::doubleClicked, this, [this] { OnSelect(); });
        tree->installEventFilter(this);
    }
    if (auto* select = GetDlgItem<QPushButton>(IDC_SELECT))
        select->setDefault(true);
    GrowWithWindow(*this, IDC_TREE);
    return result;
}

bool CEmpSelect::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == GetTree() && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Returning true after this keeps the key from the tree and from the default button,
            // so one press chooses once.
            OnSelect();
            return true;
        }
    }
    return CPropertyPage::eventFilter(watched, e);
}

bool CEmpSelect::OnSetActive()
{
    if (m_pSheet)
        m_pSheet->m_nActivePage = m_pSheet->GetPageIndex(this);
    CKybApp* app = CKybApp::instance();
    // While another search runs the flag stays set, and the next activation tries again.
    if (m_bFirstActivation && app && !app->m_eventSearchRunning.IsSet()) {
        StartFill();
        m_bFirstActivation = false;
    }
    return CPropertyPage::OnSetActive();
}

bool CEmpSelect::StartFill()
{
    if (!GetTree())
        return false;
    CEmployeeTreeFill::Handlers handlers;
    // Called on the fill's thread for each row, so it captures nothing and uses static functions
    // alone.
    handlers.prepare = [](EmployeeTreeRow& row) {
        row.surnameKey = CEmployeeTreeModel::Key(SurnameText(row));
        row.forenameKey = CEmployeeTreeModel::Key(ForenameText(row));
        row.idText = IdText(row);
    };
    handlers.rows = [this](const QList<EmployeeTreeRow>& rows, int current, int left) {
        AddRows(rows, current, left);
    };
    handlers.finished = [this](int current, int left, bool close, const QString& error) {
        FillEnded(current, left, close, error);
    };
    // A refused start returns before the model is reset, so the tree keeps what it showed.
    if (!m_fill.Start(this, std::move(handlers)))
        return false;
    m_bFilling = true;
    EnableDlgItem(IDC_REFRESH, false);
    EnableDlgItem(IDC_STOP, true);
    // The thread is running by now, but its batches wait in this thread's event queue, so none can
    // reach AddRows before the model has been emptied here.
    m_model.Start();
    ShowCounters(0, 0);
    return true;
}

void CEmpSelect::AddRows(const QList<EmployeeTreeRow>& rows, int current, int left)
{
    m_model.AddRows(rows);
    ShowCounters(current, left);
}

void CEmpSelect::ShowCounters(int current, int left)
{
    SetDlgItemText(IDC_CURRENT, QStringLiteral("Current Employees: %1").arg(current));
    SetDlgItemText(IDC_LEFT, QStringLiteral("Employees Left: %1").arg(left));
}

void CEmpSelect::FillEnded(int current, int left, bool close, const QString& error)
{
    // Cleared before the message box, whose event loop may still deliver calls that test
    // IsFilling.
    m_bFilling = false;
    ShowCounters(current, left);
    EnableDlgItem(IDC_STOP, false);
    EnableDlgItem(IDC_REFRESH, true);
    if (!error.isEmpty())
        AfxMessageBox(error, MB_OK);
    // Last step of a close that OnCloseButton put off: the fill was told to stop and close, and
    // reports that here.
    if (close && m_pSheet)
        m_pSheet->CloseWindow();
}

void CEmpSelect::OnStop()
{
    // Another picker's fill is not this page's to stop.
    CKybApp* app = CKybApp::instance();
    if (m_bFilling && app && app->m_eventSearchRunning.IsSet())
        app->EndSearch();
    EnableDlgItem(IDC_STOP, false);
    // The thread may not have stopped yet. OnRefresh does nothing while the running event is set;
    // once it is clear, a new fill drops an old end report still in the queue, by its generation.
    EnableDlgItem(IDC_REFRESH, true);
}

void CEmpSelect::OnRefresh()
{
    CKybApp* app = CKybApp::instance();
    if (!app || app->m_eventSearchRunning.IsSet())
        return;
    if (StartFill()) {
        if (QTreeView* tree = GetTree())
            tree->setFocus(Qt::OtherFocusReason);
        if (auto* refresh = GetDlgItem<QPushButton>(IDC_REFRESH))
            refresh->setDefault(false);
    }
}

bool CEmpSelect::OnQueryCancel()
{
    // Escape here cancels the picker as on its other pages, rather than hide the sheet and
    // leave its window empty; a fill of this page holds an embedded picker until it stops.
    CKybApp* app = CKybApp::instance();
    if (m_pSheet && !m_pSheet->m_bModal && m_bFilling && app && app->m_eventSearchRunning.IsSet()) {
        // The cancel is refused for now; the window closes from FillEnded once the thread has
        // stopped.
        m_pSheet->OnCloseButton();
        return false;
    }
    // The close is queued, so the base class finishes its cancel first.
    if (m_pSheet)
        m_pSheet->PostCloseWindow();
    return CPropertyPage::OnQueryCancel();
}

void CEmpSelect::OnClose()
{
    if (m_pSheet)
        m_pSheet->OnCloseButton();
}

void CEmpSelect::OnSelect()
{
    const QTreeView* tree = GetTree();
    // Without a current item the data is empty and converts to 0. Branches and letters also answer
    // 0, so choosing one of them does nothing.
    const long empid = tree ? long(tree->currentIndex().data(Qt::UserRole).toLongLong()) : 0;
    if (empid == 0)
        return;
    if (m_pSheet)
        m_pSheet->Choose(empid, false);
}
