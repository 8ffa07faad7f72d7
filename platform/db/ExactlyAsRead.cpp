/*
 * Pairs an indexed comparison with a case-exact one, in either engine's SQL.
 */
#include "ExactlyAsRead.h"

#include "Database.h"

QString ExactlyAsRead(const CDatabase& db, const QString& column, const QVariant& value,
                      std::vector<QVariant>& params)
{
    // Pushed twice because both forms hold two ? marks; a null value matches no row.
    params.push_back(value);
    params.push_back(value);
    if (db.engine() == SqlEngine::PostgreSQL)
        return QStringLiteral("(%1 = ? AND CAST(%1 AS TEXT) = ?)").arg(column);
    return QStringLiteral("(%1 = ? AND %1 = ? COLLATE BINARY)").arg(column);
}
