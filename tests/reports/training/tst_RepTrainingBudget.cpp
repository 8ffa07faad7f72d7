/*
 * Drives the training budget report view as a user would: it picks entries in the combo boxes,
 * reads the criteria with UpdateData(true) and checks the report text. One ReportCompany is built
 * before the first test and shared by them all, so rows a test adds must be gone again before the
 * next one runs. The view is opened anew for each test function and data row, so no choice carries
 * over. The year has to be chosen first, because a change of year sets the period, holder and type
 * again. Report texts are checked twice, against a short list of telling lines and then against a
 * whole expected file.
 */
#include "RepTrainingBudget.h"
#include "ReportCompany.h"
#include "ReportCriteria.h"
#include "TestMain.h"
#include "TrainingReportCourses.h"
#include "WriteCheck.h"

#include <QScopeGuard>

#include <QComboBox>
#include <QTest>

using namespace ReportCriteria;

namespace {

// Returns the entries in the order the combo shows them, so a comparison checks the sorting and
// the place of "<<ALL>>" as well as the content. The combo is used without a null check: id must
// be that of a combo box in the view.
QStringList budgetItems(CRepTrainingBudget& view, int id)
{
    QStringList items;
    const auto* combo = view.GetDlgItem<QComboBox>(id);
    for (int n = 0; n < combo->count(); ++n)
        items << combo->itemText(n);
    return items;
}

} // namespace

// The training budget report of the fixture's budgets: the lists and how one choice narrows
// the others, the report under a table of criteria, amounts matched by period, a year
// without periods, and the page-break options.
class RepTrainingBudgetTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportCompany> f;

    // Needs the company that initTestCase() builds; the caller owns the view, which closes when
    // the test function returns.
    std::unique_ptr<CRepTrainingBudget> openBudget()
    {
        return f->open<CRepTrainingBudget>(QStringLiteral("Training Budget Report"));
    }

private slots:
    void initTestCase()
    {
        // Built once for the whole class. The courses are added before any view opens, so every
        // test reads the same costs and budgets.
        f = std::make_unique<ReportCompany>();
        AddTrainingReportCourses(*f);
    }
    void cleanupTestCase() { f.reset(); }

    // The years with budgets by their start; the period running today chosen; another
    // year chosen shows its last period and every holder and type again.
    void lists()
    {
        auto view = openBudget();
        QCOMPARE(budgetItems(*view, CRepTrainingBudget::IDC_YEAR), (QStringList{"2024/25", "2025", "2099"}));
        QCOMPARE(view->GetDlgItem<QComboBox>(CRepTrainingBudget::IDC_YEAR)->currentText(),
                 QStringLiteral("2099"));
        QCOMPARE(view->GetDlgItem<QComboBox>(CRepTrainingBudget::IDC_PERIOD)->currentText(),
                 QStringLiteral("1"));
        // HR alone has budgets in 2099; O'Sales comes in only with 2025 below, which shows that
        // the holder list follows the year.
        QCOMPARE(budgetItems(*view, CRepTrainingBudget::IDC_HOLDER), (QStringList{"<<ALL>>", "HR"}));

        choose(*view, CRepTrainingBudget::IDC_YEAR, QStringLiteral("2025"));
        QCOMPARE(budgetItems(*view, CRepTrainingBudget::IDC_PERIOD), (QStringList{"1", "2", "3", "4"}));
        QCOMPARE(view->GetDlgItem<QComboBox>(CRepTrainingBudget::IDC_PERIOD)->currentText(),
                 QStringLiteral("4"));
        QCOMPARE(budgetItems(*view, CRepTrainingBudget::IDC_HOLDER),
                 (QStringList{"<<ALL>>", "HR", "O'Sales"}));
        QCOMPARE(budgetItems(*view, CRepTrainingBudget::IDC_TYPE),
                 (QStringList{"<<ALL>>", "Courses", "Travel"}));

        // A holder narrows the types, keeping the type chosen when it is among them.
        choose(*view, CRepTrainingBudget::IDC_TYPE, QStringLiteral("Courses"));
        // Both holders have a Courses budget, so this type narrows nothing. O'Sales has no other
        // type, so choosing that holder next leaves Courses as the only one beside "<<ALL>>". The
        // quote in the name also has to survive the lookup.
        QCOMPARE(budgetItems(*view, CRepTrainingBudget::IDC_HOLDER),
                 (QStringList{"<<ALL>>", "HR", "O'Sales"}));
        choose(*view, CRepTrainingBudget::IDC_HOLDER, QStringLiteral("O'Sales"));
        QCOMPARE(budgetItems(*view, CRepTrainingBudget::IDC_TYPE), (QStringList{"<<ALL>>", "Courses"}));
        QCOMPARE(view->GetDlgItem<QComboBox>(CRepTrainingBudget::IDC_TYPE)->currentText(),
                 QStringLiteral("Courses"));
        // The type is widened first, then the holder, because Travel is not in the list while
        // O'Sales is chosen. With both at "<<ALL>>", choosing Travel shows the narrowing the other
        // way: only HR has such a budget.
        choose(*view, CRepTrainingBudget::IDC_TYPE, QStringLiteral("<<ALL>>"));
        choose(*view, CRepTrainingBudget::IDC_HOLDER, QStringLiteral("<<ALL>>"));
        choose(*view, CRepTrainingBudget::IDC_TYPE, QStringLiteral("Travel"));
        QCOMPARE(budgetItems(*view, CRepTrainingBudget::IDC_HOLDER), (QStringList{"<<ALL>>", "HR"}));

        // Travel is still chosen here, so the check of the type below proves that a new year puts
        // it back to "<<ALL>>". A year without periods leaves the period list empty.
        choose(*view, CRepTrainingBudget::IDC_YEAR, QStringLiteral("2024/25"));
        QCOMPARE(budgetItems(*view, CRepTrainingBudget::IDC_PERIOD), QStringList());
        QCOMPARE(view->GetDlgItem<QComboBox>(CRepTrainingBudget::IDC_TYPE)->currentText(),
                 QStringLiteral("<<ALL>>"));
        QVERIFY(f->messages.isEmpty());
    }

    // The values of a row must follow the order of the columns. An empty period means that the
    // period combo is left alone. In the line lists "..." stands for rows left out, such as
    // periods 2 and 3 of HR's courses. The totals there can be followed by hand: Courses 230.50
    // and Travel 32.50 give HR a cost of 263.00, and budgets of 1000.00 and 150.00 give 1150.00,
    // so the variance is 887.00.
    void reportFile_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QString>("type");
        // The title block, the criteria and their empty line; holder and type lines with the
        // empty line under each, the heading, period rows, group and holder totals.
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("expected");
        // The start date is fixed because every row that uses this block reports on 2025 from its
        // first period. The end date is the last day of the chosen period, so it must change with
        // it: period 2 ends on 30/06/2025, period 3 on 30/09/2025.
        const auto head = [](const QString& holder, const QString& type, const QString& year, int period,
                             const QString& end) {
            return TitleBlock(QStringLiteral("Training Budget Report")) +
                   QStringList{"#E#Budget Holder: " + holder,
                               "#E#Budget Type: " + type,
                               "#E#Budget Year: " + year,
                               QStringLiteral("#E#Up To Period: %1").arg(period),
                               "#E#Start Date: 01/01/2025",
                               "#E#End Date: " + end,
                               ""};
        };
        const QString heading =
            QStringLiteral("#C#Period                    ,Start Date                ,Total Cost              "
                           "  ,Budget          "
                           "          ,Variance                  ,Total Variance            ,");
        // Variance is budget less cost, so 100.00 - 150.00 gives -50.00, negative when overspent.
        // The last column adds the variances up from the first period on, so in period 1 it equals
        // the variance.
        const QString firstPeriod = QStringLiteral("#L#~1|01/01/2025|~150.00|~100.00|~-50.00|~-50.00|");
        // Holder lines, type lines and holder totals; a cost on a period's last day in it,
        // the day after in the next; no amount for a period without one.
        QTest::newRow("every holder and type")
            << "2025"
            << "4"
            << "<<ALL>>"
            << "<<ALL>>"
            << head("<<ALL>>", "<<ALL>>", "2025", 4, "31/12/2025") +
                   QStringList{"#E#Budget Holder: HR",
                               "",
                               "#E#Budget Type: Courses",
                               "",
                               heading,
                               firstPeriod,
                               "...",
                               "#L#~4|01/10/2025|~0.00|~400.00|~400.00|~769.50|",
                               "#O#||<230.50|<1000.00|<769.50||",
                               "#E#Budget Type: Travel",
                               "",
                               heading,
                               "...",
                               "#O#||<32.50|<150.00|<117.50||",
                               "",
                               "#O#||>263.00|>1150.00|>887.00||",
                               "#E#Budget Holder: O'Sales",
                               ""}
            << "budget-all.rpt";
        // With one holder chosen the holder stands only in the criteria, and the body begins with
        // the type line.
        QTest::newRow("one holder, up to period 3")
            << "2025"
            << "3"
            << "HR"
            << "<<ALL>>"
            << head("HR", "<<ALL>>", "2025", 3, "30/09/2025") +
                   QStringList{"#E#Budget Type: Courses", "", heading, firstPeriod}
            << "budget-holder.rpt";
        // Holder lines stay, since all holders are reported, but the type is already named in the
        // criteria, so the heading follows the holder directly.
        QTest::newRow("one type: no type lines nor holder totals")
            << "2025"
            << "2"
            << "<<ALL>>"
            << "Courses"
            << head("<<ALL>>", "Courses", "2025", 2, "30/06/2025") +
                   QStringList{"#E#Budget Holder: HR", "", heading, firstPeriod}
            << "budget-type.rpt";
        // With no period to choose, the criteria show period 0, and the list ends there.
        QTest::newRow("a year without periods")
            << "2024/25"
            << ""
            << "<<ALL>>"
            << "<<ALL>>"
            << TitleBlock(QStringLiteral("Training Budget Report")) +
                   QStringList{"#E#Budget Holder: <<ALL>>", "#E#Budget Type: <<ALL>>",
                               "#E#Budget Year: 2024/25", "#E#Up To Period: 0"}
            << "budget-no-periods.rpt";
    }
    // Follows the order a user must keep: the year first, since it sets the other lists again,
    // then the period, the holder and the type. A period chosen before the year would be lost.
    void reportFile()
    {
        QFETCH(QString, year);
        QFETCH(QString, period);
        QFETCH(QString, holder);
        QFETCH(QString, type);
        QFETCH(QStringList, lines);
        QFETCH(QString, expected);
        auto view = openBudget();
        choose(*view, CRepTrainingBudget::IDC_YEAR, year);
        if (!period.isEmpty())
            choose(*view, CRepTrainingBudget::IDC_PERIOD, period);
        choose(*view, CRepTrainingBudget::IDC_HOLDER, holder);
        choose(*view, CRepTrainingBudget::IDC_TYPE, type);
        // The choices have to be read from the controls, and accepted, before the report text is
        // asked for.
        QVERIFY(view->UpdateData(true));
        const QString text = ReportText(*view);
        // The short list comes first, so a wrong key line is reported by itself before the whole
        // text is compared with the file.
        VERIFY_REPORT_LINES(text, lines);
        COMPARE_WITH_EXPECTED(text, QStringLiteral("training/expected/") + expected);
    }

    // A budget year whose name holds "%" and a digit is read as named: its periods, its
    // budgets and the report of them, nothing refused.
    void aYearNamedWithPercentAndDigits()
    {
        // The text goes into each statement in a single arg() call, which does not look again at
        // what it has just put in. Another arg() call after it could take the "%" and digit of the
        // name for a place marker.
        const QString year = QString::fromLatin1(WriteCheck::kTypedText);
        f->exec(QStringLiteral("INSERT INTO [ValidBudgetYear] ([BudgetYear], [Periods], [StartDate], [EndDate]) "
                               "VALUES ('%1', 2, #2030-01-01 00:00:00#, #2030-12-31 00:00:00#)")
                    .arg(year));
        // Only the end of a period is stored. Period 1 ends on 30/06/2030, so the report has to
        // work out 01/07/2030 as the start of period 2.
        f->exec(QStringLiteral("INSERT INTO [ValidBudgetYearPeriod] ([BudgetYear], [period], [EndDate]) VALUES "
                               "('%1', 1, #2030-06-30 00:00:00#), ('%1', 2, #2030-12-31 00:00:00#)")
                    .arg(year));
        f->exec(QStringLiteral("INSERT INTO [Period_TrainingBudget] ([BudgetHolder], [BudgetType], [BudgetYear], "
                               "[period], [Amount]) VALUES ('HR', 'Courses', '%1', 1, 70), ('HR', 'Courses', '%1', 2, "
                               "80)")
                    .arg(year));
        // Runs on every way out, also when a failing check returns early, so the extra year cannot
        // turn up in the lists of other tests. The rows go in the reverse of the order they were
        // added. The view is declared later and so is closed before the rows are deleted.
        const auto gone = qScopeGuard([this, year] {
            for (const char* table : {"Period_TrainingBudget", "ValidBudgetYearPeriod", "ValidBudgetYear"})
                f->exec(QStringLiteral("DELETE FROM [%1] WHERE [BudgetYear] = '%2'").arg(QLatin1String(table), year));
        });
        auto view = openBudget();
        // Drops what opening the view may have reported, so the last check covers only the choices
        // and the report.
        f->messages.clear();
        choose(*view, CRepTrainingBudget::IDC_YEAR, year);
        QCOMPARE(budgetItems(*view, CRepTrainingBudget::IDC_PERIOD), (QStringList{"1", "2"}));
        QCOMPARE(budgetItems(*view, CRepTrainingBudget::IDC_HOLDER), (QStringList{"<<ALL>>", "HR"}));
        choose(*view, CRepTrainingBudget::IDC_PERIOD, QStringLiteral("2"));
        choose(*view, CRepTrainingBudget::IDC_HOLDER, QStringLiteral("HR"));
        QVERIFY(view->UpdateData(true));
        const QString text = ReportText(*view);
        // The year is joined with + and not through arg(), which keeps its "%" as plain text.
        QVERIFY2(text.contains(QStringLiteral("#E#Budget Year: ") + year), qPrintable(text));
        // No costs fall in 2030, so each variance is the whole budget: 70.00 in period 1, 80.00 in
        // period 2, and 70.00 + 80.00 = 150.00 as the running total.
        QVERIFY2(text.contains(QStringLiteral("#L#~1|01/01/2030|~0.00|~70.00|~70.00|~70.00|")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("#L#~2|01/07/2030|~0.00|~80.00|~80.00|~150.00|")), qPrintable(text));
        QCOMPARE(f->messages, QStringList{});
    }

    // In 2025 HR has Courses and Travel and O'Sales has Courses: two holders make two pages, three
    // holder and type groups make three. No page follows the last group.
    void pageBreaks_data()
    {
        QTest::addColumn<bool>("afterHolder");
        QTest::addColumn<bool>("afterType");
        QTest::addColumn<int>("pages");
        QTest::newRow("none") << false << false << 1;
        QTest::newRow("after each holder") << true << false << 2;
        QTest::newRow("after each type") << false << true << 3;
    }
    void pageBreaks()
    {
        QFETCH(bool, afterHolder);
        QFETCH(bool, afterType);
        QFETCH(int, pages);
        auto view = openBudget();
        // The year that opens by default has one holder, which could not show a break between
        // holders.
        choose(*view, CRepTrainingBudget::IDC_YEAR, QStringLiteral("2025"));
        // Both options are set in every row, also to false, so the result does not depend on how
        // the view opens.
        tick(*view, CRepTrainingBudget::IDC_BREAK_HOLDER, afterHolder);
        tick(*view, CRepTrainingBudget::IDC_BREAK_TYPE, afterType);
        QVERIFY(view->UpdateData(true));
        const QString text = ReportText(*view);
        // Form feeds stand between pages, so there is one fewer than pages. The view's own page
        // count has to agree with the text.
        QCOMPARE(text.count(QLatin1Char('\f')) + 1, pages);
        QCOMPARE(view->GetPageCount(), pages);
    }
};

// The class has Q_OBJECT inside a .cpp file, so the moc output is included below, after the class
// it refers to.
PERSONNEL_TEST(RepTrainingBudgetTest)
#include "tst_RepTrainingBudget.moc"
