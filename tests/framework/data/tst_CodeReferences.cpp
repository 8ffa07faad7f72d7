#include "CodeReferences.h"
#include "DBException.h"
#include "Database.h"
#include "OdbcStatement.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QTest>

// The columns a window gives a code, against the schema itself: a name the schema does not
// have would leave its code unheld, and a code column that is not its list's whole key would
// find a code by half of it.
class CodeReferencesTest : public QObject
{
    Q_OBJECT

private slots:
    void everyReferenceNamesTheSchema()
    {
        auto db = TestDb::openWithSchema();
        QStringList wrong;
        const auto readable = [&](const QString& table, const QString& column) {
            try {
                OdbcStatement st(*db);
                st.execDirect(db->rewrite(QStringLiteral("SELECT [%2] FROM [%1] WHERE 1 = 0").arg(table, column)));
                return true;
            } catch (const CDBException&) {
                return false;
            }
        };
        for (const CodeReference& ref : CodeReferences()) {
            if (!readable(ref.table, ref.column))
                wrong << ref.table + QLatin1Char('.') + ref.column;
            if (!readable(ref.codeTable, ref.codeColumn))
                wrong << ref.codeTable + QLatin1Char('.') + ref.codeColumn;
            if (ref.noun.isEmpty())
                wrong << ref.table + QStringLiteral(" (no word)");
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));
    }

    // A code is held only for what the write gives its row: an empty value, the access rows'
    // "<<ALL>>", a column no list keeps and a table of none pass without a code; a code not
    // in its list refuses in the list's word.
    void heldCodes_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("a department there") << "[Employee]" << "[DeptCode]" << "THERE" << "";
        QTest::newRow("a department gone") << "[Employee]" << "[DeptCode]" << "GONE"
                                           << "This department has been deleted by another user.";
        QTest::newRow("told apart without case") << "[employee]" << "[deptcode]" << "there" << "";
        QTest::newRow("no department") << "[Employee]" << "[DeptCode]" << "" << "";
        QTest::newRow("every department of an access row") << "[v-deptlocover]" << "[DeptCode]" << "<<ALL>>" << "";
        QTest::newRow("a column of no list") << "[Employee]" << "[Surname]" << "GONE" << "";
        QTest::newRow("a budget year gone") << "[TrainingBudget]" << "[BudgetYear]" << "FY99"
                                            << "This budget year has been deleted by another user.";
    }
    void heldCodes()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, value);
        QFETCH(QString, refusal);
        auto db = TestDb::openWithSchema();
        db->ExecuteSQL(QStringLiteral("INSERT INTO [v-dept] ([DeptCode], [DeptDesc], [InUse]) VALUES ('THERE', 'x', TRUE)"));
        db->BeginTrans();
        QString refused;
        try {
            HoldCodesWritten(*db, table, {QStringLiteral("[Initials]"), column}, {QVariant(QStringLiteral("X")), value});
        } catch (const CDBException& e) {
            refused = e.m_strError;
        }
        db->Rollback();
        QCOMPARE(refused, refusal);
    }

    // A code whose list has a key of two columns is the pair: found by the row's first part
    // and its own, or by its own alone when the write leaves the row's first part as it was.
    void heldPairs_data()
    {
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("refusal");
        const QStringList both{QStringLiteral("[Action]"), QStringLiteral("[Response]")};
        QTest::newRow("the action's own response") << both << QStringList{"Interview", "Passed"} << "";
        QTest::newRow("another action's response") << both << QStringList{"Call", "Passed"}
                                                    << "This response has been deleted by another user.";
        QTest::newRow("a response gone") << both << QStringList{"Interview", "Failed"}
                                         << "This response has been deleted by another user.";
        QTest::newRow("the response alone") << QStringList{"[Response]"} << QStringList{"Passed"} << "";
    }
    void heldPairs()
    {
        QFETCH(QStringList, columns);
        QFETCH(QStringList, values);
        QFETCH(QString, refusal);
        auto db = TestDb::openWithSchema();
        db->ExecuteSQL(QStringLiteral("INSERT INTO [validVRAction] ([Action], [InUse]) VALUES ('Interview', TRUE), "
                                      "('Call', TRUE)"));
        db->ExecuteSQL(QStringLiteral("INSERT INTO [validVRAction_Response] ([Action], [Response], [InUse]) VALUES "
                                      "('Interview', 'Passed', TRUE)"));
        std::vector<QVariant> given;
        for (const QString& value : values)
            given.emplace_back(value);
        db->BeginTrans();
        QString refused;
        try {
            HoldCodesWritten(*db, QStringLiteral("[Applicant_Action]"), columns, given);
        } catch (const CDBException& e) {
            refused = e.m_strError;
        }
        db->Rollback();
        QCOMPARE(refused, refusal);
    }
};

PERSONNEL_TEST(CodeReferencesTest)
#include "tst_CodeReferences.moc"
