/*
 * Asks WriteCheck::RecruitmentFaultOf about one SQL text at a time and compares the fault it
 * returns with the expected one. Each data row combines a statement with a transaction state, one
 * hold or none, and an optional EmployeeWriteNeedsNoHold mark. The test body inserts vacancy V1
 * and applicant 3, sets up that state, asks for the fault and then rolls back any open
 * transaction.
 */
#include "Database.h"
#include "EmployeeTables.h"
#include "WriteCheck.h"
#include "RecordHold.h"
#include "RecruitmentHold.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QTest>
#include <optional>

// The tests' write check on recruitment's owners: a row of an applicant's tables is written
// holding the applicant, a row of a vacancy's (a new applicant among them, and an applicant's
// rows found by the vacancy alone) holding the vacancy, inside a transaction.
class RecruitmentWriteCheckTest : public QObject
{
    Q_OBJECT

private slots:
    void theCheckFailsEveryOwnerNotHeld_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("transaction");
        QTest::addColumn<QString>("held"); // "applicant", "vacancy", "new vacancy" or "" (applicant 3,
                                            // vacancy V1, new vacancy V9)
        QTest::addColumn<bool>("marked");
        QTest::addColumn<QString>("fault"); // a word of the failure; empty: passes
        // The row names both an applicant and a vacancy, and the applicant decides: holding V1
        // alone still gives the fault "applicant 3".
        const QString cost = QStringLiteral("INSERT INTO [Applicant_Cost] ([CostID], [ApplicantID], [VacancyRef], "
                                            "[Cost]) VALUES (1, 3, 'V1', 5)");
        QTest::newRow("an applicant's cost, held") << cost << true << "applicant" << false << "";
        QTest::newRow("an applicant's cost, not held") << cost << true << "" << false << "applicant 3";
        QTest::newRow("an applicant's cost, his vacancy held") << cost << true << "vacancy" << false << "applicant 3";
        QTest::newRow("an applicant's cost, outside a transaction")
            << cost << false << "" << false << "outside a transaction";
        // The same insert that faults when nothing is held passes while the mark is alive.
        QTest::newRow("an applicant's cost, marked") << cost << true << "" << true << "";
        const QString action = QStringLiteral("UPDATE [Applicant_Action] SET [Closed] = TRUE WHERE [ID] = 4 AND "
                                              "[ApplicantID] = 3");
        QTest::newRow("an action answered, held") << action << true << "applicant" << false << "";
        QTest::newRow("an action answered, not held") << action << true << "" << false << "applicant 3";
        // Applicant 3 is held, yet the statement fails because its condition gives only the
        // action's ID. The check needs the owner in the SQL itself, which is why the update above
        // also tests [ApplicantID] = 3.
        QTest::newRow("an action found by its id alone")
            << "UPDATE [Applicant_Action] SET [Closed] = TRUE WHERE [ID] = 4" << true << "applicant" << false
            << "names no one applicant or vacancy";
        const QString applicants = QStringLiteral("DELETE FROM [Applicant] WHERE [VacancyRef] = 'V1'");
        QTest::newRow("a vacancy's applicants, the vacancy held") << applicants << true << "vacancy" << false << "";
        QTest::newRow("a vacancy's applicants, not held") << applicants << true << "" << false << "vacancy V1";
        // Although the row carries ApplicantID 9, the owner asked for is vacancy V1, so no hold on
        // applicant 9 is needed.
        const QString added = QStringLiteral("INSERT INTO [Applicant] ([ApplicantID], [VacancyRef], [Surname]) VALUES "
                                             "(9, 'V1', 'New')");
        QTest::newRow("a new applicant, his vacancy held") << added << true << "vacancy" << false << "";
        QTest::newRow("a new applicant, not held") << added << true << "" << false << "vacancy V1";
        const QString vacancy = QStringLiteral("INSERT INTO [Vacancy] ([VacancyRef], [Post]) VALUES ('V9', 'Clerk')");
        QTest::newRow("a new vacancy, held as its own") << vacancy << true << "new vacancy" << false << "";
        QTest::newRow("a new vacancy, not held") << vacancy << true << "" << false << "vacancy V9";
        // Holding V1 does not cover V9: the hold has to be on the reference being inserted.
        QTest::newRow("a new vacancy, another held") << vacancy << true << "vacancy" << false << "vacancy V9";
        QTest::newRow("a new vacancy, outside a transaction") << vacancy << false << "" << false
                                                              << "outside a transaction";
        QTest::newRow("a vacancy's advert, not held")
            << "INSERT INTO [Vacancy_Advert] ([AdvertID], [VacancyRef]) VALUES (1, 'V1')" << true << "" << false
            << "vacancy V1";
        // The condition 1 = 0 matches no row, so the statement passes with neither a transaction
        // nor a hold.
        QTest::newRow("a hold's write that changes no row")
            << "UPDATE [Applicant] SET [ApplicantID] = [ApplicantID] WHERE 1 = 0" << false << "" << false << "";
    }
    void theCheckFailsEveryOwnerNotHeld()
    {
        QFETCH(QString, sql);
        QFETCH(bool, transaction);
        QFETCH(QString, held);
        QFETCH(bool, marked);
        QFETCH(QString, fault);
        auto db = TestDb::openWithSchema();
        // Only V1 is inserted, so V9 is still free for the data rows that add it as a new vacancy.
        db->ExecuteSQL(QStringLiteral("INSERT INTO [Vacancy] ([VacancyRef], [Post]) VALUES ('V1', 'Clerk')"));
        db->ExecuteSQL(QStringLiteral("INSERT INTO [Applicant] ([ApplicantID], [VacancyRef], [Surname]) VALUES "
                                      "(3, 'V1', 'Cole')"));
        // The transaction opens first so that the hold is taken inside it. The data rows without a
        // transaction also hold nothing.
        if (transaction)
            QVERIFY(db->BeginTrans());
        // An empty value matches no branch and leaves nothing held. V9 has no row yet, so it is
        // held through HoldNewRecordForSave by table, key column and key value.
        if (held == QLatin1String("applicant"))
            QVERIFY(HoldApplicant(*db, 3));
        else if (held == QLatin1String("vacancy"))
            QVERIFY(HoldVacancy(*db, QStringLiteral("V1")));
        else if (held == QLatin1String("new vacancy"))
            QVERIFY(HoldNewRecordForSave(*db, QStringLiteral("[Vacancy]"), QStringLiteral("[VacancyRef]"),
                                         QStringLiteral("V9")));
        QString found;
        {
            // The optional stays empty unless the data row asks for the mark. An emplaced mark is
            // destroyed at the closing brace, after the fault has been read and before the
            // rollback.
            std::optional<EmployeeWriteNeedsNoHold> mark;
            if (marked)
                mark.emplace("a test of the check");
            found = WriteCheck::RecruitmentFaultOf(*db, db->rewrite(sql), {}, false);
        }
        if (db->InTransaction())
            db->Rollback();
        // The empty case needs its own branch, because every string contains the empty string and
        // contains(fault) would pass whatever was found.
        if (fault.isEmpty())
            QVERIFY2(found.isEmpty(), qPrintable(found));
        else
            QVERIFY2(found.contains(fault), qPrintable(found));
    }
};

PERSONNEL_TEST(RecruitmentWriteCheckTest)
#include "tst_RecruitmentWriteCheck.moc"
