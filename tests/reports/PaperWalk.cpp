#include "PaperWalk.h"

#include "ReportCompany.h"
#include "ReportView.h"

#include <QFile>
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

} // namespace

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
