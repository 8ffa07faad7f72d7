/*
 * Flattens a widget tree into newline-joined text and searches such text for an amount, reading
 * widgets and item models directly, so nothing has to be painted or visible first.
 */
#include "ShownText.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace {

void modelText(const QAbstractItemModel* model, const QModelIndex& parent, QStringList& out)
{
    for (int row = 0; row < model->rowCount(parent); ++row)
        for (int column = 0; column < model->columnCount(parent); ++column) {
            const QModelIndex index = model->index(row, column, parent);
            out << model->data(index, Qt::DisplayRole).toString();
            // Qt models by convention hang children on column 0, so each subtree is walked once;
            // its text comes before the row's remaining cells.
            if (column == 0 && model->hasChildren(index))
                modelText(model, index, out);
        }
}

void widgetText(const QWidget* w, QStringList& out)
{
    if (const auto* label = qobject_cast<const QLabel*>(w))
        out << label->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        out << button->text();
    else if (const auto* edit = qobject_cast<const QLineEdit*>(w))
        out << edit->text();
    else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w))
        out << plain->toPlainText();
    else if (const auto* rich = qobject_cast<const QTextEdit*>(w))
        out << rich->toPlainText();
    else if (const auto* group = qobject_cast<const QGroupBox*>(w))
        out << group->title();
    if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
        // Added apart from the items, as an editable combo box can hold text that matches none of
        // them.
        out << combo->currentText();
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
    } else if (const auto* view = qobject_cast<const QAbstractItemView*>(w); view && view->model()) {
        // Starts at the view's root index, so model rows outside the branch it displays stay out.
        modelText(view->model(), view->rootIndex(), out);
    }
}

} // namespace

QString ShownText(const QWidget* window)
{
    QStringList out;
    if (!window)
        return {};
    // findChildren returns descendants at every depth but not the window itself.
    widgetText(window, out);
    for (const QWidget* w : window->findChildren<QWidget*>())
        widgetText(w, out);
    out.removeAll(QString());
    return out.join(QLatin1Char('\n'));
}

// Pennies are cut off, not rounded: 24000.75 is sought as "24000" and "24,000", and the substring
// match still finds "24000.75" or "24,000.75".
bool HoldsAmount(const QString& text, double amount)
{
    const QString plain = QString::number(qint64(amount));
    const QString grouped = QLocale(QLocale::English).toString(qint64(amount));
    return text.contains(plain) || text.contains(grouped);
}
