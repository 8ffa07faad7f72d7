/*
 * Checks how designed screen controls are stored: as packed 768-byte records laid end to end in a
 * layout that is kept in the database under a dialog number. The first tests work on bytes alone,
 * turning a DynControlRecord into its stored form and splitting a layout back into records. The
 * later ones go through CDynUserDef to save, replace, remove and reload layouts and titles, and
 * make a save fail at its begin, delete or insert to see that the old layout survives. The last
 * test pins the order of the employee columns, because stored layouts refer to columns by number.
 */
#include "Database.h"
#include "DynControlRecord.h"
#include "DynODBC.h"
#include "DynUserDef.h"
#include "EmpDesignedFields.h"
#include "KybApp.h"
#include "MessageBoxRecorder.h"
#include "ProgramEnd.h"
#include "TestApp.h"
#include "TestDatabase.h"
#include "TableFaults.h"
#include "TestMain.h"

#include <QScopeGuard>
#include <QTest>
#include <QtEndian>

namespace {

// Reads four bytes as little-endian whatever the machine's own byte order, so the checks fix the
// stored form and not the layout of a struct in memory. The offset must leave four bytes before
// the end.
qint32 intAt(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<qint32>(bytes.constData() + offset);
}

// Gives nearly each field a different value, so that two fields swapped in the stored form show up
// as a wrong number. The sizes agree with the edges: width 88 is 128 - 40 and height 21 is 81 -
// 60.
DynControlRecord sampleRecord(int type, const QString& caption)
{
    DynControlRecord r;
    r.type = type;
    r.left = 40;
    r.top = 60;
    r.right = 128;
    r.bottom = 81;
    r.width = 88;
    r.height = 21;
    r.caption = caption;
    r.items = QStringLiteral("Red\r\nGreen\r\n");
    r.mask = QStringLiteral("##-##");
    r.boundColumn = 126;
    r.templateId = 1015;
    r.dataType = DynControlRecord::kDate;
    r.templateStyle = 0x50010080;
    r.changed = 1;
    r.tabOrder = 3;
    r.originalTabOrder = 7;
    return r;
}

} // namespace

class DynUserDefTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<CKybApp> app;
    std::unique_ptr<MessageBoxRecorder> boxes;

    // Asked for anew on each call, because init() makes a new app, and with it a new database, for
    // each test.
    CDatabase* db() { return app->GetDatabase(false); }

private slots:
    void init()
    {
        // The recorder is in place before the application is made and outlives it in cleanup(), so
        // a message raised while the application starts or closes is recorded too and does not
        // stop the run on a box.
        boxes = std::make_unique<MessageBoxRecorder>();
        app = TestApp::withSchema();
    }
    void cleanup()
    {
        app.reset();
        boxes.reset();
    }

    void recordHasItsStoredForm()
    {
        // The offsets below are the format of layouts already stored. Moving one would make
        // existing rows read wrongly, even if saving and loading still agreed with each other.
        const QByteArray bytes = sampleRecord(DynControlRecord::kEdit, QStringLiteral("Grade")).ToBytes();
        QCOMPARE(bytes.size(), 768);
        QCOMPARE(intAt(bytes, 0), 1);
        QCOMPARE(intAt(bytes, 4), 40);
        QCOMPARE(intAt(bytes, 24), 21);
        // Building a QByteArray from a bare pointer stops at the first zero byte, so each of these
        // text checks also proves that the text is terminated inside its field.
        QCOMPARE(QByteArray(bytes.constData() + 28), QByteArray("Grade"));
        QCOMPARE(QByteArray(bytes.constData() + 88), QByteArray("Red\r\nGreen\r\n"));
        QCOMPARE(QByteArray(bytes.constData() + 604), QByteArray("##-##"));
        QCOMPARE(intAt(bytes, 656), 126);
        QCOMPARE(intAt(bytes, 660), 1015);
        QCOMPARE(intAt(bytes, 664), 1);
        // The data type is stored as the code of its letter in a four-byte number, so the three
        // bytes after the letter must be zero as well.
        QCOMPARE(intAt(bytes, 668), int('D'));
        QCOMPARE(intAt(bytes, 748), 1);
        QCOMPARE(quint32(intAt(bytes, 752)), 0x50010080u);
        QCOMPARE(intAt(bytes, 756), 1);
        QCOMPARE(intAt(bytes, 760), 3);
        QCOMPARE(intAt(bytes, 764), 7);

        DynControlRecord fresh;
        // A record nobody has filled in has type 0 and changed 0, yet still holds 1 at offsets 664
        // and 748. Those two values therefore do not follow from the type or the changed flag.
        const QByteArray init = fresh.ToBytes();
        QCOMPARE(intAt(init, 0), 0);
        QCOMPARE(intAt(init, 664), 1);
        QCOMPARE(intAt(init, 668), int('C'));
        QCOMPARE(intAt(init, 748), 1);
        QCOMPARE(intAt(init, 756), 0);
    }

    // Texts longer than their fields are cut so that the terminator and the next field stay.
    void longTextsKeepTheirFields()
    {
        // Each text is longer than its room: 60 characters for a caption of 51, 600 for items of
        // 511 and 80 for a mask of 51.
        DynControlRecord r = sampleRecord(DynControlRecord::kLabel, QString(60, QLatin1Char('x')));
        r.items = QString(600, QLatin1Char('i'));
        r.mask = QString(80, QLatin1Char('#'));
        const QByteArray bytes = r.ToBytes();
        // The caption field runs from 28 up to 80, which is 52 bytes: 51 characters and the
        // terminator. In the same way the items have 600 - 88 = 512 bytes and the mask 656 - 604 =
        // 52.
        QCOMPARE(QByteArray(bytes.constData() + 28).size(), 51);
        QCOMPARE(QByteArray(bytes.constData() + 88).size(), 511);
        QCOMPARE(QByteArray(bytes.constData() + 604).size(), 51);
        // These are the numbers directly behind the three texts. A text written one byte too far
        // would change them.
        QCOMPARE(intAt(bytes, 80), 0);
        QCOMPARE(intAt(bytes, 600), 0);
        QCOMPARE(intAt(bytes, 656), 126);
    }

    void layoutReadsWholeRecordsOnly_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("records");
        QTest::newRow("empty") << 0 << 0;
        QTest::newRow("short of one") << 767 << 0;
        // 1540 is 2 * 768 + 4, so the four bytes left over must not count as a third record.
        QTest::newRow("two and four bytes") << 1540 << 2;
    }
    void layoutReadsWholeRecordsOnly()
    {
        QFETCH(int, length);
        QFETCH(int, records);
        QByteArray field;
        // Whole records are added until the length is reached and the surplus is cut off. For 1540
        // that is three records, 2304 bytes, cut back to 1540; for 0 the loop never runs and the
        // field stays empty.
        while (field.size() < length)
            field += sampleRecord(DynControlRecord::kLabel, QStringLiteral("L")).ToBytes();
        field.truncate(length);
        QCOMPARE(int(DynControlRecord::ParseLayout(field).size()), records);
    }

    void comboItemsEndWithTheLastLineBreak()
    {
        // An item counts only once its line break has been seen, so "Blue", with nothing after it,
        // is dropped. An empty text gives an empty list, not a list with one empty item.
        QCOMPARE(DynControlRecord::SplitItems(QStringLiteral("Red\r\nGreen\r\nBlue")),
                 (QStringList{QStringLiteral("Red"), QStringLiteral("Green")}));
        QCOMPARE(DynControlRecord::SplitItems(QString()), QStringList());
    }

    void savedLayoutLoadsTheSameBytes()
    {
        QByteArray field = sampleRecord(DynControlRecord::kEdit, QStringLiteral("Grade")).ToBytes() +
                           sampleRecord(DynControlRecord::kCombo, QStringLiteral("Colour")).ToBytes();
        // Byte 700 lies in the first record, between the data type at 668 and the number at 748. A
        // store that took the layout for UTF-8 text would change or lose this byte, as 0xE9 alone
        // is not valid there.
        field[700] = char(0xE9); // a Latin-1 text byte survives as it is
        QVERIFY(CDynUserDef::SaveLayout(171, field));
        QByteArray loaded;
        QVERIFY(CDynUserDef::LoadLayout(171, loaded));
        QCOMPARE(loaded, field);
        const auto records = DynControlRecord::ParseLayout(loaded);
        // The second record starts at byte 768. Parsing it and writing it out again must give the
        // same bytes, so opening a layout and saving it untouched alters nothing in it.
        QCOMPARE(records.at(1).ToBytes(), field.mid(768));

        // Saving again replaces the row; an empty layout removes it.
        const QByteArray one = field.left(768);
        QVERIFY(CDynUserDef::SaveLayout(171, one));
        QVERIFY(CDynUserDef::LoadLayout(171, loaded));
        QCOMPARE(loaded, one);
        QVERIFY(CDynUserDef::SaveLayout(171, QByteArray()));
        // Loading still succeeds when the row is gone, and it clears the array, which held the 768
        // bytes of the previous load. No layout is thus a normal result and not an error.
        QVERIFY(CDynUserDef::LoadLayout(171, loaded));
        QVERIFY(loaded.isEmpty());
        QVERIFY(boxes->messages.isEmpty());
    }

    void layoutAndTitleRowsStandApart()
    {
        const QByteArray field = sampleRecord(DynControlRecord::kLabel, QStringLiteral("Skills")).ToBytes();
        QVERIFY(CDynUserDef::SaveLayout(274, field));
        QVERIFY(CDynUserDef::SaveTitle(274, QStringLiteral("Extra")));
        // The second title must replace the first and leave the layout with the same dialog number
        // alone.
        QVERIFY(CDynUserDef::SaveTitle(274, QStringLiteral("Skills")));
        QString title;
        QVERIFY(CDynUserDef::LoadTitle(274, title));
        QCOMPARE(title, QStringLiteral("Skills"));
        QByteArray loaded;
        QVERIFY(CDynUserDef::LoadLayout(274, loaded));
        QCOMPARE(loaded, field);
        CDynUserDef set;
        // Counts the rows themselves: one layout and one title make 2. A title that was added
        // instead of replaced would make 3, which the loads above might not reveal.
        QVERIFY(OpenSet(QStringLiteral("[UserDef] where [UserDef].DialogID = 274"), &set));
        int rows = 0;
        for (; !set.IsEOF(); set.MoveNext())
            ++rows;
        QCOMPARE(rows, 2);
    }

    // The old row is deleted and the new one inserted in one transaction: when the insert is
    // refused, the old layout is still there.
    void refusedSaveKeepsTheOldLayout()
    {
        const QByteArray old = sampleRecord(DynControlRecord::kLabel, QStringLiteral("Old")).ToBytes();
        QVERIFY(CDynUserDef::SaveLayout(172, old));
        // A column the designer does not write, which the database insists on.
        db()->ExecuteSQL(QStringLiteral("ALTER TABLE [UserDef] ADD COLUMN [Required] LONG"));
        // The existing row gets a value first, because PostgreSQL refuses SET NOT NULL while a row
        // still holds null. The row inserted by the next save has no value here and is refused.
        db()->ExecuteSQL(QStringLiteral("UPDATE [UserDef] SET [Required] = 1"));
        if (TestDb::isPostgres())
            db()->ExecuteSQL(QStringLiteral("ALTER TABLE [UserDef] ALTER COLUMN [Required] SET NOT NULL"));
        else
            db()->ExecuteSQL(
                QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON [UserDef] "
                               "WHEN NEW.[Required] IS NULL BEGIN SELECT RAISE(ABORT, 'refused'); END"));

        const QByteArray replacement = sampleRecord(DynControlRecord::kEdit, QStringLiteral("New")).ToBytes();
        QVERIFY(!CDynUserDef::SaveLayout(172, replacement));
        QCOMPARE(boxes->messages.size(), 1);
        QByteArray loaded;
        QVERIFY(CDynUserDef::LoadLayout(172, loaded));
        QCOMPARE(loaded, old);
        // The failed save must also have ended its transaction; left open, it would take in
        // whatever the connection runs next.
        QVERIFY(!db()->InTransaction());
    }

    // The old row's delete refused: the old layout stays, and the refusal is shown once the
    // transaction is over, not while it holds the row.
    void refusedDeleteKeepsTheOldLayout()
    {
        const QByteArray old = sampleRecord(DynControlRecord::kLabel, QStringLiteral("Old")).ToBytes();
        QVERIFY(CDynUserDef::SaveLayout(173, old));
        TableFaults::RefuseChanges(*db(), QStringLiteral("UserDef"), QStringLiteral("DELETE"),
                                   QStringLiteral("layouts are kept"));
        QVERIFY(!CDynUserDef::SaveLayout(173, sampleRecord(DynControlRecord::kEdit, QStringLiteral("New")).ToBytes()));
        QCOMPARE(boxes->messages.size(), 1);
        // The text given to the refusal has to reach the user, so a general failure message would
        // not pass.
        QVERIFY2(boxes->messages.first().contains(QStringLiteral("layouts are kept")), qPrintable(boxes->messages.first()));
        QByteArray loaded;
        QVERIFY(CDynUserDef::LoadLayout(173, loaded));
        QCOMPARE(loaded, old);
        QVERIFY(!db()->InTransaction());
    }

    // A save whose transaction cannot begin (here the user's login found gone: nothing more
    // of his is stored) says why and keeps the old layout.
    void refusedAtItsBeginSaysWhy()
    {
        const QByteArray old = sampleRecord(DynControlRecord::kLabel, QStringLiteral("Old")).ToBytes();
        QVERIFY(CDynUserDef::SaveLayout(174, old));
        const QString why = QStringLiteral("You no longer have a login to the database, so this could not be stored.");
        ProgramEnd::RefuseWrites(why);
        // A failed QVERIFY returns from the test at once. The guard lifts the refusal on that path
        // too, so that it cannot carry over into the tests that follow.
        auto writesAgain = qScopeGuard([] { ProgramEnd::ClearWriteRefusal(); });
        QVERIFY(!CDynUserDef::SaveLayout(174, sampleRecord(DynControlRecord::kEdit, QStringLiteral("New")).ToBytes()));
        QCOMPARE(boxes->messages, QStringList{why});
        ProgramEnd::ClearWriteRefusal();
        QByteArray loaded;
        QVERIFY(CDynUserDef::LoadLayout(174, loaded));
        QCOMPARE(loaded, old);
    }

    // The two queries of the employee's designed fields read the schema's columns, and
    // their numbering is the one stored layouts rely on.
    void employeeQueriesNumberTheColumnsOfTheLayouts()
    {
        QCOMPARE(EmpSetColumns().size(), 119);
        const QStringList& first = EmployeeDesignedColumns();
        // The second set's base equals the length of the first list, so a number from the base
        // upwards can never be an index into the first list. Adding a column to the first list
        // moves that base.
        QCOMPARE(first.size(), DynControlRecord::kSecondSetBase);
        QCOMPARE(Employee2DesignedColumns().size(), 17);
        QCOMPARE(first.first(), QStringLiteral("[empid]"));
        QCOMPARE(first.last(), QStringLiteral("[HolProfile]"));
        QVERIFY(!first.contains(QStringLiteral("[leavenotes]")));
        // Each of these checks also proves that both columns exist: indexOf gives -1 for a missing
        // name, so a missing predecessor would ask for position 0, which [empid] holds.
        QCOMPARE(first.indexOf(QStringLiteral("[PayrollNo]")),
                 first.indexOf(QStringLiteral("[FixedTermEndDate]")) + 1);
        QCOMPARE(first.indexOf(QStringLiteral("[Password]")), first.indexOf(QStringLiteral("[KnownAs]")) + 1);
        QCOMPARE(first.indexOf(QStringLiteral("[Initials]")),
                 first.indexOf(QStringLiteral("[SurgeryTelephone]")) + 1);
        QCOMPARE(Employee2DesignedColumns().at(2), QStringLiteral("[UserDefChar11]"));
        QVERIFY(
            EmployeeDesignedFieldsSql().startsWith(QStringLiteral("SELECT [empid], [Surname], [Firstname]")));
        QVERIFY(EmployeeDesignedFieldsSql().endsWith(QStringLiteral("[HolProfile] FROM [Employee]")));
        QCOMPARE(
            Employee2DesignedFieldsSql(7),
            QStringLiteral("SELECT [SurgeryAddress3], [SurgeryPostcode], [UserDefChar11], [UserDefChar12], "
                           "[UserDefChar13], [UserDefChar14], [UserDefChar15], [UserDefChar16], "
                           "[UserDefChar17], [UserDefChar18], [UserDefChar19], [UserDefChar20], "
                           "[UserDefNumber6], [UserDefNumber7], [UserDefNumber8], [UserDefNumber9], "
                           "[UserDefNumber10] FROM [Employee2] WHERE empid = 7"));

        // Opening the queries proves that the database knows each column named. Only columns are
        // counted, so it does not matter that this test adds no employee 1.
        CDynODBC employee(db());
        employee.SetSQL(EmployeeDesignedFieldsSql(1));
        QVERIFY(OpenSet(QString(), &employee));
        QCOMPARE(employee.GetColumnCount(), 124);
        CDynODBC employee2(db());
        employee2.SetSQL(Employee2DesignedFieldsSql(1));
        QVERIFY(OpenSet(QString(), &employee2));
        QCOMPARE(employee2.GetColumnCount(), 17);
        QVERIFY(boxes->messages.isEmpty());

        // Brackets and letter case are ignored but the whole name must match, so a column that
        // merely begins with the word is not taken for the password.
        QVERIFY(IsPasswordColumn(QStringLiteral("[Password]")));
        QVERIFY(IsPasswordColumn(QStringLiteral("password")));
        QVERIFY(!IsPasswordColumn(QStringLiteral("[PasswordExpiryDate]")));
    }
};

PERSONNEL_TEST(DynUserDefTest)
#include "tst_DynUserDef.moc"
