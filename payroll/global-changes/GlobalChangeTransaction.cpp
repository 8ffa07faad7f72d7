/*
 * Runs a caller's body as a transaction or as plain reads, turning a CDBException into false with
 * its text, and tests chosen employees against an access condition; that test throws, so inside
 * such a body its failure becomes the same false answer.
 */
#include "GlobalChangeTransaction.h"

#include "DBException.h"
#include "Database.h"
#include "OdbcStatement.h"
#include "UserAccess.h"

#include <QSet>
#include <QStringList>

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
        // The exception's text replaces whatever body had put in error.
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

bool ChosenWithinAccess(CDatabase& db, const QList<qint32>& empids, const QString& access, QString& error)
{
    // An empty list must return here, as it would leave IN () with nothing between the brackets.
    if (access.isEmpty() || empids.isEmpty())
        return true;
    QStringList ids;
    for (qint32 empid : empids)
        ids << QString::number(empid);
    // One statement reads each employee's standing, so that none is found both gone and
    // there; a condition that is unknown for him (a code not set) leaves him outside.
    OdbcStatement st(db);
    st.execDirect(db.rewrite(QStringLiteral("SELECT [empid], CASE WHEN (%1) THEN 1 ELSE 0 END FROM [Employee] WHERE "
                                            "[empid] IN (%2)")
                                 .arg(access, ids.join(QStringLiteral(", ")))));
    // A deleted employee gives no row, so he never enters this set and passes.
    QSet<qint32> outside;
    while (st.fetch()) {
        if (st.getText(2).toInt() != 1)
            outside.insert(st.getText(1).toInt());
    }
    // Goes by the chosen order, not the rows': with 7, 3 chosen and both outside, the message
    // names 7.
    for (qint32 empid : empids) {
        if (outside.contains(empid)) {
            error = RestrictedEmployeeMessage(empid);
            return false;
        }
    }
    return true;
}
