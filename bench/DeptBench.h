#pragma once

// What the list benchmarks share: a department-like table of 10,000 rows in a SQLite file of
// a temporary folder, the set that reads it, the row a list shows of it, and best-of timing.

#include "BenchRun.h"
#include "DataSource.h"
#include "Database.h"
#include "FieldExchange.h"
#include "Schema.h"
#include "TypedListCtrl.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>

namespace DeptBench {

inline const int kRows = BenchRun::Size(10000, 200);

// Called before the application object is made: the benchmarks draw off screen.
inline void DrawOffScreen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The driver configuration goes into dir as well, so that nothing outside it is touched.
inline QString ConnectString(const QTemporaryDir& dir)
{
    qputenv("ODBCINI", QFile::encodeName(dir.filePath(QStringLiteral("odbc.ini"))));
    DataSource::useQuietDriverConfig(dir.path());
    return DataSource::connectString(DataSource::sqliteOptions(dir.filePath(QStringLiteral("bench.sqlite"))));
}

// The table and its rows in one transaction, on a database made ready for the program's
// SQL; every seventh department is out of use.
inline void CreateTable(CDatabase& db)
{
    Schema::prepareEngine(db);
    db.ExecuteSQL(QStringLiteral("CREATE TABLE [v-dept] ([DeptCode] TEXT(50) NOT NULL, [DeptDesc] TEXT(50), "
                                 "[InUse] YESNO DEFAULT TRUE, PRIMARY KEY ([DeptCode]))"));
    db.refreshIdentifiers();
    db.BeginTrans();
    for (int i = 0; i < kRows; ++i)
        db.ExecuteSQL(
            QStringLiteral("INSERT INTO [v-dept] VALUES ('D%1', 'Department number %1 of the company', %2)")
                .arg(i, 5, 10, QLatin1Char('0'))
                .arg(i % 7 == 0 ? QStringLiteral("FALSE") : QStringLiteral("TRUE")));
    db.CommitTrans();
}

// The set over the table, on the plain recordset or on the framework's base set.
template <class Base> class Set : public Base
{
public:
    using Base::Base;
    QString m_DeptCode;
    QString m_DeptDesc;
    bool m_InUse = false;
    QString GetDefaultSQL() override { return QStringLiteral("[v-dept] ORDER BY [DeptCode]"); }
    void DoFieldExchange(CFieldExchange* pFX) override
    {
        RFX_Text(pFX, "[DeptCode]", m_DeptCode);
        RFX_Text(pFX, "[DeptDesc]", m_DeptDesc);
        RFX_Bool(pFX, "[InUse]", m_InUse);
    }
    // What a reader of the row sees, counted so that a run can be checked against another.
    long long Chars() const { return m_DeptCode.size() + m_DeptDesc.size() + (m_InUse ? 1 : 0); }
};

// The row as the lookup lists write it: the code only when the row is added.
template <class S> void WriteRow(CTypedListCtrl& list, int row, const S& set, bool adding)
{
    if (adding)
        list.SetTextCell(row, 0, set.m_DeptCode);
    list.SetTextCell(row, 1, set.m_DeptDesc);
    list.SetNumericCell(row, 2, set.m_InUse ? 1 : 0, CTypedListCtrl::kBool, QStringLiteral("Yes"),
                        QStringLiteral("No"));
}

// Keeps in best the shortest time work has taken, in milliseconds.
inline void TimeBest(double& best, const std::function<void()>& work)
{
    QElapsedTimer t;
    t.start();
    work();
    best = std::min(best, t.nsecsElapsed() / 1e6);
}

} // namespace DeptBench
