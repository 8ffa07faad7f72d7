/*
 * Walks a report down a list of paper lengths and stops at the first that fails. After each print
 * the view's report file is read back and split at its form feeds, so that totals can be checked.
 * The other overload first opens the report and takes its form.
 */
#include "EveryPaper.h"

#include "ReportCompany.h"
#include "ReportView.h"

#include <QFile>
#include <QTest>

void PrintOnEveryPaper(CReportView& view)
{
    for (const double length : kEveryPaper) {
        PrintedPagesOnPaper(view, length);
        if (!QTest::currentTestFailed()) {
            QFile file(view.GetReportFile().GetPath());
            const QStringList pages = file.open(QIODevice::ReadOnly)
                                          ? QString::fromUtf8(file.readAll()).split(QStringLiteral("\f\n"))
                                          : QStringList();
            if (const QString fault = TotalOpeningAPage(pages, view.GetReportFit()); !fault.isEmpty())
                QTest::qFail(qPrintable(fault), __FILE__, __LINE__);
        }
        if (QTest::currentTestFailed()) {
            qInfo("on paper %.1f mm long", length);
            return;
        }
    }
}

void PrintOnEveryPaper(ReportCompany& f, const Opener& open)
{
    // A failure from before the walk would otherwise be blamed on its first paper.
    if (QTest::currentTestFailed())
        return;
    const std::unique_ptr<CReportView> view = open(f);
    view->show();
    if (!view->UpdateData(true)) {
        QTest::qFail("the report's form was refused", __FILE__, __LINE__);
        return;
    }
    PrintOnEveryPaper(*view);
}
