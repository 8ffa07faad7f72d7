// personnel-db: creates the program's database, fills it with a demonstration company and
// writes the data sources that point the program at it.

#include "DBException.h"
#include "DataSource.h"
#include "Database.h"
#include "DatabaseIdentity.h"
#include "Demo.h"
#include "OdbcStatement.h"
#include "PayrollSample.h"
#include "Schema.h"
#include "Settings.h"
#include "Terminal.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <odbcinst.h>
#include <stdexcept>

namespace {

enum ExitCode
{
    Success = 0,
    Failure = 1,
    Usage = 2
};

// A refusal or failure, reported on standard error with its exit code.
struct ToolError
{
    QString message;
    int code = Failure;
};

void say(const QString& text)
{
    std::fputs(qPrintable(text + QLatin1Char('\n')), stdout);
}

[[noreturn]] void usageError(const QString& text)
{
    throw ToolError{text + QStringLiteral("\nTry \"personnel-db --help\"."), Usage};
}

struct Options
{
    QCommandLineOption dsn{QStringLiteral("dsn"), QStringLiteral("Data source name (default \"Personnel\")."),
                           QStringLiteral("name")};
    QCommandLineOption connect{QStringLiteral("connect"), QStringLiteral("Complete ODBC connect string."),
                               QStringLiteral("string")};
    QCommandLineOption sqlite{QStringLiteral("sqlite"),
                              QStringLiteral("SQLite database file (created if absent)."),
                              QStringLiteral("file")};
    QCommandLineOption passwordFile{
        QStringLiteral("admin-password-file"),
        QStringLiteral("create: read the ADMIN password from the first line of this "
                       "file instead of asking for it."),
        QStringLiteral("file")};
    QCommandLineOption organisation{
        QStringLiteral("organisation"),
        QStringLiteral("create: the organisation's name, printed on every report."), QStringLiteral("name")};
    QCommandLineOption employees{QStringLiteral("employees"), QStringLiteral("demo: number of employees."),
                                 QStringLiteral("n")};
    QCommandLineOption name{QStringLiteral("name"), QStringLiteral("dsn: name of the data source to write."),
                            QStringLiteral("name")};
    QCommandLineOption postgres{QStringLiteral("postgres"),
                                QStringLiteral("dsn: PostgreSQL database as HOST:PORT/DATABASE."),
                                QStringLiteral("address")};
    QCommandLineOption sampleFolder{
        QStringLiteral("sample-folder"),
        QStringLiteral("demo: folder to write payroll-import-sample.csv to (default: the SQLite file's "
                       "folder, or the folder of the program's settings for a data source)."),
        QStringLiteral("folder")};
    QCommandLineOption rewrite{QStringLiteral("rewrite"),
                               QStringLiteral("dsn: write the program's options over an existing data source of "
                                              "that name; its other entries are kept.")};
};

const char* const kDescription =
    "Creates and fills the personnel program's database.\n\n"
    "Commands:\n"
    "  create   Create the tables, standard codes and the ADMIN user in an empty database.\n"
    "           The ADMIN password is asked for twice, or read with --admin-password-file.\n"
    "  upgrade  Give a database made by an older version what this one adds: its id, the\n"
    "           table of deleted employees' ids, that of the highest keys given, that of the\n"
    "           payroll exports' files, and the revision of its tables the program checks.\n"
    "  demo     Add a demonstration company of --employees N people, and a sample payroll\n"
    "           import file (payroll-import-sample.csv; --sample-folder FOLDER says where).\n"
    "  dsn      Write a user data source: --name NAME with --sqlite FILE or\n"
    "           --postgres HOST:PORT/DATABASE. An existing data source is changed only\n"
    "           with --rewrite, which writes the program's options over it.\n\n"
    "create, upgrade and demo work on the data source given by --dsn (default \"Personnel\"),\n"
    "--connect or --sqlite.";

// The database a data source or connect string names: a server's database, or a SQLite file.
QString dataSourceDatabase(const QString& connect)
{
    const QString given = DataSource::attribute(connect, QStringLiteral("Database"));
    const QByteArray dsn = DataSource::attribute(connect, QStringLiteral("DSN")).toUtf8();
    if (!given.isEmpty() || dsn.isEmpty())
        return given;
    char buffer[1024] = {};
    SQLGetPrivateProfileString(dsn.constData(), "Database", "", buffer, int(sizeof buffer), "odbc.ini");
    return QString::fromUtf8(buffer);
}

// The connect string of the database the command works on, as given.
QString connectOf(const QCommandLineParser& parser, const Options& o)
{
    const int given = int(parser.isSet(o.dsn)) + int(parser.isSet(o.connect)) + int(parser.isSet(o.sqlite));
    if (given > 1)
        usageError(QStringLiteral("Give only one of --dsn, --connect and --sqlite."));
    QString connect;
    if (parser.isSet(o.sqlite)) {
        const QString file = parser.value(o.sqlite);
        if (file.isEmpty())
            usageError(QStringLiteral("--sqlite needs a file name."));
        connect = DataSource::connectString(DataSource::sqliteOptions(QFileInfo(file).absoluteFilePath()));
    } else if (parser.isSet(o.connect)) {
        connect = parser.value(o.connect);
    } else {
        const QString dsn = parser.isSet(o.dsn) ? parser.value(o.dsn) : QStringLiteral("Personnel");
        // The program connects to its data source with these credentials; so does the tool.
        connect = DataSource::connectString({QStringLiteral("DSN=%1").arg(dsn)}, Settings::databaseUser(),
                                            Settings::databasePassword());
    }
    return connect;
}

// The SQLite file the command works on, however it is named (--sqlite, a data source, a
// connect string); empty for a server's database.
QString databaseFile(const QCommandLineParser& parser, const Options& o)
{
    const QString connect = connectOf(parser, o);
    return DataSource::isSqlite(connect) ? dataSourceDatabase(connect) : QString();
}

// The connect string of the database the command works on.
QString targetConnect(const QCommandLineParser& parser, const Options& o)
{
    const QString connect = connectOf(parser, o);
    // The database will hold personal data: a SQLite file, however it is named, is made
    // private to the user before the driver makes it with the umask's permissions.
    if (DataSource::isSqlite(connect)) {
        const QString file = dataSourceDatabase(connect);
        QString error;
        if (!file.isEmpty() && !QFileInfo::exists(file) && !DataSource::makePrivateFile(file, &error))
            throw ToolError{error};
    }
    return connect;
}

// What the server behind a PostgreSQL data source says to its user: the driver reports every
// refused connection alike (08001), whatever the server's own reason, so the same user and
// password are tried on the server's template database, and there the database is looked for.
enum class ServerAnswer { UserRefused, DatabaseRefused, NoDatabase };

ServerAnswer askServer(const QString& connect, const QString& database)
{
    CDatabase probe;
    try {
        probe.OpenEx(connect + QStringLiteral(";Database=template1"));
    } catch (const CDBException&) {
        return ServerAnswer::UserRefused;
    }
    bool found = false;
    try {
        OdbcStatement st(probe);
        st.prepare(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"));
        st.bindParameters({QVariant(database)});
        st.execute();
        found = st.fetch();
    } catch (const CDBException&) {
    }
    probe.Close();
    return found ? ServerAnswer::DatabaseRefused : ServerAnswer::NoDatabase;
}

// A data source is opened as the program opens it, with the user of its settings. A refusal
// by the server says what it refused: the user or its password (where both are set), a
// database its access rules (pg_hba.conf) refuse that user, or a database it does not have,
// with the statement that makes it. A server that cannot be reached and a data source that
// does not exist are told by the first line alone.
// SQLite tells a file-size limit (ulimit -f, prlimit) only as an input/output error (its
// code 10, or 13 for a full disk): the limit in words, naming the file; empty for any other
// failure.
QString sizeLimitFailure(const QString& file, const CDBException& e)
{
    rlimit limit{};
    const int code = e.nativeError() & 0xff;
    if ((code != 10 && code != 13) || ::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return QString();
    return QStringLiteral("%1: %2: the file-size limit (ulimit -f) of %3 bytes stops it, or its journal, from "
                          "growing.")
        .arg(QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()), QString::fromLocal8Bit(std::strerror(EFBIG)))
        .arg(qulonglong(limit.rlim_cur));
}

// SQLite tells a full disk as an input/output error too (its code 10, or 13): the system's
// reason, naming the file, when the disk holding it has no room left; empty otherwise.
QString diskFullFailure(const QString& file, const CDBException& e)
{
    struct statvfs disk{};
    const int code = e.nativeError() & 0xff;
    if ((code != 10 && code != 13) ||
        ::statvfs(QFile::encodeName(QFileInfo(file).absolutePath()).constData(), &disk) != 0 ||
        qulonglong(disk.f_bavail) * disk.f_frsize >= 64 * 1024)
        return QString();
    return QStringLiteral("%1: %2: the disk holding it is full.")
        .arg(QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()), QString::fromLocal8Bit(std::strerror(ENOSPC)));
}

// The files beside a SQLite database that opening it makes (its write-ahead log and the
// log's index), and the database itself when it was not there: what a command that fails
// made is removed, the log of a database it did not make only while it holds nothing.
class MadeFiles
{
public:
    explicit MadeFiles(const QString& file) : m_file(file.isEmpty() ? QString() : QFileInfo(file).absoluteFilePath())
    {
        for (const char* suffix : {"", "-journal", "-wal", "-shm"})
            if (!m_file.isEmpty() && !QFileInfo::exists(m_file + QLatin1String(suffix)))
                m_made << m_file + QLatin1String(suffix);
    }
    // Removes them (the connection closed); the words that say so, empty when none was.
    QString Remove() const
    {
        const QFileInfo log(m_file + QStringLiteral("-wal"));
        if (!m_made.contains(m_file) && ((log.exists() && log.size() > 0) || openElsewhere()))
            return QString();
        QStringList removed;
        for (const QString& made : m_made)
            if (QFile::remove(made))
                removed << QDir::toNativeSeparators(made);
        if (removed.isEmpty())
            return QString();
        return removed.size() == 1 ? QStringLiteral("\nThe file %1, which this command made, was removed.").arg(removed[0])
                                   : QStringLiteral("\nThe files %1, which this command made, were removed.")
                                         .arg(removed.join(QStringLiteral(", ")));
    }

private:
    // Whether another program has the database open: each connection holds a read lock on
    // one byte of the log's index (SQLite's "DMS" byte, 128) while it lives.
    bool openElsewhere() const
    {
        QFile index(m_file + QStringLiteral("-shm"));
        if (!index.open(QIODevice::ReadOnly))
            return false;
        struct flock lock{};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = 128;
        lock.l_len = 1;
        return ::fcntl(index.handle(), F_GETLK, &lock) != 0 || lock.l_type != F_UNLCK;
    }

    QString m_file;
    QStringList m_made;
};

// A SQLite database ends whole in its own file: what the command committed is moved out of
// the write-ahead log, which is left empty, before success is said; a copy of the file alone
// would lack what the log still held. When that cannot be done (a file-size limit, a full
// disk, another program reading the database), the command fails in words: the committed
// work is in the log, which is kept, and is moved into the file by the next opening.
void endWholeInItsFile(CDatabase& db, const QString& connect)
{
    if (!DataSource::isSqlite(connect))
        return;
    const QString file = dataSourceDatabase(connect);
    QString why;
    try {
        OdbcStatement st(db);
        st.execDirect(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        if (st.fetch() && st.getText(1) != QLatin1String("0"))
            why = QStringLiteral("%1: another program has the database open and is reading it.")
                      .arg(QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()));
    } catch (const CDBException& e) {
        why = sizeLimitFailure(file, e);
        if (why.isEmpty())
            why = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()),
                                               e.m_strError.trimmed());
    }
    if (why.isEmpty())
        return;
    db.Close();
    throw ToolError{
        QStringLiteral("The changes were committed, but could not be moved from the database's log %1 into the "
                       "file itself.\n%2\nKeep the log with the file: it holds the changes until the database is "
                       "opened again where they can be moved.")
            .arg(QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath() + QStringLiteral("-wal")), why)};
}

void open(CDatabase& db, const QString& connect, bool withSettingsUser)
{
    try {
        db.OpenEx(connect);
    } catch (const CDBException& e) {
        const QString limited =
            DataSource::isSqlite(connect) ? sizeLimitFailure(dataSourceDatabase(connect), e) : QString();
        QString message = QStringLiteral("The database cannot be opened: %1")
                              .arg(limited.isEmpty() ? e.m_strError.trimmed() : limited);
        const bool serverRefused = withSettingsUser && !DataSource::isSqlite(connect) && !e.isServerUnreachable() &&
                                   e.sqlState() != QLatin1String("IM002");
        if (serverRefused) {
            const QString server = DataSource::serverOf(connect);
            const QString user = Settings::databaseUser();
            const QString database = dataSourceDatabase(connect);
            const bool byRules = e.m_strError.contains(QLatin1String("pg_hba.conf"));
            switch (byRules ? ServerAnswer::DatabaseRefused : askServer(connect, database)) {
            case ServerAnswer::UserRefused:
                message += QStringLiteral("\nThe program and this tool connect to a data source as the user \"%1\": "
                                          "the User setting of the [Database] section of %2 (default \"Personnel\"), "
                                          "with the password of its Password setting.")
                               .arg(user, Settings::fileName());
                break;
            case ServerAnswer::DatabaseRefused:
                message += QStringLiteral("\nThe access rules (pg_hba.conf) of the server on %1 do not let the user "
                                          "\"%2\" open the database \"%3\" from this computer: the server's "
                                          "administrator adds a line for it.")
                               .arg(server, user, database);
                break;
            case ServerAnswer::NoDatabase:
                message += QStringLiteral("\nThe server on %1 lets the user \"%2\" in, but does not let it open the "
                                          "database \"%3\" that the data source names: the server's administrator "
                                          "makes it with CREATE DATABASE \"%3\" OWNER \"%2\";")
                               .arg(server, user, database);
                break;
            }
        }
        throw ToolError{message};
    }
}

// Whether the command works on a data source (--dsn or the default), whose user is the
// settings' own.
bool throughDataSource(const QCommandLineParser& parser, const Options& o)
{
    return !parser.isSet(o.connect) && !parser.isSet(o.sqlite);
}

void refuseOtherOptions(const QCommandLineParser& parser, const QList<const QCommandLineOption*>& others,
                        const QString& command)
{
    for (const QCommandLineOption* option : others)
        if (parser.isSet(*option))
            usageError(QStringLiteral("--%1 does not go with %2.").arg(option->names().first(), command));
}

QString adminPassword(const QCommandLineParser& parser, const Options& o)
{
    QString password;
    if (parser.isSet(o.passwordFile)) {
        QFile file(parser.value(o.passwordFile));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            throw ToolError{QStringLiteral("The password file %1 cannot be read: %2")
                                .arg(file.fileName(), file.errorString())};
        password = QString::fromUtf8(file.readLine());
        while (password.endsWith(QLatin1Char('\n')) || password.endsWith(QLatin1Char('\r')))
            password.chop(1);
        if (password.isEmpty())
            throw ToolError{QStringLiteral("The password file %1 holds no password on its first line.")
                                .arg(file.fileName())};
    } else {
        if (!Terminal::isInteractive())
            throw ToolError{QStringLiteral("No terminal to ask for the ADMIN password on; give it with "
                                           "--admin-password-file.")};
        password = Terminal::readHidden(QStringLiteral("ADMIN password: "));
        if (password.isEmpty())
            throw ToolError{QStringLiteral("The ADMIN password must not be empty.")};
        if (Terminal::readHidden(QStringLiteral("Type it again: ")) != password)
            throw ToolError{QStringLiteral("The two passwords differ; nothing was created.")};
    }
    // The login box upper-cases what is typed, so the stored password must be upper case.
    return password.toUpper();
}

QString organisationName(const QCommandLineParser& parser, const Options& o)
{
    QString name = parser.value(o.organisation).trimmed();
    if (name.isEmpty() && !parser.isSet(o.organisation) && Terminal::isInteractive())
        name = Terminal::readLine(QStringLiteral("Organisation's name: ")).trimmed();
    if (name.isEmpty())
        throw ToolError{QStringLiteral("The organisation's name is needed; give it with --organisation.")};
    return name;
}

// The id by which the program tells this database from any other (kept document edits
// find their database by it), written now by a user who may make the table: the program's
// own login may not be one.
void giveIdentity(CDatabase& db, const std::function<QString(const QString&, const CDBException&)>& refused)
{
    try {
        DatabaseIdentity::Of(db);
    } catch (const CDBException& e) {
        throw ToolError{refused(QStringLiteral("The database could not be given its id: %1"), e)};
    }
}

QString writeFailure(const QCommandLineParser& parser, const Options& o, const CDBException& e);

// A refusal of the tables a command makes in a database there already: the user's rights,
// unless a file-size limit stopped the writes (said with the file and the limit).
QString tablesRefused(const QCommandLineParser& parser, const Options& o, const QString& lead, const CDBException& e)
{
    if (const QString file = databaseFile(parser, o); !file.isEmpty() && !sizeLimitFailure(file, e).isEmpty())
        return lead.arg(writeFailure(parser, o, e));
    return lead.arg(e.m_strError.trimmed()) +
           QStringLiteral("\nRun the tool as a user who may create tables in the database.");
}

int upgrade(const QCommandLineParser& parser, const Options& o)
{
    refuseOtherOptions(parser,
                       {&o.passwordFile, &o.organisation, &o.employees, &o.name, &o.postgres, &o.rewrite,
                        &o.sampleFolder},
                       QStringLiteral("upgrade"));
    // The files its opening makes beside a SQLite database go when it fails (the log only
    // while it holds nothing committed), and a file it finds no database in.
    const MadeFiles files(databaseFile(parser, o));
    CDatabase db;
    const auto failed = [&db, &files](const ToolError& e) {
        db.Close();
        return ToolError{e.message + files.Remove(), e.code};
    };
    const auto refused = [&](const QString& lead, const CDBException& e) { return tablesRefused(parser, o, lead, e); };
    try {
        open(db, targetConnect(parser, o), throughDataSource(parser, o));
    } catch (const ToolError& e) {
        throw failed(e);
    }
    if (!Schema::hasTables(db))
        throw failed({QStringLiteral("The database has no tables yet; run \"personnel-db create\" first.")});
    // A later version's database is left alone, before anything is written to it.
    try {
        if (const int stored = Schema::storedRevision(db); stored > Schema::revision())
            throw failed({QStringLiteral("The database is of revision %1 of the program's tables, made by a later version "
                                         "of the program than this one (revision %2); it is left as it is.")
                              .arg(stored)
                              .arg(Schema::revision())});
    } catch (const CDBException& e) {
        throw failed({QStringLiteral("The database could not be read: %1").arg(e.m_strError.trimmed())});
    }
    QStringList made;
    try {
        giveIdentity(db, refused);
        say(QStringLiteral("The database has its id."));
        made = Schema::upgrade(db);
    } catch (const CDBException& e) {
        throw failed({refused(QStringLiteral("The database's new tables could not be made: %1"), e)});
    } catch (const ToolError& e) {
        throw failed(e);
    }
    endWholeInItsFile(db, targetConnect(parser, o));
    say(made.isEmpty() ? QStringLiteral("The database has every table of this version.")
                       : (made.size() == 1 ? QStringLiteral("Made the table %1.") : QStringLiteral("Made the tables %1."))
                             .arg(made.join(QStringLiteral(", "))));
    return Success;
}

// Why a command's writes were refused, naming the database. SQLite tells a file-size limit
// (ulimit -f, prlimit) only as an input/output error (its code 10, or 13 for a full disk):
// the limit is said with it.
QString writeFailure(const QCommandLineParser& parser, const Options& o, const CDBException& e)
{
    const QString file = databaseFile(parser, o);
    if (file.isEmpty())
        return e.m_strError.trimmed();
    if (const QString limited = sizeLimitFailure(file, e); !limited.isEmpty())
        return limited;
    if (const QString full = diskFullFailure(file, e); !full.isEmpty())
        return full;
    return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()),
                                        e.m_strError.trimmed());
}

int create(const QCommandLineParser& parser, const Options& o)
{
    refuseOtherOptions(parser, {&o.employees, &o.name, &o.postgres, &o.rewrite, &o.sampleFolder},
                       QStringLiteral("create"));
    // Asked before the database is opened: a refusal makes no file.
    Schema::CreateOptions options;
    options.organisationName = organisationName(parser, o);
    options.adminPassword = adminPassword(parser, o);
    // A SQLite file this command makes goes again when the database cannot be made in it.
    const MadeFiles made(databaseFile(parser, o));
    const QString connect = targetConnect(parser, o);
    CDatabase db;
    try {
        open(db, connect, throughDataSource(parser, o));
    } catch (const ToolError& e) {
        db.Close();
        throw ToolError{e.message + made.Remove(), e.code};
    }
    if (Schema::hasTables(db))
        throw ToolError{
            QStringLiteral("The database already holds tables; the program's tables are created only "
                           "in an empty database.")};
    try {
        Schema::create(db, options);
    } catch (const CDBException& e) {
        QString message = QStringLiteral("The database could not be created; nothing was kept.\n%1")
                              .arg(writeFailure(parser, o, e));
        db.Close();
        throw ToolError{message + made.Remove()};
    }
    giveIdentity(db, [&](const QString& lead, const CDBException& e) { return tablesRefused(parser, o, lead, e); });
    endWholeInItsFile(db, connect);
    say(QStringLiteral("Created the database for version %1 of the program, with the user ADMIN.")
            .arg(Schema::programVersion()));
    return Success;
}

int demo(const QCommandLineParser& parser, const Options& o)
{
    refuseOtherOptions(parser, {&o.passwordFile, &o.organisation, &o.name, &o.postgres, &o.rewrite},
                       QStringLiteral("demo"));
    if (!parser.isSet(o.employees))
        usageError(QStringLiteral("demo needs --employees N."));
    bool ok = false;
    const int employees = parser.value(o.employees).toInt(&ok);
    if (!ok || employees < 1 || employees > 1000000)
        usageError(QStringLiteral("--employees needs a number from 1 to 1000000."));
    // The database's log and its index, made by this command's opening, go when it fails,
    // and a file made where no database was.
    const MadeFiles made(databaseFile(parser, o));
    const QString connect = targetConnect(parser, o);
    CDatabase db;
    try {
        open(db, connect, throughDataSource(parser, o));
    } catch (const ToolError& e) {
        db.Close();
        throw ToolError{e.message + made.Remove(), e.code};
    }
    if (!Schema::hasTables(db)) {
        db.Close();
        throw ToolError{QStringLiteral("The database has no tables yet; run \"personnel-db create\" first.") +
                        made.Remove()};
    }
    QElapsedTimer timer;
    timer.start();
    try {
        Demo::fill(db, employees);
    } catch (const CDBException& e) {
        const QString message = QStringLiteral("The demonstration company could not be added; nothing was kept.\n%1")
                                    .arg(writeFailure(parser, o, e));
        db.Close();
        // The writes rolled back stay in the log, which a checkpoint empties: it holds
        // nothing committed, so its size need not grow the database.
        if (!databaseFile(parser, o).isEmpty()) {
            try {
                CDatabase settle;
                settle.OpenEx(connect);
                OdbcStatement(settle).execDirect(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
                settle.Close();
            } catch (const CDBException&) {
            }
        }
        throw ToolError{message + made.Remove()};
    }
    endWholeInItsFile(db, connect);
    say(QStringLiteral("Added a company of %1 employees in %2 s.")
            .arg(employees)
            .arg(double(timer.elapsed()) / 1000.0, 0, 'f', 1));
    // A payroll file to try the payroll import with: where the user asks, else beside the
    // SQLite file, or beside the program's settings for a server's database (never the
    // folder the tool happens to run in).
    const QString folder = parser.isSet(o.sampleFolder) ? parser.value(o.sampleFolder)
                           : parser.isSet(o.sqlite)     ? QFileInfo(parser.value(o.sqlite)).absolutePath()
                                                        : QFileInfo(Settings::fileName()).absolutePath();
    QString reason;
    const QString sample = WritePayrollSample(folder, reason);
    if (sample.isEmpty())
        throw ToolError{
            QStringLiteral("The company was added, but the sample payroll import file could not be "
                           "written to %1.\n%2")
                .arg(QDir::toNativeSeparators(folder), reason)};
    say(QStringLiteral("Wrote a sample payroll import file to %1.").arg(sample));
    return Success;
}

int dsn(const QCommandLineParser& parser, const Options& o)
{
    refuseOtherOptions(parser,
                       {&o.dsn, &o.connect, &o.passwordFile, &o.organisation, &o.employees, &o.sampleFolder},
                       QStringLiteral("dsn"));
    const QString name = parser.value(o.name).trimmed();
    if (name.isEmpty())
        usageError(QStringLiteral("dsn needs --name NAME."));
    if (name.contains(QLatin1Char('[')) || name.contains(QLatin1Char(']')) || name.contains(QLatin1Char('=')))
        usageError(QStringLiteral("A data source name cannot hold \"[\", \"]\" or \"=\"."));
    if (parser.isSet(o.sqlite) == parser.isSet(o.postgres))
        usageError(QStringLiteral("dsn needs either --sqlite FILE or --postgres HOST:PORT/DATABASE."));
    QStringList options;
    if (parser.isSet(o.sqlite)) {
        const QString file = parser.value(o.sqlite);
        if (file.isEmpty())
            usageError(QStringLiteral("--sqlite needs a file name."));
        options = DataSource::sqliteOptions(QFileInfo(file).absoluteFilePath());
    } else {
        static const QRegularExpression address(QStringLiteral("^([^:/\\s]+)(?::(\\d+))?/([^/\\s]+)$"));
        const QRegularExpressionMatch m = address.match(parser.value(o.postgres));
        const int port = m.captured(2).isEmpty() ? 5432 : m.captured(2).toInt();
        if (!m.hasMatch() || port < 1 || port > 65535)
            usageError(
                QStringLiteral("--postgres needs HOST:PORT/DATABASE, for example localhost:5432/personnel."));
        options = DataSource::postgresOptions(m.captured(1), port, m.captured(3));
    }
    QString error;
    if (!DataSource::writeUserDsn(name, options, &error, parser.isSet(o.rewrite)))
        throw ToolError{!parser.isSet(o.rewrite) && DataSource::userDsnExists(name)
                            ? error + QStringLiteral(" Give --rewrite to write the program's options over it.")
                            : error};
    say(QStringLiteral("Wrote the data source \"%1\" to %2.").arg(name, DataSource::userIniPath()));
    return Success;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("personnel-db"));

    Options o;
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromLatin1(kDescription));
    parser.addHelpOption();
    parser.addOptions({o.dsn, o.connect, o.sqlite, o.passwordFile, o.organisation, o.employees,
                       o.sampleFolder, o.name, o.postgres, o.rewrite});
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("create, upgrade, demo or dsn."));

    try {
        if (!parser.parse(app.arguments()))
            usageError(parser.errorText());
        if (parser.isSet(QStringLiteral("help")))
            parser.showHelp(Success);
        const QStringList positional = parser.positionalArguments();
        if (positional.size() != 1)
            usageError(positional.isEmpty() ? QStringLiteral("No command given.")
                                            : QStringLiteral("Give one command only."));
        const QString command = positional.first();
        if (command == QLatin1String("create"))
            return create(parser, o);
        if (command == QLatin1String("upgrade"))
            return upgrade(parser, o);
        if (command == QLatin1String("demo"))
            return demo(parser, o);
        if (command == QLatin1String("dsn"))
            return dsn(parser, o);
        usageError(QStringLiteral("Unknown command \"%1\".").arg(command));
    } catch (const ToolError& e) {
        std::fputs(qPrintable(QStringLiteral("personnel-db: %1\n").arg(e.message)), stderr);
        return e.code;
    } catch (const CDBException& e) {
        std::fputs(
            qPrintable(QStringLiteral("personnel-db: database error: %1\n").arg(e.m_strError.trimmed())),
            stderr);
        return Failure;
    } catch (const std::exception& e) {
        std::fputs(qPrintable(QStringLiteral("personnel-db: %1\n").arg(QString::fromLocal8Bit(e.what()))),
                   stderr);
        return Failure;
    }
}
