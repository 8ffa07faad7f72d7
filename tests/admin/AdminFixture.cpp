/*
 * Runs a query on the fixture's shared connection and flattens each fetched row into one string.
 */
#include "AdminFixture.h"

#include "OdbcStatement.h"

QStringList AdminFixture::rows(const QString& select)
{
    OdbcStatement st(*db());
    st.execDirect(db()->rewrite(select));
    QStringList list;
    const int columns = st.numResultCols();
    while (st.fetch()) {
        QStringList cells;
        // ODBC numbers result columns from 1.
        for (int c = 1; c <= columns; ++c)
            cells << st.getText(SQLUSMALLINT(c));
        list << cells.join(QLatin1Char('|'));
    }
    return list;
}
