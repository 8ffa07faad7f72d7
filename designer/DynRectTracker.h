#pragma once

#include <QRect>

class QPainter;
class QWidget;

// The frame round the selected designed control, with eight handles outside its rectangle
// and a hatched border. Dragging inside moves the rectangle (snapped to the grid when the
// grid showed as the control was selected), dragging a handle resizes it; the rectangle
// always stays inside the tracked window's client area.
class CDynRectTracker
{
public:
    enum Style : unsigned
    {
        kNone = 0,
        kHatchedBorder = 0x2,
        kResizeOutside = 0x40,
    };
    // Handles in the order of the original tracker; kMiddle is the inside.
    enum Handle : int
    {
        kHitNothing = -1,
        kTopLeft = 0,
        kTopRight = 1,
        kBottomRight = 2,
        kBottomLeft = 3,
        kTop = 4,
        kRight = 5,
        kBottom = 6,
        kLeft = 7,
        kMiddle = 8
    };
    static constexpr int kHandleSize = 6;

    CDynRectTracker() = default;
    CDynRectTracker(const QRect& rect, unsigned style, int gridX, int gridY, bool snap, QWidget* window);

    QRect m_rect;
    unsigned m_nStyle = kNone;

    bool IsShown() const { return m_nStyle != kNone; }
    void Hide() { m_nStyle = kNone; }
    // The rectangle with its handles and border.
    QRect GetTrueRect() const;
    int HitTest(const QPoint& point) const;
    // The cursor shape over a handle.
    static Qt::CursorShape CursorFor(int handle);
    void Draw(QPainter& painter) const;

    // The rectangle a drag of handle by delta from start gives, adjusted as tracking does.
    QRect Track(int handle, const QRect& start, const QPoint& delta) const;
    // Snaps a moved rectangle to the grid and keeps it inside the window.
    void AdjustRect(int handle, QRect& rect) const;

private:
    QRect handleRect(int handle) const;

    int m_gridX = 4;
    int m_gridY = 4;
    bool m_bSnap = false;
    QWidget* m_pWindow = nullptr;
};
