/*
 * Checks that a recordset which finds its columns when opened reports them by kind, gives their
 * values as text and takes text back into them. Every test opens CDynODBC sets through OpenSet on
 * a small table built afresh for it, then works by column index in the order of the SELECT list.
 * Writes go through Edit, SetFieldText and Update, and a second set reads them back. The last test
 * closes a set and opens it again on another query.
 */
#include "Database.h"
#include "DynODBC.h"
#include "KybApp.h"
#include "MessageBox.h"
#include "TestApp.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QTest>

class DynODBCTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<CKybApp> app;
    // Borrowed from app, so it is good only until cleanup resets app.
    CDatabase* db = nullptr;

    int columnNamed(CDynODBC& set, const QString& name)
    {
        for (int i = 0; i < set.GetColumnCount(); ++i)
            if (set.GetColumn(i)->m_strName.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }

private slots:
    // Qt Test runs this before each test and cleanup after it, so rows changed or tables added by
    // one test don't reach the next.
    void init()
    {
        app = TestApp::on(TestDb::freshEmpty());
        db = app->GetDatabase(false);
        db->ExecuteSQL(QStringLiteral(
            "CREATE TABLE [Emp] ([EmpId] LONG NOT NULL, [Surname] TEXT(30), [Active] YESNO, [Salary] DOUBLE, "
            "[Started] DATETIME, [Notes] MEMO, PRIMARY KEY ([EmpId]))"));
        db->ExecuteSQL(QStringLiteral("INSERT INTO [Emp] VALUES (1, 'Smith', TRUE, 1234.5, "
                                      "#2000-02-01 00:00:00#, 'Long notes')"));
        // Columns not named here stay NULL, which gives the second row an empty Surname to read;
        // its time of day is not midnight, unlike the first row's.
        db->ExecuteSQL(
            QStringLiteral("INSERT INTO [Emp] ([EmpId], [Started]) VALUES (2, #2000-02-01 09:05:00#)"));
        db->refreshIdentifiers();
        SetMessageBoxHook([](const QString&, unsigned) { return IDOK; });
    }
    void cleanup()
    {
        // The hook is set outside this object and would otherwise outlast the test.
        SetMessageBoxHook({});
        app.reset();
    }

    void columnsAreFoundWithTheirStorageKinds()
    {
        CDynODBC set;
        set.SetSQL(QStringLiteral("SELECT * FROM [Emp] ORDER BY [EmpId]"));
        QVERIFY(OpenSet(QString(), &set));
        QCOMPARE(set.GetColumnCount(), 6);
        QCOMPARE(set.m_nFields, 6);
        // In the order of the CREATE TABLE: LONG 4, TEXT 10, YESNO 1, DOUBLE 7, DATETIME 15, MEMO
        // 11.
        const QList<int> kinds{4, 10, 1, 7, 15, 11};
        for (int i = 0; i < 6; ++i)
            QVERIFY2(set.GetColumn(i)->m_nStorageKind == kinds[i], qPrintable(set.GetColumn(i)->m_strName));
        QCOMPARE(set.GetColumn(1)->m_strName.toLower(), QStringLiteral("[surname]"));
        // One past the last index gives null, so callers can test for the end.
        QVERIFY(set.GetColumn(6) == nullptr);
    }

    void valuesReadAsText()
    {
        CDynODBC set;
        set.SetSQL(QStringLiteral("SELECT * FROM [Emp] ORDER BY [EmpId]"));
        QVERIFY(OpenSet(QString(), &set));
        QString text;
        // Columns 0 to 4 of the first row. Its date is at midnight, so the text has no time part;
        // the second row's 09:05:00 is shown, with dashes, as 09-05-00.
        const QStringList expected{"1", "Smith", "TRUE", "1234.5", "01/02/2000"};
        for (int i = 0; i < expected.size(); ++i) {
            QVERIFY(set.GetFieldText(i, text, false));
            QCOMPARE(text, expected[i]);
        }
        QVERIFY(!set.GetFieldText(5, text, false)); // a memo only when allowed
        QVERIFY(set.GetFieldText(5, text, true));
        QCOMPARE(text, QStringLiteral("Long notes"));
        set.MoveNext();
        QVERIFY(set.GetFieldText(4, text, false));
        QCOMPARE(text, QStringLiteral("01/02/2000 09-05-00"));
        QVERIFY(set.GetFieldText(1, text, false)); // NULL reads as empty
        QCOMPARE(text, QString());
    }

    void bigIntColumnsAreNotExchanged()
    {
        db->ExecuteSQL(QStringLiteral("CREATE TABLE [Counters] ([Big] BIGINT, [Surname] TEXT(30))"));
        // The value is too large for 32 bits.
        db->ExecuteSQL(QStringLiteral("INSERT INTO [Counters] VALUES (9000000000, 'Smith')"));
        db->refreshIdentifiers();
        CDynODBC set;
        set.SetSQL(QStringLiteral("SELECT [Big], [Surname] FROM [Counters]"));
        QVERIFY(OpenSet(QString(), &set));
        QCOMPARE(set.GetColumn(0)->m_nStorageKind, 0);
        // Starts non-empty so that the check below proves the refused read clears it.
        QString text = QStringLiteral("x");
        QVERIFY(!set.GetFieldText(0, text, false));
        QCOMPARE(text, QString());
        // The column after the one not exchanged keeps its own index and value.
        QVERIFY(set.GetFieldText(1, text, false));
        QCOMPARE(text, QStringLiteral("Smith"));
    }

    void setFieldTextConvertsAndWrites()
    {
        CDynODBC set;
        set.SetSQL(QStringLiteral("SELECT * FROM [Emp] WHERE [EmpId] = 1"));
        QVERIFY(OpenSet(QString(), &set, CRecordset::dynaset));
        set.Edit();
        QString reason;
        QVERIFY(set.SetFieldText(1, QString(), &reason, false)); // empty text -> NULL
        QVERIFY(set.SetFieldText(2, QStringLiteral("tRuE"), &reason, false));
        QVERIFY(set.SetFieldText(3, QStringLiteral("99.25"), &reason, false));
        // Empty text makes the text column NULL, but a date refuses it.
        QVERIFY(!set.SetFieldText(4, QString(), &reason, false));
        QCOMPARE(reason, QStringLiteral("Invalid Date."));
        // Cleared so that the next check can't pass on the reason left by the refusal before.
        reason.clear();
        QVERIFY(!set.SetFieldText(4, QStringLiteral("31/02/2001"), &reason, false));
        QCOMPARE(reason, QStringLiteral("Invalid Date."));
        QVERIFY(set.SetFieldText(4, QStringLiteral("5/3/1999"), &reason, false)); // day first, always
        QVERIFY(!set.SetFieldText(5, QStringLiteral("memo"), &reason, false));
        QCOMPARE(reason, QStringLiteral("Trying to store unsupported field type to data source"));
        // The fields refused above don't spoil the edit: those accepted are still written.
        QVERIFY(set.Update());

        // A separate set reads the row from the database, not from the values held by the set that
        // wrote them.
        CDynODBC check;
        check.SetSQL(
            QStringLiteral("SELECT [Surname], [Active], [Salary], [Started] FROM [Emp] WHERE [EmpId] = 1"));
        QVERIFY(OpenSet(QString(), &check));
        QVERIFY(check.IsFieldNull(check.GetColumn(0)->m_pStorage));
        QString text;
        QVERIFY(check.GetFieldText(1, text, false));
        QCOMPARE(text, QStringLiteral("TRUE"));
        QVERIFY(check.GetFieldText(2, text, false));
        QCOMPARE(text, QStringLiteral("99.25"));
        QVERIFY(check.GetFieldText(3, text, false));
        // 5/3/1999 went in as 5 March and comes back padded to two digits.
        QCOMPARE(text, QStringLiteral("05/03/1999"));

        set.Edit();
        QVERIFY(set.SetFieldText(2, QStringLiteral("yes"), &reason, false)); // anything but TRUE is FALSE
        QVERIFY(set.Update());
        // The query runs again, since this set still holds the row as it was before the second
        // update; TRUE was stored then, so FALSE shows the change.
        QVERIFY(check.Requery());
        QVERIFY(check.GetFieldText(1, text, false));
        QCOMPARE(text, QStringLiteral("FALSE"));
    }

    void closeForgetsColumnsSoTheSetCanBeReused()
    {
        CDynODBC set;
        set.SetSQL(QStringLiteral("SELECT [Surname] FROM [Emp]"));
        QVERIFY(OpenSet(QString(), &set));
        QCOMPARE(set.GetColumnCount(), 1);
        set.Close();
        QCOMPARE(set.GetColumnCount(), 0);
        QCOMPARE(set.m_nFields, 0);
        set.SetSQL(QStringLiteral("SELECT [EmpId], [Salary] FROM [Emp] ORDER BY [EmpId]"));
        QVERIFY(OpenSet(QString(), &set));
        // Had the first query's column been kept, this would be 3 and index 1 would not be Salary.
        QCOMPARE(set.GetColumnCount(), 2);
        QString text;
        QVERIFY(set.GetFieldText(1, text, false));
        QCOMPARE(text, QStringLiteral("1234.5"));
    }
};

PERSONNEL_TEST(DynODBCTest)
#include "tst_DynODBC.moc"
