/*
 * Steps the tick of a checkable item on a left click in its box or a key press. editorEvent
 * filters the input, asks NextState for the following state and writes it to the model under
 * Qt::CheckStateRole. The delegate keeps no state of its own; the tick lives in the model.
 */
#include "RightsListDelegate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>

// The default branch takes the greyed state, so a two-state item that holds PartiallyChecked goes
// to Unchecked and only toggles from then on.
Qt::CheckState CRightsListDelegate::NextState(Qt::CheckState state, bool threeState)
{
    switch (state) {
    case Qt::Unchecked:
        return Qt::Checked;
    case Qt::Checked:
        return threeState ? Qt::PartiallyChecked : Qt::Unchecked;
    default:
        return Qt::Unchecked;
    }
}

void CRightsListDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    // Clearing the flag affects drawing; editorEvent refuses a locked item by its own LockedRole
    // test.
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.data(LockedRole).toBool())
        option->state &= ~QStyle::State_Enabled;
}

bool CRightsListDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                      const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const Qt::ItemFlags flags = model->flags(index);
    const QVariant state = index.data(Qt::CheckStateRole);
    if (!(flags & Qt::ItemIsUserCheckable) || !(flags & Qt::ItemIsEnabled) || !state.isValid() ||
        index.data(LockedRole).toBool())
        return false;

    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: {
        // The style needs the item's check data to place the box, so a copy of the view's option
        // is filled first.
        QStyleOptionViewItem item(option);
        initStyleOption(&item, index);
        const QWidget* widget = option.widget;
        const QStyle* style = widget ? widget->style() : QApplication::style();
        const QRect box = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &item, widget);
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !box.contains(mouse->position().toPoint()))
            return false;
        // Only the release steps the tick; the press still selects the row.
        if (event->type() != QEvent::MouseButtonRelease)
            return event->type() == QEvent::MouseButtonDblClick;
        // A double click brings two releases and so steps twice: an unticked three-state item ends
        // greyed, a two-state one ends as it began.
        break;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Space && key != Qt::Key_Select)
            return false;
        break;
    }
    default:
        return false;
    }
    const auto next = NextState(static_cast<Qt::CheckState>(state.toInt()), flags & Qt::ItemIsUserTristate);
    return model->setData(index, next, Qt::CheckStateRole);
}
