/*
 * Tests the employee details report against one fixture company, which is filled once and shared
 * by all the test functions. A test sets the user's rights, opens the view through open(), ticks
 * sections, and calls UpdateData(true) before it reads the report's text. That text is compared
 * with an expected file, a list of lines or a few phrases, and one test also reads back a printed
 * PDF. Because the data is shared, cleanup() resets the user's state after each test, and tests
 * that write rows put them back through scope guards.
 */
#include "EmployeeDetailsCompany.h"
#include "HolSet.h"
#include "ProfileSet.h"
#include "RepEmployee.h"
#include "ReportCompany.h"
#include "ReportCriteria.h"
#include "ReportPages.h"
#include "TestMain.h"

#include <QLabel>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace ReportCriteria;

namespace {

// The rights a case gives the logged-in user on top of an unrestricted profile.
enum DetailsRights
{
    // Even here giveRights() names the CLERK profile, so notes of the HR category stay withheld.
    Unrestricted,
    // With this right only the title blocks are expected, whichever sections are ticked.
    TotalHidden,
    AddressHidden, // and medical read-only, which still prints
    SalaryHidden
};

} // namespace
// Lets the enum travel in a Qt Test data column. The macro must stand at global scope, outside the
// unnamed namespace, and before the first use in addColumn or QFETCH.
Q_DECLARE_METATYPE(DetailsRights)

// The employee details report: one employee from his window or a selection from the menu,
// every section or some, under the user's profile, against the expected report files (the
// same on every database), written as on 1 December 2025.
class RepEmployeeTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportCompany> f;

    // Starts from a fresh profile each time, so rights from an earlier call do not linger. It must
    // be called before open(), so that the form is set up under these rights.
    void giveRights(DetailsRights rights)
    {
        auto profile = std::make_shared<CProfileSet>();
        profile->m_Total = rights == TotalHidden ? 1 : 0;
        profile->m_Address = rights == AddressHidden ? 1 : 0;
        // The medical right has two levels in use here: 0 leaves it open and 2 makes it read-only,
        // in which case the section still prints.
        profile->m_Medical = rights == AddressHidden ? 2 : 0;
        profile->m_Salary = rights == SalaryHidden;
        // The notes of the HR category are withheld from this profile.
        profile->m_Profile = QStringLiteral("CLERK");
        f->app->SetUserProfile(profile);
    }

    // Opens the report as from an employee's window when pending is his number, or as from the
    // menu when it is 0. The number must be set before the view opens, because the form shows the
    // current employee from the start. The fixed report day keeps the output the same on whatever
    // day the tests run.
    std::unique_ptr<CRepEmployee> open(int pending)
    {
        f->app->SetPendingNumber(pending);
        auto view = f->open<CRepEmployee>(QStringLiteral("Employee Details Report"));
        view->SetReportDay(QDate(2025, 12, 1));
        return view;
    }

    // "Show only" these sections (those the profile allows).
    static void showOnly(CRepEmployee& view, const QList<int>& boxes)
    {
        // The order matters. The section boxes are disabled while "show all" is chosen, so "show
        // only" comes first; they also start ticked, so they are cleared before the wanted ones
        // are set.
        tick(view, CRepEmployee::IDC_SHOW_ONLY, true);
        tick(view, CRepEmployee::IDC_CLEAR_ALL, true);
        // A box the profile has disabled is passed over, so a case may ask for a section its user
        // is not allowed to see.
        for (int box : boxes)
            if (view.GetDlgItem(box)->isEnabled())
                tick(view, box, true);
    }

private slots:
    // Qt Test runs this once before the first test function. The rows stay for the whole class,
    // which is why a test must not leave changes behind.
    void initTestCase()
    {
        f = std::make_unique<ReportCompany>();
        AddEmployeeDetailsRows(*f);
    }
    void cleanupTestCase() { f.reset(); }
    // Runs after every test function and after each data row. Tests such as layoutOfASelection()
    // set no rights themselves and start from the state left here, and several tests require the
    // message list to be empty at the end.
    void cleanup()
    {
        f->app->SetPendingNumber(0);
        f->unrestrict();
        f->messages.clear();
    }

    // Qt Test pairs this table with reportFile() by its name and runs that function once for each
    // row. Values must be given in column order and with the column's exact type, hence the
    // spelled-out QList<int>(). The department and leavers columns count only where pending is 0.
    void reportFile_data()
    {
        QTest::addColumn<int>("pending");
        QTest::addColumn<QString>("department");
        QTest::addColumn<bool>("leavers");
        QTest::addColumn<QList<int>>("only"); // empty: show all details
        QTest::addColumn<bool>("restricted");
        QTest::addColumn<DetailsRights>("rights");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one employee, every section")
            << 1 << "<<ALL>>" << false << QList<int>() << false << Unrestricted << "details-one.rpt";
        QTest::newRow("an employee with nothing filled in")
            << 2 << "<<ALL>>" << false << QList<int>() << false << Unrestricted << "details-empty-record.rpt";
        QTest::newRow("a department, main and work only, with leavers")
            << 0 << "ADM" << true << QList<int>{CRepEmployee::IDC_MAIN, CRepEmployee::IDC_WORK} << false
            << Unrestricted << "details-adm.rpt";
        // The rights column has no effect in this row: restricted users go through restrict()
        // instead of giveRights().
        QTest::newRow("a restricted user sees his employees only")
            << 0 << "<<ALL>>" << false << QList<int>{CRepEmployee::IDC_MAIN} << true << Unrestricted
            << "details-restricted.rpt";
        QTest::newRow("all screens restricted: title blocks, whatever is ticked")
            << 0 << "ADM" << false << QList<int>{CRepEmployee::IDC_MAIN} << false << TotalHidden
            << "details-total.rpt";
        // Shares its expected file with the row above, which proves that ticking Main or showing
        // everything makes no difference under this right.
        QTest::newRow("all screens restricted under show all")
            << 0 << "ADM" << false << QList<int>() << false << TotalHidden << "details-total.rpt";
        QTest::newRow("address hidden, medical read-only")
            << 1 << "<<ALL>>" << false << QList<int>() << false << AddressHidden << "details-no-address.rpt";
        // Leavers is false, yet he is printed: the choice to include leavers belongs to a
        // selection, not to an employee opened from his window.
        QTest::newRow("a leaver from his window")
            << 4 << "<<ALL>>" << false << QList<int>() << false << Unrestricted << "details-leaver.rpt";
        QTest::newRow("pay hidden") << 1 << "<<ALL>>" << false << QList<int>{CRepEmployee::IDC_WORK} << false
                                    << SalaryHidden << "details-pay-hidden.rpt";
    }
    void reportFile()
    {
        QFETCH(int, pending);
        QFETCH(QString, department);
        QFETCH(bool, leavers);
        QFETCH(QList<int>, only);
        QFETCH(bool, restricted);
        QFETCH(DetailsRights, rights);
        QFETCH(QString, expected);
        if (restricted)
            f->restrict();
        else
            giveRights(rights);
        auto view = open(pending);
        // Opened from an employee's window, the form has the department and leavers controls
        // disabled, so they are set only for a report from the menu.
        if (pending == 0) {
            choose(*view, CReportView::IDC_DEPARTMENT, department);
            tick(*view, CRepEmployee::IDC_INCLUDE_LEAVERS, leavers);
        }
        // An empty list leaves the form on "show all", its initial state.
        if (!only.isEmpty())
            showOnly(*view, only);
        QVERIFY(view->UpdateData(true));
        COMPARE_WITH_EXPECTED(ReportText(*view), QStringLiteral("employees/details/expected/") + expected);
        // The report must also have raised no message on the way.
        QVERIFY(f->messages.isEmpty());
    }

    // A selection: the criteria under the titles above the first employee only, each later
    // employee on a new page under the titles and his own line; a section's title between
    // two empty lines above and one below.
    void layoutOfASelection()
    {
        auto view = open(0);
        choose(*view, CReportView::IDC_DEPARTMENT, QStringLiteral("ADM"));
        tick(*view, CRepEmployee::IDC_INCLUDE_LEAVERS, true);
        showOnly(*view, {CRepEmployee::IDC_MAIN});
        QVERIFY(view->UpdateData(true));
        // A "..." entry stands for lines not listed here. A #Z# line holds four cells, each ended
        // by a bar, so a line with one name and value still ends in empty cells, as in
        // #Z#Surname|Smith|||. The form feed is where employee 6 starts a new page, and the #E#
        // criteria lines are not repeated there.
        VERIFY_REPORT_LINES(ReportText(*view), {"#T#Fixture & Sons 100% Ltd",
                                                "#T#Employee Details Report",
                                                "",
                                                "#E#Department: ADM - Administration",
                                                "#E#Location: <<ALL>>",
                                                "#E#Including Leavers",
                                                "#T#Employee: 1 - Smith, John",
                                                "",
                                                "",
                                                "#S#Main",
                                                "",
                                                "#Z#Employee ID|1|Marital Status|Married|",
                                                "#Z#||Dependants|2|",
                                                "#Z#Surname|Smith|||",
                                                "...",
                                                "#Z#Sex|Male|||",
                                                "\f",
                                                "#T#Fixture & Sons 100% Ltd",
                                                "#T#Employee Details Report",
                                                "#T#Employee: 6 - Leap, Lily",
                                                "",
                                                "",
                                                "#S#Main"});
    }

    // Every section of one employee in its order, each list under its heading in the
    // column widths the section gives.
    void layoutOfEverySection()
    {
        // Needed for its profile name, not for any hidden section: under CLERK the HR note prints
        // as <<RESTRICTED>>, as the lines below expect.
        giveRights(Unrestricted);
        auto view = open(1);
        QVERIFY(view->UpdateData(true));
        // Neighbouring string literals without a comma join into one line, so a comma dropped
        // between two entries would silently merge them. Column widths show as the blanks before
        // each comma in the #C# lines. Numbers carry a tilde and two decimals where they are days
        // or money: the 2.5 days of sickness come out as ~2.50. The personal holiday year of 2020
        // is expected before the company year 2025.
        VERIFY_REPORT_LINES(
            ReportText(*view),
            {"#T#Fixture & Sons 100% Ltd",
             "#T#Employee Details Report",
             "#T#Employee: 1 - Smith, John",
             "",
             "",
             "#S#Main",
             "",
             "#Z#Employee ID|1|Marital Status|Married|",
             "...",
             "#Z#NI Number|AB123456C|Reg. no. ||",
             "#Z#Sex|Male|||",
             "",
             "",
             "#S#Address",
             "",
             "#Z#Address|1 High Street|Home Phone|0113 000001|",
             "...",
             "#S#Next of Kin",
             "",
             "#Z#Next of Kin 1 Name|Jane Smith|Next of Kin 2 Name|Tom Smith|",
             "...",
             "#S#Medical Details",
             "",
             "#Z#Doctor's Name|Dr Who|Telephone 1|0113 555555|",
             "...",
             "#C# ,",
             "...",
             "#S#Work",
             "",
             "#Z#Date Commenced|01/01/2020|Department|ADM|",
             "...",
             "#Z#Saturday||||",
             "",
             "",
             "#S#Bank",
             "",
             "#Z#Name|First Bank|Address|1 Bank St|",
             "...",
             "#S#Benefits",
             "",
             "#Z#Pension Scheme|Yes|Company Car|Yes|",
             "...",
             "#S#Benefits 2",
             "",
             "#C#Benefit                                      ,Start Date              ,"
             "End Date               ,Number            ,Annual Value             ,",
             "#L#GYM|01/01/2021||~2|~350.50|",
             "...",
             "#S#Appraisal",
             "",
             "#C#Review Date    ,Closed         ,Reviewed By    ,Next Review     ,",
             "#L#01/06/2024|Yes|MGR|01/06/2025|",
             "...",
             "#S#Absence",
             "",
             "#C#Reason                             ,Date From              ,Date To                ,"
             "Days                 ,Open  ,",
             "...",
             "#L#SICK|03/11/2025||~2.50|Yes|",
             "...",
             "#S#Car History",
             "",
             "#C#Date Issued       ,Make                   ,Model                  ,Registration          ,"
             "Returned       ,Closed           ,",
             "...",
             "#S#Disciplinary",
             "",
             "#C#Action Date          ,Action Type                                ,Appeal Date           ,"
             "Closed        ,",
             "...",
             "#S#Grievance",
             "",
             "#C#Grievance Date          ,To Be Actioned                                            ,"
             "Action Date           ,Closed        ,",
             "...",
             "#S#Job History",
             "",
             "#C#Date From   ,Date To         ,Post                            ,Pay            ,"
             "Period          ,Change Reason                                 ,Band                ,",
             "...",
             "#S#Pay History",
             "",
             "#C#Date From   ,Date To         ,Pay            ,Post                            ,"
             "Period          ,Change Reason                                 ,Grade               ,",
             "...",
             "#S#Notes",
             "",
             "#C#Date             ,Category                                                                ,",
             "#L#10/01/2024|<<RESTRICTED>>|",
             "",
             "#L#10/01/2024|GEN|",
             "...",
             "#S#Training",
             "",
             "#C#Course Code         ,Description                                                 ,"
             "Start Date    ,Duration ,Status         ,Provider                ,",
             "#L#XL1|Sheets|03/02/2025|~2.50|Cancelled|Acme|",
             "...",
             "#S#Qualifications",
             "",
             "#C#Date Passed ,Qualification                            ,"
             "Subject                                  ,Grade        ,Establishment                       ,",
             "#L#20/08/1986|GCSE|MATHS|A|Leeds High|",
             "...",
             "#S#Holidays",
             "",
             "#Z#Profile:|Start Date|Year:|1|",
             "#Z#Entitlement:|~20.00|Carried From Last Year:|~0.00|",
             "#Z#Start Date:|01/01/2020|End Date:|31/12/2020|",
             "",
             "#C#Start Date           ,End Date          ,Taken            ,",
             "No holidays taken this year.",
             "",
             "#Z#Profile:|STD|Year:|2025|",
             "#Z#Entitlement:|~25.00|Carried From Last Year:|~2.50|",
             "#Z#Start Date:|01/01/2025|End Date:|31/12/2025|",
             "...",
             "",
             "#C#Start Date           ,End Date          ,Taken            ,",
             "#L#04/08/2025|08/08/2025|~5.00|",
             "...",
             "#S#Documents",
             "",
             "#C#Description                                                      ,"
             "Type                                                    ,",
             "#L#Contract|Word.Document|"});
    }

    // A leaver's section: its two form lines, then his leaving notes under a heading of one
    // blank title.
    void layoutOfTheLeaverSection()
    {
        auto view = open(4);
        showOnly(*view, {CRepEmployee::IDC_LEAVER});
        QVERIFY(view->UpdateData(true));
        VERIFY_REPORT_LINES(ReportText(*view),
                            {"#T#Fixture & Sons 100% Ltd", "#T#Employee Details Report",
                             "#T#Employee: 4 - Leaver, Larry", "", "", "#S#Leaver", "",
                             "#Z#Left|Yes|Reason|Retired|", "#Z#Date Left|30/06/2025|Re-employed|Yes|",
                             "#C#                 ,", "#L#|^Party held\u00A6cake|", ""});
    }

    // A year's holidays are those the database's own statement finds for it: year names that
    // differ only in a letter's case are one year where the engine compares them equal, and
    // two where it does not (SQLite folds A to Z only; PostgreSQL every letter).
    void holidaysOfAYearAsTheDatabaseMatchesIt()
    {
        const QString year = QString::fromUtf8("Année");
        // Registered before the first insert, so the rows go even when a failed check returns
        // early from the test. Employee 2 has no other holiday rows, so deleting by his number is
        // enough.
        const auto cleanUp = qScopeGuard([this] {
            f->exec(QStringLiteral("DELETE FROM [e-hols] WHERE [empid] = 2"));
            f->exec(QStringLiteral("DELETE FROM [e-holyear] WHERE [empid] = 2"));
        });
        f->exec(QStringLiteral("INSERT INTO [e-holyear] ([empid], [YearNo], [Entitlement], [PrevYear], [Profile]) "
                               "VALUES (2, %1, 20, 0, 'STD')")
                    .arg(ReportCompany::quoted(year)));
        int day = 1;
        // Each spelling gets its own day in March 2025, so a date tells which row was found: 01/03
        // is the exact spelling, 02/03 the one with a small a. The 0 before %2 gives two-digit
        // days only up to nine spellings.
        for (const char* written : {"Année", "année", "ANNÉE", "ANNÉE"})
            f->exec(QStringLiteral("INSERT INTO [e-hols] ([empid], [Profile], [YearNo], [StartDate], [EndDate], "
                                   "[Taken]) VALUES (2, 'STD', %1, #2025-03-0%2#, #2025-03-0%2#, 1)")
                        .arg(ReportCompany::quoted(QString::fromUtf8(written)))
                        .arg(day++));
        QStringList found;
        CHolSet statement;
        // The database does the comparing here, not the test, so the expected dates follow the
        // rules of whichever engine is in use.
        QVERIFY(OpenSet(QStringLiteral("[e-hols] WHERE [e-hols].[empid] = 2 AND [e-hols].[Profile] = 'STD' AND "
                                       "[e-hols].[YearNo] = %1 ORDER BY [e-hols].[StartDate]")
                            .arg(ReportCompany::quoted(year)),
                        &statement, CRecordset::forwardOnly, CRecordset::readOnly));
        // Cuts the date part from the stored text and turns it into the form the report prints:
        // 2025-03-02 becomes 02/03/2025.
        for (; !statement.IsEOF(); statement.MoveNext())
            found << QDate::fromString(statement.m_StartDate.left(10), Qt::ISODate).toString(QStringLiteral("dd/MM/yyyy"));
        statement.Close();
        // "année" differs from the year in A alone: every engine finds it.
        QVERIFY2(found.size() >= 2, qPrintable(found.join(QLatin1Char(' '))));

        auto view = open(2);
        showOnly(*view, {CRepEmployee::IDC_HOLIDAYS});
        QVERIFY(view->UpdateData(true));
        QStringList printed;
        // Only the holidays section is shown, so every #L# line is a holiday. Dropping the
        // three-character tag and taking the first cell leaves the start date:
        // #L#04/08/2025|08/08/2025|~5.00| would give 04/08/2025.
        for (const QString& line : ReportText(*view).split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("#L#")))
                printed << line.mid(3).section(QLatin1Char('|'), 0, 0);
        // Compares order as well as content, which is why the statement above sorts by start date.
        QCOMPARE(printed, found);
    }

    // An employee deleted since his window opened the report: nothing at all is written.
    void pendingEmployeeGone()
    {
        auto view = open(999);
        // A missing employee is not an error: the call still succeeds and the text is simply
        // empty.
        QVERIFY(view->UpdateData(true));
        QCOMPARE(ReportText(*view), QString());
    }

    // E-mail addresses longer than their fifth of the page, one with blanks in a long address
    // line: each goes on under itself over lines of its own, the other cells empty there, and
    // is drawn whole, none cut at the page's edge; an export keeps each in one cell.
    void longValuesGoOnUnderThemselves()
    {
        // The two e-mail addresses contain no blank, so they can only be broken inside the word,
        // while the street can be broken at its blanks. The PDF check below treats the two kinds
        // differently for that reason.
        const QString home =
            QStringLiteral("christopher.montgomery-fitzwilliam@household-mail.example.co.uk");
        const QString work =
            QStringLiteral("christopher.montgomery-fitzwilliam@fixture-and-sons-holdings.example.com");
        const QString street =
            QStringLiteral("The Old Rectory Cottage, Upper Long Meadow Lane, Little Wittering");
        f->exec(
            QStringLiteral("UPDATE [Employee] SET [homeemail] = %1, [coemail] = %2, [homeadd1] = %3 WHERE "
                           "[empid] = 1")
                .arg(ReportCompany::quoted(home), ReportCompany::quoted(work),
                     ReportCompany::quoted(street)));
        // Puts back the values written by AddEmployeeListRows() and AddEmployeeDetailsRows(), even
        // after a failed check. They are repeated here by hand, so a change to those fixture
        // values must be made here too.
        const auto undo = qScopeGuard([&] {
            f->exec(
                QStringLiteral("UPDATE [Employee] SET [homeemail] = 'john@home', [coemail] = 'john@work', "
                               "[homeadd1] = '1 High Street' WHERE [empid] = 1"));
        });
        auto view = open(1);
        showOnly(*view, {CRepEmployee::IDC_ADDRESS, CRepEmployee::IDC_WORK});
        QVERIFY(view->UpdateData(true));
        COMPARE_WITH_EXPECTED(ReportText(*view),
                              QStringLiteral("employees/details/expected/details-long-values.rpt"));
        // The directory and the PDF in it are deleted when the test function ends.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("long-values.pdf"));
        PrintToPdf(*view, pdf);
        QString drawn;
        QString words;
        for (int page = 1; page <= ReportPages::pageCount(pdf); ++page) {
            VERIFY_PDF_PAGES(pdf);
            // The words are gathered in two ways: run together in drawn, so that an address split
            // over several lines becomes whole again, and with a blank after each in words, so
            // that text split at its blanks reads as written.
            for (const ReportPages::Word& word : ReportPages::words(pdf, page)) {
                drawn += word.text;
                words += word.text + QLatin1Char(' ');
            }
        }
        for (const QString& value : {home, work})
            QVERIFY2(drawn.contains(value),
                     qPrintable(value + QStringLiteral(" not drawn whole in: ") + words));
        // The street is looked for in words, because drawn has lost the blanks between its parts.
        QVERIFY2(words.contains(street),
                 qPrintable(street + QStringLiteral(" not drawn whole in: ") + words));
        QVERIFY(f->messages.isEmpty());
    }

    // Notes of a withheld category show neither category nor details; the others in full.
    void restrictedNotes_data()
    {
        // The fixture withholds HR from CLERK only; NONE has no row in v-notesprofile, so nothing
        // is held back from it.
        QTest::addColumn<QString>("profile");
        QTest::addColumn<bool>("withheld");
        QTest::newRow("a profile without restrictions") << "NONE" << false;
        QTest::newRow("a profile that may not read HR notes") << "CLERK" << true;
    }
    void restrictedNotes()
    {
        QFETCH(QString, profile);
        QFETCH(bool, withheld);
        // Only the profile name is set, leaving the other rights at their defaults, so a
        // difference between the two rows can come from the note categories alone.
        auto rights = std::make_shared<CProfileSet>();
        rights->m_Profile = profile;
        f->app->SetUserProfile(rights);
        auto view = open(1);
        showOnly(*view, {CRepEmployee::IDC_NOTES});
        QVERIFY(view->UpdateData(true));
        const QString text = ReportText(*view);
        // The two line ends matter: a withheld note's line is followed directly by an empty line,
        // with no details between. Each of these two checks must hold in one row and fail in the
        // other.
        QCOMPARE(text.contains(QStringLiteral("#L#10/01/2024|<<RESTRICTED>>|\n\n")), withheld);
        QCOMPARE(text.contains(QStringLiteral("Salary talk")), !withheld);
        // The GEN note has the same date and must show its category under both profiles.
        QVERIFY(text.contains(QStringLiteral("#L#10/01/2024|GEN|\n")));
    }

    void formFromTheMenu()
    {
        auto view = open(0);
        // With no pending employee there is nobody to offer as the current one, so the form falls
        // back to a selection by criteria.
        QVERIFY(!view->GetDlgItem(CRepEmployee::IDC_CURRENT_EMPLOYEE)->isEnabled());
        QCOMPARE(view->GetDlgItem<QLabel>(CRepEmployee::IDC_CURRENT_LABEL)->text(), QStringLiteral("None"));
        QVERIFY(view->IsDlgButtonChecked(CRepEmployee::IDC_BY));
        QVERIFY(view->GetDlgItem(CReportView::IDC_DEPARTMENT)->isEnabled());
        QVERIFY(view->IsDlgButtonChecked(CRepEmployee::IDC_SHOW_ALL));
        // Under "show all" the section boxes are ticked but cannot be changed. showOnly() depends
        // on this when it switches the mode before it touches them.
        QVERIFY(!view->GetDlgItem(CRepEmployee::IDC_MAIN)->isEnabled());
        QVERIFY(view->IsDlgButtonChecked(CRepEmployee::IDC_MAIN));
    }

    void formFromAnEmployeeWindow()
    {
        giveRights(AddressHidden);
        auto view = open(2);
        QVERIFY(view->IsDlgButtonChecked(CRepEmployee::IDC_CURRENT_EMPLOYEE));
        QCOMPARE(view->GetDlgItem<QLabel>(CRepEmployee::IDC_CURRENT_LABEL)->text(),
                 QStringLiteral("2 - O'Brien, Siobhan"));
        // The selection controls are disabled while the current employee is chosen, and come back
        // once the choice moves to a selection below.
        QVERIFY(!view->GetDlgItem(CReportView::IDC_DEPARTMENT)->isEnabled());
        QVERIFY(!view->GetDlgItem(CRepEmployee::IDC_INCLUDE_LEAVERS)->isEnabled());
        tick(*view, CRepEmployee::IDC_BY, true);
        QVERIFY(view->GetDlgItem(CReportView::IDC_DEPARTMENT)->isEnabled());
        // A section the profile hides stays cleared and disabled under show only.
        QVERIFY(!view->IsDlgButtonChecked(CRepEmployee::IDC_ADDRESS));
        // Switching the mode enables the boxes the profile allows, Main among them, but must not
        // open up the hidden address section.
        tick(*view, CRepEmployee::IDC_SHOW_ONLY, true);
        QVERIFY(!view->GetDlgItem(CRepEmployee::IDC_ADDRESS)->isEnabled());
        QVERIFY(view->GetDlgItem(CRepEmployee::IDC_MAIN)->isEnabled());
        tick(*view, CRepEmployee::IDC_CLEAR_ALL, true);
        QVERIFY(!view->IsDlgButtonChecked(CRepEmployee::IDC_MAIN));
        // "Select all" means all the allowed sections: Main is ticked again while Address stays
        // cleared.
        tick(*view, CRepEmployee::IDC_SELECT_ALL, true);
        QVERIFY(view->IsDlgButtonChecked(CRepEmployee::IDC_MAIN));
        QVERIFY(!view->IsDlgButtonChecked(CRepEmployee::IDC_ADDRESS));
    }
};

// The .moc include that follows is needed because a class with Q_OBJECT is defined in a .cpp file;
// without it the class's meta-object code would be missing at link time.
PERSONNEL_TEST(RepEmployeeTest)
#include "tst_RepEmployee.moc"
