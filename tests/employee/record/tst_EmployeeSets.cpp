/*
 * Checks employee data in both directions between the database and the classes that hold it. Two
 * tests write a row through a recordset, then look at it once by a counting SQL condition and once
 * through a second recordset. The other three insert rows with plain SQL and check what the
 * reading code makes of them. Each test function builds its own EmployeeFixture first, and the two
 * with a _data function do so again for each data row, so the ids 1 to 8 can be reused without
 * regard to other tests.
 */
#include "EmpSet.h"
#include "EmpSet2.h"
#include "EmployeeFixture.h"
#include "EmployeeHold.h"
#include "EmployeeJobSet.h"
#include "EmployeePaySet.h"
#include "ExecuteStatement.h"
#include "TestMain.h"
#include "WorkingPattern.h"

#include <QDate>
#include <QTest>

namespace {
// The # signs are not format letters of QDate, so they pass through as they stand: 5 March 2024
// gives #2024-03-05#. The result is already a complete literal and goes into a statement without
// quotes.
QString SqlDate(const QDate& date)
{
    return date.toString(QStringLiteral("#yyyy-MM-dd#"));
}

// A memo longer than a text column, with line breaks and letters outside ASCII.
QString LongNotes()
{
    // Forty lines of 25 or 26 characters make 1030 in all. The text is the same on every call, so
    // a test can store one result and compare what it reads with another.
    QString notes;
    for (int i = 0; i < 40; ++i)
        notes += QStringLiteral("Line %1: réunion à Zürich\n").arg(i);
    return notes;
}

// Employee 7's rows written as a new employee's save writes them: in one transaction that
// holds the id typed for him.
bool AsANewEmployeesSave(const std::function<bool()>& write)
{
    // The id is held before write runs, and && skips write when the hold fails. The lambda keeps
    // only a reference to write, so it must not outlive this call.
    return SaveInOneTransaction([&write](CDatabase& db) { return HoldTypedEmployeeId(db, 7) && write(); });
}
} // namespace

// The employee recordsets over [Employee], [Employee2] and the job and pay joins, and the
// working pattern read from the employee's row.
class EmployeeSetsTest : public QObject
{
    Q_OBJECT

private slots:
    // The row is checked by column name in SQL as well as through the set. A set that swapped two
    // columns of one type would swap them back on reading, and a round trip alone would not
    // notice.
    void employeeRowIsWrittenAndReadBack()
    {
        EmployeeFixture fx;
        QVERIFY(AsANewEmployeesSave([] {
            CEmpSet set;
            // The set is opened inside the callback, so its work belongs to the transaction. A
            // failed open returns false, which reaches the QVERIFY around the save.
            if (!OpenSet(QString(), &set))
                return false;
            set.AddNew();
            set.m_empid = 7;
            // The apostrophe shows that a value cannot end its own SQL text early; the condition
            // below has to double it, as 'O''Brien'.
            set.m_Surname = QStringLiteral("O'Brien");
            set.m_Middle_Names = QStringLiteral("Ann Marie");
            set.m_dob = QStringLiteral("1970-05-04 00:00:00");
            set.m_sex = true;
            set.m_Nochild = 3;
            set.m_holdays = 25.5;
            set.m_recruit_cost = 1234.56;
            set.m_leavenotes = LongNotes();
            set.m_ReportsTo = 12;
            set.m_FixedTermEndDate = QStringLiteral("2030-01-31 00:00:00");
            set.m_WDSaturday = QStringLiteral("1/2 Day");
            set.m_UserDefChar10 = QString(255, QLatin1Char('x'));
            set.m_UserDefNumber5 = 2.25;
            set.m_IncludeInPayroll = true;
            set.m_HolProfile = QStringLiteral("Birthday");
            return set.SafeUpdate();
        }));
        // Each value reached its own column; the dates not given are NULL.
        QCOMPARE(CountRows(QStringLiteral(
                     "[Employee] WHERE [empid] = 7 AND [Surname] = 'O''Brien' AND [Middle Names] = 'Ann Marie' "
                     "AND [dob] = #1970-05-04# AND [dateleft] IS NULL AND [dateemploy] IS NULL AND [sex] = TRUE "
                     "AND [left] = FALSE AND [Nochild] = 3 AND [holdays] = 25.5 AND [recruit cost] = 1234.56 "
                     "AND [ReportsTo] = 12 AND [FixedTermEndDate] = #2030-01-31# AND [WDSaturday] = '1/2 Day' "
                     "AND [WDFriday] IS NULL AND [UserDefNumber5] = 2.25 AND [IncludeInPayroll] = TRUE AND "
                     "[HolProfile] = 'Birthday' AND [leavenotes] IS NOT NULL")),
                 1L);

        // A fresh set is used, so the values compared come from the database and not from the
        // members assigned above.
        CEmpSet set;
        QVERIFY(OpenSet(QStringLiteral("Employee WHERE empid = %1").arg(7), &set));
        QVERIFY(!set.IsEOF());
        QCOMPARE(set.m_Surname, QStringLiteral("O'Brien"));
        QCOMPARE(set.m_Middle_Names, QStringLiteral("Ann Marie"));
        QCOMPARE(set.m_dob, QStringLiteral("1970-05-04 00:00:00"));
        // dateleft was never assigned and is stored as NULL, which reads back as an empty string.
        QCOMPARE(set.m_dateleft, QString());
        QVERIFY(set.m_sex);
        QVERIFY(!set.m_left);
        QCOMPARE(set.m_Nochild, 3);
        QCOMPARE(set.m_holdays, 25.5);
        QCOMPARE(set.m_recruit_cost, 1234.56);
        QCOMPARE(set.m_leavenotes, LongNotes());
        QCOMPARE(set.m_ReportsTo, 12);
        QCOMPARE(set.m_FixedTermEndDate, QStringLiteral("2030-01-31 00:00:00"));
        QCOMPARE(set.m_WDSaturday, QStringLiteral("1/2 Day"));
        QCOMPARE(set.m_UserDefChar10, QString(255, QLatin1Char('x')));
        QCOMPARE(set.m_UserDefNumber5, 2.25);
        QVERIFY(set.m_IncludeInPayroll);
        QCOMPARE(set.m_HolProfile, QStringLiteral("Birthday"));

        // Emptied, the memo and the date become NULL again.
        QVERIFY(SaveEmployeeRows(7, [&set] {
            // The set still stands on employee 7's row, so Edit changes that row where AddNew
            // would start another. The members are cleared between Edit and SafeUpdate.
            set.Edit();
            set.m_leavenotes.clear();
            set.m_dob.clear();
            return set.SafeUpdate();
        }));
        // Only SQL can settle this: QString compares null and empty as equal, so reading the
        // members back would not tell NULL from an empty text.
        QCOMPARE(CountRows(QStringLiteral("[Employee] WHERE [empid] = 7 AND [leavenotes] IS NULL AND [dob] IS NULL")),
                 1L);
        QVERIFY(fx.messages.isEmpty());
    }

    // The same two-way check for [Employee2], whose row is keyed by the same empid. The long memo
    // is compared only through the set, while the short columns are also matched by name in SQL.
    void continuationRowIsWrittenAndReadBack()
    {
        EmployeeFixture fx;
        QVERIFY(AsANewEmployeesSave([] {
            CEmpSet2 set;
            if (!OpenSet(QString(), &set))
                return false;
            set.AddNew();
            set.m_empid = 7;
            set.m_SurgeryAddress3 = QStringLiteral("Leeds");
            set.m_SurgeryPostcode = QStringLiteral("LS1 4AB");
            set.m_MedicalNotes = LongNotes();
            set.m_UserDefChar20 = QStringLiteral("last text");
            set.m_UserDefNumber10 = 99.75;
            return set.SafeUpdate();
        }));
        QCOMPARE(CountRows(QStringLiteral("[Employee2] WHERE [empid] = 7 AND [SurgeryAddress3] = 'Leeds' AND "
                                          "[SurgeryPostcode] = 'LS1 4AB' AND [UserDefChar20] = 'last text' AND "
                                          "[UserDefNumber10] = 99.75 AND [UserDefChar11] IS NULL")),
                 1L);
        CEmpSet2 set;
        QVERIFY(OpenSet(QStringLiteral("Employee2 WHERE empid = %1").arg(7), &set));
        QVERIFY(!set.IsEOF());
        QCOMPARE(set.m_MedicalNotes, LongNotes());
        QCOMPARE(set.m_UserDefChar20, QStringLiteral("last text"));
        QCOMPARE(set.m_UserDefNumber10, 99.75);
        QCOMPARE(set.m_UserDefChar11, QString());
        QVERIFY(fx.messages.isEmpty());
    }

    // Words of the pattern, Sunday first; "<null>" stores NULL, "<none>" no employee at all.
    void workingPatternFromTheWords_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QList<double>>("expected");
        // 9 lies outside the fractions 0 to 1, so a day left untouched cannot be mistaken for one
        // that was worked out.
        const double k = 9; // the caller's preset value
        QTest::newRow("half Saturday, no Sunday")
            << QStringList{"No", "Yes", "Yes", "Yes", "Yes", "Yes", "1/2 Day"}
            << QList<double>{0, 1, 1, 1, 1, 1, 0.5};
        QTest::newRow("every word") << QStringList{"3/4 Day", "1/4 Day", "1/2 Day", "No", "Yes", "3/4 Day", "Yes"}
                                    << QList<double>{0.75, 0.25, 0.5, 0, 1, 0.75, 1};
        QTest::newRow("empty days are the default") << QStringList{"", "", "", "", "", "", ""}
                                                    << QList<double>{0, 1, 1, 1, 1, 1, 0};
        // Defaults apply day by day: the stored "No" makes Tuesday 0, while the NULL days around
        // it still get 0 at the weekend and 1 on weekdays.
        QTest::newRow("NULL days are the default")
            << QStringList{"<null>", "<null>", "No", "<null>", "<null>", "<null>", "<null>"}
            << QList<double>{0, 1, 0, 1, 1, 1, 0};
        QTest::newRow("a single space is an empty day") << QStringList{" ", " ", "Yes", " ", " ", " ", " "}
                                                        << QList<double>{0, 1, 1, 1, 1, 1, 0};
        // Words match exactly, including case and leading spaces. Only Friday's "Yes" is
        // recognised here, so it becomes 1 and the other six days stay at 9.
        QTest::newRow("other spellings keep the preset")
            << QStringList{"yes", "YES", "Half", "1/2 day", "no", "Yes", " No"}
            << QList<double>{k, k, k, k, k, 1, k};
        // With no row for the employee the result is the default week, not the preset.
        QTest::newRow("no such employee") << QStringList{"<none>"} << QList<double>{0, 1, 1, 1, 1, 1, 0};
    }
    void workingPatternFromTheWords()
    {
        QFETCH(QStringList, words);
        QFETCH(QList<double>, expected);
        EmployeeFixture fx;
        if (words != QStringList{"<none>"}) {
            QStringList values;
            // NULL must go in without quotes, or it would be stored as a word. The other words are
            // quoted without escaping, so a word added to the data must not contain an apostrophe.
            for (const QString& word : words)
                values << (word == QLatin1String("<null>") ? QStringLiteral("NULL")
                                                          : QLatin1Char('\'') + word + QLatin1Char('\''));
            fx.exec(QStringLiteral("INSERT INTO [Employee] ([empid], [WDSunday], [WDMonday], [WDTuesday], "
                                   "[WDWednesday], [WDThursday], [WDFriday], [WDSaturday]) VALUES (5, %1)")
                        .arg(values.join(QStringLiteral(", "))));
        }
        // These presets must equal k in the data function, since the rows for unknown spellings
        // expect them back.
        double fractions[7] = {9, 9, 9, 9, 9, 9, 9};
        LoadWorkingPattern(5, fractions);
        QCOMPARE(QList<double>(fractions, fractions + 7), expected);
        QVERIFY(fx.messages.isEmpty());
    }

    // The current holders of a post, among jobs that ended, start tomorrow, or belong to a
    // leaver; a post's name may hold an apostrophe and never changes the statement. The
    // holders are the company's whoever asks; asked for, only those the user may see (the
    // user sees department ADM, where only employee 5 works).
    void postHolders_data()
    {
        QTest::addColumn<QString>("post");
        QTest::addColumn<bool>("visibleOnly");
        QTest::addColumn<QList<long>>("holders");
        // The jobs are inserted for 5 before 3 and 4, so this list also checks the order of the
        // result.
        QTest::newRow("current jobs by employee") << "MGR" << false << QList<long>{3, 4, 5};
        QTest::newRow("those the user may see") << "MGR" << true << QList<long>{5};
        QTest::newRow("apostrophe in the name") << "O'Neill's Desk" << false << QList<long>{7};
        // Pasted in unescaped, this name would add a condition that is true for every row; as
        // plain text it matches no post.
        QTest::newRow("quote cannot widen the condition") << "MGR' OR '1'='1" << false << QList<long>{};
        QTest::newRow("post nobody holds") << "CLERK" << false << QList<long>{};
    }
    void postHolders()
    {
        QFETCH(QString, post);
        QFETCH(bool, visibleOnly);
        QFETCH(QList<long>, holders);
        EmployeeFixture fx;
        // The initials must match those in the row inserted next, which ties this user to
        // department ADM.
        fx.app->SetUserInitials(QStringLiteral("TU"));
        fx.exec(QStringLiteral("INSERT INTO [v-deptlocover] ([Initials], [DeptCode], [LocCode]) VALUES ('TU', "
                               "'ADM', '<<ALL>>')"));
        const QDate today = QDate::currentDate();
        // Three employees differ from the rest: 6 has left, 4 has the empty date 1899-12-30 as
        // fixed term end, and 5 is in ADM while the others are in PRD.
        for (int id = 1; id <= 7; ++id)
            fx.exec(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname], [FirstName], [DateEmploy], [Left], "
                                   "[FixedTermEndDate], [DeptCode]) VALUES (%1, 'Surname%1', 'First%1', #2019-06-01#, %2, %3, "
                                   "%4)")
                        .arg(id)
                        .arg(id == 6 ? QStringLiteral("TRUE") : QStringLiteral("FALSE"))
                        .arg(id == 4 ? QStringLiteral("#1899-12-30#") : QStringLiteral("NULL"))
                        .arg(id == 5 ? QStringLiteral("'ADM'") : QStringLiteral("'PRD'")));
        // Dates are placed unquoted, so callers pass either NULL or a complete # literal. The
        // position is quoted here and its apostrophes doubled, so callers pass it as it reads.
        auto job = [&](int id, const QString& position, const QString& from, const QString& to) {
            fx.exec(QStringLiteral("INSERT INTO [e-jobs] ([empid], [datefrom], [dateto], [position]) "
                                   "VALUES (%1, %2, %3, '%4')")
                        .arg(id)
                        .arg(from, to, QString(position).replace(QLatin1Char('\''), QStringLiteral("''"))));
        };
        job(5, "MGR", "#2020-01-01#", "NULL");
        // Employee 3 held the post before and holds it again, with the empty date as an open end.
        // He must be found once, through the second job.
        job(3, "MGR", "#2010-01-01#", "#2015-01-01#");
        job(3, "MGR", "#2020-01-01#", "#1899-12-30#");
        // A job ending today is still current, whereas employee 1's, which ended yesterday, is
        // not. Together they fix the boundary to the day.
        job(4, "MGR", "#2020-01-01#", SqlDate(today));
        job(2, "MGR", SqlDate(today.addDays(1)), "NULL");
        job(6, "MGR", "#2020-01-01#", "NULL");
        job(1, "MGR", "#2019-01-01#", SqlDate(today.addDays(-1)));
        job(7, "O'Neill's Desk", "#2020-01-01#", "NULL");

        CEmployeeJobSet set;
        CEmployeeJobSet::OpenPostHolders(post, set, visibleOnly);
        // The set must be open even when nobody holds the post; the loop then runs no turn and
        // found stays empty.
        QVERIFY(set.IsOpen());
        QList<long> found;
        for (; !set.IsEOF(); set.MoveNext()) {
            found << set.m_empid;
            QCOMPARE(set.m_position, post);
            QCOMPARE(set.m_Surname, QStringLiteral("Surname%1").arg(set.m_empid));
            QCOMPARE(set.m_FirstName, QStringLiteral("First%1").arg(set.m_empid));
            QCOMPARE(set.m_DateEmploy, QStringLiteral("2019-06-01 00:00:00"));
            QVERIFY(!set.m_Left);
            // The fixed term end is plain text: the empty date comes as the data source gives it.
            QCOMPARE(set.m_FixedTermEndDate,
                     set.m_empid == 4 ? QStringLiteral("1899-12-30 00:00:00") : QString());
            if (set.m_empid == 4)
                QCOMPARE(set.m_dateto, today.toString(QStringLiteral("yyyy-MM-dd 00:00:00")));
            // Unlike the fixed term end, the job's empty end date comes back as an empty string,
            // the same as NULL.
            if (set.m_empid == 3)
                QCOMPARE(set.m_dateto, QString());
        }
        // Lists compare by order and length too, so a repeated holder or a different order fails.
        QCOMPARE(found, holders);
        QVERIFY(fx.messages.isEmpty());
    }

    // One joined row must fill both the pay members and the employee's. Employee 8 is marked as
    // left and still appears, because the statement joins on the id alone.
    void payRowsComeWithTheEmployee()
    {
        EmployeeFixture fx;
        fx.exec(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname], [FirstName], [DOB], [EmployType], "
                               "[DateEmploy], [Left]) VALUES (8, 'Hart', 'Ada', #1980-02-03#, 'FT', #2001-04-05#, TRUE)"));
        fx.exec(QStringLiteral("INSERT INTO [e-payhist] ([empid], [datefrom], [dateto], [pay], [period]) "
                               "VALUES (8, #2020-01-01#, NULL, 30000.5, 'Annual')"));
        CEmployeePaySet set;
        // EmpID exists in both tables and needs its table name. Left is also an SQL word, hence
        // the brackets.
        QVERIFY(OpenSet(QStringLiteral("SELECT [e-payhist].EmpID, DateFrom, DateTo, Pay, Period, DOB, EmployType, "
                                       "Surname, FirstName, DateEmploy, [Left] FROM [e-payhist], Employee WHERE "
                                       "Employee.EmpID = [e-payhist].EmpID"),
                        &set, CRecordset::forwardOnly, CRecordset::readOnly));
        QVERIFY(!set.IsEOF());
        // The L suffix matters: QCOMPARE wants both sides of one type, and m_empid is a long.
        QCOMPARE(set.m_empid, 8L);
        QCOMPARE(set.m_datefrom, QStringLiteral("2020-01-01 00:00:00"));
        QCOMPARE(set.m_dateto, QString());
        QCOMPARE(set.m_pay, 30000.5);
        QCOMPARE(set.m_period, QStringLiteral("Annual"));
        QCOMPARE(set.m_DOB, QStringLiteral("1980-02-03 00:00:00"));
        QCOMPARE(set.m_EmployType, QStringLiteral("FT"));
        QCOMPARE(set.m_Surname, QStringLiteral("Hart"));
        QCOMPARE(set.m_FirstName, QStringLiteral("Ada"));
        QCOMPARE(set.m_DateEmploy, QStringLiteral("2001-04-05 00:00:00"));
        QVERIFY(set.m_Left);
    }
};

PERSONNEL_TEST(EmployeeSetsTest)
#include "tst_EmployeeSets.moc"
