/*
 * Drives the holiday card report through its own controls and checks the text read back from the
 * PDF it prints. Before each test init builds a fresh database with one company profile, Plan, and
 * six employees; the test then opens the report's view, sets a profile, department or period, and
 * prints through the fixture. The file is read back page by page and compared with expected lines.
 * Those lines are worked out from the figures seeded in init, so changing a figure there changes
 * what the tests must expect.
 */
#include "ChangeBetweenStatements.h"
#include "DeptLoc.h"
#include "HolidayCardFixture.h"
#include "LookupCombo.h"
#include "RepHolidayCard.h"
#include "ReportPages.h"
#include "TestMain.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrinter>
#include <QTest>

// The holiday card report: which cards it prints, one a page, with each card's figures.
class HolidayCardReportTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<HolidayCardFixture> f;

    // The template is found by the name init registered it under, so the two strings must stay the
    // same. The view is not returned by the opening call but fetched afterwards as the fixture's
    // active one.
    CRepHolidayCard* open()
    {
        f->app->GetDocTemplate(QStringLiteral("CRepHolidayCard"))->OpenDocumentFile();
        return f->activeView<CRepHolidayCard>();
    }
    static void choose(CRepHolidayCard* view, int comboId, const QString& item)
    {
        auto* combo = view->GetDlgItem<CLookupCombo>(comboId);
        const int index = combo->findText(item);
        // A failed check here leaves this helper but not the calling test, which runs on with the
        // old selection and the failure recorded. By default findText matches the whole text, case
        // included.
        QVERIFY2(index >= 0, qPrintable(item));
        combo->setCurrentIndex(index);
        // Qt sends activated for a user's pick but not for setCurrentIndex, so it is sent by hand;
        // code that listens for a pick would otherwise not hear of the change.
        emit combo->activated(index);
    }
    // The pages printed: for each, the lines that name the employee, year and figures.
    QStringList print(CRepHolidayCard* view)
    {
        const QString pdf = f->dir.filePath(QStringLiteral("report.pdf"));
        const int printed = f->printToPdf(view, pdf);
        VERIFY_PDF_PAGES(pdf);
        QStringList cards;
        for (const QString& page : HolidayCardFixture::pdfPages(pdf)) {
            QStringList parts;
            for (QString line : page.split(QLatin1Char('\n'))) {
                // Runs of spaces become one space, so the expected texts do not depend on how far
                // apart the columns of a line were drawn.
                line = line.simplified();
                if (line.startsWith(QLatin1String("Employee ID:")) || line.startsWith(QLatin1String("Holiday Profile:")) ||
                    line.startsWith(QLatin1String("Taken:")) || line.startsWith(QLatin1String("Remaining:")) ||
                    line.startsWith(QLatin1String("No employees")))
                    parts << line;
            }
            // A page without any matching line still adds an entry, an empty one, so a stray blank
            // page makes the list too long and fails the caller's comparison.
            cards << parts.join(QLatin1String("; "));
        }
        // A page count that disagrees with the file becomes one more entry, so the caller's
        // comparison fails and shows why: 4 reported for a file of 3 pages adds "printed 4 pages"
        // as a fourth entry.
        if (printed != cards.size())
            cards << QStringLiteral("printed %1 pages").arg(printed);
        return cards;
    }

private slots:
    void init()
    {
        f = std::make_unique<HolidayCardFixture>();
        f->addTemplate<CRepHolidayCard>("CRepHolidayCard");
        f->app->SetPendingCaption(32853);
        f->exec(QStringLiteral("INSERT INTO [vHolYearProfiles] ([keyfield]) VALUES ('Plan')"));
        f->exec(QStringLiteral("INSERT INTO [v-dept] ([DeptCode], [DeptDesc], [InUse]) VALUES ('HR', 'HR', TRUE)"));
        f->exec(QStringLiteral("INSERT INTO [v-dept] ([DeptCode], [DeptDesc], [InUse]) VALUES ('IT', 'IT', TRUE)"));
        // Choosing Plan later brings up this year and its first day, which companyProfile checks
        // as 2004 and 01/01/2004.
        f->companyYear(QStringLiteral("Plan"), QStringLiteral("2004"), "2004-01-01", "2004-12-31");
        // A small company on the company profile: two in HR, one in IT, a leaver, one kept
        // from most users by his security level, and one on another profile with a
        // booking under this one.
        f->employee(1, QStringLiteral("Adams"), QStringLiteral("Plan"), QStringLiteral("HR"));
        f->employee(2, QStringLiteral("Brown"), QStringLiteral("Plan"), QStringLiteral("HR"));
        f->employee(3, QStringLiteral("Cole"), QStringLiteral("Plan"), QStringLiteral("IT"));
        f->employee(4, QStringLiteral("Dean"), QStringLiteral("Plan"), QStringLiteral("HR"), true);
        f->employee(5, QStringLiteral("Eyre"), QStringLiteral("Plan"), QStringLiteral("HR"), false, 1);
        f->employee(6, QStringLiteral("Ford"), QStringLiteral("Any Date"), QStringLiteral("HR"));
        // Each of the six gets an entitlement of 20 days and 1 carried forward in Plan's 2004, so
        // a card's remaining days are 21 less what was taken. Ford gets the year too, although his
        // own profile is another, so what keeps him off Plan's cards is his profile and not a
        // missing year.
        for (long id : {1, 2, 3, 4, 5, 6})
            f->employeeYear(id, QStringLiteral("Plan"), QStringLiteral("2004"), 20, 1);
        f->booking(1, QStringLiteral("Plan"), QStringLiteral("2004"), "2004-03-01", "2004-03-05", 5);
        f->booking(2, QStringLiteral("Plan"), QStringLiteral("2004"), "2004-04-01", "2004-04-02", 2);
        f->booking(6, QStringLiteral("Plan"), QStringLiteral("2004"), "2004-04-01", "2004-04-02", 2);
    }
    // Destroying the fixture here keeps two from being alive together: the assignment in init
    // builds the new one before it lets go of the old.
    void cleanup() { f.reset(); }

    // The cards of a company profile's year, by department, leavers and the user's access.
    void companyProfile_data()
    {
        QTest::addColumn<QString>("dept");
        QTest::addColumn<bool>("leavers");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("access"); // the user's one department, or empty for none
        QTest::addColumn<QStringList>("cards");
        const QString heading = QStringLiteral("Holiday Profile: Plan, Holiday Year: 2004");
        // Builds the text that print gives for one card: the four kept lines of its page in their
        // printed order, joined by semicolons. The id fills %1 first, then the other three values
        // fill %2 to %4 together.
        const auto card = [&](int id, const char* taken, const char* remaining) {
            return QStringLiteral("Employee ID: %1; %2; Taken: %3; Remaining: %4").arg(id).arg(heading, taken, remaining);
        };
        // Adams took 5 of his 21 days, which leaves 16.00; Brown took 2, which leaves 19.00. The
        // other three have no bookings and keep all 21.
        const QString adams = card(1, "5.00", "16.00");
        const QString brown = card(2, "2.00", "19.00");
        const QString cole = card(3, "0.00", "21.00");
        const QString dean = card(4, "0.00", "21.00");
        const QString eyre = card(5, "0.00", "21.00");
        // Dean is missing as a leaver and Ford as an employee of another profile, even though Ford
        // has a year and a booking under Plan.
        QTest::newRow("everyone") << CDeptLoc::kAll << false << 0 << QString() << QStringList{adams, brown, cole, eyre};
        // Dean joins once leavers are asked for, and Cole drops out because he is in IT.
        QTest::newRow("HR with leavers") << QStringLiteral("HR") << true << 0 << QString()
                                         << QStringList{adams, brown, dean, eyre};
        // A user at level 1 gets only Eyre, who was created with a 1; the user at level 0 in the
        // first row gets him along with the others.
        QTest::newRow("security level") << CDeptLoc::kAll << false << 1 << QString() << QStringList{eyre};
        // The report asks for all departments but the user may see IT alone, so the narrower of
        // the two decides and Cole's is the one card.
        QTest::newRow("department access") << CDeptLoc::kAll << false << 0 << QStringLiteral("IT") << QStringList{cole};
        // With no card to print the report still prints one page, and its sentence is one of the
        // line starts that print keeps.
        QTest::newRow("nobody") << CDeptLoc::kBlank << false << 0 << QString()
                                << QStringList{QStringLiteral("No employees meet the criteria for the report")};
    }
    void companyProfile()
    {
        QFETCH(QString, dept);
        QFETCH(bool, leavers);
        QFETCH(int, level);
        QFETCH(QString, access);
        QFETCH(QStringList, cards);
        f->logIn(QStringLiteral("JB"), level);
        // An empty access becomes kAll here, so those rows place no limit on departments. User and
        // access are both in place before the view is opened.
        f->addAccess(QStringLiteral("JB"), access.isEmpty() ? CDeptLoc::kAll : access, CDeptLoc::kAll);
        CRepHolidayCard* view = open();
        QVERIFY(view);
        choose(view, CRepHol::IDC_PROFILE, QStringLiteral("Plan"));
        // The year and the start date were not set by the test: they follow from choosing the
        // profile, so this also shows that the pick reached the view.
        QCOMPARE(view->SelectedYear(), QStringLiteral("2004"));
        QCOMPARE(view->GetDlgItemText(CRepHolidayCard::IDC_FROM_DATE), QStringLiteral("01/01/2004"));
        choose(view, CRepHolidayCard::IDC_DEPARTMENT, dept);
        view->GetDlgItem<QCheckBox>(CRepHolidayCard::IDC_INCLUDE_LEAVERS)->setChecked(leavers);
        QCOMPARE(print(view), cards);
        // Even the row with nobody to print expects no message box, since that report says so on
        // its page.
        QVERIFY(f->messages.isEmpty());
    }

    // A card's figures and the bookings they add up are read at one moment: a booking another
    // user changes between the card's statements is in neither, and in the next print.
    void aCardIsReadAtOneMoment()
    {
        // The change has to come from a connection of its own, as another user's would; made on
        // the report's connection it would be part of what the report itself reads.
        CDatabase other;
        f->app->OpenPrivateConnection(other);
        CRepHolidayCard* view = open();
        QVERIFY(view);
        choose(view, CRepHol::IDC_PROFILE, QStringLiteral("Plan"));
        const QString pdf = f->dir.filePath(QStringLiteral("card.pdf"));
        // Prints again to the same file and gives the text of its first page, which is Adams's
        // card. A print without pages gives an empty text, which the check for his id then
        // catches.
        const auto firstCard = [&] {
            f->printToPdf(view, pdf);
            const QStringList pages = HolidayCardFixture::pdfPages(pdf);
            return pages.isEmpty() ? QString() : pages.first().simplified();
        };
        const QString before = firstCard();
        QVERIFY(before.contains(QLatin1String("Employee ID: 1")));
        QString during;
        {
            // The card's bookings are read for its figures, and again for its list.
            const ChangeBetweenStatements change(
                other, QStringLiteral("e-hols"), 2,
                {QStringLiteral("UPDATE [e-hols] SET [Taken] = 3 WHERE [empid] = 1 AND [Taken] = 5")});
            during = firstCard();
            // Without this check the test could pass for the wrong reason: had the update never
            // been committed, the print would match the earlier one anyway.
            QVERIFY(ChangeBetweenStatements::Committed());
        }
        const QString after = firstCard();
        // This comes before the next comparison because an update that left no trace on the card
        // would make the equality of the first two prints worthless.
        QVERIFY2(after != before, "the change is one the card shows");
        QCOMPARE(during, before);
        QVERIFY(f->messages.isEmpty());
    }

    // On paper 95 mm deep each card goes on over pages of its own: every card whole, in
    // order, the report's pages all printed, the preview's page count learnt as it goes.
    void shortPaper()
    {
        CRepHolidayCard* view = open();
        QVERIFY(view);
        choose(view, CRepHol::IDC_PROFILE, QStringLiteral("Plan"));
        choose(view, CRepHolidayCard::IDC_DEPARTMENT, QStringLiteral("HR"));
        QPrinter& printer = ApplicationPrinter();
        const QPageLayout saved = printer.pageLayout();
        // ExactMatch keeps Qt from replacing the size with a standard one that is nearly the same.
        printer.setPageSize(QPageSize(QSizeF(210, 95), QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
        const QString pdf = f->dir.filePath(QStringLiteral("short.pdf"));
        const int printed = f->printToPdf(view, pdf);
        // The printer is shared by the application, so its layout goes back before the first check
        // that could leave the test early.
        printer.setPageLayout(saved);
        VERIFY_PDF_PAGES(pdf);
        QStringList pages = HolidayCardFixture::pdfPages(pdf);
        QCOMPARE(pages.size(), printed);
        // Three cards (Adams, Brown, Eyre), each over more than one page.
        QVERIFY2(printed > 3, qPrintable(QString::number(printed)));
        // The form feed keeps the last word of one page apart from the first of the next;
        // simplified then turns it into a plain space, leaving one long line to search.
        const QString all = pages.join(QLatin1Char('\f')).simplified();
        qsizetype at = 0;
        for (const char* name : {"Adams", "Brown", "Eyre"})
            for (const char* field : {"Employee ID:", "SUMMARY", "Taken:", "Remaining:", "NOTES", "HOLIDAY REQUEST",
                                      "Number of days:", "Authorised:"}) {
                // The search starts where the last field was found and never goes back, so the
                // fields must come in this order, card after card. A field missing from one card
                // is matched by the next card's, which makes the search run out later: the failure
                // may name a later employee than the one at fault.
                const qsizetype next = all.indexOf(QLatin1String(field), at);
                QVERIFY2(next >= 0, qPrintable(QStringLiteral("%1 of %2").arg(QLatin1String(field), QLatin1String(name))));
                at = next;
            }
    }

    // A personal profile: a card for each year that starts in the period, each with that
    // year's own figures, and none for the years outside it.
    void personalProfile()
    {
        const QString anyDate = QStringLiteral("Any Date");
        // The period set below is 2003 and 2004. A starts in February 2003 and B in February 2004,
        // so both are in, although B ends in January 2005; C starts in February 2005 and is out.
        f->employeeYear(6, anyDate, QStringLiteral("A"), 10, 0, QString(), "2003-02-01", "2004-01-31");
        f->employeeYear(6, anyDate, QStringLiteral("B"), 12, 2, QString(), "2004-02-01", "2005-01-31");
        f->employeeYear(6, anyDate, QStringLiteral("C"), 14, 0, QString(), "2005-02-01", "2006-01-31");
        f->booking(6, anyDate, QStringLiteral("A"), "2003-05-01", "2003-05-02", 2);
        f->booking(6, anyDate, QStringLiteral("B"), "2004-05-03", "2004-05-05", 3);
        f->booking(6, anyDate, QStringLiteral("C"), "2005-05-03", "2005-05-05", 3);
        CRepHolidayCard* view = open();
        // Nothing was chosen: the view opens on this profile, where the dates pick the years and
        // the year box is therefore disabled.
        QCOMPARE(view->SelectedProfile(), anyDate);
        QVERIFY(!view->GetDlgItem<QWidget>(CRepHol::IDC_YEAR)->isEnabled());
        view->GetDlgItem<QLineEdit>(CRepHolidayCard::IDC_FROM_DATE)->setText(QStringLiteral("01/01/2003"));
        view->GetDlgItem<QLineEdit>(CRepHolidayCard::IDC_TO_DATE)->setText(QStringLiteral("31/12/2004"));
        // A has 10 days less 2, so 8.00; B has 12 and 2 brought forward less 3, so 11.00. Ford's
        // two days under Plan in April 2004 fall inside B's dates but are not counted in it,
        // because a booking belongs to a year by its profile and year name.
        QCOMPARE(print(view),
                 (QStringList{QStringLiteral("Employee ID: 6; Holiday Profile: Any Date, Holiday Year: A; Taken: 2.00; "
                                             "Remaining: 8.00"),
                              QStringLiteral("Employee ID: 6; Holiday Profile: Any Date, Holiday Year: B; Taken: 3.00; "
                                             "Remaining: 11.00")}));
    }

    // A card filled to its limits stays on its page and draws every text whole: names,
    // profile and year as long as they are stored, sixteen bookings with narratives (a
    // seventeenth left off), three lines of notes, and the request form at its foot.
    void fullCardReadsCleanly()
    {
        const QString surname = QStringLiteral("Wetherington-Wolstenholme-Worthington-Woodhouse");
        const QString firstname = QStringLiteral("Wilhelmina Winifred Wilberforce Wadsworth-Walker");
        const QString profile = QStringLiteral("Warehouse Weekend Workers With Overtime Allowance");
        const QString year = QStringLiteral("Winter Working Year Two Thousand And Four Window");
        f->exec(QStringLiteral("INSERT INTO [vHolYearProfiles] ([keyfield]) VALUES (%1)").arg(HolidayCardFixture::quoted(profile)));
        f->companyYear(profile, year, "2004-01-01", "2004-12-31");
        f->employee(7, surname, profile, QStringLiteral("HR"), true);
        f->exec(QStringLiteral("UPDATE [Employee] SET [Firstname] = %1 WHERE [empid] = 7").arg(HolidayCardFixture::quoted(firstname)));
        const QString notes = QStringLiteral("Works weekends in the warehouse when the winter orders are heavy\r\n"
                                             "Wednesday afternoons are always worked whatever the week brings\r\n"
                                             "Will take whole weeks in winter; wishes to work on Whit Monday");
        f->employeeYear(7, profile, year, 40, 2, notes);
        // Seventeen bookings two weeks apart run from 5 January to 16 August 2004, all inside the
        // year, one more than the card lists.
        for (int i = 0; i < 17; ++i) {
            const QDate from = QDate(2004, 1, 5).addDays(14 * i);
            const QByteArray first = from.toString(Qt::ISODate).toLatin1();
            const QByteArray last = from.addDays(2).toString(Qt::ISODate).toLatin1();
            f->booking(7, profile, year, first.constData(), last.constData(), 1,
                       QStringLiteral("Walking week in the Western Isles %1").arg(i + 1));
        }
        CRepHolidayCard* view = open();
        choose(view, CRepHol::IDC_PROFILE, profile);
        QCOMPARE(view->SelectedYear(), year);
        // Employee 7 was created as a leaver for the sake of the longer heading with [LEFT], so
        // without this tick there would be no card.
        view->GetDlgItem<QCheckBox>(CRepHolidayCard::IDC_INCLUDE_LEAVERS)->setChecked(true);
        const QString pdf = f->dir.filePath(QStringLiteral("full.pdf"));
        QCOMPARE(f->printToPdf(view, pdf), 1);
        const QStringList meant{surname + QStringLiteral(", ") + firstname + QStringLiteral(" - [LEFT]"),
                                QStringLiteral("Employee ID: 7"),
                                QStringLiteral("Holiday Profile: %1, Holiday Year: %2").arg(profile, year),
                                QStringLiteral("Holiday Year Starts: 01/01/2004, Ends: 31/12/2004"),
                                QStringLiteral("Start Date End Date Taken Narrative"),
                                QStringLiteral("Walking week in the Wester..."),
                                QStringLiteral("SUMMARY Entitlement: 40.00 Carried F'wd From Previous Year: 2.00"),
                                QStringLiteral("NOTES"),
                                QStringLiteral("Works weekends in the warehouse when the winter orders are heavy"),
                                QStringLiteral("Will take whole weeks in winter; wishes to work on Whit Monday"),
                                QStringLiteral("HOLIDAY REQUEST Number of days: Signed: Authorised: Date:")};
        VERIFY_PDF_PAGES(pdf, {meant});
        // The narratives differ only in their closing number, which the column cuts off, so the
        // sixteen listed bookings all read the same and can be counted by one text. A file without
        // pages gives an empty text and a count of 0.
        const QString page = HolidayCardFixture::pdfPages(pdf).value(0);
        QCOMPARE(page.count(QStringLiteral("Walking week in the Wester...")), 16);
        QVERIFY(f->messages.isEmpty());
    }

    // Dates that are not dates, or a period that ends before it starts, print nothing.
    void badPeriod_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("message");
        // February has no 31st, so the first date alone is enough to refuse the print.
        QTest::newRow("not a date") << QStringLiteral("31/02/2004") << QStringLiteral("01/03/2004")
                                    << QStringLiteral("Invalid date.");
        QTest::newRow("reversed") << QStringLiteral("01/03/2004") << QStringLiteral("01/02/2004")
                                  << QStringLiteral("Invalid date range.");
    }
    void badPeriod()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, message);
        CRepHolidayCard* view = open();
        view->GetDlgItem<QLineEdit>(CRepHolidayCard::IDC_FROM_DATE)->setText(from);
        view->GetDlgItem<QLineEdit>(CRepHolidayCard::IDC_TO_DATE)->setText(to);
        // The fixture gives -1 when nothing was printed. The dates are judged at printing, and
        // exactly one message is expected.
        QCOMPARE(f->printToPdf(view, f->dir.filePath(QStringLiteral("bad.pdf"))), -1);
        QCOMPARE(f->messages, QStringList{message});
    }

    // The period a personal profile proposes: the day after the same date a year earlier.
    void personalPeriod_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("from");
        // A year before 15 June 2004 is 15 June 2003, and the day after it is the 16th, so a
        // period ending today covers one year without holding the same date twice.
        QTest::newRow("ordinary") << QDate(2004, 6, 15) << QDate(2003, 6, 16);
        QTest::newRow("end of March") << QDate(2004, 3, 31) << QDate(2003, 4, 1);
        // 2003 has no 29 February, so going back a year lands on the 28th and the next day is 1
        // March.
        QTest::newRow("29 February") << QDate(2004, 2, 29) << QDate(2003, 3, 1);
        QTest::newRow("end of December") << QDate(2004, 12, 31) << QDate(2004, 1, 1);
    }
    void personalPeriod()
    {
        QFETCH(QDate, today);
        QFETCH(QDate, from);
        QCOMPARE(CRepHolidayCard::PersonalPeriodStart(today), from);
    }
};

PERSONNEL_TEST(HolidayCardReportTest)
#include "tst_HolidayCardReport.moc"
