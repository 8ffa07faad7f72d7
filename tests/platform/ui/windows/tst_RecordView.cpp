/*
 * Types into a form over a two-record table, moves to the next record and checks what was saved,
 * refused or left alone. A typed value passes from control to member in DoDataExchange and from
 * member to column in DoFieldExchange, so either step can stop the move. The result is read in
 * three places: the controls, the set's members, and the table itself through a second recordset.
 */
#include "Database.h"
#include "MessageBoxRecorder.h"
#include "RecordView.h"
#include "Recordset.h"
#include "Resources.h"
#include "StandardExchange.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QTest>

namespace {

class CodeSet : public CRecordset
{
public:
    using CRecordset::CRecordset;
    QString m_Code;
    int m_Value = 0;
    // The test opens its set without SQL of its own, so this order is what makes A the first
    // record and B the next.
    QString GetDefaultSQL() override { return QStringLiteral("[Codes] ORDER BY [Code]"); }
    void DoFieldExchange(CFieldExchange* pFX) override
    {
        // Marks the RFX calls after it as result columns, so it has to come before them.
        pFX->SetFieldType(CFieldExchange::outputColumn);
        RFX_Text(pFX, "[Code]", m_Code);
        RFX_Int(pFX, "[Value]", m_Value);
    }
};

// The form of a code and its value over the set's current record.
class CodeView : public CRecordView
{
public:
    explicit CodeView(CodeSet& set) : CRecordView(9010), m_set(set) {}
    CRecordset* OnGetRecordset() override { return &m_set; }
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, 1101, m_set.m_Code);
        // The member is an int, so the text must convert: "7" gives 7, while "abc" fails the
        // exchange before anything reaches the database.
        DDX_Text(pDX, 1102, m_set.m_Value);
    }
    CodeSet& m_set;
};

} // namespace

// Moving to another record keeps what was typed on the one left: an updatable set saves it
// first, and a record the form or the database refuses is not left.
class TestRecordView : public QObject
{
    Q_OBJECT
    std::unique_ptr<CDatabase> db;

    // Reads through a recordset of its own, so the answer is what the table holds and not what the
    // set under test has in its members. A missing record gives a text that no number can equal.
    QString valueInDatabase(const QString& code)
    {
        CodeSet probe(db.get());
        probe.Open(CRecordset::forwardOnly, QStringLiteral("[Codes] WHERE [Code] = '%1'").arg(code),
                   CRecordset::readOnly);
        return probe.IsEOF() ? QStringLiteral("<none>") : QString::number(probe.m_Value);
    }

private slots:
    void initTestCase() { CResources::Get().AddFile(QStringLiteral(":/test/test.dlg")); }
    void init()
    {
        db = TestDb::openEmpty();
        // The table is made anew for each data row, so a 7 saved by one row cannot reach the next.
        // The primary key is what makes a second B fail.
        db->ExecuteSQL(QStringLiteral("CREATE TABLE [Codes] ([Code] TEXT(10) NOT NULL, [Value] LONG, "
                                      "PRIMARY KEY ([Code]))"));
        db->ExecuteSQL(QStringLiteral("INSERT INTO [Codes] ([Code], [Value]) VALUES ('A', 1)"));
        db->ExecuteSQL(QStringLiteral("INSERT INTO [Codes] ([Code], [Value]) VALUES ('B', 2)"));
    }
    void cleanup() { db.reset(); }

    void moveSavesTheRecordLeft_data()
    {
        QTest::addColumn<unsigned>("options");
        QTest::addColumn<QString>("typedValue");
        QTest::addColumn<QString>("typedCode");
        QTest::addColumn<bool>("moves");
        QTest::addColumn<QString>("savedA"); // [Value] of record A in the database
        QTest::addColumn<int>("messages");
        using O = unsigned;
        QTest::newRow("updatable: saved, then moved") << O(CRecordset::none) << "7"
                                                      << "A" << true << "7" << 0;
        QTest::newRow("read-only: moved, not written") << O(CRecordset::readOnly) << "7"
                                                       << "A" << true << "1" << 0;
        QTest::newRow("form refuses: stays") << O(CRecordset::none) << "abc"
                                             << "A" << false << "1" << 1;
        // The value 7 passes the form, but renaming A to B collides with the existing B, so the
        // update itself fails and A keeps 1.
        QTest::newRow("database refuses: stays") << O(CRecordset::none) << "7"
                                                 << "B" << false << "1" << 1;
    }
    void moveSavesTheRecordLeft()
    {
        QFETCH(unsigned, options);
        QFETCH(QString, typedValue);
        QFETCH(QString, typedCode);
        QFETCH(bool, moves);
        QFETCH(QString, savedA);
        QFETCH(int, messages);
        MessageBoxRecorder boxes;
        CodeSet set(db.get());
        set.Open(CRecordset::dynaset, QString(), options);
        CodeView view(set);
        // Fills the controls from the set; done after the typing below, it would overwrite what
        // was typed.
        view.UpdateData(false);
        QCOMPARE(view.GetDlgItemText(1101), QStringLiteral("A"));
        view.SetDlgItemText(1101, typedCode);
        view.SetDlgItemText(1102, typedValue);

        const bool moved = view.OnMove(ID_RECORD_NEXT);

        QCOMPARE(moved, moves);
        QCOMPARE(boxes.messages.size(), messages);
        QCOMPARE(valueInDatabase(QStringLiteral("A")), savedA);
        // Holds for a refused move too: no half-finished edit may stay open on the set.
        QCOMPARE(set.GetEditMode(), CRecordset::noMode);
        if (moved) {
            QCOMPARE(view.GetDlgItemText(1101), QStringLiteral("B"));
            QCOMPARE(set.m_Code, QStringLiteral("B"));
        } else {
            // What was typed is still there to be put right.
            QCOMPARE(view.GetDlgItemText(1101), typedCode);
            QCOMPARE(view.GetDlgItemText(1102), typedValue);
            // In the row that typed B, the control still shows B while the member is back at A,
            // the record the set stands on.
            QCOMPARE(set.m_Code, QStringLiteral("A"));
            QVERIFY(view.IsOnFirstRecord());
        }
    }
};

PERSONNEL_TEST(TestRecordView)
#include "tst_RecordView.moc"
