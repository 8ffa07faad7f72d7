/*
 * Sends one Access SQL statement through the database's rewriter and an ODBC statement, then
 * flattens the result into a single string that a test can compare with a literal.
 */
#include "DialectTestSupport.h"

#include "Database.h"
#include "OdbcStatement.h"

#include <QStringList>

QString DialectTestSupport::rowsOf(CDatabase& db, const QString& accessSql)
{
    OdbcStatement st(db);
    st.execDirect(db.rewrite(accessSql));
    const int columns = st.numResultCols();
    QStringList rows;
    while (st.fetch()) {
        QStringList values;
        // ODBC numbers result columns from 1.
        for (int c = 1; c <= columns; ++c) {
            const QString v = st.getText(static_cast<SQLUSMALLINT>(c));
            values << (v.isNull() ? QStringLiteral("<null>") : v);
        }
        rows << values.join(QLatin1Char('|'));
    }
    return rows.join(QLatin1Char(','));
}
