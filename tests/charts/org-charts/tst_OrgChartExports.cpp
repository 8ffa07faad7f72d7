/*
 * Runs both organisation-chart exports through their real forms: a test changes rows if it needs
 * to, opens the form, sets its lists and check boxes, and calls OnExport(). The fixture's hook
 * answers the save dialog with a file in a temporary folder, whose bytes are then compared along
 * with the dialogs and boxes recorded. Each test or data row makes its own fixture, so edits to
 * the company do not carry over. Rows have to be changed before the export, and list entries must
 * exist by the time they are chosen.
 */
#include "FileDialogStart.h"
#include "OrgChartFixture.h"
#include "RepOrgPlus.h"
#include "RepPostOrg.h"
#include "TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTest>

// The two organisation-chart files of the small company, each against its expected file.
class OrgChartExportsTest : public QObject
{
    Q_OBJECT

    static void choose(CFormView* view, int id, const QString& text)
    {
        auto* combo = view->GetDlgItem<QComboBox>(id);
        // findText() gives -1 for a missing entry, which clears the selection and trips the check
        // below. That check returns only from this helper: the test is marked failed but runs on.
        combo->setCurrentIndex(combo->findText(text));
        QVERIFY(combo->currentIndex() >= 0);
    }

private slots:
    void employeeExport_data()
    {
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("loc");
        QTest::addColumn<bool>("jobTitles");
        QTest::addColumn<bool>("reportsTo");
        QTest::addColumn<QString>("expected");
        QTest::newRow("everybody, both options") << "<<ALL>>" << "<<ALL>>" << true << true << "orgplus-all.txt";
        QTest::newRow("neither option") << "<<ALL>>" << "<<ALL>>" << false << false << "orgplus-plain.txt";
        // Cara heads this department although her own manager, Ann, is in D1 and so outside the
        // selection.
        QTest::newRow("one department, its manager first")
            << "D2" << "<<ALL>>" << false << true << "orgplus-d2.txt";
        // Dan is the one employee whose department is NULL, and his location is L1.
        QTest::newRow("blank department") << "<<BLANK>>" << "L1" << true << false << "orgplus-blank.txt";
    }

    void employeeExport()
    {
        QFETCH(QString, dept);
        QFETCH(QString, loc);
        QFETCH(bool, jobTitles);
        QFETCH(bool, reportsTo);
        QFETCH(QString, expected);
        OrgChartFixture fx;
        auto* view = fx.openView<CRepOrgPlus>("CRepOrgPlus", 32850);
        QVERIFY(view);
        choose(view, CRepOrgPlus::IDC_DEPARTMENT, dept);
        choose(view, CRepOrgPlus::IDC_LOCATION, loc);
        view->CheckDlgButton(CRepOrgPlus::IDC_JOB_TITLES, jobTitles);
        view->CheckDlgButton(CRepOrgPlus::IDC_REPORTS_TO, reportsTo);
        view->OnExport();
        // Compared as bytes, so line ends and quoting count too.
        QCOMPARE(fx.written(), OrgChartFixture::expected(expected));
        QCOMPARE(fx.dialogTitles, QStringList{QStringLiteral("Export Org Plus Data")});
        QCOMPARE(fx.dialogNames,
                 QStringList{QStringLiteral("Employee Organisation Chart.txt|Comma-delimited Text (*.txt)|*.txt|")});
        QCOMPARE(fx.messages, QStringList{QStringLiteral("Employee organisational chart export complete.")});
    }

    void aReportsToCycleIsCutAndReported()
    {
        OrgChartFixture fx;
        // Bob already reports to Ann, so this closes the loop 1 > 2 > 1.
        fx.exec(QStringLiteral("UPDATE [Employee] SET [ReportsTo] = 2 WHERE [empid] = 1"));
        // The shortest loop: Dan becomes his own manager.
        fx.exec(QStringLiteral("UPDATE [Employee] SET [ReportsTo] = 4 WHERE [empid] = 4"));
        auto* view = fx.openView<CRepOrgPlus>("CRepOrgPlus", 32850);
        QVERIFY(view);
        view->CheckDlgButton(CRepOrgPlus::IDC_REPORTS_TO, 1);
        view->OnExport();
        QCOMPARE(fx.written(), OrgChartFixture::expected(QStringLiteral("orgplus-cycle.txt")));
        // Both loops share one box, shown before the completion message; a loop does not stop the
        // export.
        QCOMPARE(fx.messages.size(), 2);
        QVERIFY(fx.messages[0].contains(QStringLiteral("Employees 1 > 2 > 1")));
        QVERIFY(fx.messages[0].contains(QStringLiteral("Employees 4 > 4")));
        QCOMPARE(fx.messages[1], QStringLiteral("Employee organisational chart export complete."));
    }

    void aCodeWithAQuoteSelectsItsEmployees()
    {
        OrgChartFixture fx;
        // The doubled quote is SQL for a single one, so the stored code is O'Hara. The form has to
        // double it again when it selects by department.
        fx.exec(QStringLiteral("INSERT INTO [v-dept] ([DeptCode], [DeptDesc]) VALUES ('O''Hara', 'Quoted')"));
        fx.exec(QStringLiteral("UPDATE [Employee] SET [DeptCode] = 'O''Hara' WHERE [empid] = 5"));
        auto* view = fx.openView<CRepOrgPlus>("CRepOrgPlus", 32850);
        QVERIFY(view);
        choose(view, CRepOrgPlus::IDC_DEPARTMENT, QStringLiteral("O'Hara"));
        view->OnExport();
        // With both options off the file has just the two columns, and Eve is the one employee
        // moved to this department.
        QCOMPARE(fx.written(), QByteArray("Employee ID,Name\r\n5,\"Eve White\"\r\n"));
        QCOMPARE(fx.messages, QStringList{QStringLiteral("Employee organisational chart export complete.")});
    }

    // An employee who holds two jobs today is written once, with the post of the one he
    // started first; a job held today without a post writes an empty quoted post.
    void twoJobsTodayWriteOneLine()
    {
        OrgChartFixture fx;
        // Cara is already Clerk from 2020 to 2099. This job is inserted later but starts in 2018,
        // so Driver is the post expected.
        fx.exec(QStringLiteral("INSERT INTO [e-jobs] ([empid], [datefrom], [dateto], [position]) VALUES (3, "
                               "#2018-01-01#, NULL, 'Driver')"));
        // Dan's job as Manager ended in 2020, which leaves this one without a post as his only job
        // today.
        fx.exec(QStringLiteral("INSERT INTO [e-jobs] ([empid], [datefrom], [dateto], [position]) VALUES (4, "
                               "#2021-01-01#, NULL, '')"));
        auto* view = fx.openView<CRepOrgPlus>("CRepOrgPlus", 32850);
        QVERIFY(view);
        view->CheckDlgButton(CRepOrgPlus::IDC_JOB_TITLES, 1);
        view->OnExport();
        // Dan's job without a post gives "", while Eve, who has no job, and Ian, whose job starts
        // in 2099, get nothing after the comma. Bob keeps Manager because his end date of
        // 1899-12-30 counts as no end. Fred and Gina are missing, their leaving dates being past,
        // but Ian is listed: the export goes by today and not by the fixture's report date.
        QCOMPARE(fx.written(), QByteArray("Employee ID,Name,Post\r\n1,\"Ann Smith\",\"Director\"\r\n"
                                          "2,\"Bob Jones\",\"Manager\"\r\n3,\"Cara Brown\",\"Driver\"\r\n"
                                          "4,\"Dan Green\",\"\"\r\n5,\"Eve White\",\r\n8,\"Hal Blue\",\"Mate\"\r\n"
                                          "9,\"Ian Red\",\r\n"));
        QCOMPARE(fx.messages, QStringList{QStringLiteral("Employee organisational chart export complete.")});
    }

    void aFailedQueryIsNotReportedAsComplete()
    {
        OrgChartFixture fx;
        // Dropped after the fixture has filled it; the job titles option ticked below makes the
        // export need this table.
        fx.exec(QStringLiteral("DROP TABLE [e-jobs]"));
        auto* view = fx.openView<CRepOrgPlus>("CRepOrgPlus", 32850);
        QVERIFY(view);
        view->CheckDlgButton(CRepOrgPlus::IDC_JOB_TITLES, 1);
        view->OnExport();
        // Some box must appear, but its wording is left open; only the completion message is ruled
        // out.
        QVERIFY(!fx.messages.isEmpty());
        QVERIFY(!fx.messages.contains(QStringLiteral("Employee organisational chart export complete.")));
        // What was written before the failure is not left under the name.
        QVERIFY(!QFile::exists(fx.path));
    }

    void postExport_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("names");
        QTest::addColumn<QString>("expected");
        QTest::newRow("most senior post, names") << "<<Most Senior Post>>" << true << "postorg-names.txt";
        QTest::newRow("most senior post, no names") << "<<Most Senior Post>>" << false << "postorg-plain.txt";
        // Starts below the top, at a post with a superior (Director) and one post under it
        // (Clerk).
        QTest::newRow("from the middle") << "Manager" << true << "postorg-manager.txt";
    }

    void postExport()
    {
        QFETCH(QString, start);
        QFETCH(bool, names);
        QFETCH(QString, expected);
        OrgChartFixture fx;
        auto* view = fx.openView<CRepPostOrg>("CRepPostOrg", 32911);
        QVERIFY(view);
        choose(view, CRepPostOrg::IDC_START_POST, start);
        view->CheckDlgButton(CRepPostOrg::IDC_EMPLOYEE_NAMES, names);
        view->OnExport();
        QCOMPARE(fx.written(), OrgChartFixture::expected(expected));
        QCOMPARE(fx.dialogTitles, QStringList{QStringLiteral("Export Organisation Chart Data")});
        QCOMPARE(fx.dialogNames,
                 QStringList{QStringLiteral("Post Organisation Chart.txt|Comma-delimited Text (*.txt)|*.txt|")});
        QCOMPARE(fx.messages, QStringList{QStringLiteral("Post organisational chart export complete.")});
    }

    void aPostCycleIsCutAndReported()
    {
        OrgChartFixture fx;
        // Loop A and Loop B report to each other and hang under no other post, so the export
        // reaches them only when started there. Loop's End sits under Loop B and brings a quote
        // into a post name that the export must walk through.
        for (const char* row : {"('Loop A', 'Loop B', 1, 1)", "('Loop B', 'Loop A', 1, 1)", "('Loop''s End', 'Loop B', 1, 1)"})
            fx.exec(QStringLiteral("INSERT INTO [v-position] ([keyfield], [ReportsTo], [number], [shares]) VALUES %1")
                        .arg(QLatin1String(row)));
        auto* view = fx.openView<CRepPostOrg>("CRepPostOrg", 32911);
        QVERIFY(view);
        choose(view, CRepPostOrg::IDC_START_POST, QStringLiteral("Loop A"));
        view->OnExport();
        QCOMPARE(fx.written(), OrgChartFixture::expected(QStringLiteral("postorg-cycle.txt")));
        QCOMPARE(fx.messages.size(), 2);
        // The path begins at the chosen start post and ends where that post comes round again.
        QVERIFY2(fx.messages[0].contains(QStringLiteral("Posts Loop A > Loop B > Loop A")), qPrintable(fx.messages[0]));
        QCOMPARE(fx.messages[1], QStringLiteral("Post organisational chart export complete."));
    }

    void noMostSeniorPostAsksForNoFile()
    {
        OrgChartFixture fx;
        // Director was the one post with a blank superior. Manager already reports to Director, so
        // now no post is without one.
        fx.exec(QStringLiteral("UPDATE [v-position] SET [ReportsTo] = 'Manager' WHERE [keyfield] = 'Director'"));
        auto* view = fx.openView<CRepPostOrg>("CRepPostOrg", 32911);
        QVERIFY(view);
        view->OnExport();
        // The refusal has to come before the save dialog, not after a file was chosen.
        QVERIFY(fx.dialogTitles.isEmpty());
        QCOMPARE(fx.messages,
                 QStringList{QStringLiteral("Cannot determine the most senior post.  Export cannot continue")});
    }

    // Each export's save dialog starts in the documents folder, then where the user last
    // chose a file; never in the folder the program was started in.
    void exportStartsWhereTheUserWorks()
    {
        OrgChartFixture fx;
        QStringList started;
        // Replaces the fixture's hook, so dialogTitles and dialogNames stay empty in this test.
        // The fixture's destructor clears whichever hook is set.
        SetFileDialogHook([&](const FileDialogRequest& request) {
            started << RequestedFolder(request);
            return fx.path;
        });
        // The remembered folder outlives a fixture; without this, the first export could start
        // where an earlier test saved.
        ForgetFileDialogFolder();
        auto* employees = fx.openView<CRepOrgPlus>("CRepOrgPlus", 32850);
        QVERIFY(employees);
        employees->OnExport();
        auto* posts = fx.openView<CRepPostOrg>("CRepPostOrg", 32911);
        QVERIFY(posts);
        posts->OnExport();
        // The first export's answer was fx.path, so the second form, though of another class,
        // starts in the folder holding it.
        QCOMPARE(started, (QStringList{FirstFileDialogFolder(), fx.dir.path()}));
    }
};

// The moc output is included below because the Q_OBJECT class is declared in this source and not
// in a header.
PERSONNEL_TEST(OrgChartExportsTest)
#include "tst_OrgChartExports.moc"
