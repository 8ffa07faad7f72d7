/*
 * Runs four case reports, a detailed and a summary one each for disciplinary incidents and
 * grievances, and checks their text by spelled-out lines and by stored files. Two helper templates
 * open a view, fill in the form for 2025 and return the text; the data-driven tests choose the
 * view class by a flag and do the comparing. The rows are added once to a shared company fixture,
 * and a restriction on the user is lifted after each data row. A last test looks up report views
 * by class name and creates each one without using the fixture.
 */
#include "PersonnelFixture.h"
#include "RepDisciplinary.h"
#include "RepDisciplinarySummary.h"
#include "RepGrievance.h"
#include "RepGrievanceSummary.h"
#include "ReportCompany.h"
#include "ReportCriteria.h"
#include "ReportViews.h"
#include "TestMain.h"

#include <QTest>

using namespace ReportCriteria;

// The disciplinary and grievance reports and their summaries of the fixture company for
// 2025 against the expected files (the same on every database): one writer, two sets of
// texts.
class RepCasesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportCompany> f;

    // Stands above the private slots, so Qt Test does not run it as a test. View must have its own
    // IDC_INCLUDE_LEAVERS, since the id is taken from the class. The location is not chosen, so
    // the report keeps the form's initial one, printed as <<ALL>>.
    template <class View> QString detail(const QString& caption, const QString& department, bool leavers)
    {
        auto view = f->open<View>(caption);
        choose(*view, CReportView::IDC_DEPARTMENT, department);
        tick(*view, View::IDC_INCLUDE_LEAVERS, leavers);
        period(*view, QStringLiteral("01/01/2025"), QStringLiteral("31/12/2025"));
        // QVERIFY returns without a value and cannot be used in a function that returns a QString.
        // A refused form gives an empty text instead, which then lacks the title and lines the
        // caller looks for.
        if (!view->UpdateData(true))
            return QString();
        return ReportText(*view);
    }
    // The counterpart of detail() for the summaries, which choose a level in place of a
    // department. Level runs from 0 to 2: company, department, location.
    template <class View> QString summary(const QString& caption, int level, bool leavers)
    {
        // The three level buttons must have consecutive ids starting at IDC_LEVEL_COMPANY: level 2
        // checks IDC_LEVEL_COMPANY + 2, the location button, and clears the other two.
        auto view = f->open<View>(caption);
        view->CheckRadioButton(CReportView::IDC_LEVEL_COMPANY, CReportView::IDC_LEVEL_COMPANY + 2,
                               CReportView::IDC_LEVEL_COMPANY + level);
        tick(*view, View::IDC_INCLUDE_LEAVERS, leavers);
        period(*view, QStringLiteral("01/01/2025"), QStringLiteral("31/12/2025"));
        if (!view->UpdateData(true))
            return QString();
        return ReportText(*view);
    }

private slots:
    void initTestCase()
    {
        // The rows are added to the new fixture before any view is opened; later tests depend on
        // their exact number, as the summaries count them.
        f = std::make_unique<ReportCompany>();
        AddCaseRows(*f);
    }
    void cleanupTestCase() { f.reset(); }
    // Needed after each data row, because a restricted row may be followed by one that expects all
    // employees.
    void cleanup() { f->unrestrict(); }

    // Employee 4 left before the period's end: out without leavers; employee 9 leaves after
    // it: in. The texts show the wrap rule's cases.
    void detail_data()
    {
        // The flag comes first because it decides the view class, the caption and the heading that
        // belong to the row; the order of the streamed values must follow these columns.
        QTest::addColumn<bool>("grievance");
        QTest::addColumn<QString>("department");
        QTest::addColumn<bool>("leavers");
        QTest::addColumn<bool>("restricted");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("lines");
        const QStringList year{"#E#Start Date: 01/01/2025", "#E#End Date: 31/12/2025"};
        // The two reports have six columns each but in a different order: "Closed" is last for
        // incidents and fourth for grievances, so a data line of one does not fit the other.
        const QString incidents = QStringLiteral("#C#Employee ID ,Employee Name          ,Action Date "
                                                 ",Action Type                             ,Appeal Date ,"
                                                 "Closed ,");
        const QString grievances = QStringLiteral("#C#Employee ID ,Employee Name          ,Grievance Date "
                                                  ",Closed ,To Be Actioned By        ,Action Date ,");
        const QStringList everyone{"#E#Department: <<ALL>>", "#E#Location: <<ALL>>"};
        // An employee's number and name stand on his first case only: the case of 01/05/2025
        // begins with two empty fields. An empty line separates it from the case before.
        QTest::newRow("disciplinary, everyone") << false << "<<ALL>>" << false << false << "disc-all.rpt"
                                                << everyone + year +
                                                       QStringList{"",
                                                                   incidents,
                                                                   "#L#1|Smith,John|01/02/2025|Verbal||No|",
                                                                   "#L#^Problem Description:||||||",
                                                                   "...",
                                                                   "#L#^Action Taken:||||||",
                                                                   "...",
                                                                   "",
                                                                   "#L#||01/05/2025|Written 100%||No|",
                                                                   "#L#^Follow Up Notes||||||"};
        // The lines stop at the heading, so which employees the leavers option adds is settled by
        // the stored file.
        QTest::newRow("disciplinary, leavers in")
            << false << "<<ALL>>" << true << false << "disc-leavers.rpt"
            << everyone + year + QStringList{"#E#Including Leavers", "", incidents};
        QTest::newRow("disciplinary, blank department")
            << false << "<<BLANK>>" << false << false << "disc-blank.rpt"
            << QStringList{"#E#Department: <<BLANK>>", "#E#Location: <<ALL>>"} + year +
                   QStringList{"", incidents};
        QTest::newRow("disciplinary, a restricted user")
            << false << "<<ALL>>" << true << true << "disc-restricted.rpt"
            << everyone + year + QStringList{"#E#Including Leavers", "", incidents};
        // The case of 01/04/2025 again leaves number and name empty, while the next employee, 3,
        // starts with both filled in. Her line is followed directly by an empty one, with no
        // "Details:" between them.
        QTest::newRow("grievance, everyone") << true << "<<ALL>>" << false << false << "griev-all.rpt"
                                             << everyone + year +
                                                    QStringList{"",
                                                                grievances,
                                                                "#L#1|Smith,John|01/03/2025|No|HR||",
                                                                "#L#^Details:||||||",
                                                                "...",
                                                                "",
                                                                "#L#||01/04/2025|Yes|Manager|30/04/2025|",
                                                                "#L#^Details:||||||",
                                                                "#L#|^Short|",
                                                                "",
                                                                "#L#3|Blank,Betty|06/06/2025|No|HR||",
                                                                "",
                                                                "...",
                                                                "#L#^Action Description:||||||"};
        QTest::newRow("grievance, a department")
            << true << "ADM" << false << false << "griev-adm.rpt"
            << QStringList{"#E#Department: ADM - Administration", "#E#Location: <<ALL>>"} + year +
                   QStringList{"", grievances};
        QTest::newRow("grievance, a restricted user")
            << true << "<<ALL>>" << true << true << "griev-restricted.rpt"
            << everyone + year + QStringList{"#E#Including Leavers", "", grievances};
    }
    void detail()
    {
        QFETCH(bool, grievance);
        QFETCH(QString, department);
        QFETCH(bool, leavers);
        QFETCH(bool, restricted);
        QFETCH(QString, expected);
        QFETCH(QStringList, lines);
        if (restricted)
            f->restrict();
        // The view class is a template argument and must be known when compiling, so the flag
        // selects between two instantiations. The explicit argument also tells the helper from
        // this slot of the same name.
        const QString text =
            grievance ? detail<CRepGrievance>(QStringLiteral("Grievance Report"), department, leavers)
                      : detail<CRepDisciplinary>(QStringLiteral("Disciplinary Report"), department, leavers);
        // The title comes from the same flag as the view, so opening the wrong report would
        // already show in the first lines.
        VERIFY_REPORT_LINES(ReadableText(text),
                            TitleBlock(grievance ? QStringLiteral("Grievance Report")
                                                 : QStringLiteral("Disciplinary Report")) +
                                lines);
        COMPARE_WITH_EXPECTED(text, QStringLiteral("personnel/expected/") + expected);
        // A form that was refused with a message is caught here too, as is any message raised
        // while the text is written.
        QVERIFY(f->messages.isEmpty());
    }

    // The summaries count every case, whatever the user may see.
    void summary_data()
    {
        QTest::addColumn<bool>("grievance");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("leavers");
        QTest::addColumn<bool>("restricted");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("lines");
        const QStringList year{"#E#Start Date: 01/01/2025", "#E#End Date: 31/12/2025"};
        // The company level has a single figure and no columns to name, so its heading is 79
        // spaces and a comma.
        const QString blankHeading =
            QStringLiteral("#C#") + QString(79, QLatin1Char(' ')) + QStringLiteral(",");
        const QString departments = QStringLiteral(
            "#C#Department                                               ,Number of Incidents ,% of Total ,");
        QTest::newRow("disciplinary, company")
            << false << 0 << false << false << "discsum-company.rpt"
            << year + QStringList{"#E#Company Level", "", blankHeading,
                                  "#B#Number of Disciplinary Incidents: 8|"};
        // The department counts add up to the company figure: 2 + 4 + 1 + 1 = 8. The shares are
        // taken of that total, so 2 of 8 gives 25.00 and 1 of 8 gives 12.50. Cases without a
        // department have a row of their own, before the named ones.
        QTest::newRow("disciplinary, departments") << false << 1 << false << false << "discsum-dept.rpt"
                                                   << year + QStringList{"#E#Department Level",
                                                                         "",
                                                                         departments,
                                                                         "#L#<<BLANK>>|~2|~25.00|",
                                                                         "#L#ADM - Administration|~4|~50.00|",
                                                                         "#L#PRD - Production|~1|~12.50|",
                                                                         "#L#Q'A - Quality 'A'|~1|~12.50|",
                                                                         "#O#|>8||"};
        QTest::newRow("disciplinary, departments, a restricted user counts whom he may see")
            << false << 1 << false << true << "discsum-dept-restricted.rpt"
            << year + QStringList{"#E#Department Level", "", departments};
        // Leavers bring one more incident, 9 instead of 8, and the shares follow the new total: 2
        // of 9 is 22.22, rounded to two places.
        QTest::newRow("disciplinary, locations with leavers")
            << false << 2 << true << false << "discsum-loc.rpt"
            << year + QStringList{"#E#Location Level",
                                  "#E#Including Leavers",
                                  "",
                                  "#C#Location                                                 ,Number of "
                                  "Incidents ,% of "
                                  "Total ,",
                                  "#L#<<BLANK>>|~2|~22.22|",
                                  "...",
                                  "#O#|>9||"};
        // This count of 7 includes leavers; the location row below leaves them out and totals 6.
        QTest::newRow("grievance, company")
            << true << 0 << true << false << "grievsum-company.rpt"
            << year + QStringList{"#E#Company Level", "#E#Including Leavers", "", blankHeading,
                                  "#B#Number of Grievances: 7|"};
        // Cases with a NULL and with an empty location are counted together under <<BLANK>>: 2 of
        // 6 is 33.33. Grouping them apart would give two rows and smaller shares.
        QTest::newRow("grievance, locations: NULL and empty one row")
            << true << 2 << false << false << "grievsum-loc.rpt"
            << year +
                   QStringList{
                       "#E#Location Level",
                       "",
                       "#C#Location                                                 ,Number of Grievances ,% "
                       "of Total ,",
                       "#L#<<BLANK>>|~2|~33.33|",
                       "...",
                       "#O#|>6||"};
    }
    void summary()
    {
        QFETCH(bool, grievance);
        QFETCH(int, level);
        QFETCH(bool, leavers);
        QFETCH(bool, restricted);
        QFETCH(QString, expected);
        QFETCH(QStringList, lines);
        if (restricted)
            f->restrict();
        // As in detail(), the flag picks the instantiation; the caption passed here must be the
        // title expected below.
        const QString text =
            grievance
                ? summary<CRepGrievanceSummary>(QStringLiteral("Grievance Summary Report"), level, leavers)
                : summary<CRepDisciplinarySummary>(QStringLiteral("Disciplinary Summary Report"), level,
                                                   leavers);
        VERIFY_REPORT_LINES(ReadableText(text),
                            TitleBlock(grievance ? QStringLiteral("Grievance Summary Report")
                                                 : QStringLiteral("Disciplinary Summary Report")) +
                                lines);
        COMPARE_WITH_EXPECTED(text, QStringLiteral("personnel/expected/") + expected);
        QVERIFY(f->messages.isEmpty());
    }

    // Every report of the family is found by the shell, so its command is offered.
    void registry_data()
    {
        QTest::addColumn<QString>("viewClass");
        // The names are written out by hand, so a report added to the family is not tested until
        // its class name is put here. Each name is also the row's tag, which shows in the output
        // which report failed.
        for (const char* name :
             {"CRepAbsenceSummary", "CRepAbsenceSummaryReason", "CRepGenderMix", "CRepDisabled", "CRepEthnic",
              "CRepAttendance", "CRepHolidayListDate", "CRepHolidayListEmployee", "CRepAge", "CRepLOS",
              "CRepBen", "CRepCar", "CRepDisciplinary", "CRepDisciplinarySummary", "CRepGrievance",
              "CRepGrievanceSummary"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void registry()
    {
        QFETCH(QString, viewClass);
        // Kept in a variable because its characters are used for the lookup and again for the
        // comparison at the end.
        const QByteArray name = viewClass.toLatin1();
        ReportViewFactory make = FindReportView(name.constData());
        // A null result means the name is not registered; the test has to stop here, before the
        // pointer is called.
        QVERIFY(make);
        // The factory returns a plain pointer, and the view is deleted here when the test ends.
        std::unique_ptr<CView> view(make());
        // className() gives the class of the object actually made, so a name registered with
        // another view's factory fails. A view class without Q_OBJECT would fail as well, since it
        // reports the name of its nearest base class that has it.
        QCOMPARE(QLatin1String(view->metaObject()->className()), QLatin1String(name));
    }
};

PERSONNEL_TEST(RepCasesTest)
#include "tst_RepCases.moc"
