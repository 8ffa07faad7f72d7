#pragma once

#include <QString>
#include <QStringList>

// Where the program's data sources live and how they are written: the ODBC options that
// make each engine behave as the program needs, and user DSNs, read and written through
// unixODBC's own installer functions, so that they are where its driver manager looks
// ($ODBCINI, else .odbc.ini in the account's home directory, whatever $HOME says).
namespace DataSource {

// The SQLite extension with the Access functions: $PERSONNEL_SQLITE_EXT, else beside the
// executable (the build), else in the installation's lib/personnel folder.
QString sqliteExtensionPath();

// key=value options of a SQLite data source on the given file. The extension is not among
// them: every connection supplies the one that belongs to the running program.
QStringList sqliteOptions(const QString& file);
// key=value options of a PostgreSQL data source.
QStringList postgresOptions(const QString& host, int port, const QString& database);
// The options of those that make psqlODBC behave as the program needs; every PostgreSQL
// connection is given them, whatever its data source stores.
QStringList postgresDriverOptions();
// The statement every PostgreSQL connection runs when it opens: the statement and lock
// time-outs that stop a row another user holds from hanging the program. Run by the
// connection itself, so that they hold whatever its data source says; a shorter time-out
// the server or the connect string sets is kept.
QString postgresSessionSettings();

// A DSN-less connect string from options; user and password are added when given (the
// password in braces, as ODBC quotes a value that may hold ";").
QString connectString(const QStringList& options, const QString& user = QString(),
                      const QString& password = QString());

// Whether a connect string ("DSN=..." or "Driver=...") reaches the SQLite driver.
bool isSqlite(const QString& connect);
// The connect string as the driver is given it. On SQLite: the program's extension
// (LoadExt, in place of whatever the data source stores) and no user or password, which
// SQLite has no use for and whose driver would read a ";" in the password as the start of
// options of its own. On PostgreSQL: the program's driver options, in place of those of an
// older data source.
QString forDriver(const QString& connect);
// A driver's connect string for a connection whose caller sets its own savepoints: on
// PostgreSQL, psqlODBC sets none of its own around each statement (level of rollback on
// errors 0); any other engine's as it stands.
QString withoutStatementRollback(const QString& connect);
// The database server a connect string reaches, as a message names it ("host (port n)").
QString serverOf(const QString& connect);
// The value of one attribute of a connect string, empty when absent.
QString attribute(const QString& connect, const QString& key);

// The user data-source file the driver manager reads (for messages).
QString userIniPath();
bool userDsnExists(const QString& name);
// Adds a user DSN. Refuses (false, with the reason) when the name exists, unless rewrite is
// asked for: then the options given are written over the existing ones, and the data
// source's other entries are kept.
bool writeUserDsn(const QString& name, const QStringList& options, QString* error, bool rewrite = false);

// Makes the file (empty) and its folder when absent, private to the user: the folder 0700
// when made here, the file 0600 whatever the umask. A database holds personal data; SQLite
// gives its journal files the database's permissions.
bool makePrivateFile(const QString& path, QString* error);

// Points this process at a copy of the system's driver registrations in dir with psqlODBC's
// communication log off, when they turn it on (Debian does): psqlODBC then writes a log
// file in /tmp for each process, whatever the connection says. Must come before the first
// ODBC call. quietDriverLog does so once, in the user's cache folder; the ODBC environment
// and the installer functions call it first.
// A copy that cannot be written whole is not used (the drivers would be lost): the reason
// is kept, and a connection on a driver that would then log is refused with it.
void useQuietDriverConfig(const QString& dir);
void quietDriverLog();
// The file and the reason the copy could not be written; empty when it was, or none was needed.
QString driverLogFailure();

} // namespace DataSource
