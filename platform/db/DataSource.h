#pragma once

#include <QString>
#include <QStringList>

// Where the program's data sources live and how they are written: the ODBC options that
// make each engine behave as the program needs, and user DSNs in the user's odbc.ini
// ($ODBCINI when set, else ~/.odbc.ini).
namespace DataSource {

// The SQLite extension with the Access functions: beside the executable, or
// $PERSONNEL_SQLITE_EXT.
QString sqliteExtensionPath();

// key=value options of a SQLite data source on the given file.
QStringList sqliteOptions(const QString& file);
// key=value options of a PostgreSQL data source.
QStringList postgresOptions(const QString& host, int port, const QString& database);

// A DSN-less connect string from options; user and password are added when given.
QString connectString(const QStringList& options, const QString& user = QString(),
                      const QString& password = QString());

QString userIniPath();
bool userDsnExists(const QString& name);
// Adds a user DSN. Refuses (false, with the reason) when the name exists: an existing
// data source is never overwritten.
bool writeUserDsn(const QString& name, const QStringList& options, QString* error);

// Points this process at a copy of the system's driver registrations in dir with psqlODBC's
// communication log off (Debian turns it on, leaving a log file per connection in /tmp).
// For tests and benchmarks, which connect many times.
void useQuietDriverConfig(const QString& dir);

} // namespace DataSource
