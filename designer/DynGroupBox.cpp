/*
 * Creates the titled frame from the record and gives a dropped one its starting caption and size.
 */
#include "DynGroupBox.h"

#include <QGroupBox>

QWidget* CDynGroupBox::MakeWindow(QWidget* parent, bool)
{
    auto* box = new QGroupBox(m_rec.caption, parent);
    PlaceWindow(box, m_rec.bottom - m_rec.top);
    return box;
}

void CDynGroupBox::DropAt(int x, int y)
{
    m_rec.caption = QStringLiteral("Label");
    SetDropRect(x, y, 110, 34);
}
