#include "ReportPageCheck.h"

#include "ApplicationPrinter.h"
#include "BaseView.h"
#include "DC.h"
#include "ReportFile.h"
#include "ReportFonts.h"
#include "ReportPages.h"
#include "ReportRenderer.h"

#include <QDate>
#include <QFile>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>
#include <QSet>
#include <algorithm>
#include <vector>

namespace {

// One text as drawn: its box in thousandths of an inch, y downward from the page's top.
struct DrawnText
{
    QString text;
    QRectF box;
    bool footer = false;
};

// Takes the texts a painter draws, with the font it draws them in; everything else is
// dropped. Drawing at 1000 dots an inch makes a device pixel one logical unit of the
// report's mapping mode, so a text's baseline arrives in the report's own units.
class RecordingEngine : public QPaintEngine
{
public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    std::vector<DrawnText> texts;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawLines(const QLineF*, int) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        const QString text = item.text();
        const QFont font = item.font();
        const QFontMetricsF metrics(font);
        // The ink: leading and trailing blanks pad a heading to its width, they cover nothing.
        const QString trimmed = text.trimmed();
        if (trimmed.isEmpty())
            return;
        const qsizetype lead = text.indexOf(trimmed);
        const double left = p.x() + metrics.horizontalAdvance(text.left(lead));
        const double right = left + metrics.horizontalAdvance(trimmed);
        const double top = p.y() - metrics.ascent();
        // The footer is the only text drawn in the plain italic face.
        texts.push_back({trimmed, QRectF(QPointF(left, top), QPointF(right, top + metrics.ascent() + metrics.descent())),
                         font.italic() && !font.bold()});
    }
};

class RecordingDevice : public QPaintDevice
{
public:
    RecordingDevice(int width, int height) : m_width(width), m_height(height) {}
    RecordingEngine engine;
    QPaintEngine* paintEngine() const override { return const_cast<RecordingEngine*>(&engine); }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_width;
        case PdmHeight:
            return m_height;
        case PdmWidthMM:
            return m_width * 254 / 10000;
        case PdmHeightMM:
            return m_height * 254 / 10000;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 1000;
        case PdmNumColors:
            return 2;
        case PdmDepth:
            return 1;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    int m_width;
    int m_height;
};

// What a page writes: every text whole (titles, lines, heading titles, cells without their
// marks), and the clipped cells whose text is no longer than their column's title is wide in
// characters, which must print whole: a drawn text that is not itself written but begins
// one of those was cut.
struct PageTexts
{
    QSet<QString> whole;
    QSet<QString> mustBeWhole;
};

PageTexts pageTexts(const QByteArray& page)
{
    PageTexts texts;
    QList<qsizetype> columnWidths;
    for (const QByteArray& bytes : page.split('\n')) {
        const QString line = QString::fromUtf8(bytes);
        const QStringView tag = QStringView(line).left(3);
        if (tag == u"#C#" || tag == u"#M#") {
            columnWidths.clear();
            const QList<QStringView> titles = QStringView(line).mid(3).split(QLatin1Char(','));
            for (qsizetype i = 0; i + 1 < titles.size(); ++i) {
                const QList<QStringView> lines = titles[i].split(QLatin1Char('|'));
                qsizetype widest = 0;
                for (QStringView titleLine : lines) {
                    texts.whole.insert(titleLine.trimmed().toString());
                    widest = qMax(widest, titleLine.size());
                }
                columnWidths.append(widest);
            }
            continue;
        }
        if (tag != u"#L#" && tag != u"#B#" && tag != u"#O#" && tag != u"#2#" && tag != u"#Z#") {
            const bool tagged = line.size() >= 3 && line[0] == QLatin1Char('#') && line[2] == QLatin1Char('#');
            texts.whole.insert(CReportFile::Unescaped(QStringView(line).mid(tagged ? 3 : 0)).trimmed().toString());
            continue;
        }
        const bool columned = tag == u"#L#" || tag == u"#B#" || tag == u"#O#";
        const QList<QStringView> fields = QStringView(line).mid(3).split(QLatin1Char('|'));
        for (qsizetype i = 0; i + 1 < fields.size(); ++i) {
            QStringView cell = fields[i];
            if (cell.startsWith(QChar(0x00AC)))
                cell = cell.mid(1);
            const bool marked = !cell.isEmpty() && QStringView(u"~^<>").contains(cell.front());
            if (marked)
                cell = cell.mid(1);
            const QString text = CReportFile::Unescaped(cell).trimmed().toString();
            texts.whole.insert(text);
            if (columned && !marked && i < columnWidths.size() && text.size() <= columnWidths[i])
                texts.mustBeWhole.insert(text);
        }
    }
    return texts;
}

// One line of a page as written, with the texts the renderer draws of it (marks taken off,
// blanks trimmed, empty ones left out) and whether it heads what follows it.
struct WrittenLine
{
    QString line;
    QStringList texts;
    bool heads = false;
    bool columns = false; // a column heading
};

// A group's "Continued" line: the group goes on under it, it opens nothing new.
bool continues(const WrittenLine& line)
{
    return line.heads && !line.columns && !line.texts.isEmpty() &&
           line.texts.last().endsWith(QLatin1String("Continued..."));
}

// A line that opens a section of its own: a section title or sub-title.
bool opensSection(const WrittenLine& line)
{
    return line.heads && !line.columns && !continues(line);
}

bool plain(const WrittenLine& line)
{
    return line.line.size() < 3 || line.line[0] != QLatin1Char('#') || line.line[2] != QLatin1Char('#');
}

// A line of a wrapped text: a plain line, or a row whose text runs on from an empty first cell.
bool wrapped(const WrittenLine& line)
{
    return plain(line) || line.line.startsWith(u"#L#|^");
}

// The cells of a row up to its last "|"; what follows is not part of the line.
QList<QStringView> cellsOf(QStringView text, QChar separator)
{
    QList<QStringView> cells = text.split(separator);
    cells.removeLast();
    return cells;
}

WrittenLine writtenLine(const QString& line)
{
    WrittenLine written{line, {}, false, false};
    const QStringView tag = QStringView(line).left(3);
    const QStringView rest = QStringView(line).mid(3);
    const auto add = [&written](QStringView text) {
        const QString trimmed = CReportFile::Unescaped(text).trimmed().toString();
        if (!trimmed.isEmpty())
            written.texts.append(trimmed);
    };
    if (tag == u"#T#" || tag == u"#S#" || tag == u"#E#") {
        add(rest);
        // A section title, a sub-title or a "Continued" line heads the rows under it.
        written.heads = tag != u"#T#";
    } else if (tag == u"#C#") {
        for (QStringView title : cellsOf(rest, QLatin1Char(',')))
            add(title);
        written.heads = written.columns = true;
    } else if (tag == u"#M#") {
        for (QStringView column : cellsOf(rest, QLatin1Char(',')))
            for (QStringView titleLine : column.split(QLatin1Char('|')))
                add(titleLine);
        written.heads = written.columns = true;
    } else if (tag == u"#L#" || tag == u"#B#" || tag == u"#O#" || tag == u"#2#" || tag == u"#Z#") {
        for (QStringView cell : cellsOf(rest, QLatin1Char('|'))) {
            if (tag == u"#L#" && cell.startsWith(QChar(0x00AC)))
                continue;
            if (!cell.isEmpty() && QStringView(u"~^<>").contains(cell.front()))
                cell = cell.mid(1);
            add(cell);
        }
    } else {
        add(line);
    }
    return written;
}

// The lines of a report file's page that hold text, in the order written.
std::vector<WrittenLine> writtenLines(const QByteArray& page)
{
    std::vector<WrittenLine> lines;
    for (const QByteArray& bytes : page.split('\n')) {
        if (bytes.startsWith('\f'))
            break;
        WrittenLine line = writtenLine(QString::fromUtf8(bytes));
        if (!line.texts.isEmpty())
            lines.push_back(std::move(line));
    }
    return lines;
}

// The lines of a page of which nothing was drawn: each line takes, of the texts drawn on the
// page and not yet taken, the first that is one of its texts or the beginning of one (a cell
// cut to its column).
QStringList linesNotDrawn(const std::vector<WrittenLine>& lines, const std::vector<DrawnText>& drawn)
{
    std::vector<bool> taken(drawn.size(), false);
    QStringList missing;
    for (const WrittenLine& line : lines) {
        bool found = false;
        for (size_t i = 0; i < drawn.size() && !found; ++i) {
            if (taken[i] || drawn[i].footer)
                continue;
            for (const QString& text : line.texts)
                if (text.startsWith(drawn[i].text)) {
                    taken[i] = found = true;
                    break;
                }
        }
        if (!found)
            missing.append(line.line);
    }
    return missing;
}

// What a page, or the next, leaves without a row of its own, as a fault; empty when nothing.
// - A heading at the page's foot: below its titles the next page goes on with rows or a column
//   heading rather than with another section, or repeats the heading before any row (a
//   section that found nothing, or says so, may end a page).
// - A block of label and value lines heads the rows under it too (a holiday year over its
//   holidays), with the lines of its wrapped note that follow it (plain lines or rows run on
//   from an empty first cell): it ends a page alone when the next page goes on with rows, a
//   column heading or its own group's "Continued" line rather than with more of the block
//   (not its own lines repeated by the restart), more of its note or another section.
// - A plain or bold line at the foot that opens a group of its own ("Vacancy Level Costs"):
//   under a row, the next page, past its titles and "Continued" line, goes on with a column
//   heading other than the one the page's rows stand under; under a section's or group's
//   title or a total, where no row stands for it to close or go on with, the next page goes
//   on with a column heading or a row at all.
// - A group's "Continued" line opening the next page with no row of the group under it, only
//   its total or the next section: the total has left its rows. Without a "Continued" line,
//   a total that opens the next page under its titles and the column heading repeated from the
//   page before, after a page that ends with a row or a total, has left what it closes as well.
// Whether a page that ends with totals holds nothing of its own above them and the row they
// close: a total opening the next page could take them over only by leaving the page empty.
bool onlyTotalled(const std::vector<WrittenLine>& page)
{
    size_t end = page.size();
    while (end > 0 && page[end - 1].line.startsWith(u"#O#"))
        --end;
    while (end > 0 && (page[end - 1].line.startsWith(u"#L#") || wrapped(page[end - 1])))
        if (page[--end].line.startsWith(u"#L#") && !page[end].line.startsWith(u"#L#|^"))
            break;
    return std::all_of(page.begin(), page.begin() + qsizetype(end),
                       [](const WrittenLine& line) { return line.heads || line.line.startsWith(u"#T#"); });
}

QString stranded(const std::vector<WrittenLine>& page, const std::vector<WrittenLine>& next)
{
    if (page.empty())
        return QString();
    // Wrapped lines at the foot under a block of label and value lines are its note.
    size_t end = page.size();
    while (end > 0 && wrapped(page[end - 1]))
        --end;
    const bool noted = end > 0 && end < page.size() && page[end - 1].line.startsWith(u"#Z#");
    const WrittenLine& last = noted ? page[end - 1] : page.back();
    const auto alone = [](const WrittenLine& line) {
        return QStringLiteral("ends with \"") + line.line + QStringLiteral("\" and no row under it");
    };
    const bool block = last.line.startsWith(u"#Z#");
    const bool opening = !block && (plain(last) || last.line.startsWith(u"#B#"));
    // What stands above the foot's line: a row (or a wrapped line of one) that it may close or
    // go on with, or a title, heading or total that leaves it to open something of its own.
    const WrittenLine* above = nullptr;
    for (size_t i = page.size() - 1; i > 0 && !above; --i)
        if (!page[i - 1].line.startsWith(u"#T#"))
            above = &page[i - 1];
    const bool underRow =
        above && (above->columns || above->line.startsWith(u"#L#") || above->line.startsWith(u"#B#") ||
                  above->line.startsWith(u"#Z#") || plain(*above));
    QString pageHeading;
    for (const WrittenLine& line : page)
        if (line.columns)
            pageHeading = line.line;
    const auto onPage = [&page](const WrittenLine& line) {
        return std::any_of(page.begin(), page.end(),
                           [&line](const WrittenLine& l) { return l.line == line.line; });
    };

    bool first = true;
    QString continued;
    for (const WrittenLine& line : next) {
        if (line.line.startsWith(u"#T#"))
            continue;
        if (block) {
            // The restart naming the block again goes on with what follows the repeat.
            if (line.line.startsWith(u"#Z#") && onPage(line))
                continue;
            return (line.line.startsWith(u"#Z#") || (noted && wrapped(line)) || opensSection(line))
                       ? QString()
                       : alone(last);
        }
        if (opening) {
            if (continues(line))
                continue;
            if (!underRow)
                return line.columns || !line.heads ? alone(last) : QString();
            return line.columns && line.line != pageHeading ? alone(last) : QString();
        }
        if (last.heads) {
            if (line.line == last.line || (first && !opensSection(line)))
                return alone(last);
            if (!line.heads)
                return QString();
            first = false;
            continue;
        }
        // A row at the foot: the next page's "Continued" line must have a row under it.
        if (first && continues(line)) {
            continued = line.line;
            first = false;
            continue;
        }
        first = false;
        // The restart's column heading; a column heading of its own opens what follows.
        if (line.columns && onPage(line))
            continue;
        if (continued.isEmpty())
            return line.line.startsWith(u"#O#") &&
                           (last.line.startsWith(u"#L#") || (last.line.startsWith(u"#O#") && !onlyTotalled(page)))
                       ? QStringLiteral("leaves its total \"") + line.line +
                             QStringLiteral("\" to open the next page with no row under it")
                       : QString();
        return line.line.startsWith(u"#O#") || opensSection(line)
                   ? QStringLiteral("goes on to \"") + continued + QStringLiteral("\" on the next page with no row under it")
                   : QString();
    }
    return QString();
}

QString quote(const DrawnText& t)
{
    return QLatin1Char('"') + t.text + QLatin1Char('"');
}

// Where each page of a report file's contents starts.
std::vector<qint64> pageOffsets(const QByteArray& contents)
{
    std::vector<qint64> offsets{0};
    for (qsizetype at = contents.indexOf("\f\n"); at >= 0; at = contents.indexOf("\f\n", at + 2))
        offsets.push_back(at + 2);
    return offsets;
}

// The texts of one page as the renderer draws them, in the order drawn.
std::vector<DrawnText> drawPage(const QString& reportPath, const std::vector<qint64>& offsets, int page,
                                const CRect& rectDraw, CReportFonts& fonts)
{
    RecordingDevice device(rectDraw.right, -rectDraw.bottom);
    {
        QPainter painter(&device);
        CDC dc(&painter);
        dc.SetPrinting(true);
        dc.SetMapMode(MM_HIENGLISH);
        CReportRenderer renderer(dc, fonts, rectDraw);
        renderer.DrawPage(reportPath, offsets[page - 1], page, int(offsets.size()), QDate::currentDate());
    }
    return std::move(device.engine.texts);
}

} // namespace

QStringList ReportPages::pageFaults(const QString& reportPath, const CRect& rectDraw, CReportFonts& fonts)
{
    QFile file(reportPath);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("cannot read ") + reportPath};
    const QByteArray contents = file.readAll();
    const std::vector<qint64> offsets = pageOffsets(contents);
    const int pages = int(offsets.size());
    const int depth = -rectDraw.bottom;
    const int footerTop = depth - 2 * fonts.m_nFooterHeight;
    constexpr double Tolerance = 0.5;

    QStringList faults;
    for (int page = 1; page <= pages; ++page) {
        const std::vector<DrawnText> texts = drawPage(reportPath, offsets, page, rectDraw, fonts);
        const qint64 start = offsets[page - 1];
        const qint64 end = page < pages ? offsets[page] : contents.size();
        const PageTexts written = pageTexts(contents.mid(start, end - start));
        const QString where = QStringLiteral("page %1: ").arg(page);
        const std::vector<WrittenLine> lines = writtenLines(contents.mid(start, end - start));
        const std::vector<WrittenLine> next =
            page < pages ? writtenLines(contents.mid(end, (page + 1 < pages ? offsets[page + 1] : contents.size()) - end))
                         : std::vector<WrittenLine>();
        // The first page's head (titles, criteria, the first headings) may fill paper too short
        // for a row: a page of nothing but the head is short paper, not a stranded heading.
        const bool onlyHead = page == 1 && std::all_of(lines.begin(), lines.end(), [](const WrittenLine& line) {
                                  return line.heads || line.line.startsWith(u"#T#");
                              });
        if (page < pages && !onlyHead)
            if (const QString fault = stranded(lines, next); !fault.isEmpty())
                faults.append(where + fault);
        for (const QString& line : linesNotDrawn(lines, texts))
            faults.append(where + QStringLiteral("\"") + line + QStringLiteral("\" is written but not drawn"));
        for (size_t i = 0; i < texts.size(); ++i) {
            const DrawnText& t = texts[i];
            for (size_t j = i + 1; j < texts.size(); ++j)
                if (t.box.adjusted(Tolerance, Tolerance, -Tolerance, -Tolerance).intersects(texts[j].box))
                    faults.append(where + quote(t) + QStringLiteral(" overlaps ") + quote(texts[j]));
            if (!t.footer && t.box.bottom() > footerTop + Tolerance)
                faults.append(where + quote(t) + QStringLiteral(" reaches into the footer"));
            if (t.box.right() > rectDraw.right + Tolerance)
                faults.append(where + quote(t) + QStringLiteral(" passes the right margin"));
            if (!t.footer && !written.whole.contains(t.text))
                for (const QString& cell : written.mustBeWhole)
                    if (cell.size() > t.text.size() && cell.startsWith(t.text)) {
                        faults.append(where + quote(t) + QStringLiteral(" is cut from \"") + cell + QLatin1Char('"'));
                        break;
                    }
        }
    }
    return faults;
}

void ReportPages::verifyPages(const QString& reportPath, const char* file, int line)
{
    CReportFonts fonts;
    measure(fonts);
    failOnFaults(pageFaults(reportPath, drawRect(), fonts), file, line);
}

void ReportPages::verifyPages(const QString& reportPath, const CRect& rectDraw, const char* file, int line)
{
    CReportFonts fonts;
    measure(fonts);
    failOnFaults(pageFaults(reportPath, rectDraw, fonts), file, line);
}

QList<QStringList> ReportPages::drawnTexts(const QString& reportPath, const CRect& rectDraw, CReportFonts& fonts)
{
    QFile file(reportPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const std::vector<qint64> offsets = pageOffsets(file.readAll());
    QList<QStringList> pages;
    for (int page = 1; page <= int(offsets.size()); ++page) {
        QStringList texts;
        for (const DrawnText& t : drawPage(reportPath, offsets, page, rectDraw, fonts))
            if (!t.footer)
                texts.append(t.text);
        pages.append(texts);
    }
    return pages;
}

namespace {

// faultsAtDepth with the fonts measured and the page's width known. A page a little deeper
// than one that read cleanly, holding the same lines, only has its footer lower: when the
// file is `unchanged` from the one written last, which read cleanly, it is not drawn again.
QStringList faultsWritten(CReportFile& file, int depth, int width, CReportFonts& fonts,
                          const std::function<void(CReportFile&, const CReportFonts&)>& write, int& pages,
                          QString* text, QByteArray* unchanged = nullptr)
{
    pages = 0;
    // A file written again from empty waits for the disk at each truncation; a new one does not.
    if (!file.GetPath().isEmpty())
        QFile::remove(file.GetPath());
    if (!file.Create(depth, fonts.m_nFooterHeight))
        return {QStringLiteral("cannot write a report file")};
    write(file, fonts);
    file.Close();
    pages = file.GetPageCount();
    const QByteArray contents = ReportPages::contents(file.GetPath());
    if (text)
        *text = QString::fromUtf8(contents);
    if (unchanged) {
        if (*unchanged == contents)
            return {};
        *unchanged = contents;
    }
    return ReportPages::pageFaults(file.GetPath(), CRect{0, 0, width, -depth}, fonts);
}

} // namespace

QStringList ReportPages::faultsAtDepth(int depth, const std::function<void(CReportFile&, const CReportFonts&)>& write,
                                       int& pages, QString* text)
{
    CReportFonts fonts;
    measure(fonts);
    CReportFile file;
    return faultsWritten(file, depth, drawRect().right, fonts, write, pages, text);
}

bool ReportPages::verifyDepths(int from, int to,
                               const std::function<void(CReportFile&, const CReportFonts&)>& write, int& mostPages,
                               const char* file, int line)
{
    mostPages = 0;
    CReportFonts fonts;
    measure(fonts);
    const int width = drawRect().right;
    QByteArray last;
    CReportFile report;
    for (int depth = from; depth <= to; ++depth) {
        int pages = 0;
        const QStringList faults = faultsWritten(report, depth, width, fonts, write, pages, nullptr, &last);
        if (!faults.isEmpty()) {
            failOnFaults(QStringList{QStringLiteral("on pages %1 deep:").arg(depth)} + faults, file, line);
            return false;
        }
        mostPages = qMax(mostPages, pages);
    }
    return true;
}

bool ReportPages::verifyLengths(CBaseView& view, double from, double to, int& mostPages, const char* file, int line)
{
    mostPages = 0;
    CReportFonts fonts;
    measure(fonts);
    const bool across = ApplicationPrinter().pageLayout().orientation() == QPageLayout::Landscape;
    QByteArray last;
    for (double length = from; length <= to; length += 0.025) {
        const PaperLength paper(length, across);
        QFile::remove(view.GetReportFile().GetPath());
        const QString where = QStringLiteral("on paper %1 mm long:").arg(length, 0, 'f', 3);
        if (!view.RegenerateReportFile(false)) {
            failOnFaults({where, QStringLiteral("the view wrote no report")}, file, line);
            return false;
        }
        mostPages = qMax(mostPages, view.GetReportFile().GetPageCount());
        // As for depths: the same lines on a longer page only move the footer down.
        const QByteArray contents = ReportPages::contents(view.GetReportFile().GetPath());
        if (contents == last)
            continue;
        last = contents;
        const QStringList faults = pageFaults(view.GetReportFile().GetPath(), drawRect(), fonts);
        if (!faults.isEmpty()) {
            failOnFaults(QStringList{where} + faults, file, line);
            return false;
        }
    }
    return true;
}

ReportPages::PaperLength::PaperLength(double millimetres, bool across)
    : m_saved(ApplicationPrinter().pageLayout().pageSize())
{
    const QSizeF usual = m_saved.size(QPageSize::Millimeter);
    ApplicationPrinter().setPageSize(QPageSize(
        across ? QSizeF(millimetres, usual.height()) : QSizeF(usual.width(), millimetres), QPageSize::Millimeter));
}

ReportPages::PaperLength::~PaperLength()
{
    ApplicationPrinter().setPageSize(m_saved);
}
