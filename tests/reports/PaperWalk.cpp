/*
 * Prints a report on many papers and checks what came out, by two routes. The report file's text,
 * split into pages, is checked for its restart lines, lone totals and pages left short. The PDF,
 * read back through pdftotext, and the pages drawn for the preview are checked for words that are
 * cut, too small or past the margins. The checks hand back their faults as text, empty when there
 * is none, and WalkPapers and VerifyPageBreaks turn that text into a test failure. The
 * application's printer is shared, so its page layout is put back after each PDF is printed.
 */
#include "PaperWalk.h"

#include "ReportCompany.h"
#include "ReportPages.h"
#include "ReportView.h"

#include "ApplicationPrinter.h"
#include "DC.h"
#include "PreviewPages.h"
#include "PrintInfo.h"
#include "ReportFonts.h"
#include "ReportRenderer.h"
#include "TestWait.h"

#include <QFile>
#include <algorithm>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The report printed through File, Print into the PDF on the paper turned as given, the
// company's message boxes cleared first; the printer's page as it was afterwards.
QList<PrintedPdfPage> printedOn(ReportCompany& f, CReportView& view, const QPageSize& paper,
                                QPageLayout::Orientation turn, const QString& pdf)
{
    QPrinter& printer = ApplicationPrinter();
    // The whole layout is saved, not only the size, because the orientation is changed too.
    const QPageLayout saved = printer.pageLayout();
    printer.setPageSize(paper);
    printer.setPageOrientation(turn);
    // Callers print to the same path again and again. With the old file gone, a print that was
    // refused yields no pages instead of those of the paper before.
    QFile::remove(pdf);
    // Whatever the list held is lost here, so a caller that still needs it copies it before
    // printing and puts it back.
    f.messages.clear();
    PrintToPdf(view, pdf);
    printer.setPageLayout(saved);
    return PrintedPdfPages(pdf);
}

// The first page after the first that does not begin with the restart lines, named; empty
// when every page does.
QString pageWithoutRestart(const QStringList& pages, QStringList restart)
{
    // The restart lines are given once for all papers, with the word "heading" standing where the
    // report's own column heading goes. That heading is the first #C# or #M# line of the first
    // page, so the page list must not be empty.
    QString heading;
    for (const QString& line : pages.first().split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("#C#")) || line.startsWith(QLatin1String("#M#"))) {
            heading = line;
            break;
        }
    // The list was passed by value, so filling in the heading leaves the caller's copy as it was
    // for the next paper.
    for (QString& line : restart)
        if (line == QLatin1String("heading"))
            line = heading;
    for (qsizetype page = 1; page < pages.size(); ++page) {
        // Only as many lines as the restart has are compared. A page with fewer lines differs and
        // is named, while an empty restart matches every page.
        const QStringList lines = pages[page].split(QLatin1Char('\n')).mid(0, restart.size());
        if (lines != restart)
            return QStringLiteral("page %1 begins\n  %2\nnot\n  %3")
                .arg(page + 1)
                .arg(lines.join(QStringLiteral("\n  ")), restart.join(QStringLiteral("\n  ")));
    }
    return QString();
}

// How far down its page a page of a report file draws ink, as the renderer places its lines:
// each line below the one before, a second block's rows beside the first from its first row.
int inkDepth(const QString& page, const CReportFonts& fonts)
{
    int y = 0;
    int deepest = 0;
    int firstRow = -1;
    bool secondBlock = false;
    for (const QString& line : page.split(QLatin1Char('\n'))) {
        const QStringView tag = QStringView(line).left(3);
        // Only the first #2# line goes back up; the later ones follow one another down the page
        // like other rows.
        if (tag == u"#2#" && !secondBlock) {
            secondBlock = true;
            if (firstRow >= 0)
                y = firstRow;
        }
        // This is taken before the line's own height is added, so it marks the top of the first
        // row, not its foot.
        if (firstRow < 0 && (tag == u"#L#" || tag == u"#B#" || tag == u"#O#" || tag == u"#Z#"))
            firstRow = y;
        // The split took the newline off, and it is put back so that the line is measured as a
        // whole one.
        y += fonts.LinesHeight(QString(line + QLatin1Char('\n')));
        // A blank line moves the next one down but draws nothing, so blank lines at the foot of a
        // page do not make it deeper.
        if (!line.trimmed().isEmpty())
            deepest = qMax(deepest, y);
    }
    return deepest;
}

// Opens the report, shows it and takes its form: null (the test failed) when the form is
// refused. The message boxes are cleared first, so that the test can ask for none.
std::unique_ptr<CReportView> openForPrint(ReportCompany& f, const Opener& open)
{
    // Messages raised while the report opens and shows are dropped; those raised as the form is
    // taken, and after, stay for the caller to see.
    std::unique_ptr<CReportView> view = open(f);
    view->show();
    f.messages.clear();
    if (!view->UpdateData(true)) {
        QTest::qFail("the report's form was refused", __FILE__, __LINE__);
        return nullptr;
    }
    return view;
}

// The pages of the print preview of the report on the paper set up, as its window gets them
// (drawn at the printer's resolution and replayed), where their ink, lines included, reaches
// past the printable area's right edge: one fault a page; empty when none does and a page is
// drawn.
QStringList previewPastThePrintableArea(CReportView& view, const QString& paperName, double margin)
{
    QStringList faults;
    CPrintInfo info;
    info.m_bPreview = true;
    if (!view.OnPreparePrinting(&info))
        return {paperName + QStringLiteral(": the preview was refused")};
    // The preview lays its pages out on a printer of its own, in the view's turn.
    const std::unique_ptr<QPrinter> job = JobPrinter(info.m_turn);
    QPrinter& printer = *job;
    {
        CPreviewPages pages(view, info, printer);
        pages.DrawUpTo(INT_MAX);
        if (pages.GetDrawnCount() == 0)
            faults << paperName + QStringLiteral(": nothing previewed");
        for (int page = 1; page <= pages.GetDrawnCount(); ++page) {
            // A dot a point, the paper's whole width.
            const QRectF paper = pages.GetPaperRect(page);
            // The page is measured in the printer's dots and the image in points: at 1200 dots an
            // inch the scale is 0.06, and 9900 dots become 594.
            const double dot = 72.0 / printer.logicalDpiX();
            QImage image((paper.size() * dot).toSize(), QImage::Format_Grayscale8);
            // A new QImage holds undefined pixels, which would be taken for ink.
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.scale(dot, dot);
            // Moves the paper's corner to the image's corner, so that a column in the image is a
            // distance from the paper's left edge.
            painter.translate(-paper.topLeft());
            painter.drawPicture(0, 0, *pages.GetPage(page));
            painter.end();
            const int inkRight = ReportPages::inkRight(image);
            // The one dot more allows for rounding to whole pixels: on a page 595 wide with a
            // margin of 18, ink up to 578 passes.
            if (inkRight > image.width() - margin + 1)
                faults << QStringLiteral("%1, preview page %2: drawn to %3 pt across on a page %4 pt wide")
                              .arg(paperName)
                              .arg(page)
                              .arg(inkRight)
                              .arg(image.width());
        }
    }
    CDC dc(&printer);
    dc.SetPrinting(true);
    view.OnEndPrintPreview(&dc, &info);
    return faults;
}

} // namespace

// Looks at each pair of neighbouring pages for a total cut off from the rows it closes. Only the
// first fault is returned, and a single page can have none.
QString TotalOpeningAPage(const QStringList& pages, const CReportFit& fit)
{
    CReportFonts fonts;
    ReportPages::measure(fonts);
    // The layout's bottom is negated to give a depth counted down the page, and two footer heights
    // are taken off it: a bottom of -10000 and a footer of 200 leave 9600.
    const int body = -fit.layout.bottom - 2 * fonts.m_nFooterHeight;
    const auto row = [](const QString& line) {
        return line.startsWith(QLatin1String("#L#")) || line.startsWith(QLatin1String("#B#")) ||
               line.startsWith(QLatin1String("#O#")) || line.startsWith(QLatin1String("#2#")) ||
               line.startsWith(QLatin1String("#Z#"));
    };
    for (qsizetype page = 1; page < pages.size(); ++page) {
        QStringList before = pages[page - 1].split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The page before must end, blank lines aside, in a #L# row or a #O# total; after any
        // other ending the total is not counted as cut off.
        if (before.isEmpty() ||
            !(before.last().startsWith(QLatin1String("#L#")) || before.last().startsWith(QLatin1String("#O#"))))
            continue;
        // A page that holds, under its head, only one row and the totals that close it, with no
        // room for the total above the footer: what it closes could go over with the total only
        // by leaving the page empty.
        const QStringList lines = pages[page].split(QLatin1Char('\n'));
        qsizetype n = 0;
        const QStringList earlier = pages[page - 1].split(QLatin1Char('\n'));
        // The head is found by comparison: it is the lines both pages open with alike. A row ends
        // it even when it is the same on both pages, so that a repeated row is not taken for part
        // of the head.
        while (n < lines.size() && n < earlier.size() && lines[n] == earlier[n] && !row(lines[n]))
            ++n;
        qsizetype total = n;
        while (total < lines.size() && lines[total].isEmpty())
            ++total;
        if (total >= lines.size() || !lines[total].startsWith(QLatin1String("#O#")))
            continue;
        // The blank lines between the head and the total are measured with it, since they would
        // have to fit on the page before as well.
        const int totalHeight = fonts.LinesHeight(QString(lines.mid(n, total - n + 1).join(QLatin1Char('\n')) + QLatin1Char('\n')));
        const bool roomAbove = inkDepth(pages[page - 1], fonts) + totalHeight <= body;
        // Takes from the end of the page before what would go over along with the total: the
        // totals already there, the untagged lines next to them, and one #L# row. If that was the
        // page's only row, none is left; if it had two #L# rows, one remains and the break could
        // have come earlier.
        while (!before.isEmpty() && before.last().startsWith(QLatin1String("#O#")))
            before.removeLast();
        while (!before.isEmpty() && !row(before.last()) && !before.last().startsWith(QLatin1String("#")))
            before.removeLast();
        if (!before.isEmpty() && before.last().startsWith(QLatin1String("#L#")))
            before.removeLast();
        // Both conditions are needed to excuse the page. Where the total would have fitted above
        // the footer, it is a fault however few rows the page before has.
        if (!roomAbove && std::none_of(before.begin(), before.end(), row))
            continue;
        return QStringLiteral("page %1 opens with the total \"%2\" alone under its restart, after \"%3\"")
            .arg(page + 1)
            .arg(lines[total], pages[page - 1].split(QLatin1Char('\n'), Qt::SkipEmptyParts).last());
    }
    return QString();
}

// Finds the first page whose ink ends too high up. The last page is left out, since a report may
// end anywhere on it.
QString PageLeftShort(const QStringList& pages, const CReportFit& fit)
{
    CReportFonts fonts;
    ReportPages::measure(fonts);
    const int body = -fit.layout.bottom - 2 * fonts.m_nFooterHeight;
    // The body's depth on the paper, in points.
    const double points = body * fit.scale * 72.0 / 1000.0;
    // On short paper a single block that goes over leaves a larger part of the page empty, so less
    // is asked there. With a body of 9000, ink down to 5000 passes at a half (4500) but not at two
    // thirds (6000).
    const double share = points < ShortPaperPoints ? 0.5 : 2.0 / 3;
    for (qsizetype page = 0; page + 1 < pages.size(); ++page) {
        const int depth = inkDepth(pages[page], fonts);
        if (depth < body * share)
            return QStringLiteral("page %1 of %2 ends %3 down its %4 (%5 pt deep), less than %6 full")
                .arg(page + 1)
                .arg(pages.size())
                .arg(depth)
                .arg(body)
                .arg(points, 0, 'f', 0)
                .arg(share < 0.6 ? QStringLiteral("half") : QStringLiteral("two thirds"));
    }
    return QString();
}

// Reads the pages and words from the HTML that pdftotext writes, with sizes and boxes in points
// from the page's top left corner. A missing or unreadable PDF gives no output and so an empty
// list, which the callers take as nothing printed.
QList<PrintedPdfPage> PrintedPdfPages(const QString& pdf)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    pdftotext.waitForFinished(TestWait::kBoundMs);
    const QString html = QString::fromUtf8(pdftotext.readAllStandardOutput());
    // One pattern matches both kinds of element, so the matches come in document order and each
    // word belongs to the page element last seen. It relies on the attributes standing in exactly
    // this order.
    static const QRegularExpression item(
        QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.]+)" yMin="([\d.]+)" )re"
                       R"re(xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<PrintedPdfPage> pages;
    for (const QRegularExpressionMatch& m : item.globalMatch(html)) {
        // Only a page element fills the first group; for a word it is empty and groups 3 to 7 hold
        // the box and the text.
        if (m.capturedLength(1) > 0)
            pages.append({QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()), {}});
        else if (!pages.isEmpty())
            pages.last().words.append({m.captured(7), QRectF(QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()),
                                                             QPointF(m.captured(5).toDouble(), m.captured(6).toDouble()))});
    }
    return pages;
}

QStringList WordsPastThePrintableArea(CReportView& view)
{
    // The printable area starts a quarter inch in from the paper's edge; a word's box is its
    // font's full height, which may reach a little past its line.
    constexpr double margin = 18.0;
    constexpr double tolerance = 0.5;
    QTemporaryDir dir;
    QStringList faults;
    QPrinter& printer = ApplicationPrinter();
    for (const auto& [name, paper] :
         {std::pair{"A4", QPageSize::A4}, std::pair{"Letter", QPageSize::Letter}, std::pair{"A5", QPageSize::A5}}) {
        const QPageLayout saved = printer.pageLayout();
        printer.setPageSize(QPageSize(paper));
        const QString pdf = dir.filePath(QLatin1String(name) + QStringLiteral(".pdf"));
        PrintToPdf(view, pdf);
        printer.setPageLayout(saved);
        const QList<PrintedPdfPage> pages = PrintedPdfPages(pdf);
        for (qsizetype page = 0; page < pages.size(); ++page) {
            // An A4 page of 595 by 842 points gives 18 to 577 across and 18 to 824 down, each side
            // then widened by half a point. The message below quotes the limits without that
            // tolerance.
            const QRectF printable = QRectF(QPointF(margin, margin), pages[page].size - QSizeF(2 * margin, 2 * margin))
                                         .adjusted(-tolerance, -tolerance, tolerance, tolerance);
            for (const PrintedPdfWord& word : pages[page].words)
                if (!printable.contains(word.box))
                    faults << QStringLiteral("%1, page %2: \"%3\" drawn from %4 to %5 pt across, %6 to %7 pt down, "
                                             "outside %8 to %9 and %10 to %11")
                                  .arg(QLatin1String(name))
                                  .arg(page + 1)
                                  .arg(word.text)
                                  .arg(word.box.left())
                                  .arg(word.box.right())
                                  .arg(word.box.top())
                                  .arg(word.box.bottom())
                                  .arg(printable.left() + tolerance)
                                  .arg(printable.right() - tolerance)
                                  .arg(printable.top() + tolerance)
                                  .arg(printable.bottom() - tolerance);
        }
        if (pages.isEmpty())
            faults << QLatin1String(name) + QStringLiteral(": nothing printed");
        // The layout was put back after the PDF, so the paper is set once more for the preview.
        printer.setPageSize(QPageSize(paper));
        faults << previewPastThePrintableArea(view, QLatin1String(name), margin);
        printer.setPageLayout(saved);
    }
    return faults;
}

// Prints the report at each length from the shortest up, and checks the report file after every
// print. It returns the page count on the shortest paper, which VerifyPageBreaks needs, or that of
// the paper that failed.
int WalkPapers(CReportView& view, double shortest, double span, const QStringList& restart, double step,
               const PagesCheck& check, bool full)
{
    int shortestPages = -1;
    // The small addition keeps the last length in the walk when the repeated steps add up to a
    // hair more than the span.
    for (double length = shortest; length <= shortest + span + 1e-6; length += step) {
        const int pages = PrintedPagesOnPaper(view, length);
        if (!QTest::currentTestFailed()) {
            QFile file(view.GetReportFile().GetPath());
            const QStringList printed = file.open(QIODevice::ReadOnly)
                                            ? QString::fromUtf8(file.readAll()).split(QStringLiteral("\f\n"))
                                            : QStringList();
            // The test for an empty list has to come first, because the restart check reads the
            // first page. Each later check runs only while no fault is found, so the one reported
            // is the earliest in this order.
            QString fault = printed.isEmpty() ? QStringLiteral("the report file cannot be read")
                                              : pageWithoutRestart(printed, restart);
            if (fault.isEmpty())
                fault = TotalOpeningAPage(printed, view.GetReportFit());
            if (fault.isEmpty() && full)
                fault = PageLeftShort(printed, view.GetReportFit());
            if (fault.isEmpty() && check)
                fault = check(printed);
            if (!fault.isEmpty())
                QTest::qFail(qPrintable(fault), __FILE__, __LINE__);
        }
        if (QTest::currentTestFailed()) {
            qInfo("on paper %.2f mm long", length);
            return pages;
        }
        if (shortestPages < 0)
            shortestPages = pages;
    }
    // This prints on standard papers of its own, whatever the lengths walked, so once after the
    // loop is enough.
    const QStringList past = WordsPastThePrintableArea(view);
    if (!past.isEmpty())
        QTest::qFail(qPrintable(QStringLiteral("words past the printable area (%1):\n  ").arg(past.size()) +
                                past.mid(0, 12).join(QStringLiteral("\n  "))),
                     __FILE__, __LINE__);
    return shortestPages;
}

// Gives the words of all pages in one list, page by page. The message list is left as this print
// made it, so the caller can see why an empty list came back.
QStringList PrintedWords(ReportCompany& f, CReportView& view, const QPageSize& paper,
                         QPageLayout::Orientation turn)
{
    QTemporaryDir dir;
    QStringList words;
    for (const PrintedPdfPage& page :
         printedOn(f, view, paper, turn, dir.filePath(QStringLiteral("words.pdf"))))
        for (const PrintedPdfWord& word : page.words)
            words << word.text;
    return words;
}

QStringList IllegibleWords(ReportCompany& f, CReportView& view)
{
    // A word's box is its font's full height, a tenth more than its size at least; it lies
    // across a page whose lines run up the paper. The printable area starts a quarter inch in.
    constexpr double leastBox = CReportRenderer::LeastPoints * 1.1;
    constexpr double margin = 18.0;
    constexpr double tolerance = 0.5;
    // An exact match keeps Qt from taking the size for a standard one that is merely close to it.
    const QPageSize strip(QSizeF(210, 95), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    const QPageSize tall(QSizeF(130, 200), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    const struct
    {
        const char* name;
        QPageSize paper;
        QPageLayout::Orientation turn;
    } papers[] = {{"A5", QPageSize(QPageSize::A5), QPageLayout::Portrait},
                  {"A5 turned", QPageSize(QPageSize::A5), QPageLayout::Landscape},
                  {"Letter", QPageSize(QPageSize::Letter), QPageLayout::Portrait},
                  {"Letter turned", QPageSize(QPageSize::Letter), QPageLayout::Landscape},
                  {"210 x 95 mm", strip, QPageLayout::Portrait},
                  {"210 x 95 mm turned", strip, QPageLayout::Landscape},
                  {"130 x 200 mm", tall, QPageLayout::Portrait},
                  {"130 x 200 mm turned", tall, QPageLayout::Landscape}};
    // Each print below clears the list, and VerifyPageBreaks still looks afterwards for messages
    // from its walk, so they are kept here and put back at the end.
    const QStringList messages = f.messages;
    QTemporaryDir dir;
    QStringList faults;
    for (const auto& [name, paper, turn] : papers) {
        const QList<PrintedPdfPage> pages = printedOn(f, view, paper, turn, dir.filePath(QStringLiteral("paper.pdf")));
        if (pages.isEmpty()) {
            // A paper may be refused, but only with the message about illegible type and no other;
            // that counts as a correct answer, not a fault.
            if (f.messages != QStringList{CReportRenderer::IllegibleMessage()})
                faults << QStringLiteral("%1: nothing printed (%2)")
                              .arg(QLatin1String(name), f.messages.join(QStringLiteral("; ")));
            continue;
        }
        if (!f.messages.isEmpty())
            faults << QStringLiteral("%1: %2").arg(QLatin1String(name), f.messages.join(QStringLiteral("; ")));
        int paperFaults = 0;
        for (qsizetype page = 0; page < pages.size(); ++page) {
            // The footer's "Page" tells which way the page's lines run.
            bool across = false;
            for (const PrintedPdfWord& word : pages[page].words)
                if (word.text == QLatin1String("Page"))
                    across = word.box.height() > word.box.width();
            const QRectF printable = QRectF(QPointF(margin, margin), pages[page].size - QSizeF(2 * margin, 2 * margin))
                                         .adjusted(-tolerance, -tolerance, tolerance, tolerance);
            for (const PrintedPdfWord& word : pages[page].words) {
                // The box's side across the line is the font's height: its height when the lines
                // run across the page, its width when they run up it.
                const double box = across ? word.box.width() : word.box.height();
                QString fault;
                // The size is worked back from the box for the message: a box of 5.5 points is
                // reported as 5.00 pt type.
                if (box < leastBox)
                    fault = QStringLiteral("drawn in %1 pt type").arg(box / 1.1, 0, 'f', 2);
                else if (!printable.contains(word.box))
                    fault = QStringLiteral("drawn past the printable area");
                // Names three words a paper at most, so that one bad paper does not crowd out the
                // others.
                if (!fault.isEmpty() && paperFaults++ < 3)
                    faults << QStringLiteral("%1, page %2 of %3: \"%4\" %5")
                                  .arg(QLatin1String(name))
                                  .arg(page + 1)
                                  .arg(pages.size())
                                  .arg(word.text, fault);
            }
        }
    }
    f.messages = messages;
    return faults;
}

namespace {

// How many times each word is printed, the footers' lines left out: a footer is the line of
// its page's "Page", which tells too which way the page's lines run.
QMap<QString, int> printedWordCounts(const QList<PrintedPdfPage>& pages)
{
    // Footers are left out because their number goes with the number of pages, which differs from
    // paper to paper and would upset a comparison.
    QMap<QString, int> counts;
    for (const PrintedPdfPage& page : pages) {
        const PrintedPdfWord* footer = nullptr;
        for (const PrintedPdfWord& word : page.words)
            if (word.text == QLatin1String("Page"))
                footer = &word;
        const bool across = footer && footer->box.height() > footer->box.width();
        // Gives a word's place across the lines, which is the same for all words of one line. With
        // the footer at 800, a word at 799 is left out and one at 780 is counted. A page without
        // "Page" has all its words counted.
        const auto line = [across](const QRectF& box) { return across ? box.center().x() : box.center().y(); };
        for (const PrintedPdfWord& word : page.words)
            if (!footer || qAbs(line(word.box) - line(footer->box)) > 2.0)
                ++counts[word.text];
    }
    return counts;
}

} // namespace

// Takes the print on upright A4 as the measure and looks for words that come out less often on the
// given paper. Words that come out more often are no fault, since more pages repeat more heads.
QStringList WordsCutOnPaper(ReportCompany& f, CReportView& view, const QPageSize& paper,
                            QPageLayout::Orientation turn)
{
    const QStringList messages = f.messages;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("paper.pdf"));
    QStringList faults;
    const QMap<QString, int> whole =
        printedWordCounts(printedOn(f, view, QPageSize(QPageSize::A4), QPageLayout::Portrait, pdf));
    // The A4 print's messages must be read here, before the next print clears them.
    if (whole.isEmpty())
        faults << QStringLiteral("A4: nothing printed (%1)").arg(f.messages.join(QStringLiteral("; ")));
    const QList<PrintedPdfPage> pages = printedOn(f, view, paper, turn, pdf);
    if (pages.isEmpty()) {
        if (f.messages != QStringList{CReportRenderer::IllegibleMessage()})
            faults << QStringLiteral("nothing printed (%1)").arg(f.messages.join(QStringLiteral("; ")));
        // The caller's messages are put back on this way out as well as on the last one.
        f.messages = messages;
        return faults;
    }
    if (!f.messages.isEmpty())
        faults << f.messages.join(QStringLiteral("; "));
    const QMap<QString, int> there = printedWordCounts(pages);
    // A word too long for a narrower column is broken across its lines, not cut: it is found
    // whole in the paper's words run together.
    QString runTogether;
    for (const PrintedPdfPage& page : pages)
        for (const PrintedPdfWord& word : page.words)
            runTogether += word.text;
    // Only words of 20 characters or more are looked for this way, as a short one could turn up by
    // chance where two others meet.
    const auto brokenWhole = [&runTogether](const QString& word, int times) {
        return word.size() >= 20 && runTogether.count(word) >= times;
    };
    // A word printed 3 times on A4 and twice here is a fault, and one printed 4 times here is not.
    // The list stops growing at eight faults.
    for (auto it = whole.cbegin(); it != whole.cend(); ++it)
        if (there.value(it.key()) < it.value() && !brokenWhole(it.key(), it.value()) && faults.size() < 8)
            faults << QStringLiteral("\"%1\" printed %2 times, on A4 %3")
                          .arg(it.key())
                          .arg(there.value(it.key()))
                          .arg(it.value());
    f.messages = messages;
    return faults;
}

// Runs the page-break case from opening to the last check, stopping at the first stage that fails.
// The walk comes first, as it gives the page count tested at the end.
void VerifyPageBreaks(ReportCompany& f, const Opener& open, double shortest, double span,
                      const QStringList& restart, const PagesCheck& check, bool full)
{
    const std::unique_ptr<CReportView> view = openForPrint(f, open);
    if (!view)
        return;
    const int pages = WalkPapers(*view, shortest, span, restart, kPointMillimetres, check, full);
    if (QTest::currentTestFailed())
        return;
    if (const QStringList illegible = IllegibleWords(f, *view); !illegible.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("words not legible on the paper (%1):\n  ").arg(illegible.size()) +
                                illegible.mid(0, 12).join(QStringLiteral("\n  "))),
                     __FILE__, __LINE__);
        return;
    }
    // With fewer than three pages on the shortest paper, the walk has hardly tried the breaks, so
    // passing it would prove little. Messages come last and cover everything since the form was
    // taken, except those of the legibility prints.
    if (pages < 3)
        QTest::qFail(qPrintable(QStringLiteral("%1 pages on the shortest paper").arg(pages)), __FILE__,
                     __LINE__);
    else if (!f.messages.isEmpty())
        QTest::qFail(qPrintable(QStringLiteral("a message: ") + f.messages.first()), __FILE__, __LINE__);
}
