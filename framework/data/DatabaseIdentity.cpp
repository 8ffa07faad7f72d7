#include "DatabaseIdentity.h"

#include "DBException.h"
#include "DataSource.h"
#include "Database.h"
#include "OdbcStatement.h"

#include <QUuid>

namespace {

// One row, key 1: two programs giving an older database its id at the same moment cannot
// both succeed, and the one refused reads the other's.
QString readId(CDatabase& db)
{
    OdbcStatement st(db);
    st.prepare(db.rewrite(QStringLiteral("SELECT [Identity] FROM [DatabaseIdentity] WHERE [Slot] = 1")));
    st.execute();
    return st.fetch() ? st.getText(1).trimmed() : QString();
}

void runIgnoringRefusal(CDatabase& db, const QString& sql, const std::vector<QVariant>& params = {})
{
    try {
        OdbcStatement st(db);
        st.prepare(db.rewrite(sql));
        st.bindParameters(params);
        st.execute();
    } catch (const CDBException&) {
        // Made or written meanwhile by another program; the read that follows tells.
    }
}

} // namespace

namespace DatabaseIdentity {

QString Of(CDatabase& db)
{
    try {
        if (QString id = readId(db); !id.isEmpty())
            return id;
    } catch (const CDBException&) {
        // A statement refused inside a transaction would spoil it: the table is made only
        // outside one.
        if (db.InTransaction())
            throw;
        runIgnoringRefusal(db, QStringLiteral("CREATE TABLE [DatabaseIdentity] ([Slot] LONG NOT NULL, "
                                              "[Identity] TEXT(50) NOT NULL, PRIMARY KEY ([Slot]))"));
    }
    if (db.InTransaction())
        throw CDBException(QStringLiteral("The database has no identity yet."));
    runIgnoringRefusal(db, QStringLiteral("INSERT INTO [DatabaseIdentity] ([Slot], [Identity]) VALUES (1, ?)"),
                       {QUuid::createUuid().toString(QUuid::WithoutBraces)});
    const QString id = readId(db);
    if (id.isEmpty())
        throw CDBException(QStringLiteral("The database's identity could not be written."));
    return id;
}

QString Described(CDatabase& db)
{
    const QString connect = db.GetConnect();
    const QString dataSource = DataSource::attribute(connect, QStringLiteral("DSN"));
    const QString named = dataSource.isEmpty() ? QString() : QStringLiteral("data source \"%1\", ").arg(dataSource);
    if (db.engine() == SqlEngine::SQLite)
        return named + QStringLiteral("file %1").arg(db.GetDatabaseName());
    return named + QStringLiteral("database \"%1\" on %2").arg(db.GetDatabaseName(), DataSource::serverOf(connect));
}

} // namespace DatabaseIdentity
