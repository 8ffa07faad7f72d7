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
    void initTestCase()
    {
        f = std::make_unique<ReportCompany>();
        AddBenefitRows(*f);
    }
    void cleanupTestCase() { f.reset(); }
    void cleanup() { f->unrestrict(); }

    // A benefit that started before the period and runs on is not listed; one starting on
    // the end date is; the file is written as for an export (amounts "%.2f", no page break).
    void benefits_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("leavers");
        QTest::addColumn<bool>("restricted");
        QTest::addColumn<QString>("expected");
        QTest::newRow("2025") << "<<ALL>>"
                              << "01/01/2025"
                              << "31/12/2025" << false << false << "ben-2025.rpt";
        QTest::newRow("open dates with leavers") << "<<ALL>>"
                                                 << ""
                                                 << "" << true << false << "ben-open-leavers.rpt";
        QTest::newRow("blank department: empty and NULL") << "<<BLANK>>"
                                                          << ""
                                                          << "" << false << false << "ben-blank.rpt";
        QTest::newRow("a restricted user") << "<<ALL>>"
                                           << "01/01/2025"
                                           << "31/12/2025" << true << true << "ben-restricted.rpt";
    }
    void benefits()
    {
        QFETCH(QString, department);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(bool, leavers);
        QFETCH(bool, restricted);
        QFETCH(QString, expected);
        if (restricted)
            f->restrict();
        auto view = f->open<CRepBen>(QStringLiteral("Benefits List"));
        choose(*view, CReportView::IDC_DEPARTMENT, department);
        tick(*view, CRepBen::IDC_INCLUDE_LEAVERS, leavers);
        period(*view, start, end);
        QVERIFY(view->UpdateData(true));
        COMPARE_WITH_EXPECTED(ReportText(*view), QStringLiteral("personnel/expected/") + expected);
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
        QTest::newRow("held now") << "<<ALL>>" << false << false << "car-now.rpt";
        QTest::newRow("leavers ticked, then the history cleared")
            << "<<ALL>>" << false << true << "car-now.rpt";
        QTest::newRow("2023 with leavers") << "<<ALL>>" << true << true << "car-2023-leavers.rpt";
        QTest::newRow("blank department") << "<<BLANK>>" << true << false << "car-blank.rpt";
    }
    void cars()
    {
        QFETCH(QString, department);
        QFETCH(bool, history);
        QFETCH(bool, leavers);
        QFETCH(QString, expected);
        auto view = f->open<CRepCar>(QStringLiteral("Company Car Report"));
        QVERIFY(view->GetDlgItem<QLineEdit>(CReportView::IDC_START_DATE)->isReadOnly());
        QVERIFY(!view->GetDlgItem(CRepCar::IDC_INCLUDE_LEAVERS)->isEnabled());
        choose(*view, CReportView::IDC_DEPARTMENT, department);
        view->GetDlgItem<QAbstractButton>(CRepCar::IDC_HISTORY)->click();
        QVERIFY(!view->GetDlgItem<QLineEdit>(CReportView::IDC_START_DATE)->isReadOnly());
        tick(*view, CRepCar::IDC_INCLUDE_LEAVERS, leavers);
        period(*view, QStringLiteral("01/01/2023"), QStringLiteral("31/12/2023"));
        if (!history)
            view->GetDlgItem<QAbstractButton>(CRepCar::IDC_HISTORY)->click();
        QVERIFY(view->UpdateData(true));
        COMPARE_WITH_EXPECTED(ReportText(*view), QStringLiteral("personnel/expected/") + expected);
        QVERIFY(f->messages.isEmpty());
    }

    // Without the history option the dates are not checked; with it they are required.
    void carDates()
    {
        auto view = f->open<CRepCar>(QStringLiteral("Company Car Report"));
        period(*view, QString(), QString());
        QVERIFY(view->UpdateData(true));
        view->GetDlgItem<QAbstractButton>(CRepCar::IDC_HISTORY)->click();
        QVERIFY(!view->UpdateData(true));
        QCOMPARE(f->messages, QStringList{QStringLiteral("Invalid date.")});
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
        SetPrintDialogHook([pdf](QPrinter& printer) {
            printer.setOutputFileName(pdf);
            return IDOK;
        });
        view->OnFilePrint();
        SetPrintDialogHook(nullptr);
        ApplicationPrinter().setOutputFileName(QString());
        const int pages = view->GetPageCount();
        QVERIFY(pages >= 2);
        QCOMPARE(ReportPages::pageCount(pdf), pages);
        QVERIFY(ReportPages::text(pdf, 1).contains(CBaseView::FormatCurrency(1234.5, true)));
        for (int page = 2; page <= pages; ++page) {
            const QString text = ReportPages::text(pdf, page);
            QVERIFY2(text.contains(QStringLiteral("Benefits List")) &&
                         text.contains(QStringLiteral("Employee ID")),
                     qPrintable(text));
            QVERIFY2(!text.contains(QStringLiteral("Department:")), qPrintable(text));
        }
        for (int page = 1; page <= pages; ++page) {
            const QList<ReportPages::Word> words = ReportPages::words(pdf, page);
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

PERSONNEL_TEST(RepBenefitsTest)
#include "tst_RepBenefits.moc"
