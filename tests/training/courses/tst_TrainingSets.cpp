/*
 * Checks the training diary's rules: end dates and action dates counted in working days, standard
 * actions copied as dated actions when a course or place is stored, the search for clashing
 * bookings, and the removal of an employee's places. Tests that need stored data write rows with
 * plain SQL through f, run the set or function on them, then read the tables back as short strings
 * or id lists. UpdateAndCreateActions is called after AddNew and the field values, with a
 * transaction open that the test then commits or rolls back. f and the counter of standard action
 * ids are renewed before each test.
 */
#include "CourseDates.h"
#include "CourseHold.h"
#include "DateClash.h"
#include "DelegateActionSet.h"
#include "DelegatePlaceSet.h"
#include "DiariedCourseActionSet.h"
#include "Database.h"
#include "DiariedCourseSet.h"
#include "EmployeeFixture.h"
#include "EmployeeHold.h"
#include "TestMain.h"
#include "TrainingDeletes.h"

#include <QTest>

// The course diary's sets: end dates, standard actions copied as dated actions, the booking
// clash and the employee's places going with the employee.
class TrainingSetsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<EmployeeFixture> f;

    // The id a maker gives, as a save makes it: inside a transaction, here rolled back.
    long nextId(long (*maker)(CDatabase&))
    {
        CDatabase& db = *f->db();
        // A transaction that cannot start gives -2, which no test here expects as an id, so the
        // caller's comparison fails instead of passing by chance.
        if (!db.BeginTrans())
            return -2;
        // The id is kept before the rollback, which undoes whatever the maker wrote. Asking
        // therefore changes nothing for the set that stores actions afterwards: a 0 seen on an
        // empty table is still the first id given there.
        const long id = maker(db);
        db.Rollback();
        return id;
    }
    // Raised before each use, so the first row of a test gets 1. It runs on across calls: days {2,
    // -3, 0} followed by {1} take ids 1, 2, 3 and 4, so two codes in one table do not share a key.
    long m_standardId = 0; // the last standard action id given

    // Writes the row directly and not through the set, so no standard actions are copied for it.
    // The length is 1 whatever the two dates span.
    void course(long id, const char* code, const char* start, const char* end)
    {
        // The id fills both %1 places. The three texts then go in with one arg call, so a percent
        // sign inside one of them is not taken for another place. An apostrophe in the code is
        // doubled to stay inside its SQL string: O'NEIL becomes O''NEIL.
        f->exec(QStringLiteral("INSERT INTO [DiariedCourse] ([DiariedCourseID], [CourseCode], [Description], "
                               "[StartDate], [EndDate], [Duration], [Status], [Type]) VALUES (%1, '%2', 'Course %1', "
                               "#%3#, #%4#, 1, 'Scheduled', 'Standard')")
                    .arg(id)
                    .arg(QString::fromUtf8(code).replace(QLatin1Char('\''), QStringLiteral("''")),
                         QLatin1String(start), QLatin1String(end)));
    }
    // Stores one standard action per entry of days. The name carries the offset, so -3 gives
    // 'Action -3' with Days -3, and an expected row shows which standard action it came from. Any
    // table other than StandardCourse_CourseAction is written with the delegate columns.
    void standardActions(const QString& table, const QString& code, const QList<long>& days)
    {
        const bool courseLevel = table == QLatin1String("StandardCourse_CourseAction");
        // Each action as its list offers it: a booking copies it and finds it there.
        const QString column = courseLevel ? QStringLiteral("CourseAction") : QStringLiteral("DelegateAction");
        // NOT EXISTS adds a name to the list only once, so several codes can use the same offset.
        for (long day : days)
            f->exec(QStringLiteral("INSERT INTO [Valid%1] ([%1]) SELECT 'Action %2' WHERE NOT EXISTS (SELECT 1 FROM "
                                   "[Valid%1] WHERE [%1] = 'Action %2')")
                        .arg(column)
                        .arg(day));
        // Places are filled from the lowest number up: the table and its two columns, then the id,
        // the code, and the offset twice, in the name and as Days. Reordering the arg calls would
        // put values under the wrong columns.
        for (int i = 0; i < days.size(); ++i)
            f->exec(QStringLiteral("INSERT INTO [%1] ([%2], [CourseCode], [%3], [Days]) VALUES (%4, '%5', "
                                   "'Action %6', %6)")
                        .arg(table,
                             courseLevel ? QStringLiteral("StandardCourseActionID")
                                         : QStringLiteral("StandardDelegateActionID"),
                             courseLevel ? QStringLiteral("CourseAction") : QStringLiteral("DelegateAction"))
                        .arg(++m_standardId)
                        .arg(QString(code).replace(QLatin1Char('\''), QStringLiteral("''")))
                        .arg(days[i]));
    }
    // "id date action" of each stored action of a table, by id.
    QStringList actionRows(bool courseLevel)
    {
        QStringList rows;
        if (courseLevel) {
            CDiariedCourseActionSet set;
            // A table that cannot be opened gives one row, "unreadable", so a check for no actions
            // cannot pass on a failed read.
            if (!OpenSet(QStringLiteral("[DiariedCourse_CourseAction] ORDER BY [DiariedCourseActionID]"), &set))
                return {QStringLiteral("unreadable")};
            for (; !set.IsEOF(); set.MoveNext())
                rows << QStringLiteral("%1 %2 %3 %4 %5")
                            .arg(set.m_DiariedCourseActionID)
                            .arg(set.m_DiariedCourseID)
                            .arg(set.m_ActionDate.left(10), set.m_CourseAction)
                            .arg(set.m_Closed ? QStringLiteral("closed") : QStringLiteral("open"));
        } else {
            CDelegateActionSet set;
            if (!OpenSet(QStringLiteral("[DelegatePlace_DelegateAction] ORDER BY [DelegateActionID]"), &set))
                return {QStringLiteral("unreadable")};
            // left(10) keeps the date and drops the time. An action without a date leaves nothing
            // between its two spaces, as in "8 5/20  Old".
            for (; !set.IsEOF(); set.MoveNext())
                rows << QStringLiteral("%1 %2/%3 %4 %5")
                            .arg(set.m_DelegateActionID)
                            .arg(set.m_DiariedCourseID)
                            .arg(set.m_EmployeeID)
                            .arg(set.m_ActionDate.left(10), set.m_DelegateAction);
        }
        return rows;
    }

private slots:
    void init()
    {
        // Qt Test runs this before each test function and each data row but keeps one
        // TrainingSetsTest object, so the counter has to go back to 0 along with the new fixture.
        f = std::make_unique<EmployeeFixture>();
        m_standardId = 0;
    }
    void cleanup() { f.reset(); }

    // The rows fix how a length becomes an end date: it is rounded up to whole days, at least one,
    // and counted over Monday to Friday with the start as the first day. A weekend start counts
    // from the following Monday.
    void endDate_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<double>("duration");
        QTest::addColumn<QString>("end");
        // 2000-04-17 and 2024-03-04 are Mondays.
        QTest::newRow("Monday, five days") << "2024-03-04 00:00:00" << 5.0 << "2024-03-08";
        // 5.5 days count as 6: the first five are 4 to 8 March, and the sixth falls after the
        // weekend, on Monday the 11th.
        QTest::newRow("Monday, five and a half") << "2024-03-04 00:00:00" << 5.5 << "2024-03-11";
        QTest::newRow("one day") << "2024-03-06 00:00:00" << 1.0 << "2024-03-06";
        QTest::newRow("half a day") << "2024-03-06 00:00:00" << 0.5 << "2024-03-06";
        QTest::newRow("one and a half") << "2024-03-06 00:00:00" << 1.5 << "2024-03-07";
        QTest::newRow("Friday, two days") << "2024-03-08 00:00:00" << 2.0 << "2024-03-11";
        QTest::newRow("Saturday, one day") << "2024-03-09 00:00:00" << 1.0 << "2024-03-11";
        QTest::newRow("Sunday, three days") << "2024-03-10 00:00:00" << 3.0 << "2024-03-13";
        QTest::newRow("no length, at the weekend") << "2024-03-09 00:00:00" << 0.0 << "2024-03-11";
        QTest::newRow("negative length") << "2024-03-06 00:00:00" << -4.0 << "2024-03-06";
        // Thursday and Friday are days 1 and 2, 11 to 15 March are days 3 to 7, and 18 to 20 March
        // are days 8 to 10.
        QTest::newRow("ten days over two weekends") << "2024-03-07 00:00:00" << 10.0 << "2024-03-20";
        QTest::newRow("date alone") << "2024-03-04" << 2.0 << "2024-03-05";
        QTest::newRow("into a leap day") << "2024-02-28 00:00:00" << 2.0 << "2024-02-29";
    }
    void endDate()
    {
        QFETCH(QString, start);
        QFETCH(double, duration);
        QFETCH(QString, end);
        // The last argument picks the form of the result: 0 the stored form with a midnight time,
        // 1 the day-first form.
        QCOMPARE(CalcCourseEndDate(start, duration, 0), end + QStringLiteral(" 00:00:00"));
        const QString shown = CalcCourseEndDate(start, duration, 1);
        // The expected text is cut from the same end date, so 2024-03-08 must show as 08/03/2024.
        QCOMPARE(shown, end.mid(8, 2) + QLatin1Char('/') + end.mid(5, 2) + QLatin1Char('/') + end.left(4));
    }

    // Without a start the result is empty, even though a length is given.
    void endDateOfNoDate() { QCOMPARE(CalcCourseEndDate(QString(), 3, 0), QString()); }

    // Offsets count working days from the start in either direction. An offset of 0 keeps a
    // Saturday start where it is, unlike the end date, which moves on to Monday.
    void actionDate_data()
    {
        QTest::addColumn<QString>("start");
        // The column is long, so the values carry an L suffix: Qt Test checks the type of each
        // value against its column.
        QTest::addColumn<long>("days");
        QTest::addColumn<QString>("due");
        QTest::newRow("on a Saturday start") << "2024-03-09 00:00:00" << 0L << "2024-03-09";
        QTest::newRow("a day after a Friday") << "2024-03-08 00:00:00" << 1L << "2024-03-11";
        QTest::newRow("a day before a Monday") << "2024-03-04 00:00:00" << -1L << "2024-03-01";
        QTest::newRow("a week after a Wednesday") << "2024-03-06 00:00:00" << 5L << "2024-03-13";
        // Five working days back from 6 March are 5, 4 and 1 March, then 29 and 28 February, 2024
        // being a leap year.
        QTest::newRow("a week before a Wednesday") << "2024-03-06 00:00:00" << -5L << "2024-02-28";
        QTest::newRow("a day after a Saturday") << "2024-03-09 00:00:00" << 1L << "2024-03-11";
        QTest::newRow("a day before a Sunday") << "2024-03-10 00:00:00" << -1L << "2024-03-08";
    }
    void actionDate()
    {
        QFETCH(QString, start);
        QFETCH(long, days);
        QFETCH(QString, due);
        QCOMPARE(StandardActionDate(start, days), due + QStringLiteral(" 00:00:00"));
    }

    // The course actions hang on the course just written even when the set was opened over
    // other courses; their ids start at 0 and their dates count working days from the start.
    // A code holding an apostrophe finds its actions.
    void newCourseTakesItsStandardActions_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("plain code") << "FIRST";
        QTest::newRow("code with an apostrophe") << "O'NEIL";
    }
    void newCourseTakesItsStandardActions()
    {
        QFETCH(QString, code);
        course(7, "OTHER", "2024-01-08 00:00:00", "2024-01-08 00:00:00");
        standardActions(QStringLiteral("StandardCourse_CourseAction"), code, {2, -3, 0});
        // An action of another code, which would show up as a fourth row if the copy did not go by
        // the course's code.
        standardActions(QStringLiteral("StandardCourse_CourseAction"), QStringLiteral("OTHER"), {1});
        QCOMPARE(nextId(GetNextDiariedCourseActionID), 0L);

        CDiariedCourseSet set;
        QVERIFY(OpenSet(QStringLiteral("[DiariedCourse]"), &set));
        QVERIFY(set.BeginTrans());
        set.AddNew();
        set.m_DiariedCourseID = 3;
        set.m_CourseCode = code;
        set.m_StartDate = QStringLiteral("2024-03-06 00:00:00"); // a Wednesday
        set.m_EndDate = set.m_StartDate;
        set.m_Status = QStringLiteral("Scheduled");
        bool refused = false;
        QVERIFY(set.UpdateAndCreateActions(&refused));
        QVERIFY(set.CommitTrans());
        // After the store the set must still hold the new course, not course 7, which it was
        // opened over.
        QCOMPARE(set.m_DiariedCourseID, 3L);
        // The standard rows were stored as 2, -3, 0, yet the new ids follow the offsets upwards.
        // Three working days before Wednesday the 6th is Friday the 1st; two after it is Friday
        // the 8th.
        QCOMPARE(actionRows(true), (QStringList{"0 3 2024-03-01 Action -3 open", "1 3 2024-03-06 Action 0 open",
                                                "2 3 2024-03-08 Action 2 open"}));
        QCOMPARE(nextId(GetNextDiariedCourseActionID), 3L);
        QVERIFY(f->messages.isEmpty());
    }

    // A course whose key is taken is refused as a duplicate, with nothing of it stored.
    void refusedCourseRowSaysWhy()
    {
        course(3, "FIRST", "2024-01-08 00:00:00", "2024-01-08 00:00:00");
        standardActions(QStringLiteral("StandardCourse_CourseAction"), QStringLiteral("FIRST"), {1});
        CDiariedCourseSet set;
        // No stored course has id 0, so the set opens empty and the duplicate has to be found in
        // the table, not among the set's own rows.
        QVERIFY(OpenSet(QStringLiteral("[DiariedCourse] WHERE [DiariedCourseID] = 0"), &set));
        QVERIFY(set.BeginTrans());
        set.AddNew();
        set.m_DiariedCourseID = 3;
        set.m_CourseCode = QStringLiteral("FIRST");
        set.m_StartDate = QStringLiteral("2024-03-06 00:00:00");
        bool refused = false;
        QVERIFY(!set.UpdateAndCreateActions(&refused));
        QVERIFY(refused);
        QCOMPARE(set.StoreRefusal(), QStringLiteral("Record already exists"));
        // The caller ends the transaction begun through the set. The actions are read only
        // afterwards, so the check sees what is left in the table.
        f->db()->Rollback();
        QVERIFY(actionRows(true).isEmpty());
    }

    void courseWithoutStandardActions()
    {
        CDiariedCourseSet set;
        QVERIFY(OpenSet(QStringLiteral("[DiariedCourse]"), &set));
        set.AddNew();
        set.m_DiariedCourseID = 1;
        // No standard action exists for this code. That is no failure: the course is stored and
        // the action table stays empty.
        set.m_CourseCode = QStringLiteral("ADHOC");
        set.m_StartDate = QStringLiteral("2024-03-06 00:00:00");
        bool refused = true;
        // In a transaction, as the course window stores a new course.
        QVERIFY(f->db()->BeginTrans());
        QVERIFY(set.UpdateAndCreateActions(&refused));
        QVERIFY(f->db()->CommitTrans());
        QCOMPARE(f->ids(QStringLiteral("[DiariedCourse]"), QStringLiteral("[DiariedCourseID]")), QList<long>{1});
        QVERIFY(actionRows(true).isEmpty());
    }

    // A booked place takes the delegate actions of its course's standard course, after the
    // highest action id in use.
    void newPlaceTakesItsStandardActions()
    {
        course(4, "FIRST", "2024-03-08 00:00:00", "2024-03-08 00:00:00"); // a Friday
        course(5, "OTHER", "2024-03-08 00:00:00", "2024-03-08 00:00:00");
        f->exec(QStringLiteral("INSERT INTO [DelegatePlace] ([DiariedCourseID], [EmployeeID], [Status]) "
                               "VALUES (5, 20, 'Scheduled')"));
        standardActions(QStringLiteral("StandardCourse_DelegateAction"), QStringLiteral("FIRST"), {-1, 1});
        // Asked while the action table is empty. Row 8 goes in next, so the new actions must take
        // 9 and 10 and leave the numbers below 8 unused.
        QCOMPARE(nextId(GetNextDelegateActionID), 0L);
        f->exec(QStringLiteral("INSERT INTO [DelegatePlace_DelegateAction] ([DelegateActionID], [DiariedCourseID], "
                               "[EmployeeID], [DelegateAction]) VALUES (8, 5, 20, 'Old')"));

        f->exec(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname], [Firstname]) VALUES (10, 'Lane', 'Ada')"));

        // Inside the booking's transaction, under its holds of the course and the delegate.
        CDelegatePlaceSet set;
        QVERIFY(OpenSet(QStringLiteral("[DelegatePlace]"), &set));
        QVERIFY(set.BeginTrans());
        QVERIFY(HoldCourse(*set.m_pDatabase, 4));
        QVERIFY(HoldEmployee(*set.m_pDatabase, 10));
        set.AddNew();
        set.m_DiariedCourseID = 4;
        set.m_EmployeeID = 10;
        set.m_Status = QStringLiteral("Scheduled");
        bool refused = true;
        QVERIFY(set.UpdateAndCreateActions(&refused));
        QVERIFY(set.CommitTrans());
        // From Friday the 8th, -1 gives Thursday the 7th and 1 passes the weekend to Monday the
        // 11th. The old action of course 5 must come through unchanged.
        QCOMPARE(actionRows(false),
                 (QStringList{"8 5/20  Old", "9 4/10 2024-03-07 Action -1", "10 4/10 2024-03-11 Action 1"}));
    }

    // The place set reads names and course through its own join when asked for them.
    void placeWithNamesAndCourse()
    {
        f->exec(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname], [Firstname]) VALUES (10, 'Lane', 'Ada')"));
        course(4, "FIRST", "2024-03-08 00:00:00", "2024-03-08 00:00:00");
        f->exec(QStringLiteral("INSERT INTO [DelegatePlace] ([DiariedCourseID], [EmployeeID], [Notes], [Status]) "
                               "VALUES (4, 10, 'Vegetarian', 'Completed')"));
        CDelegatePlaceSet set(nullptr, true, true, true);
        QVERIFY(OpenSet(QString(), &set, CRecordset::snapshot, CRecordset::readOnly));
        QVERIFY(!set.IsEOF());
        QCOMPARE(set.m_Status, QStringLiteral("Completed"));
        QCOMPARE(set.m_Notes, QStringLiteral("Vegetarian"));
        QCOMPARE(set.m_FirstName + QLatin1Char(' ') + set.m_Surname, QStringLiteral("Ada Lane"));
        QCOMPARE(set.m_StartDate, QStringLiteral("2024-03-08 00:00:00"));
        QCOMPARE(set.m_CourseCode, QStringLiteral("FIRST"));
        // The length is the 1 that course() writes for each course.
        QCOMPARE(set.m_Duration, 1.0f);
    }

    // Places of every status count, and a course that only touches the range clashes.
    void bookingClash_data()
    {
        // Both ends count: a range clashes when it starts on or before the 13th and ends on or
        // after the 11th. So 4 to 11 March clashes and 4 to 10 March does not.
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("ignore");
        QTest::addColumn<bool>("clash");
        // The employee's course runs 2024-03-11 to 2024-03-13.
        QTest::newRow("inside") << "2024-03-12 00:00:00" << "2024-03-12 00:00:00" << "" << true;
        QTest::newRow("ends on its first day") << "2024-03-04 00:00:00" << "2024-03-11 00:00:00" << "" << true;
        QTest::newRow("starts on its last day") << "2024-03-13 00:00:00" << "2024-03-20 00:00:00" << "" << true;
        QTest::newRow("the day before") << "2024-03-04 00:00:00" << "2024-03-10 00:00:00" << "" << false;
        QTest::newRow("the day after") << "2024-03-14 00:00:00" << "2024-03-20 00:00:00" << "" << false;
        // A course starting on the ignored date is left out. It is the employee's only one, so the
        // range that clashes in the first row is free here.
        QTest::newRow("its own start ignored") << "2024-03-12 00:00:00" << "2024-03-12 00:00:00"
                                               << "2024-03-11 00:00:00" << false;
        QTest::newRow("another start ignored") << "2024-03-12 00:00:00" << "2024-03-12 00:00:00"
                                               << "2024-03-04 00:00:00" << true;
    }
    void bookingClash()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, ignore);
        QFETCH(bool, clash);
        course(4, "FIRST", "2024-03-11 00:00:00", "2024-03-13 00:00:00");
        f->exec(QStringLiteral("INSERT INTO [DelegatePlace] ([DiariedCourseID], [EmployeeID], [Status]) "
                               "VALUES (4, 10, 'Cancelled')"));
        // failed tells a read that went wrong from a plain answer, so it must stay false whether
        // or not there is a clash.
        bool failed = false;
        QCOMPARE(HasCourseBookingClash(10, from, to, ignore, &failed), clash);
        QVERIFY(!failed);
        // Employee 11 has no place, so each range must be free for him: the search goes by
        // employee, not by course alone.
        QVERIFY(!HasCourseBookingClash(11, from, to, ignore, &failed));
    }

    // Deleting an employee's places and delegate actions leaves everybody else's.
    void employeePlacesAndActionsGo()
    {
        course(4, "FIRST", "2024-03-11 00:00:00", "2024-03-13 00:00:00");
        // Both employees are on the same course, so a delete that went by course alone would also
        // take the rows of 11 and fail the checks below.
        for (int emp : {10, 11})
            f->exec(QStringLiteral("INSERT INTO [DelegatePlace] ([DiariedCourseID], [EmployeeID], [Status]) "
                                   "VALUES (4, %1, 'Scheduled')")
                        .arg(emp));
        f->exec(QStringLiteral("INSERT INTO [DelegatePlace_DelegateAction] ([DelegateActionID], [DiariedCourseID], "
                               "[EmployeeID]) VALUES (0, 4, 10), (1, 4, 11)"));
        // Only employee 10 gets a record, as he is the one being deleted. In the call below, &&
        // skips the actions if deleting the places fails, and the joint result goes back to
        // SaveEmployeeRows.
        f->exec(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname]) VALUES (10, 'Ten')"));
        // As the employee's delete runs them: in its transaction, with him held.
        QVERIFY(SaveEmployeeRows(10, [] { return DeleteEmployeeDelegatePlaces(10) && DeleteEmployeeDelegateActions(10); }));
        QCOMPARE(f->ids(QStringLiteral("[DelegatePlace]"), QStringLiteral("[EmployeeID]")), QList<long>{11});
        QCOMPARE(f->ids(QStringLiteral("[DelegatePlace_DelegateAction]"), QStringLiteral("[EmployeeID]")),
                 QList<long>{11});
    }
};

// The moc file is included after this because the Q_OBJECT class is declared in a .cpp file, and
// its generated code needs the full class in view.
PERSONNEL_TEST(TrainingSetsTest)
#include "tst_TrainingSets.moc"
