#pragma once

#include <QString>

class CDatabase;

// Shared by the tests of the SQL dialect.
namespace DialectTestSupport {

// The rows of a statement of the system's SQL: columns joined by |, rows by commas, NULL
// as <null>.
QString rowsOf(CDatabase& db, const QString& accessSql);

} // namespace DialectTestSupport
