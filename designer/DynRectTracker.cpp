/*
 * Works out where the frame and its handles lie, which part a point hits, how the frame is painted
 * and what rectangle a drag gives. HitTest and Draw both take their handles from handleRect, so
 * what is painted is what can be grabbed. Nothing here changes m_rect after construction: Track
 * returns a new rectangle, which it passes through AdjustRect for the grid and the window's edges.
 */
#include "DynRectTracker.h"

#include <QBrush>
#include <QPainter>
#include <QWidget>

CDynRectTracker::CDynRectTracker(const QRect& rect, unsigned style, int gridX, int gridY, bool snap,
                                 QWidget* window)
    : m_rect(rect), m_nStyle(style), m_gridX(gridX), m_gridY(gridY), m_bSnap(snap), m_pWindow(window)
{
}

QRect CDynRectTracker::GetTrueRect() const
{
    return m_rect.adjusted(-kHandleSize, -kHandleSize, kHandleSize, kHandleSize);
}

QRect CDynRectTracker::handleRect(int handle) const
{
    // For left 10 and width 100 the three columns start at 4, 57 and 110. The last is left plus
    // width, not right(), which in QRect is one pixel less and would put the handle over the
    // rectangle.
    const QRect r = m_rect;
    const int s = kHandleSize;
    // Handles lie outside the rectangle; the side handles sit at the middle of their side.
    const int xs[3] = {r.left() - s, r.left() + (r.width() - s) / 2, r.left() + r.width()};
    const int ys[3] = {r.top() - s, r.top() + (r.height() - s) / 2, r.top() + r.height()};
    // Both tables are indexed by the handle number: kRight (5) gives column 2, row 1. There is no
    // range check, so only kTopLeft to kLeft may be passed, not kMiddle or kHitNothing.
    static const int column[8] = {0, 2, 2, 0, 1, 2, 1, 0};
    static const int row[8] = {0, 0, 2, 2, 0, 1, 2, 1};
    return QRect(xs[column[handle]], ys[row[handle]], s, s);
}

int CDynRectTracker::HitTest(const QPoint& point) const
{
    if (!IsShown())
        return kHitNothing;
    // Handles go first, because they lie within GetTrueRect and would otherwise count as the
    // inside. The border between two handles gives kMiddle, so it can be used to move the control
    // too.
    for (int h = kTopLeft; h <= kLeft; ++h)
        if (handleRect(h).contains(point))
            return h;
    return GetTrueRect().contains(point) ? kMiddle : kHitNothing;
}

Qt::CursorShape CDynRectTracker::CursorFor(int handle)
{
    switch (handle) {
    case kTopLeft:
    case kBottomRight:
        return Qt::SizeFDiagCursor;
    case kTopRight:
    case kBottomLeft:
        return Qt::SizeBDiagCursor;
    case kTop:
    case kBottom:
        return Qt::SizeVerCursor;
    case kLeft:
    case kRight:
        return Qt::SizeHorCursor;
    case kMiddle:
        return Qt::SizeAllCursor;
    default:
        return Qt::ArrowCursor;
    }
}

void CDynRectTracker::Draw(QPainter& painter) const
{
    if (!IsShown())
        return;
    painter.save();
    if (m_nStyle & kHatchedBorder) {
        const QBrush hatch(Qt::black, Qt::BDiagPattern);
        const QRect outer = GetTrueRect();
        // Cutting m_rect out leaves only the ring round it, so the hatch does not cover the
        // control.
        QRegion border(outer);
        border -= QRegion(m_rect);
        for (const QRect& part : border)
            painter.fillRect(part, hatch);
    }
    for (int h = kTopLeft; h <= kLeft; ++h)
        painter.fillRect(handleRect(h), Qt::black);
    painter.restore();
}

// The delta counts from the beginning of the drag, not from the last mouse position, and start
// stays the same throughout. The corner and edge setters leave the opposite side where it is; only
// kMiddle keeps the size.
QRect CDynRectTracker::Track(int handle, const QRect& start, const QPoint& delta) const
{
    QRect r = start;
    const int dx = delta.x();
    const int dy = delta.y();
    switch (handle) {
    case kMiddle:
        r.translate(dx, dy);
        break;
    case kTopLeft:
        r.setTopLeft(r.topLeft() + delta);
        break;
    case kTopRight:
        r.setTopRight(r.topRight() + delta);
        break;
    case kBottomRight:
        r.setBottomRight(r.bottomRight() + delta);
        break;
    case kBottomLeft:
        r.setBottomLeft(r.bottomLeft() + delta);
        break;
    case kTop:
        r.setTop(r.top() + dy);
        break;
    case kRight:
        r.setRight(r.right() + dx);
        break;
    case kBottom:
        r.setBottom(r.bottom() + dy);
        break;
    case kLeft:
        r.setLeft(r.left() + dx);
        break;
    default:
        return start;
    }
    AdjustRect(handle, r);
    // A resize never turns the rectangle inside out.
    return r.normalized().isEmpty() ? start : r.normalized();
}

void CDynRectTracker::AdjustRect(int handle, QRect& rect) const
{
    const bool moving = handle == kMiddle;
    if (m_bSnap && moving) {
        // Down to the grid line at or before the edge, also for negative coordinates.
        const auto snapped = [](int v, int grid) { return v - (((v % grid) + grid) % grid); };
        // With a grid of 4, 7 goes to 4 and -5 to -8. The move functions keep the size. Neither
        // grid step may be 0, as it is a divisor.
        rect.moveLeft(snapped(rect.left(), m_gridX));
        rect.moveTop(snapped(rect.top(), m_gridY));
    }
    if (!m_pWindow)
        return;
    const QRect client = m_pWindow->rect();
    // Corrects one overstepped side: a move shifts the whole rectangle back, a resize pulls in
    // that side alone.
    const auto keep = [moving, &rect](int edgeDelta, bool horizontal, bool leading) {
        if (edgeDelta == 0)
            return;
        if (moving)
            rect.translate(horizontal ? edgeDelta : 0, horizontal ? 0 : edgeDelta);
        else if (horizontal)
            leading ? rect.setLeft(rect.left() + edgeDelta) : rect.setRight(rect.right() + edgeDelta);
        else
            leading ? rect.setTop(rect.top() + edgeDelta) : rect.setBottom(rect.bottom() + edgeDelta);
    };
    // The order decides when a moved rectangle is larger than the client area: top is checked
    // after bottom and right after left, so it ends aligned to the top and right edges. This comes
    // after the snap, so a rectangle pushed back may lie off the grid.
    if (rect.bottom() > client.bottom())
        keep(client.bottom() - rect.bottom(), false, false);
    if (rect.top() < client.top())
        keep(client.top() - rect.top(), false, true);
    if (rect.left() < client.left())
        keep(client.left() - rect.left(), true, true);
    if (rect.right() > client.right())
        keep(client.right() - rect.right(), true, false);
}
