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
#include <array>
#include <iterator>
#include <utility>
#include <vector>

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

// The order of a letter's employees: case aside first, then by case. The key, compared as
// plain text, gives that order: the text folded to one case, a separator below every
// character, then the text as it stands.
QString SortKey(const QString& text)
{
    QString key;
    key.reserve(2 * text.size() + 1);
    for (QChar c : text)
        key.append(c.toCaseFolded());
    key.append(QChar(0));
    key.append(text);
    return key;
}

QTreeWidgetItem* EmployeeItem(const QString& text, long empid)
{
    auto* item = new QTreeWidgetItem(QStringList{text});
    item->setData(0, Qt::UserRole, qlonglong(empid));
    return item;
}

// An employee's item under a letter, with the key of its place there.
class NameItem : public QTreeWidgetItem
{
public:
    NameItem(const QString& text, QString sortKey, long empid)
        : QTreeWidgetItem(QStringList{text}), key(std::move(sortKey))
    {
        setData(0, Qt::UserRole, qlonglong(empid));
    }
    const QString key;
};

const QString& KeyOf(const QTreeWidgetItem* item)
{
    return static_cast<const NameItem*>(item)->key;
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
    return QString::number(row.empid) + QStringLiteral(" - ") + row.surname + QStringLiteral(", ") +
           row.forename + QLatin1Char(' ') + row.otherNames + (row.left ? kLeftMark : QString());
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
    handlers.prepare = [](EmployeeTreeRow& row) {
        row.surnameText = SurnameText(row);
        row.forenameText = ForenameText(row);
        row.idText = IdText(row);
        row.surnameKey = SortKey(row.surnameText);
        row.forenameKey = SortKey(row.forenameText);
    };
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
    m_keys = {};
    const QString roots[] = {QStringLiteral("Surname"), QStringLiteral("Forename"),
                             QStringLiteral("Employee ID")};
    for (size_t i = 0; i < m_roots.size(); ++i) {
        m_roots[i] = new QTreeWidgetItem(tree, QStringList{roots[i]});
        m_roots[i]->setData(0, Qt::UserRole, qlonglong(0));
    }
    ShowCounters(0, 0);
    return true;
}

QTreeWidgetItem* CEmpSelect::LetterItem(int root, int slot)
{
    QTreeWidgetItem*& letter = m_letters[size_t(root)][size_t(slot)];
    if (!letter) {
        letter = new QTreeWidgetItem(QStringList{LetterText(slot)});
        letter->setData(0, Qt::UserRole, qlonglong(0));
        // "!" first, then the letters in order: after those of the slots before it.
        const auto& letters = m_letters[size_t(root)];
        m_roots[size_t(root)]->insertChild(
            int(std::count_if(letters.begin(), letters.begin() + slot,
                              [](const QTreeWidgetItem* item) { return item; })),
            letter);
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
    std::array<std::array<std::vector<QTreeWidgetItem*>, 27>, 2> arriving;
    for (const EmployeeTreeRow& row : rows) {
        const int surname = LetterSlot(row.surname);
        const int forename = LetterSlot(row.forename);
        LetterItem(0, surname);
        LetterItem(1, forename);
        arriving[0][size_t(surname)].push_back(new NameItem(row.surnameText, row.surnameKey, row.empid));
        arriving[1][size_t(forename)].push_back(new NameItem(row.forenameText, row.forenameKey, row.empid));
        byId.append(EmployeeItem(row.idText, row.empid));
    }
    for (int root = 0; root < 2; ++root)
        for (int slot = 0; slot < 27; ++slot)
            if (!arriving[size_t(root)][size_t(slot)].empty())
                MergeSorted(root, slot, arriving[size_t(root)][size_t(slot)]);
    m_roots[2]->addChildren(byId);
    ShowCounters(current, left);
}

void CEmpSelect::MergeSorted(int root, int slot, std::vector<QTreeWidgetItem*>& items)
{
    // Each run of arriving items that falls between the same two children goes in with one
    // insertion; the children already there stay where they are (the user's choice among them
    // too). A batch costs a search in the letter's keys per item, never a pass over the
    // letter: taking every child out and back for each batch made a large fill quadratic.
    QTreeWidgetItem* letter = m_letters[size_t(root)][size_t(slot)];
    std::vector<const QString*>& keys = m_keys[size_t(root)][size_t(slot)];
    std::stable_sort(items.begin(), items.end(),
                     [](const QTreeWidgetItem* a, const QTreeWidgetItem* b) { return KeyOf(a) < KeyOf(b); });
    const auto keyBefore = [](const QString& key, const QString* child) { return key < *child; };
    // From the last item back, so that the places found before the one inserted stay true.
    auto high = keys.end();
    size_t end = items.size();
    while (end > 0) {
        const auto place = std::upper_bound(keys.begin(), high, KeyOf(items[end - 1]), keyBefore);
        size_t begin = end - 1;
        while (begin > 0 && (place == keys.begin() || !(KeyOf(items[begin - 1]) < **(place - 1))))
            --begin;
        const int index = int(place - keys.begin());
        std::vector<const QString*> runKeys;
        runKeys.reserve(end - begin);
        for (size_t i = begin; i < end; ++i)
            runKeys.push_back(&KeyOf(items[i]));
        if (end - begin == 1)
            letter->insertChild(index, items[begin]);
        else
            letter->insertChildren(index, QList<QTreeWidgetItem*>(items.begin() + qsizetype(begin),
                                                                  items.begin() + qsizetype(end)));
        high = keys.insert(place, runKeys.begin(), runKeys.end());
        end = begin;
    }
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
