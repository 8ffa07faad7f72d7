#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <optional>

// Text metrics of a font in logical units of the device context it is measured on.
struct TEXTMETRIC
{
    int tmHeight = 0; // ascent + descent: the height of a character cell
    int tmAscent = 0;
    int tmDescent = 0;
    int tmInternalLeading = 0;
    int tmExternalLeading = 0; // extra space the font asks for between lines
    int tmAveCharWidth = 0;
    int tmMaxCharWidth = 0;
    int tmWeight = 0;
};

enum : int
{
    FW_NORMAL = 400,
    FW_BOLD = 700
};

// A font given by its height in logical units: a negative height is the character height
// (the em), a positive one the height of the whole character cell. Because a logical unit
// is the same length on every device of a mapping mode, a font measures the same on the
// printer, the preview and the screen, and a page laid out on one breaks the same on all.
// Faces of the platform the reports were designed on are drawn with their metric-compatible
// Liberation faces, so texts keep the widths the layouts were made for.
class CFont
{
public:
    bool CreateFont(int height, int weight, bool italic, bool underline, const QString& face);
    bool IsCreated() const { return m_created; }

    // The font for a painter whose user units are the logical units.
    const QFont& GetQFont() const { return m_font; }

    const TEXTMETRIC& GetTextMetrics() const;
    // Width of a text in logical units. Widths are additive: no kerning, no ligatures,
    // as the platform measured text.
    int GetTextWidth(const QString& text) const;

private:
    const QFontMetricsF& metrics() const;

    QFont m_font;
    bool m_created = false;
    mutable std::optional<QFontMetricsF> m_metrics;
    mutable std::optional<TEXTMETRIC> m_textMetrics;
    // Report cells repeat (codes, dates, amounts), and a lookup is far cheaper than a layout.
    mutable QHash<QString, int> m_widths;
};
