/*
 * Drives an employee's Training page through filtering, booking, removal and course changes, and
 * checks the boxes shown, the page's list and the rows stored. Before every data row init rebuilds
 * the demo database, replaces its course diary and opens the application windows; cleanup takes
 * them down again. Two connections are in play: the windows work on their own, while the helpers
 * write and count on a second one, which stands for another user. Dialogs and boxes are answered
 * by handlers, so a test must set up its answers before it routes the command that raises them. A
 * few tests call RemoveNewCourse directly and need no page.
 */
#include "EnterOnLastPage.h"
#include "CompletedCoursesDlg.h"
#include "CourseChanges.h"
#include "CourseDelegatesPage.h"
#include "CourseDoc.h"
#include "CourseLookupDlg.h"
#include "CourseMainPage.h"
#include "CourseRecordWindows.h"
#include "CourseSelectSheet.h"
#include "CourseView.h"
#include "Database.h"
#include "EmpDoc.h"
#include "EmpPageTrainingTABS.h"
#include "EmpRecordWindows.h"
#include "EmployeeHold.h"
#include "EmpView.h"
#include "FrameworkControls.h"
#include "HeldWriteLock.h"
#include "MaskedEdit.h"
#include "MessageBox.h"
#include "MessageBoxRecorder.h"
#include "NewCourseInitialPage.h"
#include "NewCourseMainPage.h"
#include "OdbcStatement.h"
#include "PlaceRecordWindows.h"
#include "PropertySheetEX.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "TrainingHarness.h"
#include "TrainingWindows.h"
#include "TypedListCtrl.h"

#include <QLineEdit>
#include <QTest>

namespace {

// The number 3 is also written out in the test data, as in "10/3/Cancelled", in the training need
// inserted for employee 3 and in place(14, 3, ...), so a change here has to be made there too.
constexpr long kEmployee = 3;

// PlaceAnswers every box as it is recorded: agrees (Yes or OK), except the box numbered decline
// (from 1), which it refuses (No or Cancel).
struct PlaceAnswers : MessageBoxRecorder
{
    // Zero refuses nothing, because the count it is compared with has already reached 1 when the
    // first box is answered.
    int decline = 0;
    std::function<void()> atFirst; // what another user does while the first box stands
    PlaceAnswers()
    {
        // The hook captures this, so the object has to stay at one address while boxes can appear;
        // the fixture holds it by unique_ptr and destroys it after the windows.
        SetMessageBoxHook([this](const QString& text, unsigned type) {
            messages << text;
            // The box is recorded before atFirst runs, and atFirst runs before the answer goes
            // back, so its changes are in the database when the asking code carries on. Clearing
            // messages starts the count again, and the next box is then the first one.
            if (messages.size() == 1 && atFirst)
                atFirst();
            // Boxes with just an OK button are counted as well, so decline is the position among
            // all boxes since the last clear, not among the questions.
            const bool refuse = messages.size() == decline;
            // The low four bits of a message box type hold its button set; icon and default-button
            // flags lie above them and would spoil the comparison. A refused Yes/No/Cancel box
            // answers No, not Cancel.
            switch (type & 0xF) {
            case MB_YESNO:
            case MB_YESNOCANCEL:
                return refuse ? IDNO : IDYES;
            case MB_OKCANCEL:
                return refuse ? IDCANCEL : IDOK;
            default:
                return IDOK;
            }
        });
    }
};

// The three questions are compared as whole strings, down to the double space in the third, so a
// change of wording in the program has to be repeated here.
const QString kSameCode = QStringLiteral("This employee has already been booked on this course on a different date. "
                                         "Do you wish to continue?");
const QString kClash = QStringLiteral("There is already a training course within this date range for this employee. "
                                      "Do you wish to continue adding this record?");
const QString kOverMaximum = QStringLiteral("This delegate place will be over the maximum places set for this course.  "
                                            "Continue anyway?");

} // namespace

// The employee's Training page in his record window on the demo company, whose course diary
// is replaced by courses of the tests' own: 10 SAFE (three days from Monday 3 March 2031, no
// maximum), 11 SAFE (2030, completed), 12 cancelled, 13 FULL (one place at most, taken by
// employee 4), 14 completed, 15 on the second day of course 10.
class TrainingPageTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<CDatabase> other; // another user's connection
    // Has to outlive windows, since closing them may still raise a box.
    std::unique_ptr<PlaceAnswers> boxes;
    std::unique_ptr<TrainingWindows> windows;
    // Points into the object that windows owns, so it must be set again whenever windows is
    // rebuilt, as init and loggedInOnAShortLockWait do.
    CKybApp* app = nullptr;

    // Writes past the windows' own connection, so an open page hears nothing of it from this call.
    // The tests rely on that to change data behind the page's back.
    void exec(const QString& sql) { other->ExecuteSQL(sql); }
    // Takes everything that follows FROM, so a condition can be part of the argument, as in
    // "[Users] WHERE [Initials] = 'TU'". The -1 for a query that returns no row keeps a failed
    // count from passing as the zero that many checks expect.
    long count(const QString& rows)
    {
        OdbcStatement st(*other);
        // The statement is run directly, so the bracketed names and #dates# of the tests' SQL are
        // put through the connection's rewriter here first.
        st.execDirect(other->rewriter().rewrite(QStringLiteral("SELECT COUNT(*) FROM ") + rows));
        return st.fetch() ? st.getText(1).toLong() : -1;
    }
    // Stores the bare place with no actions or costs, so action rows found later come from the
    // booking under test or from the test's own inserts.
    void place(long course, long employee, const QString& status)
    {
        exec(QStringLiteral("INSERT INTO [DelegatePlace] ([DiariedCourseID], [EmployeeID], [Status]) VALUES (%1, %2, "
                            "'%3')")
                 .arg(course)
                 .arg(employee)
                 .arg(status));
    }
    // Lets queued events run before the boxes are compared, so that a second box raised late would
    // be recorded and fail the check.
    void settle() { QCoreApplication::processEvents(); }
    // Gives null when the window has no document, the page is left out or its controls have not
    // been created, so callers check the result first. Places have to be inserted before the call
    // if the page is to list them on opening.
    CEmpPageTrainingTABS* openPage()
    {
        OpenEmployeeRecord(kEmployee, 331);
        CEmpDoc* doc = FindOpenEmployeeDoc(kEmployee);
        if (!doc)
            return nullptr;
        // The dynamic cast turns a missing page, or one of another class, into null instead of a
        // pointer that fails on first use.
        auto* page = dynamic_cast<CEmpPageTrainingTABS*>(doc->GetEmpView()->GetPage(EmpPage::Training));
        return page && page->IsCreated() ? page : nullptr;
    }
    // Joins the course numbers kept as row data in the order shown, so one comparison checks both
    // content and sorting: "10,13,12" differs from "10,12,13". An empty list gives an empty
    // string.
    static QString listed(const CEmpPageTrainingTABS* page)
    {
        QStringList ids;
        for (int row = 0; row < page->List()->GetRowCount(); ++row)
            ids << QString::number(page->List()->GetRowData(row));
        return ids.join(QLatin1Char(','));
    }
    // The letters come out in the fixed order X, C, S whatever order the boxes were ticked in, so
    // expected values must keep it: completed and scheduled together read "CS".
    static QString ticked(const CEmpPageTrainingTABS* page)
    {
        QString boxes;
        for (auto [id, letter] : {std::pair{int(CEmpPageTrainingTABS::IDC_CANCELLED), 'X'},
                                  std::pair{int(CEmpPageTrainingTABS::IDC_COMPLETED), 'C'},
                                  std::pair{int(CEmpPageTrainingTABS::IDC_SCHEDULED), 'S'}})
            if (page->IsDlgButtonChecked(id))
                boxes += QLatin1Char(letter);
        return boxes;
    }
    // Sets all three boxes and then routes one command, so the page filters once, on the final
    // combination. Setting a box does not route its command here; without the last line the list
    // would still show the old filter.
    static void tick(CEmpPageTrainingTABS* page, const QString& boxes)
    {
        page->CheckDlgButton(CEmpPageTrainingTABS::IDC_CANCELLED, boxes.contains(QLatin1Char('X')));
        page->CheckDlgButton(CEmpPageTrainingTABS::IDC_COMPLETED, boxes.contains(QLatin1Char('C')));
        page->CheckDlgButton(CEmpPageTrainingTABS::IDC_SCHEDULED, boxes.contains(QLatin1Char('S')));
        page->RouteCommand(CEmpPageTrainingTABS::IDC_SCHEDULED);
    }
    // Chooses the course in the lookup that the page runs next; none when it is not listed.
    // meanwhile runs while the list shows it, before Select.
    static void chooseInLookup(long course, std::function<void()> meanwhile = {})
    {
        // Must be called before the command that opens the lookup: that command runs the dialog
        // modally and comes back after it has closed. The handler runs later than this function
        // returns, which is why course and meanwhile are captured by value.
        TrainingHarness::whenUp<CCourseLookupDlg>([course, meanwhile](CCourseLookupDlg* lookup) {
            // The search is what fills the results, so the list read below reflects the database
            // at this moment, before meanwhile changes anything.
            lookup->OnSearch();
            CTypedListCtrl* results = lookup->GetSheet()->Results();
            for (int row = 0; row < results->GetRowCount(); ++row)
                if (long(results->GetRowData(row)) == course) {
                    results->SelectRow(row);
                    if (meanwhile)
                        meanwhile();
                    lookup->OnSelect();
                    // Leaves before the cancel below, which is meant for a course that is not
                    // listed.
                    return;
                }
            // Ends the modal lookup when the course was not found, so that the test goes on to
            // fail in its checks instead of waiting on an open dialog.
            lookup->RouteCommand(IDCANCEL);
        });
    }

    // The windows again, on a connection that gives up waiting for a held row at once, the
    // user's login row there and checked as every save begins; the connection's name.
    QString loggedInOnAShortLockWait()
    {
        // The data source name is read from the application object that the next line destroys, so
        // the order of the two matters.
        const QString connect = HeldWriteLock::ShortLockWait(windows->app->GetDataSourceName());
        // Everything opened on the old windows goes here, so a test calls this before openPage and
        // not after.
        windows.reset();
        // The lock taken later needs an existing row to hold, so the login row is added when the
        // database has none; the count avoids a second row for the same initials.
        if (count(QStringLiteral("[Users] WHERE [Initials] = 'TU'")) == 0)
            exec(QStringLiteral("INSERT INTO [Users] ([Initials], [UserName], [SecLevel]) VALUES ('TU', 'Tu', 0)"));
        windows = std::make_unique<TrainingWindows>(connect);
        app = windows->app.get();
        app->StartLoginChecks();
        return connect;
    }

private slots:
    void initTestCase() { RegisterFrameworkControls(); }
    // Qt Test calls this before every data row as well as every test, so no row sees what an
    // earlier one stored, and dropping a table in one row does no harm to the next.
    void init()
    {
        const QString connect = TestDb::freshWithDemo(6);
        other = TestDb::open(connect);
        // Dependent tables are emptied before the ones they refer to: a place's actions and costs,
        // then the places, then the same for the courses.
        for (const char* table : {"DelegatePlace_DelegateAction", "DelegatePlace_Cost", "DelegatePlace",
                                  "DiariedCourse_CourseAction", "DiariedCourse_Cost", "DiariedCourse"})
            exec(QStringLiteral("DELETE FROM [%1]").arg(QLatin1String(table)));
        // The numbers matter beyond this statement. newCourse expects the new course to be stored
        // as 16, the next after 15, and removingANewCourse expects six courses in all, so adding a
        // course here means changing both.
        exec(QStringLiteral(
            "INSERT INTO [DiariedCourse] ([DiariedCourseID], [CourseCode], [Description], [StartDate], [EndDate], "
            "[Duration], [Internal], [MaximumPlaces], [Status], [Type]) VALUES "
            "(10, 'SAFE', 'Safety', #2031-03-03#, #2031-03-05#, 3, TRUE, 0, 'Scheduled', 'Standard'), "
            "(11, 'SAFE', 'Safety', #2030-01-07#, #2030-01-07#, 1, TRUE, 0, 'Completed', 'Standard'), "
            "(12, 'CLOSED', 'Closed', #2031-06-02#, #2031-06-02#, 1, FALSE, 0, 'Cancelled', 'Ad Hoc'), "
            "(13, 'FULL', 'Full', #2031-04-07#, #2031-04-08#, 2, FALSE, 1, 'Scheduled', 'Ad Hoc'), "
            "(14, 'DONE', 'Done', #2031-05-05#, #2031-05-05#, 1, FALSE, 0, 'Completed', 'Ad Hoc'), "
            "(15, 'CLASH', 'Clash', #2031-03-04#, #2031-03-04#, 1, FALSE, 0, 'Scheduled', 'Ad Hoc')"));
        // Gives the code SAFE two delegate actions, two working days before and five after the
        // start. Booking on course 10 must copy both, which is where the tests' count of 2 comes
        // from.
        exec(QStringLiteral("INSERT INTO [StandardCourse_DelegateAction] ([StandardDelegateActionID], [CourseCode], "
                            "[DelegateAction], [Days]) VALUES (100, 'SAFE', 'Confirm', -2), (101, 'SAFE', 'Evaluate', "
                            "5)"));
        // The actions a standard course names are codes of the action list.
        exec(QStringLiteral("INSERT INTO [ValidDelegateAction] ([DelegateAction]) SELECT DISTINCT [DelegateAction] FROM "
                            "[StandardCourse_DelegateAction] WHERE [DelegateAction] NOT IN (SELECT [DelegateAction] "
                            "FROM [ValidDelegateAction])"));
        // Fills the single place of course 13, so that any further booking on it goes over the
        // maximum.
        place(13, 4, QStringLiteral("Scheduled"));
        exec(QStringLiteral("INSERT INTO [v-deptlocover] ([Initials], [DeptCode], [LocCode]) "
                            "VALUES ('TU', '<<ALL>>', '<<ALL>>')"));
        // Made before the windows, so that a box raised while they are being built is already
        // answered.
        boxes = std::make_unique<PlaceAnswers>();
        windows = std::make_unique<TrainingWindows>(connect);
        app = windows->app.get();
    }
    void cleanup()
    {
        // The windows close first, while the second connection and the box hook still exist; the
        // hook goes last because closing may use it.
        windows.reset();
        other.reset();
        boxes.reset();
    }

    // Cancelling or rescheduling a course in its window shows at once on the Training page
    // of a delegate whose window is open.
    void courseChangesShowOnTheTrainingPage_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("courses"); // listed afterwards, scheduled ticked
        QTest::addColumn<QString>("start");   // the first row's start afterwards
        // The page has just the scheduled status ticked, so the cancelled course 10 drops out and
        // course 13, starting 7 April, moves up to the first row.
        QTest::newRow("cancelled") << true << "13" << "07/04/2031";
        // Moved from 3 to 10 March, course 10 still starts before course 13 on 7 April, so the
        // order stays and just the date shown changes.
        QTest::newRow("rescheduled") << false << "10,13" << "10/03/2031";
    }
    void courseChangesShowOnTheTrainingPage()
    {
        QFETCH(bool, cancel);
        QFETCH(QString, courses);
        QFETCH(QString, start);
        using namespace CodeListHarness;
        place(10, kEmployee, QStringLiteral("Scheduled"));
        place(13, kEmployee, QStringLiteral("Scheduled"));
        // The employee's window is opened before the course is changed. Opened afterwards, it
        // would read the new data anyway and the test would prove nothing.
        CEmpPageTrainingTABS* page = openPage();
        QVERIFY(page);
        QCOMPARE(listed(page), QStringLiteral("10,13"));
        OpenCourseRecord(10);
        CCourseDoc* doc = FindOpenCourseDoc(10);
        QVERIFY(doc);
        auto* main = static_cast<CCourseMainPage*>(doc->GetCourseView()->GetPage(CCourseView::Main));
        if (cancel) {
            main->OnCancelCourse();
        } else {
            // The handler is registered before OnReschedule, which runs the dates dialog. The new
            // dates, 10 to 12 March, keep the three days of the course.
            TrainingHarness::whenUp<CEnterCourseDatesDlg>([](CEnterCourseDatesDlg*) {
                fill({{CCourseMainPage::IDC_START, "10/03/2031"}, {CCourseMainPage::IDC_END, "12/03/2031"}});
                press(IDOK);
            });
            main->OnReschedule();
        }
        // Nothing here reopens or refilters the page, so the new list can come just from the
        // course change reaching it.
        QCOMPARE(listed(page), courses);
        QCOMPARE(page->List()->GetCellText(0, 0), start);
    }

    // The places listed are those of the ticked statuses, by course start.
    void filter_data()
    {
        QTest::addColumn<QString>("statuses"); // X cancelled, C completed, S scheduled
        QTest::addColumn<QString>("courses");
        QTest::newRow("scheduled, as a window opens") << "S" << "10,13";
        QTest::newRow("nothing ticked") << "" << "";
        // By start date the order is 3 March, 7 April and 2 June, so course 12 comes last; sorting
        // by number would put it before 13.
        QTest::newRow("cancelled and scheduled") << "XS" << "10,13,12";
        QTest::newRow("completed") << "C" << "11";
    }
    void filter()
    {
        QFETCH(QString, statuses);
        QFETCH(QString, courses);
        place(10, kEmployee, QStringLiteral("Scheduled"));
        place(11, kEmployee, QStringLiteral("Completed"));
        place(12, kEmployee, QStringLiteral("Cancelled"));
        place(13, kEmployee, QStringLiteral("Scheduled"));
        CEmpPageTrainingTABS* page = openPage();
        QVERIFY(page);
        QCOMPARE(ticked(page), QStringLiteral("S"));
        QCOMPARE(listed(page), QStringLiteral("10,13"));
        // Checks how stored values are shown: the date as day/month/year, the duration 3 as
        // "3.00", and the Internal flag of the course as Internal for course 10 and External for
        // course 13.
        QCOMPARE(page->List()->GetCellText(0, 0), QStringLiteral("03/03/2031"));
        QCOMPARE(page->List()->GetCellText(0, 1), QStringLiteral("SAFE"));
        QCOMPARE(page->List()->GetCellText(0, 2), QStringLiteral("3.00"));
        QCOMPARE(page->List()->GetCellText(0, 3), QStringLiteral("Internal"));
        QCOMPARE(page->List()->GetCellText(1, 3), QStringLiteral("External"));
        QCOMPARE(page->List()->GetCellText(1, 4), QStringLiteral("Scheduled"));
        tick(page, statuses);
        QCOMPARE(listed(page), courses);
        // After filtering, the first row is selected, or none (-1) when the list is empty, and
        // Edit and Delete are enabled to match, since both act on the selected row.
        QCOMPARE(page->List()->GetSelectedRow(), courses.isEmpty() ? -1 : 0);
        for (int id : {int(CBasePage::IDC_EDIT), int(CBasePage::IDC_DELETE)})
            QCOMPARE(page->GetDlgItem(id)->isEnabled(), !courses.isEmpty());
        // Opening and filtering must not ask or report anything.
        QVERIFY(boxes->messages.isEmpty());
    }

    // Booking on a course chosen in the lookup: the course window's checks in their order,
    // each refusal leaving everything as it was; a booking takes the course's status and its
    // standard delegate actions, ticks the status and shows in the course's open window.
    void booking_data()
    {
        QTest::addColumn<long>("course");
        QTest::addColumn<QStringList>("places"); // "course/employee/status" held beforehand
        // Zero is a real value here: it is written to the course and stands for no maximum. That
        // is why the marker for leaving the course alone is -1.
        QTest::addColumn<int>("maximum");        // of course 10; -1 as it is
        QTest::addColumn<int>("decline");        // the box answered No or Cancel, 0 for none
        // Compared as a whole list, so a missing box, an extra one or a changed order fails the
        // row.
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("place"); // the employee's place afterwards, empty for none
        QTest::addColumn<QString>("statuses"); // ticked afterwards
        QTest::addColumn<QString>("courses");  // listed afterwards
        QTest::addColumn<bool>("actions");     // SAFE's delegate actions copied
        // The box is the only one and offers no way on, so nothing is stored although decline is
        // 0.
        QTest::newRow("cancelled course") << 12L << QStringList{} << -1 << 0
                                          << QStringList{"Cannot add new delegate to a cancelled course."} << ""
                                          << "S" << "" << false;
        // The place held before stays as it was, Cancelled. It is not listed even though course 10
        // is scheduled, because the filter goes by the status of the place and not by that of the
        // course.
        QTest::newRow("already booked, even cancelled")
            << 10L << QStringList{"10/3/Cancelled"} << -1 << 0
            << QStringList{"The employee has already been booked onto this course."} << "Cancelled" << "S" << ""
            << false;
        // Course 11 shares the code SAFE with course 10 and took place in 2030, so the code
        // question comes up without a date clash.
        QTest::newRow("same code elsewhere, No") << 10L << QStringList{"11/3/Completed"} << -1 << 1
                                                 << QStringList{kSameCode} << "" << "S" << "" << false;
        // Course 15 is on 4 March, within the 3 to 5 March of course 10, and has another code, so
        // the clash is the one question. The employee's place on it stays listed.
        QTest::newRow("date clash, No") << 10L << QStringList{"15/3/Scheduled"} << -1 << 1 << QStringList{kClash}
                                        << "" << "S" << "15" << false;
        // Employee 4 holds the one place there is, so a second would make two against a maximum of
        // one. This box is OK/Cancel, and the refusal is therefore Cancel.
        QTest::newRow("over the maximum, Cancel") << 13L << QStringList{} << -1 << 1 << QStringList{kOverMaximum}
                                                  << "" << "S" << "" << false;
        // Two places are held already and the maximum is 0, so a check that took zero for a limit
        // would raise a box here.
        QTest::newRow("no maximum, others booked")
            << 10L << QStringList{"10/4/Scheduled", "10/5/Cancelled"} << 0 << 0 << QStringList{} << "Scheduled"
            << "S" << "10" << true;
        // Meets the three questions in one booking: course 11 has the same code, course 15 falls
        // within the dates, and employee 4 fills the maximum of 1. Course 11 is missing from the
        // list afterwards because its place is Completed and that box is not ticked.
        QTest::newRow("every question agreed, in order")
            << 10L << QStringList{"11/3/Completed", "15/3/Scheduled", "10/4/Scheduled"} << 1 << 0
            << QStringList{kSameCode, kClash, kOverMaximum} << "Scheduled" << "S" << "10,15" << true;
        // The place becomes Completed like the course, so the page ticks that box in addition to
        // Scheduled, or the new place would not be seen. No actions are copied, as none are set up
        // for the code DONE.
        QTest::newRow("completed course") << 14L << QStringList{} << -1 << 0 << QStringList{} << "Completed"
                                          << "CS" << "14" << false;
    }
    void booking()
    {
        QFETCH(long, course);
        QFETCH(QStringList, places);
        QFETCH(int, maximum);
        QFETCH(int, decline);
        QFETCH(QStringList, messages);
        QFETCH(QString, place);
        QFETCH(QString, statuses);
        QFETCH(QString, courses);
        QFETCH(bool, actions);
        // Splits an entry such as "11/3/Completed" into course 11, employee 3 and the status. The
        // call needs this-> because the fetched QString place hides the method of that name.
        for (const QString& p : places)
            this->place(p.section(QLatin1Char('/'), 0, 0).toLong(), p.section(QLatin1Char('/'), 1, 1).toLong(),
                        p.section(QLatin1Char('/'), 2));
        // Changes course 10 whatever course the row books, so a row for another course leaves
        // maximum at -1.
        if (maximum >= 0)
            exec(QStringLiteral("UPDATE [DiariedCourse] SET [MaximumPlaces] = %1 WHERE [DiariedCourseID] = 10")
                     .arg(maximum));
        // The course window is opened before the booking, with its Delegates page in front, so the
        // row count compared at the end shows whether the open page was brought up to date.
        OpenCourseRecord(course);
        CCourseView* courseView = FindOpenCourseDoc(course)->GetCourseView();
        QVERIFY(courseView->GetSheet()->SetActivePage(CCourseView::Delegates));
        auto* delegates = static_cast<CCourseDelegatesPage*>(courseView->GetPage(CCourseView::Delegates));
        CEmpPageTrainingTABS* page = openPage();
        QVERIFY(page);
        boxes->decline = decline;

        // The choice is registered first, because routing Add runs the lookup and the whole
        // booking before it returns.
        chooseInLookup(course);
        page->RouteCommand(CBasePage::IDC_ADD);
        QCOMPARE(boxes->messages, messages);
        const QString placeOfEmployee =
            QStringLiteral("[DelegatePlace] WHERE [DiariedCourseID] = %1 AND [EmployeeID] = %2").arg(course).arg(kEmployee);
        // Two counts tell two failures apart: the first shows whether a place exists, the second
        // whether it has the expected status. With no place expected both must be zero.
        QCOMPARE(count(placeOfEmployee), place.isEmpty() ? 0L : 1L);
        QCOMPARE(count(placeOfEmployee + QStringLiteral(" AND [Status] = '%1'").arg(place)), place.isEmpty() ? 0L : 1L);
        QCOMPARE(ticked(page), statuses);
        QCOMPARE(listed(page), courses);
        // The open page must show as many rows as are stored for the course, other employees and
        // cancelled places included. In the row without a maximum that is three: employees 4, 5
        // and 3.
        QCOMPARE(long(delegates->List()->GetRowCount()),
                 count(QStringLiteral("[DelegatePlace] WHERE [DiariedCourseID] = %1").arg(course)));
        // SAFE's standard delegate actions, dated by working days from the Monday start.
        const QString copied = QStringLiteral("[DelegatePlace_DelegateAction] WHERE [EmployeeID] = %1").arg(kEmployee);
        QCOMPARE(count(copied), actions ? 2L : 0L);
        if (actions) {
            // From Monday 3 March, two working days back pass Friday 28 and reach Thursday 27
            // February; five forward, skipping the weekend, reach Monday 10 March. Counting plain
            // days would give 1 March and 8 March.
            QCOMPARE(count(copied + QStringLiteral(" AND [DelegateAction] = 'Confirm' AND [ActionDate] = #2031-02-27#")),
                     1L);
            QCOMPARE(count(copied + QStringLiteral(" AND [DelegateAction] = 'Evaluate' AND [ActionDate] = #2031-03-10# "
                                                   "AND [Closed] = FALSE")),
                     1L);
        }
    }

    // A leaver is not booked onto a course that starts after his leaving date (the leaving
    // day itself passes), by the date stored, also when another user saved him as a leaver
    // while the booking's question stood.
    void bookingALeaver_data()
    {
        QTest::addColumn<QString>("leftOn"); // stored beforehand, empty for none
        QTest::addColumn<QString>("leftMeanwhile"); // saved while the question stands
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("booked");
        const QString refused = QStringLiteral("This employee left on 02/03/2031, before this course starts, and cannot "
                                               "be booked onto it.");
        // Left on 2 March, the course starts on the 3rd: the refusal comes in place of the
        // same-code question, so the date is checked before anything is asked.
        QTest::newRow("left the day before") << "2031-03-02" << "" << QStringList{refused} << false;
        // The leaving date equals the start date, which is the last date still accepted. The
        // same-code question then follows as for an employee who has not left.
        QTest::newRow("leaves on the first day") << "2031-03-03" << "" << QStringList{kSameCode} << true;
        // At the first check there is no leaving date, so the question is asked. The leaving date
        // is saved while it stands, and the agreed booking must still be refused, which takes a
        // second check against the stored row.
        QTest::newRow("left while asked") << "" << "2031-03-02" << QStringList{kSameCode, refused} << false;
        QTest::newRow("leaves on the first day, while asked")
            << "" << "2031-03-03" << QStringList{kSameCode} << true;
    }
    void bookingALeaver()
    {
        QFETCH(QString, leftOn);
        QFETCH(QString, leftMeanwhile);
        QFETCH(QStringList, messages);
        QFETCH(bool, booked);
        // Sets the leaver flag and the date together on the other connection, so the open page has
        // no word of the change.
        const auto leave = [this](const QString& day) {
            exec(QStringLiteral("UPDATE [Employee] SET [left] = TRUE, [dateleft] = #%1# WHERE [empid] = %2")
                     .arg(day)
                     .arg(kEmployee));
        };
        // Without the leaving date the booking asks its question (the same code elsewhere).
        place(11, kEmployee, QStringLiteral("Completed"));
        // Stored before the page is opened, unlike leftMeanwhile, which is saved from inside the
        // first box.
        if (!leftOn.isEmpty())
            leave(leftOn);
        CEmpPageTrainingTABS* page = openPage();
        QVERIFY(page);
        // Capturing by reference is sound here, because the box appears during RouteCommand, while
        // the locals are still alive.
        if (!leftMeanwhile.isEmpty())
            boxes->atFirst = [&] { leave(leftMeanwhile); };
        chooseInLookup(10);
        page->RouteCommand(CBasePage::IDC_ADD);
        QCOMPARE(boxes->messages, messages);
        QCOMPARE(count(QStringLiteral("[DelegatePlace] WHERE [DiariedCourseID] = 10 AND [EmployeeID] = %1").arg(kEmployee)),
                 booked ? 1L : 0L);
        // The two are the standard delegate actions of SAFE. None may be left behind when the
        // booking is refused.
        QCOMPARE(count(QStringLiteral("[DelegatePlace_DelegateAction] WHERE [EmployeeID] = %1").arg(kEmployee)),
                 booked ? 2L : 0L);
    }

    // Taking the employee off a course takes the place's costs and actions with it, all or
    // nothing; the row before the removed one is selected.
    void removing_data()
    {
        QTest::addColumn<int>("decline");
        QTest::addColumn<bool>("placeWindowOpen");
        QTest::addColumn<bool>("actionsTableGone");
        QTest::addColumn<QString>("message"); // the first box
        QTest::addColumn<bool>("removed");
        const QString question =
            QStringLiteral("Do you want to permanently remove this employee as a delegate from the course?");
        // The employee has places on courses 10 and 13, and the first is the one removed, so one
        // row of each kind must survive.
        QTest::newRow("removed") << 0 << false << false << question << true;
        QTest::newRow("declined") << 1 << false << false << question << false;
        // The refusal is the first box, so the user is not asked to confirm a removal that cannot
        // happen.
        QTest::newRow("place window open")
            << 0 << true << false
            << "There is a Place Maintenance tab folder displaying the details for this place.  The system cannot "
               "delete the place while this is open."
            << false;
        // The user agrees, but with the actions table dropped the deletion of the place's actions
        // fails, and place and cost must still be there afterwards.
        QTest::newRow("refused by the database") << 0 << false << true << question << false;
    }
    void removing()
    {
        QFETCH(int, decline);
        QFETCH(bool, placeWindowOpen);
        QFETCH(bool, actionsTableGone);
        QFETCH(QString, message);
        QFETCH(bool, removed);
        place(10, kEmployee, QStringLiteral("Scheduled"));
        place(13, kEmployee, QStringLiteral("Scheduled"));
        // Both places get a cost, so a delete that went by employee alone and forgot the course
        // would show as a count of 0 instead of 1.
        exec(QStringLiteral("INSERT INTO [DelegatePlace_Cost] ([DelegateCostID], [DiariedCourseID], [EmployeeID], "
                            "[Cost]) VALUES (1, 10, %1, 5), (2, 13, %1, 6)")
                 .arg(kEmployee));
        if (actionsTableGone)
            exec(QStringLiteral("DROP TABLE [DelegatePlace_DelegateAction]"));
        else
            exec(QStringLiteral("INSERT INTO [DelegatePlace_DelegateAction] ([DelegateActionID], [DiariedCourseID], "
                                "[EmployeeID]) VALUES (0, 10, %1), (1, 13, %1)")
                     .arg(kEmployee));
        // Opened before the removal is tried, since the page has to find this window standing.
        if (placeWindowOpen)
            OpenPlaceRecord(10, kEmployee);
        CEmpPageTrainingTABS* page = openPage();
        QVERIFY(page);
        QCOMPARE(listed(page), QStringLiteral("10,13"));
        // Row 0 is course 10, as the comparison just above makes sure.
        page->List()->SelectRow(0);
        boxes->decline = decline;
        page->RouteCommand(CBasePage::IDC_DELETE);
        QCOMPARE(boxes->messages.value(0), message);
        // A further box appears in just one case, the refusal by the database; its wording is not
        // checked, as it is the database's own.
        QCOMPARE(boxes->messages.size() > 1, actionsTableGone);
        QCOMPARE(listed(page), removed ? QStringLiteral("13") : QStringLiteral("10,13"));
        // Holds for all rows: with nothing removed the selection stays, and with the first row
        // gone there is no row before it, so course 13, now first, is selected.
        QCOMPARE(page->List()->GetSelectedRow(), 0);
        QCOMPARE(count(QStringLiteral("[DelegatePlace] WHERE [EmployeeID] = %1").arg(kEmployee)), removed ? 1L : 2L);
        // In the row refused by the database this is the check on all or nothing: both costs must
        // remain.
        QCOMPARE(count(QStringLiteral("[DelegatePlace_Cost] WHERE [EmployeeID] = %1").arg(kEmployee)), removed ? 1L : 2L);
        // With the table dropped there is nothing to count, and the query itself would fail.
        if (!actionsTableGone)
            QCOMPARE(count(QStringLiteral("[DelegatePlace_DelegateAction] WHERE [EmployeeID] = %1").arg(kEmployee)),
                     removed ? 1L : 2L);
    }

    // Another user took the employee off course 10 and deleted the course, or deleted the
    // employee, while his Training page still listed the place: the removal says so and writes
    // nothing of the other places.
    void removingAPlaceGoneMeanwhileSaysSo_data()
    {
        QTest::addColumn<bool>("courseGone");
        QTest::addColumn<QString>("message");
        QTest::newRow("course deleted") << true << "This course no longer exists.";
        // The message is left empty because the expected text comes from EmployeeDeletedMessage()
        // in the test.
        QTest::newRow("employee deleted") << false << "";
    }
    void removingAPlaceGoneMeanwhileSaysSo()
    {
        QFETCH(bool, courseGone);
        QFETCH(QString, message);
        place(10, kEmployee, QStringLiteral("Scheduled"));
        place(13, kEmployee, QStringLiteral("Scheduled"));
        CEmpPageTrainingTABS* page = openPage();
        QVERIFY(page);
        QCOMPARE(listed(page), QStringLiteral("10,13"));
        // The row is selected before the data is deleted, so the page acts on a place it still
        // shows but which is no longer stored.
        page->List()->SelectRow(0);
        if (courseGone) {
            // The places go before the course they belong to, and below before the employee, so
            // that no place is left naming a missing row.
            exec(QStringLiteral("DELETE FROM [DelegatePlace] WHERE [DiariedCourseID] = 10"));
            exec(QStringLiteral("DELETE FROM [DiariedCourse] WHERE [DiariedCourseID] = 10"));
        } else {
            exec(QStringLiteral("DELETE FROM [DelegatePlace] WHERE [EmployeeID] = %1").arg(kEmployee));
            exec(QStringLiteral("DELETE FROM [Employee] WHERE [empid] = %1").arg(kEmployee));
        }
        page->RouteCommand(CBasePage::IDC_DELETE);
        const QString gone = courseGone ? message : EmployeeDeletedMessage();
        // Looks for the message among the boxes and not at a fixed position, since the confirming
        // question may come before it. On failure the boxes are printed, joined by a bar.
        QVERIFY2(boxes->messages.contains(gone), qPrintable(boxes->messages.join(QLatin1Char('|'))));
        // The place of employee 4 on course 13 belongs to neither deletion and must be untouched.
        QCOMPARE(count(QStringLiteral("[DelegatePlace] WHERE [DiariedCourseID] = 13 AND [EmployeeID] = 4")), 1L);
    }

    // Another user's save holds this user's login row past the wait as he confirms a place's
    // removal: nothing is removed and he is told why once; once the row is free the same
    // removal goes through.
    void removingAPlaceWhoseTransactionCannotBegin()
    {
        place(10, kEmployee, QStringLiteral("Scheduled"));
        place(13, kEmployee, QStringLiteral("Scheduled"));
        // Called before openPage, because it replaces the windows. The two places were written on
        // the other connection and stay.
        const QString connect = loggedInOnAShortLockWait();
        CEmpPageTrainingTABS* page = openPage();
        QVERIFY(page);
        QCOMPARE(listed(page), QStringLiteral("10,13"));
        page->List()->SelectRow(0);
        // Drops whatever opening the windows recorded, so that the list compared below holds the
        // boxes of the removal alone.
        boxes->messages.clear();
        // Held by unique_ptr so that it can be released in the middle of the test. The page is
        // already open, so the lock meets the removal and not the opening.
        auto lock = std::make_unique<HeldWriteLock>(connect, QStringLiteral("[Users]"), QStringLiteral("[Initials] = 'TU'"));
        page->RouteCommand(CBasePage::IDC_DELETE);
        // Released before events are processed and before the counts, so nothing that follows has
        // to wait for the row.
        lock.reset();
        settle();
        const QString question =
            QStringLiteral("Do you want to permanently remove this employee as a delegate from the course?");
        // An exact list: the question, then one explanation. A second report of the same failure
        // would make it longer and fail here.
        QCOMPARE(boxes->messages, (QStringList{question, QStringLiteral("Another user is saving to the database just "
                                                                        "now, so this could not be done. Please try "
                                                                        "again in a moment.")}));
        QCOMPARE(listed(page), QStringLiteral("10,13"));
        QCOMPARE(count(QStringLiteral("[DelegatePlace] WHERE [EmployeeID] = %1").arg(kEmployee)), 2L);
        boxes->messages.clear();
        // Selected afresh, so the second attempt does not depend on what the failed one did to the
        // selection.
        page->List()->SelectRow(0);
        page->RouteCommand(CBasePage::IDC_DELETE);
        QCOMPARE(boxes->messages, QStringList{question});
        QCOMPARE(listed(page), QStringLiteral("13"));
        QCOMPARE(count(QStringLiteral("[DelegatePlace] WHERE [EmployeeID] = %1").arg(kEmployee)), 1L);
    }

    // The same for a booking from the page: nothing is booked and he is told why once; once
    // the row is free the same booking goes through.
    void bookingWhoseTransactionCannotBegin()
    {
        const QString connect = loggedInOnAShortLockWait();
        CEmpPageTrainingTABS* page = openPage();
        QVERIFY(page);
        // Kept for the comparison after the failed booking, which must leave the list exactly as
        // it was.
        const QString before = listed(page);
        boxes->messages.clear();
        // The lock covers one row of the Users table, so the lookup can still search and select;
        // the booking is stopped as its save begins.
        auto lock = std::make_unique<HeldWriteLock>(connect, QStringLiteral("[Users]"), QStringLiteral("[Initials] = 'TU'"));
        chooseInLookup(10);
        page->RouteCommand(CBasePage::IDC_ADD);
        lock.reset();
        settle();
        QCOMPARE(boxes->messages, QStringList{QStringLiteral("Another user is saving to the database just now, so "
                                                             "this could not be done. Please try again in a moment.")});
        QCOMPARE(listed(page), before);
        QCOMPARE(count(QStringLiteral("[DelegatePlace] WHERE [DiariedCourseID] = 10 AND [EmployeeID] = %1").arg(kEmployee)),
                 0L);
        QCOMPARE(count(QStringLiteral("[DelegatePlace_DelegateAction] WHERE [EmployeeID] = %1").arg(kEmployee)), 0L);
        boxes->messages.clear();
        // The handler of the first attempt has done its work with that lookup, so the second one
        // needs a new choice registered.
        chooseInLookup(10);
        page->RouteCommand(CBasePage::IDC_ADD);
        // The employee holds no other place, so neither the code nor the dates give a reason to
        // ask, and a successful booking shows no box.
        QVERIFY2(boxes->messages.isEmpty(), qPrintable(boxes->messages.join(QLatin1Char('|'))));
        QCOMPARE(count(QStringLiteral("[DelegatePlace] WHERE [DiariedCourseID] = 10 AND [EmployeeID] = %1").arg(kEmployee)),
                 1L);
    }

    // Add of a course the lookup listed as scheduled, which the start-up reminder marks
    // completed (the course having ended) before Select: the place would record, unseen, a
    // completed course for an employee booked on a scheduled one. Refused in words, nothing
    // stored; chosen again from the list as it now is, the place takes the course's status.
    void bookingACourseCompletedWhileListed()
    {
        // The course ended in 2020 but is still Scheduled, which is what makes the reminder due.
        exec(QStringLiteral("INSERT INTO [DiariedCourse] ([DiariedCourseID], [CourseCode], [Description], [StartDate], "
                            "[EndDate], [Duration], [Internal], [MaximumPlaces], [Status], [Type]) VALUES (16, 'ENDED', "
                            "'Ended', #2020-02-03#, #2020-02-03#, 1, FALSE, 0, 'Scheduled', 'Ad Hoc')"));
        CEmpPageTrainingTABS* page = openPage();
        QVERIFY(page);
        boxes->messages.clear();
        bool reminded = false;
        // Three dialogs' worth of work nests here: Add runs the lookup, and from inside its
        // handler the reminder is raised and confirmed. The reminder's own handler is therefore
        // registered before ShowIfDue, and Select is pressed once the reminder has closed.
        chooseInLookup(16, [&reminded] {
            TrainingHarness::whenUp<CCompletedCoursesDlg>([&reminded](CCompletedCoursesDlg* reminder) {
                reminded = true;
                reminder->OnOK();
            });
            CCompletedCoursesDlg().ShowIfDue();
        });
        page->RouteCommand(CBasePage::IDC_ADD);
        // These two checks guard the set-up: had the reminder not appeared or not changed the
        // course, the rest would pass or fail for the wrong reason.
        QVERIFY(reminded);
        QCOMPARE(count(QStringLiteral("[DiariedCourse] WHERE [DiariedCourseID] = 16 AND [Status] = 'Completed'")), 1L);
        QCOMPARE(boxes->messages, QStringList{QStringLiteral("Another user has changed this course's status to "
                                                             "Completed since it was read. Nothing has been stored: "
                                                             "please book again.")});
        const QString place = QStringLiteral("[DelegatePlace] WHERE [DiariedCourseID] = 16 AND [EmployeeID] = %1")
                                  .arg(kEmployee);
        QCOMPARE(count(place), 0L);
        boxes->messages.clear();
        // The lookup searches anew and now reads the course as Completed, so the status read and
        // the one stored agree and the booking goes through without a box.
        chooseInLookup(16);
        page->RouteCommand(CBasePage::IDC_ADD);
        QVERIFY2(boxes->messages.isEmpty(), qPrintable(boxes->messages.join(QLatin1Char('|'))));
        QCOMPARE(count(place + QStringLiteral(" AND [Status] = 'Completed'")), 1L);
    }

    // New diaries a course in the modal wizard and books the employee on it; when he holds a
    // place on another course of the same code and the user declines, or the booking is
    // refused (here a delegate action the database refuses), the new course goes with its
    // actions.
    void newCourse_data()
    {
        QTest::addColumn<bool>("sameCodeHeld");
        QTest::addColumn<int>("decline");
        QTest::addColumn<bool>("actionRefused");
        QTest::addColumn<bool>("courseKept");
        QTest::addColumn<bool>("booked");
        QTest::newRow("booked on the new course") << false << 0 << false << true << true;
        // Enter on the wizard's last page does what Finish does.
        QTest::newRow("booked on the new course, Enter on the last page") << false << 0 << false << true << true;
        // The wizard asks first about the ad hoc course diaried before under the code.
        QTest::newRow("same code held, declined") << true << 2 << false << false << false;
        QTest::newRow("same code held, agreed") << true << 0 << false << true << true;
        QTest::newRow("booking refused") << false << 0 << true << false << false;
    }
    void newCourse()
    {
        QFETCH(bool, sameCodeHeld);
        QFETCH(int, decline);
        QFETCH(bool, actionRefused);
        QFETCH(bool, courseKept);
        QFETCH(bool, booked);
        // Actions are set up for the code NEWC although the course is diaried as non-standard; one
        // course action and one delegate action are then expected, which gives the counts of 1 at
        // the end.
        exec(QStringLiteral("INSERT INTO [StandardCourse_CourseAction] ([StandardCourseActionID], [CourseCode], "
                            "[CourseAction], [Days]) VALUES (900, 'NEWC', 'Book room', -5)"));
        exec(QStringLiteral("INSERT INTO [StandardCourse_DelegateAction] ([StandardDelegateActionID], [CourseCode], "
                            "[DelegateAction], [Days]) VALUES (900, 'NEWC', 'Greet', 0)"));
        exec(QStringLiteral("INSERT INTO [ValidCourseAction] ([CourseAction]) VALUES ('Book room')"));
        exec(QStringLiteral("INSERT INTO [ValidDelegateAction] ([DelegateAction]) VALUES ('Greet')"));
        // Makes the database turn down the action Greet, so the booking fails at the copying of
        // actions, after the new course has been stored.
        if (actionRefused)
            TrainingHarness::RefuseInserts(*other, QStringLiteral("DelegatePlace_DelegateAction"),
                                           QStringLiteral("DelegateAction"), QStringLiteral("Greet"));
        if (sameCodeHeld) {
            // Numbered 9, below the courses of init, so that the new course still becomes 16. Its
            // date in 2029 keeps a date clash out of the test.
            exec(QStringLiteral("INSERT INTO [DiariedCourse] ([DiariedCourseID], [CourseCode], [Description], "
                                "[StartDate], [EndDate], [Duration], [Status], [Type]) VALUES (9, 'NEWC', 'New course', "
                                "#2029-01-01#, #2029-01-01#, 1, 'Completed', 'Ad Hoc')"));
            place(9, kEmployee, QStringLiteral("Completed"));
        }
        CEmpPageTrainingTABS* page = openPage();
        QVERIFY(page);
        boxes->decline = decline;
        bool finished = false;
        // Registered before New is routed, since that command runs the wizard modally and returns
        // once it is closed.
        TrainingHarness::whenUp<CPropertySheet>([&finished](CPropertySheet* sheet) {
            auto* initial = static_cast<CNewCourseInitialPage*>(sheet->GetPage(0));
            initial->CheckDlgButton(CNewCourseInitialPage::IDC_NON_STANDARD, 1);
            // Routed by hand after the box is set, so the page reacts as it would to a click
            // before the code is typed.
            initial->RouteCommand(CNewCourseInitialPage::IDC_NON_STANDARD);
            initial->GetDlgItem<QLineEdit>(CNewCourseInitialPage::IDC_CODE)->setText(QStringLiteral("NEWC"));
            initial->GetDlgItem<QLineEdit>(CNewCourseInitialPage::IDC_DESCRIPTION)
                ->setText(QStringLiteral("New course"));
            // Next goes before the second page's fields are touched, so the wizard has moved on to
            // that page when they are filled.
            sheet->RouteCommand(ID_WIZNEXT);
            auto* main = static_cast<CNewCourseMainPage*>(sheet->GetPage(1));
            // Day and month differ on purpose for the check: 1 December must be stored as
            // 2031-12-01, while reading the text month first would give 12 January.
            main->GetDlgItem<CMaskedEdit>(CNewCourseMainPage::IDC_START)->SetData(QStringLiteral("01/12/2031"));
            main->GetDlgItem<QLineEdit>(CNewCourseMainPage::IDC_DURATION)->setText(QStringLiteral("1"));
            main->GetDlgItem<CMaskedEdit>(CNewCourseMainPage::IDC_END)->SetData(QStringLiteral("01/12/2031"));
            // A failing QVERIFY leaves just this handler, not the test, so finished stays false
            // and the check after the command reports it.
            if (QByteArray(QTest::currentDataTag()).endsWith("Enter on the last page"))
                QVERIFY(PressEnterOnLastPage(sheet));
            else
                sheet->RouteCommand(ID_WIZFINISH);
            finished = true;
        });
        page->RouteCommand(CEmpPageTrainingTABS::IDC_NEW);
        QVERIFY(finished);
        const QString newCourse = QStringLiteral("[DiariedCourse] WHERE [DiariedCourseID] = 16 AND [CourseCode] = 'NEWC' "
                                                 "AND [Type] = 'Ad Hoc' AND [StartDate] = #2031-12-01#");
        QCOMPARE(count(newCourse), courseKept ? 1L : 0L);
        QCOMPARE(count(QStringLiteral("[DelegatePlace] WHERE [DiariedCourseID] = 16 AND [EmployeeID] = %1 AND "
                                      "[Status] = 'Scheduled'")
                           .arg(kEmployee)),
                 booked ? 1L : 0L);
        // Compares whole list entries, so 16 is not found by chance inside a longer number. The
        // earlier course 9 is not looked at.
        QCOMPARE(listed(page).split(QLatin1Char(',')).contains(QStringLiteral("16")), booked);
        QCOMPARE(boxes->messages.contains(kSameCode), sameCodeHeld);
        QCOMPARE(count(QStringLiteral("[DiariedCourse_CourseAction] WHERE [DiariedCourseID] = 16")), courseKept ? 1L : 0L);
        QCOMPARE(count(QStringLiteral("[DelegatePlace_DelegateAction] WHERE [DiariedCourseID] = 16")), booked ? 1L : 0L);
        // Matched by part of the text, and exactly one box is allowed, so a failure reported twice
        // would not pass.
        QCOMPARE(boxes->messages.filter(QStringLiteral("Standard action creation failed")).size(), actionRefused ? 1 : 0);
    }

    // A new course that the same-code question turns away goes with its course actions, in
    // one transaction: a refusal keeps both and is shown.
    void removingANewCourse_data()
    {
        QTest::addColumn<bool>("actionsTableGone");
        QTest::newRow("removed") << false;
        QTest::newRow("refused") << true;
    }
    void removingANewCourse()
    {
        QFETCH(bool, actionsTableGone);
        // Courses 14 and 15 get an action each; the count of 1 afterwards shows that the removal
        // took just its own course's.
        exec(QStringLiteral("INSERT INTO [DiariedCourse_CourseAction] ([DiariedCourseActionID], [DiariedCourseID]) "
                            "VALUES (0, 14), (1, 15)"));
        if (actionsTableGone)
            exec(QStringLiteral("DROP TABLE [DiariedCourse_CourseAction]"));
        // Called directly, without wizard or page, on an existing course that stands in the
        // position of the new one.
        QCOMPARE(RemoveNewCourse(14), !actionsTableGone);
        QCOMPARE(count(QStringLiteral("[DiariedCourse] WHERE [DiariedCourseID] = 14")), actionsTableGone ? 1L : 0L);
        // Init stores six courses, so five must be left after the removal and six after the
        // refusal: no other course may go.
        QCOMPARE(count(QStringLiteral("[DiariedCourse]")), actionsTableGone ? 6L : 5L);
        if (!actionsTableGone)
            QCOMPARE(count(QStringLiteral("[DiariedCourse_CourseAction]")), 1L);
        // A refusal has to be shown to the user; a removal that works stays silent.
        QCOMPARE(boxes->messages.isEmpty(), !actionsTableGone);
    }
    // A new course another user has booked onto since it was stored is kept with his place,
    // and one whose code a training need has been given meanwhile is kept for the need: its
    // removal holds it and counts what keeps it again, as every course delete does.
    void newCourseUsedMeanwhileIsKept_data()
    {
        // Holds either the word "place", for which the test books employee 3 on course 14, or a
        // whole SQL statement that is run as it stands.
        QTest::addColumn<QString>("use");
        QTest::addColumn<bool>("kept");
        QTest::newRow("booked onto: kept") << "place" << true;
        // A need names a course by its code, and DONE is the code of course 14, the one being
        // removed.
        QTest::newRow("named by an employee's training need: kept")
            << "INSERT INTO [Employee_TrainingNeed] ([EmployeeID], [TrainingNeed], [CourseCode]) VALUES (3, "
               "'Refresher', 'DONE')"
            << true;
        QTest::newRow("named by a standard training need: kept")
            << "INSERT INTO [ValidStandardTrainingNeed] ([TrainingNeed], [CourseCode]) VALUES ('Refresher', 'DONE')"
            << true;
        // FULL is the code of course 13, so this need has no bearing on course 14. Without this
        // row, a removal that stopped at any training need would go unnoticed.
        QTest::newRow("a need naming another course: removed")
            << "INSERT INTO [ValidStandardTrainingNeed] ([TrainingNeed], [CourseCode]) VALUES ('Refresher', 'FULL')"
            << false;
    }
    void newCourseUsedMeanwhileIsKept()
    {
        QFETCH(QString, use);
        QFETCH(bool, kept);
        exec(QStringLiteral("INSERT INTO [DiariedCourse_CourseAction] ([DiariedCourseActionID], [DiariedCourseID]) "
                            "VALUES (0, 14)"));
        if (use == QLatin1String("place"))
            place(14, 3, QStringLiteral("Completed"));
        else
            exec(use);
        QCOMPARE(RemoveNewCourse(14), !kept);
        QCOMPARE(count(QStringLiteral("[DiariedCourse] WHERE [DiariedCourseID] = 14")), kept ? 1L : 0L);
        // The course's action shares its fate, so a kept course does not lose its actions on the
        // way.
        QCOMPARE(count(QStringLiteral("[DiariedCourse_CourseAction] WHERE [DiariedCourseID] = 14")), kept ? 1L : 0L);
        QCOMPARE(boxes->messages, kept ? QStringList{QStringLiteral("Another user has used the course diaried for "
                                                                    "this booking since it was stored, so it has "
                                                                    "been kept.")}
                                       : QStringList{});
    }

    // The user's Training right: 2 makes the page read-only (no booking, no removal, no place
    // window, not even by a double-click), 1 leaves it out.
    void right_data()
    {
        QTest::addColumn<int>("right");
        QTest::newRow("full") << 0;
        QTest::newRow("read-only") << 2;
        QTest::newRow("hidden") << 1;
    }
    void right()
    {
        QFETCH(int, right);
        // Set before the employee's window is opened, because the right decides whether the page
        // is there at all.
        app->GetUserProfile()->m_TrainingTABS = right;
        place(10, kEmployee, QStringLiteral("Scheduled"));
        // openPage is not used, as its null would not tell a missing window from a missing page;
        // here the window must be open even when the page is hidden.
        OpenEmployeeRecord(kEmployee, 331);
        CEmpDoc* doc = FindOpenEmployeeDoc(kEmployee);
        QVERIFY(doc);
        auto* page = dynamic_cast<CEmpPageTrainingTABS*>(doc->GetEmpView()->GetPage(EmpPage::Training));
        if (right == 1) {
            QVERIFY(!page);
            return;
        }
        QVERIFY(page && page->IsCreated());
        QCOMPARE(page->IsReadOnly(), right == 2);
        QCOMPARE(listed(page), QStringLiteral("10"));
        // The place on course 10 is needed for the full right: with an empty list Edit and Delete
        // would be disabled whatever the right, as the filter test shows.
        for (int id : {int(CBasePage::IDC_ADD), int(CBasePage::IDC_EDIT), int(CBasePage::IDC_DELETE),
                       int(CEmpPageTrainingTABS::IDC_NEW)})
            QCOMPARE(page->GetDlgItem(id)->isEnabled(), right == 0);
        page->List()->SelectRow(0);
        // Sends the list's edit command directly, the way a double-click does. It bypasses the
        // disabled Edit button, so the page has to heed the right on this path too.
        emit page->List()->commandRequested(CTypedListCtrl::kEditCommand);
        QCOMPARE(IsPlaceRecordOpen(10, kEmployee), right == 0);
        QVERIFY(boxes->messages.isEmpty());
    }
};

// The include below brings in the code that moc generates for the class; it is needed because a
// class with Q_OBJECT is defined in a source file and not in a header.
PERSONNEL_TEST(TrainingPageTest)
#include "tst_TrainingPage.moc"
