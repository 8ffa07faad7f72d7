#include "DynLabel.h"

#include <QLabel>

QWidget* CDynLabel::MakeWindow(QWidget* parent, bool)
{
    auto* label = new QLabel(m_rec.caption, parent);
    label->setWordWrap(false);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceWindow(label, m_rec.bottom - m_rec.top);
    return label;
}

void CDynLabel::DropAt(int x, int y)
{
    m_rec.caption = QStringLiteral("Label");
    m_rec.left = x;
    m_rec.top = y;
    m_rec.right = x + 30;
    m_rec.bottom = y + 15;
}
