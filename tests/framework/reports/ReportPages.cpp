#include "ReportPages.h"

#include "ApplicationPrinter.h"
#include "DC.h"
#include "PrintInfo.h"
#include "ReportFile.h"
#include "ReportFonts.h"
#include "ReportRenderer.h"

#include <QDate>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

// The printable area starts a quarter inch in from the paper's edge.
constexpr double MarginPoints = 18.0;

QString pdftotext(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

CRect ReportPages::drawRect()
{
    CDC dc(&ApplicationPrinter());
    dc.SetMapMode(MM_HIENGLISH);
    return dc.DPtoLP(CRect{0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES)});
}

void ReportPages::measure(CReportFonts& fonts)
{
    CDC dc(&ApplicationPrinter());
    dc.SetMapMode(MM_HIENGLISH);
    fonts.MeasureLineHeights(dc);
}

bool ReportPages::renderToPdf(const CReportFile& file, CReportFonts& fonts, const QString& pdfPath)
{
    QPrinter& printer = ApplicationPrinter();
    printer.setOutputFileName(pdfPath);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (int page = 1; page <= file.GetPageCount(); ++page) {
        if (page > 1)
            printer.newPage();
        CDC dc(&painter);
        dc.SetPrinting(true);
        dc.SetMapMode(MM_HIENGLISH);
        CPrintInfo info;
        info.m_rectDraw = dc.DPtoLP(CRect{0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES)});
        CReportRenderer renderer(dc, fonts, info.m_rectDraw);
        if (!renderer.DrawPage(file.GetPath(), file.GetPageOffset(page), page, file.GetPageCount(),
                               QDate::currentDate()))
            return false;
    }
    return painter.end();
}

QList<ReportPages::Word> ReportPages::words(const QString& pdfPath, int page)
{
    const QString html =
        pdftotext({QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                   QString::number(page), pdfPath, QStringLiteral("-")});
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    const auto toUnits = [](const QString& points) { return (points.toDouble() - MarginPoints) * 1000 / 72; };
    QList<Word> result;
    for (const QRegularExpressionMatch& m : word.globalMatch(html)) {
        QString text = m.captured(5);
        text.replace(QStringLiteral("&amp;"), QStringLiteral("&"))
            .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""));
        result.append({text, QRectF(QPointF(toUnits(m.captured(1)), toUnits(m.captured(2))),
                                    QPointF(toUnits(m.captured(3)), toUnits(m.captured(4))))});
    }
    return result;
}

QString ReportPages::text(const QString& pdfPath, int page)
{
    QStringList list;
    for (const Word& w : words(pdfPath, page))
        list.append(w.text);
    return list.join(QLatin1Char(' '));
}

int ReportPages::pageCount(const QString& pdfPath)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {pdfPath});
    process.waitForFinished(30000);
    static const QRegularExpression pages(QStringLiteral(R"(Pages:\s+(\d+))"));
    return pages.match(QString::fromUtf8(process.readAllStandardOutput())).captured(1).toInt();
}

QStringList ReportPages::pdfFaults(const QString& pdfPath)
{
    // A word's box is its font's full height: boxes of lines set close may touch by a unit.
    constexpr double Tolerance = 1.0;
    QStringList faults;
    const int pages = pageCount(pdfPath);
    for (int page = 1; page <= pages; ++page) {
        const QList<Word> list = words(pdfPath, page);
        for (qsizetype i = 0; i < list.size(); ++i)
            for (qsizetype j = i + 1; j < list.size(); ++j)
                if (list[i].box.adjusted(Tolerance, Tolerance, -Tolerance, -Tolerance).intersects(list[j].box))
                    faults.append(QStringLiteral("page %1: \"%2\" overlaps \"%3\"")
                                      .arg(page)
                                      .arg(list[i].text, list[j].text));
    }
    return faults;
}

void ReportPages::failOnFaults(const QStringList& faults, const char* file, int line)
{
    if (!faults.isEmpty())
        QTest::qFail(qPrintable(QStringLiteral("the pages do not read cleanly:\n  ") +
                                faults.mid(0, 12).join(QStringLiteral("\n  "))),
                     file, line);
}

QByteArray ReportPages::contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
