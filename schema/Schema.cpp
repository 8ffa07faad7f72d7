#include "Schema.h"

#include "Database.h"

QString Schema::programVersion()
{
    return QStringLiteral("5.1");
}

void Schema::create(CDatabase& db, const CreateOptions& options)
{
    Q_UNUSED(options);
    db.ExecuteSQL(QStringLiteral("CREATE TABLE [version] ([version] VARCHAR(10))"));
    db.ExecuteSQL(QStringLiteral("INSERT INTO [version] ([version]) VALUES ('5.1')"));
    db.refreshIdentifiers();
}
