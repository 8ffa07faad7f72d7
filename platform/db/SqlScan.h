#pragma once

#include <QString>

// Light reading of the system's SQL where the recordset needs to know its shape: whether a
// text is a whole statement, which single table it reads, and where a filter and a sort
// go. Quoted texts, [names] and parentheses are skipped, so words inside them never count.
namespace SqlScan {

// The text begins with SELECT (or a procedure call) rather than naming a table.
bool isSelect(const QString& sql);

// The table after the statement's FROM when it reads exactly one table ("[v-dept]"), else
// an empty text (joins, several tables, sub-selects, grouping, unions).
QString singleTable(const QString& sql);

// The statement with " WHERE (filter)" (or " AND (filter)" after an existing WHERE) and
// " ORDER BY sort" (or ", sort" after an existing ORDER BY) placed where they belong.
QString withFilterAndSort(const QString& sql, const QString& filter, const QString& sort);

} // namespace SqlScan
