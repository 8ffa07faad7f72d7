#include "GlobalChangeTransaction.h"

#include "DBException.h"
#include "Database.h"

bool RunGlobalChange(CDatabase& db, bool writes, QString& error, const std::function<bool()>& body)
{
    error.clear();
    if (writes && !db.BeginTrans()) {
        error = QStringLiteral("The transaction could not be started.");
        return false;
    }
    try {
        if (!body()) {
            if (writes)
                db.Rollback();
            return false;
        }
    } catch (const CDBException& e) {
        error = e.m_strError;
        if (writes)
            db.Rollback();
        return false;
    }
    if (writes && !db.CommitTrans()) {
        error = QStringLiteral("The database did not commit the changes.");
        return false;
    }
    return true;
}
