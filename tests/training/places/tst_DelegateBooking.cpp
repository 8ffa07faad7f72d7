#include "CompletedCoursesDlg.h"
#include "CourseChanges.h"
#include "DelegateBooking.h"
#include "DateFunctions.h"
#include "DiariedCourseSet.h"
#include "EmployeeFixture.h"
#include "KeyMakerGate.h"
#include "MessageBox.h"
#include "OdbcStatement.h"
#include "OtherUserProcess.h"
#include "ProgramEnd.h"
#include "SavePause.h"
#include "TestDatabase.h"
#include "TestWait.h"
#include "TestMain.h"
#include "WriteCheck.h"
#include "TrainingHarness.h"

#include <QFile>
#include <QScopeGuard>
#include <QTest>

#include <chrono>
#include <thread>

namespace {

// The course everybody is booked on: a Monday, three days.
const QString kStart = QStringLiteral("2024-03-04 00:00:00");
const QString kEnd = QStringLiteral("2024-03-06 00:00:00");

enum Scenario
{
    CancelledCourse,
    AlreadyBookedCancelled,
    SameCodeElsewhere,
    SameTypedCodeElsewhere,
    ClashEverywhere,
    HolidayAndAbsence,
    AbsenceOnly,
    CourseFull,
    FreeToBook,
    FullButAccepted
};

// What another user books while this user answers a question of his booking.
enum OtherBooking
{
    SameEmployeeClashingCourse, // the employee, on another course of the same days
    SameEmployeeSameCourse,     // the employee, on the course this user books
    LastPlace                   // another employee, on the last place of the course
};


} // namespace

// Booking an employee on a course through every refusal in its order, and the course's
// changes as a whole: each is whole or not at all.
class DelegateBookingTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<EmployeeFixture> f;
    int m_picks = 0;

    void exec(const QString& sql) { f->exec(sql); }
    // The delegate actions the standard courses below name, as their list offers them: a
    // booking copies them and finds each there.
    void listDelegateActions()
    {
        exec(QStringLiteral("INSERT INTO [ValidDelegateAction] ([DelegateAction]) VALUES ('Confirm'), ('Greet'), "
                            "('Evaluate'), ('Never')"));
    }
    void course(long id, const QString& code, const QString& start, const QString& end, const QString& status)
    {
        exec(QStringLiteral("INSERT INTO [DiariedCourse] ([DiariedCourseID], [CourseCode], [Description], [StartDate], "
                            "[EndDate], [Duration], [Status], [Type]) VALUES (%1, '%2', 'Course %1', #%3#, #%4#, 3, "
                            "'%5', 'Standard')")
                 .arg(id)
                 .arg(QString(code).replace(QLatin1Char('\''), QStringLiteral("''")), start, end, status));
    }
    void place(long courseId, long empId, const QString& status)
    {
        exec(QStringLiteral("INSERT INTO [DelegatePlace] ([DiariedCourseID], [EmployeeID], [Status]) VALUES (%1, %2, "
                            "'%3')")
                 .arg(courseId)
                 .arg(empId)
                 .arg(status));
    }
    // Course 1, scheduled, and course 2 of its code on other days with employee 10 booked, so
    // that booking him on course 1 asks a question.
    void courseWithAQuestion()
    {
        course(1, QStringLiteral("FIRST"), kStart, kEnd, QStringLiteral("Scheduled"));
        course(2, QStringLiteral("FIRST"), QStringLiteral("2023-01-02 00:00:00"), QStringLiteral("2023-01-02 00:00:00"),
               QStringLiteral("Scheduled"));
        place(2, 10, QStringLiteral("Scheduled"));
    }
private slots:
    void init()
    {
        m_picks = 0;
        if (const QStringList other = OtherUserProcess::Lines(); !other.isEmpty()) {
            f = std::make_unique<EmployeeFixture>(other.at(0));
            return;
        }
        f = std::make_unique<EmployeeFixture>();
        exec(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname], [Firstname]) VALUES (10, 'Lane', 'Ada'), "
                            "(11, 'Moss', 'Ben')"));
    }
    void cleanup() { f.reset(); }

    void booking_data()
    {
        QTest::addColumn<int>("scenario");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("message"); // the one box shown, empty for none
        QTest::addColumn<bool>("booked");
        QTest::newRow("cancelled course") << int(CancelledCourse) << int(IDOK)
                                          << "Cannot add new delegate to a cancelled course." << false;
        QTest::newRow("already booked, even cancelled")
            << int(AlreadyBookedCancelled) << int(IDOK) << "The employee has already been booked onto this course." << false;
        QTest::newRow("same code on another date")
            << int(SameCodeElsewhere) << int(IDNO)
            << "This employee has already been booked on this course on a different date. Do you wish to continue?"
            << false;
        // A code holding "%" and a digit is the code's own: its other dates are found.
        QTest::newRow("same typed code holding %1 and %3 on another date")
            << int(SameTypedCodeElsewhere) << int(IDNO)
            << "This employee has already been booked on this course on a different date. Do you wish to continue?"
            << false;
        QTest::newRow("course, holiday and absence")
            << int(ClashEverywhere) << int(IDNO)
            << "There are already training and holiday records within this date range for this employee. Do you "
               "wish to continue adding this record?"
            << false;
        QTest::newRow("holiday and absence")
            << int(HolidayAndAbsence) << int(IDNO)
            << "There are already holiday and absence records with this date range. Do you wish to continue adding "
               "this record?"
            << false;
        QTest::newRow("absence alone") << int(AbsenceOnly) << int(IDNO)
                                       << "There is already an absence within this date range for this employee. Do "
                                          "you wish to continue adding this record?"
                                       << false;
        QTest::newRow("course full") << int(CourseFull) << int(IDCANCEL)
                                     << "This delegate place will be over the maximum places set for this course.  "
                                        "Continue anyway?"
                                     << false;
        QTest::newRow("free to book") << int(FreeToBook) << int(IDOK) << "" << true;
        QTest::newRow("full, but booked all the same")
            << int(FullButAccepted) << int(IDOK)
            << "This delegate place will be over the maximum places set for this course.  Continue anyway?" << true;
    }
    void booking()
    {
        QFETCH(int, scenario);
        QFETCH(int, answer);
        QFETCH(QString, message);
        QFETCH(bool, booked);
        // Course 1 (code FIRST) is the one booked; course 2 has the same code on other dates,
        // course 3 another code on the same dates.
        const QString code =
            scenario == SameTypedCodeElsewhere ? QString::fromLatin1(WriteCheck::kTypedText) : QStringLiteral("FIRST");
        CourseForBooking target{1, code, kStart, kEnd, QStringLiteral("Completed"), 0};
        course(1, code, kStart, kEnd, QStringLiteral("Completed"));
        listDelegateActions();
        exec(QStringLiteral("INSERT INTO [StandardCourse_DelegateAction] ([StandardDelegateActionID], [CourseCode], "
                            "[DelegateAction], [Days]) VALUES (1, 'FIRST', 'Confirm', -2), (2, 'FIRST', 'Greet', 0), "
                            "(3, 'FIRST', 'Evaluate', 5), (4, 'OTHER', 'Never', 1)"));
        switch (scenario) {
        case CancelledCourse:
            target.status = QStringLiteral("Cancelled");
            break;
        case AlreadyBookedCancelled:
            place(1, 10, QStringLiteral("Cancelled"));
            break;
        case SameCodeElsewhere:
        case SameTypedCodeElsewhere:
            course(2, code, QStringLiteral("2023-01-02 00:00:00"),
                   QStringLiteral("2023-01-02 00:00:00"), QStringLiteral("Completed"));
            place(2, 10, QStringLiteral("Cancelled"));
            break;
        case ClashEverywhere:
            course(3, QStringLiteral("OTHER"), kEnd, kEnd, QStringLiteral("Cancelled"));
            place(3, 10, QStringLiteral("Cancelled"));
            [[fallthrough]];
        case HolidayAndAbsence:
            exec(QStringLiteral("INSERT INTO [e-hols] ([empid], [Profile], [YearNo], [StartDate], [EndDate]) VALUES "
                                "(10, 'P', '2024', #2024-03-01#, #2024-03-04#)"));
            [[fallthrough]];
        case AbsenceOnly:
            exec(QStringLiteral("INSERT INTO [e-absence] ([empid], [datefrom], [dateto]) VALUES (10, #2024-03-06#, "
                                "#2024-03-08#)"));
            break;
        case CourseFull:
        case FullButAccepted:
            target.maximumPlaces = 1;
            place(1, 11, QStringLiteral("Cancelled"));
            break;
        default:
            break;
        }
        f->answer = answer;
        const long result = BookDelegate(target, [this] {
            ++m_picks;
            return 10L;
        });
        QCOMPARE(f->messages.join(QLatin1Char('\n')), message);
        QCOMPARE(m_picks, scenario == CancelledCourse ? 0 : 1);
        QCOMPARE(result, booked ? 10L : 0L);
        const long placesOfCourse1 = CountRows(QStringLiteral("[DelegatePlace] WHERE [DiariedCourseID] = 1 AND "
                                                              "[EmployeeID] = 10 AND [Status] = 'Completed'"));
        QCOMPARE(placesOfCourse1, booked ? 1L : 0L);
        // The standard delegate actions, by working days from the Monday start; nothing when
        // the booking was refused.
        QCOMPARE(f->ids(QStringLiteral("[DelegatePlace_DelegateAction] WHERE [EmployeeID] = 10"),
                        QStringLiteral("[DelegateActionID]")),
                 booked ? (QList<long>{0, 1, 2}) : QList<long>{});
        if (booked) {
            QCOMPARE(CountRows(QStringLiteral("[DelegatePlace_DelegateAction] WHERE [DelegateActionID] = 0 AND "
                                              "[DelegateAction] = 'Confirm' AND [ActionDate] = #2024-02-29#")),
                     1L);
            QCOMPARE(CountRows(QStringLiteral("[DelegatePlace_DelegateAction] WHERE [DelegateActionID] = 1 AND "
                                              "[DelegateAction] = 'Greet' AND [ActionDate] = #2024-03-04#")),
                     1L);
            QCOMPARE(CountRows(QStringLiteral("[DelegatePlace_DelegateAction] WHERE [DelegateActionID] = 2 AND "
                                              "[DelegateAction] = 'Evaluate' AND [ActionDate] = #2024-03-11# AND "
                                              "[Closed] = FALSE")),
                     1L);
        }
    }

    // Two users book at once, each through the program on a connection of his own (the other
    // user in a process of his own, while this user answers the question of his booking): the
    // second finds what the first stored and refuses in words, storing nothing, rather than
    // book the employee twice at once, onto one course twice, or past the maximum unasked.
    void twoUsersBookAtOnce_data()
    {
        QTest::addColumn<int>("other");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("places"); // course:employee of every place afterwards
        const QString changed = QStringLiteral(
            "Another user has changed this employee's courses, holidays or absences, or this course's places, since "
            "the booking was checked. Nothing has been stored: please book again.");
        QTest::newRow("the employee on a clashing course") << int(SameEmployeeClashingCourse) << changed << "1:11 2:10";
        QTest::newRow("the employee on this course")
            << int(SameEmployeeSameCourse) << "The employee has already been booked onto this course." << "1:10 1:11";
        QTest::newRow("the last place") << int(LastPlace) << changed << "1:11 1:12";
    }
    void twoUsersBookAtOnce()
    {
        QFETCH(int, other);
        QFETCH(QString, refusal);
        QFETCH(QString, places);
        exec(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname], [Firstname]) VALUES (12, 'Reed', 'Cy')"));
        // Course 1 has one place left; course 2 runs on the same days. Employee 10's holiday
        // on the first day asks this user a question.
        course(1, QStringLiteral("FIRST"), kStart, kEnd, QStringLiteral("Scheduled"));
        course(2, QStringLiteral("SECOND"), kStart, kEnd, QStringLiteral("Scheduled"));
        place(1, 11, QStringLiteral("Scheduled"));
        exec(QStringLiteral("INSERT INTO [e-hols] ([empid], [Profile], [YearNo], [StartDate], [EndDate]) VALUES "
                            "(10, 'P', '2024', #2024-03-04#, #2024-03-04#)"));
        const QString connect = f->app->GetDataSourceName();
        // The other user books while this user reads his question: the employee on course 2,
        // or on course 1, or another employee on course 1's last place.
        const QString course = other == SameEmployeeClashingCourse ? QStringLiteral("2") : QStringLiteral("1");
        const QString employee = other == LastPlace ? QStringLiteral("12") : QStringLiteral("10");
        QString theirs;
        SetMessageBoxHook([&](const QString& text, unsigned) {
            f->messages << text;
            if (f->messages.size() == 1)
                theirs = OtherUserProcess::Run(QStringLiteral("DelegateBookingTest"), QStringLiteral("anotherUserBooks"),
                                               {connect, course, employee});
            return IDYES;
        });
        const CourseForBooking target{1, QStringLiteral("FIRST"), kStart, kEnd, QStringLiteral("Scheduled"), 2};
        const long booked = BookDelegate(target, [] { return 10L; });
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        QCOMPARE(f->messages, (QStringList{QStringLiteral("There is already a holiday within this date range for this "
                                                          "employee. Do you wish to continue adding this record?"),
                                           refusal}));
        QCOMPARE(booked, 0L);
        QStringList stored;
        for (long placeCourse : {1, 2})
            for (long placeEmployee :
                 f->ids(QStringLiteral("[DelegatePlace] WHERE [DiariedCourseID] = %1").arg(placeCourse),
                        QStringLiteral("[EmployeeID]")))
                stored << QStringLiteral("%1:%2").arg(placeCourse).arg(placeEmployee);
        QCOMPARE(stored.join(QLatin1Char(' ')), places);
        QVERIFY(!f->db()->InTransaction());
    }
    // The other user's booking of twoUsersBookAtOnce; nothing to do in a run of its own.
    void anotherUserBooks()
    {
        const QStringList other = OtherUserProcess::Lines();
        if (other.size() != 3)
            QSKIP("The other user of twoUsersBookAtOnce, run by it");
        const long courseId = other.at(1).toLong();
        const CourseForBooking target{courseId, courseId == 1 ? QStringLiteral("FIRST") : QStringLiteral("SECOND"),
                                      kStart, kEnd, QStringLiteral("Scheduled"), 2};
        // He is asked about the same holiday, and books all the same.
        const long employee = other.at(2).toLong();
        KeyMakerGate::UnderWay();
        QVERIFY2(BookDelegate(target, [employee] { return employee; }) == employee,
                 qPrintable(f->messages.join(QLatin1Char('|'))));
    }

    // Two users book onto two courses with standard delegate actions at the same moment (the
    // other user in a process of his own): each place's actions take ids of their own, and
    // neither booking is refused for an action's key.
    void twoUsersBookWithStandardActionsAtOnce()
    {
        course(1, QStringLiteral("FIRST"), kStart, kEnd, QStringLiteral("Scheduled"));
        course(2, QStringLiteral("SECOND"), kStart, kEnd, QStringLiteral("Scheduled"));
        listDelegateActions();
        exec(QStringLiteral("INSERT INTO [StandardCourse_DelegateAction] ([StandardDelegateActionID], [CourseCode], "
                            "[DelegateAction], [Days]) VALUES (1, 'FIRST', 'Confirm', -2), (2, 'SECOND', 'Confirm', -2), "
                            "(3, 'SECOND', 'Greet', 0)"));
        const QString connect = f->app->GetDataSourceName();
        KeyMakerGate gate(connect, QStringLiteral("[DelegatePlace_DelegateAction]"));
        QVERIFY(gate.StartOtherUser(QStringLiteral("DelegateBookingTest"), QStringLiteral("anotherUserBooks"),
                                    {connect, QStringLiteral("2"), QStringLiteral("11")}));
        gate.OpenWhenBothWait();
        const CourseForBooking target{1, QStringLiteral("FIRST"), kStart, kEnd, QStringLiteral("Scheduled"), 2};
        const long booked = BookDelegate(target, [] { return 10L; });
        const QString theirs = gate.OtherUsersEnd();
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        QVERIFY2(f->messages.isEmpty(), qPrintable(f->messages.join(QLatin1Char('|'))));
        QCOMPARE(booked, 10L);
        QCOMPARE(f->ids(QStringLiteral("[DelegatePlace_DelegateAction]"), QStringLiteral("[DelegateActionID]")),
                 (QList<long>{0, 1, 2}));
        QCOMPARE(CountRows(QStringLiteral("[DelegatePlace_DelegateAction] WHERE [EmployeeID] = 10 AND "
                                          "[DiariedCourseID] = 1")),
                 1L);
        QCOMPARE(CountRows(QStringLiteral("[DelegatePlace_DelegateAction] WHERE [EmployeeID] = 11 AND "
                                          "[DiariedCourseID] = 2")),
                 2L);
    }

    // A place is stored with all its standard actions or not at all, and the message says
    // which: an action the database refuses fails the whole booking with its reason, and a
    // course or an employee deleted since it was chosen takes no place.
    void refusedBookingStoresNothing_data()
    {
        QTest::addColumn<QString>("gone"); // the table whose row is deleted meanwhile, if any
        QTest::addColumn<QString>("message");
        QTest::newRow("an action refused") << ""
                                           << "Standard action creation failed, so this delegate has not been booked.";
        QTest::newRow("course deleted meanwhile") << "DiariedCourse" << "This course no longer exists.";
        QTest::newRow("employee deleted meanwhile") << "Employee" << "This employee has been deleted by another user.";
    }
    void refusedBookingStoresNothing()
    {
        QFETCH(QString, gone);
        QFETCH(QString, message);
        const CourseForBooking target{1, QStringLiteral("FIRST"), kStart, kEnd, QStringLiteral("Scheduled"), 0};
        course(1, QStringLiteral("FIRST"), kStart, kEnd, QStringLiteral("Scheduled"));
        listDelegateActions();
        exec(QStringLiteral("INSERT INTO [StandardCourse_DelegateAction] ([StandardDelegateActionID], [CourseCode], "
                            "[DelegateAction], [Days]) VALUES (1, 'FIRST', 'Confirm', -2), (2, 'FIRST', 'Greet', 0)"));
        TrainingHarness::RefuseInserts(*f->db(), QStringLiteral("DelegatePlace_DelegateAction"),
                                       QStringLiteral("DelegateAction"), QStringLiteral("Greet"));
        QCOMPARE(BookDelegate(target,
                              [&] {
                                  if (gone == QLatin1String("DiariedCourse"))
                                      exec(QStringLiteral("DELETE FROM [DiariedCourse]"));
                                  else if (gone == QLatin1String("Employee"))
                                      exec(QStringLiteral("DELETE FROM [Employee] WHERE [empid] = 10"));
                                  return 10L;
                              }),
                 0L);
        QCOMPARE(f->messages.size(), 1);
        QVERIFY2(f->messages.first().startsWith(message), qPrintable(f->messages.first()));
        if (gone.isEmpty())
            QVERIFY2(f->messages.first().contains(QStringLiteral("refused")), qPrintable(f->messages.first()));
        QCOMPARE(f->ids(QStringLiteral("[DelegatePlace]"), QStringLiteral("[EmployeeID]")), QList<long>{});
        QCOMPARE(f->ids(QStringLiteral("[DelegatePlace_DelegateAction]"), QStringLiteral("[DelegateActionID]")),
                 QList<long>{});
        QVERIFY(!f->db()->InTransaction());
    }

    // Another user changes the course's status while the employee is picked: the course is no
    // longer the one the window offered, so the booking is refused in words and nothing is
    // stored. Booked again from a window that read the new status, the place takes it.
    void placeTakesTheCourseStatusAsHeld()
    {
        const CourseForBooking target{1, QStringLiteral("FIRST"), kStart, kEnd, QStringLiteral("Scheduled"), 0};
        course(1, QStringLiteral("FIRST"), kStart, kEnd, QStringLiteral("Scheduled"));
        QCOMPARE(BookDelegate(target, [&] {
                     exec(QStringLiteral("UPDATE [DiariedCourse] SET [Status] = 'Confirmed' WHERE [DiariedCourseID] = 1"));
                     return 10L;
                 }),
                 0L);
        QCOMPARE(f->messages, QStringList{QStringLiteral("Another user has changed this course's status to Confirmed "
                                                         "since it was read. Nothing has been stored: please book "
                                                         "again.")});
        QCOMPARE(f->ids(QStringLiteral("[DelegatePlace]"), QStringLiteral("[EmployeeID]")), QList<long>{});
        f->messages.clear();
        CourseForBooking again = target;
        again.status = QStringLiteral("Confirmed");
        QCOMPARE(BookDelegate(again, [] { return 10L; }), 10L);
        QCOMPARE(f->messages, QStringList{});
        OdbcStatement st(*f->db());
        st.execDirect(f->db()->rewrite(QStringLiteral("SELECT [Status] FROM [DelegatePlace] WHERE [EmployeeID] = 10")));
        QVERIFY(st.fetch());
        QCOMPARE(st.getText(1), QStringLiteral("Confirmed"));
    }

    // Another user removed the delegate and deleted the course while this user's window still
    // showed the place: the removal says so and writes nothing.
    void removingADelegateOfACourseDeletedMeanwhile()
    {
        course(1, QStringLiteral("FIRST"), kStart, kEnd, QStringLiteral("Scheduled"));
        place(1, 10, QStringLiteral("Scheduled"));
        QVERIFY(RemoveDelegate(1, 10));
        QVERIFY(DeleteCourse(1));
        f->messages.clear();
        QVERIFY(!RemoveDelegate(1, 10));
        QCOMPARE(f->messages, QStringList{CourseDeletedMessage()});
    }

    // A delegate goes with the place's costs and actions, or, when any of it is refused,
    // nothing goes and the refusal is shown.
    void removingADelegate_data()
    {
        QTest::addColumn<bool>("actionsTableGone");
        QTest::newRow("removed") << false;
        QTest::newRow("refused") << true;
    }
    void removingADelegate()
    {
        QFETCH(bool, actionsTableGone);
        course(1, QStringLiteral("FIRST"), kStart, kEnd, QStringLiteral("Scheduled"));
        place(1, 10, QStringLiteral("Scheduled"));
        place(1, 11, QStringLiteral("Scheduled"));
        exec(QStringLiteral("INSERT INTO [DelegatePlace_Cost] ([DelegateCostID], [DiariedCourseID], [EmployeeID], "
                            "[Cost]) VALUES (1, 1, 10, 5), (2, 1, 11, 6)"));
        if (actionsTableGone)
            exec(QStringLiteral("DROP TABLE [DelegatePlace_DelegateAction]"));
        else
            exec(QStringLiteral("INSERT INTO [DelegatePlace_DelegateAction] ([DelegateActionID], [DiariedCourseID], "
                                "[EmployeeID]) VALUES (0, 1, 10), (1, 1, 11)"));
        QCOMPARE(RemoveDelegate(1, 10), !actionsTableGone);
        QCOMPARE(f->ids(QStringLiteral("[DelegatePlace]"), QStringLiteral("[EmployeeID]")),
                 actionsTableGone ? (QList<long>{10, 11}) : QList<long>{11});
        QCOMPARE(f->ids(QStringLiteral("[DelegatePlace_Cost]"), QStringLiteral("[EmployeeID]")),
                 actionsTableGone ? (QList<long>{10, 11}) : QList<long>{11});
        if (!actionsTableGone)
            QCOMPARE(f->ids(QStringLiteral("[DelegatePlace_DelegateAction]"), QStringLiteral("[EmployeeID]")),
                     QList<long>{11});
        QCOMPARE(f->messages.isEmpty(), !actionsTableGone);
    }

    // Cancelling makes every place of the course "Cancelled" and takes its costs and actions,
    // in one go: a refusal keeps all of it.
    void cancellingACourse_data()
    {
        QTest::addColumn<bool>("costTableGone");
        QTest::newRow("cancelled") << false;
        QTest::newRow("refused") << true;
    }
    void cancellingACourse()
    {
        QFETCH(bool, costTableGone);
        course(1, QStringLiteral("FIRST"), kStart, kEnd, QStringLiteral("Scheduled"));
        course(2, QStringLiteral("OTHER"), kStart, kEnd, QStringLiteral("Scheduled"));
        place(1, 10, QStringLiteral("Completed"));
        place(1, 11, QStringLiteral("Scheduled"));
        place(2, 10, QStringLiteral("Scheduled"));
        exec(QStringLiteral("INSERT INTO [DiariedCourse_Cost] ([CourseCostID], [DiariedCourseID], [Cost]) VALUES "
                            "(1, 1, 5), (2, 2, 6)"));
        exec(QStringLiteral("INSERT INTO [DiariedCourse_CourseAction] ([DiariedCourseActionID], [DiariedCourseID]) "
                            "VALUES (0, 1), (1, 2)"));
        exec(QStringLiteral("INSERT INTO [DelegatePlace_DelegateAction] ([DelegateActionID], [DiariedCourseID], "
                            "[EmployeeID]) VALUES (0, 1, 10), (1, 2, 10)"));
        RowTexts asked;
        QVERIFY(ReadCourseForCancel(1, &asked));
        QVERIFY(HasCostsOrActions(asked));
        if (costTableGone)
            exec(QStringLiteral("DROP TABLE [DelegatePlace_Cost]"));
        QCOMPARE(CancelCourse(1, asked), !costTableGone);
        const long cancelledPlaces = CountRows(QStringLiteral("[DelegatePlace] WHERE [Status] = 'Cancelled'"));
        const long courseCancelled = CountRows(QStringLiteral("[DiariedCourse] WHERE [Status] = 'Cancelled'"));
        QCOMPARE(cancelledPlaces, costTableGone ? 0L : 2L);
        QCOMPARE(courseCancelled, costTableGone ? 0L : 1L);
        QCOMPARE(f->ids(QStringLiteral("[DiariedCourse_Cost]"), QStringLiteral("[DiariedCourseID]")),
                 costTableGone ? (QList<long>{1, 2}) : QList<long>{2});
        QCOMPARE(f->ids(QStringLiteral("[DiariedCourse_CourseAction]"), QStringLiteral("[DiariedCourseID]")),
                 costTableGone ? (QList<long>{1, 2}) : QList<long>{2});
        QCOMPARE(f->ids(QStringLiteral("[DelegatePlace_DelegateAction]"), QStringLiteral("[DiariedCourseID]")),
                 costTableGone ? (QList<long>{1, 2}) : QList<long>{2});
        QCOMPARE(f->messages.contains(QStringLiteral("Could not change record.")), costTableGone);
    }

    // A cancel or a move whose transaction cannot begin (here the user's login found gone:
    // nothing more of his is stored) changes nothing and says why, not only that it failed.
    void changeRefusedAtItsBeginSaysWhy()
    {
        course(1, QStringLiteral("FIRST"), kStart, kEnd, QStringLiteral("Scheduled"));
        place(1, 10, QStringLiteral("Scheduled"));
        RowTexts asked;
        QVERIFY(ReadCourseForCancel(1, &asked));
        const QString why = QStringLiteral("You no longer have a login to the database, so this could not be stored.");
        ProgramEnd::RefuseWrites(why);
        auto writesAgain = qScopeGuard([] { ProgramEnd::ClearWriteRefusal(); });
        QVERIFY(!CancelCourse(1, asked));
        QCOMPARE(f->messages, QStringList{why});
        f->messages.clear();
        QVERIFY(!RescheduleCourse(1, {kStart, kEnd, 3}, QStringLiteral("Scheduled"),
                                  {QStringLiteral("2024-03-11 00:00:00"), QStringLiteral("2024-03-20 00:00:00"), 2.5f},
                                  false));
        QCOMPARE(f->messages, QStringList{why});
        QCOMPARE(CountRows(QStringLiteral("[DiariedCourse] WHERE [Status] = 'Scheduled' AND [StartDate] = #2024-03-04#")),
                 1L);
        QCOMPARE(CountRows(QStringLiteral("[DelegatePlace] WHERE [Status] = 'Scheduled'")), 1L);

        ProgramEnd::ClearWriteRefusal();
        f->messages.clear();
        QVERIFY(CancelCourse(1, asked));
        QCOMPARE(CountRows(QStringLiteral("[DiariedCourse] WHERE [Status] = 'Cancelled'")), 1L);
    }

    // Moving a course moves its open actions by the same days, closed ones and other
    // courses' stay; a move of no days moves nothing.
    void reschedulingACourse_data()
    {
        QTest::addColumn<long>("shift");
        QTest::addColumn<QString>("openDate"); // of the open actions afterwards
        QTest::newRow("three days back") << -3L << "2024-03-01";
        QTest::newRow("only the end changed") << 0L << "2024-03-04";
        QTest::newRow("a week on") << 7L << "2024-03-11";
    }
    void reschedulingACourse()
    {
        QFETCH(long, shift);
        QFETCH(QString, openDate);
        course(1, QStringLiteral("FIRST"), kStart, kEnd, QStringLiteral("Scheduled"));
        course(2, QStringLiteral("OTHER"), kStart, kEnd, QStringLiteral("Scheduled"));
        exec(QStringLiteral("INSERT INTO [DiariedCourse_CourseAction] ([DiariedCourseActionID], [DiariedCourseID], "
                            "[Closed], [ActionDate]) VALUES (0, 1, FALSE, #2024-03-04#), (1, 1, TRUE, #2024-03-04#), "
                            "(2, 2, FALSE, #2024-03-04#)"));
        // The delegate's actions belong to his places on both courses.
        place(1, 10, QStringLiteral("Scheduled"));
        place(2, 10, QStringLiteral("Scheduled"));
        exec(QStringLiteral("INSERT INTO [DelegatePlace_DelegateAction] ([DelegateActionID], [DiariedCourseID], "
                            "[EmployeeID], [Closed], [ActionDate]) VALUES (0, 1, 10, FALSE, #2024-03-04#), "
                            "(1, 1, 10, TRUE, #2024-03-04#), (2, 2, 10, FALSE, #2024-03-04#)"));
        QVERIFY(CourseHasOpenActions(1));
        const QDate newStart = QDate(2024, 3, 4).addDays(shift);
        const QString start = newStart.toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
        QVERIFY(RescheduleCourse(1, {kStart, kEnd, 3}, QStringLiteral("Scheduled"),
                                 {start, QStringLiteral("2024-03-20 00:00:00"), 2.5f}, shift != 0));
        QCOMPARE(CountRows(QStringLiteral("[DiariedCourse] WHERE [DiariedCourseID] = 1 AND [StartDate] = #%1# AND "
                                          "[EndDate] = #2024-03-20# AND [Duration] = 2.5")
                               .arg(newStart.toString(QStringLiteral("yyyy-MM-dd")))),
                 1L);
        for (const char* table : {"DiariedCourse_CourseAction", "DelegatePlace_DelegateAction"}) {
            const QString rows = QStringLiteral("[%1] WHERE [DiariedCourseID] = %2 AND [Closed] = %3 AND [ActionDate] = #%4#");
            QCOMPARE(CountRows(rows.arg(QLatin1String(table)).arg(1).arg(QStringLiteral("FALSE"), openDate)), 1L);
            QCOMPARE(CountRows(rows.arg(QLatin1String(table)).arg(1).arg(QStringLiteral("TRUE"),
                                                                          QStringLiteral("2024-03-04"))),
                     1L);
            QCOMPARE(CountRows(rows.arg(QLatin1String(table)).arg(2).arg(QStringLiteral("FALSE"),
                                                                          QStringLiteral("2024-03-04"))),
                     1L);
        }
        QVERIFY(f->messages.isEmpty());
    }

    // The first course is 1, later ones follow the highest; a table that cannot be read
    // gives no id at all.
    void newCourseIds()
    {
        // As the new course's save makes it: inside its transaction, the refusal shown after.
        const auto made = [this](long* id) {
            const CMessagesAfterSave messagesAfter;
            CDatabase& db = *f->db();
            if (!db.BeginTrans())
                return false;
            const bool ok = NextDiariedCourseId(db, id);
            db.Rollback();
            return ok;
        };
        long id = 0;
        QVERIFY(made(&id));
        QCOMPARE(id, 1L);
        course(41, QStringLiteral("FIRST"), kStart, kEnd, QStringLiteral("Scheduled"));
        course(7, QStringLiteral("FIRST"), kStart, kEnd, QStringLiteral("Scheduled"));
        QVERIFY(made(&id));
        QCOMPARE(id, 42L);
        exec(QStringLiteral("DROP TABLE [DiariedCourse]"));
        id = 0;
        QVERIFY(!made(&id));
        QCOMPARE(id, 0L);
        QCOMPARE(f->messages.size(), 1);
    }

    // Deleting a course waits until nothing hangs on it; an ad hoc code a training need
    // names keeps its course.
    void deletingACourse()
    {
        course(1, QStringLiteral("O'HARA"), kStart, kEnd, QStringLiteral("Scheduled"));
        QVERIFY(!CourseHasDependants(1));
        QVERIFY(!CourseCodeNeededByTrainingNeeds(QStringLiteral("O'HARA")));
        exec(QStringLiteral("INSERT INTO [ValidStandardTrainingNeed] ([TrainingNeed], [CourseCode]) VALUES ('Safety', "
                            "'O''HARA')"));
        QVERIFY(CourseCodeNeededByTrainingNeeds(QStringLiteral("O'HARA")));
        place(1, 10, QStringLiteral("Cancelled"));
        QVERIFY(CourseHasDependants(1));
        QVERIFY(f->messages.isEmpty());
    }

    // The rules are checked on the course as stored, not as the window read it: another user
    // reschedules the course onto the employee's holiday before the questions (they ask about
    // the holiday) or while one stands (the booking is refused in words), and nothing is
    // booked unasked.
    void bookingChecksTheCourseAsStored_data()
    {
        QTest::addColumn<bool>("whileAsked"); // rescheduled while the same-code question stood
        QTest::addColumn<QStringList>("messages");
        const QString sameCode = QStringLiteral(
            "This employee has already been booked on this course on a different date. Do you wish to continue?");
        QTest::newRow("before the questions")
            << false
            << QStringList{sameCode, QStringLiteral("There is already a holiday within this date range for this "
                                                    "employee. Do you wish to continue adding this record?")};
        QTest::newRow("while a question stood")
            << true
            << QStringList{sameCode, QStringLiteral("Another user has rescheduled this course or changed its maximum "
                                                    "places since the booking was checked. Nothing has been "
                                                    "stored: please book again.")};
    }
    void bookingChecksTheCourseAsStored()
    {
        QFETCH(bool, whileAsked);
        QFETCH(QStringList, messages);
        // The employee's holiday is on the days course 1 moves to.
        courseWithAQuestion();
        exec(QStringLiteral("INSERT INTO [e-hols] ([empid], [Profile], [YearNo], [StartDate], [EndDate]) VALUES "
                            "(10, 'P', '2024', #2024-04-02#, #2024-04-02#)"));
        const QString connect = f->app->GetDataSourceName();
        QString theirs;
        const auto reschedule = [&] {
            theirs = OtherUserProcess::Run(QStringLiteral("DelegateBookingTest"),
                                           QStringLiteral("anotherUserChangesACourse"),
                                           {connect, QStringLiteral("reschedule"), QStringLiteral("1")});
        };
        SetMessageBoxHook([&](const QString& text, unsigned) {
            f->messages << text;
            if (whileAsked && f->messages.size() == 1)
                reschedule();
            return f->messages.size() == 1 ? IDYES : IDNO;
        });
        const CourseForBooking window{1, QStringLiteral("FIRST"), kStart, kEnd, QStringLiteral("Scheduled"), 0};
        const long booked = BookDelegate(window, [&] {
            if (!whileAsked)
                reschedule();
            return 10L;
        });
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        QCOMPARE(f->messages, messages);
        QCOMPARE(booked, 0L);
        QCOMPARE(f->ids(QStringLiteral("[DelegatePlace] WHERE [DiariedCourseID] = 1"), QStringLiteral("[EmployeeID]")),
                 QList<long>{});
        QVERIFY(!f->db()->InTransaction());
    }

    // Another user cancels the course, or marks it completed through the start-up reminder,
    // while this user answers a question of his booking: the status as held refuses the
    // booking in words and nothing is stored. The employee did not attend a course that is
    // over, nor is he booked on one called off.
    void bookingWhileAnotherUserChangesTheCourseStatus_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("cancelled") << "cancel" << "Cannot add new delegate to a cancelled course.";
        QTest::newRow("completed") << "complete"
                                   << "Another user has changed this course's status to Completed since the booking "
                                      "was checked. Nothing has been stored: please book again.";
    }
    void bookingWhileAnotherUserChangesTheCourseStatus()
    {
        QFETCH(QString, change);
        QFETCH(QString, refusal);
        courseWithAQuestion();
        const QString connect = f->app->GetDataSourceName();
        QString theirs;
        SetMessageBoxHook([&](const QString& text, unsigned) {
            f->messages << text;
            if (f->messages.size() == 1)
                theirs = OtherUserProcess::Run(QStringLiteral("DelegateBookingTest"),
                                               QStringLiteral("anotherUserChangesACourse"),
                                               {connect, change, QStringLiteral("1")});
            return IDYES;
        });
        const CourseForBooking window{1, QStringLiteral("FIRST"), kStart, kEnd, QStringLiteral("Scheduled"), 0};
        const long booked = BookDelegate(window, [] { return 10L; });
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        QCOMPARE(f->messages.size(), 2);
        QCOMPARE(f->messages.at(1), refusal);
        QCOMPARE(booked, 0L);
        QCOMPARE(f->ids(QStringLiteral("[DelegatePlace] WHERE [DiariedCourseID] = 1"), QStringLiteral("[EmployeeID]")),
                 QList<long>{});
        QVERIFY(!f->db()->InTransaction());
    }

    // Another user's change of a course through the program, for the tests of windows that
    // stood meanwhile: the course deleted or cancelled, a delegate taken off it, the course
    // moved to the first days of April 2024, moved by some days with its open actions, or made
    // a day longer on its dates.
    // Nothing to do in a run of its own.
    void anotherUserChangesACourse()
    {
        const QStringList other = OtherUserProcess::Lines();
        if (other.size() < 3)
            QSKIP("The other user of a test whose course changes, run by it");
        const QString change = other.at(1);
        const long courseId = other.at(2).toLong();
        if (change == QLatin1String("delete"))
            QVERIFY(DeleteCourse(courseId));
        else if (change == QLatin1String("cancel")) {
            RowTexts asked;
            QVERIFY(ReadCourseForCancel(courseId, &asked));
            QVERIFY(CancelCourse(courseId, asked));
        }
        else if (change == QLatin1String("complete")) {
            // The start-up reminder, the course having ended.
            bool shown = false;
            TrainingHarness::whenUp<CCompletedCoursesDlg>([&](CCompletedCoursesDlg* dlg) {
                shown = true;
                dlg->OnOK();
            });
            CCompletedCoursesDlg().ShowIfDue();
            QVERIFY(shown);
        } else if (change == QLatin1String("length")) {
            CDiariedCourseSet set;
            QVERIFY(OpenSet(QStringLiteral("DiariedCourse WHERE DiariedCourseID = %1").arg(courseId), &set,
                            CRecordset::snapshot, CRecordset::readOnly));
            QVERIFY(!set.IsEOF());
            QVERIFY(RescheduleCourse(courseId, {set.m_StartDate, set.m_EndDate, set.m_Duration}, set.m_Status,
                                     {set.m_StartDate, set.m_EndDate, set.m_Duration + 1}, false));
        } else if (change == QLatin1String("remove"))
            QVERIFY(RemoveDelegate(courseId, other.at(3).toLong()));
        else if (change == QLatin1String("move")) {
            const long days = other.at(3).toLong();
            CDiariedCourseSet set;
            QVERIFY(OpenSet(QStringLiteral("DiariedCourse WHERE DiariedCourseID = %1").arg(courseId), &set,
                            CRecordset::snapshot, CRecordset::readOnly));
            QVERIFY(!set.IsEOF());
            const auto moved = [days](const QString& date) {
                return StoredDateToQDate(date).addDays(days).toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
            };
            QVERIFY(RescheduleCourse(courseId, {set.m_StartDate, set.m_EndDate, set.m_Duration}, set.m_Status,
                                     {moved(set.m_StartDate), moved(set.m_EndDate), set.m_Duration}, true));
        } else
            QVERIFY(RescheduleCourse(courseId, {kStart, kEnd, 3}, QStringLiteral("Scheduled"),
                                     {QStringLiteral("2024-04-01 00:00:00"), QStringLiteral("2024-04-03 00:00:00"), 3},
                                     false));
        QVERIFY2(f->messages.isEmpty(), qPrintable(f->messages.join(QLatin1Char('|'))));
    }

    // Another user's booking under way, for the course delete's test: his save holds the
    // course and the employee and then waits, once he has said so, until the deleting user's
    // save waits for him (PostgreSQL), or has begun (SQLite shows no waits: the other save is
    // given the time to reach its hold, well inside the busy time-out).
    void anotherUserBooksSlowly()
    {
        const QStringList other = OtherUserProcess::Lines();
        if (other.size() != 4)
            QSKIP("The other user of a test that deletes a course while he books, run by it");
        const QString connect = other.at(0);
        const QString begun = other.at(3);
        SetSavePauseHook([connect, begun] {
            QFile ready(qEnvironmentVariable("PERSONNEL_TEST_OTHER_USER_READY"));
            if (ready.open(QIODevice::WriteOnly))
                ready.write("ready");
            ready.close();
            if (TestDb::isPostgres()) {
                const auto watch = TestDb::open(connect);
                TestWait::Until([&] { return TestWait::LockWaiters(*watch) > 0; });
            } else {
                TestWait::Until([&] { return QFile::exists(begun); });
                std::this_thread::sleep_for(std::chrono::milliseconds(600));
            }
        });
        CDiariedCourseSet set;
        QVERIFY(OpenSet(QStringLiteral("DiariedCourse WHERE DiariedCourseID = %1").arg(other.at(1)), &set,
                        CRecordset::snapshot, CRecordset::readOnly));
        QVERIFY(!set.IsEOF());
        const CourseForBooking course{other.at(1).toLong(), set.m_CourseCode, set.m_StartDate, set.m_EndDate,
                                      set.m_Status,         set.m_MaximumPlaces, set.m_MaximumPlaces};
        const long employee = other.at(2).toLong();
        const long booked = BookDelegate(course, [employee] { return employee; });
        SetSavePauseHook({});
        QCOMPARE(booked, employee);
    }
};

PERSONNEL_TEST(DelegateBookingTest)
#include "tst_DelegateBooking.moc"
