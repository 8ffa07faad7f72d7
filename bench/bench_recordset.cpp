// The recordset layer against bare ODBC on the same queries: reading 100,000 rows of a
// 20-column table, and adding 10,000 rows in one transaction. Each figure is the best of
// several runs; the ratio is to the bare ODBC loop measured in the same run.

#include "BenchRun.h"
#include "DataSource.h"
#include "Database.h"
#include "OdbcStatement.h"
#include "PostgresBench.h"
#include "Recordset.h"
#include "Schema.h"
#include "Settings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <sqlext.h>

namespace bench_recordset {
namespace {

// These three counts size the arrays, the bindings and the offsets into rowValues. With Id, Flag
// and Started they make 1 + 9 + 5 + 3 + 1 + 1 = 20 columns, which kCreate, kInsert and the length
// array in bareRead spell out by hand.
constexpr int kTexts = 9;
constexpr int kLongs = 5;
constexpr int kDoubles = 3;
const int kRead = BenchRun::Size(100000, 2000);
const int kAdd = BenchRun::Size(10000, 500);

// One row of [Wide] as members, filled by recordsetRead's moves and emptied into the table by
// recordsetInsert's updates.
class WideSet : public CRecordset
{
public:
    using CRecordset::CRecordset;
    long m_Id = 0;
    QString m_Text[kTexts];
    long m_Long[kLongs] = {};
    double m_Double[kDoubles] = {};
    bool m_Flag = false;
    QString m_Date;

    QString GetDefaultSQL() override { return QStringLiteral("[Wide]"); }
    void DoFieldExchange(CFieldExchange* pFX) override
    {
        // The names pair with the member arrays by index. Raising kTexts without adding a name
        // here still compiles but leaves a null pointer at the end; the same holds for the two
        // arrays below.
        static const char* texts[kTexts] = {"[T1]", "[T2]", "[T3]", "[T4]", "[T5]", "[T6]", "[T7]", "[T8]", "[T9]"};
        static const char* longs[kLongs] = {"[L1]", "[L2]", "[L3]", "[L4]", "[L5]"};
        static const char* doubles[kDoubles] = {"[D1]", "[D2]", "[D3]"};
        RFX_Long(pFX, "[Id]", m_Id);
        for (int i = 0; i < kTexts; ++i)
            RFX_Text(pFX, texts[i], m_Text[i]);
        for (int i = 0; i < kLongs; ++i)
            RFX_Long(pFX, longs[i], m_Long[i]);
        for (int i = 0; i < kDoubles; ++i)
            RFX_Double(pFX, doubles[i], m_Double[i]);
        RFX_Bool(pFX, "[Flag]", m_Flag);
        RFX_Text(pFX, "[Started]", m_Date);
    }
};

// The column order is relied on elsewhere: kInsert names no columns, and bareRead binds the result
// of SELECT * by position.
const char* kCreate =
    "CREATE TABLE [Wide] ([Id] LONG NOT NULL, [T1] TEXT(30), [T2] TEXT(30), [T3] TEXT(30), [T4] TEXT(30), "
    "[T5] TEXT(30), [T6] TEXT(30), [T7] TEXT(30), [T8] TEXT(30), [T9] TEXT(30), [L1] LONG, [L2] LONG, [L3] LONG, "
    "[L4] LONG, [L5] LONG, [D1] DOUBLE, [D2] DOUBLE, [D3] DOUBLE, [Flag] YESNO, [Started] DATETIME, "
    "PRIMARY KEY ([Id]))";

// One marker for each of the 20 columns, in the order of kCreate.
const char* kInsert = "INSERT INTO [Wide] VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";

// The values of a row follow from its id alone, so both insert paths store the same kind of data.
// Positions: 0 the id, 1 to 9 texts, 10 to 14 longs, 15 to 17 doubles, 18 the flag, 19 the date.
// For id 5 the longs are 5, 10, 15, 20, 25, the doubles 6.25, 7.25, 8.25 and the flag is false.
std::vector<QVariant> rowValues(int id)
{
    std::vector<QVariant> v;
    v.emplace_back(id);
    for (int i = 0; i < kTexts; ++i)
        v.emplace_back(QStringLiteral("Text %1 of row %2").arg(i).arg(id));
    for (int i = 0; i < kLongs; ++i)
        v.emplace_back(id * (i + 1));
    for (int i = 0; i < kDoubles; ++i)
        v.emplace_back(id * 1.25 + i);
    v.emplace_back(id % 2 == 0);
    // The day stays within 1 to 28, so it exists in every month. Id 40 gives month 5 and day 13:
    // "2001-05-13 00:00:00", always 19 characters.
    v.emplace_back(QStringLiteral("2001-%1-%2 00:00:00").arg(id % 12 + 1, 2, 10, QLatin1Char('0')).arg(id % 28 + 1, 2, 10, QLatin1Char('0')));
    return v;
}

// Bare ODBC: one prepared INSERT, parameters bound once, executed per row.
void bareInsert(CDatabase& db, int first, int count)
{
    OdbcStatement st(db);
    st.prepare(db.rewrite(QString::fromLatin1(kInsert)));
    SQLINTEGER id = 0;
    // Room for the 30 characters of a TEXT(30) column and the terminator.
    SQLWCHAR texts[kTexts][31];
    SQLLEN textLen[kTexts];
    SQLBIGINT longs[kLongs];
    double doubles[kDoubles];
    unsigned char flag = 0;
    SQLWCHAR date[20];
    // Lengths are in bytes: 19 characters of two bytes each. The date never changes length, so
    // this is set once.
    SQLLEN dateLen = 38;
    // Shared by all fixed-size parameters. ODBC takes their size from the C type, so the value
    // only has to say "not null".
    SQLLEN fixedLen = 0;
    SQLHSTMT h = st.handle();
    SQLUSMALLINT p = 1;
    // Binding hands over addresses, not values: the loop below changes the variables and each
    // execute reads them afresh. They must therefore stay in place until the last execute.
    st.check(SQLBindParameter(h, p++, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 10, 0, &id, 0, &fixedLen));
    for (int i = 0; i < kTexts; ++i)
        st.check(SQLBindParameter(h, p++, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, 30, 0, texts[i], sizeof texts[i],
                                  &textLen[i]));
    for (int i = 0; i < kLongs; ++i)
        st.check(SQLBindParameter(h, p++, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 19, 0, &longs[i], 0, &fixedLen));
    for (int i = 0; i < kDoubles; ++i)
        st.check(SQLBindParameter(h, p++, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 15, 0, &doubles[i], 0, &fixedLen));
    st.check(SQLBindParameter(h, p++, SQL_PARAM_INPUT, SQL_C_BIT, SQL_BIT, 1, 0, &flag, 0, &fixedLen));
    st.check(SQLBindParameter(h, p++, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, 19, 0, date, sizeof date, &dateLen));
    for (int n = first; n < first + count; ++n) {
        // Built inside the loop here as in recordsetInsert, so its cost weighs on both sides of
        // the ratio.
        const std::vector<QVariant> v = rowValues(n);
        id = n;
        for (int i = 0; i < kTexts; ++i) {
            const QString s = v[1 + i].toString();
            // The copy includes the terminator, the length does not. "Text 8 of row 200000" has 20
            // characters, so 42 bytes are copied and the length is 40.
            memcpy(texts[i], s.utf16(), (s.size() + 1) * 2);
            textLen[i] = s.size() * 2;
        }
        for (int i = 0; i < kLongs; ++i)
            longs[i] = v[1 + kTexts + i].toLongLong();
        for (int i = 0; i < kDoubles; ++i)
            doubles[i] = v[1 + kTexts + kLongs + i].toDouble();
        flag = v[1 + kTexts + kLongs + kDoubles].toBool() ? 1 : 0;
        const QString d = v.back().toString();
        memcpy(date, d.utf16(), (d.size() + 1) * 2);
        st.execute();
    }
}

void recordsetInsert(CDatabase& db, int first, int count)
{
    WideSet set(&db);
    // The condition matches no row, so opening reads no data and the time goes into the adding.
    set.Open(CRecordset::dynaset, QStringLiteral("[Wide] WHERE 1 = 0"), CRecordset::appendOnly);
    for (int n = first; n < first + count; ++n) {
        const std::vector<QVariant> v = rowValues(n);
        // AddNew starts the new record, the assignments fill it, and Update writes it; the members
        // are set between the two calls for each row.
        set.AddNew();
        set.m_Id = n;
        for (int i = 0; i < kTexts; ++i)
            set.m_Text[i] = v[1 + i].toString();
        for (int i = 0; i < kLongs; ++i)
            set.m_Long[i] = static_cast<long>(v[1 + kTexts + i].toLongLong());
        for (int i = 0; i < kDoubles; ++i)
            set.m_Double[i] = v[1 + kTexts + kLongs + i].toDouble();
        set.m_Flag = v[1 + kTexts + kLongs + kDoubles].toBool();
        set.m_Date = v.back().toString();
        set.Update();
    }
}

// Bare ODBC: every column bound once, then a fetch loop.
long long bareRead(CDatabase& db, const QString& sql)
{
    OdbcStatement st(db);
    SQLHSTMT h = st.handle();
    st.execDirect(db.rewrite(sql));
    SQLBIGINT id = 0;
    // The extra buffer at the end takes Started, which is read as text.
    SQLWCHAR texts[kTexts + 1][256];
    SQLBIGINT longs[kLongs];
    double doubles[kDoubles];
    unsigned char flag = 0;
    // Indexed by column number, which ODBC counts from 1; element 0 stays unused.
    SQLLEN len[21];
    SQLUSMALLINT c = 1;
    // The column number is stepped in a statement of its own because it appears twice in the call,
    // and C++ does not fix the order in which arguments are evaluated.
    st.check(SQLBindCol(h, c, SQL_C_SBIGINT, &id, 0, &len[c]));
    ++c;
    for (int i = 0; i < kTexts; ++i, ++c)
        st.check(SQLBindCol(h, c, SQL_C_WCHAR, texts[i], sizeof texts[i], &len[c]));
    for (int i = 0; i < kLongs; ++i, ++c)
        st.check(SQLBindCol(h, c, SQL_C_SBIGINT, &longs[i], 0, &len[c]));
    for (int i = 0; i < kDoubles; ++i, ++c)
        st.check(SQLBindCol(h, c, SQL_C_DOUBLE, &doubles[i], 0, &len[c]));
    st.check(SQLBindCol(h, c, SQL_C_BIT, &flag, 0, &len[c]));
    ++c;
    st.check(SQLBindCol(h, c, SQL_C_WCHAR, texts[kTexts], sizeof texts[kTexts], &len[c]));
    // The sum makes the rows' values count and lets runOn compare both readers. L1 equals the id,
    // so each row adds twice its id; 100,000 rows give 10,000,100,000, more than 32 bits hold.
    long long sum = 0;
    while (st.fetch())
        sum += id + longs[0];
    return sum;
}

long long recordsetRead(CDatabase& db, const QString& sql)
{
    WideSet set(&db);
    set.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
    long long sum = 0;
    // The end is tested before the first row is used, so an empty result gives 0.
    for (; !set.IsEOF(); set.MoveNext())
        sum += set.m_Id + set.m_Long[0];
    return sum;
}

// Returns the shortest run in milliseconds. The reset, if given, runs before each run and outside
// its timing.
double bestOf(int runs, const std::function<void()>& work, const std::function<void()>& reset = {})
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        if (reset)
            reset();
        QElapsedTimer t;
        t.start();
        work();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

// True when both figures are within their goals.
bool runOn(const QString& engine, const QString& connect)
{
    CDatabase db;
    db.OpenEx(connect);
    Schema::prepareEngine(db);
    db.ExecuteSQL(QString::fromLatin1(kCreate));
    db.refreshIdentifiers();
    // The rows for the read test, ids 1 to kRead, go in untimed.
    db.BeginTrans();
    bareInsert(db, 1, kRead);
    db.CommitTrans();

    const QString sql = QStringLiteral("SELECT * FROM [Wide] ORDER BY [Id]");
    long long a = 0;
    long long b = 0;
    // Alternated, so that a slow moment of the machine does not fall on one side only.
    double bare = 1e300;
    double set = 1e300;
    for (int i = 0; i < BenchRun::Runs(5); ++i) {
        bare = std::min(bare, bestOf(1, [&] { a = bareRead(db, sql); }));
        set = std::min(set, bestOf(1, [&] { b = recordsetRead(db, sql); }));
    }
    // Equal sums show that both sides read the same data; the test against 0 catches both having
    // read nothing.
    BenchRun::RequireSame(a == b && a != 0, "the two reads disagree");
    std::printf("%-10s read %d rows x 20 columns: bare ODBC %8.1f ms, CRecordset %8.1f ms, ratio %.2f (goal <= 1.5)\n",
                qPrintable(engine), kRead, bare, set, set / bare);

    // Ids for added rows start above those of the read test and move on after each run, across
    // both measurements, so the primary key never meets a duplicate.
    int next = 200000;
    // Takes out what the previous run added, so that every timed run starts from a table of kRead
    // rows.
    const auto clean = [&] { db.ExecuteSQL(QStringLiteral("DELETE FROM [Wide] WHERE [Id] > %1").arg(kRead)); };
    // The commit lies inside the timing, here and for the recordset below.
    const double bareAdd = bestOf(BenchRun::Runs(3), [&] {
        db.BeginTrans();
        bareInsert(db, next, kAdd);
        db.CommitTrans();
        next += kAdd;
    }, clean);
    const double setAdd = bestOf(BenchRun::Runs(3), [&] {
        db.BeginTrans();
        recordsetInsert(db, next, kAdd);
        db.CommitTrans();
        next += kAdd;
    }, clean);
    std::printf("%-10s add %d rows in one transaction: bare INSERT %8.1f ms, AddNew/Update %8.1f ms, ratio %.2f (goal <= 2)\n",
                qPrintable(engine), kAdd, bareAdd, setAdd, setAdd / bareAdd);
    return set / bare <= 1.5 && setAdd / bareAdd <= 2;
}

} // namespace

int run(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // Set before the first connection, so that ODBC looks for its data sources in the temporary
    // directory.
    qputenv("ODBCINI", QFile::encodeName(dir.filePath(QStringLiteral("odbc.ini"))));
    DataSource::useQuietDriverConfig(dir.path());
    try {
        bool withinGoals = runOn(QStringLiteral("SQLite"),
              DataSource::connectString(DataSource::sqliteOptions(dir.filePath(QStringLiteral("bench.sqlite")))));
        PostgresBench::Run(QStringLiteral("bench"), [&](const QString& connect) {
            // runOn stands first in the expression so that PostgreSQL is measured even after
            // SQLite has missed a goal.
            withinGoals = runOn(QStringLiteral("PostgreSQL"), connect) && withinGoals;
        });
        return BenchRun::Exit(withinGoals);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "benchmark failed: %s\n", e.what());
        // An exception ends with 2, apart from the result that BenchRun::Exit makes of the goals.
        return 2;
    }
}

} // namespace bench_recordset
