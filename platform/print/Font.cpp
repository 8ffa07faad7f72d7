#include "Font.h"

#include <QHash>
#include <cmath>

namespace {

QString substituteFace(const QString& face)
{
    static const QHash<QString, QString> faces = {
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("helvetica"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
    };
    return faces.value(face.toLower(), face);
}

int toUnits(qreal value)
{
    return static_cast<int>(std::lround(value));
}

// The average character width as fonts of that platform declared it: the widths of the
// lower-case letters and the space weighted by their frequency in English text. Arial's
// declared value is this average, and the Liberation faces match it glyph for glyph,
// whereas their own declared average covers every glyph and is a third wider.
qreal classicAverageWidth(const QFontMetricsF& fm)
{
    static constexpr int weights[26] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3,  6, 35, 20,
                                        56, 56, 17, 4,  49,  56, 71, 31, 10, 18, 3, 18, 2};
    qreal sum = 166 * fm.horizontalAdvance(QLatin1Char(' '));
    for (int i = 0; i < 26; ++i)
        sum += weights[i] * fm.horizontalAdvance(QLatin1Char(char('a' + i)));
    return sum / 1000;
}

} // namespace

bool CFont::CreateFont(int height, int weight, bool italic, bool underline, const QString& face)
{
    QFont font(substituteFace(face));
    font.setWeight(static_cast<QFont::Weight>(qBound(100, weight == 0 ? FW_NORMAL : weight, 900)));
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setKerning(false);
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setHintingPreference(QFont::PreferNoHinting);
    int em = std::abs(height);
    if (height > 0) {
        // A cell height: find the em whose ascent and descent add up to it.
        QFont probe = font;
        probe.setPixelSize(2048);
        const QFontMetricsF fm(probe);
        em = toUnits(height * 2048 / (fm.ascent() + fm.descent()));
    }
    font.setPixelSize(qMax(1, em));
    m_font = font;
    m_metrics.reset();
    m_textMetrics.reset();
    m_widths.clear();
    m_created = true;
    return true;
}

const QFontMetricsF& CFont::metrics() const
{
    if (!m_metrics)
        m_metrics.emplace(m_font);
    return *m_metrics;
}

const TEXTMETRIC& CFont::GetTextMetrics() const
{
    if (!m_textMetrics) {
        const QFontMetricsF& fm = metrics();
        TEXTMETRIC tm;
        tm.tmAscent = toUnits(fm.ascent());
        tm.tmDescent = toUnits(fm.descent());
        tm.tmHeight = tm.tmAscent + tm.tmDescent;
        tm.tmInternalLeading = qMax(0, tm.tmHeight - m_font.pixelSize());
        tm.tmExternalLeading = toUnits(fm.leading());
        tm.tmAveCharWidth = toUnits(classicAverageWidth(fm));
        tm.tmMaxCharWidth = toUnits(fm.maxWidth());
        tm.tmWeight = m_font.weight();
        m_textMetrics = tm;
    }
    return *m_textMetrics;
}

int CFont::GetTextWidth(const QString& text) const
{
    if (const auto known = m_widths.constFind(text); known != m_widths.cend())
        return *known;
    if (m_widths.size() >= 8192)
        m_widths.clear();
    const int width = toUnits(metrics().horizontalAdvance(text));
    m_widths.insert(text, width);
    return width;
}
