#include "ReportRenderer.h"

#include "DC.h"
#include "Font.h"
#include "ReportFile.h"
#include "ReportFonts.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QStringList>
#include <memory>

namespace {

// The texts before each separator; what follows the last one is not part of the line.
std::vector<QStringView> fields(QStringView text, QChar separator)
{
    std::vector<QStringView> result;
    qsizetype start = 0;
    for (qsizetype i = text.indexOf(separator); i >= 0; i = text.indexOf(separator, start)) {
        result.push_back(text.mid(start, i - start));
        start = i + 1;
    }
    return result;
}

constexpr QChar NotSign(0x00AC);

} // namespace

CReportFit CReportFit::For(const CRect& paper, double scale, bool turned)
{
    CReportFit fit;
    fit.paper = paper;
    fit.scale = scale;
    fit.turned = turned;
    const int across = turned ? -paper.bottom : paper.right;
    const int down = turned ? paper.right : -paper.bottom;
    // Rounded down, so that the page drawn at the factor is never past the paper.
    fit.layout = CRect{0, 0, int(across / scale), -int(down / scale)};
    return fit;
}

double CReportRenderer::LeastScale()
{
    // The report fonts' least height is the body's 0.12 inch.
    constexpr double smallestFont = 120.0;
    return LeastPoints * 1000.0 / 72.0 / smallestFont;
}

QString CReportRenderer::IllegibleMessage()
{
    return QStringLiteral("This cannot be printed legibly on this paper: even in the smallest legible type, "
                          "either way up, it is wider than the paper. Nothing has been printed. Choose a "
                          "wider paper in Print Setup.");
}

QString CReportRenderer::IllegibleTallMessage()
{
    return QStringLiteral("This cannot be printed legibly on this paper: even in the smallest legible type, "
                          "either way up, it is taller than the paper. Nothing has been printed. Choose a "
                          "larger paper in Print Setup.");
}

CReportRenderer::CReportRenderer(CDC& dc, CReportFonts& fonts, const CRect& rectDraw)
    : m_dc(dc), m_fonts(fonts), m_rectDraw(rectDraw)
{
    m_fit.paper = m_fit.layout = rectDraw;
}

CReportRenderer::CReportRenderer(CDC& dc, CReportFonts& fonts, const CReportFit& fit)
    : m_dc(dc), m_fonts(fonts), m_rectDraw(fit.layout), m_fit(fit)
{
}

void CReportRenderer::select(CFont& font)
{
    m_dc.SelectObject(&font);
}

int CReportRenderer::averageWidth() const
{
    TEXTMETRIC tm;
    m_dc.GetTextMetrics(&tm);
    return tm.tmAveCharWidth;
}

int CReportRenderer::width(QStringView text) const
{
    return m_dc.GetTextExtent(text.toString()).width();
}

QStringView CReportRenderer::clipped(QStringView text, int maxWidth) const
{
    if (width(text) <= maxWidth)
        return text;
    // Widths grow with every character, so the cut is found by halving.
    qsizetype fits = 0;
    qsizetype tooLong = text.size();
    while (tooLong - fits > 1) {
        const qsizetype middle = (fits + tooLong) / 2;
        if (width(text.left(middle)) <= maxWidth)
            fits = middle;
        else
            tooLong = middle;
    }
    if (fits > 0 && text.at(fits - 1).isHighSurrogate())
        --fits;
    return text.left(fits);
}

void CReportRenderer::recordFirstRow()
{
    if (!m_firstRowY)
        m_firstRowY = m_y;
}

namespace {

// The lines of the page that starts at the offset, up to its form feed or the file's end;
// `formFeed` tells which.
QStringList reportPageLines(QFile& file, bool& formFeed)
{
    QStringList lines;
    formFeed = false;
    while (!file.atEnd()) {
        QByteArray bytes = file.readLine();
        if (bytes.endsWith('\n'))
            bytes.chop(1);
        if (bytes.startsWith('\f')) {
            formFeed = true;
            break;
        }
        lines.append(QString::fromUtf8(bytes));
    }
    return lines;
}

} // namespace

int CReportRenderer::Widest(const QString& path, CReportFonts& fonts, const CRect& rectDraw)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // Widths are the fonts' own, whatever the device: a context that only measures does.
    CDC dc(static_cast<QPaintDevice*>(nullptr));
    CReportRenderer measuring(dc, fonts, rectDraw);
    measuring.m_measuring = true;
    int widest = 0;
    for (bool more = true; more;) {
        measuring.drawLines(reportPageLines(file, more));
        widest = qMax(widest, measuring.m_right);
    }
    return widest;
}

QSet<QString> CReportRenderer::CutCells(const QString& path, CReportFonts& fonts, const CRect& rectDraw)
{
    QSet<QString> cut;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return cut;
    CDC dc(static_cast<QPaintDevice*>(nullptr));
    CReportRenderer measuring(dc, fonts, rectDraw);
    measuring.m_measuring = true;
    measuring.m_cut = &cut;
    for (bool more = true; more;)
        measuring.drawLines(reportPageLines(file, more));
    return cut;
}

QStringList CReportRenderer::WrapText(const QString& text, int width, CFont& font)
{
    CDC dc(static_cast<QPaintDevice*>(nullptr));
    dc.SelectObject(&font);
    const auto fits = [&dc, width](const QString& piece) { return dc.GetTextExtent(piece).width() <= width; };
    if (fits(text) || width <= 0)
        return {text};
    QStringList pieces;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (fits(joined)) {
            line = joined;
            continue;
        }
        if (!line.isEmpty())
            pieces << line;
        line = word;
        // A word wider than the column alone is broken where the column ends.
        while (!fits(line) && line.size() > 1) {
            qsizetype keep = line.size() - 1;
            while (keep > 1 && !fits(line.left(keep)))
                --keep;
            pieces << line.left(keep);
            line = line.mid(keep);
        }
    }
    if (!line.isEmpty())
        pieces << line;
    return pieces;
}

int CReportRenderer::AverageWidth(CFont& font)
{
    CDC dc(static_cast<QPaintDevice*>(nullptr));
    dc.SelectObject(&font);
    TEXTMETRIC tm;
    dc.GetTextMetrics(&tm);
    return tm.tmAveCharWidth;
}

bool CReportRenderer::DrawPage(const QString& path, qint64 offset, int page, int lastPage, const QDate& today,
                               QString* reason)
{
    QFile file(path);
    if (offset < 0 || !file.open(QIODevice::ReadOnly) || !file.seek(offset)) {
        if (reason)
            *reason = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path),
                                                   offset < 0 || file.error() == QFileDevice::NoError
                                                       ? QStringLiteral("it holds no page %1").arg(page)
                                                       : file.errorString());
        return false;
    }
    // The footer goes at the page's form feed, or at the end of the file on the last page.
    bool formFeed = false;
    const QStringList lines = reportPageLines(file, formFeed);
    const bool footer = formFeed || page == lastPage;

    // The report's fit draws the page it was laid out on onto the paper: smaller by its one
    // factor, and turned a quarter for a report on the paper's other turn.
    QPainter* painter = m_dc.GetPainter();
    if (painter && !m_fit.IsPlain()) {
        painter->save();
        if (m_fit.turned) {
            painter->translate(0, -m_fit.paper.bottom);
            painter->rotate(-90);
        }
        painter->scale(m_fit.scale, m_fit.scale);
    }
    // A page whose lines still reach past the page's width (a report drawn without its fit,
    // on a paper narrower than the one its layout was made for) is drawn smaller, the same
    // in both directions, until its widest line ends at the right margin: every word is on
    // the paper and keeps its shape; the footer stays at the foot.
    m_measuring = true;
    drawLines(lines);
    const int widest = m_right;
    m_measuring = false;
    const bool shrink = painter && widest > m_rectDraw.right && m_rectDraw.right > 0;
    if (shrink) {
        painter->save();
        // Never below the least legible size, with the fit's own factor: a report that would
        // need that was refused before its first page.
        const double scale = qMax(double(m_rectDraw.right) / widest, LeastScale() / m_fit.scale);
        painter->scale(scale, scale);
    }
    drawLines(lines);
    if (shrink)
        painter->restore();
    if (footer)
        drawFooter(page, lastPage, today);
    if (painter && !m_fit.IsPlain())
        painter->restore();
    return true;
}

void CReportRenderer::drawLines(const QStringList& lines)
{
    m_y = 0;
    m_firstRowY.reset();
    m_secondBlockSeen = false;
    m_columns.clear();
    m_secondBlock = 0;
    m_right = 0;
    select(m_fonts.m_fontBody);
    for (const QString& line : lines) {
        const QStringView tag = QStringView(line).left(3);
        const QStringView text = QStringView(line).mid(qMin<qsizetype>(3, line.size()));
        if (tag == u"#T#")
            drawTitle(text);
        else if (tag == u"#S#" || tag == u"#E#")
            drawLine(text, m_fonts.m_fontSection, m_fonts.m_nSectionHeight);
        else if (tag == u"#C#")
            drawHeading(text);
        else if (tag == u"#L#")
            drawRow(text, m_fonts.m_fontBody, true, m_fonts.m_nBodyHeight);
        else if (tag == u"#B#")
            drawRow(text, m_fonts.m_fontBoldRow, false, m_fonts.m_nBoldHeight);
        else if (tag == u"#2#")
            drawSecondBlockRow(text);
        else if (tag == u"#O#")
            drawTotals(text);
        else if (tag == u"#Z#")
            drawPairs(text);
        else if (tag == u"#M#")
            drawMultiLineHeading(text);
        else
            drawLine(CReportFile::Unescaped(line), m_fonts.m_fontBody, m_fonts.m_nBodyHeight);
        select(m_fonts.m_fontBody);
    }
}

namespace {

// The text without the blanks that pad it to a width: they draw nothing.
QStringView ink(QStringView text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

} // namespace

void CReportRenderer::textOut(int x, int y, QStringView text)
{
    if (!m_measuring) {
        m_dc.TextOut(x, y, text.toString());
        return;
    }
    // An underlined heading's line runs under the blanks that pad it too.
    const CFont* font = m_dc.GetCurrentFont();
    const QStringView drawn = font && font->GetQFont().underline() && !ink(text).isEmpty() ? text : ink(text);
    if (!drawn.isEmpty())
        m_right = qMax(m_right, x + width(drawn));
}

void CReportRenderer::cellOut(int x, int end, int y, QStringView text)
{
    if (!m_measuring) {
        m_dc.TextOut(x, y, clipped(text, end - x).toString());
        return;
    }
    const QStringView drawn = ink(text);
    if (drawn.isEmpty())
        return;
    if (m_right < end)
        m_right = qMax(m_right, qMin(end, x + width(drawn)));
    if (m_cut && x + width(drawn) > end)
        m_cut->insert(drawn.toString());
}

void CReportRenderer::rightOut(int end, int y, QStringView text)
{
    if (!m_measuring)
        m_dc.TextOut(end - width(text), y, text.toString());
    else if (!ink(text).isEmpty())
        m_right = qMax(m_right, end);
}

std::vector<int> CReportRenderer::ColumnStarts(QStringView headingLine, CReportFonts& fonts)
{
    // Widths are the fonts' own, whatever the device: a context that only measures does.
    CDC dc(static_cast<QPaintDevice*>(nullptr));
    CReportRenderer measuring(dc, fonts, CRect{});
    if (headingLine.startsWith(u"#M#"))
        measuring.drawMultiLineHeading(headingLine.mid(3));
    else if (headingLine.startsWith(u"#C#"))
        measuring.drawHeading(headingLine.mid(3));
    return measuring.m_columns;
}

void CReportRenderer::drawLine(QStringView text, CFont& font, int height)
{
    select(font);
    textOut(1, top(), text);
    m_y += height;
}

void CReportRenderer::drawTitle(QStringView text)
{
    select(m_fonts.m_fontTitle);
    const QString title = text.toString();
    std::unique_ptr<CFont> trial;
    if (width(title) > m_rectDraw.Width()) {
        // Smaller and smaller until the title fits the page, never below the rows' size: a
        // title wider than the page then widens it, and the report is drawn smaller by its fit.
        for (int height = 270; height >= 120; height -= 10) {
            trial = std::make_unique<CFont>();
            trial->CreateFont(-height, FW_BOLD, true, false, QString::fromLatin1(CReportFonts::Face));
            select(*trial);
            if (width(title) <= m_rectDraw.Width())
                break;
        }
    }
    textOut(1, top(), title);
    m_y += m_fonts.m_nTitleHeight;
    select(m_fonts.m_fontBody);
}

void CReportRenderer::drawHeading(QStringView text)
{
    select(m_fonts.m_fontHeading);
    const int ave = averageWidth();
    int x = 1;
    m_columns.assign(1, 1);
    for (QStringView title : fields(text, QLatin1Char(','))) {
        textOut(x, top(), title);
        x += width(title) + ave;
        if (!title.isEmpty()) {
            m_columns.push_back(x);
        } else {
            // An empty title ends the first block of columns: the second block's rows
            // start at the column it leaves.
            m_columns.back() = x;
            m_secondBlock = m_columns.size() - 1;
        }
    }
    m_y += m_fonts.m_nHeadingHeight;
}

void CReportRenderer::drawMultiLineHeading(QStringView text)
{
    int x = 1;
    m_columns.assign(1, 1);
    qsizetype mostLines = 0;
    for (QStringView column : fields(text, QLatin1Char(','))) {
        const QList<QStringView> lines = column.split(QLatin1Char('|'));
        select(m_fonts.m_fontHeadingLine);
        int widest = 0;
        for (qsizetype n = 0; n + 1 < lines.size(); ++n) {
            textOut(x, top() - int(n) * m_fonts.m_nHeadingHeight, lines[n]);
            widest = qMax(widest, width(lines[n]));
        }
        select(m_fonts.m_fontHeading);
        const int ave = averageWidth();
        QString last = lines.back().toString();
        while (width(last) < widest)
            last += QLatin1Char(' ');
        textOut(x, top() - int(lines.size() - 1) * m_fonts.m_nHeadingHeight, last);
        x += width(last) + ave;
        m_columns.push_back(x);
        mostLines = qMax(mostLines, lines.size());
    }
    m_y += m_fonts.m_nHeadingHeight * int(mostLines);
}

void CReportRenderer::drawRow(QStringView text, CFont& font, bool notSignHides, int height)
{
    recordFirstRow();
    select(font);
    const int ave = averageWidth();
    const int textTop = top();
    const std::vector<QStringView> cells = fields(text, QLatin1Char('|'));
    for (size_t i = 0; i < cells.size(); ++i) {
        QStringView cell = cells[i];
        if (notSignHides && cell.startsWith(NotSign))
            continue;
        if (cell.startsWith(QLatin1Char('^'))) {
            // A text run on from the first column needs no heading: on a page without one it
            // starts at the left margin.
            if (i < m_columns.size() || i == 0)
                textOut(i < m_columns.size() ? m_columns[i] : 1, textTop, CReportFile::Unescaped(cell.mid(1)));
            continue;
        }
        if (!hasColumn(i))
            continue;
        const int end = m_columns[i + 1] - ave;
        if (cell.startsWith(QLatin1Char('~')))
            rightOut(end, textTop, CReportFile::Unescaped(cell.mid(1)));
        else
            cellOut(m_columns[i], end, textTop, CReportFile::Unescaped(cell));
    }
    m_y += height;
}

void CReportRenderer::drawSecondBlockRow(QStringView text)
{
    if (!m_secondBlockSeen) {
        // The second block runs beside the first, from the page's first row down.
        m_secondBlockSeen = true;
        if (m_firstRowY)
            m_y = *m_firstRowY;
    }
    select(m_fonts.m_fontBody);
    const std::vector<QStringView> cells = fields(text, QLatin1Char('|'));
    for (size_t j = 0; j < cells.size(); ++j) {
        const size_t column = m_secondBlock + j;
        if (column < m_columns.size())
            textOut(m_columns[column], top(), CReportFile::Unescaped(cells[j]));
    }
    m_y += m_fonts.m_nBodyHeight;
}

void CReportRenderer::rule(size_t column, int y)
{
    const int end = m_columns[column + 1] - averageWidth();
    if (m_measuring) {
        m_right = qMax(m_right, end);
        return;
    }
    m_dc.MoveTo(m_columns[column], y);
    m_dc.LineTo(end, y);
}

void CReportRenderer::drawTotals(QStringView text)
{
    recordFirstRow();
    select(m_fonts.m_fontTotals);
    const int ave = averageWidth();
    const int h = m_fonts.m_nTotalsHeight;
    // The totals slot holds the figure 40 below its top, between a rule above it and one
    // below; a double rule adds one 20 further out on each side.
    const int textTop = top() - 40;
    const int textHeight = h - 80;
    const std::vector<QStringView> cells = fields(text, QLatin1Char('|'));
    for (size_t i = 0; i < cells.size(); ++i) {
        if (!hasColumn(i))
            continue;
        QStringView cell = cells[i];
        const int end = m_columns[i + 1] - ave;
        const bool single = cell.startsWith(QLatin1Char('<'));
        const bool dbl = cell.startsWith(QLatin1Char('>'));
        if (!single && !dbl) {
            cellOut(m_columns[i], end, textTop, CReportFile::Unescaped(cell));
            continue;
        }
        rightOut(end, textTop, CReportFile::Unescaped(cell.mid(1)));
        rule(i, textTop + 20);
        rule(i, textTop - textHeight - 20);
        if (dbl) {
            rule(i, textTop + 40);
            rule(i, textTop - textHeight - 40);
        }
    }
    m_y += h;
}

void CReportRenderer::drawPairs(QStringView text)
{
    recordFirstRow();
    const int w = m_rectDraw.right / 5;
    const int starts[4] = {0, w, 3 * w, 4 * w};
    const std::vector<QStringView> cells = fields(text, QLatin1Char('|'));
    for (size_t k = 0; k < cells.size() && k < 4; ++k) {
        select(k % 2 == 0 ? m_fonts.m_fontBoldRow : m_fonts.m_fontBody);
        QStringView cell = cells[k];
        if (cell.startsWith(QLatin1Char('~')))
            cell = cell.mid(1);
        cell = CReportFile::Unescaped(cell);
        cellOut(starts[k], starts[k] + w - averageWidth(), top(), cell);
    }
    m_y += m_fonts.m_nBoldHeight;
}

void CReportRenderer::drawFooter(int page, int lastPage, const QDate& today)
{
    select(m_fonts.m_fontFooter);
    const int h = m_fonts.m_nFooterHeight;
    m_dc.TextOut(1, m_rectDraw.bottom + 2 * h, QString::asprintf("Page %d of %d", page, lastPage));
    m_dc.TextOut(1, m_rectDraw.bottom + h, today.toString(QStringLiteral("dd/MM/yyyy")));
}
