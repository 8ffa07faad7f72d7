#pragma once

#include "EmployeeTreeFill.h"

#include <QAbstractItemModel>

#include <array>
#include <cstdint>
#include <vector>

// The picker's tree of employees: three branches (surname, forename, id), the first two under
// the first letters of the name, "!" for a name that does not start with a letter. Each
// employee is held once, as the fill read it; a letter holds the places of its employees in
// their order, so a large company costs the tree no more than its rows. An employee's item
// answers its id as Qt::UserRole, a branch or a letter 0.
class CEmployeeTreeModel : public QAbstractItemModel
{
public:
    using QAbstractItemModel::QAbstractItemModel;

    // The key an employee's text sorts by under a letter, case aside first, then by case:
    // compared as plain text, the text folded to one case, a separator below every character,
    // then the text as it stands, which is what the tree shows.
    static QString Key(const QString& text);

    // The three branches, empty, for a new fill.
    void Start();
    // A batch of the fill: each employee goes under its letters in its order, and at the end
    // of the id branch. The items the user holds (chosen, open) stay where they were.
    void AddRows(const QList<EmployeeTreeRow>& rows);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    static constexpr int kNameBranches = 2;
    static constexpr int kSlots = 27;
    // An index's internal id: 0 a branch; kLetterId + branch a letter; kEmployeeId +
    // branch * kSlots + slot an employee under a letter, kIdBranchEmployee one under "Employee ID".
    static constexpr quintptr kLetterId = 1;
    static constexpr quintptr kEmployeeId = kLetterId + kNameBranches;
    static constexpr quintptr kIdBranchEmployee = kEmployeeId + kNameBranches * kSlots;

    const QString& KeyOf(int branch, std::uint32_t row) const;
    void MergeIntoLetter(int branch, int slot, std::vector<std::uint32_t>& arriving);
    QModelIndex BranchIndex(int branch) const { return createIndex(branch, 0, quintptr(0)); }
    QModelIndex LetterIndex(int branch, int slot) const;

    bool m_started = false;
    std::vector<EmployeeTreeRow> m_rows;
    // Per name branch: the slots of its letters, in order; per slot, its employees' places
    // in m_rows, in order.
    std::array<std::vector<int>, kNameBranches> m_letters;
    std::array<std::array<std::vector<std::uint32_t>, kSlots>, kNameBranches> m_order;
};
