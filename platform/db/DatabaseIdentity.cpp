#include "DatabaseIdentity.h"

#include "DBException.h"
#include "DataSource.h"
#include "Database.h"
#include "OdbcStatement.h"

#include <QFileInfo>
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
        // The id is no secret: whichever login the program uses reads it, when the table was
        // made by another (the database tool run by the database's owner).
        if (db.engine() == SqlEngine::PostgreSQL)
            runIgnoringRefusal(db, QStringLiteral("GRANT SELECT ON [DatabaseIdentity] TO PUBLIC"));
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

QString Place(CDatabase& db)
{
    if (db.engine() == SqlEngine::SQLite) {
        // One file reached by two names (a link, a relative path) is one database.
        const QFileInfo file(db.GetDatabaseName());
        const QString canonical = file.canonicalFilePath();
        return QStringLiteral("file %1").arg(canonical.isEmpty() ? file.absoluteFilePath() : canonical);
    }
    return QStringLiteral("database \"%1\" on %2").arg(db.GetDatabaseName(), DataSource::serverOf(db.GetConnect()));
}

QString Described(CDatabase& db)
{
    const QString dataSource = DataSource::attribute(db.GetConnect(), QStringLiteral("DSN"));
    return (dataSource.isEmpty() ? QString() : QStringLiteral("data source \"%1\", ").arg(dataSource)) + Place(db);
}

} // namespace DatabaseIdentity
