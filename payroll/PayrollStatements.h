#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class CDatabase;
class OdbcStatement;

// The statements of a payroll run on its own connection, each prepared once and run as
// often as the file needs, with every value bound as a parameter.
class CPayrollStatements
{
public:
    explicit CPayrollStatements(CDatabase& db);
    ~CPayrollStatements();

    // Runs a statement that returns no rows; the rows it touched.
    long Exec(const QString& sql, const std::vector<QVariant>& values);
    // Runs a query and hands each row over as texts (NULL a null text).
    void Query(const QString& sql, const std::vector<QVariant>& values, int columns,
               const std::function<void(const QStringList&)>& row);
    // The first column of the first row; empty when there is none.
    QString Value(const QString& sql, const std::vector<QVariant>& values);

private:
    OdbcStatement& Prepared(const QString& sql);

    CDatabase& m_db;
    std::map<QString, std::unique_ptr<OdbcStatement>> m_cache;
};
