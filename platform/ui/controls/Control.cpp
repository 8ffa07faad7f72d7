/*
 * Stores the id, style, nested mark and label target as dynamic properties, so that any widget can
 * carry them without a class of its own. FindControl walks the child tree by these ids and stops
 * at windows and at widgets marked by SetNestedWindow. The window text functions choose the
 * property to read or write by the widget's class, with the window title as the last resort.
 */
#include "Control.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace {

constexpr char idProperty[] = "ctrlId";
constexpr char styleProperty[] = "ctrlStyle";
constexpr char nestedProperty[] = "ctrlNestedWindow";
constexpr char labelForProperty[] = "ctrlLabelFor";

// Searches depth first in child order, so the first of several widgets with the same id wins. The
// parent itself is not tested, and id 0 matches the first widget that has no id.
QWidget* findIn(const QWidget* parent, int id)
{
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w)
            continue;
        // Tested before the nested check, so that a page can be found by its own id though its
        // controls cannot.
        if (ControlId(w) == id)
            return w;
        if (w->isWindow() || w->property(nestedProperty).toBool())
            continue;
        if (QWidget* found = findIn(w, id))
            return found;
    }
    return nullptr;
}

} // namespace

int ControlId(const QWidget* control)
{
    // A property never set reads as 0, the same answer as for null.
    return control ? control->property(idProperty).toInt() : 0;
}

void SetControlId(QWidget* control, int id)
{
    control->setProperty(idProperty, id);
}

const QWidget* LabelFor(const QWidget* label)
{
    // Held as a guarded pointer: the control may go before its label.
    return label ? qobject_cast<const QWidget*>(label->property(labelForProperty).value<QPointer<QObject>>().data())
                 : nullptr;
}

void SetLabelFor(QWidget* label, const QWidget* control)
{
    // The cast is needed because QPointer<QObject> holds a non-const object; LabelFor gives it
    // back as const.
    label->setProperty(labelForProperty, QVariant::fromValue(QPointer<QObject>(const_cast<QWidget*>(control))));
}

void SetNestedWindow(QWidget* window)
{
    window->setProperty(nestedProperty, true);
}

unsigned ControlStyle(const QWidget* control)
{
    return control ? control->property(styleProperty).toUInt() : 0;
}

void SetControlStyle(QWidget* control, unsigned style)
{
    control->setProperty(styleProperty, style);
}

QWidget* FindControl(const QWidget* host, int id)
{
    return host ? findIn(host, id) : nullptr;
}

QString GetWindowText(const QWidget* control)
{
    if (!control)
        return {};
    if (auto* e = qobject_cast<const QLineEdit*>(control))
        return e->text();
    // QPlainTextEdit does not derive from QTextEdit, so each needs its own test.
    if (auto* p = qobject_cast<const QPlainTextEdit*>(control))
        return p->toPlainText();
    if (auto* t = qobject_cast<const QTextEdit*>(control))
        return t->toPlainText();
    if (auto* c = qobject_cast<const QComboBox*>(control))
        return c->currentText();
    if (auto* b = qobject_cast<const QAbstractButton*>(control))
        return b->text();
    if (auto* l = qobject_cast<const QLabel*>(control))
        return l->text();
    if (auto* g = qobject_cast<const QGroupBox*>(control))
        return g->title();
    return control->windowTitle();
}

void SetWindowText(QWidget* control, const QString& text)
{
    if (!control)
        return;
    if (auto* e = qobject_cast<QLineEdit*>(control))
        e->setText(text);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(control))
        p->setPlainText(text);
    else if (auto* t = qobject_cast<QTextEdit*>(control))
        t->setPlainText(text);
    else if (auto* c = qobject_cast<QComboBox*>(control)) {
        // A fixed list can only select an item, compared without regard to case: with "Red" and
        // "Blue", "blue" selects index 1, while "Green" gives -1 and clears the selection.
        if (c->isEditable())
            c->setEditText(text);
        else
            c->setCurrentIndex(c->findText(text, Qt::MatchFixedString));
    } else if (auto* b = qobject_cast<QAbstractButton*>(control))
        b->setText(text);
    else if (auto* l = qobject_cast<QLabel*>(control))
        l->setText(text);
    else if (auto* g = qobject_cast<QGroupBox*>(control))
        g->setTitle(text);
    else
        control->setWindowTitle(text);
}
