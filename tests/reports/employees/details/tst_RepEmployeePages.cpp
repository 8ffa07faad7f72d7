#include "EmployeeDetailsCompany.h"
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
        const int pages = WalkPapers(*view, shortest, span, restart, step);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(pages >= 3, qPrintable(QStringLiteral("%1 pages on the shortest paper").arg(pages)));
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
};

PERSONNEL_TEST(RepEmployeePagesTest)
#include "tst_RepEmployeePages.moc"
