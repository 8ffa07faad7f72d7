/*
 * Checks what happens when a new or edited period meets an employee's other records, first through
 * the overlap queries and then through the checks made while a window saves. Each data row gets a
 * new application and database, filled with the same few records, so a row may drop a table
 * without harm to the next. The save checks run inside an ExchangeHost, which supplies the answer
 * to any question and records the messages and their flags. A test compares three things: whether
 * the exchange went through, what was said, and with which buttons.
 */
#include "Database.h"
#include "DateClash.h"
#include "ExchangeHost.h"
#include "FrameworkControls.h"
#include "FrameworkStrings.h"
#include "KybApp.h"
#include "Resources.h"
#include "TestApp.h"
#include "TestMain.h"

#include <QLineEdit>
#include <QTest>

// Overlaps with an employee's holidays, absences and course places, and the commencement
// date check, against rows of a fresh database. Employee 7 holds a holiday 1-5 March 2001,
// an absence 10-12 March 2001 and a place on a course 20-22 March 2001.
class DateClashTest : public QObject
{
    Q_OBJECT

    static constexpr int kStart = 1001;
    // The application is made anew for every data row, and init takes db from it again each time.
    // The pointer must not be used once cleanup has reset the application.
    std::unique_ptr<CKybApp> app;
    CDatabase* db = nullptr;

    void exec(const QString& sql) { db->ExecuteSQL(sql); }

private slots:
    // Qt Test calls this once, before the first init, so the controls are registered before any
    // host adds one; the database, by contrast, is built for each row.
    void initTestCase() { RegisterFrameworkControls(); }
    void init()
    {
        app = TestApp::withSchema();
        db = app->GetDatabase(false);
        QVERIFY(db->IsOpen());
        exec("INSERT INTO [e-hols] ([empid], [Profile], [YearNo], [StartDate], [EndDate]) "
             "VALUES (7, 'STD', '2001', #2001-03-01#, #2001-03-05#)");
        // Only old data has a holiday without its last day: it takes no days from anyone.
        exec("INSERT INTO [e-hols] ([empid], [Profile], [YearNo], [StartDate]) "
             "VALUES (7, 'STD', '2001', #2001-04-10#)");
        exec(
            "INSERT INTO [e-absence] ([empid], [datefrom], [dateto]) VALUES (7, #2001-03-10#, #2001-03-12#)");
        exec(
            "INSERT INTO [DiariedCourse] ([DiariedCourseID], [CourseCode], [StartDate], [EndDate], [Status]) "
            "VALUES (1, 'FIRST', #2001-03-20#, #2001-03-22#, 'Scheduled')");
        // The dates of a course lie in [DiariedCourse] and its people in [DelegatePlace]. Without
        // this row the course would belong to nobody, and employee 7 would have no training to
        // clash with.
        exec("INSERT INTO [DelegatePlace] ([DiariedCourseID], [EmployeeID], [Status]) VALUES (1, 7, "
             "'Booked')");
    }
    void cleanup() { app.reset(); }

    void overlapQueries_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("ignore");
        QTest::addColumn<long>("empId");
        // The three answers are in the order in which the test reads them: found[0] is the course,
        // found[1] the holiday and found[2] the absence.
        QTest::addColumn<QList<bool>>("found"); // course, holiday, absence
        QTest::newRow("inside the holiday") << "2001-03-02"
                                            << "2001-03-03"
                                            << "" << 7L << QList<bool>{false, true, false};
        // Both ends of a period count as taken. The absence ends on 12 March and this period
        // starts on that day, so they overlap; the next row shows the same at a first day, 1
        // March.
        QTest::newRow("touching the absence's last day") << "2001-03-12"
                                                         << "2001-03-15"
                                                         << "" << 7L << QList<bool>{false, false, true};
        QTest::newRow("touching the holiday's first day") << "2001-02-25"
                                                          << "2001-03-01"
                                                          << "" << 7L << QList<bool>{false, true, false};
        // The period 9 to 12 April spans the start of the open holiday, 10 April, and is still
        // expected to find nothing.
        QTest::newRow("over a holiday without an end") << "2001-04-09"
                                                       << "2001-04-12"
                                                       << "" << 7L << QList<bool>{false, false, false};
        QTest::newRow("covering all three") << "2001-02-01"
                                            << "2001-04-01"
                                            << "" << 7L << QList<bool>{true, true, true};
        // The closest fit without an overlap: 6 March is the day after the holiday ends, and 9
        // March the day before the absence begins.
        QTest::newRow("between them") << "2001-03-06"
                                      << "2001-03-09"
                                      << "" << 7L << QList<bool>{false, false, false};
        QTest::newRow("another employee") << "2001-02-01"
                                          << "2001-04-01"
                                          << "" << 8L << QList<bool>{false, false, false};
        // The start of 1 March leaves the holiday out of its own query. The course and the absence
        // are still found, because their queries are given no start to ignore.
        QTest::newRow("own start dates left out") << "2001-02-01"
                                                  << "2001-04-01"
                                                  << "2001-03-01" << 7L << QList<bool>{true, false, true};
        // If the quote ended the date's text early, the rest would read as a condition that holds
        // for every row, and all three answers would turn true. The row expects three times false.
        QTest::newRow("a date with a quote matches nothing") << "2001-02-01' OR ''='"
                                                             << "2001-04-01"
                                                             << "" << 7L << QList<bool>{false, false, false};
    }
    void overlapQueries()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, ignore);
        QFETCH(long, empId);
        QFETCH(QList<bool>, found);
        // Adds the midnight time to a plain ten-character date. An empty text stays empty, which
        // means no record is left out, and the longer text with the quote goes through as it is.
        const auto stored = [](const QString& d) { return d.size() == 10 ? d + " 00:00:00" : d; };
        QString ignoreCourse = ignore.isEmpty() ? QString() : QStringLiteral("2001-03-20 00:00:00");
        // The own start of each kind is its own record's: the holiday's for the holiday.
        QCOMPARE(HasCourseBookingClash(empId, stored(start), stored(end), QString()), found[0]);
        QCOMPARE(HolidayOverlaps(empId, stored(start), stored(end), stored(ignore)), found[1]);
        QCOMPARE(AbsenceOverlaps(empId, stored(start), stored(end), QString()), found[2]);
        // Runs for the one row that names a start to ignore. The course of 20 March is found above
        // without its own start and must no longer be found when that start is given.
        if (!ignore.isEmpty())
            QVERIFY(!HasCourseBookingClash(empId, stored(start), stored(end), ignoreCourse));
    }

    void checkDateClash_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("ownStart");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("saved");
        // The question that follows a clash with one other kind of record. The rows with two other
        // kinds end in a shorter question, so their texts are written out in full.
        const QString ask = "Do you wish to continue saving this record?";
        // A clash with a record of the same kind cannot be overridden. The host would answer Yes,
        // yet the save is refused, and the message is a plain statement with no question.
        QTest::newRow("holiday over a holiday is refused")
            << int(kClashHoliday) << "2001-03-04"
            << "2001-03-06"
            << "" << int(IDYES) << "There is already a holiday within this date range." << false;
        QTest::newRow("absence over an absence is refused")
            << int(kClashAbsence) << "2001-03-11"
            << "2001-03-11"
            << "" << int(IDYES) << "There is already an absence within this date range." << false;
        QTest::newRow("course over a course is refused")
            << int(kClashTrainingCourse) << "2001-03-21"
            << "2001-03-21"
            << "" << int(IDYES) << "There is already a training course within this date range." << false;
        // The new period, 1 to 6 March, covers the stored holiday of 1 to 5 March. Its own start
        // takes that holiday out, and the next record begins on 10 March, so nothing is said.
        QTest::newRow("edited holiday does not clash with itself")
            << int(kClashHoliday) << "2001-03-01"
            << "2001-03-06"
            << "2001-03-01" << int(IDYES) << "" << true;
        QTest::newRow("holiday over an absence saved on Yes")
            << int(kClashHoliday) << "2001-03-11"
            << "2001-03-11"
            << "" << int(IDYES) << "There is already an absence within this date range. " + ask << true;
        QTest::newRow("holiday over an absence refused on No")
            << int(kClashHoliday) << "2001-03-11"
            << "2001-03-11"
            << "" << int(IDNO) << "There is already an absence within this date range. " + ask << false;
        QTest::newRow("absence over a course")
            << int(kClashAbsence) << "2001-03-21"
            << "2001-03-25"
            << "" << int(IDYES) << "There is already a training course within this date range. " + ask
            << true;
        // From 8 to 25 March the period takes in the absence and the course but misses the
        // holiday, which ended on the 5th. Both clashes go into one question instead of two.
        QTest::newRow("holiday over training and absence")
            << int(kClashHoliday) << "2001-03-08"
            << "2001-03-25"
            << "" << int(IDYES)
            << "There are already training and absence records within this date range. Do you wish to "
               "continue?"
            << true;
        // The period covers all three records. The absence starting on 10 March is the one being
        // edited and is left out, so the message names the other two, and the answer No stops the
        // save.
        QTest::newRow("absence over training and holiday")
            << int(kClashAbsence) << "2001-03-01"
            << "2001-03-25"
            << "2001-03-10" << int(IDNO)
            << "There are already training and holiday records within this date range. Do you wish to "
               "continue?"
            << false;
        QTest::newRow("course over holiday and absence")
            << int(kClashTrainingCourse) << "2001-03-01"
            << "2001-03-12"
            << "" << int(IDYES)
            << "There are already holiday and absence records with this date range. Do you wish to continue?"
            << true;
    }
    void checkDateClash()
    {
        QFETCH(int, kind);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, ownStart);
        QFETCH(int, answer);
        QFETCH(QString, message);
        QFETCH(bool, saved);
        ExchangeHost host;
        host.answer = answer;
        // The control must exist because the check is given its id. Its text is no date at all:
        // the period under test is the one passed as arguments.
        host.add<QLineEdit>("CDateEdit", kStart)->setText(QStringLiteral("typed"));
        const auto stored = [](const QString& d) { return d.isEmpty() ? d : d + " 00:00:00"; };
        QCOMPARE(host.exchange(true,
                               [&](CDataExchange* dx) {
                                   CheckDateClash(dx, kStart, stored(start), stored(end), 7, kind,
                                                  stored(ownStart));
                               }),
                 saved);
        // The whole list is compared, so a second message fails the row as surely as a wrong one,
        // and an empty expectation means that nothing may be said.
        QCOMPARE(host.messages, message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty()) {
            // The shared beginning of both forms of the question tells a question from a refusal.
            // A question must have No as its default button, so that pressing Enter does not save
            // over a clash.
            const bool asks = message.contains("Do you wish");
            QCOMPARE(host.flags.at(0),
                     asks ? unsigned(MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) : unsigned(MB_OK));
        }
    }

    // A table that cannot be read stops the save after the database's error, claiming no
    // overlap and asking nothing, whatever the kind of the record.
    void checkDateClashUnreadableTable_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("dropped");
        // The first row loses the table of the record's own kind, the other two a table of another
        // kind. All must stop the save alike.
        QTest::newRow("holiday, holidays unreadable") << int(kClashHoliday) << "[e-hols]";
        QTest::newRow("absence, holidays unreadable") << int(kClashAbsence) << "[e-hols]";
        QTest::newRow("holiday, courses unreadable") << int(kClashHoliday) << "[DelegatePlace]";
    }
    void checkDateClashUnreadableTable()
    {
        QFETCH(int, kind);
        QFETCH(QString, dropped);
        exec("DROP TABLE " + dropped);
        ExchangeHost host;
        // With Yes as the answer, a question asked by mistake would let the save through, and the
        // check below would notice it.
        host.answer = IDYES;
        host.add<QLineEdit>("CDateEdit", kStart);
        QVERIFY(!host.exchange(true, [&](CDataExchange* dx) {
            // The period 1 to 25 March would meet all three records if their tables could be read,
            // so an overlap claimed in spite of the error would show in the message.
            CheckDateClash(dx, kStart, "2001-03-01 00:00:00", "2001-03-25 00:00:00", 7, kind, {});
        }));
        QCOMPARE(host.messages.size(), 1);
        QVERIFY(!host.messages.at(0).contains("already"));
    }

    void commencementDate_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<long>("empId");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("saved");
        // The earliest record of employee 7 starts on 1 March, after this date, so there is
        // nothing to ask. The answer is set to No, and the save going through shows that it was
        // not used.
        QTest::newRow("before every record") << "2001-01-01 00:00:00" << 7L << int(IDNO) << false << true;
        // On 2 March the holiday of 1 March has already begun, while the absence and the course
        // are still to come. The holiday alone brings up the question.
        QTest::newRow("after the holiday, answered No")
            << "2001-03-02 00:00:00" << 7L << int(IDNO) << true << false;
        QTest::newRow("after the holiday, answered Yes")
            << "2001-03-02 00:00:00" << 7L << int(IDYES) << true << true;
        QTest::newRow("another employee") << "2009-01-01 00:00:00" << 8L << int(IDNO) << false << true;
        // Employee 9 has no holiday, absence or course, just the job the test adds from 1 June
        // 2001, so a job on its own must be enough to raise the question.
        QTest::newRow("after a job only") << "2002-01-01 00:00:00" << 9L << int(IDNO) << true << false;
    }
    void commencementDate()
    {
        QFETCH(QString, date);
        QFETCH(long, empId);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, saved);
        // Added for every row, but it belongs to employee 9 and leaves the results of employees 7
        // and 8 as they were.
        exec("INSERT INTO [e-jobs] ([empid], [datefrom]) VALUES (9, #2001-06-01#)");
        ExchangeHost host;
        host.answer = answer;
        QCOMPARE(host.exchange(true, [&](CDataExchange* dx) { DDV_CommencementDate(dx, date, empId); }),
                 saved);
        QCOMPARE(host.messages,
                 asked ? QStringList{LoadResString(IDS_COMMENCEMENT_DATE_QUESTION)} : QStringList());
        // The flags are read when a message is expected; the comparison above has by then made
        // sure that there is one, so at(0) has an entry to return.
        if (asked)
            QCOMPARE(host.flags.at(0), unsigned(MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2));
    }
};

PERSONNEL_TEST(DateClashTest)
#include "tst_DateClash.moc"
