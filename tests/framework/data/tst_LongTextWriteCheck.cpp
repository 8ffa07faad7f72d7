/*
 * Runs UPDATE statements on a database opened anew for each case and checks whether the long text
 * check finds fault with them. Rows with known notes are put in first, then noteLongTextFault is
 * set as OdbcStatement's observer and a transaction is begun. The table-driven test sends its SQL
 * through run and compares longTextFaults with the column it expects to see named. The other two
 * tests expect the list to stay empty, for the program's own ways of writing and for writes that
 * are exempt.
 */
#include "DocumentRow.h"
#include "Database.h"
#include "DynODBC.h"
#include "ExecuteSqlMark.h"
#include "MessageBoxRecorder.h"
#include "OdbcStatement.h"
#include "TableGuards.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "WriteCheck.h"

#include <QTest>

namespace {

// What the check found while a test's writer ran, in place of failing the test.
QStringList longTextFaults;

// The SQL is judged together with its bound values, and with the road it came by, which is asked
// for while the statement is under way.
void noteLongTextFault(CDatabase& db, const QString& sql, const std::vector<QVariant>& values)
{
    const QString fault = WriteCheck::LongTextFaultOf(db, sql, values, GivenThroughExecuteSQL());
    if (!fault.isEmpty())
        longTextFaults << fault;
}

} // namespace

// The tests' write check of long text: an UPDATE that writes over notes, a memo, without
// naming it as read in its condition fails, whatever its road, as another user's text saved
// meanwhile would be lost unseen. Each writer here is a scratch one on the real road.
class LongTextWriteCheckTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<CDatabase> db;

    // Prepares and binds even when there are no values, so statements with literals and those with
    // parameters take the same road, and that road is not ExecuteSQL.
    void run(const QString& sql, const std::vector<QVariant>& values = {})
    {
        OdbcStatement st(*db);
        st.prepare(db->rewrite(sql));
        st.bindParameters(values);
        st.execute();
    }

private slots:
    void init()
    {
        // These texts are what the cases give as read: 'Left', 'Allergic' and 'Signed'. They are
        // written before the observer is set and before the transaction begins, so they are not
        // noted and they outlast a rollback.
        db = TestDb::openWithSchema();
        db->ExecuteSQL(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname], [leavenotes]) VALUES (5, 'Five', 'Left')"));
        db->ExecuteSQL(QStringLiteral("INSERT INTO [Employee2] ([empid], [MedicalNotes]) VALUES (5, 'Allergic')"));
        db->ExecuteSQL(QStringLiteral("INSERT INTO [Applicant] ([ApplicantID], [Surname]) VALUES (1, 'One')"));
        db->ExecuteSQL(QStringLiteral("INSERT INTO [ApplicantOLEDocument] ([ApplicantID], [Description], [Notes]) "
                                      "VALUES (1, 'Reference', 'Signed')"));
        // The list outlives the test object's cases, so it starts empty for each of them.
        longTextFaults.clear();
        OdbcStatement::SetObserver(&noteLongTextFault);
        QVERIFY(db->BeginTrans());
    }
    void cleanup()
    {
        // Done ahead of the rollback, so that this test's observer is not the one left in place
        // for what follows.
        WriteCheck::Install();
        // A case may have rolled back already, so the transaction is asked after first.
        if (db && db->InTransaction())
            db->Rollback();
        db.reset();
    }

    void longTextIsFoundAsRead_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("values");
        // In lower case whatever the SQL has, since the text is compared with regard to case:
        // [MedicalNotes] is expected as medicalnotes.
        QTest::addColumn<QString>("fault"); // the column named, empty when it passes
        QTest::addColumn<bool>("outside");  // written with no transaction standing
        QTest::newRow("notes by owner and description: fails")
            << "UPDATE [ApplicantOLEDocument] SET [Description] = ?, [Notes] = ? WHERE [ApplicantID] = ? AND "
               "[Description] = ?"
            << QVariantList{"Reference", "Filed", 1, "Reference"} << "notes" << false;
        // The same update as the one before it with one more condition, [Notes] = 'Signed'. If
        // another user had changed the notes, it would find no row instead of writing over them.
        QTest::newRow("notes as read too: passes")
            << "UPDATE [ApplicantOLEDocument] SET [Description] = ?, [Notes] = ? WHERE [ApplicantID] = ? AND "
               "[Description] = ? AND [Notes] = ?"
            << QVariantList{"Reference", "Filed", 1, "Reference", "Signed"} << "" << false;
        QTest::newRow("a memo by its key: fails")
            << "UPDATE [Employee2] SET [MedicalNotes] = 'None' WHERE [empid] = 5" << QVariantList{}
            << "medicalnotes" << false;
        QTest::newRow("a memo, unbracketed: fails")
            << "UPDATE Employee SET leavenotes = 'Gone' WHERE empid = 5" << QVariantList{} << "leavenotes"
            << false;
        QTest::newRow("a memo as read: passes")
            << "UPDATE [Employee] SET [leavenotes] = 'Gone' WHERE [empid] = 5 AND [leavenotes] = 'Left'"
            << QVariantList{} << "" << false;
        QTest::newRow("a short column: passes")
            << "UPDATE [Employee] SET [Surname] = 'Six' WHERE [empid] = 5" << QVariantList{} << "" << false;
        // The column gets back the value it has, so no text can be lost and no condition on it is
        // asked for.
        QTest::newRow("a memo set to itself, a hold: passes")
            << "UPDATE [Employee] SET [leavenotes] = [leavenotes] WHERE [empid] = 5" << QVariantList{} << ""
            << false;
        QTest::newRow("one writer's table: passes")
            << "UPDATE [PayrollExportFile] SET [ChosenFile] = NULL WHERE [StagedFile] = 'x'" << QVariantList{}
            << "" << false;
        // Naming the column is not enough: IS NOT NULL holds for 'Allergic' and just as well for
        // whatever another user wrote in its place.
        QTest::newRow("a memo only named in the condition: fails")
            << "UPDATE [Employee2] SET [MedicalNotes] = ? WHERE [empid] = ? AND [MedicalNotes] IS NOT NULL"
            << QVariantList{"None", 5} << "medicalnotes" << false;
        // 'Sig%' fits 'Signed' but also 'Signature', so a changed text could still be matched and
        // lost.
        QTest::newRow("notes matched by a pattern: fails")
            << "UPDATE [ApplicantOLEDocument] SET [Notes] = ? WHERE [ApplicantID] = ? AND [Notes] LIKE ?"
            << QVariantList{"Filed", 1, "Sig%"} << "notes" << false;
        // 'Left' has 4 letters, and so has 'Kept': an equal length does not show that the text is
        // the one read.
        QTest::newRow("a memo in a function of itself: fails")
            << "UPDATE [Employee] SET [leavenotes] = ? WHERE [empid] = ? AND LENGTH([leavenotes]) = ?"
            << QVariantList{"Gone", 5, 4} << "leavenotes" << false;
        // Here IS NULL is an exact condition, as a null has no other form. The row holds
        // 'Allergic', so the update changes nothing; what counts is how the statement is written.
        QTest::newRow("a memo read empty, as read: passes")
            << "UPDATE [Employee2] SET [MedicalNotes] = ? WHERE [empid] = ? AND [MedicalNotes] IS NULL"
            << QVariantList{"None", 5} << "" << false;
        // The condition is the full one that passes inside a transaction, so the missing
        // transaction alone makes the fault.
        QTest::newRow("a memo as read, outside a transaction: fails")
            << "UPDATE [Employee2] SET [MedicalNotes] = ? WHERE [empid] = ? AND [MedicalNotes] = ?"
            << QVariantList{"None", 5, "Allergic"} << "medicalnotes" << true;
        QTest::newRow("a short column outside a transaction: passes here")
            << "UPDATE [Employee] SET [Surname] = 'Six' WHERE [empid] = 5" << QVariantList{} << "" << true;
    }
    void longTextIsFoundAsRead()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, values);
        QFETCH(QString, fault);
        QFETCH(bool, outside);
        // Ends the transaction init began. The rows were put in before it and stay, so the
        // statement still has its row to find.
        if (outside)
            db->Rollback();
        // The test's column carries a QVariantList, while run takes the vector that bindParameters
        // is given.
        run(sql, std::vector<QVariant>(values.begin(), values.end()));
        if (fault.isEmpty()) {
            QVERIFY2(longTextFaults.isEmpty(), qPrintable(longTextFaults.join(QLatin1Char('\n'))));
            return;
        }
        QCOMPARE(longTextFaults.size(), 1);
        const QString words =
            outside ? QStringLiteral("written outside a transaction") : QStringLiteral("written over");
        // The text begins with the bracket that closes the table's name, so the column must follow
        // a table. For medicalnotes outside a transaction it is "].[medicalnotes] written outside
        // a transaction".
        QVERIFY2(longTextFaults.first().contains(QStringLiteral("].[%1] %2").arg(fault, words)),
                 qPrintable(longTextFaults.first()));
    }

    // The program's roads that write long text pass: a recordset's edit, which names it as
    // read, and a document's properties.
    void programsRoadsPass()
    {
        CDynODBC set(db.get());
        set.SetSQL(QStringLiteral("SELECT [empid], [MedicalNotes] FROM [Employee2] WHERE [empid] = 5"));
        set.Open(CRecordset::dynaset);
        set.Edit();
        QString reason;
        // Columns count from 0, so 1 is [MedicalNotes], the second in the select.
        QVERIFY2(set.SetFieldText(1, QStringLiteral("None known"), &reason, true), qPrintable(reason));
        QVERIFY(set.Update());
        // Must agree with the document row init wrote, 'Reference' and 'Signed', as these are
        // handed over as the properties read before the change to 'Filed'.
        CDocumentProperties asRead{QStringLiteral("Reference"), QStringLiteral("Signed")};
        // Stands before the call so that a message shown during it is recorded; the test then asks
        // that there was none.
        MessageBoxRecorder boxes(IDOK);
        QCOMPARE(WriteDocumentProperties(*db, QStringLiteral("[ApplicantOLEDocument]"),
                                         {{QStringLiteral("[ApplicantID]"), 1}}, asRead,
                                         {QStringLiteral("Reference"), QStringLiteral("Filed")}),
                 PropertiesWritten::Yes);
        QVERIFY2(boxes.messages.isEmpty(), qPrintable(boxes.messages.join(QLatin1Char('\n'))));
        QVERIFY2(longTextFaults.isEmpty(), qPrintable(longTextFaults.join(QLatin1Char('\n'))));
    }

    // Marked with its reason, on another user's connection, or a fixture's ExecuteSQL outside
    // a transaction: not checked.
    void unchecked()
    {
        {
            // The inner block ends the mark before the next write, which has to pass for its own
            // reason and not because a mark still stands.
            const GuardKeptAnotherWay marked("a test of the mark");
            run(QStringLiteral("UPDATE [Employee2] SET [MedicalNotes] = 'None' WHERE [empid] = 5"));
        }
        // Takes back the marked update and leaves no transaction, which is the state the
        // ExecuteSQL below is meant to be tried in.
        db->Rollback();
        db->ExecuteSQL(QStringLiteral("UPDATE [Employee2] SET [MedicalNotes] = 'None' WHERE [empid] = 5"));
        QVERIFY2(longTextFaults.isEmpty(), qPrintable(longTextFaults.join(QLatin1Char('\n'))));
    }
};

// The moc output included below belongs to the class above, which declares Q_OBJECT in this source
// file.
PERSONNEL_TEST(LongTextWriteCheckTest)
#include "tst_LongTextWriteCheck.moc"
