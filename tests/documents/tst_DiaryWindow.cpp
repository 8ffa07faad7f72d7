#include "CommonDialogs.h"
#include "DiaryActionPersonnelFilterSheet.h"
#include "DiaryActionPersonnelView.h"
#include "DiaryActionSheet.h"
#include "DiaryFixture.h"
#include "FrameworkControls.h"
#include "ApplicationPrinter.h"
#include "OrganisationName.h"
#include "ReportFile.h"
#include "ReportFonts.h"
#include "ReportLines.h"
#include "ReportPageCheck.h"
#include "ReportPages.h"
#include "SpinButtonCtrl.h"
#include "TestMain.h"
#include "TypedListCtrl.h"

#include <algorithm>
#include <QAbstractButton>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString iso(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

// The ActionIDs the window lists, top to bottom, found by their Action cells ("A<id>").
QList<long> listed(CDiaryActionPersonnelView& view)
{
    QList<long> ids;
    CTypedListCtrl* list = view.GetList();
    for (int row = 0; row < list->GetRowCount(); ++row)
        ids << list->GetCellText(row, 2).mid(1).toLong();
    return ids;
}

// The report file the window writes when it prints (into a PDF); empty when it printed nothing.
QString printed(CDiaryActionPersonnelView& view)
{
    QTemporaryDir dir;
    SetPrintDialogHook([pdf = dir.filePath(QStringLiteral("diary.pdf"))](QPrinter& printer) {
        printer.setOutputFileName(pdf);
        return IDOK;
    });
    const bool done = view.OnCmdMsg(ID_FILE_PRINT, nullptr);
    SetPrintDialogHook({});
    return done ? QString::fromUtf8(ReportPages::contents(view.GetReportFile().GetPath())) : QString();
}

enum class DaysStep { UpArrow, DownArrow, UpKey, DownKey };

} // namespace

Q_DECLARE_METATYPE(DaysStep)

// The diary window: its filter, its list and its report.
class DiaryWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { RegisterFrameworkControls(); }

    // The window opens on the user's own open actions up to six days ahead and those
    // overdue; the filter's ranges list what falls within them.
    void filterRanges_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<int>("days");
        QTest::addColumn<bool>("overdue");
        QTest::addColumn<QList<long>>("expected");
        // Actions (open unless said): 1 today-10, 2 today, 3 today+3, 4 today+6, 5 today+7,
        // 6 today+40, 7 today-10 closed, 8 someone else's today.
        QTest::newRow("as the window opens") << -1 << 0 << true << QList<long>{1, 2, 3, 4};
        QTest::newRow("today with overdue") << 0 << 0 << true << QList<long>{1, 2};
        QTest::newRow("today alone") << 0 << 0 << false << QList<long>{2};
        QTest::newRow("next 8 days") << 4 << 8 << false << QList<long>{2, 3, 4, 5};
    }
    void filterRanges()
    {
        QFETCH(int, option);
        QFETCH(int, days);
        QFETCH(bool, overdue);
        QFETCH(QList<long>, expected);
        DiaryFixture fx;
        const QDate today = QDate::currentDate();
        const QList<std::pair<int, bool>> actions{{-10, false}, {0, false}, {3, false}, {6, false},
                                                  {7, false},   {40, false}, {-10, true}};
        for (int i = 0; i < actions.size(); ++i)
            fx.action(i + 1, QStringLiteral("JS"), iso(today.addDays(actions[i].first)), 0,
                      QStringLiteral("A%1").arg(i + 1), actions[i].second);
        fx.action(8, QStringLiteral("AB"), iso(today), 0, QStringLiteral("A8"));
        CDiaryActionPersonnelView view;
        view.OnInitialUpdate();
        if (option >= 0) {
            view.m_bIncludeOverdue = overdue;
            CDiaryActionPersonnelFilterDatePage::DateRange(option, days, today, view.m_strStartDate,
                                                           view.m_strEndDate);
            view.FillList();
        }
        QCOMPARE(listed(view), expected);
        QVERIFY(fx.messages.isEmpty());
    }

    void dateRanges_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<int>("days");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        using P = CDiaryActionPersonnelFilterDatePage;
        QTest::newRow("this week on a Wednesday") << int(P::ThisWeek) << 0 << QDate(2024, 3, 6) << "2024-03-03"
                                                  << "2024-03-09";
        QTest::newRow("this week on a Sunday starts that day") << int(P::ThisWeek) << 0 << QDate(2024, 3, 3)
                                                               << "2024-03-03" << "2024-03-09";
        QTest::newRow("this week on a Saturday ends that day") << int(P::ThisWeek) << 0 << QDate(2024, 3, 9)
                                                               << "2024-03-03" << "2024-03-09";
        QTest::newRow("February 2000 is a leap month") << int(P::ThisMonth) << 0 << QDate(2000, 2, 14) << "2000-02-01"
                                                       << "2000-02-29";
        QTest::newRow("February 1900 is not") << int(P::ThisMonth) << 0 << QDate(1900, 2, 14) << "1900-02-01"
                                              << "1900-02-28";
        QTest::newRow("March with its leading zero") << int(P::ThisMonth) << 0 << QDate(2023, 3, 31) << "2023-03-01"
                                                     << "2023-03-31";
        QTest::newRow("next 7 days over the new year") << int(P::NextDays) << 7 << QDate(2024, 12, 28) << "2024-12-28"
                                                       << "2025-01-03";
        QTest::newRow("today") << int(P::Today) << 0 << QDate(2024, 2, 29) << "2024-02-29" << "2024-02-29";
        QTest::newRow("between without days keeps the dates") << int(P::Between) << 0 << QDate(2024, 2, 29)
                                                               << "2024-01-01" << "2024-01-31";
        QTest::newRow("between with days") << int(P::Between) << 7 << QDate(2024, 2, 29) << "2024-02-29"
                                           << "2024-03-06";
    }
    void dateRanges()
    {
        QFETCH(int, option);
        QFETCH(int, days);
        QFETCH(QDate, today);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QString from = QStringLiteral("2024-01-01");
        QString to = QStringLiteral("2024-01-31");
        CDiaryActionPersonnelFilterDatePage::DateRange(option, days, today, from, to);
        QCOMPARE(from, start);
        QCOMPARE(to, end);
    }

    // The filter's "for the next" days: the spin beside the box steps the days, by its arrows
    // or the Up and Down keys in the box, and the dates follow as they do for typed days.
    void filterDaysSpinStepsTheDays_data()
    {
        QTest::addColumn<DaysStep>("step");
        QTest::addColumn<int>("days");
        QTest::newRow("up arrow") << DaysStep::UpArrow << 6;
        QTest::newRow("down arrow") << DaysStep::DownArrow << 4;
        QTest::newRow("Up key") << DaysStep::UpKey << 6;
        QTest::newRow("Down key") << DaysStep::DownKey << 4;
    }
    void filterDaysSpinStepsTheDays()
    {
        QFETCH(DaysStep, step);
        QFETCH(int, days);
        using P = CDiaryActionPersonnelFilterDatePage;
        DiaryFixture fx;
        CDiaryActionPersonnelFilterSheet sheet;
        sheet.Create();
        QVERIFY(sheet.SetActivePage(&sheet.m_datePage));
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        P& page = sheet.m_datePage;
        auto* box = page.GetDlgItem<QLineEdit>(P::IDC_DAYS);
        auto* spin = page.GetDlgItem<CSpinButtonCtrl>(P::IDC_SPIN);
        QCOMPARE(spin->GetBuddy(), box);
        page.GetDlgItem<QAbstractButton>(P::IDC_NEXT)->click();
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("5"));
        const QDate today = QDate::currentDate();
        const auto shown = [](const QDate& date) { return date.toString(QStringLiteral("dd/MM/yyyy")); };
        QCOMPARE(page.GetDlgItemText(P::IDC_END), shown(today.addDays(4)));

        const QPoint upper(spin->width() - 3, spin->height() / 4);
        const QPoint lower(spin->width() - 3, spin->height() * 3 / 4);
        switch (step) {
        case DaysStep::UpArrow: QTest::mouseClick(spin, Qt::LeftButton, {}, upper); break;
        case DaysStep::DownArrow: QTest::mouseClick(spin, Qt::LeftButton, {}, lower); break;
        case DaysStep::UpKey: QTest::keyClick(box, Qt::Key_Up); break;
        case DaysStep::DownKey: QTest::keyClick(box, Qt::Key_Down); break;
        }
        QCOMPARE(box->text(), QString::number(days));
        QCOMPARE(page.GetDlgItemText(P::IDC_START), shown(today));
        QCOMPARE(page.GetDlgItemText(P::IDC_END), shown(today.addDays(days - 1)));
        QVERIFY(page.UpdateData(true));
        QCOMPARE(page.m_nDays, days);
        QCOMPARE(page.GetEndDate(), iso(today.addDays(days - 1)));
        QVERIFY(fx.messages.isEmpty());
    }

    // A user is offered only the diaries granted to him and his own; ADMIN every diary.
    void diariesOffered()
    {
        DiaryFixture fx;
        fx.exec(QStringLiteral("INSERT INTO [Action_Diary_Access] ([UserID], [Diary]) VALUES ('JS', 'AB')"));
        fx.exec(QStringLiteral("INSERT INTO [Action_Diary_Access] ([UserID], [Diary]) VALUES ('CD', 'JS')"));
        QCOMPARE(CDiaryActionPersonnelFilterMainPage::UsersOffered(QStringLiteral("JS")),
                 (QStringList{"AB", "JS"}));
        QCOMPARE(CDiaryActionPersonnelFilterMainPage::UsersOffered(QStringLiteral("AB")), QStringList{"AB"});
        const QStringList admin = CDiaryActionPersonnelFilterMainPage::UsersOffered(QStringLiteral("ADMIN"));
        QCOMPARE(admin.first(), QStringLiteral("<<ALL>>"));
        QVERIFY(admin.contains(QStringLiteral("CD")) && admin.contains(QStringLiteral("AB")));
    }

    // The list grows with the window, never below its designed size; the buttons follow it,
    // Print on the left, Exit's right edge on the list's.
    void layoutFollowsTheWindow()
    {
        DiaryFixture fx;
        CDiaryActionPersonnelView view;
        view.OnInitialUpdate();
        view.show();
        QWidget* list = view.GetList();
        const QRect designed = list->geometry();
        const int printX = view.GetDlgItem(CDiaryActionPersonnelView::IDC_PRINT)->x();
        view.resize(view.sizeHint() + QSize(200, 100));
        QCOMPARE(list->width(), designed.width() + 200);
        QCOMPARE(list->height(), designed.height() + 100);
        QWidget* exit = view.GetDlgItem(CDiaryActionPersonnelView::IDC_EXIT);
        QCOMPARE(exit->geometry().right(), list->geometry().right());
        QCOMPARE(exit->y(), list->geometry().bottom() + 1 + 9);
        QCOMPARE(view.GetDlgItem(CDiaryActionPersonnelView::IDC_PRINT)->x(), printX);
        view.resize(100, 100);
        QCOMPARE(list->size(), designed.size());
    }

    // The report's column line pads each title to its column's width, Notes to 123.
    void reportColumnLine()
    {
        DiaryFixture fx;
        CDiaryActionPersonnelView view;
        view.OnInitialUpdate();
        const QString report = printed(view);
        const QString columns = QStringLiteral("\n#C#Action Date,Action Time,") + QStringLiteral("Action").leftJustified(52) +
                                QLatin1Char(',') + QStringLiteral("Actioned By").leftJustified(22) + QLatin1Char(',') +
                                QStringLiteral("Employee").leftJustified(51) + QStringLiteral(",Open,") +
                                QStringLiteral("Notes").leftJustified(123) + QStringLiteral(",\n");
        QVERIFY2(report.contains(columns), qPrintable(report));
    }

    // The report of a few actions, one with notes of three pieces: the titles, the criteria,
    // the column line and the rows; then on landscape paper of every length, in steps of
    // about a unit, over a span taller than a row: a break falls exactly at the end of a row
    // or notes line and one unit past it, and every page reads cleanly.
    void report()
    {
        DiaryFixture fx;
        const QDate today = QDate::currentDate();
        for (long id = 1; id <= 20; ++id)
            fx.action(id, QStringLiteral("JS"), iso(today), id % 2 ? 12 : 14, QStringLiteral("A%1").arg(id));
        fx.exec(QStringLiteral("UPDATE [Action_Diary_Personnel] SET [Narrative] = 'first line\r\nsecond line\r\nthird "
                               "line' WHERE [ActionID] = 2"));
        CDiaryActionPersonnelView view;
        view.OnInitialUpdate();
        QCOMPARE(view.GetList()->GetRowCount(), 20);
        const QString report = printed(view);
        const QString day = today.toString(QStringLiteral("dd/MM/yyyy"));
        const QString row = QStringLiteral("#L#~") + day + QStringLiteral("|%1|A%2|JS|%3|%4|");
        CTypedListCtrl* list = view.GetList();
        const QStringList listed{list->GetCellText(0, 1), list->GetCellText(0, 4), list->GetCellText(1, 4),
                                 list->GetCellText(0, 5)};
        QCOMPARE(listed[1], QStringLiteral("12 - Anna Smith"));
        VERIFY_REPORT_LINES(report,
                            {"#T#" + GetOrganisationName(), "#T#Veltro Personnel Action Diary", "",
                             "#S#Actioned By: JS", "#S#Including Overdue Actions", "#S#Actions up to " + today.addDays(6).toString(QStringLiteral("dd/MM/yyyy")),
                             "#S#Listed in ascending Action Date order", "",
                             "#C#Action Date,Action Time,Action                                              ,Actioned By  "
                             "         ,Employee                                           ,Open,Notes                   "
                             "                                                                                                "
                             "   ,",
                             row.arg(listed[0], QStringLiteral("1"), listed[1], listed[3]) + QLatin1Char('|'),
                             row.arg(listed[0], QStringLiteral("2"), listed[2], listed[3]) + QStringLiteral("first line|"),
                             "#L#||||||second line|", "#L#||||||third line|"});
        CReportFonts fonts;
        ReportPages::measure(fonts);
        QPrinter& printer = ApplicationPrinter();
        const QPageLayout::Orientation orientation = printer.pageLayout().orientation();
        printer.setPageOrientation(QPageLayout::Landscape);
        // Paper for the titles, the four criteria lines, the column line and a row above the
        // reserve of four footers, and the margins: thousandths of an inch to millimetres.
        const double first = (2 * fonts.m_nTitleHeight + 3 * fonts.m_nBodyHeight + 5 * fonts.m_nSectionHeight +
                              fonts.m_nHeadingHeight + 4 * fonts.m_nFooterHeight) * 0.0254 + 12.7;
        int most = 0;
        const bool walked = ReportPages::verifyLengths(view, first, first + 2 * fonts.m_nBodyHeight * 0.0254, most,
                                                      __FILE__, __LINE__);
        printer.setPageOrientation(orientation);
        QVERIFY(walked);
        QVERIFY2(most >= 3, qPrintable(QString::number(most)));
        QVERIFY2(fx.messages.isEmpty(), qPrintable(fx.messages.join('\n')));
    }

    // Edit of an action another user deleted since the list was read says so and reads the
    // list again: its row goes, and the action another user added meanwhile shows; nothing
    // is written.
    void editOfAVanishedAction()
    {
        DiaryFixture fx;
        const QString today = iso(QDate::currentDate());
        fx.action(1, QStringLiteral("JS"), today, 0, QStringLiteral("A1"));
        fx.action(2, QStringLiteral("JS"), today, 0, QStringLiteral("A2"));
        CDiaryActionPersonnelView view;
        view.OnInitialUpdate();
        fx.exec(QStringLiteral("DELETE FROM [Action_Diary_Personnel] WHERE [ActionID] = 1"));
        fx.action(3, QStringLiteral("JS"), today, 0, QStringLiteral("A3"));
        view.GetList()->SelectRow(0);
        view.OnEdit();
        QCOMPARE(fx.messages, QStringList{"This action is no longer available. It may have been deleted by you or "
                                          "another user."});
        QList<long> shown = listed(view);
        std::sort(shown.begin(), shown.end());
        QCOMPARE(shown, (QList<long>{2, 3}));
        QCOMPARE(fx.ids(), (QList<long>{2, 3}));
    }

    // An Edit refused because another user deleted the action while its sheet stood shows the
    // diary as stored after, with the other rows another user changed meanwhile, not only the
    // one it tried.
    void refusedEditShowsTheStoredRows()
    {
        DiaryFixture fx;
        const QString today = iso(QDate::currentDate());
        fx.action(1, QStringLiteral("JS"), today, 0, QStringLiteral("A1"));
        fx.action(2, QStringLiteral("JS"), today, 0, QStringLiteral("A2"));
        CDiaryActionPersonnelView view;
        view.OnInitialUpdate();
        const int row = listed(view).indexOf(1);
        view.GetList()->SelectRow(row);
        onModal<CDiaryActionSheet>([&fx, today](CDiaryActionSheet* sheet) {
            fx.exec(QStringLiteral("DELETE FROM [Action_Diary_Personnel] WHERE [ActionID] = 1"));
            fx.action(3, QStringLiteral("JS"), today, 0, QStringLiteral("A3"));
            onModal<CDiaryActionSheet>([](CDiaryActionSheet* again) {
                if (again)
                    again->GetButton(IDCANCEL)->click();
            });
            sheet->GetButton(IDOK)->click();
        });
        view.OnEdit();
        QCoreApplication::processEvents();
        QCOMPARE(fx.messages.size(), 1);
        QVERIFY2(fx.messages.first().contains(QLatin1String("another user")), qPrintable(fx.messages.first()));
        QList<long> shown = listed(view);
        std::sort(shown.begin(), shown.end());
        QCOMPARE(shown, (QList<long>{2, 3}));
        QCOMPARE(fx.ids(), (QList<long>{2, 3}));
    }

    void notesPieces_data()
    {
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QStringList>("pieces");
        QTest::newRow("short") << "abc" << QStringList{"abc"};
        QTest::newRow("ending in a line break") << "abc\r\n" << QStringList{"abc"};
        QTest::newRow("two lines") << "abc\r\ndef" << QStringList{"abc", "def"};
        QTest::newRow("67 characters without a space") << QString(67, QLatin1Char('x')) << QStringList{QString(67, QLatin1Char('x'))};
        QTest::newRow("long words break at the last space")
            << QString(60, QLatin1Char('a')) + QStringLiteral(" bbbbbbbbbbbb") << QStringList{QString(60, QLatin1Char('a')), "bbbbbbbbbbbb"};
    }
    void notesPieces()
    {
        QFETCH(QString, notes);
        QFETCH(QStringList, pieces);
        QCOMPARE(CDiaryActionPersonnelView::CutNotes(notes), pieces);
    }
};

PERSONNEL_TEST(DiaryWindowTest)
#include "tst_DiaryWindow.moc"
