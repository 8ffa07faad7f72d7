/*
 * Drives the Work 2 page through its real controls against a test database: the payroll number's
 * clash checks, the working pattern's words, the recruitment cost and what the user's rights lock.
 * Each case sets up rows with SQL, opens a window, types into the page and then saves with
 * SaveRecord or asks the page alone with UpdateData(true). The outcome is read from three places:
 * the texts collected in messages, the focused control and the stored row. Rows must be changed
 * before the window opens when the page is meant to load them. One slot is run in a second process
 * by another test and skips itself otherwise.
 */
#include "WorkPagesFixture.h"

#include "EmpCurrencyEdit.h"
#include "MaskedEdit.h"
#include "OtherUserProcess.h"
#include "SaveUnderWay.h"
#include "WriteCheck.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <functional>
#include <optional>

namespace {

// Both ids must exist in the fixture's data, because the tests only UPDATE these employees and an
// UPDATE of a missing row changes nothing. The first is the one whose window is opened; the second
// holds the clashing number or serves as manager.
constexpr long kWork2Employee = 2;
constexpr long kOther = 3;

// These are compared as whole strings with what the page shows, so a change of wording on either
// side, even of the final full stop, fails the tests.
const QString kHeldByEmployee = QStringLiteral("This Payroll Number is in use by another employee.");
const QString kHeldByDeleted = QStringLiteral(
    "This Payroll Number is in use by a deleted employee that has not yet been exported to the Payroll system.");

} // namespace

// The Work 2 page: the working pattern's words, and the payroll number that no other
// employee, present or deleted and not yet exported, may hold.
class Work2PageTest : public QObject, public WorkPagesFixture
{
    Q_OBJECT

    CEmpPage21* openWork2(long empid, CEmpView** viewOut = nullptr)
    {
        // The view is handed out even when it is null, so a caller never goes on with a pointer
        // left from an earlier open.
        CEmpView* view = open(empid);
        if (viewOut)
            *viewOut = view;
        return view ? show<CEmpPage21>(view, EmpPage::Work2) : nullptr;
    }
    // A click toggles the box, so it is sent only when the state differs. It is used in place of
    // setChecked because only a click emits clicked, as the user's own press does.
    static void setInclude(CEmpPage21* page, bool on)
    {
        auto* box = page->GetDlgItem<QAbstractButton>(CEmpPage21::IDC_INCLUDE);
        if (box->isChecked() != on)
            box->click();
    }
    // A new employee's window with a surname, the payroll number on Work 2, the post on the
    // Initial Job page, his start and manager on Work, each page left with its checks passed,
    // and then a page of none shown, as on the way to Finish.
    CEmpView* newEmployee(const QString& surname, const QString& payroll, const QString& post, long reportsTo)
    {
        // Every failure on the way returns null, and the caller then prints the collected messages
        // to tell which check refused.
        CEmpDoc* doc = NewEmployeeRecord();
        CEmpView* view = doc ? doc->GetEmpView() : nullptr;
        if (!view)
            return nullptr;
        // The surname goes straight into the page's member, with no control in between.
        page<CTestEmpPage>(view, EmpPage::Main)->m_surname = surname;
        CEmpPage21* work2 = show<CEmpPage21>(view, EmpPage::Work2);
        // The box is ticked before the number is set, since the number is editable only while the
        // employee is included.
        setInclude(work2, true);
        work2->GetDlgItem<QLineEdit>(CEmpPage21::IDC_PAYROLL_ID)->setText(payroll);
        // UpdateData(true) runs the page's own checks and returns false on a refusal, so the
        // employee reaches the later pages only with a number that was free at this moment.
        if (!work2->UpdateData(true))
            return nullptr;
        // Without a post the Initial Job page is not opened at all, and the employee takes up no
        // place in any post.
        if (!post.isEmpty()) {
            auto* job = show<CEmpPageInitialJob>(view, EmpPage::InitialJob);
            auto* posts = job->GetDlgItem<QComboBox>(CEmpPageInitialJob::IDC_POST);
            posts->setCurrentIndex(posts->findText(post));
            // Setting the index from code does not emit activated, which Qt keeps for a choice
            // made by the user, so it is emitted by hand for whatever listens to it.
            emit posts->activated(posts->currentIndex());
            if (!job->UpdateData(true))
                return nullptr;
        }
        CEmpPage4* work = show<CEmpPage4>(view, EmpPage::Work);
        // Five days ago stays well inside the 30 days from which the Work page asks for a
        // confirmation, so no question comes up here.
        work->GetDlgItem<CMaskedEdit>(CEmpPage4::IDC_DATE_EMPLOYED)->SetData(shown(QDate::currentDate().addDays(-5)));
        // 0 means no manager; the field then keeps what a new employee's page starts with.
        if (reportsTo != 0)
            work->GetDlgItem<QLineEdit>(CEmpPage4::IDC_REPORTS_TO)->setText(QString::number(reportsTo));
        if (!work->UpdateData(true))
            return nullptr;
        return show<CTestEmpPage>(view, EmpPage::Main) ? view : nullptr;
    }
    static QString dayShown(CEmpPage21* page, int day)
    {
        // The seven lists have consecutive control ids starting at Monday's, so day runs from 0
        // for Monday to 6 for Sunday; 5 gives Saturday.
        return page->GetDlgItem<QComboBox>(CEmpPage21::IDC_MONDAY + day)->currentText();
    }

private slots:
    void init()
    {
        // When setUpOrJoin returns true, the two statements below are skipped. They wipe the
        // payroll numbers of every employee, which a run sharing its data with another run must
        // not do.
        if (setUpOrJoin())
            return;
        // Nobody holds a number, nobody is included and no deleted employee waits for export, so a
        // clash in a case can come only from that case's own setup.
        exec(QStringLiteral("UPDATE [Employee] SET [PayrollID] = NULL, [IncludeInPayroll] = FALSE, [recruit cost] = 0"));
        exec(QStringLiteral("DELETE FROM [PIEmployee]"));
    }
    void cleanup() { tearDown(); }

    // The save checks in order; on a refusal the focus is on its field, what was typed stays
    // and nothing is written.
    void saveChecks_data()
    {
        using Setup = std::function<void(Work2PageTest&)>;
        // Run before the window is opened, so the page loads what the setup stored.
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<bool>("include");
        QTest::addColumn<QString>("payroll");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("message"); // empty: saved
        // The id of the control that must have the focus after a refusal. The cases that save
        // carry 0, which is never looked at.
        QTest::addColumn<int>("focus");
        const Setup none = [](Work2PageTest&) {};
        // The doubled quote is SQL's way to write P'7. The apostrophe is there on purpose: a clash
        // query that pasted the number in without escaping it would fail on this value.
        const Setup otherHolds = [](Work2PageTest& t) {
            t.exec(QStringLiteral("UPDATE [Employee] SET [PayrollID] = 'P''7' WHERE [empid] = %1").arg(kOther));
        };
        // Id 90 differs from the employee under test, so this row counts as somebody else's.
        const Setup deletedHolds = [](Work2PageTest& t) {
            t.exec(QStringLiteral("INSERT INTO [PIEmployee] ([empid], [Surname], [PayrollID]) VALUES (90, 'Gone', 'P''7')"));
        };
        const int payroll = CEmpPage21::IDC_PAYROLL_ID;
        // This case has two faults, a cost of 12.345 and an included employee without a number.
        // The message is the cost's, which shows that the cost is checked first.
        QTest::newRow("cost with three decimals") << none << true << "" << "12.345" << "Invalid value."
                                                  << int(CEmpPage21::IDC_COST);
        QTest::newRow("included without a number") << none << true << "" << "" << "A Payroll Number must be entered."
                                                   << payroll;
        QTest::newRow("held by another employee") << otherHolds << true << "P'7" << "" << kHeldByEmployee << payroll;
        // Leaving the employee out of payroll does not free him to hold a number that is taken:
        // the clash is looked for whether or not the box is ticked.
        QTest::newRow("held by another, not included") << otherHolds << false << "P'7" << "" << kHeldByEmployee
                                                       << payroll;
        QTest::newRow("held by a deleted employee") << deletedHolds << true << "P'7" << "" << kHeldByDeleted << payroll;
        // With the number in both tables only one message may appear, so the present employees
        // must be searched before the deleted ones.
        QTest::newRow("held by both: the employee's message")
            << Setup([otherHolds, deletedHolds](Work2PageTest& t) {
                   otherHolds(t);
                   deletedHolds(t);
               })
            << true << "P'7" << "" << kHeldByEmployee << payroll;
        // Both tables hold the number under his own id. Neither counts as a clash, so both
        // searches have to leave out the employee being saved.
        QTest::newRow("his own number") << Setup([](Work2PageTest& t) {
            t.exec(QStringLiteral("UPDATE [Employee] SET [PayrollID] = 'P''7' WHERE [empid] = %1").arg(kWork2Employee));
            t.exec(QStringLiteral("INSERT INTO [PIEmployee] ([empid], [Surname], [PayrollID]) VALUES (%1, 'Him', 'P''7')")
                       .arg(kWork2Employee));
        }) << true << "P'7"
                                        << "" << "" << 0;
        // Every employee and a deleted one hold the empty string here. An empty number must not be
        // compared at all, or nobody could be saved without one. The box is off because an
        // included employee needs a number.
        QTest::newRow("no number, others without one too") << Setup([](Work2PageTest& t) {
            t.exec(QStringLiteral("UPDATE [Employee] SET [PayrollID] = ''"));
            t.exec(QStringLiteral("INSERT INTO [PIEmployee] ([empid], [Surname], [PayrollID]) VALUES (90, 'Gone', '')"));
        }) << false << ""
                                                           << "" << "" << 0;
        // A "%" and a digit typed in the number are the number's: its clash is found whoever holds it.
        const auto holding = [](const QString& payroll, bool deleted) {
            // The number is captured by value, as the function runs after saveChecks_data has
            // returned. In the UPDATE both values go into one arg call, which fills the places in
            // a single pass. With two chained calls a number containing %1 would take the id into
            // itself: '%1' would become '3' and the %2 after it would stay unfilled.
            return Setup([payroll, deleted](Work2PageTest& t) {
                t.exec(deleted ? QStringLiteral("INSERT INTO [PIEmployee] ([empid], [Surname], [PayrollID]) VALUES (90, "
                                                "'Gone', '%1')")
                                     .arg(payroll)
                               : QStringLiteral("UPDATE [Employee] SET [PayrollID] = '%1' WHERE [empid] = %2")
                                     .arg(payroll, QString::number(kOther)));
            });
        };
        const QString typed = QString::fromLatin1(WriteCheck::kTypedText);
        QTest::newRow("P%3 held by another employee") << holding("P%3", false) << true << "P%3" << "" << kHeldByEmployee
                                                      << payroll;
        QTest::newRow("%1 and %3 held by another employee")
            << holding(typed, false) << true << typed << "" << kHeldByEmployee << payroll;
        QTest::newRow("%1 and %3 held by a deleted employee")
            << holding(typed, true) << true << typed << "" << kHeldByDeleted << payroll;
        // Here the save must pass and the stored number must equal the typed one exactly, so a
        // place marker filled in on the way to the database would show up.
        QTest::newRow("%1 and %3 held by nobody") << none << true << typed << "" << "" << 0;
        // With the table gone the clash question has no answer, and the save must then refuse
        // instead of taking the number as free. The message is the database's, so the "*" stands
        // for any text.
        QTest::newRow("the deleted copy cannot be read")
            << Setup([](Work2PageTest& t) { t.exec(QStringLiteral("DROP TABLE [PIEmployee]")); }) << true << "P8" << ""
            << "*" << payroll;
    }
    void saveChecks()
    {
        QFETCH(std::function<void(Work2PageTest&)>, setup);
        QFETCH(bool, include);
        QFETCH(QString, payroll);
        QFETCH(QString, cost);
        QFETCH(QString, message);
        QFETCH(int, focus);
        setup(*this);
        CEmpView* view = nullptr;
        CEmpPage21* page = openWork2(kWork2Employee, &view);
        QVERIFY(page);
        // Ticked for the typing, since the number is editable only then, and afterwards set to
        // what the case wants. That is how "held by another, not included" gets a number with the
        // box off.
        setInclude(page, true);
        page->GetDlgItem<QLineEdit>(CEmpPage21::IDC_PAYROLL_ID)->setText(payroll);
        setInclude(page, include);
        if (!cost.isEmpty())
            page->GetDlgItem<QLineEdit>(CEmpPage21::IDC_COST)->setText(cost);
        // Drops whatever opening the window produced, so the count below covers the save alone.
        messages.clear();
        const bool saved = view->SaveRecord(true);
        QCOMPARE(saved, message.isEmpty());
        // Read from the table and not from the page, since the page shows the typed number whether
        // or not it was stored.
        const QString stored = text(QStringLiteral("SELECT [PayrollID] FROM [Employee] WHERE [empid] = %1").arg(kWork2Employee));
        if (saved) {
            QVERIFY(messages.isEmpty());
            QCOMPARE(stored, payroll);
            return;
        }
        QCOMPARE(messages.size(), 1);
        if (message != "*") // the database's own words
            QCOMPARE(messages.first(), message);
        // The very widget is compared, so the page must be the one in front and its field must
        // have taken the focus.
        QCOMPARE(QApplication::focusWidget(), page->GetDlgItem(focus));
        QCOMPARE(page->GetDlgItemText(CEmpPage21::IDC_PAYROLL_ID), payroll);
        // init left the stored number NULL, so finding the typed one here would mean that the
        // refused save wrote it. For a case with an empty number the comparison can tell nothing
        // and is passed over.
        QVERIFY(stored != payroll || payroll.isEmpty());
    }

    // A new employee's number is compared with every employee: the new one has no id yet.
    void newEmployeeClash()
    {
        exec(QStringLiteral("UPDATE [Employee] SET [PayrollID] = 'N1' WHERE [empid] = %1").arg(kOther));
        CEmpDoc* doc = NewEmployeeRecord();
        QVERIFY(doc);
        CEmpView* view = doc->GetEmpView();
        CEmpPage21* page = show<CEmpPage21>(view, EmpPage::Work2);
        QVERIFY(page);
        setInclude(page, true);
        page->GetDlgItem<QLineEdit>(CEmpPage21::IDC_PAYROLL_ID)->setText(QStringLiteral("N1"));
        messages.clear();
        // The page's own check finds the clash; no save is run in this test.
        QVERIFY(!page->UpdateData(true));
        QCOMPARE(messages, QStringList{kHeldByEmployee});
    }

    // A new employee whose pages were left with their checks passed, while another user's
    // program stores an employee with the same payroll number or in the post's last place,
    // deletes the post, or deletes the employee he is to report to: the save asks each again
    // under its hold and refuses in words, storing nothing; with nothing of his taken
    // meanwhile, it is stored.
    void newEmployeeAfterAnotherUsersSave_data()
    {
        // A key that the test takes apart: "leaver" at its start and "Yes" at its end are tested
        // for, and the other values are compared whole. A renamed key would fall through to the
        // last branch, which makes an employee.
        QTest::addColumn<QString>("theirs");
        QTest::addColumn<QString>("message");
        QTest::newRow("payroll number taken: refused") << "number" << kHeldByEmployee;
        QTest::newRow("post filled: refused") << "post" << "No more employees are permitted for this post.";
        QTest::newRow("post deleted: refused") << "post deleted" << "This post has been deleted by another user.";
        QTest::newRow("manager deleted: refused")
            << "delete"
            << "The employee this one reports to has been deleted by another user. Enter 0 or a valid employee ID.";
        const QString leaver = QStringLiteral("The Reports To field for this employee refers to a leaver.  Continue anyway?");
        QTest::newRow("manager made a leaver, asked, No: refused") << "leaver, No" << leaver;
        // The expected message is empty because the save passes, although the question is still
        // shown; the test checks that question separately.
        QTest::newRow("manager made a leaver, asked, Yes: stored") << "leaver, Yes" << "";
        // The manager becomes a leaver too late for the question to be asked, so the save refuses
        // with words of its own, and exactly that one message is expected.
        QTest::newRow("manager made a leaver as the save holds: refused")
            << "leaver under way"
            << "The employee this one reports to has been made a leaver by another user. Save again to be asked "
               "whether to continue, or enter another employee ID.";
        QTest::newRow("nothing of his taken: stored") << "another number" << "";
    }
    void newEmployeeAfterAnotherUsersSave()
    {
        QFETCH(QString, theirs);
        QFETCH(QString, message);
        // The post has a single place, so one employee stored in it by the other user is enough to
        // fill it.
        exec(QStringLiteral("INSERT INTO [v-position] ([keyfield], [number], [shares], [inuse]) VALUES ('Solo', 1, 1, "
                            "TRUE)"));
        // The manager must be no leaver yet, or the Work page's check would already raise its
        // question while the employee is being prepared.
        exec(QStringLiteral("UPDATE [Employee] SET [left] = FALSE WHERE [empid] = %1").arg(kOther));
        // All page checks pass here, before the other user does anything. A refusal further down
        // can therefore come only from what the save itself looks at again.
        CEmpView* view = newEmployee(QStringLiteral("Mine"), QStringLiteral("N1"), QStringLiteral("Solo"), kOther);
        QVERIFY2(view, qPrintable(messages.join(QLatin1Char('|'))));
        const bool madeALeaver = theirs.startsWith(QLatin1String("leaver"));
        std::optional<SaveUnderWay> leaving;
        if (theirs == QLatin1String("leaver under way")) {
            if (!TestDb::isPostgres())
                QSKIP("On SQLite a save under way holds the write lock: the save waits for it whole");
            // His leaver save under way as this one holds: its read of the manager waits for it.
            leaving.emplace(WorkPagesFixture::connect,
                            QStringLiteral("UPDATE [Employee] SET [left] = TRUE, [dateleft] = #2027-12-31# WHERE "
                                           "[empid] = %1")
                                .arg(kOther));
        }
        // Each change is made by a slot of a test class in a process of its own; an empty string
        // back means it went well. The last branch serves three keys: "number" stores N1 without a
        // post, "post" stores N2 in Solo, and "another number" stores N2 without a post and so
        // touches nothing of his.
        const QString done =
            leaving ? QString()
            : madeALeaver
                ? OtherUserProcess::Run(QStringLiteral("LeaverPageTest"), QStringLiteral("anotherUserMakesHimALeaver"),
                                        {WorkPagesFixture::connect, QString::number(kOther), QStringLiteral("31/12/2027")})
            : theirs == QLatin1String("delete")
                ? OtherUserProcess::Run(QStringLiteral("EmpViewTest"), QStringLiteral("anotherUserDeletes"),
                                        {WorkPagesFixture::connect, QString::number(kOther)})
            : theirs == QLatin1String("post deleted")
                ? OtherUserProcess::Run(QStringLiteral("HistoryRecordsTest"), QStringLiteral("anotherUserDeletesALookupValue"),
                                        {WorkPagesFixture::connect, QStringLiteral("[v-position]"), QStringLiteral("Solo")})
                : OtherUserProcess::Run(QStringLiteral("Work2PageTest"), QStringLiteral("anotherUserMakesAnEmployee"),
                                        {WorkPagesFixture::connect,
                                         theirs == QLatin1String("number") ? QStringLiteral("N1") : QStringLiteral("N2"),
                                         theirs == QLatin1String("post") ? QStringLiteral("Solo") : QString()});
        QVERIFY2(done.isEmpty(), qPrintable(done));
        answer = IDNO; // no further details
        // The key is the opening of the question's text, which is enough to pick out this one
        // question and answer it differently from the rest.
        answers[QStringLiteral("The Reports To")] = theirs.endsWith(QLatin1String("Yes")) ? IDYES : IDNO;
        messages.clear();
        QCOMPARE(view->SaveRecord(true), message.isEmpty());
        if (leaving)
            leaving->ended();
        if (!message.isEmpty())
            QCOMPARE(messages, QStringList{message});
        // Covers both the No and the Yes case: the question must be the first thing shown.
        // value(0) gives an empty string if nothing was shown, so the comparison fails cleanly.
        if (madeALeaver && !leaving)
            QCOMPARE(messages.value(0),
                     QStringLiteral("The Reports To field for this employee refers to a leaver.  Continue anyway?"));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE [Surname] = 'Mine'")),
                 message.isEmpty() ? 1L : 0L);
        // One holder of the number: his or, stored, this one.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE [PayrollID] = 'N1'")),
                 theirs == QLatin1String("number") || message.isEmpty() ? 1L : 0L);
    }
    // The other user of newEmployeeAfterAnotherUsersSave: his program stores a new employee
    // with the payroll number and, when given, the post. Nothing to do in a run of its own.
    void anotherUserMakesAnEmployee()
    {
        // The lines are the arguments passed by the calling test: the connection first, then the
        // number, then the post. Fewer than two means that no other test started this run.
        const QStringList lines = OtherUserProcess::Lines();
        if (lines.size() < 2)
            QSKIP("The other user of newEmployeeAfterAnotherUsersSave, run by it");
        // value(2) gives an empty post if that line is missing, and the manager is 0, so this
        // employee can clash only by number or by post.
        CEmpView* view = newEmployee(QStringLiteral("Theirs"), lines.at(1), lines.value(2), 0);
        QVERIFY2(view, qPrintable(messages.join(QLatin1Char('|'))));
        answer = IDNO;
        QVERIFY2(view->SaveRecord(true), qPrintable(messages.join(QLatin1Char('|'))));
    }

    // Back in the new-employee wizard leaves the page without the payroll checks.
    void backSkipsPayrollChecks()
    {
        CEmpDoc* doc = NewEmployeeRecord();
        QVERIFY(doc);
        CEmpView* view = doc->GetEmpView();
        CEmpPage21* page = show<CEmpPage21>(view, EmpPage::Work2);
        QVERIFY(page);
        // Included with no number is a state the page refuses, so silence on Back proves that the
        // checks were not run.
        setInclude(page, true);
        const int at = view->GetSheet()->GetActiveIndex();
        messages.clear();
        view->GetSheet()->GetButton(ID_WIZBACK)->click();
        // Lets any page change that was posted and not done at once take place before the index is
        // read.
        QCoreApplication::processEvents();
        QVERIFY(messages.isEmpty());
        QCOMPARE(view->GetSheet()->GetActiveIndex(), at - 1);
        // Forward again, the check is back.
        QVERIFY(view->GetSheet()->SetActivePage(page));
        messages.clear();
        // The page still has its box ticked and no number, so the same state that Back let through
        // is now refused.
        QVERIFY(!page->UpdateData(true));
        QCOMPARE(messages, QStringList{"A Payroll Number must be entered."});
    }

    // The words: a new employee works Monday to Friday; stored words show; an empty or
    // unknown word shows as the blank entry and is saved empty.
    void workingPattern()
    {
        CEmpDoc* doc = NewEmployeeRecord();
        CEmpPage21* fresh = show<CEmpPage21>(doc->GetEmpView(), EmpPage::Work2);
        QVERIFY(fresh);
        QCOMPARE(QStringList({dayShown(fresh, 0), dayShown(fresh, 4), dayShown(fresh, 5), dayShown(fresh, 6)}),
                 (QStringList{"Yes", "Yes", "No", "No"}));
        auto* monday = fresh->GetDlgItem<QComboBox>(CEmpPage21::IDC_MONDAY);
        QStringList entries;
        for (int i = 0; i < monday->count(); ++i)
            entries << monday->itemText(i);
        // The order is part of the check, and the blank entry is a single space, not an empty
        // string.
        QCOMPARE(entries, (QStringList{" ", "1/2 Day", "1/4 Day", "3/4 Day", "No", "Yes"}));
        app->CloseAllDocuments(true);

        // Three kinds of stored word: one differing from the list only in its capital letter, a
        // missing one and one the list does not have. '1/2 day' is matched as "1/2 Day", and the
        // save below writes it back in the list's spelling.
        exec(QStringLiteral("UPDATE [Employee] SET [WDMonday] = '1/2 day', [WDTuesday] = NULL, [WDWednesday] = 'Often' "
                            "WHERE [empid] = %1")
                 .arg(kWork2Employee));
        CEmpView* view = nullptr;
        CEmpPage21* page = openWork2(kWork2Employee, &view);
        QVERIFY(page);
        QCOMPARE(QStringList({dayShown(page, 0), dayShown(page, 1), dayShown(page, 2)}),
                 (QStringList{"1/2 Day", " ", " "}));
        QVERIFY(view->SaveRecord(true));
        QCOMPARE(text(QStringLiteral("SELECT [WDMonday] FROM [Employee] WHERE [empid] = %1").arg(kWork2Employee)),
                 QStringLiteral("1/2 Day"));
        // COALESCE makes NULL and the empty string read alike, so either counts as saved empty.
        QCOMPARE(text(QStringLiteral("SELECT COALESCE([WDWednesday], '') FROM [Employee] WHERE [empid] = %1").arg(kWork2Employee)),
                 QString());
    }

    // The payroll number is editable only while included and when [Work] is not 2; [Work] = 2
    // makes an existing employee's page read-only.
    void payrollEditable_data()
    {
        QTest::addColumn<bool>("newEmployee");
        QTest::addColumn<int>("work");
        QTest::addColumn<bool>("include");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<bool>("pageReadOnly");
        QTest::newRow("included") << false << 0 << true << true << false;
        QTest::newRow("not included") << false << 0 << false << false << false;
        QTest::newRow("read-only right") << false << 2 << true << false << true;
        // The same right that locks an existing employee's whole page locks only the number for a
        // new one, whose other fields must stay open.
        QTest::newRow("read-only right, new employee") << true << 2 << true << false << false;
    }
    void payrollEditable()
    {
        QFETCH(bool, newEmployee);
        QFETCH(int, work);
        QFETCH(bool, include);
        QFETCH(bool, editable);
        QFETCH(bool, pageReadOnly);
        // The rights and the stored flag are set before the window opens, because the page has to
        // pick them up as it loads.
        profile().m_Work = work;
        exec(QStringLiteral("UPDATE [Employee] SET [IncludeInPayroll] = %1").arg(include ? "TRUE" : "FALSE"));
        CEmpView* view = newEmployee ? NewEmployeeRecord()->GetEmpView() : open(kWork2Employee);
        CEmpPage21* page = show<CEmpPage21>(view, EmpPage::Work2);
        QVERIFY(page);
        // A new employee has no stored row for the UPDATE above to reach, so his box is set on the
        // page.
        if (newEmployee)
            setInclude(page, include);
        QCOMPARE(!page->GetDlgItem<QLineEdit>(CEmpPage21::IDC_PAYROLL_ID)->isReadOnly(), editable);
        // A list has no read-only state in Qt and is judged by being enabled, while a text field
        // is judged by isReadOnly.
        QCOMPARE(page->GetDlgItem(CEmpPage21::IDC_MONDAY)->isEnabled(), !pageReadOnly);
        QCOMPARE(page->GetDlgItem<QLineEdit>(CEmpPage21::IDC_HOW_RECRUITED)->isReadOnly(), pageReadOnly);
    }

    // From an applicant: how recruited is the source, the cost the sum of his costs.
    void fromApplicant_data()
    {
        QTest::addColumn<QList<double>>("costs");
        QTest::addColumn<double>("expected");
        QTest::newRow("costs") << QList<double>{1000, 234.5} << 1234.5;
        // An SQL SUM over no rows gives NULL, so an applicant without costs is a case of its own;
        // it must come out as 0.
        QTest::newRow("no costs") << QList<double>{} << 0.0;
    }
    void fromApplicant()
    {
        QFETCH(QList<double>, costs);
        QFETCH(double, expected);
        exec(QStringLiteral("INSERT INTO [Applicant] ([ApplicantID], [Surname], [Source], [EmpID]) "
                            "VALUES (31, 'Okafor', 'Agency', 0)"));
        int id = 1;
        for (double cost : costs)
            exec(QStringLiteral("INSERT INTO [Applicant_Cost] ([CostID], [ApplicantID], [Cost]) VALUES (%1, 31, %2)")
                     .arg(id++)
                     .arg(cost));
        // NewEmployeeFromApplicant takes no argument: the applicant's id reaches it as the
        // application's pending number, which therefore has to be set first.
        app->SetPendingNumber(31);
        CEmpDoc* doc = NewEmployeeFromApplicant();
        QVERIFY(doc);
        CEmpPage21* page = show<CEmpPage21>(doc->GetEmpView(), EmpPage::Work2);
        QVERIFY(page);
        QCOMPARE(page->GetDlgItemText(CEmpPage21::IDC_HOW_RECRUITED), QStringLiteral("Agency"));
        // The sum is checked in the page's member and again in the shown text parsed back, so a
        // formatting that lost the .5 of 1234.5 would be noticed.
        QCOMPARE(page->m_dRecruitCost, expected);
        QCOMPARE(CCurrencyEdit::ParseCurrency(page->GetDlgItemText(CEmpPage21::IDC_COST)), expected);
    }
};

// The .moc include has to follow the class: a Q_OBJECT class declared in a .cpp file gets its
// meta-object code there, and Qt Test finds the slots through it.
PERSONNEL_TEST(Work2PageTest)
#include "tst_Work2Page.moc"
