#include "EmployeeDetailsCompany.h"
#include "EveryPaper.h"
#include "PaperWalk.h"
#include "RepEmployee.h"
#include "ReportCompany.h"
#include "ReportCriteria.h"
#include "ReportPageCheck.h"
#include "ReportPages.h"
#include "TestMain.h"

#include <QTemporaryDir>
#include <QTest>

using namespace ReportCriteria;

// The employee details report printed on short paper of every length in small steps over a
// span taller than its tallest section: the sections, list rows and wrapped notes break
// their pages many times, and somewhere in the span a break falls exactly at the end of a
// section or row and just past it. Every page of every length must read cleanly: nothing
// over the footer, nothing over anything else.
class RepEmployeePagesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportCompany> f;

private slots:
    void initTestCase()
    {
        f = std::make_unique<ReportCompany>();
        AddEmployeeDetailsRows(*f);
    }
    void cleanupTestCase() { f.reset(); }
    void cleanup()
    {
        f->app->SetPendingNumber(0);
        f->messages.clear();
    }

    void breaksCleanly_data()
    {
        QTest::addColumn<int>("pending"); // 0: every employee of the department, leavers too
        QTest::addColumn<double>("shortest");
        QTest::addColumn<double>("span");
        QTest::addColumn<double>("step");
        // What every later page begins with: the titles, and the employee's own line.
        QTest::addColumn<QStringList>("restart");
        const QStringList titles{"#T#Fixture & Sons 100% Ltd", "#T#Employee Details Report"};
        QTest::newRow("one employee, every section") << 1 << 135.0 << 76.0 << kPointMillimetres
                                                     << titles + QStringList{"#T#Employee: 1 - Smith, John"};
        QTest::newRow("a leaver, every section") << 4 << 135.0 << 76.0 << kPointMillimetres
                                                 << titles + QStringList{"#T#Employee: 4 - Leaver, Larry"};
        QTest::newRow("a department, every section") << 0 << 135.0 << 80.0 << 2.0 << titles;
        // Paper shorter than the Main and Work blocks: they break between their lines.
        QTest::newRow("one employee on paper shorter than a section")
            << 1 << 95.0 << 4.0 << kPointMillimetres << titles + QStringList{"#T#Employee: 1 - Smith, John"};
    }
    void breaksCleanly()
    {
        QFETCH(int, pending);
        QFETCH(double, shortest);
        QFETCH(double, span);
        QFETCH(double, step);
        QFETCH(QStringList, restart);
        f->app->SetPendingNumber(pending);
        auto view = f->open<CRepEmployee>(QStringLiteral("Employee Details Report"));
        view->SetReportDay(QDate(2025, 12, 1));
        if (pending == 0) {
            choose(*view, CReportView::IDC_DEPARTMENT, QStringLiteral("ADM"));
            tick(*view, CRepEmployee::IDC_INCLUDE_LEAVERS, true);
        }
        QVERIFY(view->UpdateData(true));
        // Not yet full: an employee's sections each keep their head with what follows, and a
        // page ends short before one that does not fit.
        const int pages = WalkPapers(*view, shortest, span, restart, step, {}, false);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(pages >= 3, qPrintable(QStringLiteral("%1 pages on the shortest paper").arg(pages)));
        PrintOnEveryPaper(*view);
        if (QTest::currentTestFailed())
            return;
        const QStringList illegible = IllegibleWords(*f, *view);
        QVERIFY2(illegible.isEmpty(), qPrintable(illegible.mid(0, 12).join(QStringLiteral("\n  "))));
        QVERIFY(f->messages.isEmpty());
    }

    // Printed on paper 95 mm long, shorter than the Main and Work sections: nothing is drawn
    // over the footer or below the printable area, and every line of the two sections is on a
    // page.
    void sectionsTallerThanThePagePrintWhole()
    {
        f->app->SetPendingNumber(1);
        const ReportPages::PaperLength paper(95.0);
        auto view = f->open<CRepEmployee>(QStringLiteral("Employee Details Report"));
        view->SetReportDay(QDate(2025, 12, 1));
        QVERIFY(view->UpdateData(true));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("details.pdf"));
        PrintToPdf(*view, pdf);
        const int pages = ReportPages::pageCount(pdf);
        QVERIFY(pages >= 3);
        VERIFY_PDF_PAGES(pdf);
        QStringList drawn;
        for (int page = 1; page <= pages; ++page) {
            const QList<ReportPages::Word> words = ReportPages::words(pdf, page);
            double footer = 1e9;
            for (const ReportPages::Word& word : words)
                if (word.text == QLatin1String("Page"))
                    footer = qMin(footer, word.box.top());
            for (const ReportPages::Word& word : words) {
                QVERIFY2(word.text == QLatin1String("Page") || word.box.top() >= footer ||
                             word.box.bottom() <= footer,
                         qPrintable(QStringLiteral("page %1: \"%2\" over the footer").arg(page).arg(word.text)));
                drawn << word.text;
            }
        }
        for (const char* label : {"Employee", "ID", "Dependants", "Surname", "Forename", "Nationality", "Religion",
                                  "Known", "DOB", "Disabled", "Age", "NI", "Sex", "Date", "Commenced", "Recruited",
                                  "Security", "Reports", "Extension", "Company", "E-Mail", "Shift", "Working",
                                  "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday",
                                  "Fixed", "Payroll"})
            QVERIFY2(drawn.contains(QString::fromLatin1(label)), label);
        QVERIFY(f->messages.isEmpty());
    }

    // Printed on paper 95 mm long, a holiday year whose block, note, heading and first holiday
    // do not fit a page together, and whose holidays run over more pages: every page that
    // goes on with the year's note or holidays names the profile and year above them, as drawn.
    void holidaysContinueUnderTheirYear()
    {
        QStringList note;
        for (int n = 1; n <= 6; ++n)
            note << QStringLiteral("Leftover line %1").arg(n);
        f->exec(QStringLiteral(
                    "INSERT INTO [e-holyear] ([empid], [YearNo], [Entitlement], [PrevYear], [Profile], "
                    "[Notes], [StartDate], [EndDate]) VALUES (1, 'Y24', 30, 1, 'OWN', %1, "
                    "#2024-01-01 00:00:00#, #2024-12-31 00:00:00#)")
                    .arg(ReportCompany::quoted(note.join(QStringLiteral("\r\n")))));
        QStringList dates;
        for (int n = 1; n <= 16; ++n) {
            const QDate day(2024, 1 + n % 12, n);
            dates << day.toString(QStringLiteral("dd/MM/yyyy"));
            f->exec(
                QStringLiteral("INSERT INTO [e-hols] ([empid], [Profile], [YearNo], [StartDate], [EndDate], "
                               "[Taken]) VALUES (1, 'OWN', 'Y24', #%1 00:00:00#, #%1 00:00:00#, 1)")
                    .arg(day.toString(Qt::ISODate)));
        }
        f->app->SetPendingNumber(1);
        const ReportPages::PaperLength paper(95.0);
        auto view = f->open<CRepEmployee>(QStringLiteral("Employee Details Report"));
        view->SetReportDay(QDate(2025, 12, 1));
        tick(*view, CRepEmployee::IDC_SHOW_ONLY, true);
        tick(*view, CRepEmployee::IDC_CLEAR_ALL, true);
        tick(*view, CRepEmployee::IDC_HOLIDAYS, true);
        QVERIFY(view->UpdateData(true));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("holidays.pdf"));
        PrintToPdf(*view, pdf);
        f->exec(QStringLiteral("DELETE FROM [e-hols] WHERE [Profile] = 'OWN'"));
        f->exec(QStringLiteral("DELETE FROM [e-holyear] WHERE [Profile] = 'OWN'"));
        const int pages = ReportPages::pageCount(pdf);
        VERIFY_PDF_PAGES(pdf);
        int pagesOfTheYear = 0;
        QStringList seen;
        for (int page = 1; page <= pages; ++page) {
            const QList<ReportPages::Word> words = ReportPages::words(pdf, page);
            // The highest of the year's own lines on the page: a note line or a holiday.
            double top = 1e9;
            double named = -1;
            for (qsizetype i = 0; i < words.size(); ++i) {
                const QString& text = words[i].text;
                if (dates.contains(text) || (text == QLatin1String("Leftover") && i + 2 < words.size())) {
                    top = qMin(top, words[i].box.top());
                    seen << (dates.contains(text) ? text : words[i + 2].text);
                }
                // The year's label with the year's name to its right on the same line.
                if (text == QLatin1String("Year:"))
                    for (const ReportPages::Word& value : words)
                        if (value.text == QLatin1String("Y24") && value.box.left() > words[i].box.right() &&
                            qAbs(value.box.center().y() - words[i].box.center().y()) <
                                words[i].box.height() / 2)
                            named = words[i].box.top();
            }
            if (top == 1e9)
                continue;
            ++pagesOfTheYear;
            QVERIFY2(named >= 0 && named < top,
                     qPrintable(QStringLiteral("page %1 goes on with the year's lines under no year: %2")
                                    .arg(page)
                                    .arg(ReportPages::text(pdf, page))));
        }
        QVERIFY2(pagesOfTheYear >= 3, qPrintable(QStringLiteral("%1 pages of the year").arg(pagesOfTheYear)));
        for (const QString& date : dates)
            QVERIFY2(seen.contains(date), qPrintable(date));
        QVERIFY(f->messages.isEmpty());
    }
};

PERSONNEL_TEST(RepEmployeePagesTest)
#include "tst_RepEmployeePages.moc"
