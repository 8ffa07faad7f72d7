// Filling the typed list control of a list view with 10,000 rows of a department-like
// table read through a recordset, against reading the same rows with the recordset alone.
// Each figure is the best of several alternated runs; the ratio is to the plain read.

#include "DeptBench.h"
#include "Recordset.h"

#include <QApplication>
#include <cstdio>

namespace bench_listfill {
namespace {

using DeptSet = DeptBench::Set<CRecordset>;

long long readOnly(CDatabase& db)
{
    DeptSet set(&db);
    set.Open(CRecordset::snapshot, QString(), CRecordset::readOnly);
    long long chars = 0;
    for (; !set.IsEOF(); set.MoveNext())
        chars += set.Chars();
    return chars;
}

// As a list view fills its list: one row per record, its cells set by column; batched, the
// rows are set inside one fill of the list, as the list views and pages fill.
long long fillList(CDatabase& db, CTypedListCtrl& list, bool batched)
{
    list.DeleteAllRows();
    CTypedListCtrl::FillScope fill(batched ? &list : nullptr);
    DeptSet set(&db);
    set.Open(CRecordset::snapshot, QString(), CRecordset::readOnly);
    int row = 0;
    for (; !set.IsEOF(); set.MoveNext(), ++row)
        DeptBench::WriteRow(list, row, set, true);
    long long chars = 0;
    for (int i = 0; i < list.GetRowCount(); ++i)
        chars += list.GetCellText(i, 0).size() + list.GetCellText(i, 1).size() +
                 (list.GetCellText(i, 2) == QLatin1String("Yes") ? 1 : 0);
    fill.End();
    return chars;
}

} // namespace

int run(int argc, char** argv)
{
    DeptBench::DrawOffScreen();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    try {
        CDatabase db;
        db.OpenEx(DeptBench::ConnectString(dir));
        DeptBench::CreateTable(db);

        CTypedListCtrl list;
        list.resize(600, 400);
        list.SetColumns(QStringLiteral("Department     ,Description      ,In Use,"));
        list.show();
        QApplication::processEvents();

        long long a = 0;
        long long b = 0;
        long long c = 0;
        double read = 1e300;
        double rowByRow = 1e300;
        double batched = 1e300;
        for (int i = 0; i < BenchRun::Runs(5); ++i) {
            DeptBench::TimeBest(read, [&] { a = readOnly(db); });
            // Each fill ends when the list has laid out and painted once.
            DeptBench::TimeBest(rowByRow, [&] {
                b = fillList(db, list, false);
                QApplication::processEvents();
            });
            DeptBench::TimeBest(batched, [&] {
                c = fillList(db, list, true);
                QApplication::processEvents();
            });
        }
        BenchRun::RequireSame(a == b && a == c && a > 0, "the list does not show what was read");
        std::printf("SQLite     list of %d rows x 3 columns: recordset read %8.1f ms, filled row by row "
                    "%8.1f ms (ratio %.2f), filled in one fill %8.1f ms (ratio %.2f; goal: well under 1 s)\n",
                    DeptBench::kRows, read, rowByRow, rowByRow / read, batched, batched / read);
        return BenchRun::Exit(batched < 1000);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "benchmark failed: %s\n", e.what());
        return 2;
    }
}

} // namespace bench_listfill
