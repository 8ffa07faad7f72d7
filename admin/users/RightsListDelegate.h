#pragma once

#include <QStyledItemDelegate>

// Lets the ticks of a check list step as the original platform's check list boxes do: a
// three-state item (Qt::ItemIsUserTristate) goes unticked, ticked, greyed and back to
// unticked; any other item only toggles between unticked and ticked. A click on the box or
// the Space key steps the current item. An item whose tick is locked (LockedRole true) is
// drawn disabled and keeps its tick, but stays selectable like any other row.
class CRightsListDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int LockedRole = Qt::UserRole + 1;

    static Qt::CheckState NextState(Qt::CheckState state, bool threeState);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
};
