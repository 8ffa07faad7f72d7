#include "TestDatabase.h"

#include "DBException.h"
#include "DataSource.h"
#include "Demo.h"
#include "Database.h"
#include "Schema.h"
#include "Settings.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <functional>

namespace {

QTemporaryDir& temp()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/personnel-test-XXXXXX"));
    return dir;
}

int nextNumber()
{
    static int n = 0;
    return ++n;
}

// PostgreSQL databases this process made: each test's own, and the templates they are
// copied from. A cluster keeps them until they are dropped, and a whole run of them fills
// gigabytes and takes minutes to remove.
QStringList& madeDatabases()
{
    static QStringList names;
    return names;
}

QStringList& madeTemplates()
{
    static QStringList names;
    return names;
}

QString pgHost()
{
    const QString h = qEnvironmentVariable("PERSONNEL_PG_HOST");
    return h.isEmpty() ? QStringLiteral("127.0.0.1") : h;
}

int pgPort()
{
    return qEnvironmentVariableIntValue("PERSONNEL_PG_PORT");
}

QString pgConnect(const QString& database)
{
    return DataSource::connectString(DataSource::postgresOptions(pgHost(), pgPort(), database),
                                     Settings::databaseUser(), Settings::databasePassword());
}

// The connection to the cluster's own database that makes and drops the test databases: one
// for the whole run, as opening a connection costs the server more than the statement. Never
// destroyed: the end of the run closes it, and a process ending early leaves it to the server.
CDatabase& adminConnection()
{
    static CDatabase* const admin = new CDatabase;
    return *admin;
}

CDatabase& pgAdmin()
{
    CDatabase& admin = adminConnection();
    if (!admin.IsOpen())
        admin.OpenEx(pgConnect(QStringLiteral("postgres")));
    return admin;
}

QString newPgDatabase(const QString& templateName)
{
    if (pgPort() == 0)
        qFatal("PERSONNEL_PG_PORT is not set: start the test cluster with scripts/pg-up");
    const QString name = QStringLiteral("t_%1_%2").arg(QCoreApplication::applicationPid()).arg(nextNumber());
    // A file copy is twice as fast as the default block-by-block copy for databases this small.
    pgAdmin().ExecuteSQL(
        QStringLiteral("CREATE DATABASE %1 TEMPLATE %2 STRATEGY FILE_COPY").arg(name, templateName));
    madeDatabases().append(name);
    return pgConnect(name);
}

// A database made once per run, from which each test's database is copied.
QString pgTemplate(const QString& prefix, const std::function<void(CDatabase&)>& fill,
                   const QString& from = QStringLiteral("template0"))
{
    const QString name = QStringLiteral("%1_%2").arg(prefix).arg(QCoreApplication::applicationPid());
    pgAdmin().ExecuteSQL(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(name, from));
    madeTemplates().append(name);
    CDatabase db;
    db.OpenEx(pgConnect(name));
    fill(db);
    return name;
}

// Drops the named databases, ending any connection a test left open on them.
void dropPg(QStringList& names)
{
    if (names.isEmpty())
        return;
    CDatabase* admin = nullptr;
    try {
        admin = &pgAdmin();
    } catch (const CDBException& e) {
        qWarning("Could not drop the test databases: %s", qPrintable(e.m_strError));
        return;
    }
    while (!names.isEmpty()) {
        const QString name = names.takeLast();
        try {
            admin->ExecuteSQL(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
        } catch (const CDBException& e) {
            qWarning("Could not drop the test database %s: %s", qPrintable(name), qPrintable(e.m_strError));
        }
    }
}

Schema::CreateOptions testOptions()
{
    Schema::CreateOptions options;
    options.adminPassword = QStringLiteral("ADMIN");
    options.organisationName = QStringLiteral("Test Organisation Ltd");
    return options;
}

} // namespace

void TestDb::setUpEnvironment()
{
    const QString dir = temp().path();
    qputenv("ODBCINI", QFile::encodeName(dir + QStringLiteral("/odbc.ini")));
    DataSource::useQuietDriverConfig(dir);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir + QStringLiteral("/config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir + QStringLiteral("/data")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(dir + QStringLiteral("/cache")));
    // The test cluster's password, made for its run (scripts/pg-up), in the private settings
    // the program and the tools the tests start read it from.
    if (const QString password = qEnvironmentVariable("PERSONNEL_PG_PASSWORD"); !password.isEmpty())
        Settings::setValue(QStringLiteral("Database/Password"), password);
}

QString TestDb::tempDir()
{
    return temp().path();
}

bool TestDb::isPostgres()
{
    return qEnvironmentVariable("PERSONNEL_TEST_ENGINE") == QLatin1String("postgres");
}

QString TestDb::freshEmpty()
{
    if (isPostgres()) {
        // Empty of tables, but ready for the program's SQL (citext, the functions).
        static const QString templateName =
            pgTemplate(QStringLiteral("etpl"), [](CDatabase& db) { Schema::prepareEngine(db); });
        return newPgDatabase(templateName);
    }
    const QString file = QStringLiteral("%1/empty%2.sqlite").arg(tempDir()).arg(nextNumber());
    return DataSource::connectString(DataSource::sqliteOptions(file));
}

namespace {

// The database with the program's schema and standard rows that the tests' databases are
// copied from: a PostgreSQL template, or a SQLite file.
QString schemaTemplate()
{
    if (TestDb::isPostgres()) {
        static const QString templateName =
            pgTemplate(QStringLiteral("tpl"), [](CDatabase& db) { Schema::create(db, testOptions()); });
        return templateName;
    }
    static const QString templateFile = [] {
        const QString file = TestDb::tempDir() + QStringLiteral("/template.sqlite");
        CDatabase db;
        db.OpenEx(DataSource::connectString(DataSource::sqliteOptions(file)));
        Schema::create(db, testOptions());
        return file;
    }();
    return templateFile;
}

QString copyOf(const QString& templateName)
{
    if (TestDb::isPostgres())
        return newPgDatabase(templateName);
    const QString file = QStringLiteral("%1/schema%2.sqlite").arg(TestDb::tempDir()).arg(nextNumber());
    QFile::copy(templateName, file);
    return DataSource::connectString(DataSource::sqliteOptions(file));
}

} // namespace

QString TestDb::freshWithSchema()
{
    return copyOf(schemaTemplate());
}

QString TestDb::freshWithDemo(int employees)
{
    // The company's dates follow the day it is made: a run that passes midnight makes it again.
    struct Made {
        QDate day;
        QString name;
    };
    static QHash<int, Made> made;
    Made& demo = made[employees];
    if (const QDate today = QDate::currentDate(); demo.day != today) {
        const auto fill = [employees](CDatabase& db) { Demo::fill(db, employees); };
        const QString prefix = QStringLiteral("demo%1_%2").arg(employees).arg(nextNumber());
        QString name;
        if (isPostgres()) {
            name = pgTemplate(prefix, fill, schemaTemplate());
        } else {
            name = QStringLiteral("%1/%2.sqlite").arg(tempDir(), prefix);
            QFile::copy(schemaTemplate(), name);
            CDatabase db;
            db.OpenEx(DataSource::connectString(DataSource::sqliteOptions(name)));
            fill(db);
        }
        // Only a company made whole is copied: a fill that threw is made again by the next test.
        demo = {today, name};
    }
    return copyOf(demo.name);
}

void TestDb::dropTestDatabases()
{
    if (isPostgres())
        dropPg(madeDatabases());
}

void TestDb::dropAllDatabases()
{
    if (!isPostgres())
        return;
    dropPg(madeDatabases());
    dropPg(madeTemplates());
    adminConnection().Close();
}

QStringList TestDb::databasesMade()
{
    return madeDatabases() + madeTemplates();
}

std::unique_ptr<CDatabase> TestDb::open(const QString& connect)
{
    auto db = std::make_unique<CDatabase>();
    db->OpenEx(connect);
    return db;
}

std::unique_ptr<CDatabase> TestDb::openEmpty()
{
    return open(freshEmpty());
}

std::unique_ptr<CDatabase> TestDb::openWithSchema()
{
    return open(freshWithSchema());
}
