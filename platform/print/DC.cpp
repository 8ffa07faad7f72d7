/*
 * Draws text, lines and rectangles given in logical units through a QPainter, or only measures
 * when there is just a device. The mapping mode sets the painter's scale, while the direction of y
 * is handled by negating each coordinate on its way to the painter. Font, alignment, position and
 * text colour are kept here as state that later calls use. Saved levels run in step with the
 * painter's own save stack, so the painter must not be left with unbalanced saves between SaveDC
 * and RestoreDC.
 */
#include "DC.h"

#include "Font.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <cmath>

namespace {

// Pixels of a device converted to logical units of a fixed-unit mode, and back.
int scaled(int value, double numerator, double denominator)
{
    // Rounds to the nearest unit, so a round trip may not be exact: at 600 dpi one pixel is 1.67
    // thousandths of an inch and becomes 2.
    return static_cast<int>(std::lround(value * numerator / denominator));
}

// Lines and frames are a device pixel wide, as a printer's default pen draws them. Only
// they use it: while a hairline is the painter's pen the PDF writer cannot set the page's
// scale once and writes it again around every text.
QPen hairline()
{
    return QPen(Qt::black, 0);
}

} // namespace

CDC::CDC(QPainter* painter) : m_painter(painter), m_device(painter->device())
{
    m_deviceTransform = painter->transform();
    // TextOut relies on this pen being black and sets none of its own for black text.
    m_painter->setPen(QPen(Qt::black));
}

CDC::CDC(QPaintDevice* device) : m_device(device) {}

CDC::~CDC()
{
    // The painter may have been ended already, and then there is nothing to restore. Otherwise
    // forgotten levels are undone first, since each restore brings back an older transform that
    // would replace the one set last.
    if (m_painter && m_painter->isActive()) {
        while (!m_saved.empty()) {
            m_saved.pop_back();
            m_painter->restore();
        }
        m_painter->setTransform(m_deviceTransform);
    }
}

// MM_TEXT has no fixed unit and gives 0, so callers must rule it out before dividing.
double CDC::unitsPerInch() const
{
    switch (m_mapMode) {
    case MM_LOMETRIC:
        return 254;
    case MM_HIMETRIC:
        return 2540;
    case MM_LOENGLISH:
        return 100;
    case MM_HIENGLISH:
        return 1000;
    case MM_TWIPS:
        return 1440;
    default:
        return 0;
    }
}

// A mode outside the known range falls back to MM_TEXT.
int CDC::SetMapMode(int mode)
{
    const int previous = m_mapMode;
    m_mapMode = mode >= MM_TEXT && mode <= MM_TWIPS ? mode : MM_TEXT;
    applyTransform();
    return previous;
}

void CDC::applyTransform()
{
    if (!m_painter)
        return;
    QTransform t = m_deviceTransform;
    if (m_mapMode != MM_TEXT) {
        const double units = unitsPerInch();
        // A point is scaled first and then placed by the device's transform. At 600 dpi MM_TWIPS
        // scales by 600 / 1440, so 1440 units cover 600 pixels. Starting from the stored transform
        // keeps repeated mode changes from piling up.
        t = QTransform::fromScale(m_device->logicalDpiX() / units, m_device->logicalDpiY() / units) * t;
    }
    m_painter->setTransform(t);
}

int CDC::GetDeviceCaps(int index) const
{
    if (!m_device)
        return 0;
    const auto* printer =
        m_device->devType() == QInternal::Printer ? static_cast<const QPrinter*>(m_device) : nullptr;
    switch (index) {
    case HORZRES:
        return m_device->width();
    case VERTRES:
        return m_device->height();
    case HORZSIZE:
        return m_device->widthMM();
    case VERTSIZE:
        return m_device->heightMM();
    case LOGPIXELSX:
        return m_device->logicalDpiX();
    case LOGPIXELSY:
        return m_device->logicalDpiY();
    case PHYSICALWIDTH:
        return printer ? qRound(printer->paperRect(QPrinter::DevicePixel).width()) : m_device->width();
    case PHYSICALHEIGHT:
        return printer ? qRound(printer->paperRect(QPrinter::DevicePixel).height()) : m_device->height();
    case PHYSICALOFFSETX:
        return printer ? qRound(printer->pageRect(QPrinter::DevicePixel).left()) : 0;
    case PHYSICALOFFSETY:
        return printer ? qRound(printer->pageRect(QPrinter::DevicePixel).top()) : 0;
    default:
        return 0;
    }
}

// Counts from the origin of the drawing and leaves the device's transform out. In MM_HIENGLISH at
// 600 dpi, (1000, -500) becomes (600, 300).
QPoint CDC::LPtoDP(QPoint point) const
{
    if (m_mapMode == MM_TEXT || !m_device)
        return point;
    const double units = unitsPerInch();
    return QPoint(scaled(point.x(), m_device->logicalDpiX(), units),
                  scaled(-point.y(), m_device->logicalDpiY(), units));
}

QPoint CDC::DPtoLP(QPoint point) const
{
    if (m_mapMode == MM_TEXT || !m_device)
        return point;
    const double units = unitsPerInch();
    return QPoint(scaled(point.x(), units, m_device->logicalDpiX()),
                  -scaled(point.y(), units, m_device->logicalDpiY()));
}

// The corners are converted one by one, so in a mode with y upward a top of -100 and a bottom of
// -300 become 60 and 180 at 600 dpi.
CRect CDC::LPtoDP(const CRect& rect) const
{
    const QPoint topLeft = LPtoDP(QPoint(rect.left, rect.top));
    const QPoint bottomRight = LPtoDP(QPoint(rect.right, rect.bottom));
    return {topLeft.x(), topLeft.y(), bottomRight.x(), bottomRight.y()};
}

CRect CDC::DPtoLP(const CRect& rect) const
{
    const QPoint topLeft = DPtoLP(QPoint(rect.left, rect.top));
    const QPoint bottomRight = DPtoLP(QPoint(rect.right, rect.bottom));
    return {topLeft.x(), topLeft.y(), bottomRight.x(), bottomRight.y()};
}

// The font is not owned: it must outlive its selection here and in any saved level. Selecting null
// leaves the painter's font as it was.
CFont* CDC::SelectObject(CFont* font)
{
    CFont* previous = m_font;
    m_font = font;
    // Setting a painter's font resolves it anew even when it is the same one.
    if (m_painter && font && font != previous)
        m_painter->setFont(font->GetQFont());
    return previous;
}

bool CDC::GetTextMetrics(TEXTMETRIC* metrics) const
{
    if (!m_font || !metrics)
        return false;
    *metrics = m_font->GetTextMetrics();
    return true;
}

QSize CDC::GetTextExtent(const QString& text) const
{
    // The size returned without a font is Qt's invalid one, -1 by -1, not zero.
    if (!m_font)
        return {};
    return QSize(m_font->GetTextWidth(text), m_font->GetTextMetrics().tmHeight);
}

unsigned CDC::SetTextAlign(unsigned align)
{
    const unsigned previous = m_textAlign;
    m_textAlign = align;
    return previous;
}

bool CDC::TextOut(int x, int y, const QString& text)
{
    if (!m_painter || !m_font)
        return false;
    const TEXTMETRIC& tm = m_font->GetTextMetrics();
    // TA_CENTER (6) contains the bit of TA_RIGHT (2), so it is tested first and as a whole. A text
    // 100 wide at x 300 starts at 250 when centred and at 200 when right-aligned.
    if ((m_textAlign & TA_CENTER) == TA_CENTER)
        x -= m_font->GetTextWidth(text) / 2;
    else if (m_textAlign & TA_RIGHT)
        x -= m_font->GetTextWidth(text);
    // The painter draws at the baseline; the reference point is the cell's top by default.
    QPointF baseline = toUser(x, y);
    // TA_BASELINE (24) likewise contains TA_BOTTOM (8). The offset needs no sign for the mode,
    // because toUser has already made y grow downward.
    if ((m_textAlign & TA_BASELINE) != TA_BASELINE)
        baseline.ry() += (m_textAlign & TA_BOTTOM) ? -tm.tmDescent : tm.tmAscent;
    if (m_textColor == Qt::black) {
        m_painter->drawText(baseline, text);
        return true;
    }
    const QPen pen = m_painter->pen();
    m_painter->setPen(m_textColor);
    m_painter->drawText(baseline, text);
    m_painter->setPen(pen);
    return true;
}

int CDC::DrawText(const QString& text, const CRect& rect, unsigned format)
{
    if (!m_painter || !m_font)
        return 0;
    const int width = m_font->GetTextWidth(text);
    const int height = m_font->GetTextMetrics().tmHeight;
    int x = rect.left;
    if (format & DT_RIGHT)
        x = rect.right - width;
    else if (format & DT_CENTER)
        x = rect.left + (rect.Width() - width) / 2;
    // Heights are taken as lengths, so a rectangle of either y direction works alike.
    const int sign = ySign();
    // With y upward, a top of -100, a bottom of -500 and a height of 200, DT_VCENTER gives -200:
    // the text reaches to -400, with 100 free on either side.
    int y = rect.top;
    if (format & DT_BOTTOM)
        y = rect.bottom - sign * height;
    else if (format & DT_VCENTER)
        y = rect.top + (rect.bottom - rect.top - sign * height) / 2;
    // The position is already that of the cell's top left corner, so the caller's alignment must
    // not shift it again. It is put back at the end.
    const unsigned align = SetTextAlign(TA_LEFT | TA_TOP);
    if (!(format & DT_NOCLIP)) {
        SaveDC();
        IntersectClipRect(rect);
    }
    TextOut(x, y, text);
    if (!(format & DT_NOCLIP))
        RestoreDC(-1);
    SetTextAlign(align);
    return height;
}

QPoint CDC::MoveTo(int x, int y)
{
    const QPoint previous = m_position;
    m_position = QPoint(x, y);
    return previous;
}

// Moves the current position to the end of the line, so that calls can be chained. Without a
// painter the position stays.
bool CDC::LineTo(int x, int y)
{
    if (!m_painter)
        return false;
    const QPen pen = m_painter->pen();
    m_painter->setPen(hairline());
    m_painter->drawLine(toUser(m_position.x(), m_position.y()), toUser(x, y));
    m_painter->setPen(pen);
    m_position = QPoint(x, y);
    return true;
}

bool CDC::Rectangle(const CRect& rect)
{
    if (!m_painter)
        return false;
    const QPointF a = toUser(rect.left, rect.top);
    const QPointF b = toUser(rect.right, rect.bottom);
    m_painter->save();
    m_painter->setPen(hairline());
    m_painter->setBrush(Qt::NoBrush);
    // Negating y may swap the corners, and normalizing gives a positive width and height in either
    // case.
    m_painter->drawRect(QRectF(a, b).normalized());
    m_painter->restore();
    return true;
}

bool CDC::Rectangle(const CRect& rect, const QColor& brush)
{
    if (!m_painter)
        return false;
    m_painter->save();
    m_painter->setPen(hairline());
    m_painter->setBrush(brush);
    m_painter->drawRect(QRectF(toUser(rect.left, rect.top), toUser(rect.right, rect.bottom)).normalized());
    m_painter->restore();
    return true;
}

// The colour is not among what SaveDC keeps, so a caller puts it back with the value returned
// here.
QColor CDC::SetTextColor(const QColor& color)
{
    const QColor previous = m_textColor;
    m_textColor = color;
    return previous;
}

bool CDC::IntersectClipRect(const CRect& rect)
{
    if (!m_painter)
        return false;
    const QRectF area = QRectF(toUser(rect.left, rect.top), toUser(rect.right, rect.bottom)).normalized();
    // The first rectangle sets the clip, and later ones can only shrink it.
    m_painter->setClipRect(area, m_painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    return true;
}

int CDC::SaveDC()
{
    m_saved.push_back({m_mapMode, m_font, m_textAlign, m_position});
    if (m_painter)
        m_painter->save();
    return static_cast<int>(m_saved.size());
}

bool CDC::RestoreDC(int savedDC)
{
    // With three levels saved, -1 means level 3 and -2 level 2. Zero, or -1 with nothing saved,
    // falls below 1 and is refused.
    const int level = savedDC < 0 ? static_cast<int>(m_saved.size()) + 1 + savedDC : savedDC;
    if (level < 1 || level > static_cast<int>(m_saved.size()))
        return false;
    // Each dropped level takes one painter restore with it, which keeps the two stacks the same
    // depth.
    while (static_cast<int>(m_saved.size()) > level) {
        m_saved.pop_back();
        if (m_painter)
            m_painter->restore();
    }
    const State state = m_saved.back();
    m_saved.pop_back();
    if (m_painter)
        m_painter->restore();
    // The painter's restore has brought back its transform and font, so these are plain
    // assignments, without SetMapMode or SelectObject.
    m_mapMode = state.mapMode;
    m_textAlign = state.textAlign;
    m_position = state.position;
    m_font = state.font;
    return true;
}
