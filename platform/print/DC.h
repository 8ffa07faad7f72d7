#pragma once

#include "Rect.h"

#include <QColor>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QTransform>
#include <vector>

class CFont;
class QPaintDevice;
class QPainter;
struct TEXTMETRIC;

// Mapping modes, text alignments, DrawText formats and device capabilities with the values
// of the platform the drawing code was designed on.
enum : int
{
    MM_TEXT = 1,
    MM_LOMETRIC = 2,
    MM_HIMETRIC = 3,
    MM_LOENGLISH = 4,
    MM_HIENGLISH = 5,
    MM_TWIPS = 6
};
enum : unsigned
{
    TA_LEFT = 0,
    TA_RIGHT = 2,
    TA_CENTER = 6,
    TA_TOP = 0,
    TA_BOTTOM = 8,
    TA_BASELINE = 24,
};
enum : unsigned
{
    DT_LEFT = 0x0,
    DT_TOP = 0x0,
    DT_CENTER = 0x1,
    DT_RIGHT = 0x2,
    DT_VCENTER = 0x4,
    DT_BOTTOM = 0x8,
    DT_SINGLELINE = 0x20,
    DT_NOCLIP = 0x100,
};
enum : int
{
    HORZSIZE = 4,
    VERTSIZE = 6,
    HORZRES = 8,
    VERTRES = 10,
    LOGPIXELSX = 88,
    LOGPIXELSY = 90,
    PHYSICALWIDTH = 110,
    PHYSICALHEIGHT = 111,
    PHYSICALOFFSETX = 112,
    PHYSICALOFFSETY = 113,
};

// A device context: drawing in logical units on a painter, or, without one, measuring for
// a device (an information context, as the export's writer gets for the printer).
//
// In MM_TEXT a logical unit is a device pixel and y grows downward. The other modes have
// fixed units (MM_HIENGLISH: 0.001 inch) and y growing upward, so everything below the
// origin, the top left corner of the printable area, has a negative y. The painter's own
// transform is set to the scale of the mode; y is negated here, on every coordinate, so
// that text is never drawn upside down.
class CDC
{
public:
    // Draws through an active painter; its transform at this moment is the device's.
    explicit CDC(QPainter* painter);
    // Measures only, for a device that is not being painted.
    explicit CDC(QPaintDevice* device);
    ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    QPainter* GetPainter() const { return m_painter; }
    QPaintDevice* GetDevice() const { return m_device; }

    // True on the printer and in the print preview.
    bool IsPrinting() const { return m_bPrinting; }
    void SetPrinting(bool printing) { m_bPrinting = printing; }

    int SetMapMode(int mode); // returns the previous mode
    int GetMapMode() const { return m_mapMode; }
    int GetDeviceCaps(int index) const;

    QPoint LPtoDP(QPoint point) const;
    QPoint DPtoLP(QPoint point) const;
    CRect LPtoDP(const CRect& rect) const;
    CRect DPtoLP(const CRect& rect) const;

    // Selects a font and returns the one it replaces (null at first).
    CFont* SelectObject(CFont* font);
    CFont* GetCurrentFont() const { return m_font; }
    bool GetTextMetrics(TEXTMETRIC* metrics) const;
    // Width and cell height of a text in the selected font, in logical units.
    QSize GetTextExtent(const QString& text) const;

    unsigned SetTextAlign(unsigned align); // returns the previous alignment
    bool TextOut(int x, int y, const QString& text);
    // One line of text aligned in a rectangle (DT_LEFT, DT_CENTER, DT_RIGHT; DT_TOP,
    // DT_VCENTER, DT_BOTTOM), clipped to it unless DT_NOCLIP. Returns the text's height.
    int DrawText(const QString& text, const CRect& rect, unsigned format);

    // Lines with a black pen of the thinnest width the device draws.
    QPoint MoveTo(int x, int y);
    bool LineTo(int x, int y);
    bool Rectangle(const CRect& rect); // the outline
    // The outline filled with a solid brush, as a rectangle drawn with a stock brush.
    bool Rectangle(const CRect& rect, const QColor& brush);
    // The colour of the text TextOut draws from now on (black at first).
    QColor SetTextColor(const QColor& color);

    // Narrows the clipping region to a rectangle until RestoreDC undoes it.
    bool IntersectClipRect(const CRect& rect);

    // Saves the mapping mode, font, alignment, position and clipping; returns the level.
    int SaveDC();
    // Restores a saved level (-1: the last one) and drops the levels above it.
    bool RestoreDC(int savedDC);

private:
    struct State
    {
        int mapMode;
        CFont* font;
        unsigned textAlign;
        QPoint position;
    };

    void applyTransform();
    double unitsPerInch() const;
    int ySign() const { return m_mapMode == MM_TEXT ? 1 : -1; }
    // A logical point in the painter's user space.
    QPointF toUser(int x, int y) const { return QPointF(x, ySign() * y); }

    QPainter* m_painter = nullptr;
    QPaintDevice* m_device = nullptr;
    QTransform m_deviceTransform;
    bool m_bPrinting = false;
    int m_mapMode = MM_TEXT;
    CFont* m_font = nullptr;
    unsigned m_textAlign = TA_LEFT | TA_TOP;
    QColor m_textColor = Qt::black;
    QPoint m_position;
    std::vector<State> m_saved;
};
