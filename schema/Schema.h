#pragma once

#include <QString>
#include <QStringList>

class CDatabase;

// The program's tables, declared once in the system's SQL and created on either engine
// through the connection's rewriter, with the rows a new installation needs.
namespace Schema {

// The program's version; the [version] row must hold exactly this.
QString programVersion();

// The revision of the tables this program uses, which [SchemaRevision] holds once create or
// upgrade has made them; a database made before the table has revision 0.
int revision();

// The checksum of the tables' definition (the subsystems' scripts and the PostgreSQL
// functions, as statements) that revision() stands for, recorded beside it: whoever changes
// the definition gives it a new revision, and upgrade what brings the last one up to it.
QByteArray revisionChecksum();

// The checksum of the definition this program carries, computed as revisionChecksum() was.
QByteArray definitionChecksum();

// The revision the database has: 0 when it has no [SchemaRevision] row. Throws CDBException.
int storedRevision(CDatabase& db);

struct CreateOptions
{
    QString adminPassword;    // as typed; stored only as a salted hash
    QString organisationName; // printed at the head of every report
};

// Creates every table, the standard codes, the system parameters, the [version] and
// [SchemaRevision] rows, the organisation's name and the ADMIN user in one empty database,
// all in one transaction:
// a failure leaves the database as it was. Refuses a database that already holds tables
// and an empty administrator password. Throws CDBException.
void create(CDatabase& db, const CreateOptions& options);

// Gives a database made by an older release of this version the tables it added since, as
// create makes them, and this revision; the database's version stays; a standard course's
// action missing from its action list is listed, not in use. The names of the tables made
// (none when it had them all). Refuses a database of a later revision. Throws CDBException.
QStringList upgrade(CDatabase& db);

// Notes in [HighestKeyGiven], for every table whose keys the program makes as the highest
// plus one, its highest key stored (rows written by another road than the key maker: the
// demonstration company, a database made before the table), so that no key a row held is
// given again once that row is deleted. Nothing for a database without the table. Inside the
// caller's transaction, if any. Throws CDBException.
void noteHighestKeys(CDatabase& db);

// Readies an empty database for the program's SQL: on PostgreSQL the citext extension and
// the Access-named functions; nothing on SQLite, whose functions come with the connection.
void prepareEngine(CDatabase& db);

// Whether the connection's database (its current schema on PostgreSQL) holds any table.
bool hasTables(CDatabase& db);

// The statements of a script in the system's SQL: each ends with a semicolon at the end
// of a line; lines starting with "--" are comments.
QStringList statementsOf(const QString& script);

// The statements of the PostgreSQL functions file, run as written: they are separated by
// a line holding only ";;", or the separator its leading comment names ("a line holding
// only `...`"). Stretches of nothing but comments are dropped.
QStringList functionStatementsOf(const QString& script);

} // namespace Schema
