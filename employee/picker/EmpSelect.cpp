#include "EmpSelect.h"

#include "EmpSelectSheet.h"
#include "GrowWithWindow.h"
#include "KybApp.h"
#include "MessageBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>
#include <iterator>
#include <map>

namespace {

const QString kLeftMark = QStringLiteral(" - [LEFT]");

// "A" to "Z" for a name's upper-cased first letter, "!" for anything else; its slot 0 to 26.
int LetterSlot(const QString& name)
{
    const QChar c = name.isEmpty() ? QChar() : name.at(0).toUpper();
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z') ? c.unicode() - 'A' + 1 : 0;
}

QString LetterText(int slot)
{
    return slot == 0 ? QStringLiteral("!") : QString(QChar(u'A' + slot - 1));
}

bool SortsBefore(const QString& a, const QString& b)
{
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

// Inserts the child where its text keeps the parent's children sorted.
void InsertSorted(QTreeWidgetItem* parent, QTreeWidgetItem* child)
{
    const QString text = child->text(0);
    int low = 0;
    int high = parent->childCount();
    while (low < high) {
        const int mid = (low + high) / 2;
        if (SortsBefore(parent->child(mid)->text(0), text) || parent->child(mid)->text(0) == text)
            low = mid + 1;
        else
            high = mid;
    }
    parent->insertChild(low, child);
}

QTreeWidgetItem* EmployeeItem(const QString& text, long empid)
{
    auto* item = new QTreeWidgetItem(QStringList{text});
    item->setData(0, Qt::UserRole, qlonglong(empid));
    return item;
}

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
    m_fill.Abandon();
}

QTreeWidget* CEmpSelect::GetTree() const
{
    return GetDlgItem<QTreeWidget>(IDC_TREE);
}

QString CEmpSelect::SurnameText(const EmployeeTreeRow& row)
{
    return row.surname + QStringLiteral(", ") + row.forename + QLatin1Char(' ') + row.otherNames +
           (row.left ? kLeftMark : QString());
}

QString CEmpSelect::ForenameText(const EmployeeTreeRow& row)
{
    return row.forename + QLatin1Char(' ') + row.otherNames + QStringLiteral(", ") + row.surname +
           (row.left ? kLeftMark : QString());
}

QString CEmpSelect::IdText(const EmployeeTreeRow& row)
{
    return QString::number(row.empid) + QStringLiteral(" - ") + row.surname + QStringLiteral(", ") + row.forename +
           QLatin1Char(' ') + row.otherNames + (row.left ? kLeftMark : QString());
}

bool CEmpSelect::OnInitDialog()
{
    const bool result = CPropertyPage::OnInitDialog();
    if (QTreeWidget* tree = GetTree()) {
        connect(tree, &QTreeWidget::itemDoubleClicked, this, [this] { OnSelect(); });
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
    if (m_bFirstActivation && app && !app->m_eventSearchRunning.IsSet()) {
        StartFill();
        m_bFirstActivation = false;
    }
    return CPropertyPage::OnSetActive();
}

bool CEmpSelect::StartFill()
{
    QTreeWidget* tree = GetTree();
    if (!tree)
        return false;
    CEmployeeTreeFill::Handlers handlers;
    handlers.rows = [this](const QList<EmployeeTreeRow>& rows, int current, int left) {
        AddRows(rows, current, left);
    };
    handlers.finished = [this](int current, int left, bool close, const QString& error) {
        FillEnded(current, left, close, error);
    };
    if (!m_fill.Start(this, std::move(handlers)))
        return false;
    m_bFilling = true;
    EnableDlgItem(IDC_REFRESH, false);
    EnableDlgItem(IDC_STOP, true);
    tree->clear();
    m_letters = {};
    const QString roots[] = {QStringLiteral("Surname"), QStringLiteral("Forename"), QStringLiteral("Employee ID")};
    for (size_t i = 0; i < m_roots.size(); ++i) {
        m_roots[i] = new QTreeWidgetItem(tree, QStringList{roots[i]});
        m_roots[i]->setData(0, Qt::UserRole, qlonglong(0));
    }
    ShowCounters(0, 0);
    return true;
}

QTreeWidgetItem* CEmpSelect::LetterItem(int root, const QString& name)
{
    const int slot = LetterSlot(name);
    QTreeWidgetItem*& letter = m_letters[size_t(root)][size_t(slot)];
    if (!letter) {
        letter = new QTreeWidgetItem(QStringList{LetterText(slot)});
        letter->setData(0, Qt::UserRole, qlonglong(0));
        InsertSorted(m_roots[size_t(root)], letter);
    }
    return letter;
}

void CEmpSelect::AddRows(const QList<EmployeeTreeRow>& rows, int current, int left)
{
    QTreeWidget* tree = GetTree();
    if (!tree || !m_roots[0])
        return;
    QList<QTreeWidgetItem*> byId;
    byId.reserve(rows.size());
    // A batch joins each letter at once: inserting item by item costs the tree a signal and a
    // shift of the letter's children per employee, which made large fills slow.
    std::map<QTreeWidgetItem*, QList<QTreeWidgetItem*>> arriving;
    for (const EmployeeTreeRow& row : rows) {
        arriving[LetterItem(0, row.surname)].append(EmployeeItem(SurnameText(row), row.empid));
        arriving[LetterItem(1, row.forename)].append(EmployeeItem(ForenameText(row), row.empid));
        byId.append(EmployeeItem(IdText(row), row.empid));
    }
    const QTreeWidgetItem* chosen = tree->currentItem();
    for (auto& [letter, items] : arriving) {
        const auto before = [](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
            return SortsBefore(a->text(0), b->text(0));
        };
        // The letter the user stands in keeps its items in place, so the choice stays.
        if (chosen && chosen->parent() == letter) {
            for (QTreeWidgetItem* item : items)
                InsertSorted(letter, item);
            continue;
        }
        std::stable_sort(items.begin(), items.end(), before);
        const QList<QTreeWidgetItem*> present = letter->takeChildren();
        QList<QTreeWidgetItem*> merged;
        merged.reserve(present.size() + items.size());
        std::merge(present.begin(), present.end(), items.begin(), items.end(), std::back_inserter(merged), before);
        letter->addChildren(merged);
    }
    m_roots[2]->addChildren(byId);
    ShowCounters(current, left);
}

void CEmpSelect::ShowCounters(int current, int left)
{
    SetDlgItemText(IDC_CURRENT, QStringLiteral("Current Employees: %1").arg(current));
    SetDlgItemText(IDC_LEFT, QStringLiteral("Employees Left: %1").arg(left));
}

void CEmpSelect::FillEnded(int current, int left, bool close, const QString& error)
{
    m_bFilling = false;
    ShowCounters(current, left);
    EnableDlgItem(IDC_STOP, false);
    EnableDlgItem(IDC_REFRESH, true);
    if (!error.isEmpty())
        AfxMessageBox(error, MB_OK);
    if (close && m_pSheet)
        m_pSheet->CloseWindow();
}

void CEmpSelect::OnStop()
{
    // Another picker's fill is not this page's to stop.
    CKybApp* app = CKybApp::instance();
    if (m_bFilling && app && app->m_eventSearchRunning.IsSet())
        app->m_eventStopSearch.SetEvent();
    EnableDlgItem(IDC_STOP, false);
    EnableDlgItem(IDC_REFRESH, true);
}

void CEmpSelect::OnRefresh()
{
    CKybApp* app = CKybApp::instance();
    if (!app || app->m_eventSearchRunning.IsSet())
        return;
    if (StartFill()) {
        if (QTreeWidget* tree = GetTree())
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
        m_pSheet->OnCloseButton();
        return false;
    }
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
    QTreeWidget* tree = GetTree();
    QTreeWidgetItem* item = tree ? tree->currentItem() : nullptr;
    const long empid = item ? long(item->data(0, Qt::UserRole).toLongLong()) : 0;
    if (empid == 0)
        return;
    if (m_pSheet)
        m_pSheet->Choose(empid, false);
}
