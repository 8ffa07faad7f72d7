#pragma once

#include "BaseSet.h"
#include "Database.h"
#include "KybApp.h"
#include "MessageBox.h"
#include "MessageBoxRecorder.h"
#include "TestApp.h"
#include "TotalSets.h"

#include <QList>
#include <memory>

// A fresh database with the application whose shared connection the sets and deletes use,
// and the message boxes recorded instead of shown.
struct EmployeeFixture : MessageBoxRecorder
{
    std::unique_ptr<CKybApp> app = TestApp::withSchema();

    EmployeeFixture() : MessageBoxRecorder(IDYES) {}
    // On a database made already (another user's view of it).
    explicit EmployeeFixture(const QString& connect) : MessageBoxRecorder(IDYES), app(TestApp::on(connect)) {}
    EmployeeFixture(const EmployeeFixture&) = delete;
    EmployeeFixture& operator=(const EmployeeFixture&) = delete;

    CDatabase* db() { return app->GetDatabase(false); }
    void exec(const QString& sql) { db()->ExecuteSQL(sql); }

    // The whole-number column of every row of a select ("[e-jobs]", "[empid]"), in order.
    QList<long> ids(const QString& table, const QString& column)
    {
        CLongTotalSet set;
        QList<long> values;
        if (!OpenSet(QStringLiteral("SELECT %1 AS [Total] FROM %2 ORDER BY %1").arg(column, table), &set,
                     CRecordset::forwardOnly, CRecordset::readOnly))
            return {-1};
        for (; !set.IsEOF(); set.MoveNext())
            values << set.m_Total;
        return values;
    }
};
