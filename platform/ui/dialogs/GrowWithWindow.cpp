/*
 * Keeps a control filling its window as the window is resized. GrowWithWindow attaches a helper
 * object to the control's parent; the helper notes where the direct children stand and recomputes
 * their places from those notes on each resize of the window. Since every layout starts from the
 * noted places, repeated resizing adds up no drift.
 */
#include "GrowWithWindow.h"

#include "DialogBuilder.h"
#include "Resources.h"
#include "TemplateWnd.h"

#include <QEvent>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <utility>

namespace {

class CGrowingControl : public QObject
{
public:
    // The current geometry is taken as the template's, so this must run before anything else moves
    // the controls; children added later are not followed.
    CGrowingControl(QWidget* window, QWidget* control, QSize templateSize)
        : QObject(window), m_window(window), m_control(control), m_templateSize(templateSize),
          m_base(control->geometry())
    {
        for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child != control)
                m_places.append({child, child->geometry()});
        window->installEventFilter(this);
        follow();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Resize)
            follow();
        return false;
    }

private:
    void follow()
    {
        if (!m_control)
            return;
        const int dx = qMax(0, m_window->width() - m_templateSize.width());
        const int dy = qMax(0, m_window->height() - m_templateSize.height());
        m_control->setGeometry(m_base.adjusted(0, 0, dx, dy));
        for (const auto& [child, base] : m_places) {
            if (!child)
                continue;
            QRect place = base;
            if (place.contains(m_base)) {
                place.adjust(0, 0, dx, dy); // the frame around the control
            } else {
                // QRect::right() is the last pixel inside: for a control at 10 that is 100 wide it
                // is 109, so a neighbour starting at 110 moves. One that is both right and below
                // moves both ways.
                if (place.left() > m_base.right())
                    place.translate(dx, 0);
                if (place.top() > m_base.bottom())
                    place.translate(0, dy);
            }
            child->setGeometry(place);
        }
    }

    QWidget* m_window;
    QPointer<QWidget> m_control;
    QSize m_templateSize;
    QRect m_base;
    QList<std::pair<QPointer<QWidget>, QRect>> m_places; // the other controls, where they began
};

} // namespace

void GrowWithWindow(CTemplateWnd& window, int controlId)
{
    QWidget* control = window.GetDlgItem(controlId);
    const DialogTemplate* dialog = window.GetTemplate();
    if (!control || !dialog || !control->parentWidget())
        return;
    // The parent window owns the object and deletes it.
    new CGrowingControl(control->parentWidget(), control, DialogClientSize(*dialog));
}
