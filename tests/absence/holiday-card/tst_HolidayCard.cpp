/*
 * Tests the holiday card window and its printed page against a new database for each test run. Qt
 * Test calls init, which builds the fixture and stores employee 1 with two profiles, then the
 * test, then cleanup, which destroys the fixture. A test writes its further rows first and opens
 * the card after that, so that the card meets them when it loads. What the card shows is read back
 * as control texts and joined list rows; what it prints goes into a PDF in the fixture's temporary
 * directory and is read back as text or as words with their boxes.
 */
#include "HolidayCardFixture.h"
#include "HolidayCardText.h"
#include "KeepPicture.h"
#include "LookupCombo.h"
#include "PrintPapers.h"
#include "RepHol.h"
#include "ReportPages.h"
#include "TestMain.h"
#include "TestWait.h"
#include "TypedListCtrl.h"

#include <QPageLayout>
#include <algorithm>
#include <QTest>

// The holiday card window: its figures and bookings, one window per employee, and the page
// it prints.
class HolidayCardTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<HolidayCardFixture> f;

    // The view comes from whichever child window is active after the call, so the card must be in
    // front, whether it was just made or was open already. Null when the active window holds
    // another kind of view or there is none; not every test checks this before using the card.
    CRepHol* open(long empid)
    {
        OpenHolidayCard(empid);
        return f->activeView<CRepHol>();
    }
    static QString text(CRepHol* card, int id) { return card->GetDlgItemText(id); }
    // The first four cells of each row joined by bars, in the list's own order, so one comparison
    // covers count, order and content. An empty cell still gets its bar: a booking without a note
    // ends in one, as in "10/02/2004|11/02/2004|1.50|".
    static QStringList rows(CRepHol* card)
    {
        auto* list = card->GetDlgItem<CTypedListCtrl>(CRepHol::IDC_LIST);
        QStringList result;
        for (int r = 0; r < list->GetRowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < 4; ++c)
                cells << list->GetCellText(r, c);
            result << cells.join(QLatin1Char('|'));
        }
        return result;
    }
    // Picks an item as a user would. Setting the index from code does not emit activated, so the
    // signal is sent by hand, and it is sent even when the item was already the current one. A
    // missing item fails the test, but the check returns only from this helper, and the caller's
    // next lines still run.
    static void choose(CRepHol* card, int comboId, const QString& item)
    {
        auto* combo = card->GetDlgItem<CLookupCombo>(comboId);
        const int index = combo->findText(item);
        QVERIFY2(index >= 0, qPrintable(item));
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }

private slots:
    void init()
    {
        f = std::make_unique<HolidayCardFixture>();
        f->addTemplate<CRepHol>("CRepHol");
        // Two profiles with a year of the same name; the employee's own is "O'Brien Plan".
        f->employee(1, QStringLiteral("Smith"), QStringLiteral("O'Brien Plan"));
        // The years share the name 2004 but not their dates, so a lookup by year name alone would
        // show the wrong period. The apostrophe in the profile breaks any SQL text that takes it
        // in without doubling it.
        f->companyYear(QStringLiteral("O'Brien Plan"), QStringLiteral("2004"), "2004-01-01", "2004-12-31");
        f->companyYear(QStringLiteral("Other"), QStringLiteral("2004"), "2004-04-01", "2005-03-31");
        // With the bookings below this gives 20 + 2.5 - (3 + 1.5) = 18 remaining here, and 3 + 0 -
        // 5 = -2 under the other profile.
        f->employeeYear(1, QStringLiteral("O'Brien Plan"), QStringLiteral("2004"), 20, 2.5);
        f->employeeYear(1, QStringLiteral("Other"), QStringLiteral("2004"), 3, 0);
        f->booking(1, QStringLiteral("O'Brien Plan"), QStringLiteral("2004"), "2004-08-02", "2004-08-04", 3,
                   QStringLiteral("Summer\r\nby the sea"));
        // Stored after the August booking though it is earlier, so the order of insertion cannot
        // pass for the order by date that the window and the print are tested for.
        f->booking(1, QStringLiteral("O'Brien Plan"), QStringLiteral("2004"), "2004-02-10", "2004-02-11", 1.5);
        f->booking(1, QStringLiteral("Other"), QStringLiteral("2004"), "2004-05-03", "2004-05-07", 5);
    }
    // Runs after a failed test too, so windows left open by an early return are still closed by
    // the fixture's destructor before the next init.
    void cleanup() { f.reset(); }

    // Each profile's year counts only its own bookings; a year with more taken than
    // available shows a negative remainder.
    void figures_data()
    {
        // The figures stand in the order entitlement, carried forward, taken, remaining, the same
        // order in which the test gathers the control texts.
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QStringList>("figures");
        QTest::addColumn<QStringList>("bookings");
        QTest::addColumn<QString>("dates");
        QTest::newRow("own profile")
            << QStringLiteral("O'Brien Plan") << QStringList{"20.00", "2.50", "4.50", "18.00"}
            << QStringList{"10/02/2004|11/02/2004|1.50|", "02/08/2004|04/08/2004|3.00|Summer"}
            << QStringLiteral("01/01/2004-31/12/2004");
        QTest::newRow("other profile, overdrawn")
            << QStringLiteral("Other") << QStringList{"3.00", "0.00", "5.00", "-2.00"}
            << QStringList{"03/05/2004|07/05/2004|5.00|"} << QStringLiteral("01/04/2004-31/03/2005");
    }
    void figures()
    {
        QFETCH(QString, profile);
        QFETCH(QStringList, figures);
        QFETCH(QStringList, bookings);
        QFETCH(QString, dates);
        CRepHol* card = open(1);
        QVERIFY(card);
        QCOMPARE(text(card, CRepHol::IDC_EMPLOYEE), QStringLiteral("Smith, Ann"));
        QCOMPARE(card->GetDocument()->GetTitle(), QStringLiteral("Holiday Card - 1 - Smith,Ann"));
        // The profile is chosen only when the card has not opened on it, so a card that opens on
        // the wanted profile is tested as it first appears, without a selection to refresh it.
        if (profile != card->SelectedProfile())
            choose(card, CRepHol::IDC_PROFILE, profile);
        // No year is chosen here: after a change of profile the card must have settled on that
        // profile's year by itself.
        QCOMPARE(card->SelectedYear(), QStringLiteral("2004"));
        QCOMPARE((QStringList{text(card, CRepHol::IDC_ENTITLEMENT), text(card, CRepHol::IDC_CARRIED_FORWARD),
                              text(card, CRepHol::IDC_TAKEN), text(card, CRepHol::IDC_REMAINING)}),
                 figures);
        QCOMPARE(rows(card), bookings);
        QCOMPARE(text(card, CRepHol::IDC_FROM) + QLatin1Char('-') + text(card, CRepHol::IDC_TO), dates);
        QVERIFY(f->messages.isEmpty());
        KeepPicture(card->GetParentFrame(), QStringLiteral("holiday-card-window.png"));
    }

    // A year the employee has no row for: said so, and the figures are zero.
    void missingYear()
    {
        // The employee's row for 2005 has to exist while the card opens and the profile is picked,
        // so that the year can be found in the combo. It is deleted behind the open card, and
        // choosing the year again then looks for a row that is gone.
        f->companyYear(QStringLiteral("Third"), QStringLiteral("2005"), "2005-01-01", "2005-12-31");
        f->exec(QStringLiteral("INSERT INTO [e-holyear] ([empid], [YearNo], [Entitlement], [PrevYear], [Profile], [Open]) "
                               "VALUES (1, '2005', 1, 0, 'Third', TRUE)"));
        CRepHol* card = open(1);
        choose(card, CRepHol::IDC_PROFILE, QStringLiteral("Third"));
        f->exec(QStringLiteral("DELETE FROM [e-holyear] WHERE [Profile] = 'Third'"));
        choose(card, CRepHol::IDC_YEAR, QStringLiteral("2005"));
        // The whole list is compared, so a second message, or one from opening the card or
        // choosing the profile, fails the test as well.
        QCOMPARE(f->messages, QStringList{QStringLiteral("Holiday year record does not exist for employee.")});
        QCOMPARE(text(card, CRepHol::IDC_REMAINING), QStringLiteral("0.00"));
        QVERIFY(rows(card).isEmpty());
    }

    // One window per employee, found by the whole id: employees 1 and 65537 agree in their
    // low 16 bits and still get windows of their own; a closed window is forgotten.
    void oneWindowPerEmployee()
    {
        // This employee gets no holiday year rows, so the test also needs a card that opens
        // without any.
        f->employee(65537, QStringLiteral("Jones"), QStringLiteral("Other"));
        CRepHol* first = open(1);
        QVERIFY(first);
        open(65537);
        QCOMPARE(f->app->GetDocTemplate(QStringLiteral("CRepHol"))->GetDocuments().size(), size_t(2));
        QCOMPARE(f->activeView<CRepHol>()->EmployeeId(), 65537L);
        // The same view must come back, and to the front, since open reads the active window; the
        // count below shows that no second document was made on the way.
        QCOMPARE(open(1), first);
        QCOMPARE(f->app->GetDocTemplate(QStringLiteral("CRepHol"))->GetDocuments().size(), size_t(2));

        // Closing finishes in the event loop, so the search is repeated while events are handled,
        // up to the time limit. The pointer to the first view must not be used from here on.
        first->GetParentFrame()->OnClose();
        QTRY_VERIFY_WITH_TIMEOUT(!FindHolidayCard(1), TestWait::kBoundMs);
        QVERIFY(FindHolidayCard(65537));
        QVERIFY(open(1));
        // Two again: the card of 65537 and the new one of employee 1. A closed document still held
        // by the template would make it three.
        QCOMPARE(f->app->GetDocTemplate(QStringLiteral("CRepHol"))->GetDocuments().size(), size_t(2));
    }

    // The cell of a booking's note and the three lines of the year's notes.
    void noteTexts_data()
    {
        // The cell takes the first line of the note and cuts it after 26 characters, adding three
        // dots. The notes take up to three lines of at most 69 characters, and the dots count
        // towards the last one.
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QStringList>("lines");
        const QString forty = QString(40, QLatin1Char('x'));
        QTest::newRow("two lines") << QStringLiteral("first\r\nsecond") << QStringLiteral("first")
                                   << QStringList{"first", "second"};
        QTest::newRow("40 without a break") << forty << QString(26, QLatin1Char('x')) + "..." << QStringList{forty};
        // Nothing is left after the third line: the skipped breaks do not make it look cut.
        QTest::newRow("three short lines") << QStringLiteral("one\r\ntwo\r\nthree") << QStringLiteral("one")
                                           << QStringList{"one", "two", "three"};
        QTest::newRow("four short lines") << QStringLiteral("one\r\ntwo\r\nthree\r\nfour") << QStringLiteral("one")
                                          << QStringList{"one", "two", "three..."};
        // Two full lines use 138 characters; the third keeps 66 and three dots, again 69 wide, and
        // the remaining 96 are dropped.
        QTest::newRow("300 without blanks")
            << QString(300, QLatin1Char('y')) << QString(26, QLatin1Char('y')) + "..."
            << QStringList{QString(69, QLatin1Char('y')), QString(69, QLatin1Char('y')), QString(66, QLatin1Char('y')) + "..."};
        // 69 + 69 + 62 is exactly 200, so the text ends within the third line and gets no dots.
        QTest::newRow("200 without blanks")
            << QString(200, QLatin1Char('y')) << QString(26, QLatin1Char('y')) + "..."
            << QStringList{QString(69, QLatin1Char('y')), QString(69, QLatin1Char('y')), QString(62, QLatin1Char('y'))};
        // The words are 72 characters long, and 69 of them reach the end of "nu". The blank right
        // after a full line still counts as a place to break, so "nu" stays on the first line and
        // "xi" starts the next. The cell does not look for a blank: its 26 characters end in
        // "eps".
        const QString words = QStringLiteral("alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi");
        QTest::newRow("cut at the last blank")
            << words + QLatin1Char(' ') + words << words.left(26) + "..."
            << QStringList{QStringLiteral("alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu"),
                           QStringLiteral("xi alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu"),
                           QStringLiteral("nu xi")};
    }
    void noteTexts()
    {
        QFETCH(QString, notes);
        QFETCH(QString, cell);
        QFETCH(QStringList, lines);
        // Both functions are called directly on the text, with no card open.
        QCOMPARE(HolidayCardNoteCell(notes), cell);
        QCOMPARE(HolidayCardNotesLines(notes), lines);
    }

    // The printed card: heading, the bookings newest first, the summary with the window's
    // figures, the notes and the request form, on one page.
    void printedCard()
    {
        f->exec(QStringLiteral("UPDATE [e-holyear] SET [Notes] = 'Carry over agreed.' WHERE [Profile] = 'O''Brien Plan'"));
        CRepHol* card = open(1);
        const QString pdf = f->dir.filePath(QStringLiteral("card.pdf"));
        // The count returned by the print and the pages found in the file are checked separately;
        // a print that was refused returns -1 and fails here.
        QCOMPARE(f->printToPdf(card, pdf), 1);
        const QStringList pages = HolidayCardFixture::pdfPages(pdf);
        QCOMPARE(pages.size(), 1);
        // Labels and amounts are looked for separately below, because pdftotext keeps the layout
        // and puts a varying run of blanks between columns.
        const QString page = pages.first();
        for (const char* expected :
             {"Holiday Card", "Smith, Ann", "Employee ID: 1", "Holiday Profile: O'Brien Plan, Holiday Year: 2004",
              "Holiday Year Starts: 01/01/2004, Ends: 31/12/2004", "SUMMARY", "Entitlement:", "20.00",
              "Carried F'wd From Previous Year:", "2.50", "Remaining:", "18.00", "NOTES", "Carry over agreed.",
              "HOLIDAY REQUEST", "Number of days:", "Authorised:"})
            QVERIFY2(page.contains(QLatin1String(expected)), expected);
        // Newest booking first; a note shows its first line only.
        QVERIFY(page.indexOf(QStringLiteral("02/08/2004")) < page.indexOf(QStringLiteral("10/02/2004")));
        QVERIFY(page.contains(QStringLiteral("Summer")));
        QVERIFY(!page.contains(QStringLiteral("by the sea")));
        HolidayCardFixture::keepPicture(pdf, QStringLiteral("holiday-card"));
    }

    // Twenty bookings: the sixteen newest are printed, the summary counts all.
    void sixteenBookings()
    {
        // Eighteen days of 1 and the two bookings from init make twenty, with 18 + 3 + 1.5 = 22.50
        // taken. The sixteen newest are the August one and 18 March back to 4 March, so 3 March is
        // the first left out and February goes too.
        for (int day = 1; day <= 18; ++day) {
            const QByteArray d = QStringLiteral("2004-03-%1").arg(day, 2, 10, QLatin1Char('0')).toLatin1();
            f->booking(1, QStringLiteral("O'Brien Plan"), QStringLiteral("2004"), d.constData(), d.constData(), 1);
        }
        CRepHol* card = open(1);
        QCOMPARE(text(card, CRepHol::IDC_TAKEN), QStringLiteral("22.50"));
        const QString pdf = f->dir.filePath(QStringLiteral("many.pdf"));
        QCOMPARE(f->printToPdf(card, pdf), 1);
        // An empty result gives an empty string here, so a PDF without text fails the checks below
        // instead of reading past the list.
        const QString page = HolidayCardFixture::pdfPages(pdf).value(0);
        QVERIFY(page.contains(QStringLiteral("18/03/2004")));
        QVERIFY(page.contains(QStringLiteral("04/03/2004")));
        QVERIFY(!page.contains(QStringLiteral("03/03/2004")));
        QVERIFY(!page.contains(QStringLiteral("10/02/2004")));
        // The printed rows alone add up to 3 + 15 = 18, so 22.50 shows that the total does not
        // come from the rows on the page.
        QVERIFY(page.contains(QStringLiteral("22.50")));
    }

    // On every paper the card holds every field on its pages, inside the printable area, each
    // whole, none over another and none smaller than legible type, flowing onto more pages
    // where the paper is short.
    void everyPaper_data() { AddPrintPaperRows(); }
    void everyPaper()
    {
        QFETCH(QPageSize, paper);
        QFETCH(bool, turned);
        f->exec(QStringLiteral("UPDATE [e-holyear] SET [Notes] = 'Carry over agreed.' WHERE [Profile] = 'O''Brien Plan'"));
        CRepHol* card = open(1);
        const QString pdf = f->dir.filePath(QStringLiteral("paper.pdf"));
        const int printed = PrintedOnPaper(paper, turned, [&] { return f->printToPdf(card, pdf); });
        // Short papers may take several pages, so the number is left open; it must only agree with
        // the file's own page count.
        QVERIFY(printed >= 1);
        QCOMPARE(ReportPages::pageCount(pdf), printed);
        VERIFY_PDF_PAGES(pdf);
        QStringList pages;
        // Six points of type, its box a tenth higher, in thousandths of an inch.
        constexpr double leastBox = 6.0 * 1.1 * 1000 / 72;
        for (int page = 1; page <= printed; ++page) {
            QList<ReportPages::Word> words = ReportPages::words(pdf, page);
            // The title's "Holiday" tells which way the card's lines run on the paper.
            bool across = false;
            // Upright, the word is wider than it is high; a box higher than it is wide means that
            // the line runs up the paper.
            for (const ReportPages::Word& word : words)
                if (word.text == QLatin1String("Holiday"))
                    across = word.box.height() > word.box.width();
            // Across the paper the card's lines run up it, the first at its left edge: read so.
            if (across)
                std::stable_sort(words.begin(), words.end(), [](const ReportPages::Word& a, const ReportPages::Word& b) {
                    // The left edge, in steps of 40 thousandths of an inch, gives the line: 300
                    // and 310 both round to 8, 410 to 10. Comparing rounded numbers keeps the
                    // order consistent, which a plain tolerance between two edges would not, and
                    // the sort relies on that. Within a line the text runs upwards, so the word
                    // with the lower end, the larger bottom, comes first.
                    const int lineA = qRound(a.box.left() / 40);
                    const int lineB = qRound(b.box.left() / 40);
                    return lineA != lineB ? lineA < lineB : a.box.bottom() > b.box.bottom();
                });
            QStringList texts;
            for (const ReportPages::Word& word : words)
                texts << word.text;
            // Single blanks between words let a label and its amount, or a whole booking row, be
            // matched as one phrase whatever the gap on the paper.
            pages << texts.join(QLatin1Char(' '));
            // The height of the type lies across the direction of the line, so on a turned page it
            // is the box's width. The least allowed is 6 * 1.1 * 1000 / 72, about 91.7 thousandths
            // of an inch; the message turns the measure back into points.
            for (const ReportPages::Word& word : words)
                QVERIFY2((across ? word.box.width() : word.box.height()) >= leastBox,
                         qPrintable(QStringLiteral("page %1: \"%2\" is %3 pt high")
                                        .arg(page)
                                        .arg(word.text)
                                        .arg((across ? word.box.width() : word.box.height()) * 72 / 1000, 0, 'f', 1)));
        }
        // The pages are joined because a field may fall on any of them, depending on the paper.
        const QString all = pages.join(QLatin1Char(' '));
        for (const char* expected :
             {"Holiday Card", "Smith, Ann", "Employee ID: 1", "Holiday Profile: O'Brien Plan, Holiday Year: 2004",
              "Holiday Year Starts: 01/01/2004, Ends: 31/12/2004", "Start Date End Date Taken Narrative",
              "02/08/2004 04/08/2004 3.00 Summer", "10/02/2004 11/02/2004 1.50", "SUMMARY", "Entitlement: 20.00",
              "Carried F'wd From Previous Year: 2.50", "Taken: 4.50", "Remaining: 18.00", "NOTES",
              "Carry over agreed.", "HOLIDAY REQUEST", "Start Date:", "End Date:", "Number of days:", "Signed:",
              "Authorised:", "Date:"})
            QVERIFY2(all.contains(QLatin1String(expected)), qPrintable(QLatin1String(expected) + QStringLiteral(" in: ") + all));
        // Exact counts catch a field that is lost or drawn twice at a page break, which a search
        // for one occurrence would miss.
        QCOMPARE(all.count(QStringLiteral("Number of days:")), 3);
        // Matches inside "Start Date:" and "End Date:" count too, along with the bare "Date:"; the
        // headings of the booking list have no colon and do not.
        QCOMPARE(all.count(QStringLiteral("Date:")), 8);
    }

    // A name too wide for the paper even in the least type is cut with an ellipsis inside the
    // margins, never drawn past them; the card's other fields stay whole.
    void aNameTooWideStaysInsideTheMargins_data() { AddPrintPaperRows(); }
    void aNameTooWideStaysInsideTheMargins()
    {
        QFETCH(QPageSize, paper);
        QFETCH(bool, turned);
        f->employee(2, QStringLiteral("Featherstonehaugh Cholmondeley Worthington Smythe"), QStringLiteral("O'Brien Plan"));
        // The fixture's employee helper stores 'Ann' as the first name for everyone, so the long
        // one is written afterwards, before the card opens.
        f->exec(QStringLiteral("UPDATE [Employee] SET [Firstname] = 'Alexandra Wilhelmina Bartholomew Josephine' "
                               "WHERE [empid] = 2"));
        f->employeeYear(2, QStringLiteral("O'Brien Plan"), QStringLiteral("2004"), 20, 0);
        CRepHol* card = open(2);
        QVERIFY(card);
        const QString pdf = f->dir.filePath(QStringLiteral("long.pdf"));
        const int printed = PrintedOnPaper(paper, turned, [&] { return f->printToPdf(card, pdf); });
        QVERIFY(printed >= 1);
        VERIFY_PDF_PAGES(pdf);
        const QString first = ReportPages::text(pdf, 1);
        // Only the first word of the name is asked for, since how much of the rest fits depends on
        // the paper. The employee's number beside it must be complete.
        QVERIFY2(first.contains(QStringLiteral("Featherstonehaugh")), qPrintable(first));
        QVERIFY2(first.contains(QStringLiteral("Employee ID: 2")), qPrintable(first));
    }
};

// Qt Test finds the private slots through the class's meta-object. As the class is declared in a
// source file, the generated code for it has to be included below the class.
PERSONNEL_TEST(HolidayCardTest)
#include "tst_HolidayCard.moc"
