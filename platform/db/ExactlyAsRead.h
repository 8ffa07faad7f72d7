#pragma once

#include <QString>
#include <QVariant>
#include <vector>

class CDatabase;

// The condition of a changed-since-read check on one column: the row is found only while the
// column holds the value as read, letter for letter. The schema's text columns compare
// without regard to case (NOCASE on SQLite, citext on PostgreSQL), so a plain "column = ?"
// still finds a row another user changed only in case, and the save writes over his change
// unseen. The plain comparison stays in front, so that the column's index still finds the
// row. In the system's SQL; the condition's parameters are appended to params.
QString ExactlyAsRead(const CDatabase& db, const QString& column, const QVariant& value,
                      std::vector<QVariant>& params);
