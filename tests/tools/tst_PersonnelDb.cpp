#include "DataSource.h"
#include "DBException.h"
#include "Database.h"
#include "FullDevice.h"
#include "OdbcStatement.h"
#include "PasswordHash.h"
#include "Query.h"
#include "Schema.h"
#include "Settings.h"
#include "TableGuards.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "TestWait.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <link.h>
#include <odbcinst.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using Query::count;

namespace {

struct Run
{
    int code = -1;
    QString out;
    QString err;
};

// Runs a program as a user would, with no terminal: standard input is empty.
Run runProgram(const QString& program, const QStringList& args,
               const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
               const QString& folder = QString(), const std::function<void()>& inChild = {})
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    if (inChild)
        process.setChildProcessModifier(inChild);
    process.start(program, args);
    process.closeWriteChannel();
    Run run;
    if (!process.waitForFinished(TestWait::kBoundMs) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.code = process.exitCode();
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// Runs a shell script (its arguments after it: $1 on) as root of a user and mount namespace of
// its own, where it may mount a small disk of the system's own kind for the tool to fill.
Run inMountNamespace(const QString& script, const QStringList& args, const QProcessEnvironment& environment)
{
    return runProgram(QStringLiteral("unshare"),
                      QStringList{QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"), script,
                                  QStringLiteral("sh")} +
                          args,
                      environment);
}

// Whether the run found no namespace of its own, or no disk to mount in it (its script exits 97).
bool noDiskOfItsOwn(const Run& run)
{
    return run.code == 97 || (run.code != 0 && run.err.contains(QLatin1String("unshare")));
}

// For a child process: files no larger than the limit, with SIGXFSZ at its default as a
// user's shell leaves it (this process ignores it, which a child would inherit): the tool
// itself must turn a larger write into a refusal.
std::function<void()> fileSizeLimit(rlim_t bytes)
{
    return [bytes] {
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    };
}

// The test cluster's access rules (pg_hba.conf), when the test started the cluster: lines
// added before its own, for roles and databases of the test alone, taken out again with the
// roles and databases when it ends.
class ServerRules
{
public:
    ServerRules()
        : m_file(qEnvironmentVariable("PERSONNEL_PG_DIR") + QStringLiteral("/data/pg_hba.conf"))
    {
        QFile file(m_file);
        if (qEnvironmentVariableIsEmpty("PERSONNEL_PG_DIR") || !file.open(QIODevice::ReadOnly))
            return;
        m_original = file.readAll();
        QString connect = TestDb::freshEmpty();
        // The cluster's superuser, who has the run's password as the test's own user has.
        connect.replace(QRegularExpression(QStringLiteral("(^|;)(UID|Database)=[^;]*"), QRegularExpression::CaseInsensitiveOption),
                        QStringLiteral("\\1\\2=postgres"));
        try {
            m_admin = TestDb::open(connect);
        } catch (const CDBException&) {
            m_admin.reset();
        }
    }
    ~ServerRules()
    {
        if (!m_admin)
            return;
        if (!m_lines.isEmpty()) {
            QFile file(m_file);
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                file.write(m_original);
            file.close();
            reload();
        }
        for (auto it = m_drops.rbegin(); it != m_drops.rend(); ++it)
            try {
                m_admin->ExecuteSQL(*it);
            } catch (const CDBException&) {
            }
    }
    bool ready() const { return m_admin != nullptr; }
    void run(const QString& create)
    {
        m_admin->ExecuteSQL(create);
        const QStringList words = create.split(QLatin1Char(' '));
        m_drops << QStringLiteral("DROP %1 %2").arg(words.at(1), words.at(2));
    }
    void add(const QString& line)
    {
        m_lines << line;
        QFile file(m_file);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(m_lines.join(QLatin1Char('\n')).toUtf8() + '\n' + m_original);
        file.close();
        reload();
    }

private:
    void reload()
    {
        // The postmaster reads the rules again on its own time, and then tells every session
        // to read its settings again: a session whose settings' time moves has the new rules
        // behind it.
        const auto loaded = [this] {
            OdbcStatement st(*m_admin);
            st.execDirect(QStringLiteral("SELECT pg_conf_load_time()"));
            return st.fetch() ? st.getText(1) : QString();
        };
        const QString before = loaded();
        m_admin->ExecuteSQL(QStringLiteral("SELECT pg_reload_conf()"));
        TestWait::Until([&] { return loaded() != before; });
    }

    QString m_file;
    QByteArray m_original;
    std::unique_ptr<CDatabase> m_admin;
    QStringList m_lines;
    QStringList m_drops;
};

Run personnelDb(const QStringList& args,
                const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
                const QString& folder = QString())
{
    return runProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/personnel-db"), args, environment,
                      folder);
}

// The AddressSanitizer runtime this test runs with, empty in an ordinary build. The tool is
// built alike, and refuses to start unless that runtime comes first among the libraries
// preloaded into it.
QString personnelDbAsanRuntime()
{
    QString runtime;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* found) {
            const QString name = QString::fromLocal8Bit(info->dlpi_name);
            if (!QFileInfo(name).fileName().startsWith(QLatin1String("libasan.so")))
                return 0;
            *static_cast<QString*>(found) = name;
            return 1;
        },
        &runtime);
    return runtime;
}

// The permission bits of a file or folder.
int modeOf(const QString& path)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// Sets the process's umask while it lives; the tool started meanwhile inherits it.
class Umask
{
public:
    explicit Umask(mode_t mask) : m_saved(::umask(mask)) {}
    ~Umask() { ::umask(m_saved); }

private:
    mode_t m_saved;
};

int nextNumber()
{
    static int n = 0;
    return ++n;
}

// The arguments that name a SQLite file to the tool by one road: "sqlite" (--sqlite FILE),
// "dsn" (--dsn of a user data source written for the file) or "connect" (the driver's
// connect string); empty when the data source could not be written, said in error.
QStringList sqliteTarget(const QString& road, const QString& file, QString& error)
{
    if (road == QLatin1String("dsn")) {
        const QString name = QStringLiteral("Personnel File %1").arg(nextNumber());
        if (!DataSource::writeUserDsn(name, DataSource::sqliteOptions(file), &error))
            return {};
        return {QStringLiteral("--dsn"), name};
    }
    if (road == QLatin1String("connect"))
        return {QStringLiteral("--connect"), DataSource::connectString(DataSource::sqliteOptions(file))};
    return {QStringLiteral("--sqlite"), file};
}

// A test's rows, one for each road by which the tool is told a SQLite file (sqliteTarget).
void sqliteRoadRows()
{
    QTest::addColumn<QString>("road");
    QTest::newRow("--sqlite FILE") << QStringLiteral("sqlite");
    QTest::newRow("--dsn NAME") << QStringLiteral("dsn");
    QTest::newRow("--connect") << QStringLiteral("connect");
}

bool writeWhole(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QString writeFile(const QString& content)
{
    const QString path = QStringLiteral("%1/password%2.txt").arg(TestDb::tempDir()).arg(nextNumber());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content.toUtf8());
    return path;
}

// The tool's create of a database of the company "Acme" on the target it is given.
Run createAcme(const QStringList& target)
{
    return personnelDb(QStringList{QStringLiteral("create")} + target +
                       QStringList{QStringLiteral("--admin-password-file"), writeFile(QStringLiteral("PW\n")),
                                   QStringLiteral("--organisation"), QStringLiteral("Acme")});
}

// A new empty database: the tool's arguments that name it and the connect string the
// test reads it back with.
struct Target
{
    QStringList args;
    QString connect;
};

Target newTarget()
{
    if (TestDb::isPostgres()) {
        const QString connect = TestDb::freshEmpty();
        return {{QStringLiteral("--connect"), connect}, connect};
    }
    const QString file = QStringLiteral("%1/tool%2.sqlite").arg(TestDb::tempDir()).arg(nextNumber());
    return {{QStringLiteral("--sqlite"), file}, DataSource::connectString(DataSource::sqliteOptions(file))};
}

QStringList createArgs(const Target& target, const QString& passwordFile)
{
    return QStringList{QStringLiteral("create")} + target.args +
           QStringList{QStringLiteral("--admin-password-file"), passwordFile,
                       QStringLiteral("--organisation"), QStringLiteral("Acme Widgets Ltd")};
}

bool hasTables(const Target& target)
{
    auto db = TestDb::open(target.connect);
    return Schema::hasTables(*db);
}

// One entry of a user data source, as the driver reads it.
QString dsnValue(const QString& name, const char* key)
{
    char buffer[1024] = {};
    SQLSetConfigMode(ODBC_USER_DSN);
    SQLGetPrivateProfileString(name.toUtf8().constData(), key, "(absent)", buffer, int(sizeof buffer), "odbc.ini");
    SQLSetConfigMode(ODBC_BOTH_DSN);
    return QString::fromUtf8(buffer);
}

// One entry of a data-source file as the driver manager reads it, the file named by its path.
QString iniValue(const QString& path, const QString& section, const char* key)
{
    char buffer[1024] = {};
    SQLGetPrivateProfileString(section.toUtf8().constData(), key, "(absent)", buffer, int(sizeof buffer),
                               QFile::encodeName(path).constData());
    return QString::fromUtf8(buffer);
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A user's data-source file of other programs' sections as the driver manager writes them,
// each of 204 bytes: 60 make 12,240 bytes, three pages of a disk's 4 KB all but full, so
// that one more section needs a fourth.
QByteArray otherProgramsSources(int count)
{
    QByteArray text;
    for (int n = 1; n <= count; ++n) {
        QByteArray section = QStringLiteral("[Other Program %1]\nDriver=SQLite3\nDatabase=/srv/other/%1.sqlite\n")
                                 .arg(n, 2, 10, QLatin1Char('0'))
                                 .toUtf8();
        section += "Description=" + QByteArray(204 - section.size() - 14, 'd') + "\n\n";
        text += section;
    }
    return text;
}

} // namespace

class PersonnelDbTest : public QObject
{
    Q_OBJECT

private slots:
    void createsAndFillsADatabase()
    {
        const Target target = newTarget();
        // The login box upper-cases what is typed; the tool stores the password the same way.
        const Run created = personnelDb(createArgs(target, writeFile(QStringLiteral("secret word\n"))));
        QVERIFY2(created.code == 0, qPrintable(created.err));
        QVERIFY(created.err.isEmpty());

        {
            auto db = TestDb::open(target.connect);
            QCOMPARE(Query::scalar(*db, QStringLiteral("SELECT [version] FROM [version]")),
                     QStringLiteral("5.1"));
            QCOMPARE(Query::scalar(*db, QStringLiteral("SELECT [OrganisationName] FROM [Organisation]")),
                     QStringLiteral("Acme Widgets Ltd"));
            const QString hash = Query::scalar(
                *db, QStringLiteral("SELECT [Password] FROM [Users] WHERE [Initials] = 'ADMIN'"));
            QVERIFY(verifyPassword(hash, QStringLiteral("SECRET WORD")));
            QVERIFY(!verifyPassword(hash, QStringLiteral("secret word")));
        }

        const Run filled = personnelDb(
            QStringList{QStringLiteral("demo"), QStringLiteral("--employees"), QStringLiteral("200")} +
            target.args);
        QVERIFY2(filled.code == 0, qPrintable(filled.err));
        auto db = TestDb::open(target.connect);
        QCOMPARE(count(*db, QStringLiteral("SELECT COUNT(*) FROM [Employee]")), 200);
    }

    // The sample payroll file goes where the user asks, else beside the SQLite file, or
    // beside the program's settings for a server's database: never into the folder the tool
    // is run in.
    void demoWritesTheSampleBesideTheDatabaseOrWhereAsked_data()
    {
        QTest::addColumn<bool>("asked");
        QTest::newRow("its own place") << false;
        QTest::newRow("the folder asked for") << true;
    }
    void demoWritesTheSampleBesideTheDatabaseOrWhereAsked()
    {
        QFETCH(bool, asked);
        const Target target = newTarget();
        QCOMPARE(personnelDb(createArgs(target, writeFile(QStringLiteral("PW\n")))).code, 0);
        const QString root = QStringLiteral("%1/sample%2").arg(TestDb::tempDir()).arg(nextNumber());
        const QString working = root + QStringLiteral("/working");
        const QString chosen = root + QStringLiteral("/chosen");
        QVERIFY(QDir().mkpath(working) && QDir().mkpath(chosen));
        QStringList args = QStringList{QStringLiteral("demo"), QStringLiteral("--employees"), QStringLiteral("3")} +
                           target.args;
        if (asked)
            args << QStringLiteral("--sample-folder") << chosen;
        const Run run = personnelDb(args, QProcessEnvironment::systemEnvironment(), working);
        QVERIFY2(run.code == 0, qPrintable(run.err));
        const QString folder = asked ? chosen
                               : TestDb::isPostgres() ? QFileInfo(Settings::fileName()).absolutePath()
                                                      : QFileInfo(target.args.last()).absolutePath();
        const QString sample = QDir(folder).filePath(QStringLiteral("payroll-import-sample.csv"));
        QVERIFY2(run.out.contains(sample), qPrintable(run.out));
        QVERIFY(QFileInfo(sample).size() > 0);
        QVERIFY(QDir(working).isEmpty());
        QFile::remove(sample);
    }

    // The sample file onto a full disk: the command fails, naming the file and the reason,
    // and never says it wrote it.
    void demoSampleOntoAFullDiskFailsTheCommand()
    {
        const Target target = newTarget();
        QCOMPARE(personnelDb(createArgs(target, writeFile(QStringLiteral("PW\n")))).code, 0);
        const QString chosen = QStringLiteral("%1/sample%2").arg(TestDb::tempDir()).arg(nextNumber());
        QVERIFY(QDir().mkpath(chosen));
        const QString sample = QDir(chosen).filePath(QStringLiteral("payroll-import-sample.csv"));
        QVERIFY(QFile::link(FullDevice(chosen), sample));
        const Run run = personnelDb(QStringList{QStringLiteral("demo"), QStringLiteral("--employees"), QStringLiteral("3"),
                                                QStringLiteral("--sample-folder"), chosen} +
                                    target.args);
        QVERIFY2(run.code != 0, qPrintable(run.out));
        QVERIFY2(!run.out.contains(QStringLiteral("Wrote")), qPrintable(run.out));
        QVERIFY2(run.err.contains(sample + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(ENOSPC))),
                 qPrintable(run.err));
        QVERIFY(IsCharacterDevice(sample));
        QDir(chosen).removeRecursively();
    }

    // A refused connection through a data source names what the server refused: a role the
    // server does not know or a password it does not take, with where the settings' user and
    // password are set; a database it does not have, by its name and with the statement that
    // makes it; a database its access rules refuse, as those rules. A server that cannot be
    // reached and a data source that does not exist are told alone.
    void refusedConnectionNamesWhatWasRefused_data()
    {
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("advice"); // user, database, rules or none
        QTest::newRow("no such role") << "role" << "user";
        QTest::newRow("no such database") << "database" << "database";
        QTest::newRow("server not reachable") << "server" << "none";
        QTest::newRow("no such data source") << "data source" << "none";
        QTest::newRow("wrong password") << "password" << "user";
        QTest::newRow("refused by the access rules") << "rules" << "rules";
    }
    void refusedConnectionNamesWhatWasRefused()
    {
        QFETCH(QString, refused);
        QFETCH(QString, advice);
        if (!TestDb::isPostgres())
            QSKIP("SQLite has no users and no server.");
        const QString host = qEnvironmentVariable("PERSONNEL_PG_HOST", QStringLiteral("127.0.0.1"));
        int port = qEnvironmentVariableIntValue("PERSONNEL_PG_PORT");
        const int number = nextNumber();
        const QString tag = QStringLiteral("%1_%2").arg(QCoreApplication::applicationPid()).arg(number);
        QString database = QStringLiteral("postgres");
        QString user;
        QString password = Settings::databasePassword();
        std::unique_ptr<ServerRules> rules;
        if (refused == QLatin1String("role")) {
            user = QStringLiteral("personnel_nobody");
        } else if (refused == QLatin1String("database")) {
            database = QStringLiteral("personnel_none_%1").arg(tag);
        } else if (refused == QLatin1String("server")) {
            port = 1; // nothing listens there
        } else if (refused == QLatin1String("password") || refused == QLatin1String("rules")) {
            rules = std::make_unique<ServerRules>();
            if (!rules->ready())
                QSKIP("The test cluster's access rules are not this test's to change.");
            user = QStringLiteral("personnel_rules_%1").arg(tag);
            rules->run(QStringLiteral("CREATE ROLE \"%1\" LOGIN PASSWORD 'right'").arg(user));
            if (refused == QLatin1String("password")) {
                rules->add(QStringLiteral("host all %1 all scram-sha-256").arg(user));
                password = QStringLiteral("wrong");
            } else {
                database = QStringLiteral("personnel_rules_%1").arg(tag);
                rules->run(QStringLiteral("CREATE DATABASE \"%1\"").arg(database));
                rules->add(QStringLiteral("host %1 %2 all reject").arg(database, user));
                password = QStringLiteral("right");
            }
        }
        const QString name = QStringLiteral("Personnel Refused %1").arg(number);
        if (refused != QLatin1String("data source")) {
            QString error;
            QVERIFY2(DataSource::writeUserDsn(name, DataSource::postgresOptions(host, port, database), &error),
                     qPrintable(error));
        }
        const QString settingsUser = Settings::databaseUser();
        const QString settingsPassword = Settings::databasePassword();
        if (!user.isEmpty())
            Settings::setValue(QStringLiteral("Database/User"), user);
        Settings::setValue(QStringLiteral("Database/Password"), password);
        const QString connectedAs = Settings::databaseUser();
        const Run run = personnelDb({QStringLiteral("create"), QStringLiteral("--dsn"), name,
                                     QStringLiteral("--admin-password-file"), writeFile(QStringLiteral("PW\n")),
                                     QStringLiteral("--organisation"), QStringLiteral("Nobody's")});
        Settings::setValue(QStringLiteral("Database/User"), settingsUser);
        Settings::setValue(QStringLiteral("Database/Password"), settingsPassword);
        rules.reset();
        QCOMPARE(run.code, 1);
        QVERIFY2(!run.err.contains(QLatin1Char('*')), qPrintable(run.err));
        const QString setting = QStringLiteral("as the user \"%1\": the User setting of the [Database] section "
                                               "of %2 (default \"Personnel\"), with the password of its Password "
                                               "setting.")
                                    .arg(connectedAs, Settings::fileName());
        QVERIFY2(run.err.contains(setting) == (advice == QLatin1String("user")), qPrintable(run.err));
        QVERIFY2(run.err.contains(QLatin1String("CREATE DATABASE")) == (advice == QLatin1String("database")),
                 qPrintable(run.err));
        QVERIFY2(run.err.contains(QLatin1String("access rules")) == (advice == QLatin1String("rules")),
                 qPrintable(run.err));
        if (advice == QLatin1String("none"))
            QVERIFY2(run.err.trimmed().count(QLatin1Char('\n')) == 0, qPrintable(run.err));
        // A server that asks for a password (the test cluster's) never tells whether a role
        // exists: the unknown role is refused as a wrong password.
        if (refused == QLatin1String("role"))
            QVERIFY2(run.err.contains(QStringLiteral("role \"%1\" does not exist").arg(user)) ||
                         run.err.contains(QStringLiteral("password authentication failed for user \"%1\"").arg(user)),
                     qPrintable(run.err));
        if (refused == QLatin1String("database")) {
            QVERIFY2(run.err.contains(QStringLiteral("database \"%1\" does not exist").arg(database)),
                     qPrintable(run.err));
            QVERIFY2(run.err.contains(QStringLiteral("lets the user \"%1\" in, but does not let it open the database "
                                                     "\"%2\" that the data source names: the server's "
                                                     "administrator makes it with CREATE DATABASE \"%2\" OWNER "
                                                     "\"%1\";")
                                          .arg(connectedAs, database)),
                     qPrintable(run.err));
        }
        if (refused == QLatin1String("rules"))
            QVERIFY2(run.err.contains(QStringLiteral("\"%1\"").arg(database)), qPrintable(run.err));
    }

    void createRefuses_data()
    {
        QTest::addColumn<QString>("passwordFile");
        QTest::addColumn<bool>("organisation");
        QTest::addColumn<QString>("message");
        QTest::newRow("no password and no terminal")
            << QString() << true << QStringLiteral("--admin-password-file");
        QTest::newRow("empty password file") << QStringLiteral("\n") << true << QStringLiteral("no password");
        QTest::newRow("password file missing")
            << QStringLiteral("<missing>") << true << QStringLiteral("cannot be read");
        QTest::newRow("no organisation and no terminal")
            << QStringLiteral("PW\n") << false << QStringLiteral("--organisation");
    }

    void createRefuses()
    {
        QFETCH(QString, passwordFile);
        QFETCH(bool, organisation);
        QFETCH(QString, message);
        const Target target = newTarget();
        QStringList args = QStringList{QStringLiteral("create")} + target.args;
        if (passwordFile == QLatin1String("<missing>"))
            args << QStringLiteral("--admin-password-file")
                 << TestDb::tempDir() + QStringLiteral("/none.txt");
        else if (!passwordFile.isNull())
            args << QStringLiteral("--admin-password-file") << writeFile(passwordFile);
        if (organisation)
            args << QStringLiteral("--organisation") << QStringLiteral("Acme Widgets Ltd");
        const Run run = personnelDb(args);
        QCOMPARE(run.code, 1);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        // Refused before the database is opened: no file is made.
        if (!TestDb::isPostgres())
            QVERIFY(!QFileInfo::exists(target.args.at(1)));
        QVERIFY(!hasTables(target));
    }

    void createRefusesADatabaseWithTables()
    {
        const Target target = newTarget();
        const QString password = writeFile(QStringLiteral("PW\n"));
        QCOMPARE(personnelDb(createArgs(target, password)).code, 0);
        const Run again = personnelDb(createArgs(target, password));
        QCOMPARE(again.code, 1);
        QVERIFY2(again.err.contains(QLatin1String("already holds tables")), qPrintable(again.err));
        auto db = TestDb::open(target.connect);
        QCOMPARE(count(*db, QStringLiteral("SELECT COUNT(*) FROM [Users]")), 1);
    }

    // Every database the tool creates or upgrades has its id, by which kept document edits
    // find it: a database made before the id existed gets one, which stays; a database
    // without tables is not upgraded.
    void createAndUpgradeGiveTheDatabaseItsId()
    {
        const Target created = newTarget();
        QCOMPARE(personnelDb(createArgs(created, writeFile(QStringLiteral("PW\n")))).code, 0);
        QCOMPARE(count(*TestDb::open(created.connect), QStringLiteral("SELECT COUNT(*) FROM [DatabaseIdentity]")), 1);

        const QString older = TestDb::freshWithSchema();
        TestDb::open(older)->ExecuteSQL(QStringLiteral("DROP TABLE [DatabaseIdentity]"));
        const QStringList target = TestDb::isPostgres()
                                       ? QStringList{QStringLiteral("--connect"), older}
                                       : QStringList{QStringLiteral("--sqlite"),
                                                     DataSource::attribute(older, QStringLiteral("Database"))};
        const Run upgraded = personnelDb(QStringList{QStringLiteral("upgrade")} + target);
        QVERIFY2(upgraded.code == 0, qPrintable(upgraded.err));
        const QString id = Query::scalar(*TestDb::open(older), QStringLiteral("SELECT [Identity] FROM [DatabaseIdentity]"));
        QVERIFY(!id.isEmpty());
        QCOMPARE(personnelDb(QStringList{QStringLiteral("upgrade")} + target).code, 0);
        QCOMPARE(Query::scalar(*TestDb::open(older), QStringLiteral("SELECT [Identity] FROM [DatabaseIdentity]")), id);

        // A database made before deleted employees' ids were kept is given their table.
        TestDb::open(older)->ExecuteSQL(QStringLiteral("DROP TABLE [DeletedEmployeeId]"));
        const Run given = personnelDb(QStringList{QStringLiteral("upgrade")} + target);
        QVERIFY2(given.code == 0 && given.out.contains(QLatin1String("DeletedEmployeeId")), qPrintable(given.out + given.err));
        QCOMPARE(count(*TestDb::open(older), QStringLiteral("SELECT COUNT(*) FROM [DeletedEmployeeId]")), 0);
        // And one made before the highest keys given were kept, theirs, with the keys its rows
        // hold noted as given.
        TestDb::open(older)->ExecuteSQL(QStringLiteral("DROP TABLE [HighestKeyGiven]"));
        TestDb::open(older)->ExecuteSQL(QStringLiteral("INSERT INTO [Applicant] ([ApplicantID], [Surname]) VALUES (7, 'S')"));
        const Run keys = personnelDb(QStringList{QStringLiteral("upgrade")} + target);
        QVERIFY2(keys.code == 0 && keys.out.contains(QLatin1String("HighestKeyGiven")), qPrintable(keys.out + keys.err));
        QCOMPARE(count(*TestDb::open(older), QStringLiteral("SELECT COUNT(*) FROM [HighestKeyGiven]")), 1);
        QCOMPARE(count(*TestDb::open(older),
                       QStringLiteral("SELECT [HighestKey] FROM [HighestKeyGiven] WHERE [KeyTable] = 'applicant'")),
                 7);
        // And one made before the payroll exports recorded their files, their table.
        TestDb::open(older)->ExecuteSQL(QStringLiteral("DROP TABLE [PayrollExportFile]"));
        const Run files = personnelDb(QStringList{QStringLiteral("upgrade")} + target);
        QVERIFY2(files.code == 0 && files.out.contains(QLatin1String("PayrollExportFile")), qPrintable(files.out + files.err));
        QCOMPARE(count(*TestDb::open(older), QStringLiteral("SELECT COUNT(*) FROM [PayrollExportFile]")), 0);
        QCOMPARE(Query::scalar(*TestDb::open(older), QStringLiteral("SELECT [version] FROM [version]")),
                 QStringLiteral("5.1"));

        const Target none = newTarget();
        const Run empty = personnelDb(QStringList{QStringLiteral("upgrade")} + none.args);
        QCOMPARE(empty.code, 1);
        QVERIFY2(empty.err.contains(QLatin1String("personnel-db create")), qPrintable(empty.err));
        if (!TestDb::isPostgres())
            QVERIFY(!QFileInfo::exists(none.args.at(1)));
    }

    // A database made before this version's later tables (none of them, nor their revision) is
    // given every table and column a new one has, and the revision the login asks for; one of a
    // later revision than the tool's is left as it is, in words.
    void upgradeBringsAnOlderDatabaseToTheTablesOfANewOne()
    {
        const QString fresh = TestDb::freshWithSchema();
        const QString older = TestDb::freshWithSchema();
        for (const char* table : {"DeletedEmployeeId", "HighestKeyGiven", "PayrollExportFile", "SchemaRevision"})
            TestDb::open(older)->ExecuteSQL(QStringLiteral("DROP TABLE [%1]").arg(QLatin1String(table)));
        QCOMPARE(Schema::storedRevision(*TestDb::open(older)), 0);
        const QStringList target = TestDb::isPostgres()
                                       ? QStringList{QStringLiteral("--connect"), older}
                                       : QStringList{QStringLiteral("--sqlite"),
                                                     DataSource::attribute(older, QStringLiteral("Database"))};
        const Run upgraded = personnelDb(QStringList{QStringLiteral("upgrade")} + target);
        QVERIFY2(upgraded.code == 0, qPrintable(upgraded.err));
        const auto definition = [](const QString& connect) {
            auto db = TestDb::open(connect);
            QStringList lines;
            for (const QString& table : db->GetTables())
                for (const CDatabase::ColumnInfo& column : db->GetColumns(table))
                    lines << QStringLiteral("%1.%2 %3(%4)%5")
                                 .arg(table.toLower(), column.name.toLower())
                                 .arg(column.sqlType)
                                 .arg(column.size)
                                 .arg(column.nullable ? QString() : QStringLiteral(" not null"));
            lines.sort();
            return lines;
        };
        QCOMPARE(definition(older), definition(fresh));
        QCOMPARE(Schema::storedRevision(*TestDb::open(older)), Schema::revision());
        QCOMPARE(count(*TestDb::open(older), QStringLiteral("SELECT COUNT(*) FROM [SchemaRevision]")), 1);

        TestDb::open(older)->ExecuteSQL(QStringLiteral("DROP TABLE [DeletedEmployeeId]"));
        TestDb::open(older)->ExecuteSQL(
            QStringLiteral("UPDATE [SchemaRevision] SET [Revision] = %1").arg(Schema::revision() + 1));
        const Run later = personnelDb(QStringList{QStringLiteral("upgrade")} + target);
        QCOMPARE(later.code, 1);
        QVERIFY2(later.err.contains(QLatin1String("made by a later version")), qPrintable(later.err));
        auto db = TestDb::open(older);
        QVERIFY(!db->GetTables().contains(QStringLiteral("DeletedEmployeeId"), Qt::CaseInsensitive));
        QCOMPARE(Schema::storedRevision(*db), Schema::revision() + 1);
    }

    // A database whose standard courses name an action its action lists lack is given the
    // action, not in use, so that a booking that copies it finds it; a code no row uses is not
    // added, and the lists keep what they had.
    void upgradeListsTheStandardCoursesActions()
    {
        const QString older = TestDb::freshWithSchema();
        {
            auto db = TestDb::open(older);
            db->ExecuteSQL(QStringLiteral("DELETE FROM [ValidDelegateAction] WHERE [DelegateAction] = 'Update Training Record'"));
            db->ExecuteSQL(QStringLiteral("INSERT INTO [StandardCourse_DelegateAction] ([StandardDelegateActionID], "
                                          "[CourseCode], [DelegateAction]) VALUES (1, 'FA', 'Update Training Record'), "
                                          "(2, 'FA', 'Send Confirmation')"));
            db->ExecuteSQL(QStringLiteral("INSERT INTO [StandardCourse_CourseAction] ([StandardCourseActionID], "
                                          "[CourseCode], [CourseAction]) VALUES (1, 'FA', 'Hire A Hall'), (2, 'FA', '')"));
        }
        const auto rows = [&older](const char* sql) {
            return Query::column(*TestDb::open(older), QString::fromLatin1(sql));
        };
        const auto with = [](QStringList list, const char* added) {
            list << QString::fromLatin1(added);
            list.sort(Qt::CaseInsensitive);
            return list;
        };
        const QStringList delegateBefore = rows("SELECT [DelegateAction] FROM [ValidDelegateAction] ORDER BY 1");
        const QStringList courseBefore = rows("SELECT [CourseAction] FROM [ValidCourseAction] ORDER BY 1");
        const QStringList target = TestDb::isPostgres()
                                       ? QStringList{QStringLiteral("--connect"), older}
                                       : QStringList{QStringLiteral("--sqlite"),
                                                     DataSource::attribute(older, QStringLiteral("Database"))};
        const Run upgraded = personnelDb(QStringList{QStringLiteral("upgrade")} + target);
        QVERIFY2(upgraded.code == 0, qPrintable(upgraded.err));
        QCOMPARE(rows("SELECT [DelegateAction] FROM [ValidDelegateAction] ORDER BY 1"),
                 with(delegateBefore, "Update Training Record"));
        QCOMPARE(rows("SELECT [CourseAction] FROM [ValidCourseAction] ORDER BY 1"),
                 with(courseBefore, "Hire A Hall"));
        QCOMPARE(rows("SELECT [DelegateAction] FROM [ValidDelegateAction] WHERE [InUse] = FALSE UNION SELECT "
                      "[CourseAction] FROM [ValidCourseAction] WHERE [InUse] = FALSE ORDER BY 1"),
                 (QStringList{"Hire A Hall", "Update Training Record"}));
        // Again, nothing more.
        QCOMPARE(personnelDb(QStringList{QStringLiteral("upgrade")} + target).code, 0);
        QCOMPARE(rows("SELECT COUNT(*) FROM [ValidDelegateAction]"), QStringList{QString::number(delegateBefore.size() + 1)});
    }

    void demoRefusesADatabaseNotCreated()
    {
        const Target target = newTarget();
        const Run run = personnelDb(
            QStringList{QStringLiteral("demo"), QStringLiteral("--employees"), QStringLiteral("5")} +
            target.args);
        QCOMPARE(run.code, 1);
        QVERIFY2(run.err.contains(QLatin1String("personnel-db create")), qPrintable(run.err));
        // Nothing is left where no database was.
        if (!TestDb::isPostgres())
            for (const char* suffix : {"", "-wal", "-shm", "-journal"})
                QVERIFY(!QFileInfo::exists(target.args.at(1) + QLatin1String(suffix)));
    }

    // Under a file-size limit the upgrade says the limit, naming the file, never the user's
    // rights; stopped at its opening it removes the files it made, and a refused upgrade
    // makes none of its tables.
    void upgradeUnderAFileSizeLimitSaysWhy_data()
    {
        QTest::addColumn<int>("limit");
        QTest::newRow("20,000 bytes: not even opened") << 20000;
        QTest::newRow("36 KB: its id written, its tables stopped") << 36 * 1024;
    }
    void upgradeUnderAFileSizeLimitSaysWhy()
    {
        QFETCH(int, limit);
        if (TestDb::isPostgres())
            QSKIP("The limit is on the files the tool writes: a SQLite database.");
        const QString folder = QStringLiteral("%1/limited%2").arg(TestDb::tempDir()).arg(nextNumber());
        QVERIFY(QDir().mkpath(folder));
        const QString file = folder + QStringLiteral("/personnel.sqlite");
        const QStringList target{QStringLiteral("--sqlite"), file};
        const Run created = createAcme(target);
        QVERIFY2(created.code == 0, qPrintable(created.err));
        const QString connect = DataSource::connectString(DataSource::sqliteOptions(file));
        for (const char* table : {"DatabaseIdentity", "DeletedEmployeeId", "HighestKeyGiven", "PayrollExportFile"})
            TestDb::open(connect)->ExecuteSQL(QStringLiteral("DROP TABLE [%1]").arg(QLatin1String(table)));
        const Run run = runProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/personnel-db"),
                                   QStringList{QStringLiteral("upgrade")} + target,
                                   QProcessEnvironment::systemEnvironment(), QString(), fileSizeLimit(rlim_t(limit)));
        QCOMPARE(run.code, 1);
        QVERIFY2(run.err.contains(QDir::toNativeSeparators(file)) && run.err.contains(QLatin1String("file-size limit")) &&
                     run.err.contains(QString::fromLocal8Bit(std::strerror(EFBIG))),
                 qPrintable(run.err));
        QVERIFY2(!run.err.contains(QLatin1String("Run the tool as a user")), qPrintable(run.err));
        if (limit == 20000)
            QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                     QStringList(QFileInfo(file).fileName()));
        auto db = TestDb::open(connect);
        for (const QString& table : db->GetTables())
            QVERIFY2(!QStringList({"DeletedEmployeeId", "HighestKeyGiven", "PayrollExportFile"}).contains(table),
                     qPrintable(table));
    }

    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("args");
        auto row = [](const char* name, const QString& args) {
            QTest::newRow(name) << args.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        };
        row("no command", QString());
        row("unknown command", QStringLiteral("drop --sqlite x.db"));
        row("two commands", QStringLiteral("create demo"));
        row("unknown option", QStringLiteral("create --colour red"));
        row("demo without a count", QStringLiteral("demo --sqlite x.db"));
        row("demo with no employees", QStringLiteral("demo --employees 0 --sqlite x.db"));
        row("demo with a word for a count", QStringLiteral("demo --employees many --sqlite x.db"));
        row("two targets", QStringLiteral("demo --employees 5 --dsn Personnel --sqlite x.db"));
        row("option of another command", QStringLiteral("create --employees 5 --sqlite x.db"));
        row("dsn without a name", QStringLiteral("dsn --sqlite x.db"));
        row("dsn without a database", QStringLiteral("dsn --name X"));
        row("dsn with two databases", QStringLiteral("dsn --name X --sqlite x.db --postgres h:1/d"));
        row("dsn with a bad address", QStringLiteral("dsn --name X --postgres localhost:port"));
        row("dsn with a port out of range", QStringLiteral("dsn --name X --postgres localhost:70000/d"));
    }

    void usageErrors()
    {
        QFETCH(QStringList, args);
        const QByteArray before = readAll(DataSource::userIniPath());
        const Run run = personnelDb(args);
        QCOMPARE(run.code, 2);
        QVERIFY2(run.err.contains(QLatin1String("--help")), qPrintable(run.err));
        QCOMPARE(readAll(DataSource::userIniPath()), before);
        QVERIFY(!QFile::exists(QStringLiteral("x.db")));
    }

    void helpNamesTheCommands()
    {
        const Run run = personnelDb({QStringLiteral("--help")});
        QCOMPARE(run.code, 0);
        for (const char* word :
             {"create", "upgrade", "demo", "dsn", "--admin-password-file", "--employees", "--postgres"})
            QVERIFY2(run.out.contains(QLatin1String(word)), word);
    }

    // A data source written into a user's file of 60 other sources that cannot take it: a
    // file-size limit below the file's size, and a full disk (a small one of the system's
    // own, in a mount namespace of the tool's). The command fails, naming the file and the
    // reason, and the file is left byte for byte, with nothing beside it.
    void dsnThatCannotBeWrittenWholeLeavesTheFile_data()
    {
        QTest::addColumn<bool>("full");
        QTest::newRow("file-size limit") << false;
        QTest::newRow("full disk") << true;
    }
    void dsnThatCannotBeWrittenWholeLeavesTheFile()
    {
        QFETCH(bool, full);
        if (TestDb::isPostgres())
            QSKIP("Writing a data source does not depend on the engine.");
        const QString folder = QStringLiteral("%1/sources%2").arg(TestDb::tempDir()).arg(nextNumber());
        const QString outside = folder + QStringLiteral("-outside");
        QVERIFY(QDir().mkpath(folder) && QDir().mkpath(outside));
        const QByteArray before = otherProgramsSources(60);
        QCOMPARE(before.size(), 12240);
        const QString original = outside + QStringLiteral("/original.ini");
        QVERIFY(writeWhole(original, before));
        const QString ini = folder + QStringLiteral("/odbc.ini");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ODBCINI"), ini);
        const QStringList args{QStringLiteral("dsn"), QStringLiteral("--name"), QStringLiteral("Personnel"),
                               QStringLiteral("--sqlite"), folder + QStringLiteral("-data/personnel.sqlite")};
        const QString tool = QCoreApplication::applicationDirPath() + QStringLiteral("/personnel-db");
        Run run;
        QByteArray after;
        QString left;
        if (!full) {
            QVERIFY(writeWhole(ini, before));
            run = runProgram(tool, args, environment, QString(), fileSizeLimit(8192));
            after = readAll(ini);
            left = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                       .join(QLatin1Char(' '));
        } else {
            // A disk of four pages, the file on three, the fourth filled.
            const QString script = QStringLiteral(
                "dir=$1; mount -t tmpfs -o size=16k tmpfs \"$dir\" && cp \"$2\" \"$dir/odbc.ini\" || exit 97\n"
                "dd if=/dev/zero of=\"$dir/fill\" bs=512 2>/dev/null\n"
                "tool=$3; shift 4; \"$tool\" \"$@\"; code=$?\n"
                "cp \"$dir/odbc.ini\" \"$OUTSIDE/after.ini\"; ls -A \"$dir\" | grep -vx fill > \"$OUTSIDE/left\"\n"
                "exit $code\n");
            environment.insert(QStringLiteral("OUTSIDE"), outside);
            run = inMountNamespace(script, QStringList{folder, original, tool, QStringLiteral("--")} + args, environment);
            if (noDiskOfItsOwn(run))
                QSKIP(qPrintable(QStringLiteral("No disk of the test's own can be mounted here: ") + run.err));
            after = readAll(outside + QStringLiteral("/after.ini"));
            left = QString::fromUtf8(readAll(outside + QStringLiteral("/left"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                       .join(QLatin1Char(' '));
        }
        QVERIFY2(run.code > 0, qPrintable(run.out + run.err));
        QVERIFY2(!run.out.contains(QLatin1String("Wrote")), qPrintable(run.out));
        QVERIFY2(run.err.contains(ini), qPrintable(run.err));
        QVERIFY2(run.err.contains(QString::fromLocal8Bit(std::strerror(full ? ENOSPC : EFBIG))), qPrintable(run.err));
        QVERIFY2(after == before, qPrintable(QStringLiteral("%1 bytes left of %2").arg(after.size()).arg(before.size())));
        QCOMPARE(left, QStringLiteral("odbc.ini"));
        QDir(folder).removeRecursively();
        QDir(outside).removeRecursively();
    }

    // A data-source file kept by hand and shared with other programs: comments, a
    // commented-out password, odd spacing and no line end at its end. A new data source
    // adds a section of its own after every byte the file had; --rewrite changes only the
    // lines of its section that carry the program's options.
    void dsnKeepsEveryLineOfTheUsersFile()
    {
        if (TestDb::isPostgres())
            QSKIP("Writing a data source does not depend on the engine.");
        const QString folder = QStringLiteral("%1/kept%2").arg(TestDb::tempDir()).arg(nextNumber());
        QVERIFY(QDir().mkpath(folder));
        const QString ini = folder + QStringLiteral("/odbc.ini");
        const QByteArray head = "# Shared by the payroll and the personnel programs: do not remove.\n"
                                "[ODBC Data Sources]\n"
                                "Payroll = SQLite3\n"
                                "\n"
                                "[Payroll]\n"
                                "Driver   =   SQLite3\n"
                                ";Password = secret-old\n"
                                "#   Trace=Yes\n"
                                "Database=/srv/payroll.sqlite   \n"
                                "\n";
        const QByteArray sectionLines[] = {"  [Personnel Old]  \n",
                                           "Driver=PostgreSQL Unicode\n",
                                           "Description = Payroll office\n",
                                           "; Port=6543\n",
                                           "Servername = db.example\n",
                                           "Port=5432\n",
                                           "Database=personnel\n",
                                           "UseServerSidePrepare=0\n",
                                           "# keep me\n",
                                           "\t\n"};
        QByteArray section;
        for (const QByteArray& line : sectionLines)
            section += line;
        const QByteArray tail = "[Last]\nKey = value ; not a comment";
        const QByteArray before = head + section + tail;
        QVERIFY(writeWhole(ini, before));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ODBCINI"), ini);

        const QString database = folder + QStringLiteral("/personnel.sqlite");
        const Run added = personnelDb({QStringLiteral("dsn"), QStringLiteral("--name"), QStringLiteral("Personnel New"),
                                       QStringLiteral("--sqlite"), database},
                                      environment);
        QVERIFY2(added.code == 0, qPrintable(added.err));
        const QByteArray afterAdding = readAll(ini);
        QVERIFY2(afterAdding.startsWith(before), afterAdding.constData());
        QVERIFY2(afterAdding.mid(before.size()).contains("[Personnel New]\n"), afterAdding.constData());
        QCOMPARE(iniValue(ini, QStringLiteral("Personnel New"), "Database"), database);
        QCOMPARE(iniValue(ini, QStringLiteral("Last"), "Key"), QStringLiteral("value ; not a comment"));

        const Run rewritten =
            personnelDb({QStringLiteral("dsn"), QStringLiteral("--name"), QStringLiteral("Personnel Old"),
                         QStringLiteral("--postgres"), QStringLiteral("db.example:5433/personnel"),
                         QStringLiteral("--rewrite")},
                        environment);
        QVERIFY2(rewritten.code == 0, qPrintable(rewritten.err));
        const QByteArray after = readAll(ini);
        QVERIFY2(after.startsWith(head) && after.endsWith(afterAdding.mid(head.size() + section.size())),
                 after.constData());
        const QByteArray rewrittenSection = after.mid(head.size(), after.size() - afterAdding.size() + section.size());
        for (const QByteArray& line : sectionLines)
            if (!line.startsWith("Port=") && !line.startsWith("UseServerSidePrepare="))
                QVERIFY2(rewrittenSection.contains(line), rewrittenSection.constData());
        for (const QString& option : DataSource::postgresOptions(QStringLiteral("db.example"), 5433,
                                                                 QStringLiteral("personnel"))) {
            const QString key = option.section(QLatin1Char('='), 0, 0);
            QCOMPARE(key + QLatin1Char('=') + iniValue(ini, QStringLiteral("Personnel Old"), qPrintable(key)), option);
        }
        QCOMPARE(iniValue(ini, QStringLiteral("Personnel Old"), "Description"), QStringLiteral("Payroll office"));
        QDir(folder).removeRecursively();
    }

    // A data source that cannot be written where there was no data-source file leaves none.
    void dsnRefusedWithoutAFileLeavesNone()
    {
        if (TestDb::isPostgres())
            QSKIP("Writing a data source does not depend on the engine.");
        const QString folder = QStringLiteral("%1/none%2").arg(TestDb::tempDir()).arg(nextNumber());
        QVERIFY(QDir().mkpath(folder));
        const QString ini = folder + QStringLiteral("/odbc.ini");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ODBCINI"), ini);
        const Run run = runProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/personnel-db"),
                                   {QStringLiteral("dsn"), QStringLiteral("--name"), QStringLiteral("Personnel"),
                                    QStringLiteral("--sqlite"), folder + QStringLiteral("/personnel.sqlite")},
                                   environment, QString(), fileSizeLimit(64));
        QVERIFY2(run.code > 0, qPrintable(run.out + run.err));
        QVERIFY2(run.err.contains(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(run.err));
        QVERIFY2(!QFileInfo::exists(ini), qPrintable(run.err));
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        QDir(folder).removeRecursively();
    }

    // The data source written by the tool is the one the program and the tool then use.
    void dsnIsWrittenOnceAndNeverOverwritten()
    {
        const QString name = QStringLiteral("Personnel Test %1").arg(nextNumber());
        QStringList where;
        QString connectBack;
        if (TestDb::isPostgres()) {
            const QString connect = TestDb::freshEmpty();
            const QRegularExpression key(QStringLiteral("(Servername|Port|Database)=([^;]*)"));
            QHash<QString, QString> parts;
            for (auto it = key.globalMatch(connect); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                parts.insert(m.captured(1), m.captured(2));
            }
            where = {QStringLiteral("--postgres"),
                     QStringLiteral("%1:%2/%3")
                         .arg(parts.value("Servername"), parts.value("Port"), parts.value("Database"))};
            connectBack = connect;
        } else {
            const QString file = QStringLiteral("%1/dsn%2.sqlite").arg(TestDb::tempDir()).arg(nextNumber());
            where = {QStringLiteral("--sqlite"), file};
            connectBack = DataSource::connectString(DataSource::sqliteOptions(file));
        }

        const Run written =
            personnelDb(QStringList{QStringLiteral("dsn"), QStringLiteral("--name"), name} + where);
        QVERIFY2(written.code == 0, qPrintable(written.err));
        QVERIFY(DataSource::userDsnExists(name));
        const QByteArray ini = readAll(DataSource::userIniPath());

        const Run again =
            personnelDb({QStringLiteral("dsn"), QStringLiteral("--name"), name, QStringLiteral("--sqlite"),
                         TestDb::tempDir() + QStringLiteral("/other.sqlite")});
        QCOMPARE(again.code, 1);
        QVERIFY2(again.err.contains(QLatin1String("already exists")), qPrintable(again.err));
        QCOMPARE(readAll(DataSource::userIniPath()), ini);

        const Run created =
            personnelDb({QStringLiteral("create"), QStringLiteral("--dsn"), name,
                         QStringLiteral("--admin-password-file"), writeFile(QStringLiteral("PW\n")),
                         QStringLiteral("--organisation"), QStringLiteral("Through The DSN")});
        QVERIFY2(created.code == 0, qPrintable(created.err));
        auto db = TestDb::open(connectBack);
        QCOMPARE(Query::scalar(*db, QStringLiteral("SELECT [OrganisationName] FROM [Organisation]")),
                 QStringLiteral("Through The DSN"));
    }

    // An older data source (its session settings with an encoded ";", values inlined) is
    // left alone unless asked; --rewrite writes the program's options over it and keeps
    // what else it holds.
    void dsnRewritesTheProgramsOptionsWhenAsked()
    {
        if (TestDb::isPostgres())
            QSKIP("Writing a data source does not depend on the engine.");
        const QString name = QStringLiteral("Personnel Older %1").arg(nextNumber());
        QString error;
        QVERIFY2(DataSource::writeUserDsn(
                     name,
                     {QStringLiteral("Driver=PostgreSQL Unicode"), QStringLiteral("Description=Payroll office"),
                      QStringLiteral("Servername=db.example"), QStringLiteral("Port=5432"),
                      QStringLiteral("Database=personnel"), QStringLiteral("UseServerSidePrepare=0"),
                      QStringLiteral("ConnSettings=SET statement_timeout=30000%3BSET lock_timeout=10000")},
                     &error),
                 qPrintable(error));
        const QByteArray ini = readAll(DataSource::userIniPath());
        const QStringList args{QStringLiteral("dsn"), QStringLiteral("--name"), name, QStringLiteral("--postgres"),
                               QStringLiteral("db.example:5433/personnel")};

        const Run refused = personnelDb(args);
        QCOMPARE(refused.code, 1);
        QVERIFY2(refused.err.contains(QLatin1String("already exists")) && refused.err.contains(QLatin1String("--rewrite")),
                 qPrintable(refused.err));
        QCOMPARE(readAll(DataSource::userIniPath()), ini);

        const Run rewritten = personnelDb(args + QStringList{QStringLiteral("--rewrite")});
        QVERIFY2(rewritten.code == 0, qPrintable(rewritten.err));
        for (const QString& option : DataSource::postgresOptions(QStringLiteral("db.example"), 5433,
                                                                 QStringLiteral("personnel"))) {
            const QString key = option.section(QLatin1Char('='), 0, 0);
            QCOMPARE(key + QLatin1Char('=') + dsnValue(name, qPrintable(key)), option);
        }
        QCOMPARE(dsnValue(name, "Description"), QStringLiteral("Payroll office"));
    }

    // Debian registers psqlODBC with its communication log on, which writes a file in /tmp
    // for every process whatever the connection says: the tool leaves none.
    void noDriverLogIsLeft()
    {
        if (!TestDb::isPostgres())
            QSKIP("psqlODBC's log");
        QFile registrations(QStringLiteral("/etc/odbcinst.ini"));
        QVERIFY(registrations.open(QIODevice::ReadOnly));
        if (!registrations.readAll().contains("CommLog=1"))
            QSKIP("The system's registration of psqlODBC leaves its log off.");
        const Target target = newTarget();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("ODBCSYSINI"));
        environment.remove(QStringLiteral("ODBCINSTINI"));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/personnel-db"),
                      createArgs(target, writeFile(QStringLiteral("PW\n"))));
        process.closeWriteChannel();
        QVERIFY(process.waitForStarted(TestWait::kBoundMs));
        const QString pid = QString::number(process.processId());
        QVERIFY(TestWait::Ended(process));
        QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
        QVERIFY(hasTables(target));
        const QStringList logs = QDir(QStringLiteral("/tmp"))
                                     .entryList({QStringLiteral("psqlodbc_*%1.log").arg(pid),
                                                 QStringLiteral("mylog_*%1.log").arg(pid)},
                                                QDir::Files);
        for (const QString& log : logs)
            QFile::remove(QStringLiteral("/tmp/") + log);
        QVERIFY2(logs.isEmpty(), qPrintable(logs.join(QLatin1Char(' '))));
    }

    // The database holds personal data: made private to the user whatever the umask, and
    // so are the journal files SQLite makes beside it, however the tool is told the file.
    void sqliteDatabaseIsPrivateToTheUser_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<bool>("folderThere"); // made private by the user beforehand
        QTest::newRow("--sqlite FILE") << QStringLiteral("sqlite") << false;
        QTest::newRow("--dsn NAME of a SQLite data source") << QStringLiteral("dsn") << true;
        QTest::newRow("--dsn NAME, its folder not there yet") << QStringLiteral("dsn") << false;
        QTest::newRow("--connect with the SQLite driver") << QStringLiteral("connect") << true;
    }
    void sqliteDatabaseIsPrivateToTheUser()
    {
        QFETCH(QString, road);
        QFETCH(bool, folderThere);
        if (TestDb::isPostgres())
            QSKIP("A PostgreSQL database lives in the server's files.");
        const QString folder = QStringLiteral("%1/private%2").arg(TestDb::tempDir()).arg(nextNumber());
        const QString file = folder + QStringLiteral("/personnel.sqlite");
        if (folderThere) {
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }
        QString error;
        const QStringList target = sqliteTarget(road, file, error);
        QVERIFY2(!target.isEmpty(), qPrintable(error));
        const Umask loose(022);
        const Run created = createAcme(target);
        QVERIFY2(created.code == 0, qPrintable(created.err));
        QCOMPARE(modeOf(folder), 0700);
        QCOMPARE(modeOf(file), 0600);
        auto db = TestDb::open(DataSource::connectString(DataSource::sqliteOptions(file)));
        db->BeginTrans();
        const GuardKeptAnotherWay journal("a test's own write, rolled back: it makes the journal's files");
        db->ExecuteSQL(QStringLiteral("UPDATE [Organisation] SET [OrganisationName] = 'Other'"));
        QCOMPARE(modeOf(file + QStringLiteral("-wal")), 0600);
        QCOMPARE(modeOf(file + QStringLiteral("-shm")), 0600);
        db->Rollback();
    }

    // A file the user made himself keeps the mode he gave it, however the tool is told it:
    // only a file the tool makes is made private.
    void aFileTheUserMadeKeepsItsMode_data() { sqliteRoadRows(); }
    void aFileTheUserMadeKeepsItsMode()
    {
        QFETCH(QString, road);
        if (TestDb::isPostgres())
            QSKIP("A PostgreSQL database lives in the server's files.");
        const QString folder = QStringLiteral("%1/shared%2").arg(TestDb::tempDir()).arg(nextNumber());
        QVERIFY(QDir().mkpath(folder));
        const QString file = folder + QStringLiteral("/personnel.sqlite");
        {
            QFile made(file);
            QVERIFY(made.open(QIODevice::WriteOnly));
        }
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        QString error;
        const QStringList target = sqliteTarget(road, file, error);
        QVERIFY2(!target.isEmpty(), qPrintable(error));
        const Umask loose(022);
        const Run created = createAcme(target);
        QVERIFY2(created.code == 0, qPrintable(created.err));
        QCOMPARE(modeOf(file), 0640);
        const Run upgraded = personnelDb(QStringList{QStringLiteral("upgrade")} + target);
        QVERIFY2(upgraded.code == 0, qPrintable(upgraded.err));
        QCOMPARE(modeOf(file), 0640);
        QCOMPARE(modeOf(folder), 0755);
    }

    // A command whose writes the log took, but whose move of them into the database file a
    // file-size limit stopped, fails in words naming the file and the limit, and keeps the
    // log, which holds the committed work; with no limit, the file is left whole and alone.
    void aCommandStoppedBeforeItsLogReachesTheFileSaysSo_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("upgrade") << QStringLiteral("upgrade");
        QTest::newRow("demo") << QStringLiteral("demo");
    }
    void aCommandStoppedBeforeItsLogReachesTheFileSaysSo()
    {
        QFETCH(QString, command);
        if (TestDb::isPostgres())
            QSKIP("The limit is on the files the tool writes: a SQLite database.");
        const QString tool = QCoreApplication::applicationDirPath() + QStringLiteral("/personnel-db");
        const bool upgrade = command == QLatin1String("upgrade");
        for (const bool limited : {true, false}) {
            const QString folder = QStringLiteral("%1/limited%2").arg(TestDb::tempDir()).arg(nextNumber());
            QVERIFY(QDir().mkpath(folder));
            const QString file = folder + QStringLiteral("/personnel.sqlite");
            const Run created = personnelDb({QStringLiteral("create"), QStringLiteral("--sqlite"), file,
                                             QStringLiteral("--admin-password-file"), writeFile(QStringLiteral("PW\n")),
                                             QStringLiteral("--organisation"), QStringLiteral("Acme")});
            QVERIFY2(created.code == 0, qPrintable(created.err));
            const QString connect = DataSource::connectString(DataSource::sqliteOptions(file));
            if (upgrade)
                for (const char* table : {"DatabaseIdentity", "DeletedEmployeeId", "HighestKeyGiven", "PayrollExportFile"})
                    TestDb::open(connect)->ExecuteSQL(QStringLiteral("DROP TABLE [%1]").arg(QLatin1String(table)));
            // The log, far smaller than the file, takes the command's writes; the file may not
            // grow (the demo's new rows), nor be written past 100 KB (the upgrade's tables,
            // which take pages the dropped ones freed).
            QStringList args{command, QStringLiteral("--sqlite"), file};
            if (!upgrade)
                args << QStringLiteral("--employees") << QStringLiteral("5") << QStringLiteral("--sample-folder")
                     << folder;
            const Run run = runProgram(tool, args, QProcessEnvironment::systemEnvironment(), QString(),
                                       limited ? fileSizeLimit(upgrade ? rlim_t(100 * 1024) : rlim_t(QFileInfo(file).size()))
                                               : std::function<void()>());
            const QStringList left =
                QDir(folder).entryList({QStringLiteral("personnel.sqlite*")}, QDir::Files | QDir::Hidden);
            if (limited) {
                QCOMPARE(run.code, 1);
                QVERIFY2(run.err.contains(QDir::toNativeSeparators(file) + QStringLiteral("-wal")) &&
                             run.err.contains(QLatin1String("file-size limit")) &&
                             run.err.contains(QString::fromLocal8Bit(std::strerror(EFBIG))),
                         qPrintable(run.err));
                QVERIFY2(left.contains(QStringLiteral("personnel.sqlite-wal")), qPrintable(left.join(' ')));
                QVERIFY(QFileInfo(file + QStringLiteral("-wal")).size() > 0);
            } else {
                QVERIFY2(run.code == 0, qPrintable(run.err));
                QCOMPARE(left, QStringList(QStringLiteral("personnel.sqlite")));
            }
            // The committed work is there, read through the log where it is still held.
            auto db = TestDb::open(connect);
            if (upgrade) {
                QVERIFY(db->GetTables().contains(QStringLiteral("PayrollExportFile")));
            } else {
                OdbcStatement st(*db);
                st.execDirect(db->rewrite(QStringLiteral("SELECT COUNT(*) FROM [Employee]")));
                QVERIFY(st.fetch());
                QCOMPARE(st.getText(1), QStringLiteral("5"));
            }
        }
    }

    // Under a file-size limit, create and demo are refused in words that name the database
    // file and the limit, whether it stops the database's writes or already its opening:
    // create removes the files it made, demo leaves the database as it was, with nothing
    // beside it, and writes no sample.
    void createAndDemoUnderAFileSizeLimitSayWhy_data()
    {
        QTest::addColumn<int>("createLimit");
        QTest::addColumn<int>("demoLimit"); // 0: the database's size and 8 KB
        QTest::newRow("64 KB, and 8 KB more than the database") << 64 * 1024 << 0;
        QTest::newRow("20,000 bytes: not even opened") << 20000 << 20000;
    }
    void createAndDemoUnderAFileSizeLimitSayWhy()
    {
        QFETCH(int, createLimit);
        QFETCH(int, demoLimit);
        if (TestDb::isPostgres())
            QSKIP("The limit is on the files the tool writes: a SQLite database.");
        const QString folder = QStringLiteral("%1/limited%2").arg(TestDb::tempDir()).arg(nextNumber());
        QVERIFY(QDir().mkpath(folder));
        const QString file = folder + QStringLiteral("/personnel.sqlite");
        const QString tool = QCoreApplication::applicationDirPath() + QStringLiteral("/personnel-db");
        const QStringList create{QStringLiteral("create"), QStringLiteral("--sqlite"), file,
                                 QStringLiteral("--admin-password-file"), writeFile(QStringLiteral("PW\n")),
                                 QStringLiteral("--organisation"), QStringLiteral("Acme")};
        const auto saysWhy = [&file](const Run& run) {
            return run.code > 0 && run.err.contains(QDir::toNativeSeparators(file)) &&
                   run.err.contains(QLatin1String("file-size limit")) &&
                   run.err.contains(QString::fromLocal8Bit(std::strerror(EFBIG)));
        };
        const Run refused = runProgram(tool, create, QProcessEnvironment::systemEnvironment(), QString(),
                                       fileSizeLimit(rlim_t(createLimit)));
        QVERIFY2(saysWhy(refused), qPrintable(refused.out + refused.err));
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList());

        const Run created = personnelDb(create);
        QVERIFY2(created.code == 0, qPrintable(created.err));
        const qint64 size = QFileInfo(file).size();
        const Run demo = runProgram(tool,
                                    {QStringLiteral("demo"), QStringLiteral("--sqlite"), file,
                                     QStringLiteral("--employees"), QStringLiteral("2000")},
                                    QProcessEnvironment::systemEnvironment(), QString(),
                                    fileSizeLimit(rlim_t(demoLimit > 0 ? demoLimit : size + 8192)));
        QVERIFY2(saysWhy(demo), qPrintable(demo.out + demo.err));
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList(QFileInfo(file).fileName()));
        auto db = TestDb::open(DataSource::connectString(DataSource::sqliteOptions(file)));
        OdbcStatement st(*db);
        st.execDirect(db->rewrite(QStringLiteral("SELECT COUNT(*) FROM [Employee]")));
        QVERIFY(st.fetch());
        QCOMPARE(st.getText(1), QStringLiteral("0"));
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/payroll-import-sample.csv")));
    }

    // A database made on a full disk (a small one of the system's own, in a mount namespace of
    // the tool's), however the tool is told the SQLite file: the command fails naming the file
    // and the disk's reason, and removes every file it made there.
    void createOnAFullDiskRemovesWhatItMade_data() { sqliteRoadRows(); }
    void createOnAFullDiskRemovesWhatItMade()
    {
        QFETCH(QString, road);
        if (TestDb::isPostgres())
            QSKIP("A PostgreSQL database lives in the server's files.");
        const QString folder = QStringLiteral("%1/full%2").arg(TestDb::tempDir()).arg(nextNumber());
        const QString outside = folder + QStringLiteral("-outside");
        QVERIFY(QDir().mkpath(folder) && QDir().mkpath(outside));
        const QString file = folder + QStringLiteral("/personnel.sqlite");
        QString error;
        const QStringList target = sqliteTarget(road, file, error);
        QVERIFY2(!target.isEmpty(), qPrintable(error));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("OUTSIDE"), outside);
        const QString script = QStringLiteral("dir=$1; mount -t tmpfs -o size=64k tmpfs \"$dir\" || exit 97\n"
                                              "tool=$2; shift 3; \"$tool\" \"$@\"; code=$?\n"
                                              "ls -A \"$dir\" > \"$OUTSIDE/left\"; exit $code\n");
        const Run run = inMountNamespace(
            script,
            QStringList{folder, QCoreApplication::applicationDirPath() + QStringLiteral("/personnel-db"),
                        QStringLiteral("--")} +
                createArgs({target, QString()}, writeFile(QStringLiteral("PW\n"))),
            environment);
        if (noDiskOfItsOwn(run))
            QSKIP(qPrintable(QStringLiteral("No disk of the test's own can be mounted here: ") + run.err));
        QCOMPARE(run.code, 1);
        QVERIFY2(run.err.contains(QDir::toNativeSeparators(file) + QStringLiteral(": ") +
                                  QString::fromLocal8Bit(std::strerror(ENOSPC))),
                 qPrintable(run.err));
        QFile left(outside + QStringLiteral("/left"));
        QVERIFY(left.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(left.readAll()).trimmed(), QString());
        QDir(folder).removeRecursively();
        QDir(outside).removeRecursively();
    }

    // unixODBC reads user data sources from the account's home directory, not from $HOME:
    // the tool writes them there, so that the driver manager finds what it wrote.
    void dataSourceIsWrittenWhereTheDriverManagerLooks()
    {
        if (TestDb::isPostgres())
            QSKIP("Where the data source is written does not depend on the engine.");
        QString wrapper;
        for (const QString& folder : {QStringLiteral("/usr/lib/x86_64-linux-gnu"), QStringLiteral("/usr/lib/aarch64-linux-gnu"),
                                      QStringLiteral("/usr/lib64"), QStringLiteral("/usr/lib")})
            if (wrapper.isEmpty() && QFile::exists(folder + QStringLiteral("/libnss_wrapper.so")))
                wrapper = folder + QStringLiteral("/libnss_wrapper.so");
        if (wrapper.isEmpty())
            QSKIP("libnss-wrapper is not installed (scripts/install-deps installs it).");

        // An account whose home directory (from the password database, through nss_wrapper)
        // is not what $HOME says.
        const QString root = QStringLiteral("%1/account%2").arg(TestDb::tempDir()).arg(nextNumber());
        const QString home = root + QStringLiteral("/home");
        const QString elsewhere = root + QStringLiteral("/elsewhere");
        QVERIFY(QDir().mkpath(home) && QDir().mkpath(elsewhere));
        const passwd* me = getpwuid(getuid());
        QVERIFY(me);
        QFile users(root + QStringLiteral("/passwd"));
        QFile groups(root + QStringLiteral("/group"));
        QVERIFY(users.open(QIODevice::WriteOnly) && groups.open(QIODevice::WriteOnly));
        users.write(QStringLiteral("%1:x:%2:%3:Test:%4:/bin/sh\n").arg(QString::fromLocal8Bit(me->pw_name)).arg(getuid()).arg(getgid()).arg(home).toLocal8Bit());
        groups.write(QStringLiteral("users:x:%1:\n").arg(getgid()).toLocal8Bit());
        users.close();
        groups.close();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("ODBCINI"));
        environment.insert(QStringLiteral("HOME"), elsewhere);
        environment.insert(QStringLiteral("LD_PRELOAD"), wrapper);
        environment.insert(QStringLiteral("NSS_WRAPPER_PASSWD"), users.fileName());
        environment.insert(QStringLiteral("NSS_WRAPPER_GROUP"), groups.fileName());
        // The driver manager's own odbcinst is never built with the sanitizers: it gets the
        // account alone.
        QProcessEnvironment toolEnvironment = environment;
        if (const QString runtime = personnelDbAsanRuntime(); !runtime.isEmpty())
            toolEnvironment.insert(QStringLiteral("LD_PRELOAD"), runtime + QLatin1Char(':') + wrapper);

        const QString name = QStringLiteral("Personnel Account %1").arg(nextNumber());
        const QString file = root + QStringLiteral("/personnel.sqlite");
        const Run written = personnelDb({QStringLiteral("dsn"), QStringLiteral("--name"), name, QStringLiteral("--sqlite"), file}, toolEnvironment);
        QVERIFY2(written.code == 0, qPrintable(written.err));
        QVERIFY2(written.out.contains(home + QStringLiteral("/.odbc.ini")), qPrintable(written.out));
        QVERIFY(!QFile::exists(elsewhere + QStringLiteral("/.odbc.ini")));
        // The driver manager finds it: the tool's own connect goes through it.
        const Run listed = runProgram(QStringLiteral("odbcinst"), {QStringLiteral("-q"), QStringLiteral("-s"), QStringLiteral("-n"), name}, environment);
        QVERIFY2(listed.code == 0, qPrintable(listed.err));
        const Run created = personnelDb({QStringLiteral("create"), QStringLiteral("--dsn"), name,
                                         QStringLiteral("--admin-password-file"), writeFile(QStringLiteral("PW\n")),
                                         QStringLiteral("--organisation"), QStringLiteral("Through The Account")},
                                        toolEnvironment);
        QVERIFY2(created.code == 0, qPrintable(created.err));
        auto db = TestDb::open(DataSource::connectString(DataSource::sqliteOptions(file)));
        QCOMPARE(Query::scalar(*db, QStringLiteral("SELECT [OrganisationName] FROM [Organisation]")),
                 QStringLiteral("Through The Account"));
    }

    // The program brings its own SQLite extension to every connection: a data source that
    // names none, or one of a checkout that has since moved, still has the Access functions.
    void sqliteDataSourceNeedsNoStoredExtension_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("none, as the tool writes it") << QString();
        QTest::newRow("a moved checkout's") << QStringLiteral("LoadExt=/moved/away/build/bin/libpersonnel_sqlite.so");
    }
    void sqliteDataSourceNeedsNoStoredExtension()
    {
        QFETCH(QString, stored);
        if (TestDb::isPostgres())
            QSKIP("PostgreSQL's functions live in the database.");
        QStringList options = DataSource::sqliteOptions(QStringLiteral("%1/ext%2.sqlite").arg(TestDb::tempDir()).arg(nextNumber()));
        QVERIFY2(!options.join(QLatin1Char(';')).contains(QLatin1String("LoadExt"), Qt::CaseInsensitive),
                 qPrintable(options.join(QLatin1Char(';'))));
        if (!stored.isEmpty())
            options << stored;
        const QString name = QStringLiteral("Personnel Ext %1").arg(nextNumber());
        QString error;
        QVERIFY2(DataSource::writeUserDsn(name, options, &error), qPrintable(error));
        CDatabase db;
        try {
            db.Open(name, false, false, QStringLiteral("ODBC;"), false);
        } catch (const CDBException& e) {
            QFAIL(qPrintable(e.m_strError));
        }
        QCOMPARE(Query::scalar(db, QStringLiteral("SELECT UCase('abc')")), QStringLiteral("ABC"));
    }

    // A data source that exists and refuses the password: whatever the driver says, the
    // password is not part of it.
    void refusedPasswordIsNeverShown()
    {
        if (!TestDb::isPostgres())
            QSKIP("The SQLite driver is given no password (see the application's tests).");
        const QString host = qEnvironmentVariable("PERSONNEL_PG_HOST", QStringLiteral("127.0.0.1"));
        const int port = qEnvironmentVariableIntValue("PERSONNEL_PG_PORT");
        const QStringList options = DataSource::postgresOptions(host, port, QStringLiteral("postgres"));
        const QString role = QStringLiteral("personnel_pwcheck");
        {
            // The cluster's superuser has the run's password; this role is made to need its own.
            CDatabase super;
            super.OpenEx(DataSource::connectString(options, QStringLiteral("postgres"), Settings::databasePassword()));
            OdbcStatement show(super);
            show.execDirect(QStringLiteral("SHOW hba_file"));
            QVERIFY(show.fetch());
            QFile hba(show.getText(1));
            const QByteArray rule = QStringLiteral("host all %1 %2/32 scram-sha-256\n").arg(role, host).toLatin1();
            QByteArray rules;
            if (hba.open(QIODevice::ReadOnly))
                rules = hba.readAll();
            hba.close();
            if (!rules.startsWith(rule)) {
                if (!hba.open(QIODevice::WriteOnly | QIODevice::Truncate))
                    QSKIP("The test cluster's pg_hba.conf cannot be changed from here.");
                hba.write(rule + rules);
                hba.close();
            }
            OdbcStatement(super).execDirect(QStringLiteral(
                "DO $$BEGIN CREATE ROLE %1 LOGIN PASSWORD 'the-right-one'; "
                "EXCEPTION WHEN duplicate_object THEN NULL; END$$").arg(role));
            OdbcStatement(super).execDirect(QStringLiteral("SELECT pg_reload_conf()"));
        }
        // The server takes the new rule a moment later.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                try {
                    CDatabase probe;
                    probe.OpenEx(DataSource::connectString(options, role, QStringLiteral("not-it")));
                    return false;
                } catch (const CDBException&) {
                    return true;
                }
            }(),
            TestWait::kBoundMs);

        const QString name = QStringLiteral("Personnel Refused %1").arg(nextNumber());
        QString error;
        QVERIFY2(DataSource::writeUserDsn(name, options, &error), qPrintable(error));
        const QString user = Settings::databaseUser();
        const QString password = Settings::databasePassword();
        Settings::setValue(QStringLiteral("Database/User"), role);
        Settings::setValue(QStringLiteral("Database/Password"), QStringLiteral("Wr0ng;S3cr3t}0ne"));
        const Run run = personnelDb({QStringLiteral("demo"), QStringLiteral("--employees"), QStringLiteral("1"),
                                     QStringLiteral("--dsn"), name});
        Settings::setValue(QStringLiteral("Database/User"), user);
        Settings::setValue(QStringLiteral("Database/Password"), password);
        QCOMPARE(run.code, 1);
        QVERIFY2(run.err.contains(QLatin1String("password authentication failed")), qPrintable(run.err));
        for (const char* part : {"Wr0ng", "S3cr3t", "0ne"})
            QVERIFY2(!run.err.contains(QLatin1String(part)), qPrintable(run.err));
    }
};

PERSONNEL_TEST(PersonnelDbTest)
#include "tst_PersonnelDb.moc"
