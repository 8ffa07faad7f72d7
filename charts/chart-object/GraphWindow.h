#pragma once

#include "GraphLibrary.h"
#include "GraphPropertiesDlg.h"

#include <QHash>
#include <QMap>
#include <QPair>
#include <QPointer>
#include <QVariant>
#include <QWidget>

class CDC;
class CGraphPropertiesDlg;
class QChart;
class QChartView;
class QImage;
class QPainter;

// The chart window of the charting library: it keeps every property set on it and draws
// them with Qt Charts when DrawMode is set (3 on screen, 5 on the print target). A chart
// drawn on screen, printed, copied to the clipboard or saved as PNG or PDF comes from the
// same properties, so the five look alike.
class CGraphWindow : public QWidget
{
    Q_OBJECT
public:
    explicit CGraphWindow(QWidget* parent = nullptr);
    ~CGraphWindow() override;

    void SetProperty(GraphProperty property, int index1, int index2, const QVariant& value);
    void SetEnhancedEvents(bool on) { m_enhancedEvents = on; }
    void SetPrintTarget(CDC* dc) { m_printTarget = dc; }

    // What was set: an element of a property (index 0 for one without index), the value of
    // GraphData for a set and point (0 when never set).
    QVariant Value(GraphProperty property, int index = 0) const;
    double Data(int set, int point) const;

    // The chart on screen (null before the first DrawMode = 3).
    QChart* Chart() const;
    // The least size at which the chart's legend shows every entry whole.
    QSize NeededSize() const;
    // The chart drawn afresh into a rectangle of a painter, on white, as on a printed page:
    // laid out a page's width of logical pixels wide, or `width` where that is more, and as
    // tall as the rectangle's shape makes it, larger where the legend would not show every
    // entry; then scaled into the rectangle.
    void RenderInto(QPainter* painter, const QRectF& target, double width = 0) const;
    // Whether the chart prints on a page of that many dots (at dpi an inch) with none of its
    // type below the least legible size and every legend entry shown.
    bool PrintsLegiblyOn(const QSizeF& page, double dpi) const;
    // The chart as a picture of that many pixels.
    QImage Picture(const QSize& size) const;
    // The copy and the saved image are pictures of the window's size (1000 x 700 while it
    // has none).
    void CopyToClipboard() const;
    // Each writes the file whole or not at all; false when it could not, and failure (when
    // given) receives the file and the system's reason.
    bool SaveImage(const QString& path, QString* failure = nullptr) const;
    // One landscape page.
    bool SavePdf(const QString& path, QString* failure = nullptr) const;
    // Asks for the file in the save dialog and saves the chart as PNG or PDF; false when
    // cancelled or not written (said, with the system's reason).
    bool SaveAs(bool pdf) const;

    // The property pages (PropertyPages = 2), open until the user closes them.
    CGraphPropertiesDlg* PropertyPages() const { return m_propertyPages; }
    // The tools of the context menu that ToolStat enables, by element.
    enum Tool
    {
        ToolCopy = 0,
        ToolSaveImage = 1,
        ToolSavePdf = 2,
        ToolProperties = 15,
    };
    bool IsToolEnabled(int tool) const;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

signals:
    // The chart was drawn anew (DrawMode = 3).
    void Drawn();

private:
    void Redraw();
    QSize PictureSize() const;
    QFont LegendFont() const;
    void PrintOnTarget();
    // How a printed chart lies on its page: across it where the page is taller than wide
    // (`area` is the page as the chart is drawn on it), laid out `across` logical pixels
    // wide and at most `widest` where the legend needs more room.
    struct PageFit
    {
        bool turned = false;
        QSizeF area;
        double across = 0;
        double widest = 0;
    };
    PageFit FitPage(const QSizeF& page, double dpi) const;
    void PrepareView(QChartView& view) const;
    void RenderLaidOut(QPainter* painter, const QRectF& target, double across, double widest) const;
    void OpenPropertyPages();
    // A new chart made from the properties, on white on screen as on paper.
    QChart* BuildChart() const;

    QHash<int, QMap<int, QVariant>> m_values;
    QMap<QPair<int, int>, double> m_data;
    QChartView* m_view = nullptr;
    CDC* m_printTarget = nullptr;
    bool m_enhancedEvents = false;
    QPointer<CGraphPropertiesDlg> m_propertyPages;
};
