// Filling the typed list control of a list view with 10,000 rows of a department-like
// table read through a recordset, against reading the same rows with the recordset alone.
// Each figure is the best of several alternated runs; the ratio is to the plain read.

#include "DataSource.h"
#include "Database.h"
#include "Recordset.h"
#include "Schema.h"
#include "TypedListCtrl.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

constexpr int kRows = 10000;

class DeptSet : public CRecordset
{
public:
    using CRecordset::CRecordset;
    QString m_DeptCode;
    QString m_DeptDesc;
    bool m_InUse = false;
    QString GetDefaultSQL() override { return QStringLiteral("[Dept]"); }
    void DoFieldExchange(CFieldExchange* pFX) override
    {
        RFX_Text(pFX, "[DeptCode]", m_DeptCode);
        RFX_Text(pFX, "[DeptDesc]", m_DeptDesc);
        RFX_Bool(pFX, "[InUse]", m_InUse);
    }
};

const QString kQuery = QStringLiteral("[Dept] ORDER BY [DeptCode]");

long long readOnly(CDatabase& db)
{
    DeptSet set(&db);
    set.Open(CRecordset::snapshot, kQuery, CRecordset::readOnly);
    long long chars = 0;
    for (; !set.IsEOF(); set.MoveNext())
        chars += set.m_DeptCode.size() + set.m_DeptDesc.size() + (set.m_InUse ? 1 : 0);
    return chars;
}

// As a list view fills its list: one row per record, its cells set by column; batched, the
// rows are set inside one fill of the list, as the list views and pages fill.
long long fillList(CDatabase& db, CTypedListCtrl& list, bool batched)
{
    list.DeleteAllRows();
    CTypedListCtrl::FillScope fill(batched ? &list : nullptr);
    DeptSet set(&db);
    set.Open(CRecordset::snapshot, kQuery, CRecordset::readOnly);
    int row = 0;
    for (; !set.IsEOF(); set.MoveNext(), ++row) {
        list.SetTextCell(row, 0, set.m_DeptCode);
        list.SetTextCell(row, 1, set.m_DeptDesc);
        list.SetNumericCell(row, 2, set.m_InUse ? 1 : 0, CTypedListCtrl::kBool, QStringLiteral("Yes"),
                            QStringLiteral("No"));
    }
    long long chars = 0;
    for (int i = 0; i < list.GetRowCount(); ++i)
        chars += list.GetCellText(i, 0).size() + list.GetCellText(i, 1).size() +
                 (list.GetCellText(i, 2) == QLatin1String("Yes") ? 1 : 0);
    fill.End();
    return chars;
}

double timed(const std::function<void()>& work)
{
    QElapsedTimer t;
    t.start();
    work();
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    qputenv("ODBCINI", QFile::encodeName(dir.filePath(QStringLiteral("odbc.ini"))));
    DataSource::useQuietDriverConfig(dir.path());
    try {
        CDatabase db;
        db.OpenEx(DataSource::connectString(
            DataSource::sqliteOptions(dir.filePath(QStringLiteral("bench.sqlite")))));
        Schema::prepareEngine(db);
        db.ExecuteSQL(
            QStringLiteral("CREATE TABLE [Dept] ([DeptCode] TEXT(50) NOT NULL, [DeptDesc] TEXT(50), "
                           "[InUse] YESNO DEFAULT TRUE, PRIMARY KEY ([DeptCode]))"));
        db.refreshIdentifiers();
        db.BeginTrans();
        for (int i = 0; i < kRows; ++i)
            db.ExecuteSQL(
                QStringLiteral("INSERT INTO [Dept] VALUES ('D%1', 'Department number %1 of the company', %2)")
                    .arg(i, 5, 10, QLatin1Char('0'))
                    .arg(i % 7 == 0 ? QStringLiteral("FALSE") : QStringLiteral("TRUE")));
        db.CommitTrans();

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
        for (int i = 0; i < 5; ++i) {
            read = std::min(read, timed([&] { a = readOnly(db); }));
            // Each fill ends when the list has laid out and painted once.
            rowByRow = std::min(rowByRow, timed([&] {
                                    b = fillList(db, list, false);
                                    QApplication::processEvents();
                                }));
            batched = std::min(batched, timed([&] {
                                   c = fillList(db, list, true);
                                   QApplication::processEvents();
                               }));
        }
        if (a != b || a != c)
            std::printf("  MISMATCH: the list does not show what was read\n");
        std::printf("SQLite     list of 10,000 rows x 3 columns: recordset read %8.1f ms, filled row by row "
                    "%8.1f ms (ratio %.2f), filled in one fill %8.1f ms (ratio %.2f; goal: well under 1 s)\n",
                    read, rowByRow, rowByRow / read, batched, batched / read);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "benchmark failed: %s\n", e.what());
        return 1;
    }
    return 0;
}
