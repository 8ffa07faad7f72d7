#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class CDatabase;

// Fresh databases for tests: a new SQLite file in a private temporary folder, or, when
// PERSONNEL_TEST_ENGINE=postgres, a new database on the throwaway cluster of scripts/pg-up.
// Nothing outside the temporary folder and that cluster is touched.
namespace TestDb {

// Points ODBCINI at a file in the test's temporary folder and the program's settings at
// that folder; called once by the test main.
void setUpEnvironment();
QString tempDir();

bool isPostgres();

// Connect string of a new empty database (no tables).
QString freshEmpty();
// Connect string of a new database with the program's schema and standard rows (the
// database tool's "create", made once per run and copied).
QString freshWithSchema();
// That and the demonstration company of so many employees (Demo::fill), made once and copied:
// a fixture's company costs the test no more than the schema.
QString freshWithDemo(int employees);

// PostgreSQL only: drops the databases made for the tests run so far (the test main calls it
// after each test class), or those and the templates (at the end of the run). Connections
// still open on them are ended.
void dropTestDatabases();
void dropAllDatabases();
// Names of the PostgreSQL databases made and not yet dropped.
QStringList databasesMade();

// Opened connections on such databases.
std::unique_ptr<CDatabase> openEmpty();
std::unique_ptr<CDatabase> openWithSchema();
std::unique_ptr<CDatabase> open(const QString& connect);

} // namespace TestDb
