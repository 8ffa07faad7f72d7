/*
 * Tests two reports that reckon with dates, the age profile and the length of service, both as
 * whole report texts and through their static date functions. The report tests set the controls of
 * a new view, call UpdateData and compare the text with written lines and a stored file; the date
 * tests call AgeBoundary, ServiceMonths and YearsDotMonths directly, without a view. cutOffList
 * works the age list through its buttons and provokes messages on purpose. As the company and its
 * message list are shared, cleanup puts both back in order after every test.
 */
#include "PersonnelFixture.h"
#include "RepAge.h"
#include "RepLOS.h"
#include "ReportCompany.h"
#include "ReportCriteria.h"
#include "TestMain.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

using namespace ReportCriteria;

// The age profile and the length of service of the fixture company against the expected
// files (the same on every database). Ages are reckoned at the report date; lengths at a
// fixed day.
class RepAgeServiceTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportCompany> f;

    // Returns the texts in the order the list shows them, so a comparison checks the sorting as
    // well as the contents.
    static QStringList cutOffs(CRepAge& view)
    {
        QStringList ages;
        for (int i = 0; i < view.CutOffs()->count(); ++i)
            ages << view.CutOffs()->item(i)->text();
        return ages;
    }

private slots:
    // The extra rows go in once, before any report is run, and the head counts and percentages
    // expected below depend on them.
    void initTestCase()
    {
        f = std::make_unique<ReportCompany>();
        AddEmploymentDetails(*f);
        AddAgeRows(*f);
    }
    void cleanupTestCase() { f.reset(); }
    // The messages have to be cleared because cutOffList leaves three behind, and lengthOfService,
    // which runs after it, requires an empty list.
    void cleanup()
    {
        f->unrestrict();
        f->messages.clear();
    }

    // Employee 6 was born on 29/02/2000: 24 on 28/02/2025, 25 on 01/03/2025. Employee 8 was
    // born on 31/12/1979: 46 on 31/12/2025.
    // Beside the expected file, the lines as the report's layout gives them: the report date
    // and level, the level's heading, the no-date-of-birth row and the empty bands.
    void ageProfile_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("lines");
        const QString company =
            QStringLiteral("#C#Age Range     ,Number of Employees ,% of Total   ,Average Age ,");
        const QString departments = QStringLiteral("#C#Department                                            "
                                                   "    ,Age Range     ,Number of Employees ,Average "
                                                   "Age ,% of Department ,% of Company ,");
        // Two people have no date of birth, and they count towards the total: 2 of 9 is 22.22
        // percent. The average age is left empty, not zero, for them and for a band with nobody in
        // it.
        QTest::newRow("company") << 0 << "31/12/2025"
                                 << "age-company.rpt"
                                 << QStringList{
                                        "#E#Report Date: 31/12/2025", "#E#Company Level",  "", company,
                                        "#L#<<BLANK>>|~2|~22.22||",   "#L#< 25|~0|~0.00||"};
        // In the first line the first <<BLANK>> is the department and the second the missing date
        // of birth. Below it the department cell stays empty until the next group. For ADM one
        // person of four is 25.00 percent of the department, and one of nine is 11.11 percent of
        // the company. The average comes before the percentages here, unlike at company level.
        QTest::newRow("departments: blank group first")
            << 1 << "31/12/2025"
            << "age-dept.rpt"
            << QStringList{"#E#Report Date: 31/12/2025",
                           "#E#Department Level",
                           "",
                           departments,
                           "#L#<<BLANK>>|<<BLANK>>|~0||~0.00|~0.00|",
                           "#L#|< 25|~0||~0.00|~0.00|",
                           "...",
                           "#L#ADM - Administration|<<BLANK>>|~1||~25.00|~11.11|"};
        QTest::newRow("locations") << 2 << "31/12/2025"
                                   << "age-loc.rpt"
                                   << QStringList{
                                          "#E#Report Date: 31/12/2025", "#E#Location Level", "",
                                          "#C#Location                                                  ,Age "
                                          "Range     ,Number of Employees ,Average Age ,% of Location ,% of "
                                          "Company ,"};
        // Together with the next row this catches employee 6 changing bands. 25 years before
        // 28/02/2025 is 28/02/2000, one day before the birth, so the age is still below 25; 25
        // years before 01/03/2025 is 01/03/2000, so 25 has been reached.
        QTest::newRow("the day before a 29 February birthday")
            << 0 << "28/02/2025"
            << "age-0228.rpt" << QStringList{"#E#Report Date: 28/02/2025", "#E#Company Level", "", company};
        QTest::newRow("the day after")
            << 0 << "01/03/2025"
            << "age-0301.rpt" << QStringList{"#E#Report Date: 01/03/2025", "#E#Company Level", "", company};
        // With nobody to count, the blank department is still printed with all its bands: five
        // cut-offs make six bands, plus the line for missing dates of birth. The percentages are
        // 0.00 although there is no head count to divide by.
        QTest::newRow("nobody in post") << 1 << "01/01/1950"
                                        << "age-nobody.rpt"
                                        << QStringList{"#E#Report Date: 01/01/1950",
                                                       "#E#Department Level",
                                                       "",
                                                       departments,
                                                       "#L#<<BLANK>>|<<BLANK>>|~0||~0.00|~0.00|",
                                                       "#L#|< 25|~0||~0.00|~0.00|",
                                                       "#L#|25 - 35|~0||~0.00|~0.00|",
                                                       "#L#|35 - 45|~0||~0.00|~0.00|",
                                                       "#L#|45 - 55|~0||~0.00|~0.00|",
                                                       "#L#|55 - 65|~0||~0.00|~0.00|",
                                                       "#L#|> 65|~0||~0.00|~0.00|",
                                                       ""};
    }
    void ageProfile()
    {
        QFETCH(int, level);
        QFETCH(QString, date);
        QFETCH(QString, expected);
        QFETCH(QStringList, lines);
        auto view = f->open<CRepAge>(QStringLiteral("Age Profile Report"));
        view->CheckRadioButton(CReportView::IDC_LEVEL_COMPANY, CReportView::IDC_LEVEL_COMPANY + 2,
                               CReportView::IDC_LEVEL_COMPANY + level);
        // The cut-offs are left as the view opens with them, 25 to 65 in steps of ten; the bands
        // in the expected lines rest on that.
        view->GetDlgItem<CMaskedEdit>(CReportView::IDC_REPORT_DATE)->SetData(date);
        QVERIFY(view->UpdateData(true));
        const QString text = ReportText(*view);
        VERIFY_REPORT_LINES(ReadableText(text), TitleBlock(QStringLiteral("Age Profile Report")) + lines);
        COMPARE_WITH_EXPECTED(text, QStringLiteral("personnel/expected/") + expected);
        QVERIFY(f->messages.isEmpty());
    }

    // The boundary is the latest date of birth of somebody who has reached the given number of
    // years on the day: for 46 years at 31/12/2025 it is 31/12/1979, the birthday of employee 8.
    void ageBoundary_data()
    {
        QTest::addColumn<QDate>("at");
        QTest::addColumn<int>("years");
        QTest::addColumn<QDate>("boundary");
        QTest::newRow("a plain day") << QDate(2024, 6, 15) << 25 << QDate(1999, 6, 15);
        // 1999 has no 29 February, so the boundary moves back to the 28th and not on to 1 March.
        // Somebody born on 01/03/1999 therefore does not count as 25 on 29/02/2024.
        QTest::newRow("29 February to a year without one") << QDate(2024, 2, 29) << 25 << QDate(1999, 2, 28);
        QTest::newRow("29 February to a leap year") << QDate(2024, 2, 29) << 4 << QDate(2020, 2, 29);
        QTest::newRow("the year's last day") << QDate(2025, 12, 31) << 46 << QDate(1979, 12, 31);
        QTest::newRow("the year's first day") << QDate(2026, 1, 1) << 1 << QDate(2025, 1, 1);
    }
    void ageBoundary()
    {
        QFETCH(QDate, at);
        QFETCH(int, years);
        QFETCH(QDate, boundary);
        QCOMPARE(CRepAge::AgeBoundary(at, years), boundary);
    }

    // The cut-off list: in numeric order, no 0, no twice, selected ones removed, and no
    // report without one.
    void cutOffList()
    {
        auto view = f->open<CRepAge>(QStringLiteral("Age Profile Report"));
        QCOMPARE(cutOffs(*view), (QStringList{"25", "35", "45", "55", "65"}));
        auto* age = view->GetDlgItem<QLineEdit>(CRepAge::IDC_AGE);
        QCOMPARE(age->maxLength(), 2);
        // A single digit shows that the order is numeric: sorted as text, 7 would come after 65.
        age->setText(QStringLiteral("7"));
        view->GetDlgItem<QAbstractButton>(CRepAge::IDC_ADD)->click();
        QCOMPARE(cutOffs(*view), (QStringList{"7", "25", "35", "45", "55", "65"}));
        QVERIFY(age->text().isEmpty());
        // The field was emptied by the successful add, so this click offers no age at all and gets
        // the same refusal as zero.
        view->GetDlgItem<QAbstractButton>(CRepAge::IDC_ADD)->click();
        age->setText(QStringLiteral("35"));
        view->GetDlgItem<QAbstractButton>(CRepAge::IDC_ADD)->click();
        QCOMPARE(f->messages, (QStringList{"You must specify an age cut-off point greater than zero",
                                           "This age is already in the list."}));
        QCOMPARE(cutOffs(*view).size(), 6);
        // All six entries are selected before one click on Remove, so the button has to deal with
        // a multiple selection. Removing while counting upwards would skip entries.
        for (int i = 0; i < view->CutOffs()->count(); ++i)
            view->CutOffs()->item(i)->setSelected(true);
        view->GetDlgItem<QAbstractButton>(CRepAge::IDC_REMOVE)->click();
        QVERIFY(cutOffs(*view).isEmpty());
        // UpdateData itself refuses the empty list, so no text is ever built from it. The message
        // is the third one, after the two from the refused adds, hence last().
        QVERIFY(!view->UpdateData(true));
        QCOMPARE(f->messages.last(), QStringLiteral("There are no age cut-offs defined."));
    }

    // Employee 12 has no start date: an empty length, left out of the average.
    void lengthOfService_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<bool>("byService");
        QTest::addColumn<bool>("restricted");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("lines");
        const QString heading = QStringLiteral("#C#Employee ID,Employee Name                    ,Start Date  "
                                               ",Length Of Service (Years.Months),");
        // The figure after the dot is months, not a decimal fraction: 01/01/2010 to 14/02/2026 is
        // 16 years and 1 month, printed as 16.1, and the average 9.4 means 9 years and 4 months.
        // Employee 12 keeps a line with both cells empty.
        QTest::newRow("everyone by id") << "<<ALL>>" << false << false << "los-all.rpt"
                                        << QStringList{"#E#Department: <<ALL>>",
                                                       "#E#Location: <<ALL>>",
                                                       "",
                                                       heading,
                                                       "#L#~1|Smith,John|01/01/2010|~16.1|",
                                                       "...",
                                                       "#L#~12|Newstart,Nat|||",
                                                       "",
                                                       "#B#|Average Length of Service||~9.4|"};
        // The order has to come from the length itself and not from its printed form, in which
        // 4.11 is longer than 4.9.
        QTest::newRow("longest service first")
            << "<<ALL>>" << true << false << "los-service.rpt"
            << QStringList{"#E#Department: <<ALL>>", "#E#Location: <<ALL>>",
                           "#E#In Order of Length of Service", "", heading};
        QTest::newRow("blank department: empty and NULL")
            << "<<BLANK>>" << false << false << "los-blank.rpt"
            << QStringList{"#E#Department: <<BLANK>>", "#E#Location: <<ALL>>", "", heading};
        QTest::newRow("a department with a quote")
            << "Q'A" << false << false << "los-qa.rpt"
            << QStringList{"#E#Department: Q'A - Quality 'A'", "#E#Location: <<ALL>>", "", heading};
        QTest::newRow("a restricted user")
            << "<<ALL>>" << false << true << "los-restricted.rpt" << QStringList{"#E#Department: <<ALL>>"};
    }
    void lengthOfService()
    {
        QFETCH(QString, department);
        QFETCH(bool, byService);
        QFETCH(bool, restricted);
        QFETCH(QString, expected);
        QFETCH(QStringList, lines);
        if (restricted)
            f->restrict();
        auto view = f->open<CRepLOS>(QStringLiteral("Length Of Service Report"));
        // Must be set before the text is built; reckoned at the current day, the lengths would
        // drift away from the stored files from one month to the next.
        view->m_dateAt = QDate(2026, 2, 14);
        choose(*view, CReportView::IDC_DEPARTMENT, department);
        tick(*view, CRepLOS::IDC_SORT_BY_SERVICE, byService);
        QVERIFY(view->UpdateData(true));
        const QString text = ReportText(*view);
        VERIFY_REPORT_LINES(ReadableText(text),
                            TitleBlock(QStringLiteral("Length Of Service Report")) + lines);
        COMPARE_WITH_EXPECTED(text, QStringLiteral("personnel/expected/") + expected);
        QVERIFY(f->messages.isEmpty());
    }

    void serviceMonths_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("at");
        QTest::addColumn<QString>("printed");
        // The expected values follow the difference in calendar months, whatever the day of the
        // month. January 2023 to February 2024 is 13 months and prints 1.1, although the 31st has
        // not come round again.
        QTest::newRow("a month over a year") << QDate(2023, 1, 31) << QDate(2024, 2, 1) << "1.1";
        QTest::newRow("the day before the anniversary") << QDate(2020, 6, 15) << QDate(2024, 6, 14) << "4.0";
        // March 2019 to February 2024 is 59 months, that is 4 times 12 and 11 over, so the part
        // after the dot can have two digits.
        QTest::newRow("eleven months") << QDate(2019, 3, 1) << QDate(2024, 2, 29) << "4.11";
        // A start after the reckoning date, here by seven months, gives zero and not a negative
        // length; the next row checks the same across a change of year.
        QTest::newRow("later this year") << QDate(2024, 9, 1) << QDate(2024, 2, 1) << "0.0";
        QTest::newRow("a later year") << QDate(2026, 1, 1) << QDate(2024, 12, 1) << "0.0";
    }
    void serviceMonths()
    {
        QFETCH(QDate, start);
        QFETCH(QDate, at);
        QFETCH(QString, printed);
        // The two functions are tested as a pair: ServiceMonths yields a plain number of months
        // and YearsDotMonths turns it into the printed form.
        QCOMPARE(CRepLOS::YearsDotMonths(CRepLOS::ServiceMonths(start, at)), printed);
    }
};

PERSONNEL_TEST(RepAgeServiceTest)
#include "tst_RepAgeService.moc"
