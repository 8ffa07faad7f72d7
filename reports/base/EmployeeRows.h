#pragma once

#include "BaseSet.h"

#include <QList>
#include <functional>
#include <memory>

// The rows of one table for every employee of a report, read by one statement sorted by
// employee first and handed over employee by employee as the report goes through its
// employees in the same order: a report reads each table once, not once an employee. Set is
// the table's recordset; Row what the report keeps of a row.
template <class Set, class Row> class CEmployeeRows
{
public:
    using EmpId = std::function<long(const Set&)>;
    using MakeRow = std::function<Row(const Set&)>;

    CEmployeeRows(EmpId empid, MakeRow make) : m_empid(std::move(empid)), m_make(std::move(make)) {}

    // The statement, as the set's table part ("[table] WHERE ... ORDER BY <employee>, ...").
    // A statement that cannot be read has been reported; every employee then has no rows.
    bool Open(const QString& sql)
    {
        m_open = OpenSet(sql, &m_set, CRecordset::forwardOnly, CRecordset::readOnly);
        return m_open;
    }
    bool IsOpen() const { return m_open; }

    // The employee's rows in the statement's order. Employees are asked for in increasing
    // order; the rows of those passed over are skipped.
    QList<Row> Take(long empid)
    {
        QList<Row> rows;
        for (; m_open && !m_set.IsEOF(); m_set.MoveNext()) {
            const long id = m_empid(m_set);
            if (id > empid)
                break;
            if (id == empid)
                rows.append(m_make(m_set));
        }
        return rows;
    }

private:
    EmpId m_empid;
    MakeRow m_make;
    Set m_set;
    bool m_open = false;
};

// The same, handed out by a function of the employee's id: opened on the statement now,
// alive as long as the function is.
template <class Set, class Row>
std::function<QList<Row>(long)> TakeEmployeeRows(const QString& sql, typename CEmployeeRows<Set, Row>::EmpId empid,
                                                 typename CEmployeeRows<Set, Row>::MakeRow make)
{
    auto rows = std::make_shared<CEmployeeRows<Set, Row>>(std::move(empid), std::move(make));
    rows->Open(sql);
    return [rows](long id) { return rows->Take(id); };
}
