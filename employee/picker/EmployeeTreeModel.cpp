/*
 * Serves the employee tree without an object for each item. m_rows keeps the employees in order of
 * arrival, m_letters the letter slots in use under each name branch, and m_order the row numbers
 * of each letter's employees in key order. An index's internal id gives its level: 0 for a branch,
 * kLetterId plus branch for a letter, kEmployeeId plus branch * kSlots + slot for an employee
 * under a letter, kIdBranchEmployee for one listed by id. Start comes before AddRows; between
 * resets m_rows only grows at its end, so the row numbers in m_order stay true.
 */
#include "EmployeeTreeModel.h"

#include <algorithm>

namespace {

// "A" to "Z" for a name's upper-cased first letter, "!" for anything else; its slot 0 to 26.
int LetterSlot(const QString& name)
{
    // "smith" gives S and slot 19, which LetterText turns back into "S". An empty name or an
    // accented first letter gives slot 0.
    const QChar c = name.isEmpty() ? QChar() : name.at(0).toUpper();
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z') ? c.unicode() - 'A' + 1 : 0;
}

QString LetterText(int slot)
{
    return slot == 0 ? QStringLiteral("!") : QString(QChar(u'A' + slot - 1));
}

// The text a key holds after its separator.
QString ShownText(const QString& key)
{
    // A key of n characters of text is 2n + 1 long: for "Lee" the size is 7, and the text starts
    // at 7 / 2 + 1 = 4.
    return key.mid(key.size() / 2 + 1);
}

} // namespace

QString CEmployeeTreeModel::Key(const QString& text)
{
    const qsizetype length = text.size();
    // The layout is folded text, a null character, then the text as written. Plain comparison of
    // keys thus ignores case first, puts "Lee" before "Leeds" because the null sorts lowest, and
    // lets the original case settle ties. Folding goes character by character, so both halves have
    // the same length, which ShownText relies on.
    QString key(2 * length + 1, Qt::Uninitialized);
    QChar* out = key.data();
    const QChar* in = text.constData();
    for (qsizetype i = 0; i < length; ++i)
        out[i] = in[i].toCaseFolded();
    out[length] = QChar(0);
    std::copy(in, in + length, out + length + 1);
    return key;
}

void CEmployeeTreeModel::Start()
{
    beginResetModel();
    // From here on the branches are shown, even while they are empty; before it AddRows ignores
    // its rows.
    m_started = true;
    m_rows.clear();
    m_letters = {};
    m_order = {};
    endResetModel();
}

const QString& CEmployeeTreeModel::KeyOf(int branch, std::uint32_t row) const
{
    return branch == 0 ? m_rows[row].surnameKey : m_rows[row].forenameKey;
}

QModelIndex CEmployeeTreeModel::LetterIndex(int branch, int slot) const
{
    const std::vector<int>& letters = m_letters[size_t(branch)];
    // The slots are kept ascending, so a slot's position is its row: with slots 0, 3 and 19 in
    // use, slot 19 is row 2.
    const auto at = std::lower_bound(letters.begin(), letters.end(), slot);
    return createIndex(int(at - letters.begin()), 0, kLetterId + quintptr(branch));
}

void CEmployeeTreeModel::AddRows(const QList<EmployeeTreeRow>& rows)
{
    if (!m_started || rows.isEmpty())
        return;
    const auto first = std::uint32_t(m_rows.size());
    // The id branch shows m_rows as it stands, so newcomers go at its end: 5 rows after 3 take
    // rows 3 to 7. They have to be stored before the letters are handled, since merging reads
    // their keys from m_rows.
    beginInsertRows(BranchIndex(kNameBranches), int(first), int(first) + int(rows.size()) - 1);
    m_rows.insert(m_rows.end(), rows.begin(), rows.end());
    endInsertRows();

    std::array<std::array<std::vector<std::uint32_t>, kSlots>, kNameBranches> arriving;
    for (std::uint32_t row = first; row < m_rows.size(); ++row) {
        arriving[0][size_t(LetterSlot(m_rows[row].surname))].push_back(row);
        arriving[1][size_t(LetterSlot(m_rows[row].forename))].push_back(row);
    }
    // A letter that is new comes in whole, in its place among the others.
    QList<QPersistentModelIndex> grown;
    for (int branch = 0; branch < kNameBranches; ++branch) {
        std::vector<int>& letters = m_letters[size_t(branch)];
        for (int slot = 0; slot < kSlots; ++slot) {
            std::vector<std::uint32_t>& rowsOfSlot = arriving[size_t(branch)][size_t(slot)];
            if (rowsOfSlot.empty())
                continue;
            const auto at = std::lower_bound(letters.begin(), letters.end(), slot);
            // A letter already shown is only noted here; its newcomers are merged in the second
            // pass.
            if (at != letters.end() && *at == slot) {
                grown << LetterIndex(branch, slot);
                continue;
            }
            const int place = int(at - letters.begin());
            beginInsertRows(BranchIndex(branch), place, place);
            letters.insert(at, slot);
            // Merged before the insertion is announced as done, so the view finds the letter with
            // its employees in it.
            MergeIntoLetter(branch, slot, rowsOfSlot);
            // Emptied so that the second pass does not merge these rows again.
            rowsOfSlot.clear();
            endInsertRows();
        }
    }
    if (grown.isEmpty())
        return;
    // The letters that grew take their newcomers in one change each batch, rather than an
    // insertion each: a large company sends thousands of names a batch.
    emit layoutAboutToBeChanged(grown, QAbstractItemModel::VerticalSortHint);
    // Each letter's newcomers turn into their places in it, as it was.
    for (int branch = 0; branch < kNameBranches; ++branch)
        for (int slot = 0; slot < kSlots; ++slot)
            if (!arriving[size_t(branch)][size_t(slot)].empty())
                MergeIntoLetter(branch, slot, arriving[size_t(branch)][size_t(slot)]);
    // Every item held (the chosen one, a selection, an open one) follows its employee: one
    // that was at row i has as many newcomers before it as arrived at a place up to i.
    const QModelIndexList held = persistentIndexList();
    for (const QModelIndex& index : held) {
        const quintptr id = index.internalId();
        // Branches and letters keep their rows in this step, and the id branch only grew at its
        // end, so employees under letters alone can move.
        if (id < kEmployeeId || id >= kIdBranchEmployee)
            continue;
        const std::vector<std::uint32_t>& at = arriving[(id - kEmployeeId) / kSlots][(id - kEmployeeId) % kSlots];
        // The merge left the places in ascending order. With places 2, 2 and 5, the item at row 2
        // has two newcomers before it and moves to row 4; the one at row 5 moves to row 8.
        const auto before = std::upper_bound(at.begin(), at.end(), std::uint32_t(index.row())) - at.begin();
        if (before > 0)
            changePersistentIndex(index, createIndex(index.row() + int(before), 0, id));
    }
    emit layoutChanged(grown, QAbstractItemModel::VerticalSortHint);
}

void CEmployeeTreeModel::MergeIntoLetter(int branch, int slot, std::vector<std::uint32_t>& arriving)
{
    // Sorted first, the newcomers each find their place by a search of the letter; the
    // letter is then copied once around them. On return arriving holds those places, in
    // the letter as it was: a newcomer goes after its equals there.
    std::vector<std::uint32_t>& order = m_order[size_t(branch)][size_t(slot)];
    const auto before = [&](std::uint32_t a, std::uint32_t b) { return KeyOf(branch, a) < KeyOf(branch, b); };
    // A stable sort keeps newcomers with equal keys in order of arrival.
    std::stable_sort(arriving.begin(), arriving.end(), before);
    std::vector<std::uint32_t> merged;
    merged.reserve(order.size() + arriving.size());
    auto from = order.begin();
    for (std::uint32_t& row : arriving) {
        // The newcomers are sorted, so each search can begin where the last one ended. Merging b
        // and c into a, c, e finds places 1 and 2 and gives a, b, c, c, e.
        const auto place = std::upper_bound(from, order.end(), row, before);
        merged.insert(merged.end(), from, place);
        merged.push_back(row);
        from = place;
        // Overwritten only once the row number has been copied into merged. The place counts from
        // the old letter, which stays untouched until the swap.
        row = std::uint32_t(place - order.begin());
    }
    merged.insert(merged.end(), from, order.end());
    order.swap(merged);
}

QModelIndex CEmployeeTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    // Rows outside rowCount are refused here, so the lookups below stay within their lists.
    if (!hasIndex(row, column, parent))
        return {};
    if (!parent.isValid())
        return createIndex(row, 0, quintptr(0));
    const quintptr id = parent.internalId();
    if (id == 0)
        return createIndex(row, 0, parent.row() < kNameBranches ? kLetterId + quintptr(parent.row()) : kIdBranchEmployee);
    if (id < kEmployeeId) {
        const int branch = int(id - kLetterId);
        const int slot = m_letters[size_t(branch)][size_t(parent.row())];
        // The id holds the slot and not the letter's row, so it stays right when another letter is
        // inserted before this one.
        return createIndex(row, 0, kEmployeeId + quintptr(branch * kSlots + slot));
    }
    return {};
}

QModelIndex CEmployeeTreeModel::parent(const QModelIndex& child) const
{
    if (!child.isValid())
        return {};
    const quintptr id = child.internalId();
    if (id == 0)
        return {};
    if (id < kEmployeeId)
        return BranchIndex(int(id - kLetterId));
    // Tested before the division below, which holds only for ids made of branch and slot.
    if (id == kIdBranchEmployee)
        return BranchIndex(kNameBranches);
    return LetterIndex(int((id - kEmployeeId) / kSlots), int((id - kEmployeeId) % kSlots));
}

int CEmployeeTreeModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return m_started ? kNameBranches + 1 : 0;
    if (parent.column() != 0)
        return 0;
    const quintptr id = parent.internalId();
    if (id == 0)
        return parent.row() < kNameBranches ? int(m_letters[size_t(parent.row())].size()) : int(m_rows.size());
    if (id < kEmployeeId) {
        const size_t branch = id - kLetterId;
        // The parent's row is a position among the letters in use; m_letters turns it into the
        // slot that m_order is indexed by.
        return int(m_order[branch][size_t(m_letters[branch][size_t(parent.row())])].size());
    }
    return 0;
}

int CEmployeeTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant CEmployeeTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::UserRole))
        return {};
    const quintptr id = index.internalId();
    const size_t row = size_t(index.row());
    // Branches and letters answer 0 as their employee id, which the page's OnSelect takes as
    // nothing chosen.
    if (id == 0) {
        static const QString branches[] = {QStringLiteral("Surname"), QStringLiteral("Forename"),
                                           QStringLiteral("Employee ID")};
        return role == Qt::UserRole ? QVariant(qlonglong(0)) : QVariant(branches[row]);
    }
    if (id < kEmployeeId)
        return role == Qt::UserRole ? QVariant(qlonglong(0)) : QVariant(LetterText(m_letters[id - kLetterId][row]));
    // Here the item's row is the row in m_rows itself.
    if (id == kIdBranchEmployee)
        return role == Qt::UserRole ? QVariant(qlonglong(m_rows[row].empid)) : QVariant(m_rows[row].idText);
    const size_t branch = (id - kEmployeeId) / kSlots;
    // Under a letter the item's row is a place in the sorted order, which gives the row in m_rows.
    const EmployeeTreeRow& employee = m_rows[m_order[branch][(id - kEmployeeId) % kSlots][row]];
    if (role == Qt::UserRole)
        return qlonglong(employee.empid);
    return ShownText(branch == 0 ? employee.surnameKey : employee.forenameKey);
}
