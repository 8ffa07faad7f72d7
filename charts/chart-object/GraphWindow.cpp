#include "GraphWindow.h"

#include "CmdTarget.h"
#include "CommonDialogs.h"
#include "DC.h"
#include "GraphPropertiesDlg.h"
#include "MessageBox.h"
#include "ReportRenderer.h"
#include "SavedFile.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QLegend>
#include <QLegendMarker>
#include <QMenu>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPieSeries>
#include <QPieSlice>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

namespace {

using P = GraphProperty;

// The library's sixteen colours by index.
QColor GraphPaletteColour(int index)
{
    static const QRgb colours[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                     0x808000, 0xc0c0c0, 0x808080, 0x0000ff, 0x00ff00, 0x00ffff,
                                     0xff0000, 0xff00ff, 0xffff00, 0xffffff};
    return QColor(colours[(index % 16 + 16) % 16]);
}

// The colours of a chart's sets and points, in turn: strong and far apart, so that the
// seventh bar is as plain as the first (the toolkit's theme lightens its five colours ever
// further after the fifth).
QColor GraphSeriesColour(int index)
{
    static const QRgb colours[] = {0x1f77b4, 0xd62728, 0x2ca02c, 0xff7f0e, 0x9467bd, 0x8c564b,
                                   0xe377c2, 0x17becf, 0xbcbd22, 0x393b79, 0x637939, 0x843c39};
    return QColor(colours[index % int(std::size(colours))]);
}

// The toolkit draws labels, legends and slice texts as rich text; the chart's texts are plain
// ("<<BLANK>>", "< 25: 3").
QString PlainLabel(const QString& text)
{
    return text.toHtmlEscaped();
}

// A value axis from 0 that counts in whole steps (1, 2, 5, 10, 20...) and so never shows one
// number twice; about five steps.
void CountAxis(QValueAxis* axis, double highest)
{
    const double target = std::max(highest, 1.0) / 5.0;
    double step = 1;
    for (double magnitude = 1; step < target; magnitude *= 10)
        for (const double unit : {1.0, 2.0, 5.0})
            if (step < target)
                step = unit * magnitude;
    const double top = std::max(step, std::ceil(highest / step) * step);
    axis->setRange(0, top);
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(step);
    axis->setMinorTickCount(0);
}

// Font sizes are per cent of a 10-point font; style 2 is bold, 1 italic.
QFont GraphFont(int percent, int style)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(10.0 * (percent > 0 ? percent : 100) / 100.0);
    font.setBold(style & 2);
    font.setItalic(style & 1);
    return font;
}

// Where a text may break into lines: at its spaces, and after a slash or a hyphen within a
// word ("Black/African/Caribbean", "Black-British"). Each piece knows whether a space joins
// it to the one before.
struct TextPiece
{
    QString text;
    bool afterSpace;
};

QList<TextPiece> BreakableText(const QString& text)
{
    QList<TextPiece> pieces;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        qsizetype from = 0;
        for (qsizetype i = 1; i + 1 < word.size(); ++i)
            if (word.at(i) == QLatin1Char('/') || word.at(i) == QLatin1Char('-')) {
                pieces.append({word.mid(from, i + 1 - from), from == 0});
                from = i + 1;
            }
        pieces.append({word.mid(from), from == 0});
    }
    return pieces;
}

// The pieces set into lines no wider than width; a piece wider than that stands alone.
QStringList WrapText(const QList<TextPiece>& pieces, const QFontMetricsF& metrics, double width)
{
    QStringList lines;
    for (const TextPiece& piece : pieces) {
        if (!lines.isEmpty()) {
            const QString joined = lines.last() + (piece.afterSpace ? QStringLiteral(" ") : QString()) + piece.text;
            if (metrics.horizontalAdvance(joined) <= width) {
                lines.last() = joined;
                continue;
            }
        }
        lines << piece.text;
    }
    return lines;
}

// Lines as the toolkit draws them, written as they stand; a text without a piece (the blank
// name of an unlabelled point) stays as it is.
QString ShownLines(const QStringList& lines, const QString& text)
{
    QStringList escaped;
    for (const QString& line : lines)
        escaped << PlainLabel(line);
    return escaped.isEmpty() ? text : escaped.join(QStringLiteral("<br>"));
}

double WidestPiece(const QList<TextPiece>& pieces, const QFontMetricsF& metrics)
{
    double widest = 0;
    for (const TextPiece& piece : pieces)
        widest = std::max(widest, metrics.horizontalAdvance(piece.text));
    return widest;
}

// The height the labels of the category axis may take. The toolkit gives an axis at most
// two fifths of the height left by the margins and the title and draws longer labels beyond
// it, over the footnote below and out of the window; what is kept back here covers the
// tick marks and the label's padding.
double CategoryLabelsRoom(const QChart* chart, const QFontMetricsF& metrics)
{
    const QMargins margins = chart->margins();
    const double titleLines = chart->title().isEmpty() ? 0 : chart->title().count(QStringLiteral("<br>")) + 1;
    const double inner = chart->size().height() - margins.top() - margins.bottom() -
                         titleLines * QFontMetricsF(chart->titleFont()).lineSpacing();
    return 0.35 * inner - 2 * metrics.height();
}

// The category names as they fit their share of the axis's width: each whole on one line
// where it fits, else broken into lines that fit; where a piece is wider than its share or
// the lines would be too many for the axis's height, all stand upright, each in as few lines
// side by side as its share holds, and as short as that allows. Never run into each other,
// so the toolkit hides none.
void FitCategoryLabels(QChart* chart, QBarCategoryAxis* axis, const QStringList& names, const QFont& font)
{
    const auto fit = [chart, axis, names, font] {
        const QFontMetricsF metrics(font);
        // A little room between neighbours.
        const double room = chart->plotArea().width() / std::max<qsizetype>(1, names.size()) - metrics.averageCharWidth();
        const double tall = CategoryLabelsRoom(chart, metrics);
        QList<QList<TextPiece>> pieces;
        for (const QString& name : names)
            pieces << BreakableText(name);
        QStringList shown;
        bool upright = false;
        for (qsizetype i = 0; i < names.size(); ++i) {
            const QStringList lines = WrapText(pieces[i], metrics, room);
            upright = upright || WidestPiece(pieces[i], metrics) > room || lines.size() * metrics.lineSpacing() > tall;
            shown << ShownLines(lines, names[i]);
        }
        if (upright) {
            shown.clear();
            const int columns = std::max(1, int(room / metrics.lineSpacing()));
            for (qsizetype i = 0; i < names.size(); ++i) {
                const double whole = metrics.horizontalAdvance(names[i]);
                double width = std::max(WidestPiece(pieces[i], metrics), whole / columns);
                QStringList lines = WrapText(pieces[i], metrics, width);
                while (lines.size() > columns && width < whole) {
                    width += metrics.averageCharWidth();
                    lines = WrapText(pieces[i], metrics, width);
                }
                shown << ShownLines(lines, names[i]);
            }
        }
        if (axis->categories() != shown)
            axis->setCategories(shown);
        if (axis->labelsAngle() != (upright ? -90 : 0))
            axis->setLabelsAngle(upright ? -90 : 0);
    };
    QObject::connect(chart, &QChart::plotAreaChanged, axis, fit);
}

// The share of a chart's width its legend may take; a wider legend has its entries cut short.
constexpr double kLegendShare = 0.4;

// The legend's entries, in the order of its markers, broken into lines where the legend's
// share of the chart's width would otherwise cut them short.
void FitLegend(QChart* chart, const QStringList& entries, const QFont& font)
{
    const auto fit = [chart, entries, font] {
        const QFontMetricsF metrics(font);
        // Beside the text: the entry's marker, the spaces around it and the legend's margins.
        const double room = chart->size().width() * kLegendShare - 2 * metrics.height() - 4 * metrics.averageCharWidth();
        const QList<QLegendMarker*> markers = chart->legend()->markers();
        for (qsizetype i = 0; i < std::min(markers.size(), entries.size()); ++i) {
            const QString label = ShownLines(WrapText(BreakableText(entries[i]), metrics, room), entries[i]);
            if (markers[i]->label() != label)
                markers[i]->setLabel(label);
        }
    };
    QObject::connect(chart, &QGraphicsWidget::geometryChanged, chart, fit);
}

// Slice texts stand outside the pie on short arms; the pie is made smaller where they
// would not fit beside it, so that the toolkit cuts none short.
void FitPieLabels(QChart* chart, QPieSeries* pie, const QStringList& texts, const QFont& font)
{
    const auto fit = [chart, pie, texts, font] {
        const QRectF area = chart->plotArea();
        const QFontMetricsF metrics(font);
        double widest = 0;
        for (const QString& text : texts)
            widest = std::max(widest, metrics.horizontalAdvance(text));
        const double side = std::min(area.width(), area.height());
        if (side <= 0)
            return;
        // The arm reaches a fifth of the radius beyond the pie, and a text a little further.
        const double across = (area.width() / 2 - widest - metrics.averageCharWidth() * 2) / 1.2;
        const double down = (area.height() / 2 - metrics.height() * 2) / 1.2;
        const double size = std::clamp(2 * std::min(across, down) / side, 0.2, 0.7);
        if (std::abs(pie->pieSize() - size) > 0.005)
            pie->setPieSize(size);
    };
    QObject::connect(chart, &QChart::plotAreaChanged, pie, fit);
}

// Logical width at which a chart is laid out before it is scaled into a page or a smaller
// picture, so that text keeps its size relative to the chart on every paper.
constexpr double kGraphLayoutWidth = 1000.0;
// How much larger than that a chart is laid out at most for its legend: a dozen steps of a
// tenth.
constexpr double kMostEnlarged = 3.14;

} // namespace

CGraphWindow::CGraphWindow(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new QChartView(this);
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    layout->addWidget(m_view);
}

CGraphWindow::~CGraphWindow()
{
    delete m_propertyPages;
}

void CGraphWindow::SetProperty(GraphProperty property, int index1, int index2, const QVariant& value)
{
    if (property == P::GraphData) {
        m_data[{index1, index2}] = value.toDouble();
        return;
    }
    m_values[int(property)][index1] = value;
    if (property == P::DrawMode) {
        if (value.toInt() == 3)
            Redraw();
        else if (value.toInt() == 5)
            PrintOnTarget();
    } else if (property == P::PropertyPages && value.toInt() == 2) {
        OpenPropertyPages();
    }
}

QVariant CGraphWindow::Value(GraphProperty property, int index) const
{
    return m_values.value(int(property)).value(index);
}

double CGraphWindow::Data(int set, int point) const
{
    return m_data.value({set, point}, 0.0);
}

QChart* CGraphWindow::Chart() const
{
    return m_view->chart() && !m_view->chart()->series().isEmpty() ? m_view->chart() : nullptr;
}

bool CGraphWindow::IsToolEnabled(int tool) const
{
    return Value(P::ToolStat, tool).toInt() != 0;
}

QChart* CGraphWindow::BuildChart() const
{
    auto* chart = new QChart;
    // Drawn on white wherever it is shown, so that the screen shows what prints.
    chart->setBackgroundBrush(GraphPaletteColour(15));
    chart->setBackgroundRoundness(0);

    QStringList titleLines = Value(P::GraphTitle).toString().split(QLatin1Char('\n'));
    for (QString& line : titleLines)
        line = line.toHtmlEscaped();
    chart->setTitle(titleLines.join(QStringLiteral("<br>")));
    chart->setTitleFont(GraphFont(Value(P::FontSize, 0).toInt(), Value(P::FontStyle, 0).toInt()));
    const QFont textFont = GraphFont(Value(P::FontSize, 1).toInt(), Value(P::FontStyle, 1).toInt());

    const int sets = std::max(0, Value(P::NumSets).toInt());
    const int points = std::max(0, Value(P::NumPoints).toInt());
    const int type = Value(P::GraphType).toInt();
    const auto legendText = [this](int i) { return Value(P::LegendText, i).toString(); };
    const auto labelText = [this](int i) { return Value(P::LabelText, i).toString(); };
    // The legend's entries, in the order of its markers.
    QStringList entries;

    if (type == 1 || type == 2) {
        auto* pie = new QPieSeries;
        QStringList shown;
        for (int p = 0; p < points; ++p) {
            const QString label = !legendText(p).isEmpty() ? legendText(p) : labelText(p);
            if ((Value(P::GraphStyle).toInt() & 4) && Data(0, p) > 0)
                shown << label;
            entries << label;
            QPieSlice* slice = pie->append(PlainLabel(label), Data(0, p));
            // An empty slice has no room for a label; the legend still names it.
            slice->setLabelVisible((Value(P::GraphStyle).toInt() & 4) && Data(0, p) > 0);
            slice->setLabelFont(textFont);
            slice->setBrush(GraphSeriesColour(p));
        }
        chart->addSeries(pie);
        FitPieLabels(chart, pie, shown, textFont);
    } else if (sets > 0 && points > 0) {
        // One set with a legend per point: each point is a bar of its own colour.
        const bool colourByPoint = sets == 1 && points > 1 && !legendText(points - 1).isEmpty();
        QAbstractBarSeries* bars = colourByPoint ? static_cast<QAbstractBarSeries*>(new QStackedBarSeries)
                                                 : static_cast<QAbstractBarSeries*>(new QBarSeries);
        double highest = 0;
        if (colourByPoint) {
            for (int p = 0; p < points; ++p) {
                entries << legendText(p);
                auto* set = new QBarSet(PlainLabel(legendText(p)));
                set->setColor(GraphSeriesColour(p));
                for (int q = 0; q < points; ++q)
                    set->append(q == p ? Data(0, p) : 0.0);
                highest = std::max(highest, Data(0, p));
                bars->append(set);
            }
        } else {
            for (int s = 0; s < sets; ++s) {
                entries << legendText(s);
                auto* set = new QBarSet(PlainLabel(legendText(s)));
                set->setColor(GraphSeriesColour(s));
                for (int p = 0; p < points; ++p) {
                    set->append(Data(s, p));
                    highest = std::max(highest, Data(s, p));
                }
                bars->append(set);
            }
        }
        chart->addSeries(bars);
        QStringList categories;
        for (int p = 0; p < points; ++p)
            categories << (labelText(p).isEmpty() ? QString(p + 1, QLatin1Char(' ')) : labelText(p));
        auto* x = new QBarCategoryAxis;
        for (const QString& category : categories)
            x->append(category.trimmed().isEmpty() ? category : PlainLabel(category));
        x->setLabelsFont(textFont);
        // A long name wraps or stands upright rather than losing its end.
        x->setTruncateLabels(false);
        FitCategoryLabels(chart, x, categories, textFont);
        auto* y = new QValueAxis;
        CountAxis(y, highest);
        y->setLabelFormat(QStringLiteral("%d"));
        y->setLabelsFont(textFont);
        const bool labels = !Value(P::Labels).isValid() || Value(P::Labels).toInt() != 0;
        x->setLabelsVisible(labels);
        y->setLabelsVisible(labels);
        const int grid = Value(P::GridStyle).toInt();
        x->setGridLineVisible(grid & 2);
        y->setGridLineVisible(grid & 1);
        if (Value(P::GridLineStyle).toInt() == 2) {
            QPen dotted = y->gridLinePen();
            dotted.setStyle(Qt::DotLine);
            x->setGridLinePen(dotted);
            y->setGridLinePen(dotted);
        }
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(y, Qt::AlignLeft);
        bars->attachAxis(x);
        bars->attachAxis(y);
    }

    chart->legend()->setFont(LegendFont());
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->legend()->setVisible(!legendText(0).isEmpty());
    FitLegend(chart, entries, LegendFont());

    const QString bottom = Value(P::BottomTitle).toString();
    if (!bottom.isEmpty()) {
        auto* footnote = new QGraphicsSimpleTextItem(bottom, chart);
        footnote->setFont(textFont);
        const double height = footnote->boundingRect().height();
        QMargins margins = chart->margins();
        margins.setBottom(int(std::ceil(height)) + 12);
        chart->setMargins(margins);
        const auto place = [chart, footnote, height] {
            footnote->setPos(16, chart->size().height() - height - 8);
        };
        QObject::connect(chart, &QChart::geometryChanged, chart, place);
        place();
    }
    return chart;
}

QFont CGraphWindow::LegendFont() const
{
    QFont font = GraphFont(Value(P::FontSize, 1).toInt(), Value(P::FontStyle, 1).toInt());
    const int legendSize = Value(P::LegendSize).toInt();
    if (legendSize > 0)
        font.setPointSizeF(std::max(7.0, legendSize * 0.6));
    return font;
}

QSize CGraphWindow::NeededSize() const
{
    const QFontMetrics metrics(LegendFont(), m_view);
    int widest = 0;
    int entries = 0;
    for (; Value(P::LegendText, entries).isValid(); ++entries)
        widest = std::max(widest, metrics.horizontalAdvance(Value(P::LegendText, entries).toString()));
    // Each entry: its marker, the text and the legend's margins; the title and the
    // footnote above and below the entries.
    const int width = int(std::ceil((widest + 4 * metrics.height()) / kLegendShare));
    const int height = (entries + 2) * metrics.height() * 3 / 2 + 12 * metrics.height();
    return {width, height};
}

void CGraphWindow::Redraw()
{
    QChart* old = m_view->chart();
    m_view->setChart(BuildChart());
    delete old;
    emit Drawn();
}

namespace {

// The chart lays itself out when its view is shown or resized and the posted layout runs.
// The category labels are fitted again to each plot area a layout gives, and a refit asks for
// another layout: the layout runs until the plot area stays as it is, so that the labels drawn
// are the ones fitted to the axis drawn (an axis too narrow for its first or last label leaves
// it out).
void SettleLayout(QChartView& view)
{
    QRectF area;
    for (int round = 0; round < 10; ++round) {
        QCoreApplication::sendPostedEvents();
        const QRectF laidOut = view.chart()->plotArea();
        if (round > 0 && laidOut == area)
            break;
        area = laidOut;
    }
}

// The toolkit sets the legend's entries one under another in a group of its own and shows
// only as much of the group as the legend's height holds.
bool LegendShowsEveryEntry(const QChart* chart)
{
    const QLegend* legend = chart->legend();
    if (!legend->isVisible())
        return true;
    const double room = legend->contentsRect().height();
    for (const QGraphicsItem* item : legend->childItems())
        if (item->childrenBoundingRect().height() > room + 0.5)
            return false;
    return true;
}

// The chart laid out in a view `logical` in size, then larger (so drawn smaller) while the
// legend leaves entries out, to `widest` across at most; whether it shows every entry.
bool LayOutShowingLegend(QChartView& view, QSize logical, double widest)
{
    for (;;) {
        view.resize(logical);
        SettleLayout(view);
        if (LegendShowsEveryEntry(view.chart()))
            return true;
        const QSize larger = (QSizeF(logical) * 1.1).toSize();
        if (larger.width() > widest)
            return false;
        logical = larger;
    }
}

} // namespace

void CGraphWindow::PrepareView(QChartView& view) const
{
    view.setRenderHint(QPainter::Antialiasing);
    view.setChart(BuildChart());
    view.setFrameShape(QFrame::NoFrame);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.show();
}

void CGraphWindow::RenderInto(QPainter* painter, const QRectF& target, double width) const
{
    const double across = std::max(width, kGraphLayoutWidth);
    RenderLaidOut(painter, target, across, across * kMostEnlarged);
}

void CGraphWindow::RenderLaidOut(QPainter* painter, const QRectF& target, double across, double widest) const
{
    if (target.width() <= 0 || target.height() <= 0)
        return;
    QChartView view;
    PrepareView(view);
    // Where the legend's entries are taller than the room it has, the toolkit leaves those
    // below out: the chart is laid out larger, and so drawn smaller, until they all show.
    LayOutShowingLegend(view, QSize(int(across), int(across * target.height() / target.width())), widest);
    view.render(painter, target, QRect(QPoint(), view.size()));
}

CGraphWindow::PageFit CGraphWindow::FitPage(const QSizeF& page, double dpi) const
{
    // The chart is made for a page wider than high: on a taller one it is drawn across it,
    // its top along the page's left edge.
    PageFit fit;
    fit.turned = page.height() > page.width();
    fit.area = fit.turned ? page.transposed() : page;
    // Laid out no wider than draws its smallest type at the least legible size: its size in
    // the layout's pixels is the whole pixels the screen gives it.
    int smallest = std::numeric_limits<int>::max();
    for (const QFont& font : {GraphFont(Value(P::FontSize, 0).toInt(), 0), GraphFont(Value(P::FontSize, 1).toInt(), 0),
                              LegendFont()})
        smallest = std::min(smallest, QFontInfo(font).pixelSize());
    const double legible = smallest * (fit.area.width() * 72 / dpi) / CReportRenderer::LeastPoints;
    fit.across = std::min(kGraphLayoutWidth, legible);
    fit.widest = std::min(kGraphLayoutWidth * kMostEnlarged, legible);
    return fit;
}

bool CGraphWindow::PrintsLegiblyOn(const QSizeF& page, double dpi) const
{
    const PageFit fit = FitPage(page, dpi);
    QChartView view;
    PrepareView(view);
    return LayOutShowingLegend(view, QSize(int(fit.across), int(fit.across * fit.area.height() / fit.area.width())),
                               fit.widest);
}

QSize CGraphWindow::PictureSize() const
{
    return size().width() < 200 || size().height() < 100 ? QSize(1000, 700) : size();
}

QImage CGraphWindow::Picture(const QSize& size) const
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // A picture wider than a page is laid out as the window is on screen, a pixel of the
    // picture a pixel of the layout; a smaller one as on a page, its texts drawn smaller.
    RenderInto(&painter, QRectF(QPointF(), QSizeF(size)), size.width());
    return image;
}

// The chart's copy and saves are the user's commands: a user whose login is gone (another user
// deleted him) takes nothing more out of the program; the gate tells him.
constexpr int kChartCommand = 0;

void CGraphWindow::CopyToClipboard() const
{
    if (!CCmdTarget::PassesCommandGate(kChartCommand))
        return;
    QApplication::clipboard()->setImage(Picture(PictureSize()));
}

bool CGraphWindow::SaveImage(const QString& path, QString* failure) const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return Picture(PictureSize()).save(&buffer, "PNG") && CSavedFile::WriteWhole(path, bytes, failure);
}

bool CGraphWindow::SavePdf(const QString& path, QString* failure) const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                      QMarginsF(6.35, 6.35, 6.35, 6.35), QPageLayout::Millimeter));
        QPainter painter;
        if (!painter.begin(&pdf))
            return false;
        RenderInto(&painter, QRectF(QPointF(), QSizeF(pdf.width(), pdf.height())));
        if (!painter.end())
            return false;
    }
    return CSavedFile::WriteWhole(path, bytes, failure);
}

void CGraphWindow::PrintOnTarget()
{
    QPainter* painter = m_printTarget ? m_printTarget->GetPainter() : nullptr;
    if (!painter)
        return;
    const int widthMm = Value(P::PrintInfo, 3).toInt();
    const int heightMm = Value(P::PrintInfo, 4).toInt();
    const int horzSize = std::max(1, m_printTarget->GetDeviceCaps(HORZSIZE));
    const int vertSize = std::max(1, m_printTarget->GetDeviceCaps(VERTSIZE));
    const double width = double(widthMm) * m_printTarget->GetDeviceCaps(HORZRES) / horzSize;
    const double height = double(heightMm) * m_printTarget->GetDeviceCaps(VERTRES) / vertSize;
    const PageFit fit = FitPage(QSizeF(width, height), m_printTarget->GetDeviceCaps(LOGPIXELSX));
    painter->save();
    if (fit.turned) {
        painter->translate(0, height);
        painter->rotate(-90);
    }
    RenderLaidOut(painter, QRectF(QPointF(), fit.area), fit.across, fit.widest);
    painter->restore();
}

void CGraphWindow::OpenPropertyPages()
{
    if (!m_propertyPages)
        m_propertyPages = new CGraphPropertiesDlg(this);
    m_propertyPages->Load();
    m_propertyPages->show();
    m_propertyPages->raise();
}

bool CGraphWindow::SaveAs(bool pdf) const
{
    if (!CCmdTarget::PassesCommandGate(kChartCommand))
        return false;
    FileDialogRequest request;
    request.open = false;
    request.title = pdf ? tr("Save Chart As PDF") : tr("Save Chart As Image");
    request.defaultExtension = pdf ? QStringLiteral("pdf") : QStringLiteral("png");
    request.filter = pdf ? QStringLiteral("PDF Document (*.pdf)|*.pdf||") : QStringLiteral("PNG Image (*.png)|*.png||");
    const QString path = FileDialog(request, const_cast<CGraphWindow*>(this));
    if (path.isEmpty())
        return false;
    QString failure;
    if (pdf ? SavePdf(path, &failure) : SaveImage(path, &failure))
        return true;
    AfxMessageBox(CSavedFile::Message(tr("The chart could not be saved."), failure), MB_OK | MB_ICONEXCLAMATION);
    return false;
}

void CGraphWindow::contextMenuEvent(QContextMenuEvent* event)
{
    if (!Value(P::Hot).toInt())
        return;
    QMenu menu(this);
    QAction* copy = menu.addAction(tr("&Copy"));
    QAction* image = menu.addAction(tr("Save As &Image..."));
    QAction* pdf = menu.addAction(tr("Save As &PDF..."));
    menu.addSeparator();
    QAction* properties = menu.addAction(tr("P&roperties..."));
    copy->setEnabled(IsToolEnabled(ToolCopy));
    image->setEnabled(IsToolEnabled(ToolSaveImage));
    pdf->setEnabled(IsToolEnabled(ToolSavePdf));
    properties->setEnabled(IsToolEnabled(ToolProperties));
    QAction* chosen = menu.exec(event->globalPos());
    if (chosen == copy)
        CopyToClipboard();
    else if (chosen == image || chosen == pdf)
        SaveAs(chosen == pdf);
    else if (chosen == properties)
        OpenPropertyPages();
}
