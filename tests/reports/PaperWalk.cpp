#include "PaperWalk.h"

#include "ReportCompany.h"
#include "ReportPages.h"
#include "ReportView.h"

#include "ApplicationPrinter.h"
#include "DC.h"
#include "PreviewPages.h"
#include "PrintInfo.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The first page after the first that does not begin with the restart lines, named; empty
// when every page does.
QString pageWithoutRestart(const QStringList& pages, QStringList restart)
{
    QString heading;
    for (const QString& line : pages.first().split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("#C#")) || line.startsWith(QLatin1String("#M#"))) {
            heading = line;
            break;
        }
    for (QString& line : restart)
        if (line == QLatin1String("heading"))
            line = heading;
    for (qsizetype page = 1; page < pages.size(); ++page) {
        const QStringList lines = pages[page].split(QLatin1Char('\n')).mid(0, restart.size());
        if (lines != restart)
            return QStringLiteral("page %1 begins\n  %2\nnot\n  %3")
                .arg(page + 1)
                .arg(lines.join(QStringLiteral("\n  ")), restart.join(QStringLiteral("\n  ")));
    }
    return QString();
}

// Opens the report, shows it and takes its form: null (the test failed) when the form is
// refused. The message boxes are cleared first, so that the test can ask for none.
std::unique_ptr<CReportView> openForPrint(ReportCompany& f, const Opener& open)
{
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
    QPrinter& printer = ApplicationPrinter();
    CPrintInfo info;
    info.m_bPreview = true;
    if (!view.OnPreparePrinting(&info))
        return {paperName + QStringLiteral(": the preview was refused")};
    {
        CPreviewPages pages(view, info, printer);
        pages.DrawUpTo(INT_MAX);
        if (pages.GetDrawnCount() == 0)
            faults << paperName + QStringLiteral(": nothing previewed");
        for (int page = 1; page <= pages.GetDrawnCount(); ++page) {
            // A dot a point, the paper's whole width.
            const QRectF paper = pages.GetPaperRect(page);
            const double dot = 72.0 / printer.logicalDpiX();
            QImage image((paper.size() * dot).toSize(), QImage::Format_Grayscale8);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.scale(dot, dot);
            painter.translate(-paper.topLeft());
            painter.drawPicture(0, 0, *pages.GetPage(page));
            painter.end();
            const int inkRight = ReportPages::inkRight(image);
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
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        pdftotext.waitForFinished(60000);
        const QString html = QString::fromUtf8(pdftotext.readAllStandardOutput());
        static const QRegularExpression item(
            QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.]+)" yMin="([\d.]+)" )re"
                           R"re(xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
        QRectF printable;
        int page = 0;
        for (const QRegularExpressionMatch& m : item.globalMatch(html)) {
            if (m.capturedLength(1) > 0) {
                ++page;
                printable = QRectF(margin, margin, m.captured(1).toDouble() - 2 * margin,
                                   m.captured(2).toDouble() - 2 * margin)
                                .adjusted(-tolerance, -tolerance, tolerance, tolerance);
                continue;
            }
            const QRectF word(QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()),
                              QPointF(m.captured(5).toDouble(), m.captured(6).toDouble()));
            if (!printable.contains(word))
                faults << QStringLiteral("%1, page %2: \"%3\" drawn from %4 to %5 pt across, %6 to %7 pt down, "
                                         "outside %8 to %9 and %10 to %11")
                              .arg(QLatin1String(name))
                              .arg(page)
                              .arg(m.captured(7))
                              .arg(word.left())
                              .arg(word.right())
                              .arg(word.top())
                              .arg(word.bottom())
                              .arg(printable.left() + tolerance)
                              .arg(printable.right() - tolerance)
                              .arg(printable.top() + tolerance)
                              .arg(printable.bottom() - tolerance);
        }
        if (page == 0)
            faults << QLatin1String(name) + QStringLiteral(": nothing printed");
        printer.setPageSize(QPageSize(paper));
        faults << previewPastThePrintableArea(view, QLatin1String(name), margin);
        printer.setPageLayout(saved);
    }
    return faults;
}

int WalkPapers(CReportView& view, double shortest, double span, const QStringList& restart, double step,
               const PagesCheck& check)
{
    int shortestPages = -1;
    for (double length = shortest; length <= shortest + span + 1e-6; length += step) {
        const int pages = PrintedPagesOnPaper(view, length);
        if (!QTest::currentTestFailed()) {
            QFile file(view.GetReportFile().GetPath());
            const QStringList printed = file.open(QIODevice::ReadOnly)
                                            ? QString::fromUtf8(file.readAll()).split(QStringLiteral("\f\n"))
                                            : QStringList();
            QString fault = printed.isEmpty() ? QStringLiteral("the report file cannot be read")
                                              : pageWithoutRestart(printed, restart);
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
    const QStringList past = WordsPastThePrintableArea(view);
    if (!past.isEmpty())
        QTest::qFail(qPrintable(QStringLiteral("words past the printable area (%1):\n  ").arg(past.size()) +
                                past.mid(0, 12).join(QStringLiteral("\n  "))),
                     __FILE__, __LINE__);
    return shortestPages;
}

void VerifyPageBreaks(ReportCompany& f, const Opener& open, double shortest, double span,
                      const QStringList& restart, const PagesCheck& check)
{
    const std::unique_ptr<CReportView> view = openForPrint(f, open);
    if (!view)
        return;
    const int pages = WalkPapers(*view, shortest, span, restart, kPointMillimetres, check);
    if (QTest::currentTestFailed())
        return;
    if (pages < 3)
        QTest::qFail(qPrintable(QStringLiteral("%1 pages on the shortest paper").arg(pages)), __FILE__,
                     __LINE__);
    else if (!f.messages.isEmpty())
        QTest::qFail(qPrintable(QStringLiteral("a message: ") + f.messages.first()), __FILE__, __LINE__);
}
