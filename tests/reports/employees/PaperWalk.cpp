#include "PaperWalk.h"

#include "ReportCompany.h"

#include <QTest>

int FewestPagesOnPapers(CReportView& view, double shortest, double span, double step)
{
    int fewest = -1;
    for (double length = shortest; length <= shortest + span + 1e-6; length += step) {
        const int pages = PrintedPagesOnPaper(view, length);
        if (QTest::currentTestFailed()) {
            qInfo("on paper %.2f mm long", length);
            return pages;
        }
        fewest = fewest < 0 ? pages : qMin(fewest, pages);
    }
    return fewest;
}
