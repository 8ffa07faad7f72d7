#include "CodeReferences.h"
#include "DBException.h"
#include "Database.h"
#include "DynODBC.h"
#include "MessageBoxRecorder.h"
#include "OdbcStatement.h"
#include "RecordConflict.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QTest>
#include <algorithm>
#include <sqlext.h>

namespace {

struct Column {
    QString name; // bracketed
    short sqlType = 0;
    unsigned size = 0;
};

// The columns of a table as a set over it finds them.
std::vector<Column> ColumnsOf(CDatabase& db, const QString& table)
{
    CDynODBC set(&db);
    set.SetSQL(QStringLiteral("SELECT * FROM [%1] WHERE 1 = 0").arg(table));
    set.Open(CRecordset::snapshot, QString(), CRecordset::readOnly);
    std::vector<Column> columns;
    for (int i = 0; i < set.GetColumnCount(); ++i) {
        const CDynColumnInfo* c = set.GetColumn(i);
        columns.push_back({c->m_strName, c->m_nSQLType, c->m_nColumnSize});
    }
    return columns;
}

bool IsLongText(const Column& c)
{
    return c.sqlType == SQL_LONGVARCHAR || c.sqlType == SQL_WLONGVARCHAR;
}

bool IsShortText(const Column& c)
{
    return c.sqlType == SQL_CHAR || c.sqlType == SQL_VARCHAR || c.sqlType == SQL_WCHAR || c.sqlType == SQL_WVARCHAR;
}

// A value every column of the schema takes: one row, whatever the table.
QString ValueFor(const Column& c)
{
    switch (c.sqlType) {
    case SQL_BIT: return QStringLiteral("TRUE");
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT:
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_NUMERIC:
    case SQL_DECIMAL: return QStringLiteral("1");
    case SQL_DATE:
    case SQL_TYPE_DATE:
    case SQL_TIMESTAMP:
    case SQL_TYPE_TIMESTAMP: return QStringLiteral("#2024-03-01 00:00:00#");
    case SQL_LONGVARCHAR:
    case SQL_WLONGVARCHAR: return QStringLiteral("'As first written.'");
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR: return QStringLiteral("'A'");
    default: return QString(); // binary data, left NULL
    }
}

int ColumnNamed(CDynODBC& set, const QString& name)
{
    for (int i = 0; i < set.GetColumnCount(); ++i)
        if (set.GetColumn(i)->m_strName.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// A column that holds a code takes only its list's codes, so free text is refused before
// the row is compared: it is the code check's case, not this one.
bool HoldsACode(const QString& table, QString column)
{
    column.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    return std::any_of(CodeReferences().begin(), CodeReferences().end(), [&](const CodeReference& r) {
        return !r.countedOnly && r.table.compare(table, Qt::CaseInsensitive) == 0 &&
               r.column.compare(column, Qt::CaseInsensitive) == 0;
    });
}

// A set that binds one column as a short text, as a set's own declaration may say of a memo.
class OneTextColumnSet : public CRecordset
{
public:
    OneTextColumnSet(CDatabase* db, const QString& column) : CRecordset(db), m_column(column.toUtf8()) { m_nFields = 1; }
    void DoFieldExchange(CFieldExchange* pFX) override
    {
        pFX->SetFieldType(CFieldExchange::outputColumn);
        RFX_Text(pFX, m_column.constData(), m_text);
    }
    QString m_text;

private:
    QByteArray m_column;
};

} // namespace

// Every long text column of the schema (an employee's medical and leaving notes, a history
// row's notes, a course's location, a diary action's narrative ...) found as read when its
// row is written: another user's text saved since the window read the row is refused in the
// words of any other column's change, his text kept; unchanged by anyone, the row saves. A
// change of letter case alone, on short text too, is a change.
class LongTextChangedSinceReadTest : public QObject
{
    Q_OBJECT

    QString connect;
    std::unique_ptr<CDatabase> window; // the window's connection
    std::unique_ptr<CDatabase> other;  // another user's

    QString stored(const QString& table, const QString& column)
    {
        OdbcStatement st(*other);
        st.execDirect(other->rewrite(QStringLiteral("SELECT %2 FROM [%1]").arg(table, column)));
        return st.fetch() ? st.getText(1) : QStringLiteral("<no row>");
    }

    // The row's long text as a user types it in his window and saves.
    static void typeAndSave(CDynODBC& set, const QString& column, const QString& text)
    {
        set.Edit();
        QString reason;
        QVERIFY2(set.SetFieldText(ColumnNamed(set, column), text, &reason, true), qPrintable(reason));
        set.Update();
    }

    // A fresh database whose table holds one row, column holding asRead (or, empty, what
    // ValueFor gives), read by the window's set; another user's connection on it too. The
    // rule under test is the recordset's, whoever's rows they are: the owners' holds are other
    // tests' business.
    void oneRowReadByTheWindow(const QString& table, const QString& column, const QString& asRead, CDynODBC& mine)
    {
        connect = TestDb::freshWithSchema();
        window = TestDb::open(connect);
        other = TestDb::open(connect);
        MessageBoxRecorder::SetAnotherUsersConnection(window.get(), true);
        MessageBoxRecorder::SetAnotherUsersConnection(other.get(), true);
        QStringList names, values;
        for (const Column& c : ColumnsOf(*other, table)) {
            const QString value = !asRead.isEmpty() && c.name.compare(column, Qt::CaseInsensitive) == 0
                                      ? QLatin1Char('\'') + asRead + QLatin1Char('\'')
                                      : ValueFor(c);
            if (value.isEmpty())
                continue;
            names << c.name;
            values << value;
        }
        other->ExecuteSQL(QStringLiteral("DELETE FROM [%1]").arg(table));
        other->ExecuteSQL(QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                              .arg(table, names.join(QLatin1Char(',')), values.join(QLatin1Char(','))));
        mine.m_pDatabase = window.get();
        mine.SetSQL(QStringLiteral("SELECT * FROM [%1]").arg(table));
        mine.Open(CRecordset::dynaset);
        QVERIFY(!mine.IsEOF());
    }

    // The other user's save of the row's column, through a set of his own.
    void theySave(const QString& table, const QString& column, const QString& text)
    {
        CDynODBC theirs(other.get());
        theirs.SetSQL(QStringLiteral("SELECT * FROM [%1]").arg(table));
        theirs.Open(CRecordset::dynaset);
        typeAndSave(theirs, column, text);
        QCOMPARE(stored(table, column), text);
    }

    // The window's save over their change: refused in the words of any change, their text
    // kept; read again, unchanged by anyone since, the user's text is saved.
    void mineRefusedThenSaved(CDynODBC& mine, const QString& table, const QString& column, const QString& theirs,
                              const QString& typed)
    {
        QString refusal;
        try {
            typeAndSave(mine, column, typed);
        } catch (const CDBException& e) {
            QVERIFY(e.isChangedByAnotherUser());
            refusal = e.m_strError;
        }
        QCOMPARE(refusal, ChangedByAnotherUser().m_strError);
        QCOMPARE(stored(table, column), theirs);
        mine.CancelUpdate();
        mine.Requery();
        typeAndSave(mine, column, typed);
        QCOMPARE(stored(table, column), typed);
    }

private slots:
    void cleanup()
    {
        if (window)
            MessageBoxRecorder::SetAnotherUsersConnection(window.get(), false);
        if (other)
            MessageBoxRecorder::SetAnotherUsersConnection(other.get(), false);
        window.reset();
        other.reset();
    }

    void anotherUsersTextIsKept_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        auto db = TestDb::openWithSchema();
        for (const QString& table : db->GetTables())
            for (const Column& c : ColumnsOf(*db, table))
                if (IsLongText(c) && !HoldsACode(table, c.name))
                    QTest::newRow(qPrintable(table + QLatin1Char('.') + c.name)) << table << c.name;
    }
    void anotherUsersTextIsKept()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        CDynODBC mine(nullptr);
        oneRowReadByTheWindow(table, column, QString(), mine);
        if (QTest::currentTestFailed())
            return;
        theySave(table, column, QStringLiteral("Their text,\nsaved first."));
        mineRefusedThenSaved(mine, table, column, QStringLiteral("Their text,\nsaved first."), QStringLiteral("My text."));
        if (QTest::currentTestFailed())
            return;
        // And the same row saved again from the same reading, as the window saves twice.
        typeAndSave(mine, column, QStringLiteral("My text, again."));
        QCOMPARE(stored(table, column), QStringLiteral("My text, again."));
    }

    // Another user's change that alters only the letter case of a text (a surname corrected
    // to its capitals, a note retyped) is his change like any other, though the engines
    // compare text without regard to case: the window that read the row before it is refused
    // in the same words, his text kept.
    void onlyTheCaseChanged_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("size");
        // Long text of every record kind that has it; the short text of the records users most
        // often correct by letter case.
        const QStringList shortTextOf{QStringLiteral("Employee"), QStringLiteral("Applicant"),
                                      QStringLiteral("DiariedCourse")};
        auto db = TestDb::openWithSchema();
        for (const QString& table : db->GetTables())
            for (const Column& c : ColumnsOf(*db, table)) {
                const bool shortText = IsShortText(c) && shortTextOf.contains(table, Qt::CaseInsensitive);
                if ((IsLongText(c) || shortText) && !HoldsACode(table, c.name))
                    QTest::newRow(qPrintable(table + QLatin1Char('.') + c.name))
                        << table << c.name << (IsLongText(c) ? 0 : int(c.size));
            }
    }
    void onlyTheCaseChanged()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(int, size);
        const auto sized = [&](const QString& text) { return size > 0 ? text.left(size) : text; };
        const QString asRead = sized(QStringLiteral("mcdonald, as first written"));
        const QString theirs = sized(QStringLiteral("McDonald, As First Written"));
        QVERIFY(asRead != theirs);
        CDynODBC mine(nullptr);
        oneRowReadByTheWindow(table, column, asRead, mine);
        if (QTest::currentTestFailed())
            return;
        theySave(table, column, theirs);
        mineRefusedThenSaved(mine, table, column, theirs, sized(QStringLiteral("Mine")));
    }

    // A value nobody changed finds its row, whatever its form: the exact comparison must not
    // refuse a save of another column because the column came back through the driver in
    // another form than it is stored (an empty text, trailing spaces, letters whose case folds
    // to more than one letter, a long note, an amount or a date).
    void anUnchangedValueFindsItsRow_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored"); // the literal's text; "" is an empty text, not NULL
        const QString longNote = QString(100 * 1024 - 8, QLatin1Char('x')) + QStringLiteral(" Straße");
        QTest::newRow("short text, empty") << "[Title]" << "";
        QTest::newRow("short text, trailing spaces") << "[Title]" << "Dr  ";
        QTest::newRow("short text, dotted capital I") << "[Title]" << "İnce İİ";
        QTest::newRow("short text, sharp s") << "[Title]" << "Straße";
        QTest::newRow("short text, capital sharp s") << "[Title]" << "STRAẞE";
        QTest::newRow("long text, empty") << "[leavenotes]" << "";
        QTest::newRow("long text, sharp s and its capitals") << "[leavenotes]" << "Straße, STRASSE";
        QTest::newRow("long text, trailing lines and spaces") << "[leavenotes]" << "Left.\r\n\n  ";
        QTest::newRow("long text, 100 KB") << "[leavenotes]" << longNote;
        QTest::newRow("long text, one byte past 4 KB") << "[leavenotes]" << QString(4097, QLatin1Char('y'));
        QTest::newRow("long text, a two-byte letter last, past 4 KB")
            << "[leavenotes]" << QString(5000, QLatin1Char('y')) + QStringLiteral("ß");
        QTest::newRow("amount 1.10") << "[recruit cost]" << "1.10";
        QTest::newRow("amount 0.1 + 0.2") << "[recruit cost]" << "0.30000000000000004";
        QTest::newRow("date with its time") << "[dob]" << "2024-03-01 00:00:00";
    }
    void anUnchangedValueFindsItsRow()
    {
        QFETCH(QString, column);
        QFETCH(QString, stored);
        CDynODBC mine(nullptr);
        oneRowReadByTheWindow(QStringLiteral("Employee"), column, stored.isEmpty() ? QStringLiteral("x") : stored, mine);
        if (QTest::currentTestFailed())
            return;
        if (stored.isEmpty()) {
            other->ExecuteSQL(QStringLiteral("UPDATE [Employee] SET %1 = ''").arg(column));
            mine.Requery();
        }
        const QString before = this->stored(QStringLiteral("Employee"), column);
        if (column == QLatin1String("[Title]") || column == QLatin1String("[leavenotes]")) {
            QString shown; // the text as the window has it, whole
            QVERIFY(mine.GetFieldText(ColumnNamed(mine, column), shown, true));
            QCOMPARE(shown, before);
        }
        try {
            typeAndSave(mine, QStringLiteral("[Surname]"), QStringLiteral("Edited"));
        } catch (const CDBException& e) {
            QFAIL(qPrintable(e.m_strError));
        }
        QCOMPARE(this->stored(QStringLiteral("Employee"), QStringLiteral("[Surname]")), QStringLiteral("Edited"));
        QCOMPARE(this->stored(QStringLiteral("Employee"), column), before);
    }

    // A memo is bound as a long text whatever length the set declares for it: past 255
    // characters and past 4,096, a letter of two bytes last, it is read whole, written whole,
    // and another user's change to it is still seen.
    void aMemoBoundAsShortTextIsWhole_data() { anotherUsersTextIsKept_data(); }
    void aMemoBoundAsShortTextIsWhole()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        const QString first = QString(255, QLatin1Char('f')) + QStringLiteral("ß");
        CDynODBC unused(nullptr);
        oneRowReadByTheWindow(table, column, first, unused);
        if (QTest::currentTestFailed())
            return;
        OneTextColumnSet mine(window.get(), column);
        mine.Open(CRecordset::dynaset, QStringLiteral("SELECT %2 FROM [%1]").arg(table, column));
        QVERIFY(!mine.IsEOF());
        QCOMPARE(mine.m_text, first);
        for (const int length : {256, 4097}) {
            const QString typed = QString(length - 1, QLatin1Char('m')) + QStringLiteral("ß");
            mine.Edit();
            mine.m_text = typed;
            mine.Update();
            QCOMPARE(stored(table, column), typed);
            mine.Requery();
            QCOMPARE(mine.m_text, typed);
        }
        theySave(table, column, QStringLiteral("Theirs"));
        mine.Edit();
        mine.m_text = QStringLiteral("Mine");
        QVERIFY_THROWS_EXCEPTION(CDBException, mine.Update());
        QCOMPARE(stored(table, column), QStringLiteral("Theirs"));
    }

    // A set over a join (a report's) names no table of its own: its memo is read whole too.
    void aMemoReadThroughAJoinIsWhole_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("one byte past 4 KB") << QString(4097, QLatin1Char('y'));
        QTest::newRow("a two-byte letter last, past 4 KB") << QString(5000, QLatin1Char('y')) + QStringLiteral("ß");
        QTest::newRow("100 KB") << QString(100 * 1024, QLatin1Char('x')) + QStringLiteral(" Straße");
    }
    void aMemoReadThroughAJoinIsWhole()
    {
        QFETCH(QString, stored);
        CDynODBC mine(nullptr);
        oneRowReadByTheWindow(QStringLiteral("Employee"), QStringLiteral("[leavenotes]"), stored, mine);
        if (QTest::currentTestFailed())
            return;
        CDynODBC report(window.get());
        report.SetSQL(QStringLiteral("SELECT e.[empid], e.[leavenotes] FROM [Employee] e "
                                     "INNER JOIN [Employee] f ON f.[empid] = e.[empid]"));
        report.Open(CRecordset::snapshot, QString(), CRecordset::readOnly);
        QVERIFY(!report.IsEOF());
        QString shown;
        QVERIFY(report.GetFieldText(1, shown, true));
        QCOMPARE(shown.size(), stored.size());
        QCOMPARE(shown, stored);
    }
};

PERSONNEL_TEST(LongTextChangedSinceReadTest)
#include "tst_LongTextChangedSinceRead.moc"
