/*
 * Tests free helper functions against rows written through a Fixture: code descriptions, combos
 * filled with codes, and whether a post is full. The helpers are handed no connection, so each
 * test sets up its Fixture before calling them. Where a test ends by finding fx.messages empty,
 * the helpers must have given their answers without putting a message in front of the user.
 */
#include "CodeListHarness.h"
#include "DeptSet.h"
#include "LocSet.h"
#include "PostSet.h"
#include "TestMain.h"

#include <QComboBox>
#include <QDate>
#include <QTest>

using namespace CodeListHarness;

// The company-structure helpers that other screens call.
class CompanyHelpersTest : public QObject
{
    Q_OBJECT

    static QString day(int offset)
    {
        // Dates count from today, so a job stays past, current or future whenever the test runs.
        // The # signs and the zero time are no format letters and pass through as they stand: on
        // 10 March 2024, day(-1) gives #2024-03-09 00:00:00#.
        return QDate::currentDate().addDays(offset).toString(QStringLiteral("#yyyy-MM-dd 00:00:00#"));
    }

private slots:
    void descriptions()
    {
        Fixture fx;
        fx.exec(
            QStringLiteral("INSERT INTO [v-dept] ([DeptCode], [DeptDesc]) VALUES ('HR', 'Human resources')"));
        fx.exec(QStringLiteral("INSERT INTO [v-loc] ([LocCode], [LocDesc]) VALUES ('LDS', 'Leeds')"));
        QCOMPARE(GetDepartmentDescription(QStringLiteral("HR")), QStringLiteral("Human resources"));
        QCOMPARE(GetLocationDescription(QStringLiteral("LDS")), QStringLiteral("Leeds"));
        QCOMPARE(GetLocationDescription(QStringLiteral("<<BLANK>>")), QString());
        // The quotes must reach the query as part of the value. Pasted in as they stand, they
        // would close the literal and make the condition true for the HR row as well.
        QCOMPARE(GetDepartmentDescription(QStringLiteral("x' OR 'a' = 'a")), QString());
        QVERIFY(fx.messages.isEmpty());
    }

    void combosStartWithBlank()
    {
        Fixture fx;
        QComboBox depts;
        FillDepartmentCombo(&depts);
        // No department has been inserted, so the blank entry is all there is.
        QCOMPARE(depts.count(), 1);
        QCOMPARE(depts.itemText(0), QStringLiteral("<<BLANK>>"));
        fx.exec(QStringLiteral("INSERT INTO [v-loc] ([LocCode], [LocDesc]) VALUES ('LDS', 'Leeds')"));
        QComboBox locs;
        FillLocationCombo(&locs);
        QCOMPARE(locs.count(), 2);
        QCOMPARE(locs.itemText(1), QStringLiteral("LDS"));
    }

    // A combo whose template sorts gets the blank entry and the codes in its sorted order,
    // whatever order the table gives them in.
    void sortedCombosSortTheBlankEntryToo_data()
    {
        QTest::addColumn<bool>("departments");
        QTest::newRow("departments") << true;
        QTest::newRow("locations") << false;
    }
    void sortedCombosSortTheBlankEntryToo()
    {
        QFETCH(bool, departments);
        Fixture fx;
        for (const char* code : {"SAL", "hr", "10", "ACC"})
            fx.exec(departments ? QStringLiteral("INSERT INTO [v-dept] ([DeptCode]) VALUES ('%1')")
                                      .arg(QLatin1String(code))
                                : QStringLiteral("INSERT INTO [v-loc] ([LocCode]) VALUES ('%1')")
                                      .arg(QLatin1String(code)));
        QComboBox combo;
        // Set before the fill, so that the entries go into a combo that already sorts.
        SetControlStyle(&combo, CBS_DROPDOWNLIST | CBS_SORT);
        if (departments)
            FillDepartmentCombo(&combo);
        else
            FillLocationCombo(&combo);
        QStringList shown;
        for (int i = 0; i < combo.count(); ++i)
            shown << combo.itemText(i);
        // The order ignores case: by character code "hr" would follow "SAL". The blank entry gets
        // no special place; its "<" sorts after digits and before letters.
        QCOMPARE(shown, (QStringList{"10", "<<BLANK>>", "ACC", "hr", "SAL"}));
        QVERIFY(fx.messages.isEmpty());
    }

    // Two current holders fill a post of two positions for anyone else; the holders' own
    // jobs never count against them. An open job ends on NULL or on the empty date.
    void isPostFull_data()
    {
        QTest::addColumn<QString>("openEnd");
        QTest::newRow("NULL") << QStringLiteral("NULL");
        QTest::newRow("30/12/1899") << QStringLiteral("#1899-12-30 00:00:00#");
    }
    void isPostFull()
    {
        QFETCH(QString, openEnd);
        Fixture fx;
        fx.exec(QStringLiteral(
            "INSERT INTO [v-position] ([keyfield], [number], [shares]) VALUES ('Clerk', 2, 1)"));
        for (int emp = 1; emp <= 4; ++emp)
            fx.exec(QStringLiteral("INSERT INTO [Employee] ([empid], [left]) VALUES (%1, %2)")
                        .arg(emp)
                        .arg(emp == 3 ? QStringLiteral("TRUE") : QStringLiteral("FALSE")));
        const QString job = QStringLiteral("INSERT INTO [e-jobs] ([empid], [datefrom], [dateto], [position]) "
                                           "VALUES (%1, %2, %3, 'Clerk')");
        // The first arg fills %1; the pair then fills %2 and %3.
        fx.exec(job.arg(1).arg(day(-30), openEnd));
        fx.exec(job.arg(2).arg(day(-30), day(30)));
        fx.exec(job.arg(3).arg(day(-30), openEnd)); // has left
        fx.exec(job.arg(4).arg(day(1), openEnd));   // starts tomorrow
        fx.exec(job.arg(4).arg(day(-60), day(-1))); // ended yesterday
        // Employees 1 and 2 are the current holders, 2 of 2. Employee 3 has left, and neither job
        // of employee 4 covers today.
        QVERIFY(IsPostFull(QStringLiteral("Clerk"), 0));
        QVERIFY(IsPostFull(QStringLiteral("Clerk"), 4));
        // Leaving out employee 1 leaves one holder for two positions.
        QVERIFY(!IsPostFull(QStringLiteral("Clerk"), 1));
        QVERIFY(!IsPostFull(QStringLiteral("Clerk"), 2));
        QVERIFY(!IsPostFull(QString(), 0));
        fx.exec(QStringLiteral("UPDATE [v-position] SET [shares] = 0"));
        // With no shares the post is full even for a holder, who had room a moment ago.
        QVERIFY(IsPostFull(QStringLiteral("Clerk"), 1));
        QVERIFY(fx.messages.isEmpty());
    }
};

PERSONNEL_TEST(CompanyHelpersTest)
#include "tst_CompanyHelpers.moc"
