/*
 * Fills lookup combos from a recordset, an array or a pair of columns, and compares the entries in
 * display order with what is expected. Before each test init makes a new app on a database with
 * the schema and inserts three departments, so no test sees what another left. The checks cover
 * the returned row count, the current index and where the blank entry lands, in plain and in
 * sorted combos. The pair tests fill two combos from one set, move the index of one and let the
 * pair bring the other into step.
 */
#include "BaseSet.h"
#include "ComboPair.h"
#include "Control.h"
#include "Database.h"
#include "KybApp.h"
#include "LookupCombo.h"
#include "MessageBoxRecorder.h"
#include "TestApp.h"
#include "TestMain.h"

#include <QTest>

namespace {

// The fill calls take the address of one of these members to choose the column to show, so a
// member has to be bound in DoFieldExchange before its address is of use to them.
class ComboDeptSet : public CBaseSet
{
public:
    QString m_DeptCode;
    QString m_DeptDesc;
    QString GetDefaultSQL() override { return QStringLiteral("[v-dept]"); }
    void DoFieldExchange(CFieldExchange* pFX) override
    {
        RFX_Text(pFX, "[DeptCode]", m_DeptCode);
        RFX_Text(pFX, "[DeptDesc]", m_DeptDesc);
    }
};

// Reads the entries by index, so a comparison with a list checks their order and any extra entry,
// not just their presence.
QStringList entries(const QComboBox& combo)
{
    QStringList list;
    for (int i = 0; i < combo.count(); ++i)
        list << combo.itemText(i);
    return list;
}

} // namespace

class LookupComboTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<CKybApp> app;

private slots:
    void init()
    {
        app = TestApp::withSchema();
        CDatabase* db = app->GetDatabase(false);
        // Each string is a whole value list with its own quotes and brackets, put into the
        // statement as it stands.
        for (const char* row : {"('ADMIN', 'Administration')", "('SALES', 'Sales')", "('STORES', 'Stores')"})
            db->ExecuteSQL(
                QStringLiteral("INSERT INTO [v-dept] ([DeptCode], [DeptDesc]) VALUES %1").arg(row));
    }
    void cleanup() { app.reset(); }

    void fillsWithTheBlankSecond_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("addBlank");
        QTest::addColumn<bool>("sorted");
        QTest::addColumn<QStringList>("shown");
        // The blank is a single space at index 1, after the first row and not at the top.
        QTest::newRow("three rows and the blank") << "[v-dept] ORDER BY [DeptCode]" << true << false
                                                  << QStringList{"ADMIN", " ", "SALES", "STORES"};
        QTest::newRow("without the blank")
            << "[v-dept] ORDER BY [DeptCode]" << false << false << QStringList{"ADMIN", "SALES", "STORES"};
        // The blank comes only with rows: asked for on an empty set it is left out, the count is 0
        // and the current index -1.
        QTest::newRow("empty set holds nothing")
            << "[v-dept] WHERE [DeptCode] = 'NONE'" << true << false << QStringList{};
        // A sorted combo sorts what it is given, the blank included, and index 0 is the blank.
        QTest::newRow("sorted combo") << "[v-dept] ORDER BY [DeptCode] DESC" << true << true
                                      << QStringList{" ", "ADMIN", "SALES", "STORES"};
    }
    void fillsWithTheBlankSecond()
    {
        QFETCH(QString, sql);
        QFETCH(bool, addBlank);
        QFETCH(bool, sorted);
        QFETCH(QStringList, shown);
        CLookupCombo combo;
        // The style is set before the fill, so the combo is already a sorted one when the first
        // entry arrives.
        if (sorted)
            SetControlStyle(&combo, CBS_DROPDOWNLIST | CBS_SORT);
        ComboDeptSet set;
        const int rows = combo.FillFromRecordset(set, &set.m_DeptCode, 0, sql, addBlank, true);
        // The returned count is of rows and leaves the blank out: four entries with a blank give 4
        // - 1 = 3, and the empty set gives 0 - 0 = 0.
        QCOMPARE(rows, shown.size() - (addBlank && !shown.isEmpty() ? 1 : 0));
        QCOMPARE(entries(combo), shown);
        // The fill closes the set again, so a caller who wants to read on has to reopen it.
        QVERIFY(!set.IsOpen());
        QCOMPARE(combo.currentIndex(), shown.isEmpty() ? -1 : 0);
    }

    // A code the list no longer offers is added where the list's order puts it, once.
    void storedCodeKeepsTheOrder_data()
    {
        QTest::addColumn<bool>("sorted");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("sorted: between") << true << "OLD" << 1 << QStringList{"ADMIN", "OLD", "SALES", "STORES"};
        // By character code "aaa" would follow "ADMIN"; index 0 shows that the place is found
        // without regard to case.
        QTest::newRow("sorted: first, any case") << true << "aaa" << 0
                                                 << QStringList{"aaa", "ADMIN", "SALES", "STORES"};
        QTest::newRow("unsorted: last") << false << "OLD" << 3 << QStringList{"ADMIN", "SALES", "STORES", "OLD"};
        QTest::newRow("offered already") << true << "SALES" << 1 << QStringList{"ADMIN", "SALES", "STORES"};
        // An empty code is not offered: the answer is -1 and the list stays as it was.
        QTest::newRow("empty code") << true << "" << -1 << QStringList{"ADMIN", "SALES", "STORES"};
    }
    void storedCodeKeepsTheOrder()
    {
        QFETCH(bool, sorted);
        QFETCH(QString, code);
        QFETCH(int, index);
        QFETCH(QStringList, shown);
        CLookupCombo combo;
        if (sorted)
            SetControlStyle(&combo, CBS_DROPDOWNLIST | CBS_SORT);
        combo.FillFromArray({"ADMIN", "SALES", "STORES"}, false);
        QCOMPARE(OfferStoredCode(&combo, code), index);
        QCOMPARE(entries(combo), shown);
    }

    void failedOpenLeavesTheComboEmpty()
    {
        MessageBoxRecorder boxes;
        CLookupCombo combo;
        ComboDeptSet set;
        // A failed open answers 0 and adds no blank, although one was asked for, and the user is
        // told once.
        QCOMPARE(combo.FillFromRecordset(set, &set.m_DeptCode, 0, "[no-such-table]", true, true), 0);
        QCOMPARE(combo.count(), 0);
        QCOMPARE(boxes.messages.size(), 1);
    }

    void arraysAndPairs()
    {
        CLookupCombo combo;
        QCOMPARE(combo.FillFromArray({}, true), 0);
        QCOMPARE(combo.count(), 0);
        QCOMPARE(combo.FillFromArray({"A", "B"}, true), 2);
        // From an array the blank goes first, unlike the recordset fill, which puts it second; the
        // count of 2 again leaves it out.
        QCOMPARE(entries(combo), (QStringList{" ", "A", "B"}));

        QComboBox codes;
        CLookupCombo descriptions;
        CComboPair pair(&codes, &descriptions);
        ComboDeptSet set;
        QCOMPARE(pair.FillFromRecordset(set, "[v-dept] ORDER BY [DeptCode] DESC", true, &set.m_DeptCode,
                                        &set.m_DeptDesc),
                 3);
        QCOMPARE(codes.currentText(), QStringLiteral("STORES"));
        QCOMPARE(descriptions.currentText(), QStringLiteral("Stores"));
        // The rows come in descending order, STORES, SALES, ADMIN, so index 2 is ADMIN in the
        // codes and Administration in the descriptions.
        codes.setCurrentIndex(2);
        pair.SyncSecond();
        QCOMPARE(descriptions.currentText(), QStringLiteral("Administration"));
        descriptions.setCurrentIndex(1);
        pair.SyncFirst();
        QCOMPARE(codes.currentText(), QStringLiteral("SALES"));
    }

    // A sorted combo of a pair sorts its entries; the row numbers keep the pair in step.
    void sortedPair()
    {
        QComboBox codes;
        CLookupCombo descriptions;
        // With one combo sorted the same index means different rows: index 0 is STORES among the
        // codes but Administration among the descriptions.
        SetControlStyle(&descriptions, CBS_DROPDOWNLIST | CBS_SORT);
        CComboPair pair(&codes, &descriptions);
        ComboDeptSet set;
        QCOMPARE(pair.FillFromRecordset(set, "[v-dept] ORDER BY [DeptCode] DESC", true, &set.m_DeptCode,
                                        &set.m_DeptDesc),
                 3);
        QCOMPARE(entries(descriptions), (QStringList{"Administration", "Sales", "Stores"}));
        // The first row read stays the current one, though sorting has moved its entry to index 2.
        QCOMPARE(descriptions.currentText(), QStringLiteral("Stores"));
        descriptions.setCurrentIndex(0);
        pair.SyncFirst();
        QCOMPARE(codes.currentText(), QStringLiteral("ADMIN"));
    }
};

PERSONNEL_TEST(LookupComboTest)
#include "tst_LookupCombo.moc"
