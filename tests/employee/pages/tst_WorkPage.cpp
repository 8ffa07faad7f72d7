/*
 * Exercises the Work page of the employee window, and the job and pay histories that depend on it,
 * against a test database. init gives the employee under test a known start, 400 days ago, and one
 * open job and pay row from that day; the cases' dates are chosen around it. A case opens the
 * page, edits its controls, calls SaveRecord and then compares the messages, the focus and the
 * stored rows. Several tests change rows between the page's loading and its save, to show what the
 * save reads afresh. Others put such a change into a dialog or a question while it is open.
 */
#include "WorkPagesFixture.h"

#include "EmpPage12.h"
#include "EmpPage22.h"
#include "EmpPageTable.h"
#include "MaskedEdit.h"
#include "HistoryRecordDlg.h"
#include "PayHistoryDlg.h"
#include "SaveUnderWay.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <functional>
#include <optional>

namespace {

// The employee whose page is edited. The second one serves as his manager and as the one who does
// not have the tested department; both must exist in the fixture's data.
constexpr long kWorkEmployee = 2;
constexpr long kWorkOther = 3;

} // namespace

// The Work page of an existing employee: its save checks in their order, the fixed-term end
// date carried into the newest job and pay rows inside the save, the manager's tool tip,
// the length of service, and what the user's rights hide or lock.
class WorkPageTest : public QObject, public WorkPagesFixture
{
    Q_OBJECT

    QString dept, dept2, loc, loc2;
    // 400 days before the run, set anew by init. It is also the first day of the employee's only
    // job and pay row, so it marks the earliest fixed-term end that passes.
    QDate started;

    // The employee as the cases start from: started 400 days ago, no fixed term, nobody as
    // manager, level 0, a job and pay row of his own start, open.
    void prepare(long empid)
    {
        // The three texts go into one arg call and the id into a second, which fills the one place
        // left, %4.
        exec(QStringLiteral("UPDATE [Employee] SET [dateemploy] = %1, [FixedTermEndDate] = NULL, [ReportsTo] = 0, "
                            "[SecLevel] = 0, [left] = FALSE, [dateleft] = NULL, [DeptCode] = '%2', [LocCode] = '%3', "
                            "[holdays] = 20 WHERE [empid] = %4")
                 .arg(sql(started), dept, loc)
                 .arg(empid));
        // Only clears the histories. The first job and pay rows are added by init, and only for
        // the employee under test; the other one stays without any.
        exec(QStringLiteral("DELETE FROM [e-jobs] WHERE [empid] = %1").arg(empid));
        exec(QStringLiteral("DELETE FROM [e-payhist] WHERE [empid] = %1").arg(empid));
    }
    // Left out, the end is an invalid date and is stored as NULL, which makes the row an open one.
    void addJob(long empid, const QDate& from, const QDate& to = {})
    {
        exec(QStringLiteral("INSERT INTO [e-jobs] ([empid], [datefrom], [dateto], [position]) VALUES (%1, %2, %3, 'P')")
                 .arg(empid)
                 .arg(sql(from), to.isValid() ? sql(to) : QStringLiteral("NULL")));
    }
    // Pay and period are fixed, as the tests using this row look only at its dates.
    void addPay(long empid, const QDate& from, const QDate& to = {})
    {
        exec(QStringLiteral("INSERT INTO [e-payhist] ([empid], [datefrom], [dateto], [pay], [period]) "
                            "VALUES (%1, %2, %3, 1000, 'Monthly')")
                 .arg(empid)
                 .arg(sql(from), to.isValid() ? sql(to) : QStringLiteral("NULL")));
    }
    // Null when either the window or the page does not come up; the view is passed out in both
    // cases.
    CEmpPage4* openWork(long empid, CEmpView** viewOut = nullptr)
    {
        CEmpView* view = open(empid);
        if (viewOut)
            *viewOut = view;
        return view ? show<CEmpPage4>(view, EmpPage::Work) : nullptr;
    }
    // Goes through a click so that the page reacts as it does to the user, and leaves a box alone
    // that already stands as wanted, since a click would turn it over.
    static void setFixedTerm(CEmpPage4* page, bool on)
    {
        auto* box = page->GetDlgItem<QAbstractButton>(CEmpPage4::IDC_FIXED_TERM);
        if (box->isChecked() != on)
            box->click();
    }
    // A masked field is a QLineEdit as well, so it has to be asked for first; otherwise setText
    // would bypass its SetData. Other fields give null there and take the text directly.
    static void type(CEmpPage4* page, int id, const QString& value)
    {
        if (auto* masked = page->GetDlgItem<CMaskedEdit>(id))
            masked->SetData(value);
        else
            page->GetDlgItem<QLineEdit>(id)->setText(value);
    }

private slots:
    void init()
    {
        setUp();
        // The lowest and highest codes in use give two different values without naming any. If
        // only one were in use, both would be the same and the check below stops the test.
        dept = text(QStringLiteral("SELECT MIN([DeptCode]) FROM [v-dept] WHERE [InUse] = TRUE"));
        dept2 = text(QStringLiteral("SELECT MAX([DeptCode]) FROM [v-dept] WHERE [InUse] = TRUE"));
        loc = text(QStringLiteral("SELECT MIN([LocCode]) FROM [v-loc] WHERE [InUse] = TRUE"));
        loc2 = text(QStringLiteral("SELECT MAX([LocCode]) FROM [v-loc] WHERE [InUse] = TRUE"));
        // The access tests need a second department and location to be refused; with equal codes
        // their refusals could not happen.
        QVERIFY(dept != dept2 && loc != loc2);
        started = QDate::currentDate().addDays(-400);
        prepare(kWorkEmployee);
        prepare(kWorkOther);
        // One open row each from the day he started: the newest rows that the fixed-term checks
        // compare with and the save ends.
        addJob(kWorkEmployee, started);
        addPay(kWorkEmployee, started);
    }
    void cleanup() { tearDown(); }

    // Each save check refuses with its message and focus, in order: with two faults the
    // earlier check's is the one shown, the page keeps what was typed and nothing is saved.
    void saveChecksInOrder_data()
    {
        using Edit = std::function<void(WorkPageTest&, CEmpPage4*)>;
        // Runs after the page has been opened. What it changes in the database or the profile is
        // therefore unknown to the page as loaded and can be noticed only by the save.
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("focus");
        QTest::addColumn<int>("typedField"); // a field whose text must stay as typed
        const QDate today = QDate::currentDate();

        QTest::newRow("holiday days out of range")
            << Edit([](WorkPageTest&, CEmpPage4* p) { type(p, CEmpPage4::IDC_HOLIDAYS, "367"); })
            << "Please enter a number between 0 and 366." << int(CEmpPage4::IDC_HOLIDAYS)
            << int(CEmpPage4::IDC_HOLIDAYS);
        // Both fields are wrong, 25.555 by its decimals and 1000 by its size. The level's message
        // shows that the range checks come before the check of the decimals.
        QTest::newRow("security level above 999 before holiday decimals")
            << Edit([](WorkPageTest&, CEmpPage4* p) {
                   type(p, CEmpPage4::IDC_HOLIDAYS, "25.555");
                   type(p, CEmpPage4::IDC_SEC_LEVEL, "1000");
               })
            << "Please enter an integer between 0 and 999." << int(CEmpPage4::IDC_SEC_LEVEL)
            << int(CEmpPage4::IDC_HOLIDAYS);
        // E-mail is not touched by this case; it is named only because every case needs a field
        // whose text must survive the refusal.
        QTest::newRow("fixed term without an end date")
            << Edit([](WorkPageTest&, CEmpPage4* p) { setFixedTerm(p, true); }) << "Invalid date."
            << int(CEmpPage4::IDC_END_DATE) << int(CEmpPage4::IDC_EMAIL);
        QTest::newRow("start date empty")
            << Edit([](WorkPageTest&, CEmpPage4* p) { type(p, CEmpPage4::IDC_DATE_EMPLOYED, ""); }) << "Invalid date."
            << int(CEmpPage4::IDC_DATE_EMPLOYED) << int(CEmpPage4::IDC_EMAIL);
        QTest::newRow("start date past the employment dates' range")
            << Edit([](WorkPageTest&, CEmpPage4* p) { type(p, CEmpPage4::IDC_DATE_EMPLOYED, "01/01/9999"); })
            << "Date Commenced must be between 01/01/1900 and 31/12/2099." << int(CEmpPage4::IDC_DATE_EMPLOYED)
            << int(CEmpPage4::IDC_DATE_EMPLOYED);
        QTest::newRow("start date before the employment dates' range")
            << Edit([](WorkPageTest&, CEmpPage4* p) { type(p, CEmpPage4::IDC_DATE_EMPLOYED, "31/12/1899"); })
            << "Date Commenced must be between 01/01/1900 and 31/12/2099." << int(CEmpPage4::IDC_DATE_EMPLOYED)
            << int(CEmpPage4::IDC_DATE_EMPLOYED);
        // The end date lies 500 days back, before the job that began 400 days ago, and would be
        // refused too. The holidays' message shows which check comes first.
        QTest::newRow("holiday days with three decimals before the job check")
            << Edit([today](WorkPageTest&, CEmpPage4* p) {
                   type(p, CEmpPage4::IDC_HOLIDAYS, "25.555");
                   setFixedTerm(p, true);
                   type(p, CEmpPage4::IDC_END_DATE, shown(today.addDays(-500)));
               })
            << "Invalid number of holidays." << int(CEmpPage4::IDC_HOLIDAYS) << int(CEmpPage4::IDC_END_DATE);
        // 401 days ago is one day before the newest job starts, the nearest date that is refused;
        // the start day itself passes in savePasses.
        QTest::newRow("end date before the newest job")
            << Edit([today](WorkPageTest&, CEmpPage4* p) {
                   setFixedTerm(p, true);
                   type(p, CEmpPage4::IDC_END_DATE, shown(today.addDays(-401)));
               })
            << "Fixed term end date must be after the start of current job record." << int(CEmpPage4::IDC_END_DATE)
            << int(CEmpPage4::IDC_END_DATE);
        // The pay row is added while the page is open, so the save has to read the newest pay
        // itself. An end 11 days ago lies after the job's start 400 days ago but before this row's
        // start 10 days ago, so only the pay check can refuse.
        QTest::newRow("end date before the newest pay")
            << Edit([today](WorkPageTest& t, CEmpPage4* p) {
                   t.addPay(kWorkEmployee, today.addDays(-10));
                   setFixedTerm(p, true);
                   type(p, CEmpPage4::IDC_END_DATE, shown(today.addDays(-11)));
               })
            << "Fixed term end date must be after the start of current pay record." << int(CEmpPage4::IDC_END_DATE)
            << int(CEmpPage4::IDC_END_DATE);
        // A question answered No counts as a refusal like any other: the focus goes to the field
        // and nothing is stored.
        QTest::newRow("start date 31 days ago, not confirmed")
            << Edit([today](WorkPageTest& t, CEmpPage4* p) {
                   t.answers[QStringLiteral("Date Commenced")] = IDNO;
                   type(p, CEmpPage4::IDC_DATE_EMPLOYED, shown(today.addDays(-31)));
               })
            << "Date Commenced is 30 days or more from current date.  Do you wish to continue?"
            << int(CEmpPage4::IDC_DATE_EMPLOYED) << int(CEmpPage4::IDC_DATE_EMPLOYED);
        // He also reports to himself, which is refused further on; the level's message must come
        // first. The user's level is raised only after the page has loaded, so the check has to
        // use the profile as it is at the save.
        QTest::newRow("security level below the user's")
            << Edit([](WorkPageTest& t, CEmpPage4* p) {
                   t.profile().m_nSecLevel = 5;
                   type(p, CEmpPage4::IDC_SEC_LEVEL, "4");
                   type(p, CEmpPage4::IDC_REPORTS_TO, QString::number(kWorkEmployee));
               })
            << "Security level must be greater than or equal to your own security level of 5."
            << int(CEmpPage4::IDC_SEC_LEVEL) << int(CEmpPage4::IDC_REPORTS_TO);
        // The only access row left covers every department in the first location, and the second
        // location is chosen. The manager is wrong as well, so this check is shown to come before
        // the manager's. The focus goes to the department although the location is what was
        // changed.
        QTest::newRow("department and location outside the user's access")
            << Edit([](WorkPageTest& t, CEmpPage4* p) {
                   t.exec(QStringLiteral("DELETE FROM [v-deptlocover]"));
                   t.exec(QStringLiteral("INSERT INTO [v-deptlocover] ([Initials], [DeptCode], [LocCode]) "
                                         "VALUES ('TU', '<<ALL>>', '%1')")
                              .arg(t.loc));
                   auto* locs = p->GetDlgItem<QComboBox>(CEmpPage4::IDC_LOC);
                   locs->setCurrentIndex(locs->findText(t.loc2));
                   type(p, CEmpPage4::IDC_REPORTS_TO, QString::number(kWorkEmployee));
               })
            << "You do not have access to this department/location combination." << int(CEmpPage4::IDC_DEPT)
            << int(CEmpPage4::IDC_REPORTS_TO);
        QTest::newRow("reports to himself")
            << Edit([](WorkPageTest&, CEmpPage4* p) {
                   type(p, CEmpPage4::IDC_REPORTS_TO, QString::number(kWorkEmployee));
               })
            << "Invalid employee ID. Employee cannot report to themselves. Enter 0 or a valid employee ID."
            << int(CEmpPage4::IDC_REPORTS_TO) << int(CEmpPage4::IDC_REPORTS_TO);
        // This relies on the fixture having no employee 9999.
        QTest::newRow("reports to nobody")
            << Edit([](WorkPageTest&, CEmpPage4* p) { type(p, CEmpPage4::IDC_REPORTS_TO, "9999"); })
            << "Invalid employee ID. Employee ID does not exist. Enter 0 or a valid employee ID."
            << int(CEmpPage4::IDC_REPORTS_TO) << int(CEmpPage4::IDC_REPORTS_TO);
        // He becomes a leaver after the page was opened, so the question depends on the manager's
        // row as it is at the save.
        QTest::newRow("reports to a leaver, not confirmed")
            << Edit([](WorkPageTest& t, CEmpPage4* p) {
                   t.exec(QStringLiteral("UPDATE [Employee] SET [left] = TRUE WHERE [empid] = %1").arg(kWorkOther));
                   t.answers[QStringLiteral("The Reports To")] = IDNO;
                   type(p, CEmpPage4::IDC_REPORTS_TO, QString::number(kWorkOther));
               })
            << "The Reports To field for this employee refers to a leaver.  Continue anyway?"
            << int(CEmpPage4::IDC_REPORTS_TO) << int(CEmpPage4::IDC_REPORTS_TO);
        // Start 10 days ago and end 20 days ago: both are recent enough to raise no question, and
        // the end lies after the job's and the pay's start. Only their order is wrong, and the
        // focus goes to the start, not to the end.
        QTest::newRow("start after the fixed-term end")
            << Edit([today](WorkPageTest&, CEmpPage4* p) {
                   type(p, CEmpPage4::IDC_DATE_EMPLOYED, shown(today.addDays(-10)));
                   setFixedTerm(p, true);
                   type(p, CEmpPage4::IDC_END_DATE, shown(today.addDays(-20)));
               })
            << "The employee start date must be before the Fixed Term Employment end date."
            << int(CEmpPage4::IDC_DATE_EMPLOYED) << int(CEmpPage4::IDC_END_DATE);
    }
    void saveChecksInOrder()
    {
        QFETCH(std::function<void(WorkPageTest&, CEmpPage4*)>, edit);
        QFETCH(QString, message);
        QFETCH(int, focus);
        QFETCH(int, typedField);
        CEmpView* view = nullptr;
        CEmpPage4* work = openWork(kWorkEmployee, &view);
        QVERIFY(work);
        edit(*this, work);
        // Read back from the control and not taken from the edit, because a masked field may show
        // a text in a form of its own.
        const QString typed = work->GetDlgItemText(typedField);
        messages.clear();
        QVERIFY(!view->SaveRecord(true));
        // The refusal must be the last text shown and must come once. With an empty list value(-1)
        // gives an empty string, so a silent refusal fails here too.
        QCOMPARE(messages.value(messages.size() - 1), message);
        QCOMPARE(messages.count(message), 1);
        QCOMPARE(QApplication::focusWidget(), work->GetDlgItem(focus));
        QCOMPARE(work->GetDlgItemText(typedField), typed);
        // The cases that type a new start date would show here if a refused save had written it.
        QCOMPARE(day(QStringLiteral("SELECT [dateemploy] FROM [Employee] WHERE [empid] = %1").arg(kWorkEmployee)),
                 started.toString(Qt::ISODate));
        // The window must survive the refusal, or the user would lose what he typed.
        QVERIFY(FindOpenEmployeeDoc(kWorkEmployee));
    }

    // What passes: the edges of the checks, and the questions answered Yes.
    void savePasses_data()
    {
        using Edit = std::function<void(WorkPageTest&, CEmpPage4*)>;
        QTest::addColumn<Edit>("edit");
        // The exact texts shown during the save, in order; an empty list means that it must run
        // without a word.
        QTest::addColumn<QStringList>("asked");
        const QDate today = QDate::currentDate();
        QTest::newRow("holiday days with two decimals")
            << Edit([](WorkPageTest&, CEmpPage4* p) { type(p, CEmpPage4::IDC_HOLIDAYS, "25.5"); }) << QStringList();
        // One day inside the 30 days, and in the future: the distance is measured both ways from
        // today.
        QTest::newRow("start date 29 days ahead")
            << Edit([today](WorkPageTest&, CEmpPage4* p) {
                   type(p, CEmpPage4::IDC_DATE_EMPLOYED, shown(today.addDays(29)));
               })
            << QStringList();
        QTest::newRow("start date 31 days ago, confirmed")
            << Edit([today](WorkPageTest&, CEmpPage4* p) {
                   type(p, CEmpPage4::IDC_DATE_EMPLOYED, shown(today.addDays(-31)));
               })
            << QStringList{"Date Commenced is 30 days or more from current date.  Do you wish to continue?"};
        // Both end days of the range belong to it. Being far from today, they still raise the
        // 30-day question, which is answered Yes here.
        QTest::newRow("start date on the employment dates' first day, confirmed")
            << Edit([](WorkPageTest&, CEmpPage4* p) { type(p, CEmpPage4::IDC_DATE_EMPLOYED, "01/01/1900"); })
            << QStringList{"Date Commenced is 30 days or more from current date.  Do you wish to continue?"};
        QTest::newRow("start date on the employment dates' last day, confirmed")
            << Edit([](WorkPageTest&, CEmpPage4* p) { type(p, CEmpPage4::IDC_DATE_EMPLOYED, "31/12/2099"); })
            << QStringList{"Date Commenced is 30 days or more from current date.  Do you wish to continue?"};
        // The start day of the newest job and pay rows is still allowed, so a row may end on the
        // day it began.
        QTest::newRow("end date on the newest job's first day")
            << Edit([](WorkPageTest& t, CEmpPage4* p) {
                   setFixedTerm(p, true);
                   type(p, CEmpPage4::IDC_END_DATE, shown(t.started));
               })
            << QStringList();
        QTest::newRow("reports to a leaver, confirmed")
            << Edit([](WorkPageTest& t, CEmpPage4* p) {
                   t.exec(QStringLiteral("UPDATE [Employee] SET [left] = TRUE WHERE [empid] = %1").arg(kWorkOther));
                   type(p, CEmpPage4::IDC_REPORTS_TO, QString::number(kWorkOther));
               })
            << QStringList{"The Reports To field for this employee refers to a leaver.  Continue anyway?"};
        // The test stores this manager before opening the page and the edit then makes him a
        // leaver. The question belongs to a manager the user has typed, so an untouched field must
        // stay silent.
        QTest::newRow("a leaver as manager loaded, not typed, is not asked about")
            << Edit([](WorkPageTest& t, CEmpPage4*) {
                   t.exec(QStringLiteral("UPDATE [Employee] SET [left] = TRUE WHERE [empid] = %1").arg(kWorkOther));
               })
            << QStringList();
        // Equal levels pass; the refusing case uses 4 against the same 5.
        QTest::newRow("user of level 5 gives level 5")
            << Edit([](WorkPageTest& t, CEmpPage4* p) {
                   t.profile().m_nSecLevel = 5;
                   type(p, CEmpPage4::IDC_SEC_LEVEL, "5");
               })
            << QStringList();
    }
    void savePasses()
    {
        QFETCH(std::function<void(WorkPageTest&, CEmpPage4*)>, edit);
        QFETCH(QStringList, asked);
        // This manager must be in the row before the window opens, which is too early for the
        // case's edit. The case is recognised by the start of its name, so renaming it would
        // quietly drop this step.
        if (QByteArray(QTest::currentDataTag()).startsWith("a leaver as manager"))
            exec(QStringLiteral("UPDATE [Employee] SET [ReportsTo] = %1 WHERE [empid] = %2").arg(kWorkOther).arg(kWorkEmployee));
        CEmpView* view = nullptr;
        CEmpPage4* work = openWork(kWorkEmployee, &view);
        QVERIFY(work);
        edit(*this, work);
        messages.clear();
        const bool saved = view->SaveRecord(true);
        // Compared before the result, so that a refused save fails with the message that explains
        // it.
        QCOMPARE(messages, asked);
        QVERIFY(saved);
    }

    // A user's access rows decide which department and location he may give (the employee
    // starts in a pair the rows cover, or the window would not show him in full).
    void departmentLocationAccess_data()
    {
        QTest::addColumn<QString>("rowDept"); // "D1"/"D2"/"L1"/"L2" stand for the codes of the test
        QTest::addColumn<QString>("rowLoc");
        QTest::addColumn<QString>("storedDept");
        QTest::addColumn<QString>("wantedDept");
        QTest::addColumn<QString>("wantedLoc");
        QTest::addColumn<bool>("accepted");
        // The stored department is D1 and the wanted one D2; the row's department matches any
        // code, so only the location has to agree.
        QTest::newRow("any department in its location") << "<<ALL>>" << "L1" << "D1" << "D2" << "L1" << true;
        QTest::newRow("another location") << "<<ALL>>" << "L1" << "D1" << "D1" << "L2" << false;
        QTest::newRow("any location of its department") << "D1" << "<<ALL>>" << "D1" << "D1" << "L2" << true;
        QTest::newRow("another department") << "D1" << "<<ALL>>" << "D1" << "D2" << "L2" << false;
        QTest::newRow("exact pair") << "D1" << "L1" << "D1" << "D1" << "L1" << true;
        // The blank marker matches an employee without a department and nothing else: the next
        // case gives him D1 under the same row and is refused.
        QTest::newRow("blank department") << "<<BLANK>>" << "L1" << "" << "" << "L1" << true;
        QTest::newRow("blank department, a department given") << "<<BLANK>>" << "L1" << "" << "D1" << "L1" << false;
    }
    void departmentLocationAccess()
    {
        QFETCH(QString, rowDept);
        QFETCH(QString, rowLoc);
        QFETCH(QString, storedDept);
        QFETCH(QString, wantedDept);
        QFETCH(QString, wantedLoc);
        QFETCH(bool, accepted);
        // Only the four short names are replaced. The markers in double angle brackets and the
        // empty department pass through as they are.
        const auto code = [this](const QString& name) {
            return name == "D1" ? dept : name == "D2" ? dept2 : name == "L1" ? loc : name == "L2" ? loc2 : name;
        };
        // All old access rows go first, so the one inserted next decides alone.
        exec(QStringLiteral("DELETE FROM [v-deptlocover]"));
        exec(QStringLiteral("INSERT INTO [v-deptlocover] ([Initials], [DeptCode], [LocCode]) VALUES ('TU', '%1', '%2')")
                 .arg(code(rowDept), code(rowLoc)));
        exec(QStringLiteral("UPDATE [Employee] SET [DeptCode] = '%1', [LocCode] = '%2' WHERE [empid] = %3")
                 .arg(code(storedDept), loc)
                 .arg(kWorkEmployee));
        CEmpView* view = nullptr;
        CEmpPage4* work = openWork(kWorkEmployee, &view);
        QVERIFY(work);
        // An empty code cannot be looked up as such, because the list shows it as its blank entry,
        // so that entry's text is searched for instead.
        for (auto [id, value] : {std::pair{int(CEmpPage4::IDC_DEPT), code(wantedDept)},
                                 std::pair{int(CEmpPage4::IDC_LOC), code(wantedLoc)}}) {
            auto* list = work->GetDlgItem<QComboBox>(id);
            list->setCurrentIndex(list->findText(value.isEmpty() ? CLookupCombo::kBlankEntry : value));
        }
        messages.clear();
        QCOMPARE(view->SaveRecord(true), accepted);
        // Acceptance must be silent, and a refusal must tell the user something.
        QCOMPARE(messages.isEmpty(), accepted);
        if (accepted)
            QCOMPARE(text(QStringLiteral("SELECT COALESCE([DeptCode], '') FROM [Employee] WHERE [empid] = %1").arg(kWorkEmployee)),
                     code(wantedDept));
    }

    // Another user deletes the department this user gives the employee while the window
    // stands (nobody used it, so his delete passes): the save finds it gone under its hold and
    // refuses in words, nothing stored and the choice kept. On PostgreSQL a delete still under
    // way is waited for and then found.
    void departmentDeletedByAnotherUser_data()
    {
        // False deletes and finishes before the save starts; true leaves the delete to a second
        // connection, which runs while the save does.
        QTest::addColumn<bool>("underWay");
        QTest::newRow("deleted before the save") << false;
        QTest::newRow("delete under way during the save") << true;
    }
    void departmentDeletedByAnotherUser()
    {
        QFETCH(bool, underWay);
        if (underWay && !TestDb::isPostgres())
            QSKIP("On SQLite a delete under way holds the write lock: the save waits for it whole");
        // Added before the window opens, so that the page's list offers it.
        exec(QStringLiteral("INSERT INTO [v-dept] ([DeptCode], [DeptDesc], [InUse]) VALUES ('NEWD', 'New', TRUE)"));
        CEmpView* view = nullptr;
        CEmpPage4* work = openWork(kWorkEmployee, &view);
        QVERIFY(work);
        auto* depts = work->GetDlgItem<QComboBox>(CEmpPage4::IDC_DEPT);
        depts->setCurrentIndex(depts->findText(QStringLiteral("NEWD")));
        // findText gives -1 for a missing entry, which would clear the list. This stops the test
        // there, before a save that would have nothing to refuse.
        QCOMPARE(depts->currentText(), QStringLiteral("NEWD"));
        const QString deleted = QStringLiteral("DELETE FROM [v-dept] WHERE [DeptCode] = 'NEWD'");
        // Empty in the plain case, so the same object also tells below whether there is a delete
        // to bring to its end.
        std::optional<SaveUnderWay> deleting;
        if (underWay)
            deleting.emplace(WorkPagesFixture::connect, deleted);
        else
            exec(deleted);
        messages.clear();
        QVERIFY(!view->SaveRecord(true));
        if (deleting)
            deleting->ended();
        QCOMPARE(messages, QStringList{QStringLiteral("This department has been deleted by another user.")});
        // The employee still has the department from init, while the list below keeps showing the
        // one the user chose.
        QCOMPARE(text(QStringLiteral("SELECT [DeptCode] FROM [Employee] WHERE [empid] = %1").arg(kWorkEmployee)), dept);
        QCOMPARE(depts->currentText(), QStringLiteral("NEWD"));
        QVERIFY(FindOpenEmployeeDoc(kWorkEmployee));
    }

    // A changed fixed-term end date goes into the newest job and pay rows in the save; taking
    // the fixed term away clears their end and the employee's end date.
    void fixedTermEndCarriedIntoNewestRows()
    {
        // An earlier, closed row in each history, from 700 to 401 days ago. It shows whether the
        // save changes the newest row only.
        const QDate older = started.addDays(-300);
        addJob(kWorkEmployee, older, started.addDays(-1));
        addPay(kWorkEmployee, older, started.addDays(-1));
        const QDate end = QDate::currentDate().addDays(90);
        CEmpView* view = nullptr;
        CEmpPage4* work = openWork(kWorkEmployee, &view);
        QVERIFY(work);
        setFixedTerm(work, true);
        type(work, CEmpPage4::IDC_END_DATE, shown(end));
        QVERIFY(view->SaveRecord(true));
        const QString rows = QStringLiteral("SELECT [dateto] FROM %1 WHERE [empid] = %2 AND [datefrom] = %3");
        for (const char* table : {"[e-jobs]", "[e-payhist]"}) {
            // The row from the start day takes the new end; the older one keeps the end it had,
            // the day before that start.
            QCOMPARE(day(rows.arg(QLatin1String(table)).arg(kWorkEmployee).arg(sql(started))), end.toString(Qt::ISODate));
            QCOMPARE(day(rows.arg(QLatin1String(table)).arg(kWorkEmployee).arg(sql(older))),
                     started.addDays(-1).toString(Qt::ISODate));
        }
        QCOMPARE(day(QStringLiteral("SELECT [FixedTermEndDate] FROM [Employee] WHERE [empid] = %1").arg(kWorkEmployee)),
                 end.toString(Qt::ISODate));

        // Opened afresh so that the box and the date come from the database and not from the
        // window that saved them.
        app->CloseAllDocuments(true);
        work = openWork(kWorkEmployee, &view);
        QVERIFY(work);
        QVERIFY(work->GetDlgItem<QAbstractButton>(CEmpPage4::IDC_FIXED_TERM)->isChecked());
        QCOMPARE(work->GetDlgItemText(CEmpPage4::IDC_END_DATE), shown(end));
        setFixedTerm(work, false);
        // Unticking empties the end date at once, before any save.
        QCOMPARE(work->GetDlgItem<CMaskedEdit>(CEmpPage4::IDC_END_DATE)->GetInputChars().trimmed(), QString());
        QVERIFY(view->SaveRecord(true));
        for (const char* table : {"[e-jobs]", "[e-payhist]"})
            QCOMPARE(day(rows.arg(QLatin1String(table)).arg(kWorkEmployee).arg(sql(started))), QString());
        QCOMPARE(day(QStringLiteral("SELECT [FixedTermEndDate] FROM [Employee] WHERE [empid] = %1").arg(kWorkEmployee)),
                 QString());
    }

    // The save reads the newest rows again under its hold of the employee before it ends them
    // on a changed fixed-term end: another user's newer row, added after the page's check (here
    // while its question about the start date is open), refuses the save with the check's
    // words, and is never made to end before it starts.
    void fixedTermEndCheckedAgainAgainstANewerRow()
    {
        // The end is 90 days ahead and the other user's job starts 100 days ahead. Ending that job
        // on the new term end would close it ten days before it begins.
        const QDate end = QDate::currentDate().addDays(90);
        const QDate theirs = end.addDays(10);
        CEmpView* view = nullptr;
        CEmpPage4* work = openWork(kWorkEmployee, &view);
        QVERIFY(work);
        setFixedTerm(work, true);
        type(work, CEmpPage4::IDC_END_DATE, shown(end));
        // Moving the start by one day to 399 days ago is enough to raise the 30-day question, and
        // that question is the moment at which the other row can be slipped in.
        type(work, CEmpPage4::IDC_DATE_EMPLOYED, shown(started.addDays(1)));
        // Runs while a message is on the screen, which is in the middle of SaveRecord. At that
        // point the page has compared the end date with the old job and found nothing wrong.
        whileShown = [&](const QString& text) {
            if (text.startsWith(QLatin1String("Date Commenced")))
                addJob(kWorkEmployee, theirs);
        };
        QVERIFY2(!view->SaveRecord(true), qPrintable(messages.join(QLatin1Char('|'))));
        // The function refers to this test's local variables, so it must not outlive them.
        whileShown = {};
        // Looked for among the others, since the start date's question is in the list as well.
        QVERIFY2(messages.contains(QStringLiteral("Fixed term end date must be after the start of current job record.")),
                 qPrintable(messages.join(QLatin1Char('|'))));
        const QString to = QStringLiteral("SELECT [dateto] FROM %1 WHERE [empid] = %2 AND [datefrom] = %3");
        // All three rows must still be open: the newer job, the employee's first job and his pay.
        // The refusal has to leave the pay alone as well, although only the job was at fault.
        QCOMPARE(day(to.arg(QStringLiteral("[e-jobs]")).arg(kWorkEmployee).arg(sql(theirs))), QString());
        QCOMPARE(day(to.arg(QStringLiteral("[e-jobs]")).arg(kWorkEmployee).arg(sql(started))), QString());
        QCOMPARE(day(to.arg(QStringLiteral("[e-payhist]")).arg(kWorkEmployee).arg(sql(started))), QString());
    }

    // With the fixed-term end changed on the Work page and not yet saved, the current pay (or
    // job) row still ends on the stored end: a new row closes it the day before instead of
    // being refused as an overlap, and itself ends on the stored end, so that when the change
    // is thrown away the employee's rows still end with his term and a later row is taken too.
    void newRowWhileFixedTermEndIsChanged_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("pay") << "[e-payhist]";
        QTest::newRow("job") << "[e-jobs]";
    }
    void newRowWhileFixedTermEndIsChanged()
    {
        QFETCH(QString, table);
        const bool pay = table == QLatin1String("[e-payhist]");
        const QDate end = QDate::currentDate().addDays(60);
        // The stored term ends in 60 days, and both current rows are made to end with it, as a
        // save of that term would have left them.
        exec(QStringLiteral("UPDATE [Employee] SET [FixedTermEndDate] = %1 WHERE [empid] = %2").arg(sql(end)).arg(kWorkEmployee));
        for (const char* history : {"[e-jobs]", "[e-payhist]"})
            exec(QStringLiteral("UPDATE %1 SET [dateto] = %2 WHERE [empid] = %3").arg(QLatin1String(history), sql(end)).arg(kWorkEmployee));
        // The history page is put into the page table before a window is opened, so that the
        // window gets this page in that place.
        const EmpPage which = pay ? EmpPage::SalaryHistory : EmpPage::JobHistory;
        if (pay)
            EmpPageTable::Register(which, [] { return new CEmpPage22; });
        else
            EmpPageTable::Register(which, [] { return new CEmpPage12; });
        // Adds a row as the user does, through the history page's dialog. The dialog blocks OnAdd,
        // so its handling is queued beforehand and runs inside the dialog's own event loop. The
        // locals it refers to are still alive then, because OnAdd has not returned.
        const auto addRow = [this, which, pay](CEmpView* view, const QDate& from) {
            auto* page = show<CHistoryPage>(view, which);
            QVERIFY(page);
            QTimer::singleShot(0, [&] {
                auto* dlg = qobject_cast<CHistoryRecordDlg*>(QApplication::activeModalWidget());
                QVERIFY(dlg);
                // The pay dialog's id for the first date is used for the job dialog too, so both
                // dialogs must keep the same id for that field.
                qobject_cast<CMaskedEdit*>(dlg->GetDlgItem(CPayHistoryDlg::IDC_FROM))->SetData(shown(from));
                if (pay)
                    dlg->SetDlgItemText(CPayHistoryDlg::IDC_PAY, QStringLiteral("1200"));
                dlg->RouteCommand(IDOK);
                // A refused row leaves the dialog open, and OnAdd would then never return;
                // cancelling lets the test go on to fail on its messages.
                if (dlg->isVisible())
                    dlg->RouteCommand(IDCANCEL);
            });
            page->OnAdd();
        };
        const QString rowEnd = QStringLiteral("SELECT [dateto] FROM %1 WHERE [empid] = %2 AND [datefrom] = %3");
        CEmpView* view = nullptr;
        CEmpPage4* work = openWork(kWorkEmployee, &view);
        QVERIFY(work);
        // The page now shows an end 150 days ahead, while the database still has 60. The change is
        // never saved.
        type(work, CEmpPage4::IDC_END_DATE, shown(end.addDays(90)));
        const QDate from = QDate::currentDate();
        addRow(view, from);
        // The list is not cleared in this test, so opening the window and changing pages must have
        // been silent too.
        QCOMPARE(messages.join(QLatin1Char('|')), QString());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE [empid] = %2").arg(table).arg(kWorkEmployee)), 2L);
        // The old row is cut to yesterday, because the new one starts today. The new row ends in
        // 60 days, on the stored end, and not in the 150 days still shown on the Work page.
        QCOMPARE(day(rowEnd.arg(table).arg(kWorkEmployee).arg(sql(started))), from.addDays(-1).toString(Qt::ISODate));
        QCOMPARE(day(rowEnd.arg(table).arg(kWorkEmployee).arg(sql(from))), end.toString(Qt::ISODate));

        // Closes the window without a save, so the unsaved end date is gone and the next window
        // loads the stored one.
        app->CloseAllDocuments(true);
        QVERIFY(openWork(kWorkEmployee, &view));
        addRow(view, from.addDays(20));
        QCOMPARE(messages.join(QLatin1Char('|')), QString());
        // The same rule once more: the row from today is cut to 19 days ahead and the row starting
        // on day 20 runs to the stored end at 60. Had the earlier row been given the unsaved end,
        // these dates would not fit together.
        QCOMPARE(day(rowEnd.arg(table).arg(kWorkEmployee).arg(sql(from))), from.addDays(19).toString(Qt::ISODate));
        QCOMPARE(day(rowEnd.arg(table).arg(kWorkEmployee).arg(sql(from.addDays(20)))), end.toString(Qt::ISODate));
    }

    // A pay row given a pay period that another user deletes while the row's dialog stands
    // (no row used it, so his delete passes) is refused in words at its save and stores
    // nothing; the period still there, the row is stored with it.
    void payRowsPeriodDeletedMeanwhile_data()
    {
        QTest::addColumn<bool>("deleted");
        QTest::newRow("period there: stored") << false;
        QTest::newRow("period deleted meanwhile: refused") << true;
    }
    void payRowsPeriodDeletedMeanwhile()
    {
        QFETCH(bool, deleted);
        // Must be there before the dialog opens, or its list would not offer the period.
        exec(QStringLiteral("INSERT INTO [v-period] ([keyfield]) VALUES ('Lunar')"));
        EmpPageTable::Register(EmpPage::SalaryHistory, [] { return new CEmpPage22; });
        CEmpView* view = nullptr;
        QVERIFY(openWork(kWorkEmployee, &view));
        auto* page = show<CHistoryPage>(view, EmpPage::SalaryHistory);
        QVERIFY(page);
        const QDate from = QDate::currentDate();
        // Queued before OnAdd, which blocks until the dialog is closed; the function then runs
        // while the dialog is up.
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<CHistoryRecordDlg*>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            qobject_cast<CMaskedEdit*>(dlg->GetDlgItem(CPayHistoryDlg::IDC_FROM))->SetData(shown(from));
            dlg->SetDlgItemText(CPayHistoryDlg::IDC_PAY, QStringLiteral("1200"));
            auto* periods = dlg->GetDlgItem<QComboBox>(CPayHistoryDlg::IDC_PERIOD);
            periods->setCurrentIndex(periods->findText(QStringLiteral("Lunar")));
            QCOMPARE(periods->currentText(), QStringLiteral("Lunar"));
            // After the choice and before OK, so the dialog still shows the period and only the
            // save can find that it is gone.
            if (deleted)
                exec(QStringLiteral("DELETE FROM [v-period] WHERE [keyfield] = 'Lunar'"));
            messages.clear();
            dlg->RouteCommand(IDOK);
            // After the refusal the dialog is still up and has to be cancelled, or OnAdd would not
            // come back.
            if (dlg->isVisible())
                dlg->RouteCommand(IDCANCEL);
        });
        page->OnAdd();
        // Found by its start date, today, which no other row of his has. An empty result in the
        // refused case means that no row was stored.
        const QString stored =
            text(QStringLiteral("SELECT [period] FROM [e-payhist] WHERE [empid] = %1 AND [datefrom] = %2")
                     .arg(kWorkEmployee)
                     .arg(sql(from)));
        if (deleted) {
            QCOMPARE(messages, QStringList{QStringLiteral("This pay period has been deleted by another user.")});
            QCOMPARE(stored, QString());
        } else {
            QCOMPARE(messages.join(QLatin1Char('|')), QString());
            QCOMPARE(stored, QStringLiteral("Lunar"));
        }
    }

    // The manager's name shows as the tip of Reports To; the typed text never reaches the
    // query: a text that is not a number names nobody.
    void reportsToTip_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("named");
        QTest::newRow("an employee") << QString::number(kWorkOther) << true;
        QTest::newRow("nobody") << "9999" << false;
        QTest::newRow("empty") << "" << false;
        // Pasted into a query as it is, this condition would match every employee and the tip
        // would show somebody's name.
        QTest::newRow("text that is not a number") << "9999 OR 1 = 1" << false;
    }
    void reportsToTip()
    {
        QFETCH(QString, typed);
        QFETCH(bool, named);
        CEmpPage4* work = openWork(kWorkEmployee);
        QVERIFY(work);
        type(work, CEmpPage4::IDC_REPORTS_TO, typed);
        // The expected tip is put together from the stored names as surname, comma and first name,
        // so it does not depend on the fixture's data.
        const QString name = text(QStringLiteral("SELECT [Surname] FROM [Employee] WHERE [empid] = %1").arg(kWorkOther)) +
                             ", " +
                             text(QStringLiteral("SELECT [Firstname] FROM [Employee] WHERE [empid] = %1").arg(kWorkOther));
        QCOMPARE(work->GetDlgItem(CEmpPage4::IDC_REPORTS_TO)->toolTip(), named ? name : QString());
    }

    // Length of service: to the leaving date for a leaver, to today otherwise.
    void lengthOfService_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("left"); // invalid: still here
        QTest::addColumn<QString>("expected");
        const QDate today = QDate::currentDate();
        // Thirteen months and a day make one year and one month; the extra day keeps the case off
        // the exact edge.
        QTest::newRow("one year one month") << today.addMonths(-13).addDays(-1) << QDate() << "1 year 1 month";
        // From 15 January 2020 to 20 March 2023 are three years, two months and five days; the
        // days left over are dropped.
        QTest::newRow("leaver") << QDate(2020, 1, 15) << QDate(2023, 3, 20) << "3 years 2 months";
        // A start still to come counts as no service and must not give a negative length.
        QTest::newRow("starts later") << today.addDays(10) << QDate() << "0 years 0 months";
    }
    void lengthOfService()
    {
        QFETCH(QDate, start);
        QFETCH(QDate, left);
        QFETCH(QString, expected);
        exec(QStringLiteral("UPDATE [Employee] SET [dateemploy] = %1, [left] = %2, [dateleft] = %3 WHERE [empid] = %4")
                 .arg(sql(start), left.isValid() ? "TRUE" : "FALSE", left.isValid() ? sql(left) : "NULL")
                 .arg(kWorkEmployee));
        CEmpPage4* work = openWork(kWorkEmployee);
        QVERIFY(work);
        QCOMPARE(work->GetDlgItemText(CEmpPage4::IDC_SERVICE), expected);
    }

    // A department out of use stays listed and chosen for the employee who has it only.
    void departmentOutOfUseKept()
    {
        // The employee under test has this very department, given to him by init, so it must still
        // be listed for him.
        exec(QStringLiteral("UPDATE [v-dept] SET [InUse] = FALSE WHERE [DeptCode] = '%1'").arg(dept));
        CEmpPage4* work = openWork(kWorkEmployee);
        QVERIFY(work);
        QCOMPARE(work->GetDlgItem<QComboBox>(CEmpPage4::IDC_DEPT)->currentText(), dept);
        // init gave the other employee the same department. He is moved to the second one, since
        // otherwise the list would rightly keep the first for him too.
        exec(QStringLiteral("UPDATE [Employee] SET [DeptCode] = '%1' WHERE [empid] = %2").arg(dept2).arg(kWorkOther));
        CEmpPage4* otherWork = openWork(kWorkOther);
        QVERIFY(otherWork);
        QCOMPARE(otherWork->GetDlgItem<QComboBox>(CEmpPage4::IDC_DEPT)->findText(dept), -1);
    }

    // Showing the page changes nothing; the user's edit marks the employee changed.
    void editMarksChanged()
    {
        CEmpView* view = nullptr;
        CEmpPage4* work = openWork(kWorkEmployee, &view);
        QVERIFY(work);
        // Filling the controls from the record must not count as an edit, or just looking at the
        // page would leave the employee marked as changed.
        QVERIFY(!view->GetDocument()->IsModified());
        type(work, CEmpPage4::IDC_EMAIL, QStringLiteral("boss@example.com"));
        QVERIFY(view->GetDocument()->IsModified());
    }

    // Rights and mode: the current job and pay displays hide by mode, [Job] and [Salary];
    // [Work] = 2 makes an existing employee's page read-only, never a new one's.
    void layoutByRights_data()
    {
        QTest::addColumn<bool>("newEmployee");
        QTest::addColumn<int>("work");
        QTest::addColumn<int>("job");
        QTest::addColumn<bool>("salary");
        QTest::addColumn<QList<int>>("hidden");
        QTest::addColumn<bool>("readOnly");
        // Every control that some case hides. The test goes through the same ids again in a list
        // of its own, so an id added here has to be added there.
        const QList<int> all = {1179, 1180, 1117, 1106, 1119, 1425, 1478, 1498, 1426, 1479, 1507};
        QTest::newRow("existing, every right") << false << 0 << 0 << false << QList<int>{} << false;
        QTest::newRow("new") << true << 0 << 0 << false << all << false;
        QTest::newRow("no job right") << false << 0 << 1 << false << QList<int>{1179, 1180, 1117, 1106, 1119} << false;
        // True hides pay, so this flag works the other way round from a permission. Three of its
        // controls, 1180, 1106 and 1119, are also hidden by the missing job right.
        QTest::newRow("pay hidden") << false << 0 << 0 << true << QList<int>{1180, 1106, 1119, 1498, 1507} << false;
        QTest::newRow("read-only") << false << 2 << 0 << false << QList<int>{} << true;
        // The displays are hidden because the employee is new, and his fields stay open in spite
        // of the right that locks an existing one's.
        QTest::newRow("read-only right, new employee") << true << 2 << 0 << false << all << false;
    }
    void layoutByRights()
    {
        QFETCH(bool, newEmployee);
        QFETCH(int, work);
        QFETCH(int, job);
        QFETCH(bool, salary);
        QFETCH(QList<int>, hidden);
        QFETCH(bool, readOnly);
        // Set before the window is opened, because the page arranges itself by these values when
        // it comes up.
        profile().m_Work = work;
        profile().m_Job = job;
        profile().m_Salary = salary;
        CEmpView* view = newEmployee ? NewEmployeeRecord()->GetEmpView() : open(kWorkEmployee);
        QVERIFY(view);
        auto* page = show<CEmpPage4>(view, EmpPage::Work);
        QVERIFY(page);
        for (int id : {1179, 1180, 1117, 1106, 1119, 1425, 1478, 1498, 1426, 1479, 1507})
            QCOMPARE(page->GetDlgItem(id)->isHidden(), hidden.contains(id));
        // One control of each kind stands for the page: a text field is locked by being read-only,
        // a list and a button by being disabled.
        QCOMPARE(page->GetDlgItem<QLineEdit>(CEmpPage4::IDC_DATE_EMPLOYED)->isReadOnly(), readOnly);
        QCOMPARE(page->GetDlgItem(CEmpPage4::IDC_DEPT)->isEnabled(), !readOnly);
        QCOMPARE(page->GetDlgItem(CEmpPage4::IDC_REPORTS_PICK)->isEnabled(), !readOnly);
    }
};

PERSONNEL_TEST(WorkPageTest)
#include "tst_WorkPage.moc"
