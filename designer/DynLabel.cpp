/*
 * Creates the static text from the record and sets a dropped label's starting caption and size.
 */
#include "DynLabel.h"

#include <QLabel>

QWidget* CDynLabel::MakeWindow(QWidget* parent, bool)
{
    auto* label = new QLabel(m_rec.caption, parent);
    label->setWordWrap(false);
    // Keeps captions that look like markup from being rendered.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceWindow(label, m_rec.bottom - m_rec.top);
    return label;
}

void CDynLabel::DropAt(int x, int y)
{
    m_rec.caption = QStringLiteral("Label");
    SetDropRect(x, y, 30, 15);
}
