/*
 * Exercises CDynODBC, a recordset that discovers its columns when it is opened, against a freshly
 * created test database. The tests share one path: give the set its SQL, open it, then read fields
 * as text, or call Edit, SetFieldText and Update in that order to write them. Results are mostly
 * checked through a second query instead of the set that wrote them, so a value that only reached
 * the set's own buffers would not pass. The table-driven tests pair a function ending in _data,
 * which lists the cases, with one that runs once for each case. Every case starts from a new
 * database, so no test depends on rows left by another.
 */
#include "Database.h"
#include "DynODBC.h"
#include "KybApp.h"
#include "MessageBox.h"
#include "OdbcStatement.h"
#include "TestApp.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QTest>

// Qt Test calls each private slot as a test, except init and cleanup, which it runs around every
// test and every data row, and the _data slots, which supply those rows.
class DynODBCTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<CKybApp> app;
    // Fetched from app in each init and never deleted here. It is to be used only between init and
    // cleanup, because cleanup destroys app and leaves this pointer as it was.
    CDatabase* db = nullptr;

    // Column names in a set carry their square brackets, so the name passed in must too: [Whole]
    // matches, Whole does not. Case is ignored.
    int columnNamed(CDynODBC& set, const QString& name)
    {
        for (int i = 0; i < set.GetColumnCount(); ++i)
            if (set.GetColumn(i)->m_strName.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        // Callers must check for this before using the result as an index.
        return -1;
    }

    // A column as the database holds it, read as text.
    QString storedText(const QString& sql)
    {
        OdbcStatement st(*db);
        st.execDirect(db->rewrite(sql));
        return st.fetch() ? st.getText(1) : QStringLiteral("<none>");
    }

private slots:
    void init()
    {
        // Tests create their own tables, some under the same name ([Counts]) for every data row,
        // which works only because each run begins with an empty database.
        app = TestApp::on(TestDb::freshEmpty());
        db = app->GetDatabase(false);
        db->ExecuteSQL(QStringLiteral(
            "CREATE TABLE [Emp] ([EmpId] LONG NOT NULL, [Surname] TEXT(30), [Active] YESNO, [Salary] DOUBLE, "
            "[Started] DATETIME, [Notes] MEMO, PRIMARY KEY ([EmpId]))"));
        // Row 1 has a value in every column and a time of midnight. Row 2 has a time of day and no
        // surname, which gives the tests a NULL and a date with a time to read.
        db->ExecuteSQL(QStringLiteral("INSERT INTO [Emp] VALUES (1, 'Smith', TRUE, 1234.5, "
                                      "#2000-02-01 00:00:00#, 'Long notes')"));
        db->ExecuteSQL(
            QStringLiteral("INSERT INTO [Emp] ([EmpId], [Started]) VALUES (2, #2000-02-01 09:05:00#)"));
        db->refreshIdentifiers();
        // Answers OK to every message that goes through the hook, so a test run does not wait for
        // a person.
        SetMessageBoxHook([](const QString&, unsigned) { return IDOK; });
    }
    void cleanup()
    {
        // The hook is cleared before app is destroyed, so the lambda does not stay in place for
        // whatever runs next.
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
        // The kinds follow the column order of [Emp]: LONG gives 4, TEXT 10, YESNO 1, DOUBLE 7,
        // DATETIME 15 and MEMO 11.
        const QList<int> kinds{4, 10, 1, 7, 15, 11};
        for (int i = 0; i < 6; ++i)
            QVERIFY2(set.GetColumn(i)->m_nStorageKind == kinds[i], qPrintable(set.GetColumn(i)->m_strName));
        QCOMPARE(set.GetColumn(1)->m_strName.toLower(), QStringLiteral("[surname]"));
        // Six columns take indexes 0 to 5, so 6 is the first one past the end and must give null,
        // not a stray pointer.
        QVERIFY(set.GetColumn(6) == nullptr);
    }

    void valuesReadAsText()
    {
        CDynODBC set;
        set.SetSQL(QStringLiteral("SELECT * FROM [Emp] ORDER BY [EmpId]"));
        QVERIFY(OpenSet(QString(), &set));
        QString text;
        // The date is written day first, so 1 February 2000 reads 01/02/2000, and its midnight
        // time is left out. The memo at index 5 is missing from this list because it is checked
        // separately below.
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
        // A time other than midnight is added after the date with hyphens: 09:05:00 reads
        // 09-05-00.
        QCOMPARE(text, QStringLiteral("01/02/2000 09-05-00"));
        QVERIFY(set.GetFieldText(1, text, false)); // NULL reads as empty
        QCOMPARE(text, QString());
    }

    void bigIntColumnsAreNotExchanged()
    {
        db->ExecuteSQL(QStringLiteral("CREATE TABLE [Counters] ([Big] BIGINT, [Surname] TEXT(30))"));
        // 9000000000 is above 2147483647, so it would not fit a 32-bit whole number.
        db->ExecuteSQL(QStringLiteral("INSERT INTO [Counters] VALUES (9000000000, 'Smith')"));
        db->refreshIdentifiers();
        CDynODBC set;
        set.SetSQL(QStringLiteral("SELECT [Big], [Surname] FROM [Counters]"));
        QVERIFY(OpenSet(QString(), &set));
        QCOMPARE(set.GetColumn(0)->m_nStorageKind, 0);
        // Starts with some text so that the check below proves a failed read empties it, instead
        // of leaving the caller with the value of an earlier field.
        QString text = QStringLiteral("x");
        QVERIFY(!set.GetFieldText(0, text, false));
        QCOMPARE(text, QString());
        // The column that is not exchanged must not shift or block its neighbour: index 1 still
        // reads the surname.
        QVERIFY(set.GetFieldText(1, text, false));
        QCOMPARE(text, QStringLiteral("Smith"));
    }

    void setFieldTextConvertsAndWrites()
    {
        CDynODBC set;
        set.SetSQL(QStringLiteral("SELECT * FROM [Emp] WHERE [EmpId] = 1"));
        // The sets that write are opened as dynasets, while the sets that only read leave the type
        // out.
        QVERIFY(OpenSet(QString(), &set, CRecordset::dynaset));
        set.Edit();
        QString reason;
        QVERIFY(set.SetFieldText(1, QString(), &reason, false)); // empty text -> NULL
        QVERIFY(set.SetFieldText(2, QStringLiteral("tRuE"), &reason, false));
        QVERIFY(set.SetFieldText(3, QStringLiteral("99.25"), &reason, false));
        // Empty text clears the surname above but is refused for a date. A refusal does not end
        // the edit: the fields set before and after it are still written by the one Update.
        QVERIFY(!set.SetFieldText(4, QString(), &reason, false));
        QCOMPARE(reason, QStringLiteral("Invalid Date."));
        // The next refusal gives the same words, so without this the comparison could pass on the
        // text left by the first one.
        reason.clear();
        QVERIFY(!set.SetFieldText(4, QStringLiteral("31/02/2001"), &reason, false));
        QCOMPARE(reason, QStringLiteral("Invalid Date."));
        QVERIFY(set.SetFieldText(4, QStringLiteral("5/3/1999"), &reason, false)); // day first, always
        QVERIFY(!set.SetFieldText(5, QStringLiteral("memo"), &reason, false));
        QCOMPARE(reason, QStringLiteral("Trying to store unsupported field type to data source"));
        QVERIFY(set.Update());

        // A second set reads the row afresh, with its own column order: index 0 is the surname
        // here, not the id.
        CDynODBC check;
        check.SetSQL(
            QStringLiteral("SELECT [Surname], [Active], [Salary], [Started] FROM [Emp] WHERE [EmpId] = 1"));
        QVERIFY(OpenSet(QString(), &check));
        // NULL and empty text both read as empty through GetFieldText, so the NULL is checked on
        // the column's storage itself.
        QVERIFY(check.IsFieldNull(check.GetColumn(0)->m_pStorage));
        QString text;
        QVERIFY(check.GetFieldText(1, text, false));
        QCOMPARE(text, QStringLiteral("TRUE"));
        QVERIFY(check.GetFieldText(2, text, false));
        QCOMPARE(text, QStringLiteral("99.25"));
        QVERIFY(check.GetFieldText(3, text, false));
        // 5/3/1999 comes back as 5 March with both parts padded to two digits. Read month first,
        // it would have come back as 03/05/1999.
        QCOMPARE(text, QStringLiteral("05/03/1999"));

        set.Edit();
        reason.clear();
        // A yes/no column takes its answers in the usual words and refuses any other.
        QVERIFY(!set.SetFieldText(2, QStringLiteral("perhaps"), &reason, false));
        QCOMPARE(reason, QStringLiteral("Please enter Yes or No."));
        QVERIFY(set.SetFieldText(2, QStringLiteral("no"), &reason, false));
        QVERIFY(set.Update());
        // The set still holds the values it fetched before this Update, so it must run its query
        // again to see FALSE.
        QVERIFY(check.Requery());
        QVERIFY(check.GetFieldText(1, text, false));
        QCOMPARE(text, QStringLiteral("FALSE"));
        set.Edit();
        QVERIFY(set.SetFieldText(2, QStringLiteral("Yes"), &reason, false));
        QVERIFY(set.Update());
        QVERIFY(check.Requery());
        QVERIFY(check.GetFieldText(1, text, false));
        QCOMPARE(text, QStringLiteral("TRUE"));
    }

    // A designed date field is stored as typed, with its year in four digits, or refused with
    // the reason; never written as something else while reported as saved.
    void dateFieldsStoreTheYearAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("stored");
        // The date init gives row 1, which a refused entry must leave in place.
        const QString unchanged = QStringLiteral("2000-02-01 00:00:00");
        // The year-first form may carry a year below 1000, as its four digits leave no doubt. The
        // day-first form with the same year is refused in the next row.
        QTest::newRow("year 1, stored form") << "0001-01-01" << true << "0001-01-01 00:00:00";
        QTest::newRow("year 1 typed in four digits") << "01/01/0001" << false << unchanged;
        // Two digits are the one short year accepted: 99 is completed to 1999. Three digits, as in
        // 100 or 999, are refused and not completed.
        QTest::newRow("year 99 typed, completed") << "31/12/99" << true << "1999-12-31 00:00:00";
        QTest::newRow("year 100 typed") << "01/01/100" << false << unchanged;
        QTest::newRow("year 999 typed") << "15/06/999" << false << unchanged;
        QTest::newRow("year 999, stored form") << "0999-06-15" << true << "0999-06-15 00:00:00";
        QTest::newRow("year 1000") << "15/06/1000" << true << "1000-06-15 00:00:00";
        QTest::newRow("year 9999") << "31/12/9999" << true << "9999-12-31 00:00:00";
        QTest::newRow("with a time") << "05/03/1999 09-05-07" << true << "1999-03-05 09:05:07";
        QTest::newRow("year 10000") << "01/01/10000" << false << unchanged;
        QTest::newRow("year 0, stored form") << "0000-01-01" << false << unchanged;
        QTest::newRow("31 February") << "31/02/2001" << false << unchanged;
        // 1900 divides by 100 but not by 400, so it was no leap year and had no 29 February.
        QTest::newRow("29 February 1900") << "29/02/1900" << false << unchanged;
        QTest::newRow("month 13") << "01/13/2000" << false << unchanged;
        QTest::newRow("hour 24") << "05/03/1999 24-00-00" << false << unchanged;
        QTest::newRow("words") << "yesterday" << false << unchanged;
        QTest::newRow("empty") << "" << false << unchanged;
    }

    void dateFieldsStoreTheYearAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(QString, stored);
        CDynODBC set;
        set.SetSQL(QStringLiteral("SELECT [EmpId], [Surname], [Started] FROM [Emp] WHERE [EmpId] = 1"));
        QVERIFY(OpenSet(QString(), &set, CRecordset::dynaset));
        set.Edit();
        // Gives Update a changed field even when the date is refused, and shows that the refusal
        // does not cost the user the rest of the edit. A null reason is passed where no message is
        // wanted.
        QVERIFY(set.SetFieldText(1, QStringLiteral("Jones"), nullptr, false));
        QString reason;
        QCOMPARE(set.SetFieldText(2, typed, &reason, false), accepted);
        // An accepted value must leave the reason empty, so a caller can show it without first
        // asking whether the call failed.
        QCOMPARE(reason, accepted ? QString() : QStringLiteral("Invalid Date."));
        QVERIFY(set.Update());
        QCOMPARE(storedText(QStringLiteral("SELECT [Started] FROM [Emp] WHERE [EmpId] = 1")), stored);
        QCOMPARE(storedText(QStringLiteral("SELECT [Surname] FROM [Emp] WHERE [EmpId] = 1")),
                 QStringLiteral("Jones"));
    }

    // A number column takes a number of its own kind or nothing: text that is not one is
    // refused with the reason, and the column keeps what it held.
    void numberFieldsTakeOnlyTheirNumbers_data()
    {
        // The name is given without brackets, because the test puts it both into a column search
        // and into SQL that adds its own.
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("reason"); // empty: accepted
        QTest::addColumn<QString>("stored");
        const QString number = QStringLiteral("Please enter a number.");
        const QString whole = QStringLiteral("Please enter an integer.");
        QTest::newRow("grouped digits refused") << "Real" << "1,500.75" << number << "2.5";
        QTest::newRow("digits then letters refused") << "Real" << "12abc" << number << "2.5";
        QTest::newRow("words refused") << "Real" << "two thousand" << number << "2.5";
        QTest::newRow("infinity refused") << "Real" << "inf" << number << "2.5";
        QTest::newRow("fraction into a whole column refused") << "Whole" << "3.7" << whole << "5";
        QTest::newRow("words into a whole column refused") << "Whole" << "three" << whole << "5";
        // 3000000000 is a proper whole number but lies above 2147483647, so the message gives the
        // range instead of asking for an integer. The same holds for 40000 in the SHORT column,
        // whose top is 32767.
        QTest::newRow("past a whole column refused")
            << "Whole" << "3000000000" << "Please enter an integer between -2147483648 and 2147483647." << "5";
        QTest::newRow("past a small column refused")
            << "Small" << "40000" << "Please enter an integer between -32768 and 32767." << "5";
        QTest::newRow("number stored") << "Real" << "1500.75" << "" << "1500.75";
        // Spaces around the number are ignored.
        QTest::newRow("negative number stored") << "Real" << " -12.5 " << "" << "-12.5";
        QTest::newRow("whole number stored") << "Whole" << "42" << "" << "42";
        // What counts is the value, not the way it is written: 7.0 is whole and is stored as 7,
        // while 3.7 above is refused and not rounded.
        QTest::newRow("whole number with a point stored") << "Whole" << "7.0" << "" << "7";
        QTest::newRow("small number stored") << "Small" << "-300" << "" << "-300";
        QTest::newRow("empty stored as nothing") << "Real" << "" << "" << "";
    }
    void numberFieldsTakeOnlyTheirNumbers()
    {
        QFETCH(QString, column);
        QFETCH(QString, typed);
        QFETCH(QString, reason);
        QFETCH(QString, stored);
        db->ExecuteSQL(QStringLiteral(
            "CREATE TABLE [Counts] ([Id] LONG NOT NULL, [Label] TEXT(30), [Whole] LONG, [Small] SHORT, "
            "[Real] DOUBLE, PRIMARY KEY ([Id]))"));
        db->ExecuteSQL(QStringLiteral("INSERT INTO [Counts] VALUES (1, 'before', 5, 5, 2.5)"));
        db->refreshIdentifiers();
        CDynODBC set;
        set.SetSQL(QStringLiteral("SELECT [Id], [Label], [Whole], [Small], [Real] FROM [Counts] WHERE [Id] = 1"));
        QVERIFY(OpenSet(QString(), &set, CRecordset::dynaset));
        const int index = columnNamed(set, QLatin1Char('[') + column + QLatin1Char(']'));
        // Rules out both -1, for a column not found, and 0, which is [Id], the key that the
        // queries below look for.
        QVERIFY(index > 0);
        set.Edit();
        QVERIFY(set.SetFieldText(1, QStringLiteral("after"), nullptr, false));
        QString given;
        QCOMPARE(set.SetFieldText(index, typed, &given, false), reason.isEmpty());
        QCOMPARE(given, reason);
        QVERIFY(set.Update());
        // Compared as numbers, so 5 and 5.0 count as equal. Empty text converts to 0, which means
        // this line alone cannot tell a NULL from a stored zero.
        QCOMPARE(storedText(QStringLiteral("SELECT [%1] FROM [Counts] WHERE [Id] = 1").arg(column)).toDouble(),
                 stored.toDouble());
        // Settles that case: the count is 1 when the entry was empty and the column became NULL,
        // and 0 when it holds a number, kept or new.
        QCOMPARE(storedText(QStringLiteral("SELECT COUNT(*) FROM [Counts] WHERE [%1] IS NULL").arg(column)),
                 QString(stored.isEmpty() ? QStringLiteral("1") : QStringLiteral("0")));
        QCOMPARE(storedText(QStringLiteral("SELECT [Label] FROM [Counts] WHERE [Id] = 1")), QStringLiteral("after"));
    }

    // A number column is shown as the number it holds, whole, in a form it takes back: shown
    // and stored again unchanged, it holds the same number.
    void numberFieldsShowTheirWholeNumber_data()
    {
        QTest::addColumn<double>("held");
        QTest::addColumn<QString>("shown");
        // Six significant digits would turn this into 1.5e+06 and lose the 0.75, and 1234567.89
        // would suffer likewise. 25000.5 has just six digits and would survive either way.
        QTest::newRow("a million and a half and pence") << 1500000.75 << "1500000.75";
        QTest::newRow("a million, no exponent") << 1000000.0 << "1000000";
        QTest::newRow("seven figures and pence") << 1234567.89 << "1234567.89";
        QTest::newRow("a tenth") << 0.1 << "0.1";
        QTest::newRow("six figures as before") << 25000.5 << "25000.5";
        QTest::newRow("negative") << -12.5 << "-12.5";
        QTest::newRow("zero") << 0.0 << "0";
    }
    void numberFieldsShowTheirWholeNumber()
    {
        QFETCH(double, held);
        QFETCH(QString, shown);
        db->ExecuteSQL(QStringLiteral("CREATE TABLE [Counts] ([Id] LONG NOT NULL, [Real] DOUBLE, PRIMARY KEY ([Id]))"));
        OdbcStatement insert(*db);
        insert.prepare(db->rewrite(QStringLiteral("INSERT INTO [Counts] ([Id], [Real]) VALUES (1, ?)")));
        // Bound as a double, so the number reaches the database without first being written out as
        // decimal text in the SQL.
        insert.bindParameters({QVariant(held)});
        insert.execute();
        db->refreshIdentifiers();
        CDynODBC set;
        set.SetSQL(QStringLiteral("SELECT [Id], [Real] FROM [Counts] WHERE [Id] = 1"));
        QVERIFY(OpenSet(QString(), &set, CRecordset::dynaset));
        QString text;
        QVERIFY(set.GetFieldText(1, text, false));
        QCOMPARE(text, shown);
        set.Edit();
        // Puts back the very text that was shown, as happens when a user saves a form without
        // touching the field.
        QVERIFY(set.SetFieldText(1, text, nullptr, false));
        QVERIFY(set.Update());
        // QCOMPARE allows doubles a tiny relative difference. The exact digits are pinned by the
        // text comparison above.
        QCOMPARE(storedText(QStringLiteral("SELECT [Real] FROM [Counts] WHERE [Id] = 1")).toDouble(), held);
    }

    void closeForgetsColumnsSoTheSetCanBeReused()
    {
        CDynODBC set;
        set.SetSQL(QStringLiteral("SELECT [Surname] FROM [Emp]"));
        QVERIFY(OpenSet(QString(), &set));
        QCOMPARE(set.GetColumnCount(), 1);
        set.Close();
        // Both counts must return to zero, or the next open would start with columns of the old
        // query still listed.
        QCOMPARE(set.GetColumnCount(), 0);
        QCOMPARE(set.m_nFields, 0);
        set.SetSQL(QStringLiteral("SELECT [EmpId], [Salary] FROM [Emp] ORDER BY [EmpId]"));
        QVERIFY(OpenSet(QString(), &set));
        // Had the closed query's column been kept, this would be 3, and index 1 would no longer be
        // [Salary].
        QCOMPARE(set.GetColumnCount(), 2);
        QString text;
        QVERIFY(set.GetFieldText(1, text, false));
        QCOMPARE(text, QStringLiteral("1234.5"));
    }
};

// The class is declared in a source file and uses Q_OBJECT, so its generated .moc has to be
// included after the class.
PERSONNEL_TEST(DynODBCTest)
#include "tst_DynODBC.moc"
