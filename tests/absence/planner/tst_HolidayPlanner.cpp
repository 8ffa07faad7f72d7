#include "DeptLoc.h"
#include "HolPlannerDlg.h"
#include "HolidayCardFixture.h"
#include "KeepPicture.h"
#include "OrganisationName.h"
#include "PrintPapers.h"
#include "ReportPages.h"
#include "ReportRenderer.h"
#include "TestMain.h"
#include "TestWait.h"
#include "TimelineView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QImage>
#include <QTest>

#include <algorithm>

// The holiday year planner: the bars of the period's holidays, their bands, the mouse
// label, the enlarged month and the printed page.
class HolidayPlannerTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<HolidayCardFixture> f;

    CTimelineView* open(const QString& start, const QString& end, const QString& dept = CDeptLoc::kAll)
    {
        HolidayPlannerCriteria& criteria = GetHolidayPlannerCriteria();
        criteria = {dept, CDeptLoc::kAll, start, end};
        f->app->SetPendingCaption(32827);
        f->app->GetDocTemplate(QStringLiteral("CTimelineView"))->OpenDocumentFile();
        return f->activeView<CTimelineView>();
    }
    // Every bar as "row:start-end/band colour".
    static QStringList bars(CTimelineView* view)
    {
        QStringList result;
        for (const CTimePeriodLine& line : view->Lines())
            result << QStringLiteral("%1:%2-%3/%4 c%5").arg(line.month).arg(line.startDay).arg(line.endDay).arg(line.band).arg(line.colour);
        return result;
    }

private slots:
    void init()
    {
        f = std::make_unique<HolidayCardFixture>();
        f->addTemplate<CTimelineView>("CTimelineView");
        f->employee(1, QStringLiteral("Adams"), QStringLiteral("Plan"), QStringLiteral("HR"));
        f->employee(2, QStringLiteral("Brown"), QStringLiteral("Plan"), QStringLiteral("HR"));
        f->employee(3, QStringLiteral("Cole"), QStringLiteral("Plan"), QString());
        f->employee(4, QStringLiteral("Dean"), QStringLiteral("Plan"), QStringLiteral("HR"), true);
        f->employee(5, QStringLiteral("Eyre"), QStringLiteral("Plan"), QStringLiteral("HR"), false, 1);
    }
    void cleanup() { f.reset(); }

    // Which bars a period gets: clipped to the period, split at month ends, in bands where
    // they overlap, leavers and other departments left out, and the user's access applied.
    void bands_data()
    {
        QTest::addColumn<QString>("dept");
        QTest::addColumn<int>("level");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("bandCount");
        // The period runs from 1 April 2004 to 31 March 2005: row 1 is April.
        QTest::newRow("everyone") << CDeptLoc::kAll << 0
                                  << QStringList{"1:1-3/1 c1", "1:2-10/2 c2", "1:3-6/3 c3", "9:20-31/1 c4", "10:1-10/1 c4",
                                                 "1:12-20/1 c5"}
                                  << 3;
        QTest::newRow("blank department") << CDeptLoc::kBlank << 0 << QStringList{"1:3-6/1 c3"} << 1;
        QTest::newRow("security level") << CDeptLoc::kAll << 1 << QStringList{"1:12-20/1 c1"} << 1;
    }
    void bands()
    {
        QFETCH(QString, dept);
        QFETCH(int, level);
        QFETCH(QStringList, expected);
        QFETCH(int, bandCount);
        f->logIn(QStringLiteral("JB"), level);
        f->addAccess(QStringLiteral("JB"), QStringLiteral("<<ALL>>"), QStringLiteral("<<ALL>>"));
        f->booking(1, QStringLiteral("Plan"), QStringLiteral("2004"), "2004-03-28", "2004-04-03", 5); // clipped
        f->booking(2, QStringLiteral("Plan"), QStringLiteral("2004"), "2004-04-02", "2004-04-10", 7);
        f->booking(3, QStringLiteral("Plan"), QStringLiteral("2004"), "2004-04-03", "2004-04-06", 4);
        f->booking(1, QStringLiteral("Plan"), QStringLiteral("2004"), "2004-12-20", "2005-01-10", 10); // split
        f->booking(4, QStringLiteral("Plan"), QStringLiteral("2004"), "2004-04-01", "2004-04-30", 20); // leaver
        f->booking(5, QStringLiteral("Plan"), QStringLiteral("2004"), "2004-04-12", "2004-04-20", 7);
        f->booking(2, QStringLiteral("Plan"), QStringLiteral("2005"), "2005-06-01", "2005-06-02", 2); // after
        CTimelineView* view = open(QStringLiteral("2004-04-01"), QStringLiteral("2005-03-31"), dept);
        QVERIFY(view);
        QCOMPARE(view->RowMonth(1), 4);
        QCOMPARE(view->RowMonth(12), 3);
        QStringList got = bars(view);
        // The database gives the holidays in an order of its own: compare the bars as a set.
        got.sort();
        expected.sort();
        if (dept == CDeptLoc::kAll && level == 0) {
            // Colours follow the order the rows came in, so compare them without it.
            static const QRegularExpression colour(QStringLiteral(" c\\d+"));
            got.replaceInStrings(colour, QString());
            expected.replaceInStrings(colour, QString());
        }
        QCOMPARE(got, expected);
        QCOMPARE(view->BandCount(), bandCount);
        if (!got.isEmpty() && dept == CDeptLoc::kAll && level == 0) {
            const auto it = std::find_if(view->Lines().begin(), view->Lines().end(),
                                         [](const CTimePeriodLine& l) { return l.month == 9; });
            QCOMPARE(it->label, QStringLiteral("1 - Adams, Ann 20/12/2004 - 10/1/2005"));
        }
    }

    // Resting on a bar names it; a click enlarges the row, another goes back; ">>" moves on
    // a year.
    void mouseAndYears()
    {
        f->booking(1, QStringLiteral("Plan"), QStringLiteral("2004"), "2004-02-02", "2004-02-29", 5);
        CTimelineView* view = open(QStringLiteral("2004-01-01"), QStringLiteral("2004-12-31"));
        QCOMPARE(bars(view), QStringList{"2:2-29/1 c1"});
        QCOMPARE(view->Title(), QStringLiteral("Dept: <<ALL>>, Loc: <<ALL>>,  01/01/2004 - 31/12/2004"));
        // Day 10 of February's row (row 2: from -180 down to -240).
        const QPoint onBar = view->LogicalToScreen(75 + 45 * 10 + 20, -210);
        view->ShowLabelAt(onBar);
        QVERIFY(view->IsLabelShown());
        QCOMPARE(view->LabelText(), QStringLiteral("1 - Adams, Ann 2/2/2004 - 29/2/2004"));
        QMouseEvent move(QEvent::MouseMove, QPointF(onBar + QPoint(3, 0)), QPointF(view->mapToGlobal(onBar)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
        QVERIFY(!view->IsLabelShown());
        view->ShowLabelAt(view->LogicalToScreen(75 + 45 * 10 + 20, -300));
        QVERIFY(!view->IsLabelShown());

        QTest::mouseClick(view, Qt::LeftButton, {}, view->LogicalToScreen(600, -420));
        QCOMPARE(view->ZoomedRow(), 6);
        QTest::mouseClick(view, Qt::LeftButton, {}, view->LogicalToScreen(600, -420));
        QCOMPARE(view->ZoomedRow(), 0);

        view->OnNextYear();
        QVERIFY(view->Lines().isEmpty());
        QCOMPARE(GetHolidayPlannerCriteria().startDate, QStringLiteral("2005-01-01"));
        view->OnPreviousYear();
        QCOMPARE(bars(view), QStringList{"2:2-29/1 c1"});
    }

    // Moving a year at a time keeps the dates chosen: 29 February shows as 28 February in a
    // year without one, and comes back as 29 February in the next leap year.
    void yearsMovedKeep29February()
    {
        f->booking(1, QStringLiteral("Plan"), QStringLiteral("2008"), "2008-02-25", "2008-02-29", 5);
        CTimelineView* view = open(QStringLiteral("2004-02-29"), QStringLiteral("2005-02-28"));
        const auto dates = [] {
            return GetHolidayPlannerCriteria().startDate + QLatin1Char(' ') + GetHolidayPlannerCriteria().endDate;
        };
        view->OnNextYear();
        QCOMPARE(dates(), QStringLiteral("2005-02-28 2006-02-28"));
        view->OnNextYear();
        view->OnNextYear();
        QCOMPARE(dates(), QStringLiteral("2007-02-28 2008-02-28"));
        view->OnNextYear();
        QCOMPARE(dates(), QStringLiteral("2008-02-29 2009-02-28"));
        QCOMPARE(bars(view), QStringList{"1:29-29/1 c1"});
        for (int i = 0; i < 4; ++i)
            view->OnPreviousYear();
        QCOMPARE(dates(), QStringLiteral("2004-02-29 2005-02-28"));
    }

    // Every employee's bar stands out from the white chart: no colour the bars take in turn
    // is near white.
    void barsStandOutFromWhite()
    {
        for (long empid = 6; empid <= 13; ++empid)
            f->employee(empid, QStringLiteral("Staff%1").arg(empid), QStringLiteral("Plan"), QStringLiteral("HR"));
        int month = 1;
        for (long empid : {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13}) {
            const QByteArray start = QStringLiteral("2004-%1-10").arg(month, 2, 10, QLatin1Char('0')).toLatin1();
            const QByteArray end = QStringLiteral("2004-%1-12").arg(month, 2, 10, QLatin1Char('0')).toLatin1();
            f->booking(empid, QStringLiteral("Plan"), QStringLiteral("2004"), start.constData(), end.constData(), 3);
            ++month;
        }
        CTimelineView* view = open(QStringLiteral("2004-01-01"), QStringLiteral("2004-12-31"));
        view->resize(1600, 1000);
        QVERIFY(view->Lines().size() >= 10);
        const QImage picture = view->grab().toImage();
        for (const CTimePeriodLine& line : view->Lines()) {
            // Day 11 of the line's row, clear of the grid's dotted lines.
            const QPoint at = view->LogicalToScreen(75 + 45 * 11 + 22, -120 - 60 * (line.month - 1) - 30);
            QVERIFY(picture.rect().contains(at));
            const QColor c = picture.pixelColor(at);
            QVERIFY2(std::min({c.red(), c.green(), c.blue()}) < 230,
                     qPrintable(QStringLiteral("colour %1 is %2").arg(line.colour).arg(c.name())));
        }
    }

    // The chart printed on one landscape page, and the printer back to the user's portrait after.
    void printedPage()
    {
        f->booking(1, QStringLiteral("Plan"), QStringLiteral("2004"), "2004-03-01", "2004-03-12", 10);
        f->booking(2, QStringLiteral("Plan"), QStringLiteral("2004"), "2004-03-08", "2004-03-19", 10);
        f->booking(3, QStringLiteral("Plan"), QStringLiteral("2004"), "2004-07-19", "2004-08-06", 15);
        CTimelineView* view = open(QStringLiteral("2004-01-01"), QStringLiteral("2004-12-31"));
        const QString pdf = f->dir.filePath(QStringLiteral("planner.pdf"));
        QCOMPARE(f->printToPdf(view, pdf), 1);
        QCOMPARE(ApplicationPrinter().pageLayout().orientation(), QPageLayout::Portrait);
        KeepPicture(view->GetParentFrame(), QStringLiteral("planner-window.png"));
        const QStringList pages = HolidayCardFixture::pdfPages(pdf);
        QCOMPARE(pages.size(), 1);
        QVERIFY(pages.first().contains(QStringLiteral("Holiday Year Planner")));
        QVERIFY(pages.first().contains(QStringLiteral("01/01/2004 - 31/12/2004")));
        QVERIFY(pages.first().contains(QStringLiteral("Sept")));
        HolidayCardFixture::keepPicture(pdf, QStringLiteral("planner"));
    }

    // On every paper the chart is whole on its page, inside the printable area and in legible
    // type, or, where even across the paper its type would be too small, the user is told so
    // and nothing is printed.
    void everyPaper_data() { AddPrintPaperRows(); }
    void everyPaper()
    {
        QFETCH(QPageSize, paper);
        QFETCH(bool, turned);
        // The chart is taller than this paper is deep either way up, by far: the user is told
        // it is its height.
        const bool refused = QString::fromLatin1(QTest::currentDataTag()).startsWith(QLatin1String("210 x 95"));
        f->booking(1, QStringLiteral("Plan"), QStringLiteral("2004"), "2004-12-20", "2004-12-31", 10);
        CTimelineView* view = open(QStringLiteral("2004-01-01"), QStringLiteral("2004-12-31"));
        const QString pdf = f->dir.filePath(QStringLiteral("planner.pdf"));
        const int printed = PrintedOnPaper(paper, turned, [&] { return f->printToPdf(view, pdf); });
        if (refused) {
            QCOMPARE(f->messages, QStringList{CReportRenderer::IllegibleTallMessage()});
            QCOMPARE(printed, 0);
            QVERIFY(!QFile::exists(pdf));
            return;
        }
        QVERIFY2(f->messages.isEmpty(), qPrintable(f->messages.join(QLatin1Char('\n'))));
        QCOMPARE(printed, 1);
        QStringList meant{GetOrganisationName() + QStringLiteral(" - Holiday Year Planner"),
                          QStringLiteral("01/01/2004 - 31/12/2004"),
                          QStringLiteral("Jan Feb Mar Apr May June July Aug Sept Oct Nov Dec")};
        for (int day = 1; day <= 31; ++day)
            meant << QString::number(day);
        VERIFY_PDF_PAGES(pdf, {meant});
        // Six points of type, its box a tenth higher, in thousandths of an inch; a word drawn
        // across the paper (the title's "Holiday" tells) has its height across.
        constexpr double leastBox = CReportRenderer::LeastPoints * 1.1 * 1000 / 72;
        const QList<ReportPages::Word> words = ReportPages::words(pdf, 1);
        const auto title = std::find_if(words.cbegin(), words.cend(),
                                        [](const ReportPages::Word& word) { return word.text == QLatin1String("Holiday"); });
        QVERIFY(title != words.cend());
        const bool across = title->box.height() > title->box.width();
        for (const ReportPages::Word& word : words) {
            const double height = across ? word.box.width() : word.box.height();
            QVERIFY2(height >= leastBox, qPrintable(QStringLiteral("\"%1\" is %2 pt high").arg(word.text).arg(height * 72 / 1000, 0, 'f', 1)));
        }
    }

    // A preview on a paper the chart is refused on says so and closes, leaving no empty
    // window; Print Setup keeps the paper.
    void previewRefusedOnTooSmallAPaperCloses()
    {
        CTimelineView* view = open(QStringLiteral("2004-01-01"), QStringLiteral("2004-12-31"));
        QPrinter& printer = ApplicationPrinter();
        const QPageLayout saved = printer.pageLayout();
        SetUpPrintPaper(printer, QPageSize(QSizeF(210, 95), QPageSize::Millimeter, QString(), QPageSize::ExactMatch), false);
        const QPageLayout setUp = printer.pageLayout();
        view->DoFilePrintPreview(view);
        QTRY_VERIFY_WITH_TIMEOUT(!view->GetPrintPreview(), TestWait::kBoundMs);
        const bool kept = printer.pageLayout().isEquivalentTo(setUp) && printer.pageLayout().orientation() == setUp.orientation();
        printer.setPageLayout(saved);
        QCOMPARE(f->messages, QStringList{CReportRenderer::IllegibleTallMessage()});
        QVERIFY(kept);
    }

    // The dialog proposes the current year and refuses a period that ends before it starts.
    void criteriaDialog()
    {
        CHolPlannerDlg dialog;
        QString proposed;
        QTimer::singleShot(0, [&] {
            proposed = dialog.GetDlgItemText(CHolPlannerDlg::IDC_START) + QLatin1Char('-') +
                       dialog.GetDlgItemText(CHolPlannerDlg::IDC_END);
            dialog.SetDlgItemText(CHolPlannerDlg::IDC_START, QStringLiteral("01/02/2004"));
            dialog.SetDlgItemText(CHolPlannerDlg::IDC_END, QStringLiteral("01/01/2004"));
            dialog.OnOK();
            dialog.SetDlgItemText(CHolPlannerDlg::IDC_END, QStringLiteral("31/01/2005"));
            dialog.OnOK();
        });
        QCOMPARE(dialog.DoModal(), int(IDOK));
        const int year = QDate::currentDate().year();
        QCOMPARE(proposed, QStringLiteral("01/01/%1-31/12/%1").arg(year));
        QCOMPARE(f->messages, QStringList{QStringLiteral("Invalid date range.")});
        QCOMPARE(dialog.m_strDept, CDeptLoc::kAll);
        QCOMPARE(dialog.m_strStartDate.left(10), QStringLiteral("2004-02-01"));
    }
};

PERSONNEL_TEST(HolidayPlannerTest)
#include "tst_HolidayPlanner.moc"
