/*
 * Drives a live Holidays page against a test database and checks what it lists, totals, asks and
 * writes. Each test stores its rows, shows the page on a property sheet, calls the page's handlers
 * directly, then compares the list, the totals, the messages caught by the fixture and sometimes
 * the tables themselves. Rows that the page should list from the start have to be stored before it
 * is shown. Rows stored later stand for another user's work and appear only when the page reads
 * again. Modal dialogs are worked from a timer queued before the handler that opens them.
 */
#include "AbsenceServices.h"
#include "AbsenceTestSupport.h"
#include "ActiveEmpDoc.h"
#include "EmpPage17.h"
#include "EmpPageTable.h"
#include "EmployeeFixture.h"
#include "EnterOnBoxes.h"
#include "FrameworkControls.h"
#include "HolYearCloseRun.h"
#include "HolidayDlg.h"
#include "ProfileSet.h"
#include "PropertySheet.h"
#include "SystemParameters.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "TypedListCtrl.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// The SQL in the tests writes this id as a plain 7, so the two have to change together.
constexpr long kHolidayPageEmp = 7;

} // namespace

// The Holidays page: a year's holidays with the year's entitlement and days taken, kept
// in step with the holidays added and deleted, the warning when the days taken pass the
// entitlement, and no new holiday in a closed year.
class HolidayPageTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<EmployeeFixture> fx;
    // Held as a member so that the page pointer returned by show() stays usable until cleanup()
    // drops the sheet.
    std::unique_ptr<CPropertySheet> sheet;
    // This calendar year, so that it is the employee's current one.
    const int year = QDate::currentDate().year();

    // ISO text for the # marks of an SQL date, in the year under test: day(2, 6) gives 6 February
    // as yyyy-02-06.
    QString day(int month, int d) const { return QDate(year, month, d).toString(QStringLiteral("yyyy-MM-dd")); }
    // Writes the row straight to the table, past the dialog and its checks, so it raises no
    // message and may overlap. Both days lie in one month. The days taken are stored as given and
    // are not worked out from the dates: 2 to 13 March can count as 10.5.
    void booking(int month, int first, int last, double taken, const char* profile = "Plan")
    {
        // The three texts are filled in together, and the later arg(taken) then finds %4. A double
        // is written with a decimal point whatever the locale, as SQL needs.
        fx->exec(QStringLiteral("INSERT INTO [e-hols] ([empid], [Profile], [YearNo], [StartDate], [EndDate], [Taken], "
                                "[Nar]) VALUES (7, '%1', 'This', #%2#, #%3#, %4, 'Away')")
                     .arg(QLatin1String(profile), day(month, first), day(month, last))
                     .arg(taken));
    }
    // Builds the page without the page table, unlike registered(), so the caller gets the concrete
    // type with its totals and handlers.
    CEmpPage17* show()
    {
        auto* page = new CEmpPage17;
        sheet = std::make_unique<CPropertySheet>();
        sheet->AddPage(page);
        sheet->Create();
        return page;
    }
    static QString shown(CEmpPage17* page, int id) { return page->GetDlgItemText(id); }

private slots:
    void initTestCase() { RegisterFrameworkControls(); }
    // Runs before each test function and again before each row of a data-driven one, so no row
    // sees what another stored or deleted.
    void init()
    {
        fx = std::make_unique<EmployeeFixture>();
        // The reply to message boxes in tests that give no list of answers, so a plain delete goes
        // through.
        fx->answer = IDYES;
        SetActiveEmpIdGetter([] { return kHolidayPageEmp; });
        fx->exec(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname], [HolProfile]) VALUES (7, 'Adams', 'Plan')"));
        fx->exec(QStringLiteral("INSERT INTO [vHolYearProfiles] ([keyfield]) VALUES ('Plan')"));
        fx->exec(QStringLiteral("INSERT INTO [v-holyear] ([Profile], [YearNo], [StartDate], [EndDate]) VALUES "
                                "('Plan', 'This', #%1#, #%2#)")
                     .arg(day(1, 1), day(12, 31)));
        // The total the page should show is the entitlement plus the days brought forward: 20 + 5
        // = 25. The tests measure the days taken against this figure.
        fx->exec(QStringLiteral("INSERT INTO [e-holyear] ([empid], [YearNo], [Entitlement], [PrevYear], [Profile], "
                                "[Open]) VALUES (7, 'This', 20, 5, 'Plan', TRUE)"));
    }
    // The order matters: the sheet and its page go while the employee getter, the database and the
    // application object still stand.
    void cleanup()
    {
        sheet.reset();
        SetActiveEmpIdGetter({});
        fx.reset();
    }

    void registered()
    {
        InstallAbsenceServices();
        const EmpPageTable::Factory& make = EmpPageTable::FactoryOf(EmpPage::Holidays);
        QVERIFY(make);
        // This page is never put on a sheet, so the test itself has to delete it.
        std::unique_ptr<CBasePage> page(make());
        QVERIFY(dynamic_cast<CEmpPage17*>(page.get()));
    }

    // The current year of the employee's profile, newest holiday first, with the year's
    // entitlement and the days taken; holidays of another profile are not counted.
    void showsTheYearAndItsTotals()
    {
        booking(2, 2, 6, 5);
        booking(3, 2, 13, 10.5);
        // It carries the same year name, 'This', so only the profile tells it apart. Counted by
        // mistake, it would make the days taken 17.5 instead of 5 + 10.5 = 15.5.
        booking(4, 1, 2, 2, "Other");
        CEmpPage17* page = show();
        QCOMPARE(page->GetDlgItem<QComboBox>(CEmpPage17::IDC_PROFILE)->currentText(), QStringLiteral("Plan"));
        QCOMPARE(page->GetDlgItem<QComboBox>(CEmpPage17::IDC_YEAR)->currentText(), QStringLiteral("This"));
        CTypedListCtrl* list = page->List();
        QCOMPARE(list->GetRowCount(), 2);
        QCOMPARE(list->GetCellText(0, 0), QStringLiteral("This"));
        // Row 0 is the March holiday although February was stored first, which shows the sorting
        // by date.
        QCOMPARE(list->GetCellText(0, 1), QDate(year, 3, 2).toString(QStringLiteral("dd/MM/yyyy")));
        // The list shows days with two decimals, while the totals below drop trailing zeros: 10.50
        // here, but 25 and 15.5 there.
        QCOMPARE(list->GetCellText(0, 3), QStringLiteral("10.50"));
        QCOMPARE(list->GetCellText(0, 4), QStringLiteral("Away"));
        QCOMPARE(page->m_dTotal, 25.0);
        QCOMPARE(page->m_dTaken, 15.5);
        QCOMPARE(shown(page, CEmpPage17::IDC_TOTAL), QStringLiteral("25"));
        QCOMPARE(shown(page, CEmpPage17::IDC_TAKEN), QStringLiteral("15.5"));
        QVERIFY(fx->messages.isEmpty());
    }

    // Adding a holiday past the entitlement warns; deleting and opening the page do not,
    // however far past it the days taken are.
    void exceededWarning()
    {
        // 20.5 of 25 days leaves 4.5, so the 5 days added below pass the entitlement by half a
        // day.
        booking(2, 2, 13, 20.5);
        CEmpPage17* page = show();
        QVERIFY(fx->messages.isEmpty());
        // OnAdd() returns only when its dialog has closed, so the input has to be queued first.
        // The timer fires inside the dialog's own event loop, where the dialog is the active modal
        // widget.
        QTimer::singleShot(0, [] {
            auto* dlg = qobject_cast<CHolidayDlg*>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            dlg->SetDlgItemText(CHolidayDlg::IDC_START, QDate(QDate::currentDate().year(), 6, 1).toString("dd/MM/yyyy"));
            dlg->SetDlgItemText(CHolidayDlg::IDC_END, QDate(QDate::currentDate().year(), 6, 5).toString("dd/MM/yyyy"));
            dlg->SetDlgItemText(CHolidayDlg::IDC_DAYS, QStringLiteral("5"));
            dlg->GetDlgItem<QPushButton>(IDOK)->click();
            // A refused OK leaves the dialog open. Cancel then lets OnAdd() return, so the test
            // fails on its comparisons instead of hanging.
            if (dlg->isVisible())
                dlg->GetDlgItem<QPushButton>(IDCANCEL)->click();
        });
        page->OnAdd();
        QCOMPARE(page->List()->GetRowCount(), 2);
        QCOMPARE(page->m_dTaken, 25.5);
        QCOMPARE(fx->messages, QStringList{QStringLiteral("Holiday entitlement has been exceeded.")});

        fx->messages.clear();
        // The 20.5 expected after the delete is 25.5 less the 5 days just added, so row 1 has to
        // be the June holiday here.
        page->List()->SelectRow(1);
        page->OnDelete();
        QCOMPARE(page->List()->GetRowCount(), 1);
        QCOMPARE(page->m_dTaken, 20.5);
        QCOMPARE(fx->messages, QStringList{QStringLiteral("Do you want to permanently delete this holiday record ?")});

        // Stored behind the page's back, taking the total to 20.5 + 10 = 30.5, well past 25.
        // OnSetActive() has to pick up the new figure and still give no warning.
        booking(3, 2, 13, 10);
        fx->messages.clear();
        page->OnSetActive();
        QCOMPARE(page->m_dTaken, 30.5);
        QVERIFY(fx->messages.isEmpty());
    }

    // Delete of a holiday in a closed year asks first, No the default, saying that the days
    // the close carried into the next year stay as they are, with the figures: No keeps it,
    // Yes and then the delete's own question delete it. In an open year only the delete's
    // question is asked.
    void deleteInAClosedYear_data()
    {
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QList<int>>("answers");
        // How many boxes should appear. A No ends the delete at once, so the first row expects one
        // box although the year is closed.
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("closed, No: kept") << true << QList<int>{IDNO} << 1 << false;
        QTest::newRow("closed, Yes, then No: kept") << true << QList<int>{IDYES, IDNO} << 2 << false;
        QTest::newRow("closed, Yes, Yes: deleted") << true << QList<int>{IDYES, IDYES} << 2 << true;
        QTest::newRow("open, Yes: deleted") << false << QList<int>{IDYES} << 1 << true;
    }
    void deleteInAClosedYear()
    {
        QFETCH(bool, closed);
        QFETCH(QList<int>, answers);
        QFETCH(int, questions);
        QFETCH(bool, deleted);
        // The close carried 10 of the 25 days with 15 taken; the next year holds them.
        booking(2, 2, 6, 5);
        booking(3, 2, 13, 10);
        // No WHERE is needed while 'This' is the only year stored. It has to run before 'Next' is
        // inserted, or that year would be closed as well.
        fx->exec(QStringLiteral("UPDATE [e-holyear] SET [Open] = %1").arg(closed ? "FALSE" : "TRUE"));
        fx->exec(QStringLiteral("INSERT INTO [v-holyear] ([Profile], [YearNo], [StartDate], [EndDate]) VALUES "
                                "('Plan', 'Next', #%1-01-01#, #%1-12-31#)")
                     .arg(year + 1));
        // The 10 brought forward is what the close left over: 25 less the 15 days taken.
        fx->exec(QStringLiteral("INSERT INTO [e-holyear] ([empid], [YearNo], [Entitlement], [PrevYear], [Profile], "
                                "[Open]) VALUES (7, 'Next', 20, 10, 'Plan', TRUE)"));
        CEmpPage17* page = show();
        QCOMPARE(page->List()->GetRowCount(), 2);
        page->List()->SelectRow(1); // the 5 days of February
        fx->messages.clear();
        fx->flags.clear();
        // Used up in order, one for each box, so the first answer goes to the closed-year question
        // when there is one.
        fx->answers = answers;
        page->OnDelete();
        const QString deleteQuestion = QStringLiteral("Do you want to permanently delete this holiday record ?");
        // The 15 in the text is what would remain without the chosen holiday: 25 less the 10 days
        // of March. The 10 is the figure stored in the next year.
        const QStringList expected =
            closed ? QStringList{QStringLiteral("This holiday year is closed. The days already carried forward into the "
                                                "next year will not change: 10 carried forward where the remaining "
                                                "holidays give 15. Do you wish to delete this holiday record?"),
                                 deleteQuestion}
                   : QStringList{deleteQuestion};
        // Cuts the list to the questions that should have been reached: after a No to the first,
        // the delete's own question must not appear.
        QCOMPARE(fx->messages, expected.mid(0, questions));
        // The second button of a Yes/No box is No. value(0) gives 0 when no box was shown, so the
        // check fails cleanly instead of reading past the end.
        if (closed)
            QVERIFY(fx->flags.value(0) & MB_DEFBUTTON2);
        // The table is asked as well as the list, so a row that only vanished from the screen
        // would not pass.
        QCOMPARE(FirstText(*fx->db(), QStringLiteral("SELECT COUNT(*) FROM [e-hols] WHERE [StartDate] = #%1#").arg(day(2, 2))),
                 deleted ? QStringLiteral("0") : QStringLiteral("1"));
        QCOMPARE(page->List()->GetRowCount(), deleted ? 1 : 2);
        // Holds for every row of the data: even after the delete, the next year keeps its 10 and
        // is not raised to 15.
        QCOMPARE(FirstText(*fx->db(), QStringLiteral("SELECT COUNT(*) FROM [e-holyear] WHERE [YearNo] = 'Next' AND "
                                                     "[PrevYear] = 10")),
                 QStringLiteral("1"));
    }

    // Another user closes the holiday year while the delete's question stands: Yes then
    // deletes nothing and says why, for the user was never told what the close carried
    // forward; Enter on a closed year's question is its No.
    void deleteInAYearClosedMeanwhile_data()
    {
        QTest::addColumn<bool>("enter"); // Enter on every box, else Yes and the close meanwhile
        QTest::newRow("closed while asked, Yes: kept") << false;
        QTest::newRow("closed, Enter: kept") << true;
    }
    void deleteInAYearClosedMeanwhile()
    {
        QFETCH(bool, enter);
        booking(2, 2, 6, 5);
        if (enter)
            fx->exec(QStringLiteral("UPDATE [e-holyear] SET [Open] = FALSE"));
        CEmpPage17* page = show();
        QCOMPARE(page->List()->GetRowCount(), 1);
        page->List()->SelectRow(0);
        const QString deleteQuestion = QStringLiteral("Do you want to permanently delete this holiday record ?");
        // Within this function the name hides the helper shown(), so the box texts collect here.
        QStringList shown;
        if (enter) {
            SetMessageBoxHook({}); // the real boxes
            shown = PressEnterOnBoxes([&] { page->OnDelete(); });
            // One box proves that Enter meant No. Had it meant Yes, the delete's own question
            // would have followed as a second.
            QCOMPARE(shown.size(), 1);
            QVERIFY2(shown.first().startsWith(QStringLiteral("This holiday year is closed.")), qPrintable(shown.first()));
        } else {
            // A second connection to the same database plays the other user.
            std::unique_ptr<CDatabase> other = TestDb::open(fx->app->GetDataSourceName());
            QString closing;
            // Runs in the middle of OnDelete(), so the close is finished before Yes is returned to
            // the page. It captures locals by reference and has to be removed before they go out
            // of scope.
            SetMessageBoxHook([&](const QString& text, unsigned) {
                shown << text;
                if (text == deleteQuestion) {
                    HolYearCloseCriteria criteria;
                    criteria.profile = QStringLiteral("Plan");
                    criteria.year = QStringLiteral("This");
                    criteria.start = day(1, 1) + QStringLiteral(" 00:00:00");
                    criteria.end = day(12, 31) + QStringLiteral(" 00:00:00");
                    CHolYearCloseRun close(criteria);
                    // The lambda returns a value, so QVERIFY, which returns nothing on failure,
                    // cannot be used in it. The error is kept for a check after the delete, and
                    // the added words keep it from being empty even if the run gives no text.
                    if (!close.Close(*other))
                        closing = close.Error() + QStringLiteral(" (the close)");
                }
                return IDYES;
            });
            page->OnDelete();
            SetMessageBoxHook({});
            QVERIFY2(closing.isEmpty(), qPrintable(closing));
            // The closed-year question is absent: the year was open when the delete began, and the
            // refusal comes only after the Yes.
            QCOMPARE(shown, (QStringList{deleteQuestion,
                                         QStringLiteral("Another user has closed this holiday year since the holiday "
                                                        "was chosen. Nothing has been deleted: please delete it "
                                                        "again.")}));
            // Shows that the close really took effect, so the holiday was not kept merely because
            // nothing had changed.
            QCOMPARE(FirstText(*fx->db(), QStringLiteral("SELECT COUNT(*) FROM [e-holyear] WHERE [Open] = FALSE")),
                     QStringLiteral("1"));
        }
        QCOMPARE(FirstText(*fx->db(), QStringLiteral("SELECT COUNT(*) FROM [e-hols] WHERE [StartDate] = #%1#").arg(day(2, 2))),
                 QStringLiteral("1"));
        QCOMPARE(page->List()->GetRowCount(), 1);
    }

    // Another user books a holiday while the page stands; this user's Add on its days is
    // refused and cancelled: the list then shows the holiday that refused it.
    void refusedAddShowsTheStoredRows()
    {
        CEmpPage17* page = show();
        QCOMPARE(page->List()->GetRowCount(), 0);
        // Stored after the page has read its list, so the page still shows no rows when Add is
        // pressed. The dialog's 2 to 3 June falls inside these five days.
        booking(6, 1, 5, 5);
        QTimer::singleShot(0, [] {
            auto* dlg = qobject_cast<CHolidayDlg*>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            dlg->SetDlgItemText(CHolidayDlg::IDC_START, QDate(QDate::currentDate().year(), 6, 2).toString("dd/MM/yyyy"));
            dlg->SetDlgItemText(CHolidayDlg::IDC_END, QDate(QDate::currentDate().year(), 6, 3).toString("dd/MM/yyyy"));
            dlg->SetDlgItemText(CHolidayDlg::IDC_DAYS, QStringLiteral("2"));
            dlg->GetDlgItem<QPushButton>(IDOK)->click();
            if (dlg->isVisible())
                dlg->GetDlgItem<QPushButton>(IDCANCEL)->click();
        });
        page->OnAdd();
        QCOMPARE(fx->messages, QStringList{QStringLiteral("Holiday overlaps with an existing holiday record.")});
        // The one row is the other user's, read in although the dialog was cancelled. The days
        // taken are therefore 5 and not 5 + 2.
        QCOMPARE(page->List()->GetRowCount(), 1);
        QCOMPARE(page->List()->GetCellText(0, 1), QDate(year, 6, 1).toString(QStringLiteral("dd/MM/yyyy")));
        QCOMPARE(page->m_dTaken, 5.0);
    }

    // Saving a holiday that starts within the warning days while the employee is away on an
    // open-ended absence says so, and the holiday is kept.
    void openEndedAbsenceNotice_data()
    {
        QTest::addColumn<bool>("openEnded");
        QTest::addColumn<int>("daysAhead"); // of the holiday's first day
        QTest::addColumn<bool>("noticed");
        // With a warning of 30 days, a start 3 days ahead is inside it and one 40 days ahead is
        // outside. The third row keeps the 3 days but closes the absence, so each condition is
        // tested alone.
        QTest::newRow("open-ended absence, holiday soon") << true << 3 << true;
        QTest::newRow("open-ended absence, holiday beyond the warning") << true << 40 << false;
        QTest::newRow("closed absence") << false << 3 << false;
    }
    void openEndedAbsenceNotice()
    {
        QFETCH(bool, openEnded);
        QFETCH(int, daysAhead);
        QFETCH(bool, noticed);
        // The year runs on into next year, so that the days ahead lie in it whatever today is.
        fx->exec(QStringLiteral("UPDATE [v-holyear] SET [EndDate] = #%1-12-31#").arg(year + 1));
        // A shared setting that outlives the test. It is put back to 0 before the comparisons,
        // because a failed QCOMPARE leaves the function at once and would pass the 30 on to later
        // tests.
        GetSystemParameters().m_AbsenceHolidayWarning = 30;
        const QDate today = QDate::currentDate();
        // %1 stands twice and both places are filled by the same date, giving an absence of one
        // day, ten days ago.
        fx->exec(QStringLiteral("INSERT INTO [e-absence] ([empid], [datefrom], [dateto], [noofdays], [absreason], "
                                "[OpenEnded]) VALUES (7, #%1#, #%1#, 1, 'Sickness', %2)")
                     .arg(today.addDays(-10).toString(Qt::ISODate), openEnded ? QStringLiteral("TRUE")
                                                                              : QStringLiteral("FALSE")));
        CEmpPage17* page = show();
        const QDate first = today.addDays(daysAhead);
        QTimer::singleShot(0, [first] {
            auto* dlg = qobject_cast<CHolidayDlg*>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            dlg->SetDlgItemText(CHolidayDlg::IDC_START, first.toString("dd/MM/yyyy"));
            dlg->SetDlgItemText(CHolidayDlg::IDC_END, first.addDays(1).toString("dd/MM/yyyy"));
            dlg->SetDlgItemText(CHolidayDlg::IDC_DAYS, QStringLiteral("2"));
            dlg->GetDlgItem<QPushButton>(IDOK)->click();
            if (dlg->isVisible())
                dlg->GetDlgItem<QPushButton>(IDCANCEL)->click();
        });
        page->OnAdd();
        GetSystemParameters().m_AbsenceHolidayWarning = 0;
        QCOMPARE(fx->messages,
                 noticed ? QStringList{"This holiday could conflict with an open ended absence during the last 30 days."}
                         : QStringList{});
        // The same with or without the notice: it informs the user and does not stop the save.
        QCOMPARE(page->List()->GetRowCount(), 1);
        QCOMPARE(page->m_dTaken, 2.0);
    }

    // Choosing another year of the profile, or another profile the employee has years of,
    // lists that year's holidays with its own totals.
    void choosingProfileOrYear_data()
    {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QString>("yearNo");
        QTest::addColumn<QString>("narratives");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("taken");
        QTest::newRow("last year of the profile") << "Plan" << "Last" << "Last year" << 18.0 << 4.0;
        QTest::newRow("another profile") << "Other" << "Y1" << "Other profile" << 10.0 << 1.5;
        QTest::newRow("back to this year") << "Plan" << "This" << "Away" << 25.0 << 5.0;
    }
    void choosingProfileOrYear()
    {
        QFETCH(QString, profile);
        QFETCH(QString, yearNo);
        QFETCH(QString, narratives);
        QFETCH(double, total);
        QFETCH(double, taken);
        fx->exec(QStringLiteral("INSERT INTO [v-holyear] ([Profile], [YearNo], [StartDate], [EndDate]) VALUES "
                                "('Plan', 'Last', #%1-01-01#, #%1-12-31#)")
                     .arg(year - 1));
        // 'Other' gets a year of the employee's but no row in vHolYearProfiles or v-holyear, so
        // the page has to offer it from the employee's own years.
        fx->exec(QStringLiteral("INSERT INTO [e-holyear] ([empid], [YearNo], [Entitlement], [PrevYear], [Profile], "
                                "[Open]) VALUES (7, 'Last', 18, 0, 'Plan', FALSE), (7, 'Y1', 10, 0, 'Other', TRUE)"));
        fx->exec(QStringLiteral("INSERT INTO [e-hols] ([empid], [Profile], [YearNo], [StartDate], [EndDate], [Taken], "
                                "[Nar]) VALUES (7, 'Plan', 'Last', #%1-05-04#, #%1-05-07#, 4, 'Last year'), (7, "
                                "'Other', 'Y1', #%1-06-01#, #%1-06-02#, 1.5, 'Other profile')")
                     .arg(year - 1));
        booking(2, 2, 6, 5);
        CEmpPage17* page = show();
        QCOMPARE(page->List()->GetCellText(0, 4), QStringLiteral("Away"));
        auto* profiles = page->GetDlgItem<QComboBox>(CEmpPage17::IDC_PROFILE);
        auto* years = page->GetDlgItem<QComboBox>(CEmpPage17::IDC_YEAR);
        if (profiles->currentText() != profile) {
            // Setting the index in code does not send activated(), which Qt keeps for a user's
            // choice, so the tests emit it themselves.
            profiles->setCurrentIndex(profiles->findText(profile));
            emit profiles->activated(profiles->currentIndex());
        } else {
            // Away to the other year first, so that choosing this one is a change.
            years->setCurrentIndex(years->findText(yearNo == QLatin1String("This") ? "Last" : "This"));
            emit years->activated(years->currentIndex());
        }
        // Skipped when the choice of profile has already brought up the wanted year. For 'Last'
        // and 'This' it makes the second change, back from the other year.
        if (years->currentText() != yearNo) {
            years->setCurrentIndex(years->findText(yearNo));
            emit years->activated(years->currentIndex());
        }
        QCOMPARE(years->currentText(), yearNo);
        QCOMPARE(page->List()->GetRowCount(), 1);
        QCOMPARE(page->List()->GetCellText(0, 4), narratives);
        QCOMPARE(page->m_dTotal, total);
        QCOMPARE(page->m_dTaken, taken);
        QCOMPARE(shown(page, CEmpPage17::IDC_TOTAL), QString::number(total));
    }

    // With the [Holiday] right read-only the holidays can be looked at, not added, deleted
    // or changed.
    void readOnlyRight()
    {
        booking(2, 2, 6, 5);
        auto profile = std::make_shared<CProfileSet>();
        // The right is given before the page is shown, so the page has it from the start when it
        // sets its buttons.
        profile->m_Holiday = 2;
        fx->app->SetUserProfile(profile);
        CEmpPage17* page = show();
        QVERIFY(!page->GetDlgItem<QPushButton>(CBasePage::IDC_ADD)->isEnabled());
        QVERIFY(!page->GetDlgItem<QPushButton>(CBasePage::IDC_DELETE)->isEnabled());
        // Edit stays enabled because it is the way to look at a holiday. The dialog it opens has
        // OK disabled instead.
        QVERIFY(page->GetDlgItem<QPushButton>(CBasePage::IDC_EDIT)->isEnabled());
        // Starts as true so that the test fails if the dialog never opens and the timer cannot
        // read the button.
        bool okEnabled = true;
        QTimer::singleShot(0, [&okEnabled] {
            auto* dlg = qobject_cast<CHolidayDlg*>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            okEnabled = dlg->GetDlgItem<QPushButton>(IDOK)->isEnabled();
            dlg->GetDlgItem<QPushButton>(IDCANCEL)->click();
        });
        page->OnUpdate();
        QVERIFY(!okEnabled);
        fx->app->SetUserProfile(nullptr);
        QVERIFY(fx->messages.isEmpty());
    }

    // A closed year lists its holidays but takes no new one and no change.
    void closedYear()
    {
        booking(2, 2, 6, 5);
        fx->exec(QStringLiteral("UPDATE [e-holyear] SET [Open] = FALSE"));
        CEmpPage17* page = show();
        QCOMPARE(page->List()->GetRowCount(), 1);
        QVERIFY(!page->GetDlgItem<QPushButton>(CBasePage::IDC_ADD)->isEnabled());
        // Unlike under the read-only right, Edit is disabled here too. Delete is left to
        // deleteInAClosedYear(), where it works after a further question.
        QVERIFY(!page->GetDlgItem<QPushButton>(CBasePage::IDC_EDIT)->isEnabled());
    }

    // Without a profile there is nothing to show.
    void noProfile()
    {
        fx->exec(QStringLiteral("UPDATE [Employee] SET [HolProfile] = NULL"));
        // Clearing the employee's profile is not enough, since the page also offers profiles the
        // employee merely has years of.
        fx->exec(QStringLiteral("DELETE FROM [e-holyear]"));
        CEmpPage17* page = show();
        QCOMPARE(page->GetDlgItem<QComboBox>(CEmpPage17::IDC_PROFILE)->currentText(), QStringLiteral("NO PROFILE"));
        QCOMPARE(page->GetDlgItem<QComboBox>(CEmpPage17::IDC_YEAR)->currentText(), QStringLiteral("NO YEAR"));
        QCOMPARE(page->List()->GetRowCount(), 0);
        QCOMPARE(page->m_dTotal, 0.0);
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in this source and
// not in a header.
PERSONNEL_TEST(HolidayPageTest)
#include "tst_HolidayPage.moc"
