#include "DataSource.h"

#include "DBException.h"
#include "SavedFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <odbcinst.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

QString DataSource::sqliteExtensionPath()
{
    const QString overridden = qEnvironmentVariable("PERSONNEL_SQLITE_EXT");
    if (!overridden.isEmpty())
        return overridden;
    // Found afresh by every run, so that a moved or rebuilt checkout keeps its databases
    // working: nothing stored names a build folder.
    const QDir bin(QCoreApplication::applicationDirPath());
    const QString name = QStringLiteral("libpersonnel_sqlite.so");
    const QString beside = bin.absoluteFilePath(name);
    const QString installed = bin.absoluteFilePath(QStringLiteral("../lib/personnel/") + name);
    for (const QString& candidate : {beside, installed})
        if (QFileInfo::exists(candidate))
            return QFileInfo(candidate).canonicalFilePath();
    return beside;
}

QStringList DataSource::sqliteOptions(const QString& file)
{
    // The driver waits twice its Timeout for a busy database before giving up: five seconds.
    return {QStringLiteral("Driver=SQLite3"),
            QStringLiteral("Database=%1").arg(file),
            QStringLiteral("JournalMode=WAL"),
            QStringLiteral("Timeout=2500"),
            QStringLiteral("StepAPI=0"),
            QStringLiteral("NoTXN=0"),
            QStringLiteral("SyncPragma=NORMAL")};
}

QStringList DataSource::postgresOptions(const QString& host, int port, const QString& database)
{
    return QStringList{QStringLiteral("Driver=PostgreSQL Unicode"), QStringLiteral("Servername=%1").arg(host),
                       QStringLiteral("Port=%1").arg(port), QStringLiteral("Database=%1").arg(database)} +
           postgresDriverOptions();
}

QStringList DataSource::postgresDriverOptions()
{
    // Protocol 7.4-2 rolls back only the failing statement and reports it; the layer then
    // refuses to commit the transaction. Other protocols can report a COMMIT after losing
    // work. Server-side prepare sends the values apart from the statement, so that a
    // statement the server logs (a lock time-out, a refusal) names no one's personal data.
    // An empty ConnSettings stands in for any a data source stores: the connection sets its
    // session itself.
    return {QStringLiteral("Protocol=7.4-2"),
            QStringLiteral("BoolsAsChar=0"),
            QStringLiteral("TextAsLongVarchar=1"),
            QStringLiteral("UnknownsAsLongVarchar=0"),
            QStringLiteral("ByteaAsLongVarBinary=1"),
            QStringLiteral("UseServerSidePrepare=1"),
            QStringLiteral("CommLog=0"),
            QStringLiteral("Debug=0"),
            QStringLiteral("ConnSettings=")};
}

QStringList DataSource::postgresSessionSettings()
{
    // Ceilings: a server, role or connect string that waits less keeps its shorter wait.
    QStringList statements;
    for (const auto& [name, ms] : {std::pair{"statement_timeout", 30000}, std::pair{"lock_timeout", 10000}})
        statements << QStringLiteral("SELECT set_config('%1', '%2', false) WHERE current_setting('%1') = '0' OR "
                                     "current_setting('%1')::interval > interval '%2 ms'")
                          .arg(QLatin1String(name))
                          .arg(ms);
    // Documents are mostly compressed already (zipped office files, pictures); the server's
    // default compression reads a whole value before giving up on it, lz4 a fraction as long.
    // Only where the server was built with it: the values stay readable either way.
    statements << QStringLiteral("SELECT set_config('default_toast_compression', 'lz4', false) FROM pg_settings "
                                 "WHERE name = 'default_toast_compression' AND 'lz4' = ANY(enumvals)");
    return statements;
}

QString DataSource::connectString(const QStringList& options, const QString& user, const QString& password)
{
    QStringList parts = options;
    if (!user.isEmpty())
        parts << QStringLiteral("UID=%1").arg(user);
    if (!password.isEmpty()) {
        QString quoted = password;
        quoted.replace(QLatin1Char('}'), QStringLiteral("}}"));
        parts << QStringLiteral("PWD={%1}").arg(quoted);
    }
    return parts.join(QLatin1Char(';'));
}

// unixODBC's folder of the system's configuration files (odbcinstext.h, whose guard
// odbcinst.h shares).
extern "C" char* odbcinst_system_file_path(char* buffer);

namespace {

struct Attribute
{
    QString key;
    QString value;
    QString text; // as written, for putting the string together again
};

// The attributes of a connect string; a value in braces may hold ";" and "}}" for "}".
QList<Attribute> attributesOf(const QString& connect)
{
    QList<Attribute> list;
    qsizetype i = 0;
    const qsizetype n = connect.size();
    while (i < n) {
        const qsizetype start = i;
        const qsizetype equals = connect.indexOf(QLatin1Char('='), i);
        const qsizetype semicolon = connect.indexOf(QLatin1Char(';'), i);
        if (equals < 0 || (semicolon >= 0 && semicolon < equals)) {
            i = semicolon < 0 ? n : semicolon + 1;
            continue;
        }
        Attribute a;
        a.key = connect.mid(start, equals - start).trimmed();
        i = equals + 1;
        if (i < n && connect.at(i) == QLatin1Char('{')) {
            for (++i; i < n; ++i) {
                if (connect.at(i) != QLatin1Char('}')) {
                    a.value += connect.at(i);
                } else if (i + 1 < n && connect.at(i + 1) == QLatin1Char('}')) {
                    a.value += QLatin1Char('}');
                    ++i;
                } else {
                    ++i;
                    break;
                }
            }
            const qsizetype end = connect.indexOf(QLatin1Char(';'), i);
            i = end < 0 ? n : end;
        } else {
            const qsizetype end = connect.indexOf(QLatin1Char(';'), i);
            a.value = connect.mid(i, (end < 0 ? n : end) - i);
            i = end < 0 ? n : end;
        }
        a.text = connect.mid(start, i - start);
        list << a;
        ++i;
    }
    return list;
}

// unixODBC's installer functions keep a process-wide configuration mode.
QMutex& installerLock()
{
    DataSource::quietDriverLog();
    static QMutex lock;
    return lock;
}

QString profileString(const QString& section, const QString& key, const char* file)
{
    if (section.isEmpty())
        return QString();
    char buffer[1024] = {};
    const QByteArray s = section.toUtf8();
    const QByteArray k = key.toUtf8();
    QMutexLocker lock(&installerLock());
    SQLGetPrivateProfileString(s.constData(), k.isEmpty() ? nullptr : k.constData(), "", buffer,
                               int(sizeof buffer), file);
    return QString::fromUtf8(buffer);
}

} // namespace

QString DataSource::attribute(const QString& connect, const QString& key)
{
    for (const Attribute& a : attributesOf(connect))
        if (a.key.compare(key, Qt::CaseInsensitive) == 0)
            return a.value;
    return QString();
}

namespace {

// The registered driver a connect string reaches and the path of its library, lower case.
QString driverOf(const QString& connect)
{
    QString driver = DataSource::attribute(connect, QStringLiteral("Driver"));
    if (driver.isEmpty()) {
        const QString dsn = DataSource::attribute(connect, QStringLiteral("DSN"));
        if (dsn.isEmpty())
            return QString();
        driver = profileString(dsn, QStringLiteral("Driver"), "odbc.ini");
    }
    const QString library = profileString(driver, QStringLiteral("Driver"), "odbcinst.ini");
    return (driver + QLatin1Char(' ') + library).toLower();
}

bool isPostgres(const QString& connect)
{
    const QString driver = driverOf(connect);
    return driver.contains(QLatin1String("postgres")) || driver.contains(QLatin1String("psqlodbc"));
}

QString keyOf(const QString& option)
{
    return option.left(option.indexOf(QLatin1Char('='))).trimmed().toUpper();
}

// The connect string without the attributes whose keys are given (upper case), with extra
// ones at its end.
QString replaced(const QString& connect, const QStringList& keys, const QStringList& extra)
{
    QStringList parts;
    for (const Attribute& a : attributesOf(connect))
        if (!keys.contains(a.key.toUpper()))
            parts << a.text;
    return (parts + extra).join(QLatin1Char(';'));
}

} // namespace

bool DataSource::isSqlite(const QString& connect)
{
    // A registered driver's name, or the path of its library.
    return driverOf(connect).contains(QLatin1String("sqlite"));
}

QString DataSource::forDriver(const QString& connect)
{
    if (isSqlite(connect))
        return replaced(connect, {QStringLiteral("UID"), QStringLiteral("PWD"), QStringLiteral("LOADEXT")},
                        {QStringLiteral("LoadExt=%1").arg(sqliteExtensionPath())});
    if (isPostgres(connect)) {
        // The driver's log would hold every statement, the personal data in it included.
        if (const QString failure = driverLogFailure(); !failure.isEmpty())
            throw CDBException(CSavedFile::Message(
                QStringLiteral("The drivers' settings could not be copied without their communication log, with "
                               "which the PostgreSQL driver writes every statement to a file of its own: the "
                               "database is not opened."),
                failure));
        // The program's options in place of what an older data source stores.
        QStringList keys;
        for (const QString& option : postgresDriverOptions())
            keys << keyOf(option);
        return replaced(connect, keys, postgresDriverOptions());
    }
    return connect;
}

QString DataSource::withoutStatementRollback(const QString& connect)
{
    if (!isPostgres(connect))
        return connect;
    return replaced(connect, {QStringLiteral("PROTOCOL")}, {QStringLiteral("Protocol=7.4-0")});
}

QString DataSource::serverOf(const QString& connect)
{
    const QString dsn = attribute(connect, QStringLiteral("DSN"));
    auto value = [&](const char* key, const char* other) {
        for (const char* k : {key, other}) {
            QString v = attribute(connect, QString::fromLatin1(k));
            if (v.isEmpty())
                v = profileString(dsn, QString::fromLatin1(k), "odbc.ini");
            if (!v.isEmpty())
                return v;
        }
        return QString();
    };
    const QString host = value("Servername", "Server");
    const QString port = value("Port", "Port");
    if (host.isEmpty())
        return QStringLiteral("localhost");
    return port.isEmpty() ? host : QStringLiteral("%1 (port %2)").arg(host, port);
}

QString DataSource::userIniPath()
{
    // As unixODBC finds it: the account's home directory from the password database.
    const QString env = qEnvironmentVariable("ODBCINI");
    if (!env.isEmpty())
        return env;
    const passwd* account = getpwuid(getuid());
    const QString home = account && account->pw_dir ? QFile::decodeName(account->pw_dir) : QDir::homePath();
    return QDir(home).absoluteFilePath(QStringLiteral(".odbc.ini"));
}

bool DataSource::userDsnExists(const QString& name)
{
    char buffer[65536] = {};
    {
        QMutexLocker lock(&installerLock());
        SQLSetConfigMode(ODBC_USER_DSN);
        SQLGetPrivateProfileString(nullptr, nullptr, "", buffer, int(sizeof buffer), "odbc.ini");
        SQLSetConfigMode(ODBC_BOTH_DSN);
    }
    // The section names, each ended by a zero, the list by two.
    for (const char* p = buffer; p < buffer + sizeof buffer && *p; p += std::strlen(p) + 1)
        if (QString::fromUtf8(p).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

namespace {

// The sections of a data-source file and their entries as the driver manager reads them:
// "[name]" opens a section, "key = value" is an entry, "#" and ";" open a comment.
using Entries = QList<QPair<QString, QString>>;
QMap<QString, Entries> sectionsOf(const QByteArray& text)
{
    QMap<QString, Entries> sections;
    QString current;
    for (const QByteArray& raw : text.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            const qsizetype end = line.indexOf(QLatin1Char(']'));
            current = line.mid(1, end < 0 ? -1 : end - 1).trimmed().toLower();
            sections[current];
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        sections[current] << QPair{line.left(equals).trimmed().toLower(),
                                   equals < 0 ? QString() : line.mid(equals + 1).trimmed()};
    }
    return sections;
}

// Whether the driver manager's copy holds every earlier section as it was and the new one
// with each option given (a rewritten section keeps what else it held).
bool holdsEverything(const QByteArray& before, const QByteArray& after, const QString& name,
                     const QStringList& options)
{
    const QMap<QString, Entries> earlier = sectionsOf(before);
    const QMap<QString, Entries> written = sectionsOf(after);
    const QString own = name.trimmed().toLower();
    for (auto it = earlier.cbegin(); it != earlier.cend(); ++it)
        if (it.key() != own && written.value(it.key()) != it.value())
            return false;
    if (!written.contains(own))
        return false;
    QMap<QString, QString> expected;
    for (const auto& [key, value] : earlier.value(own))
        expected.insert(key, value);
    for (const QString& option : options) {
        const qsizetype equals = option.indexOf(QLatin1Char('='));
        expected.insert(option.left(equals).trimmed().toLower(), option.mid(equals + 1).trimmed());
    }
    QMap<QString, QString> found;
    for (const auto& [key, value] : written.value(own))
        found.insert(key, value);
    return found == expected;
}

} // namespace

bool DataSource::writeUserDsn(const QString& name, const QStringList& options, QString* error, bool rewrite)
{
    if (!rewrite && userDsnExists(name)) {
        if (error)
            *error = QStringLiteral("The data source \"%1\" already exists in %2; it was left as it is.")
                         .arg(name, userIniPath());
        return false;
    }
    const QString path = userIniPath();
    auto fail = [&](const QString& reason) {
        if (error)
            *error = CSavedFile::Message(
                QStringLiteral("The data source \"%1\" could not be written to %2; the file was left as it was.")
                    .arg(name, path),
                reason);
        return false;
    };
    // The driver manager writes its file again from the start and takes no notice of a write
    // that fails: it writes a private copy, which replaces the file only when it holds every
    // earlier section and the new one, and then whole.
    const QFileInfo info(path);
    QByteArray before;
    if (info.exists()) {
        QFile file(path);
        if (!info.isFile())
            return fail(QStringLiteral("%1: not a plain file").arg(path));
        if (!file.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("%1: %2").arg(path, file.errorString()));
        before = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return fail(QStringLiteral("%1: %2").arg(path, file.errorString()));
    }
    const QTemporaryDir folder;
    if (!folder.isValid())
        return fail(QStringLiteral("%1: %2").arg(folder.path(), folder.errorString()));
    const QString copy = folder.filePath(QStringLiteral("odbc.ini"));
    QString reason;
    if (!CSavedFile::WriteWhole(copy, before, &reason, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return fail(reason);
    const QByteArray section = name.toUtf8();
    const QByteArray copyName = QFile::encodeName(copy);
    {
        QMutexLocker lock(&installerLock());
        for (const QString& option : options) {
            const qsizetype equals = option.indexOf(QLatin1Char('='));
            const QByteArray key = option.left(equals).toUtf8();
            const QByteArray value = option.mid(equals + 1).toUtf8();
            if (!SQLWritePrivateProfileString(section.constData(), key.constData(), value.constData(),
                                              copyName.constData()))
                return fail(QStringLiteral("%1: the driver manager could not write it").arg(copy));
        }
    }
    QFile written(copy);
    if (!written.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1: %2").arg(copy, written.errorString()));
    const QByteArray after = written.readAll();
    if (!holdsEverything(before, after, name, options))
        return fail(QStringLiteral("%1: the driver manager's copy lost some of what the file holds").arg(copy));
    const QFileDevice::Permissions permissions =
        info.exists() ? info.permissions() : QFileDevice::Permissions{};
    if (!CSavedFile::WriteWhole(path, after, &reason, permissions))
        return fail(reason);
    return true;
}

bool DataSource::makePrivateFile(const QString& path, QString* error)
{
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    if (!QFileInfo::exists(folder)) {
        if (!QDir().mkpath(folder)) {
            if (error)
                *error = QStringLiteral("The folder %1 cannot be made.").arg(folder);
            return false;
        }
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QByteArray name = QFile::encodeName(info.absoluteFilePath());
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0 || ::fchmod(fd, 0600) != 0) {
        if (error)
            *error = QStringLiteral("%1 cannot be made: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    ::close(fd);
    return true;
}

namespace {

QString& quietConfigFailure()
{
    static QString failure;
    return failure;
}

} // namespace

QString DataSource::driverLogFailure()
{
    return quietConfigFailure();
}

void DataSource::useQuietDriverConfig(const QString& dir)
{
    quietConfigFailure().clear();
    // unixODBC reads the driver registrations from the file ODBCINSTINI names, taken from the
    // folder of the system's data sources, which stay where they are.
    if (qEnvironmentVariableIsSet("ODBCINSTINI"))
        return;
    char buffer[4096] = {};
    const QDir system(QFile::decodeName(odbcinst_system_file_path(buffer)));
    QFile registrations(system.absoluteFilePath(QStringLiteral("odbcinst.ini")));
    if (!registrations.open(QIODevice::ReadOnly))
        return;
    const QByteArray text = registrations.readAll();
    static const QRegularExpression commLog(QStringLiteral("^[ \\t]*CommLog[ \\t]*=[ \\t]*[1-9][0-9]*"),
                                            QRegularExpression::MultilineOption |
                                                QRegularExpression::CaseInsensitiveOption);
    QString quiet = QString::fromUtf8(text);
    quiet.replace(commLog, QStringLiteral("CommLog=0"));
    if (quiet.toUtf8() == text)
        return;
    QDir().mkpath(dir);
    const QString own = QDir(dir).absoluteFilePath(QStringLiteral("personnel-odbcinst.ini"));
    // A copy cut short would lose the drivers' registrations: the system's stay in use instead.
    QString reason;
    if (!CSavedFile::WriteWhole(own, quiet.toUtf8(), &reason)) {
        qWarning("The drivers' settings could not be copied without their communication log: %s", qPrintable(reason));
        quietConfigFailure() = reason;
        return;
    }
    qputenv("ODBCINSTINI", QFile::encodeName(system.relativeFilePath(own)));
}

void DataSource::quietDriverLog()
{
    // Before unixODBC first reads its configuration, which it then keeps for the process.
    static const bool done = [] {
        useQuietDriverConfig(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation));
        return true;
    }();
    Q_UNUSED(done);
}
