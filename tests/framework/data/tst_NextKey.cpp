#include "Database.h"
#include "NextKey.h"
#include "OdbcStatement.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QTest>

// Keys made as the highest plus one name one row for the database's life: once the newest
// row is deleted, a window still open on it must find it gone, not the next row added under
// its key.
class NextKeyTest : public QObject
{
    Q_OBJECT

    QString connect;
    std::unique_ptr<CDatabase> db;

    long makeKey(CDatabase& on, const QString& table, const QString& column)
    {
        long key = -1;
        if (!on.BeginTrans())
            return -1;
        if (!CNextKey(on, table, column, 1).GetNextKey(&key))
            key = -1;
        if (!on.CommitTrans())
            return -1;
        return key;
    }

    // A row added as a save adds it: its key made in its own transaction, then the row.
    long addRow(CDatabase& on, const QString& table, const QString& column, const QString& insert)
    {
        const long key = makeKey(on, table, column);
        if (key > 0)
            on.ExecuteSQL(insert.arg(key));
        return key;
    }

private slots:
    void init()
    {
        connect = TestDb::freshWithSchema();
        db = TestDb::open(connect);
    }
    void cleanup() { db.reset(); }

    void theNewestRowDeletedItsKeyIsNotGivenAgain_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("insert");
        QTest::newRow("diary action") << "[Action_Diary_Personnel]" << "ActionID"
                                      << "INSERT INTO [Action_Diary_Personnel] ([ActionID], [empid]) VALUES (%1, 1)";
        QTest::newRow("applicant action") << "[Applicant_Action]" << "[ID]"
                                          << "INSERT INTO [Applicant_Action] ([ID], [ApplicantID]) VALUES (%1, 1)";
        QTest::newRow("applicant") << "Applicant" << "ApplicantID"
                                   << "INSERT INTO [Applicant] ([ApplicantID], [Surname]) VALUES (%1, 'S')";
        QTest::newRow("course cost") << "DiariedCourse_Cost" << "CourseCostID"
                                     << "INSERT INTO [DiariedCourse_Cost] ([CourseCostID], [DiariedCourseID]) VALUES (%1, 1)";
    }
    void theNewestRowDeletedItsKeyIsNotGivenAgain()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, insert);
        const QString bare = table.startsWith(QLatin1Char('[')) ? table.mid(1, table.size() - 2) : table;
        const QString col = column.startsWith(QLatin1Char('[')) ? column.mid(1, column.size() - 2) : column;
        QCOMPARE(addRow(*db, table, column, insert), 1L);
        QCOMPARE(addRow(*db, table, column, insert), 2L);
        db->ExecuteSQL(QStringLiteral("DELETE FROM [%1] WHERE [%2] = 2").arg(bare, col));
        QCOMPARE(addRow(*db, table, column, insert), 3L);
        // Every row deleted: still no key given before.
        db->ExecuteSQL(QStringLiteral("DELETE FROM [%1]").arg(bare));
        QCOMPARE(makeKey(*db, table, column), 4L);
        // A key whose save was rolled back named no row: it is given again.
        QVERIFY(db->BeginTrans());
        long key = 0;
        QVERIFY(CNextKey(*db, table, column, 1).GetNextKey(&key));
        QCOMPARE(key, 5L);
        db->Rollback();
        QCOMPARE(makeKey(*db, table, column), 5L);
        // A row stored by another road under a higher key counts too.
        db->ExecuteSQL(insert.arg(9));
        QCOMPARE(makeKey(*db, table, column), 10L);
    }

    // A database made before the highest keys were kept still makes keys, as before.
    void aDatabaseWithoutTheHighestKeysMakesKeysAsBefore()
    {
        db->ExecuteSQL(QStringLiteral("DROP TABLE [HighestKeyGiven]"));
        auto older = TestDb::open(connect);
        const QString insert = QStringLiteral("INSERT INTO [Action_Diary_Personnel] ([ActionID]) VALUES (%1)");
        const QString table = QStringLiteral("Action_Diary_Personnel");
        QCOMPARE(addRow(*older, table, QStringLiteral("ActionID"), insert), 1L);
        QCOMPARE(addRow(*older, table, QStringLiteral("ActionID"), insert), 2L);
    }

    // The conversion's run of keys from one NextKey is remembered by its last key.
    void aRunOfKeysIsRememberedByItsLast()
    {
        const CNextKey maker(*db, QStringLiteral("DiariedCourse"), QStringLiteral("DiariedCourseID"), 1);
        QVERIFY(db->BeginTrans());
        QCOMPARE(maker.NextKey(), 1L);
        maker.Remember(7);
        QVERIFY(db->CommitTrans());
        QCOMPARE(makeKey(*db, QStringLiteral("DiariedCourse"), QStringLiteral("DiariedCourseID")), 8L);
    }
};

PERSONNEL_TEST(NextKeyTest)
#include "tst_NextKey.moc"
