/*
 * Prints a report on a range of paper lengths and checks after each that the later pages begin
 * with the repeated heading lines. The page check reads the report's own file, which
 * PrintedPagesOnPaper must have dealt with first. Failures go through Qt Test's failure flag,
 * which the loop reads to stop at the first bad length.
 */
#include "PaperWalk.h"

#include "ReportCompany.h"
#include "ReportView.h"

#include <QFile>
#include <QTest>

namespace {

// The first page after the first that does not begin with the restart lines; 0 for none.
qsizetype pageWithoutRestart(const QString& path, const QStringList& restart)
{
    QFile file(path);
    // An unreadable file gives -1, which the caller fails on just as it does on a page number.
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QStringList pages = QString::fromUtf8(file.readAll()).split(QStringLiteral("\f\n"));
    // Index 0 is the first page, so index 1 is reported as page 2.
    for (qsizetype page = 1; page < pages.size(); ++page)
        if (pages[page].split(QLatin1Char('\n')).mid(0, restart.size()) != restart)
            return page + 1;
    return 0;
}

} // namespace

int FewestPagesOnPapers(CReportView& view, double shortest, double span, const QStringList& restart,
                        double step)
{
    int fewest = -1;
    // The 1e-6 keeps rounding in the repeated additions from dropping the last length.
    for (double length = shortest; length <= shortest + span + 1e-6; length += step) {
        const int pages = PrintedPagesOnPaper(view, length);
        const qsizetype astray =
            QTest::currentTestFailed() ? 0 : pageWithoutRestart(view.GetReportFile().GetPath(), restart);
        if (astray != 0)
            QTest::qFail(
                qPrintable(QStringLiteral("page %1 does not begin with the restart lines").arg(astray)),
                __FILE__, __LINE__);
        if (QTest::currentTestFailed()) {
            qInfo("on paper %.2f mm long", length);
            return pages;
        }
        fewest = fewest < 0 ? pages : qMin(fewest, pages);
    }
    return fewest;
}
