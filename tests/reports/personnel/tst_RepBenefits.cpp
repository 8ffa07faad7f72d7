/*
 * Drives the benefits list and the company car report through their forms, on rows added once to a
 * shared company fixture. A data-driven test opens a view, fills in its controls, calls
 * UpdateData(true) and then takes the report text, which is compared with a few spelled-out lines
 * and with a stored file. The fixture's message list is shared by the tests and must be empty at
 * the end of a normal run, so the test that provokes a message clears it again. Two further tests
 * cover the car form's date check and the page layout of the printed benefits list.
 */
#include "ApplicationPrinter.h"
#include "CommonDialogs.h"
#include "MessageBox.h"
#include "PersonnelFixture.h"
#include "RepBen.h"
#include "RepCar.h"
#include "ReportCompany.h"
#include "ReportCriteria.h"
#include "ReportPages.h"
#include "TestMain.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

using namespace ReportCriteria;

// The benefits list and the company car report of the fixture company against the expected
// files (the same on every database), and the benefits list printed.
class RepBenefitsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportCompany> f;

private slots:
    // Qt Test runs this once, before the first test, so all tests read the same rows; a test that
    // changed them would alter the texts of those after it.
    void initTestCase()
    {
        f = std::make_unique<ReportCompany>();
        AddBenefitRows(*f);
    }
    void cleanupTestCase() { f.reset(); }
    // Runs after each data row, also after a failed one, so a restriction set for one row cannot
    // reach the next.
    void cleanup() { f->unrestrict(); }

    // A benefit that started before the period and runs on is not listed; one starting on
    // the end date is; the file is written as for an export (amounts "%.2f", no page break).
    // Beside the expected file, the lines as the report's layout gives them: the criteria,
    // an open date printed as its bare separators, the heading with or without the leaver
    // column, a later row of an employee behind the not sign.
    void benefits_data()
    {
        // Names and types must agree with the QFETCH lines of benefits(), and a row must stream
        // its values in this order; Qt Test finds a mismatch when running, not when compiling.
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("leavers");
        QTest::addColumn<bool>("restricted");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("lines");
        // The heading without leavers; rows that tick leavers append "Leaver?," to it, and their
        // data lines then have one more field, empty for Smith and "Yes" for Leaver, Larry.
        const QString heading = QStringLiteral("#C#Employee ID,Employee Name                    ,Benefit     "
                                               "               ,Start Date   ,End Date     "
                                               ",Number      ,Value          ,");
        // CARALLOW starts on the first day of the period and is in; having no end date, it shows
        // an empty field between two separators. HEALTH is the same employee's next line, so both
        // his number and his name carry the not sign.
        QTest::newRow("2025") << "<<ALL>>"
                              << "01/01/2025"
                              << "31/12/2025" << false << false << "ben-2025.rpt"
                              << QStringList{
                                     "#E#Department: <<ALL>>",
                                     "#E#Location: <<ALL>>",
                                     "#E#Start Date: 01/01/2025",
                                     "#E#End Date: 31/12/2025",
                                     "",
                                     heading,
                                     "#L#~1|Smith,John|CARALLOW|01/01/2025||~1|~1234.50|",
                                     "#L#\u00AC~1|\u00ACSmith,John|HEALTH|01/06/2025|31/12/2025|~2|~300.00|"};
        // With both dates empty the period sets no limit, so the GYM benefit of 01/06/2024, which
        // started before 2025, now heads the list.
        QTest::newRow("open dates with leavers")
            << "<<ALL>>"
            << ""
            << "" << true << false << "ben-open-leavers.rpt"
            << QStringList{"#E#Department: <<ALL>>",
                           "#E#Location: <<ALL>>",
                           "#E#Start Date: //",
                           "#E#End Date: //",
                           "#E#Including Leavers",
                           "",
                           heading + QStringLiteral("Leaver?,"),
                           "#L#~1|Smith,John|GYM|01/06/2024||~1|~99.00||",
                           "...",
                           "#L#~4|Leaver,Larry|PENSION|01/03/2025||~1|~2500.00|Yes|"};
        QTest::newRow("blank department: empty and NULL")
            << "<<BLANK>>"
            << ""
            << "" << false << false << "ben-blank.rpt" << QStringList{"#E#Department: <<BLANK>>",
                                                                      "#E#Location: <<ALL>>",
                                                                      "#E#Start Date: //",
                                                                      "#E#End Date: //",
                                                                      "",
                                                                      heading};
        QTest::newRow("a restricted user")
            << "<<ALL>>"
            << "01/01/2025"
            << "31/12/2025" << true << true << "ben-restricted.rpt"
            << QStringList{"...", "#E#End Date: 31/12/2025", "#E#Including Leavers", "",
                           heading + QStringLiteral("Leaver?,")};
    }
    void benefits()
    {
        QFETCH(QString, department);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(bool, leavers);
        QFETCH(bool, restricted);
        QFETCH(QString, expected);
        QFETCH(QStringList, lines);
        // Set before the view is opened, so opening, filling and writing all run under the
        // restriction.
        if (restricted)
            f->restrict();
        auto view = f->open<CRepBen>(QStringLiteral("Benefits List"));
        choose(*view, CReportView::IDC_DEPARTMENT, department);
        tick(*view, CRepBen::IDC_INCLUDE_LEAVERS, leavers);
        period(*view, start, end);
        // Takes the form's values into the view and checks them; it has to succeed before the text
        // is written.
        QVERIFY(view->UpdateData(true));
        const QString text = ReportText(*view);
        VERIFY_REPORT_LINES(ReadableText(text), TitleBlock(QStringLiteral("Benefits List")) + lines);
        COMPARE_WITH_EXPECTED(text, QStringLiteral("personnel/expected/") + expected);
        QVERIFY(f->messages.isEmpty());
    }

    // Cars held now: never returned, or to be returned; not one returned long ago. With the
    // history option every car issued in 2023.
    void cars_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<bool>("history");
        QTest::addColumn<bool>("leavers");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("lines");
        const QString heading = QStringLiteral("#C#Employee ID,Employee Name                    ,Date Issued "
                                               "  ,Make             ,Model              "
                                               ",Registration  ,Date Returned    ,");
        // Shared by the first two rows: the car was issued in 2015 and is listed although cars()
        // types in dates of 2023, so without the history option the typed dates do not limit the
        // list.
        const QStringList now{"#E#Department: <<ALL>>", "#E#Location: <<ALL>>", "", heading,
                              "#L#~1|Smith,John|01/01/2015|Ford|Focus|AB15 CDE||"};
        QTest::newRow("held now") << "<<ALL>>" << false << false << "car-now.rpt" << now;
        // Leavers is ticked while the history option is on, and the option is then cleared; the
        // expected text is the same as for "held now", with no leaver line or column.
        QTest::newRow("leavers ticked, then the history cleared")
            << "<<ALL>>" << false << true << "car-now.rpt" << now;
        // The criteria line here reads "Include Leavers", where the benefits list prints
        // "Including Leavers"; the two texts are not interchangeable.
        QTest::newRow("2023 with leavers")
            << "<<ALL>>" << true << true << "car-2023-leavers.rpt"
            << QStringList{"#E#Department: <<ALL>>",
                           "#E#Location: <<ALL>>",
                           "#E#Historically from 01/01/2023 to 31/12/2023",
                           "#E#Include Leavers",
                           "",
                           heading + QStringLiteral("Leaver?,"),
                           "...",
                           "#L#~4|Leaver,Larry|05/05/2023|Skoda|Octavia|SK23 OOO||Yes|"};
        QTest::newRow("blank department")
            << "<<BLANK>>" << true << false << "car-blank.rpt"
            << QStringList{"#E#Department: <<BLANK>>", "#E#Location: <<ALL>>",
                           "#E#Historically from 01/01/2023 to 31/12/2023", "", heading};
    }
    void cars()
    {
        QFETCH(QString, department);
        QFETCH(bool, history);
        QFETCH(bool, leavers);
        QFETCH(QString, expected);
        QFETCH(QStringList, lines);
        auto view = f->open<CRepCar>(QStringLiteral("Company Car Report"));
        // The form opens with the history option off: the start date cannot be edited and the
        // leavers box is disabled.
        QVERIFY(view->GetDlgItem<QLineEdit>(CReportView::IDC_START_DATE)->isReadOnly());
        QVERIFY(!view->GetDlgItem(CRepCar::IDC_INCLUDE_LEAVERS)->isEnabled());
        choose(*view, CReportView::IDC_DEPARTMENT, department);
        // Switched on for all rows, because the leavers box and the dates can be used only then;
        // rows without history click it a second time below, which switches it off again.
        view->GetDlgItem<QAbstractButton>(CRepCar::IDC_HISTORY)->click();
        QVERIFY(!view->GetDlgItem<QLineEdit>(CReportView::IDC_START_DATE)->isReadOnly());
        tick(*view, CRepCar::IDC_INCLUDE_LEAVERS, leavers);
        period(*view, QStringLiteral("01/01/2023"), QStringLiteral("31/12/2023"));
        if (!history)
            view->GetDlgItem<QAbstractButton>(CRepCar::IDC_HISTORY)->click();
        QVERIFY(view->UpdateData(true));
        const QString text = ReportText(*view);
        VERIFY_REPORT_LINES(ReadableText(text), TitleBlock(QStringLiteral("Company Car Report")) + lines);
        COMPARE_WITH_EXPECTED(text, QStringLiteral("personnel/expected/") + expected);
        QVERIFY(f->messages.isEmpty());
    }

    // Without the history option the dates are not checked; with it they are required.
    void carDates()
    {
        auto view = f->open<CRepCar>(QStringLiteral("Company Car Report"));
        period(*view, QString(), QString());
        QVERIFY(view->UpdateData(true));
        // The same empty dates that were accepted a moment ago are now refused, with exactly one
        // message.
        view->GetDlgItem<QAbstractButton>(CRepCar::IDC_HISTORY)->click();
        QVERIFY(!view->UpdateData(true));
        QCOMPARE(f->messages, QStringList{QStringLiteral("Invalid date.")});
        // cleanup() does not empty the list, and the other tests require it to be empty.
        f->messages.clear();
    }

    // Printed, the list's later pages carry the short header and its rows stay above the
    // footer; the value is in the user's money format.
    void printedPages()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("benefits.pdf"));
        auto view = f->open<CRepBen>(QStringLiteral("Benefits List"));
        period(*view, QStringLiteral("01/01/2025"), QStringLiteral("31/12/2025"));
        PrintToPdf(*view, pdf);
        // Read after printing, then compared with the number of pages in the PDF itself.
        const int pages = view->GetPageCount();
        // With a single page the loop over the later pages would have nothing to check.
        QVERIFY(pages >= 2);
        QCOMPARE(ReportPages::pageCount(pdf), pages);
        // The report text holds this amount as 1234.50; on paper it must appear as FormatCurrency
        // gives it.
        QVERIFY(ReportPages::text(pdf, 1).contains(CBaseView::FormatCurrency(1234.5, true)));
        // Later pages repeat the title and the column heading but not the criteria, for which
        // "Department:" is the marker.
        for (int page = 2; page <= pages; ++page) {
            const QString text = ReportPages::text(pdf, page);
            QVERIFY2(text.contains(QStringLiteral("Benefits List")) &&
                         text.contains(QStringLiteral("Employee ID")),
                     qPrintable(text));
            QVERIFY2(!text.contains(QStringLiteral("Department:")), qPrintable(text));
        }
        for (int page = 1; page <= pages; ++page) {
            const QList<ReportPages::Word> words = ReportPages::words(pdf, page);
            // Larger than any position on a page, so it holds until the word "Page" is found. The
            // footer is looked up in a pass of its own, so the order of the words on the page does
            // not matter.
            double footer = 1e9;
            for (const ReportPages::Word& word : words)
                if (word.text == QLatin1String("Page"))
                    footer = word.box.top();
            for (const ReportPages::Word& word : words)
                if (word.text.startsWith(QLatin1Char('B')) && word.text.size() == 3)
                    QVERIFY2(word.box.bottom() < footer, qPrintable(word.text));
        }
        QVERIFY(f->messages.isEmpty());
    }
};

// The class uses Q_OBJECT in a .cpp file, so the moc output has to be included here, after the
// class definition.
PERSONNEL_TEST(RepBenefitsTest)
#include "tst_RepBenefits.moc"
