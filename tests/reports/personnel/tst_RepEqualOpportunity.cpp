/*
 * Drives the gender mix, disabled and ethnic reports through their own dialog controls and checks
 * the text they produce. The data-driven test takes a report name, level, date and ticks from each
 * row, picks the view class from the name and hands the dialog work to a shared template. Its
 * result is checked twice, against lines listed in the row and against a stored expected file. Two
 * further tests open their own views, one for a category containing a quote and one for printing
 * to PDF. The fixture company is built once and shared, and each of these tests ends by requiring
 * its message list to be empty.
 */
#include "ApplicationPrinter.h"
#include "CommonDialogs.h"
#include "MaskedEdit.h"
#include "MessageBox.h"
#include "PersonnelFixture.h"
#include "RepDisabled.h"
#include "RepEthnic.h"
#include "RepGenderMix.h"
#include "ReportCompany.h"
#include "ReportCriteria.h"
#include "ReportPages.h"
#include "TestMain.h"
#include "TestWait.h"

#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// The gender mix, disabled and ethnic reports of the fixture company at 31/12/2025 (one
// employee starts later, one left earlier, one leaves later) against the expected files.
class RepEqualOpportunityTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportCompany> f;

    // Opens a view, fills in its criteria and returns the report text. The level is an offset from
    // the company button: 0 company, 1 department, 2 location, so the three button ids must stay
    // consecutive. Names in ticked that match no category are passed over without an error.
    template <class View>
    QString report(const QString& caption, int level, const QString& date, const QStringList& ticked = {})
    {
        auto view = f->open<View>(caption);
        view->CheckRadioButton(CReportView::IDC_LEVEL_COMPANY, CReportView::IDC_LEVEL_COMPANY + 2,
                               CReportView::IDC_LEVEL_COMPANY + level);
        // View is a template parameter here, so the template keyword is needed for the compiler to
        // read the angle bracket as template arguments. The tests that name a concrete view class
        // do without it.
        view->template GetDlgItem<CMaskedEdit>(CReportView::IDC_REPORT_DATE)->SetData(date);
        // The branch is discarded at compile time for the other views, so they need no
        // Categories(). Items are ticked but not unticked, so categories the view ticks by default
        // stay ticked and the row's names are added to them.
        if constexpr (std::is_same_v<View, CRepEthnic>) {
            QListWidget* list = view->Categories();
            for (int i = 0; i < list->count(); ++i)
                if (ticked.contains(list->item(i)->text()))
                    list->item(i)->setCheckState(Qt::Checked);
        }
        // QVERIFY expands to a bare return, which does not fit a function returning QString.
        // Refused criteria therefore come back as an empty string, which holds none of the lines
        // the caller expects.
        if (!view->UpdateData(true))
            return QString();
        return ReportText(*view);
    }

private slots:
    void initTestCase()
    {
        f = std::make_unique<ReportCompany>();
        AddEmploymentDetails(*f);
    }
    void cleanupTestCase() { f.reset(); }

    // Beside the expected file, the lines as the report's layout gives them: the report date
    // and level, the level's heading, the rows and the double-ruled totals.
    void reportFile_data()
    {
        // Each row must stream its values in this column order and with these types. QTest checks
        // the types when the test runs, not when it is compiled.
        QTest::addColumn<QString>("report");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QStringList>("ticked");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("lines");
        const QString at = QStringLiteral("31/12/2025");
        const QStringList company{"#E#Report Date: 31/12/2025", "#E#Company Level", ""};
        const QStringList departments{"#E#Report Date: 31/12/2025", "#E#Department Level", ""};
        const QString genderDepartments = QStringLiteral(
            "#C#Department                                ,Number of Males            ,Male % of Department "
            ",Male % "
            "of Total     ,Number of Females      ,Female % of Department ,Female % of Total    ,");
        const QString ethnicDepartments = QStringLiteral(
            "#C#Department                                ,Non-Ethnic Employees ,Non-Ethnic % of Dept      "
            ",Non-Ethnic % of Total        ,Ethnic Employees     ,Ethnic % of Dept ,Ethnic % of Total    ,");
        QTest::newRow("gender, company")
            << "gender" << 0 << at << QStringList() << "eo-gender-company.rpt"
            << company +
                   QStringList{
                       "#C#Number of Males            ,Male % of Total     ,Number of Females      ,Female "
                       "% of Total    ,",
                       "#L#~3|~42.86|~4|~57.14|"};
        // The "..." stands for rows not spelled out. The totals are 3 males and 4 females, the two
        // rows shown hold 1 + 1 males and 1 + 2 females, so 1 male and 1 female are in the part
        // left out. Each count has two shares: for ADM, 1 of its 3 employees is 33.33 and 1 of the
        // company's 7 is 14.29.
        QTest::newRow("gender, departments: blank first")
            << "gender" << 1 << at << QStringList() << "eo-gender-dept.rpt"
            << departments + QStringList{genderDepartments,
                                         "#L#<<BLANK>>|~1|~50.00|~14.29|~1|~50.00|~14.29|",
                                         "#L#ADM - Administration|~1|~33.33|~14.29|~2|~66.67|~28.57|",
                                         "...",
                                         "",
                                         "#O#|>3||>42.86|>4||>57.14|"};
        // The list may stop before the report does: the two rows shown hold 3 males but 2 of the 4
        // females, and the totals are not listed. The expected file covers the remainder.
        QTest::newRow("gender, locations")
            << "gender" << 2 << at << QStringList() << "eo-gender-loc.rpt"
            << QStringList{"#E#Report Date: 31/12/2025",
                           "#E#Location Level",
                           "",
                           "#C#Location                                  ,Number of Males            ,Male % "
                           "of Location  "
                           ",Male % of Total     ,Number of Females      ,Female % of Location  ,Female % of "
                           "Total    ,",
                           "#L#<<BLANK>>|~1|~50.00|~14.29|~1|~50.00|~14.29|",
                           "#L#LDN - London|~2|~66.67|~28.57|~1|~33.33|~14.29|"};
        QTest::newRow("disabled, departments")
            << "disabled" << 1 << at << QStringList() << "eo-disabled-dept.rpt"
            << departments +
                   QStringList{
                       "#C#Department                                ,Employees Not Disabled ,% of Dept "
                       "Not Disabled ,% of Total Not Disabled ,Disabled Employees  ,% of Dept "
                       "Disabled ,% of Total Disabled    ,",
                       "...", "", "#O#|>5||>71.43|>2||>28.57|"};
        QTest::newRow("ethnic defaults, company")
            << "ethnic" << 0 << at << QStringList() << "eo-ethnic-company.rpt"
            << company +
                   QStringList{"#C#Non-Ethnic Employees  ,Non-Ethnic % of Total     ,Ethnic Employees       "
                               ",Ethnic % of Total    ,"};
        QTest::newRow("ethnic defaults, departments")
            << "ethnic" << 1 << at << QStringList() << "eo-ethnic-dept.rpt"
            << departments + QStringList{ethnicDepartments};
        // Differs from the row above in one tick. An employee without a category counts as
        // non-ethnic while <<BLANK>> is unticked, so ticking it needs an expected file of its own.
        QTest::newRow("ethnic with the blank category ticked")
            << "ethnic" << 1 << at << QStringList{"<<BLANK>>"} << "eo-ethnic-blank.rpt"
            << departments + QStringList{ethnicDepartments};
        // With no employees there is nothing to divide by. The report must still print its heading
        // and a totals row with counts of 0 and shares of 0.00.
        QTest::newRow("nobody in post: shares of 0.00")
            << "gender" << 1 << "01/01/1980" << QStringList() << "eo-gender-nobody.rpt"
            << QStringList{"#E#Report Date: 01/01/1980", "#E#Department Level", "", genderDepartments, "",
                           "#O#|>0||>0.00|>0||>0.00|"};
    }
    void reportFile()
    {
        QFETCH(QString, report);
        QFETCH(int, level);
        QFETCH(QString, date);
        QFETCH(QStringList, ticked);
        QFETCH(QString, expected);
        QFETCH(QStringList, lines);
        QString text;
        QString caption;
        if (report == QLatin1String("gender")) {
            caption = QStringLiteral("Gender Mix Report");
            // QFETCH has declared a local variable called report, which hides the member template
            // of that name, so the call has to go through this.
            text = this->report<CRepGenderMix>(caption, level, date);
        } else if (report == QLatin1String("disabled")) {
            caption = QStringLiteral("Disabled Representation Report");
            text = this->report<CRepDisabled>(caption, level, date);
        } else {
            // Any name other than the two above ends up here, so a misspelt report name in a row
            // runs the ethnic report. The ticked list is used by this branch alone.
            caption = QStringLiteral("Ethnic Representation Report");
            text = this->report<CRepEthnic>(caption, level, date, ticked);
        }
        // The listed lines are compared with the text after ReadableText, the expected file with
        // the text as the report gave it.
        VERIFY_REPORT_LINES(ReadableText(text), TitleBlock(caption) + lines);
        COMPARE_WITH_EXPECTED(text, QStringLiteral("personnel/expected/") + expected);
        QVERIFY(f->messages.isEmpty());
    }

    // A category with a quote, ticked or not, stays a category: the statement runs and the
    // employee in it is counted on the side its tick says.
    void quotedCategory()
    {
        auto view = f->open<CRepEthnic>(QStringLiteral("Ethnic Representation Report"));
        view->GetDlgItem<CMaskedEdit>(CReportView::IDC_REPORT_DATE)->SetData(QStringLiteral("31/12/2025"));
        QListWidget* list = view->Categories();
        const QList<QListWidgetItem*> quoted = list->findItems(QStringLiteral("O'Other"), Qt::MatchExactly);
        // A failed QCOMPARE leaves the function, so front() below is not reached with an empty
        // list. The count of 1 also shows that the quote reached the list unchanged and that the
        // category appears once.
        QCOMPARE(quoted.size(), 1);
        // The category must be ticked by default, because the first count below relies on it: 3 of
        // 7 non-ethnic is 42.86 and 4 of 7 ethnic is 57.14.
        QCOMPARE(quoted.front()->checkState(), Qt::Checked);
        QVERIFY(view->UpdateData(true));
        // In post: 1, 2, 3, 5, 6, 8, 9; non-ethnic: British 1 and 9, blank 3.
        QVERIFY2(ReportText(*view).contains(QStringLiteral("#L#~3|~42.86|~4|~57.14|\n")), "ticked");
        // Unticking moves one employee from the ethnic to the non-ethnic side, so the figures swap
        // to 4 and 3. UpdateData has to run again before the text is read, so that the view takes
        // in the changed tick.
        quoted.front()->setCheckState(Qt::Unchecked);
        QVERIFY(view->UpdateData(true));
        QVERIFY2(ReportText(*view).contains(QStringLiteral("#L#~4|~57.14|~3|~42.86|\n")), "unticked");
        QVERIFY(f->messages.isEmpty());
    }

    // Printed, the report is drawn on landscape pages, read back from the PDF, and the
    // printer is given back in the orientation it had.
    void printedLandscape()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("gender.pdf"));
        // Portrait is set beforehand so that the comparison after printing means something: a
        // printer left in landscape by the report would differ from it.
        ApplicationPrinter().setPageOrientation(QPageLayout::Portrait);
        auto view = f->open<CRepGenderMix>(QStringLiteral("Gender Mix Report"));
        view->CheckRadioButton(CReportView::IDC_LEVEL_COMPANY, CReportView::IDC_LEVEL_COMPANY + 2,
                               CReportView::IDC_LEVEL_COMPANY + 1);
        view->GetDlgItem<CMaskedEdit>(CReportView::IDC_REPORT_DATE)->SetData(QStringLiteral("31/12/2025"));
        PrintToPdf(*view, pdf);
        QCOMPARE(ApplicationPrinter().pageLayout().orientation(), QPageLayout::Portrait);
        QCOMPARE(ReportPages::pageCount(pdf), 1);
        const QString text = ReportPages::text(pdf, 1);
        for (const char* expected : {"Gender Mix Report", "Report Date: 31/12/2025", "Female % of Total",
                                     "ADM - Administration", "57.14"})
            QVERIFY2(text.contains(QLatin1String(expected)), qPrintable(text));

        // The text check says nothing about the page's shape, so the external pdfinfo tool is
        // asked for it. It must be installed where the tests run.
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY(TestWait::Ended(info));
        const QString output = QString::fromUtf8(info.readAllStandardOutput());
        // pdfinfo gives width before height, so a landscape page has the larger number first: 842
        // x 595 would pass and 595 x 842 would fail.
        const QRegularExpressionMatch size =
            QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+)")).match(output);
        QVERIFY2(size.hasMatch(), qPrintable(output));
        QVERIFY2(size.captured(1).toDouble() > size.captured(2).toDouble(), qPrintable(output));
        QVERIFY(f->messages.isEmpty());
    }
};

PERSONNEL_TEST(RepEqualOpportunityTest)
#include "tst_RepEqualOpportunity.moc"
