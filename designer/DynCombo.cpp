/*
 * Builds a combo box from its record, dropped or loaded, and refills the list from the record's
 * items when its properties change.
 */
#include "DynCombo.h"

#include <QComboBox>

QWidget* CDynCombo::MakeWindow(QWidget* parent, bool dropped)
{
    auto* combo = new QComboBox(parent);
    combo->setEditable(false);
    // The closed control shows only its edit part; the stored height is the open list's.
    PlaceWindow(combo, qMin(m_rec.height, combo->sizeHint().height()));
    m_window = combo;
    if (!dropped)
        fill();
    return combo;
}

void CDynCombo::DropAt(int x, int y)
{
    SetDropRect(x, y, 110, 34);
    // SetDropRect leaves height alone, so the open list's is set here, before MakeWindow caps the
    // closed control by it.
    m_rec.height = 50;
}

void CDynCombo::ApplyProperties(QWidget*)
{
    if (!IsTemplateControl())
        fill();
}

void CDynCombo::MoveWindow(QWidget* host, const QRect& rect)
{
    if (QWidget* w = Window(host))
        w->setGeometry(rect.left(), rect.top(), rect.width(), w->height());
}

void CDynCombo::fill()
{
    auto* combo = qobject_cast<QComboBox*>(m_window);
    if (!combo)
        return;
    combo->clear();
    combo->addItems(DynControlRecord::SplitItems(m_rec.items));
}
