#pragma once

// The company of the global salary change's benchmarks: everyone in one of ten departments
// with a job since 2020 and an open pay row since 2023, the change they make (3.5% from
// 1 April 2025) and the pay history put back as it was before it.

#include "Database.h"
#include "OdbcStatement.h"
#include "PayChangeRun.h"
#include "UserAccess.h"

#include <QVariant>

#include <stdexcept>
#include <vector>

namespace PayCompany {

inline void Exec(CDatabase& db, const QString& sql, const std::vector<QVariant>& values = {})
{
    OdbcStatement st(db);
    st.prepare(db.rewrite(sql));
    st.bindParameters(values);
    st.execute();
}

// varied: every fiftieth has left, every tenth has an older closed pay row too, every
// twentieth a band.
inline void Fill(CDatabase& db, int employees, bool varied)
{
    db.BeginTrans();
    // The pay rows' period is a code of the period list.
    Exec(db, QStringLiteral("INSERT INTO [v-period] ([keyfield]) SELECT 'Annual' WHERE NOT EXISTS (SELECT [keyfield] "
                            "FROM [v-period] WHERE [keyfield] = 'Annual')"));
    if (varied)
        Exec(db, QStringLiteral("INSERT INTO [v-salaryband] ([SalaryBand], [lowersalarylimit], [uppersalarylimit]) "
                                "VALUES ('B1', 10000, 90000)"));
    OdbcStatement employee(db);
    employee.prepare(db.rewrite(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname], [Firstname], [DeptCode], "
                                               "[LocCode], [left], [SecLevel]) VALUES (?, ?, 'First', ?, 'L1', ?, 0)")));
    OdbcStatement job(db);
    job.prepare(db.rewrite(QStringLiteral("INSERT INTO [e-jobs] ([empid], [datefrom], [position], [SalaryBand]) VALUES "
                                          "(?, '2020-01-01 00:00:00', ?, ?)")));
    OdbcStatement pay(db);
    pay.prepare(db.rewrite(QStringLiteral("INSERT INTO [e-payhist] ([empid], [datefrom], [dateto], [pay], [period]) "
                                          "VALUES (?, ?, ?, ?, 'Annual')")));
    for (int id = 1; id <= employees; ++id) {
        employee.bindParameters({id, QStringLiteral("Surname%1").arg(id), QStringLiteral("D%1").arg(id % 10),
                                 varied && id % 50 == 0});
        employee.execute();
        job.bindParameters({id, QStringLiteral("Post%1").arg(id % 30),
                            varied && id % 20 == 0 ? QVariant(QStringLiteral("B1")) : QVariant()});
        job.execute();
        if (varied && id % 10 == 0) {
            pay.bindParameters({id, QStringLiteral("2021-01-01 00:00:00"), QStringLiteral("2022-12-31 00:00:00"),
                                18000.0});
            pay.execute();
        }
        pay.bindParameters({id, QStringLiteral("2023-01-01 00:00:00"), QVariant(), 20000.0 + id % 100});
        pay.execute();
    }
    if (!db.CommitTrans())
        throw std::runtime_error("the company could not be made");
}

// Puts the pay history back as it was before a change.
inline void Restore(CDatabase& db)
{
    Exec(db, QStringLiteral("DELETE FROM [e-payhist] WHERE [datefrom] = #2025-04-01#"));
    Exec(db, QStringLiteral("UPDATE [e-payhist] SET [dateto] = NULL WHERE [datefrom] = #2023-01-01#"));
}

inline PayChangeCriteria Criteria()
{
    PayChangeCriteria c;
    c.kind = PayChangeCriteria::Percentage;
    c.percentage = 3.5;
    c.effective = QStringLiteral("2025-04-01 00:00:00");
    c.today = c.effective;
    c.accessFilter = UserAccessFilter();
    return c;
}

} // namespace PayCompany
