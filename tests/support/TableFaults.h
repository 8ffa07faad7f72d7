#pragma once

#include "Database.h"
#include "OdbcStatement.h"

// Faults a test puts into a table of its database with triggers, on either engine: the
// database refuses to change a row, keeps a change without the value given, or refuses the
// commit of a transaction that changed a row.
namespace TableFaults {

inline void exec(CDatabase& db, const QString& sql)
{
    OdbcStatement(db).execDirect(sql);
}

inline bool postgres(CDatabase& db)
{
    return db.engine() == SqlEngine::PostgreSQL;
}

// Every change of the kind (UPDATE, DELETE) of the table is refused with the message.
inline void RefuseChanges(CDatabase& db, const QString& table, const QString& change, const QString& message)
{
    const QString name = QStringLiteral("refuse_") + change.toLower() + QLatin1Char('s');
    if (postgres(db)) {
        exec(db,
             QStringLiteral("CREATE FUNCTION %1() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                            "'%2'; END $$ LANGUAGE plpgsql")
                 .arg(name, message));
        exec(db, QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON \"%3\" FOR EACH ROW EXECUTE "
                                "FUNCTION %1()")
                     .arg(name, change, table));
    } else {
        exec(db,
             QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON [%3] BEGIN SELECT RAISE(ABORT, "
                            "'%4'); END")
                 .arg(name, change, table, message));
    }
}

// RefuseChanges' refusal of the kind taken away again: the table takes changes as before.
inline void AllowChanges(CDatabase& db, const QString& table, const QString& change)
{
    const QString name = QStringLiteral("refuse_") + change.toLower() + QLatin1Char('s');
    if (postgres(db)) {
        exec(db, QStringLiteral("DROP TRIGGER %1 ON \"%2\"").arg(name, table));
        exec(db, QStringLiteral("DROP FUNCTION %1()").arg(name));
    } else {
        exec(db, QStringLiteral("DROP TRIGGER %1").arg(name));
    }
}

// Every update of the table is refused with the message.
inline void RefuseUpdates(CDatabase& db, const QString& table, const QString& message)
{
    RefuseChanges(db, table, QStringLiteral("UPDATE"), message);
}

// An update of the column is kept with the column NULL, as a driver that lost the value
// would leave it; the statement reports success.
inline void DropOnUpdate(CDatabase& db, const QString& table, const QString& column, const QString& key)
{
    if (postgres(db)) {
        exec(db,
             QStringLiteral("CREATE FUNCTION drop_value() RETURNS trigger AS $$ BEGIN NEW.\"%1\" := NULL; "
                            "RETURN NEW; END $$ LANGUAGE plpgsql")
                 .arg(column));
        exec(db, QStringLiteral("CREATE TRIGGER drop_value BEFORE UPDATE ON \"%1\" FOR EACH ROW EXECUTE "
                                "FUNCTION drop_value()")
                     .arg(table));
    } else {
        exec(db,
             QStringLiteral("CREATE TRIGGER drop_value AFTER UPDATE OF [%2] ON [%1] BEGIN UPDATE [%1] SET "
                            "[%2] = NULL WHERE [%3] = NEW.[%3]; END")
                 .arg(table, column, key));
    }
}

// A transaction that changed (UPDATE or INSERT) the table is refused at its commit (a
// constraint checked at the end of the transaction), the statements themselves succeed.
inline void FailCommitAfter(CDatabase& db, const QString& table, const QString& change)
{
    if (postgres(db)) {
        exec(db, QStringLiteral("CREATE FUNCTION fail_commit() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                                "'refused at commit'; END $$ LANGUAGE plpgsql"));
        exec(db, QStringLiteral("CREATE CONSTRAINT TRIGGER fail_commit AFTER %2 ON \"%1\" DEFERRABLE "
                                "INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION fail_commit()")
                     .arg(table, change));
    } else {
        // A deferred foreign key that every change breaks: SQLite checks it at the commit.
        exec(db, QStringLiteral("PRAGMA foreign_keys = ON"));
        exec(db, QStringLiteral("CREATE TABLE fault_parent (id INTEGER PRIMARY KEY)"));
        exec(db, QStringLiteral("CREATE TABLE fault_child (parent INTEGER REFERENCES fault_parent (id) "
                                "DEFERRABLE INITIALLY DEFERRED)"));
        exec(db,
             QStringLiteral("CREATE TRIGGER fail_commit AFTER %2 ON [%1] BEGIN INSERT INTO fault_child "
                            "VALUES (1); END")
                 .arg(table, change));
    }
}

inline void FailCommitAfterUpdate(CDatabase& db, const QString& table)
{
    FailCommitAfter(db, table, QStringLiteral("UPDATE"));
}

} // namespace TableFaults
