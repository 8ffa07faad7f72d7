// Storing a 5 MB document in its row and reading it back, as the document windows do it
// (the compound file written around the bytes, the column updated in a transaction, then
// read and taken apart again), against writing and reading the same bytes in the column
// bare, on SQLite and, while scripts/pg-up runs, on PostgreSQL. Each figure is the best of
// several runs, alternated.

#include "BenchCompany.h"
#include "DocumentRow.h"
#include "OdbcStatement.h"
#include "OleContainer.h"
#include "PostgresBench.h"

#include <QRandomGenerator>
#include <functional>

namespace bench_documents {
namespace {

const int kSize = BenchRun::Size(5 * 1024 * 1024, 64 * 1024);

double timed(const std::function<void()>& work)
{
    QElapsedTimer t;
    t.start();
    work();
    return t.nsecsElapsed() / 1e6;
}

void bareWrite(CDatabase& db, const QByteArray& bytes)
{
    db.BeginTrans();
    OdbcStatement st(db);
    st.prepare(db.rewrite(QStringLiteral("UPDATE [StdDocs] SET [Document] = ? WHERE [Description] = ?")));
    st.bindParameters({bytes, QStringLiteral("Bare")});
    st.execute();
    db.CommitTrans();
}

QByteArray bareRead(CDatabase& db)
{
    OdbcStatement st(db);
    st.prepare(db.rewrite(QStringLiteral("SELECT [Document] FROM [StdDocs] WHERE [Description] = ?")));
    st.bindParameters({QStringLiteral("Bare")});
    st.execute();
    return st.fetch() ? st.getBinary(1) : QByteArray();
}

// The bare column against the stored document on one database whose schema is made.
bool measure(const QString& engine, CDatabase& db)
{
    db.ExecuteSQL(QStringLiteral("INSERT INTO [StdDocs] ([Description], [InUse]) VALUES ('Bare', FALSE)"));
    db.ExecuteSQL(QStringLiteral("INSERT INTO [StdDocs] ([Description], [InUse]) VALUES ('Stored', FALSE)"));
    QByteArray bytes(kSize, Qt::Uninitialized);
    QRandomGenerator random(38);
    random.fillRange(reinterpret_cast<quint32*>(bytes.data()), kSize / 4);
    const CDocumentRow row(QStringLiteral("[StdDocs]"), QStringLiteral("[Document]"),
                           {{QStringLiteral("[Description]"), QStringLiteral("Stored")}});
    double bare = 1e300;
    double stored = 1e300;
    bool same = true;
    for (int i = 0; i < BenchRun::Runs(5); ++i) {
        bare = std::min(bare, timed([&] {
                            bareWrite(db, bytes);
                            same = bareRead(db) == bytes && same;
                        }));
        stored = std::min(stored, timed([&] {
                              COleContainer container;
                              COleItem item;
                              item.name = QStringLiteral("report.odt");
                              item.data = bytes;
                              container.items << item;
                              same = row.Write(db, container.Write(), std::nullopt) && same;
                              COleContainer back;
                              same = back.Read(row.ReadDocument(db).value_or(QByteArray())) &&
                                     back.items.size() == 1 && back.items.front().data == bytes && same;
                          }));
    }
    BenchRun::RequireSame(same, "a document did not read back as stored");
    std::printf("%-10s store and read back a %.1f MB document: bare column %8.1f ms, stored document %8.1f ms, "
                "ratio %.2f (goal <= 1.5)\n",
                qPrintable(engine), kSize / (1024.0 * 1024.0), bare, stored, stored / bare);
    return stored / bare <= 1.5;
}

} // namespace

int run(int argc, char** argv)
{
    QTemporaryDir dir;
    ProgramBench::UsePrivateFolder(dir);
    QApplication app(argc, argv);
    ProgramBench::PrepareProgram(dir);
    bool withinGoals = true;
    try {
        {
            CDatabase db;
            ProgramBench::SchemaDatabase(dir, db);
            withinGoals = measure(QStringLiteral("SQLite"), db);
        }
        PostgresBench::Run(QStringLiteral("bench_documents"), [&](const QString& connect) {
            CDatabase db;
            db.OpenEx(connect);
            Schema::CreateOptions options;
            options.adminPassword = QStringLiteral("ADMIN");
            Schema::create(db, options);
            withinGoals = measure(QStringLiteral("PostgreSQL"), db) && withinGoals;
        });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "benchmark failed: %s\n", e.what());
        return 2;
    }
    return BenchRun::Exit(withinGoals);
}

} // namespace bench_documents
