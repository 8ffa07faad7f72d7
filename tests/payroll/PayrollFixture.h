#pragma once

#include "Database.h"
#include "EmployeeTables.h"
#include "MessageBoxRecorder.h"
#include "OdbcStatement.h"
#include "TestDatabase.h"
#include "TestWait.h"

#include <QStringList>
#include <QVariant>
#include <atomic>

#include <memory>
#include <optional>
#include <vector>

// While it lives, a test's second connection stands for another user: what it writes in its
// own transactions is no save of the program's, and holds nothing of its. Made after the
// connection, so that it ends first.
class AnotherUsersConnection
{
public:
    explicit AnotherUsersConnection(const CDatabase* db) : m_db(db)
    {
        MessageBoxRecorder::SetAnotherUsersConnection(m_db, true);
    }
    ~AnotherUsersConnection() { MessageBoxRecorder::SetAnotherUsersConnection(m_db, false); }
    AnotherUsersConnection(const AnotherUsersConnection&) = delete;
    AnotherUsersConnection& operator=(const AnotherUsersConnection&) = delete;

private:
    const CDatabase* m_db;
};

// Waits until a session of the database waits for another's lock: true then, false when the
// side that was to wait ended first. The side that waits cannot go on before the test does.
inline bool SomeoneWaits(const QString& connect, const std::atomic<bool>& ended)
{
    const auto watching = TestDb::open(connect);
    return TestWait::UntilAnotherWaits(*watching, [&] { return ended.load(); });
}


// A small payroll company on a fresh database, and what the tests read back.
struct PayrollFixture
{
    std::unique_ptr<CDatabase> owned;
    CDatabase* db;

    PayrollFixture() : owned(TestDb::openWithSchema()), db(owned.get()) {}
    // On a connection of the application's.
    explicit PayrollFixture(CDatabase* shared) : db(shared) {}

    // Outside a transaction, what the database held before (or another user changed), as
    // CDatabase::ExecuteSQL writes a fixture; inside one, a write the check sees.
    void exec(const QString& sql, const std::vector<QVariant>& values = {})
    {
        std::optional<EmployeeWriteNeedsNoHold> fixture;
        if (!db->InTransaction())
            fixture.emplace("a test's fixture");
        OdbcStatement st(*db);
        st.prepare(db->rewrite(sql));
        if (!values.empty())
            st.bindParameters(values);
        st.execute();
    }
    static QVariant date(const char* day)
    {
        return day ? QVariant(QString::fromLatin1(day) + " 00:00:00") : QVariant();
    }

    void employee(long id, const QString& surname, const QString& payroll,
                  const char* employed = "2000-01-01", bool left = false, bool inPayroll = true,
                  long reportsTo = 0)
    {
        exec("INSERT INTO [Employee] ([empid], [Surname], [Firstname], [PayrollID], [dateemploy], [left], "
             "[IncludeInPayroll], [ReportsTo]) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
             {qlonglong(id), surname, QStringLiteral("Ann"), payroll, date(employed), left, inPayroll,
              qlonglong(reportsTo)});
        exec("INSERT INTO [Employee2] ([empid]) VALUES (?)", {qlonglong(id)});
    }
    void pay(long id, const char* from, const char* to, double amount,
             const QString& period = QStringLiteral("Monthly"))
    {
        exec(
            "INSERT INTO [e-payhist] ([empid], [datefrom], [dateto], [pay], [period]) VALUES (?, ?, ?, ?, ?)",
            {qlonglong(id), date(from), date(to), amount, period});
    }
    void job(long id, const char* from, const char* to, const QString& post = QString())
    {
        exec("INSERT INTO [e-jobs] ([empid], [datefrom], [dateto], [position]) VALUES (?, ?, ?, ?)",
             {qlonglong(id), date(from), date(to), post.isEmpty() ? QVariant() : QVariant(post)});
    }
    // Lines as "category field order".
    void profile(const QString& name, const QString& frequency, const QStringList& lines)
    {
        exec("INSERT INTO [v-ProfileHeader] ([Name], [Frequency]) VALUES (?, ?)", {name, frequency});
        for (const QString& line : lines) {
            const QStringList parts = line.split(u' ');
            exec("INSERT INTO [v-ProfileLines] ([Name], [Category], [Field], [Order]) VALUES (?, ?, ?, ?)",
                 {name, parts[0], parts.mid(1, parts.size() - 2).join(u' '), parts.last().toLongLong()});
        }
    }
    // The rows of a query, each its columns joined by "|"; a NULL shows as "<null>".
    QStringList rows(const QString& sql)
    {
        OdbcStatement st(*db);
        st.prepare(db->rewrite(sql));
        st.execute();
        QStringList out;
        const int n = st.numResultCols();
        while (st.fetch()) {
            QStringList cells;
            for (int i = 1; i <= n; ++i) {
                const QString v = st.getText(SQLUSMALLINT(i));
                cells << (v.isNull() ? QStringLiteral("<null>") : v);
            }
            out << cells.join(u'|');
        }
        return out;
    }
    QString value(const QString& sql)
    {
        const QStringList r = rows(sql);
        return r.isEmpty() ? QString() : r.first().section(u'|', 0, 0);
    }
    // Everything an import may change, to tell that a refused line changed nothing.
    QStringList everything()
    {
        QStringList all;
        for (const char* sql :
             {"SELECT [empid], [Surname], [Firstname], [PayrollID], [left], [dateleft], [title] FROM "
              "[Employee] ORDER BY [empid]",
              "SELECT [empid], [UserDefChar11] FROM [Employee2] ORDER BY [empid]",
              "SELECT [empid], [datefrom], [dateto], [pay], [period] FROM [e-payhist] ORDER BY [empid], "
              "[datefrom]",
              "SELECT [empid], [datefrom], [dateto], [position] FROM [e-jobs] ORDER BY [empid], [datefrom]"})
            all << rows(QString::fromLatin1(sql));
        return all;
    }

    // A trigger that refuses a statement (INSERT, UPDATE or DELETE) on a table's row of one id.
    void refuse(const QString& table, const QString& event, long empid)
    {
        const QString name = QStringLiteral("refuse_%1").arg(QString(table).remove(u'-').toLower());
        if (TestDb::isPostgres()) {
            const QString row =
                event == QLatin1String("DELETE") ? QStringLiteral("OLD") : QStringLiteral("NEW");
            OdbcStatement(*db).execDirect(
                QStringLiteral("CREATE FUNCTION %1() RETURNS trigger AS $$ BEGIN IF %2.\"empid\" = %3 "
                               "THEN RAISE EXCEPTION 'refused'; END IF; RETURN %2; END $$ "
                               "LANGUAGE plpgsql")
                    .arg(name, row)
                    .arg(empid));
            OdbcStatement(*db).execDirect(
                QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON \"%3\" FOR EACH ROW EXECUTE FUNCTION %1()")
                    .arg(name, event, table));
        } else {
            const QString row =
                event == QLatin1String("DELETE") ? QStringLiteral("OLD") : QStringLiteral("NEW");
            OdbcStatement(*db).execDirect(
                QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON [%3] WHEN %4.[empid] = %5 "
                               "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                    .arg(name, event, table, row)
                    .arg(empid));
        }
    }
};
