/*
 * Opens the management report on one shared database and checks the text it writes, the sections
 * it picks, its dates and its two ways out, paper and export. initTestCase builds the company
 * once; tests that need the form open a view of their own, set criteria or boxes, and read the
 * result with ReportText. The company, its user profile and its message list are shared between
 * tests, so what one test changes has to be put back. Whole texts are compared with stored files,
 * while narrower tests look for single lines.
 */
#include "ExportFileDlg.h"
#include "ManagementCompany.h"
#include "MessageBox.h"
#include "PersonnelFixture.h"
#include "PrintPreview.h"
#include "ProfileSet.h"
#include "RepManagement.h"
#include "ReportCompany.h"
#include "ReportCriteria.h"
#include "TestMain.h"
#include "TestWait.h"
#include "TotalSets.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace ReportCriteria;

// The management report of the fixture company for 2025, whole, section by section and for
// a department, against the expected report files (the same on every database).
class RepManagementTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportCompany> f;

    // A new form starts with dates counted from today, so its report would change from day to day;
    // 2025 is set here to keep the text fixed. The caller owns the view, which dies with the test,
    // before cleanupTestCase frees the company.
    std::unique_ptr<CRepManagement> openReport()
    {
        auto view = f->open<CRepManagement>(QStringLiteral("Management Report"));
        period(*view, QStringLiteral("01/01/2025"), QStringLiteral("31/12/2025"));
        return view;
    }

    // Show only, with exactly these boxes ticked.
    static void showOnly(CRepManagement& view, std::initializer_list<int> boxes)
    {
        // The mode comes first, because under Show all the boxes are ticked and disabled.
        // OnClearAll then removes the ticks the mode left behind; an empty list leaves none, which
        // sectionOrder and criteria use.
        tick(view, CRepManagement::IDC_SHOW_ONLY, true);
        view.OnClearAll();
        for (int id : boxes)
            tick(view, id, true);
    }

    // The flag denies rather than grants: true takes the post summary away, just as m_Salary is
    // true to hide pay. cleanup does not reset it, so a test that sets it puts it back.
    void withholdPostSummary(bool withheld) { f->app->GetUserProfile()->m_PostSummary = withheld; }

private slots:
    // Runs once before the first test. All tests read the rows added here, so a test that changes
    // a row has to restore it.
    void initTestCase()
    {
        f = std::make_unique<ReportCompany>();
        AddManagementCompany(*f);
    }
    void cleanupTestCase() { f.reset(); }
    // Qt Test calls this after each test function and each data row, also when a failed check made
    // the function return early. So a restriction, hidden pay or an expected message cannot reach
    // the next test.
    void cleanup()
    {
        f->app->GetUserProfile()->m_Salary = false;
        f->unrestrict();
        f->messages.clear();
    }

    void reportFile_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("restricted");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("expected");
        // Beside the expected file, the lines as the report's layout gives them: the criteria
        // with the working days, each section's line, its heading and the blank lines
        // between the sections.
        QTest::addColumn<QStringList>("lines");
        const QString all = QStringLiteral("<<ALL>>");
        const QString from = QStringLiteral("01/01/2025");
        const QString to = QStringLiteral("31/12/2025");
        // The figures hang together over a headcount of 7: 3 males and 4 females give 3/7 = 42.86
        // and 4/7 = 57.14 per cent, 1 disabled employee gives 14.29 and 2 leavers give 28.57. A
        // change of the headcount therefore changes several lines here. "..." stands where a
        // section's rows would be; those are in the expected file.
        const QStringList sections{
            "#E#Department: <<ALL>>",
            "#E#Location: <<ALL>>",
            "#E#Start Date: 01/01/2025",
            "#E#End Date: 31/12/2025",
            "#E#(261 working days)",
            "",
            "#S#Starters",
            "",
            "#C#Employee ID,Employee Name                    ,Start Date          ,",
            "...",
            "",
            "#B#|Total starters: 2||",
            "",
            "#S#Leavers",
            "",
            "#C#Employee ID,Employee Name                    ,Leaving Date    ,",
            "...",
            "",
            "#B#|Total leavers: 2||",
            "",
            "",
            "#S#Internal Movements",
            "",
            "#C#Employee ID,Employee Name                    ,Old Post                        ,New Post      "
            "          "
            "       ,Date of Change ,",
            "...",
            "",
            "",
            "#S#Training Courses",
            "",
            "#C#Course Code             ,Course Description                                    ,Days      ,",
            "...",
            "",
            "#B#|Total days training:|~10.00|",
            "",
            "",
            "#S#Summary of Employees Employed in Period by Employment Type",
            "",
            "#C#Employment Type          ,Number       ,",
            "...",
            "",
            "#B#Total:|~7|",
            "",
            "",
            "#S#Gender Mix",
            "",
            "#Z#Number of Males|~3|Number of Females|~4|",
            "#Z#% of Males|~42.86|% of Females|~57.14|",
            "",
            "",
            "#S#Ethnic Representation",
            "",
            "#C#Ethnic Category                       ,Number of Employees ,% of Total ,",
            "...",
            "",
            "",
            "#S#Disabled Representation",
            "",
            "#Z#Disabled Employees|~1|% of Total|~14.29|",
            "",
            "",
            "#S#Staff Turnover",
            "",
            "#Z#Leavers|~2|% of Total|~28.57|",
            "",
            "",
            "#S#Absenteeism Summary",
            "",
            "#C#Department                                               ,Total Days Absent ,",
            "...",
            "",
            "",
            "#S#Average Salary",
            "",
            "#C#Period                       ,Average Pay         ,",
            "...",
            "",
            "",
            "#S#Age Profile",
            "",
            "#C#Age Range            ,Number of Employees   ,% of Total ,Average Age   ,",
            "...",
            "",
            "",
            "#S#Average Length of Service",
            "",
            "...",
            "",
            "",
            "#S#Grievances",
            "",
            "#Z#Number of Grievances|~2|||",
            "",
            "",
            "#S#Disciplinary Incidents",
            "",
            "#Z#Number of Incidents|~1|||",
            "...",
            "#S#Post Summary",
            "",
            "#C#Post                                                   ,Positions      ,Shares         "
            ",Staff          "
            ",Vacancies      ,In Use,",
            ""};
        // The widest case, and the one row that spells out the layout of the sections; the others
        // give only criteria lines.
        QTest::newRow("the company") << all << all << false << from << to << "mgmt-all.rpt" << sections;
        // A leaver on the first day counts, one the day after the last does not (and is in
        // the headcount); a 25th birthday the day after the end is still under 25.
        QTest::newRow("a half year from a leaving date")
            << all << all << false << QStringLiteral("30/06/2025") << QStringLiteral("30/12/2025")
            << "mgmt-edges.rpt" << QStringList{"...", "#E#Start Date: 30/06/2025", "#E#End Date: 30/12/2025"};
        // Only the code goes into the form, but the criteria line carries the description with it.
        QTest::newRow("a department")
            << "ADM" << all << false << from << to << "mgmt-adm.rpt"
            << QStringList{"#E#Department: ADM - Administration", "#E#Location: <<ALL>>"};
        // An apostrophe ends a string in SQL unless it is doubled, so a query built from the bare
        // code would fail here. The location narrows the same report, so both criteria act
        // together.
        QTest::newRow("a department with a quote and a location")
            << "Q'A"
            << "MCR" << false << from << to << "mgmt-qa-mcr.rpt"
            << QStringList{"#E#Department: Q'A - Quality 'A'", "#E#Location: MCR - Manchester"};
        // In standard SQL a comparison with '' does not find NULL, so both kinds of blank must be
        // present for this row to prove the choice.
        QTest::newRow("blank department: empty and NULL")
            << "<<BLANK>>" << all << false << from << to << "mgmt-blank.rpt"
            << QStringList{"#E#Department: <<BLANK>>", "#E#Location: <<ALL>>"};
        // The named lists show only whom the user may see; the counts stay the company's.
        QTest::newRow("a restricted user") << all << all << true << from << to << "mgmt-restricted.rpt"
                                           << QStringList{"#E#Department: <<ALL>>"};
    }
    void reportFile()
    {
        QFETCH(QString, department);
        QFETCH(QString, location);
        QFETCH(bool, restricted);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, expected);
        QFETCH(QStringList, lines);
        if (restricted)
            f->restrict();
        auto view = openReport();
        // Replaces the dates that openReport has set with those of the row.
        period(*view, start, end);
        choose(*view, CReportView::IDC_DEPARTMENT, department);
        choose(*view, CReportView::IDC_LOCATION, location);
        // Answers false when the criteria are refused, as criteria() shows; stopping here keeps a
        // refused form from turning up as a puzzling difference in the text.
        QVERIFY(view->UpdateData(true));
        const QString text = ReportText(*view);
        // The lines hold the layout in this source, apart from the stored file, so a file stored
        // with a wrong layout is noticed. The file then covers the rows and figures that the lines
        // leave out.
        VERIFY_REPORT_LINES(ReadableText(text), TitleBlock(QStringLiteral("Management Report")) + lines);
        COMPARE_WITH_EXPECTED(text, QStringLiteral("personnel/management/expected/") + expected);
        QVERIFY(f->messages.isEmpty());
    }

    void eachSectionAlone_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("payHidden");
        QTest::newRow("starters and leavers")
            << int(CRepManagement::IDC_STARTERS_LEAVERS) << "mgmt-starters.rpt" << false;
        QTest::newRow("internal movements") << int(CRepManagement::IDC_MOVEMENTS) << "mgmt-movements.rpt" << false;
        QTest::newRow("training courses") << int(CRepManagement::IDC_TRAINING) << "mgmt-training.rpt" << false;
        QTest::newRow("employment types") << int(CRepManagement::IDC_EMPLOYMENT_TYPES) << "mgmt-types.rpt" << false;
        QTest::newRow("gender mix") << int(CRepManagement::IDC_GENDER) << "mgmt-gender.rpt" << false;
        QTest::newRow("ethnic representation") << int(CRepManagement::IDC_ETHNIC) << "mgmt-ethnic.rpt" << false;
        QTest::newRow("disabled representation") << int(CRepManagement::IDC_DISABLED) << "mgmt-disabled.rpt" << false;
        QTest::newRow("staff turnover") << int(CRepManagement::IDC_TURNOVER) << "mgmt-turnover.rpt" << false;
        QTest::newRow("absenteeism") << int(CRepManagement::IDC_ABSENTEEISM) << "mgmt-absenteeism.rpt" << false;
        QTest::newRow("average salary") << int(CRepManagement::IDC_SALARY) << "mgmt-salary.rpt" << false;
        // Hidden pay changes what the section says, not whether it is there, so it has an expected
        // file of its own.
        QTest::newRow("average salary, pay hidden: asterisks")
            << int(CRepManagement::IDC_SALARY) << "mgmt-salary-hidden.rpt" << true;
        QTest::newRow("age profile") << int(CRepManagement::IDC_AGE) << "mgmt-age.rpt" << false;
        QTest::newRow("length of service") << int(CRepManagement::IDC_SERVICE) << "mgmt-service.rpt" << false;
        QTest::newRow("grievances") << int(CRepManagement::IDC_GRIEVANCES) << "mgmt-grievances.rpt" << false;
        QTest::newRow("disciplinaries")
            << int(CRepManagement::IDC_DISCIPLINARIES) << "mgmt-disciplinaries.rpt" << false;
        QTest::newRow("post summary") << int(CRepManagement::IDC_POST) << "mgmt-posts.rpt" << false;
    }
    void eachSectionAlone()
    {
        QFETCH(int, box);
        QFETCH(QString, expected);
        QFETCH(bool, payHidden);
        f->app->GetUserProfile()->m_Salary = payHidden;
        auto view = openReport();
        showOnly(*view, {box});
        QVERIFY(view->UpdateData(true));
        COMPARE_WITH_EXPECTED(ReportText(*view), QStringLiteral("personnel/management/expected/") + expected);
        QVERIFY(f->messages.isEmpty());
    }

    // Show only puts the ethnic section before the gender mix; Show all the other way round.
    // Nothing ticked leaves the title and criteria alone.
    void sectionOrder()
    {
        auto view = openReport();
        // Gender is ticked first, yet ethnic must come first in the text: the order belongs to the
        // mode and not to the ticking.
        showOnly(*view, {CRepManagement::IDC_GENDER, CRepManagement::IDC_ETHNIC});
        QVERIFY(view->UpdateData(true));
        QString text = ReportText(*view);
        // indexOf gives -1 for a missing heading, which would pass as coming before the gender
        // mix. The next check rules that out.
        QVERIFY(text.indexOf(QStringLiteral("#S#Ethnic")) < text.indexOf(QStringLiteral("#S#Gender")));
        QVERIFY(text.indexOf(QStringLiteral("#S#Ethnic")) > 0);

        // Changing the mode on the same view must bring back all sections; the starters heading,
        // whose box was not ticked, proves it.
        tick(*view, CRepManagement::IDC_SHOW_ALL, true);
        text = ReportText(*view);
        QVERIFY(text.indexOf(QStringLiteral("#S#Gender")) < text.indexOf(QStringLiteral("#S#Ethnic")));
        QVERIFY(text.contains(QStringLiteral("#S#Starters")));

        showOnly(*view, {});
        text = ReportText(*view);
        QVERIFY(!text.contains(QStringLiteral("#S#")));
        // The text must stop after the working days line and its blank line, so a section left out
        // may not leave blank lines of its own.
        QVERIFY(text.endsWith(QStringLiteral("#E#(261 working days)\n\n")));
    }

    // The boxes follow the choice; Post only for a user with the post summary right, and
    // without it no post summary is written in either mode.
    void boxesAndThePostRight()
    {
        // Both passes take the same steps, and !withheld turns the expectation round. The right is
        // set before the view opens, so each pass tests a form that had it, or lacked it, from the
        // start.
        for (bool withheld : {false, true}) {
            withholdPostSummary(withheld);
            auto view = openReport();
            auto* post = view->GetDlgItem<QAbstractButton>(CRepManagement::IDC_POST);
            auto* starters = view->GetDlgItem<QAbstractButton>(CRepManagement::IDC_STARTERS_LEAVERS);
            // A new form stands on Show all, where the boxes are ticked to show what will be
            // written but cannot be changed. Post is unticked when the right is withheld.
            QVERIFY(view->IsDlgButtonChecked(CRepManagement::IDC_SHOW_ALL));
            QVERIFY(!starters->isEnabled());
            QVERIFY(starters->isChecked());
            QCOMPARE(post->isChecked(), !withheld);
            QVERIFY(view->UpdateData(true));
            QCOMPARE(ReportText(*view).contains(QStringLiteral("#S#Post Summary")), !withheld);

            tick(*view, CRepManagement::IDC_SHOW_ONLY, true);
            QVERIFY(starters->isEnabled());
            QCOMPARE(post->isEnabled(), !withheld);
            view->OnClearAll();
            QVERIFY(!starters->isChecked());
            // Select all must pass over post when the right is withheld, or it would tick a box
            // that the user cannot tick by hand.
            view->OnSelectAll();
            QCOMPARE(post->isChecked(), !withheld);
            if (withheld) {
                // Ticks the disabled box from code. The section must still be missing, so the tick
                // alone may not decide whether it is written.
                view->CheckDlgButton(CRepManagement::IDC_POST, 1);
                QVERIFY(!ReportText(*view).contains(QStringLiteral("#S#Post Summary")));
            }
            // Unticked boxes under Show only do not narrow Show all.
            view->OnClearAll();
            tick(*view, CRepManagement::IDC_SHOW_ALL, true);
            QVERIFY(!starters->isEnabled());
            QVERIFY(ReportText(*view).contains(QStringLiteral("#S#Average Length of Service")));
        }
        // The last pass leaves the right withheld, while other tests on the shared company expect
        // the post summary.
        withholdPostSummary(false);
    }

    // The rows fit one rule: the day number after today's, in the month before, held to that
    // month's last day. 15 March gives 16 February; 31 March asks for day 32 and gets 28 February,
    // or 29 in 2024; 31 January gets 31 December of the year before.
    void defaultStart_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("start");
        QTest::newRow("mid month") << QDate(2026, 3, 15) << QDate(2026, 2, 16);
        QTest::newRow("end of March, leap year") << QDate(2024, 3, 31) << QDate(2024, 2, 29);
        QTest::newRow("end of March") << QDate(2026, 3, 31) << QDate(2026, 2, 28);
        QTest::newRow("end of January") << QDate(2026, 1, 31) << QDate(2025, 12, 31);
        QTest::newRow("mid January") << QDate(2026, 1, 10) << QDate(2025, 12, 11);
    }
    void defaultStart()
    {
        QFETCH(QDate, today);
        QFETCH(QDate, start);
        QCOMPARE(CRepManagement::DefaultStart(today), start);
    }

    // Opens the form directly, because openReport would overwrite the dates under test.
    // DefaultStart serves as the expectation here, as its own rule is held by the fixed dates of
    // defaultStart.
    void newForm()
    {
        auto view = f->open<CRepManagement>(QStringLiteral("Management Report"));
        const QDate today = QDate::currentDate();
        QCOMPARE(view->GetDlgItem<CMaskedEdit>(CReportView::IDC_START_DATE)->GetDisplayText(),
                 CRepManagement::DefaultStart(today).toString(QStringLiteral("dd/MM/yyyy")));
        QCOMPARE(view->GetDlgItem<CMaskedEdit>(CReportView::IDC_END_DATE)->GetDisplayText(),
                 today.toString(QStringLiteral("dd/MM/yyyy")));
        QCOMPARE(view->GetDlgItem<QComboBox>(CReportView::IDC_DEPARTMENT)->currentText(),
                 QStringLiteral("<<ALL>>"));
    }

    // Both ends count, Saturdays and Sundays do not. 1 to 9 March 2025 runs from a Saturday to a
    // Sunday with one Monday to Friday between, so 5. The year is 52 weeks and a day: 52 * 5 =
    // 260, and Wednesday 31 December makes 261, with no public holiday taken off.
    void workingDays_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<int>("days");
        QTest::newRow("one Saturday") << QDate(2025, 3, 1) << QDate(2025, 3, 1) << 0;
        QTest::newRow("one Monday") << QDate(2025, 3, 3) << QDate(2025, 3, 3) << 1;
        QTest::newRow("a weekend and a week") << QDate(2025, 3, 1) << QDate(2025, 3, 9) << 5;
        QTest::newRow("2025") << QDate(2025, 1, 1) << QDate(2025, 12, 31) << 261;
    }
    void workingDays()
    {
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(int, days);
        QCOMPARE(CRepManagement::WorkingDays(start, end), days);
    }

    // One working day is "day", not "days"; an end before the start is refused.
    void criteria()
    {
        auto view = openReport();
        period(*view, QStringLiteral("03/03/2025"), QStringLiteral("03/03/2025"));
        // With no section ticked the text ends with the criteria, so endsWith can test the working
        // days line.
        showOnly(*view, {});
        QVERIFY(view->UpdateData(true));
        QVERIFY(ReportText(*view).endsWith(QStringLiteral("#E#(1 working day)\n\n")));
        // The start is one day after the end. The refusal must show as a false answer and exactly
        // one message.
        period(*view, QStringLiteral("04/03/2025"), QStringLiteral("03/03/2025"));
        QVERIFY(!view->UpdateData(true));
        QCOMPARE(f->messages.size(), 1);
        QCOMPARE(f->messages, QStringList(QStringLiteral("Invalid date range.")));
    }

    // Average pay is in the currency's format on paper and a plain number in an export.
    void averagePayOnPaperAndExported()
    {
        auto view = openReport();
        showOnly(*view, {CRepManagement::IDC_SALARY});
        view->OnFilePrintPreview();
        CPrintPreview* preview = view->GetPrintPreview();
        QVERIFY(preview);
        // The preview may still be laying out pages when the call returns, so the test waits, up
        // to a bound, for the first page before it reads the report file.
        QTRY_VERIFY_WITH_TIMEOUT(preview->GetPageCount() > 0, TestWait::kBoundMs);
        QFile paper(view->GetReportFile().GetPath());
        QVERIFY(paper.open(QIODevice::ReadOnly));
        // FormatCurrency makes the expected amount, so the check holds whatever the currency
        // format is. The same 1900 must come out as a plain 1900.00 in the export below.
        QVERIFY(QString::fromUtf8(paper.readAll())
                    .contains(QStringLiteral("#L#Monthly|~") + CBaseView::FormatCurrency(1900, false) +
                              QStringLiteral("|\n")));
        view->ClosePrintPreview();

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("salary.txt"));
        // Answers the export dialog in place of a user: first filter, this path, OK. The path is
        // captured by copy, so the hook does not depend on a local variable.
        CExportFileDlg::SetHook([path](CExportFileDlg& dialog) {
            dialog.SetFilterIndex(1);
            dialog.SetPathName(path);
            return IDOK;
        });
        view->ExportReportFile();
        // The hook is set on the class and not on one dialog, so left in place it would answer
        // later exports with a path in a directory that is gone.
        CExportFileDlg::SetHook({});
        // Declared after dir and so closed before the directory is removed; on Windows an open
        // file could keep it from being deleted.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY2(text.contains(QStringLiteral("\"Monthly\"\t1900.00\n")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("\"<<BLANK>>\"\t12.75\n")), qPrintable(text));
        QVERIFY(f->messages.isEmpty());
    }

    // The average salary is of the pay in force on the period's end of those employed then:
    // a fixed term's row that ends later counts, a leaver's row left open does not (Gary left
    // on the last day, as the headcount has it), as a set-based read of the stored rows gives.
    void averageSalaryIsThePayInForceOnTheEnd()
    {
        // Gives an open pay row an end after the period. It is still in force on 31 December 2025
        // and must go on counting.
        f->exec(QStringLiteral("UPDATE [e-payhist] SET [dateto] = #2026-06-30 00:00:00# WHERE [empid] = 101"));
        // Runs however the test is left, also by a failed check, so the shared database gets its
        // NULL back.
        const auto restore = qScopeGuard(
            [&] { f->exec(QStringLiteral("UPDATE [e-payhist] SET [dateto] = NULL WHERE [empid] = 101")); });
        auto view = openReport();
        showOnly(*view, {CRepManagement::IDC_SALARY});
        QVERIFY(view->UpdateData(true));
        const QString text = ReportText(*view);
        // Each employed employee's newest row begun by the end, when it has not ended by then.
        const auto inForce = [&](const QString& period) {
            // Works out the average a second way, from the stored rows. The inner MAX picks the
            // newest row begun by the end, so an older row never closed does not count beside it.
            // A row that ends on 31 December still counts, but an employee who left that day does
            // not. 30 December 1899 is the zero of the OLE date type and is taken as no end, like
            // NULL.
            CTotalSet set;
            const QString sql = QStringLiteral(
                "SELECT AVG([p].[pay]) AS [Total] FROM [e-payhist] [p], [Employee] [e] WHERE [p].[empid] = "
                "[e].[empid] AND [e].[dateemploy] <= #2025-12-31 00:00:00# AND ([e].[dateleft] IS NULL OR "
                "[e].[dateleft] > #2025-12-31 00:00:00#) AND [p].[pay] > 0 AND [p].[period] = '%1' AND "
                "[p].[datefrom] = (SELECT MAX([q].[datefrom]) FROM [e-payhist] [q] WHERE [q].[empid] = "
                "[p].[empid] AND [q].[datefrom] <= #2025-12-31 00:00:00#) AND ([p].[dateto] IS NULL OR "
                "[p].[dateto] = #1899-12-30 00:00:00# OR [p].[dateto] >= #2025-12-31 00:00:00#)")
                                    .arg(period);
            // Only pay above 0 is averaged, so -1 cannot be a result: a query that fails or gives
            // no row makes the comparison fail.
            return OpenSet(sql, &set, CRecordset::forwardOnly, CRecordset::readOnly) && !set.IsEOF() ? set.m_Total
                                                                                                     : -1.0;
        };
        // The query must give the known figures before the report is held to them, so a change in
        // the stored rows fails here and not as a fault of the report.
        QCOMPARE(inForce(QStringLiteral("Annual")), 27000.0);
        QCOMPARE(inForce(QStringLiteral("Monthly")), 1900.0);
        QVERIFY2(text.contains(QStringLiteral("#L#Annual|~27000.00|\n")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("#L#Monthly|~1900.00|\n")), qPrintable(text));
        QVERIFY(f->messages.isEmpty());
    }

    // Hidden pay stays hidden on the other road out of the report, its export.
    void hiddenPayIsHiddenInTheExport()
    {
        f->app->GetUserProfile()->m_Salary = true;
        auto view = openReport();
        showOnly(*view, {CRepManagement::IDC_SALARY});
        QVERIFY(view->UpdateData(true));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("salary.txt"));
        CExportFileDlg::SetHook([path](CExportFileDlg& dialog) {
            dialog.SetFilterIndex(1);
            dialog.SetPathName(path);
            return IDOK;
        });
        view->ExportReportFile();
        CExportFileDlg::SetHook({});
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // The row keeps its label, and asterisks take the place of the amount.
        QVERIFY2(text.contains(QStringLiteral("\"Monthly\"\t")) && text.contains(QStringLiteral("********")),
                 qPrintable(text));
        // Asterisks in one row do not prove that the others are hidden, so the amounts themselves
        // are looked for: 27000 is the annual average and 12.75 that of the blank period.
        for (const char* pay : {"1766", "27000", "12.75"})
            QVERIFY2(!text.contains(QLatin1String(pay)), qPrintable(text));
        QVERIFY(f->messages.isEmpty());
    }
};

// The class with Q_OBJECT is defined in this source file, so the output of moc has to be included
// after it.
PERSONNEL_TEST(RepManagementTest)
#include "tst_RepManagement.moc"
