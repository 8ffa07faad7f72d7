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

QString DataSource::postgresSessionSettings()
{
    // One statement, as a connection opens often and each round trip to the server counts.
    // Ceilings: a server, role or connect string that waits less keeps its shorter wait.
    // Documents are mostly compressed already (zipped office files, pictures); the server's
    // default compression reads a whole value before giving up on it, lz4 a fraction as long.
    // Only where the server was built with it: the values stay readable either way.
    return QStringLiteral(
        "SELECT set_config(s.name, s.ms, false) FROM (VALUES ('statement_timeout', '30000'), "
        "('lock_timeout', '10000')) s(name, ms) WHERE current_setting(s.name) = '0' "
        "OR current_setting(s.name)::interval > (s.ms || ' ms')::interval "
        "UNION ALL SELECT set_config(name, 'lz4', false) FROM pg_settings "
        "WHERE name = 'default_toast_compression' AND 'lz4' = ANY(enumvals)");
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

namespace {

// Whether a file or a link stands under the name: the driver manager makes an empty file
// where it reads one that is not there.
bool iniFileThere(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

bool DataSource::userDsnExists(const QString& name)
{
    if (!iniFileThere(userIniPath()))
        return false;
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

// The lines of a data-source file, each with its line end (the last may have none).
QList<QByteArray> iniLinesOf(const QByteArray& text)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype end = text.indexOf('\n', start);
        const qsizetype next = end < 0 ? text.size() : end + 1;
        lines << text.mid(start, next - start);
        start = next;
    }
    return lines;
}

// The section a line opens, as the driver manager reads it ("[name]", spaces around it and
// the name left out); empty when the line opens none.
QString iniSectionOf(const QByteArray& line)
{
    const QByteArray text = line.trimmed();
    if (!text.startsWith('['))
        return QString();
    const qsizetype end = text.indexOf(']');
    return QString::fromUtf8(text.mid(1, end < 0 ? -1 : end - 1)).trimmed();
}

// The key of an entry line ("key = value"), empty for a comment or any other line.
QString iniKeyOf(const QByteArray& line)
{
    const QByteArray text = line.trimmed();
    const qsizetype equals = text.indexOf('=');
    if (text.isEmpty() || text.startsWith('#') || text.startsWith(';') || text.startsWith('[') || equals <= 0)
        return QString();
    return QString::fromUtf8(text.left(equals)).trimmed();
}

// The user's file with the data source's options: a new section after every byte it had,
// or, in the section of that name, the lines of those keys that hold another value
// replaced and the keys it lacks added after its last entry. Every other line stays as it was, comments included.
QByteArray withDataSource(const QByteArray& before, const QString& name, const QStringList& options, bool rewrite)
{
    QList<QByteArray> lines = iniLinesOf(before);
    qsizetype header = -1;
    if (rewrite)
        for (qsizetype i = 0; i < lines.size() && header < 0; ++i)
            if (iniSectionOf(lines[i]).compare(name.trimmed(), Qt::CaseInsensitive) == 0)
                header = i;
    if (header < 0) {
        QByteArray text = before;
        if (!text.isEmpty() && !text.endsWith('\n'))
            text += '\n';
        if (!text.isEmpty())
            text += '\n';
        text += '[' + name.toUtf8() + "]\n";
        for (const QString& option : options)
            text += option.toUtf8() + '\n';
        return text;
    }
    qsizetype end = header + 1;
    while (end < lines.size() && iniSectionOf(lines[end]).isEmpty() && !lines[end].trimmed().startsWith('['))
        ++end;
    qsizetype lastEntry = header;
    for (qsizetype i = header + 1; i < end; ++i)
        if (!iniKeyOf(lines[i]).isEmpty())
            lastEntry = i;
    QList<QByteArray> added;
    for (const QString& option : options) {
        const QString key = option.left(option.indexOf(QLatin1Char('='))).trimmed();
        qsizetype found = -1;
        for (qsizetype i = header + 1; i < end && found < 0; ++i)
            if (iniKeyOf(lines[i]).compare(key, Qt::CaseInsensitive) == 0)
                found = i;
        if (found < 0) {
            added << option.toUtf8() + '\n';
            continue;
        }
        const QByteArray held = lines[found].trimmed();
        if (QString::fromUtf8(held.mid(held.indexOf('=') + 1)).trimmed() ==
            option.mid(option.indexOf(QLatin1Char('=')) + 1).trimmed())
            continue; // already so, written as the user wrote it
        const QByteArray ending = lines[found].endsWith("\r\n") ? "\r\n" : lines[found].endsWith('\n') ? "\n" : "";
        lines[found] = option.toUtf8() + ending;
    }
    if (!added.isEmpty() && !lines[lastEntry].endsWith('\n'))
        lines[lastEntry] += '\n';
    for (qsizetype i = 0; i < added.size(); ++i)
        lines.insert(lastEntry + 1 + i, added[i]);
    return lines.join();
}

// What the driver manager's own reader finds in a file named by its path: the section
// names, or a section's keys, or one value.
QStringList iniNames(const QByteArray& file, const QByteArray& section = QByteArray())
{
    QByteArray buffer(65536, '\0');
    {
        QMutexLocker lock(&installerLock());
        SQLGetPrivateProfileString(section.isEmpty() ? nullptr : section.constData(), nullptr, "", buffer.data(),
                                   int(buffer.size()), file.constData());
    }
    QStringList names;
    for (const char* p = buffer.constData(); p < buffer.constData() + buffer.size() && *p; p += std::strlen(p) + 1)
        names << QString::fromUtf8(p);
    return names;
}

QString iniValue(const QByteArray& file, const QString& section, const QString& key)
{
    char buffer[4096] = {};
    QMutexLocker lock(&installerLock());
    SQLGetPrivateProfileString(section.toUtf8().constData(), key.toUtf8().constData(), "", buffer,
                               int(sizeof buffer), file.constData());
    return QString::fromUtf8(buffer);
}

// The keys and values of a section as the reader gives them, keys in lower case.
QMap<QString, QString> iniSection(const QByteArray& file, const QString& section)
{
    QMap<QString, QString> entries;
    for (const QString& key : iniNames(file, section.toUtf8()))
        entries.insert(key.toLower(), iniValue(file, section, key));
    return entries;
}

// Whether the driver manager reads in the new file every section of the old one as it
// was, the data source's section with each option given (and what else it held), and
// nothing more.
bool readsAsMeant(const QByteArray& beforeFile, const QByteArray& afterFile, const QString& name,
                  const QStringList& options)
{
    const QString own = name.trimmed().toLower();
    const QStringList earlier = iniNames(beforeFile);
    QStringList written = iniNames(afterFile);
    QMap<QString, QString> expected;
    for (const QString& section : earlier) {
        if (section.trimmed().toLower() == own)
            expected = iniSection(beforeFile, section);
        else if (!written.removeOne(section) || iniSection(afterFile, section) != iniSection(beforeFile, section))
            return false;
    }
    for (const QString& option : options) {
        const qsizetype equals = option.indexOf(QLatin1Char('='));
        expected.insert(option.left(equals).trimmed().toLower(), option.mid(equals + 1).trimmed());
    }
    bool found = false;
    for (const QString& section : written)
        if (section.trimmed().toLower() == own)
            found = true;
        else
            return false;
    return found && iniSection(afterFile, name.trimmed()) == expected;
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
    const QFileInfo info(path);
    const bool existed = iniFileThere(path);
    auto fail = [&](const QString& reason) {
        if (error)
            *error = CSavedFile::Message(
                existed ? QStringLiteral("The data source \"%1\" could not be written to %2; the file was left as "
                                         "it was.")
                              .arg(name, path)
                        : QStringLiteral("The data source \"%1\" could not be written to %2; no file was made.")
                              .arg(name, path),
                reason);
        return false;
    };
    // The file is the user's, shared with other programs and often kept by hand: the
    // program writes the new text itself, every other line as it was (the driver manager's
    // writer drops comments), and lets the driver manager's reader check a private copy
    // before the copy replaces the file, whole.
    QByteArray before;
    if (existed) {
        QFile file(path);
        if (!info.isFile())
            return fail(QStringLiteral("%1: not a plain file").arg(path));
        if (!file.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("%1: %2").arg(path, file.errorString()));
        before = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return fail(QStringLiteral("%1: %2").arg(path, file.errorString()));
    }
    const QByteArray after = withDataSource(before, name, options, rewrite);
    const QTemporaryDir folder;
    if (!folder.isValid())
        return fail(QStringLiteral("%1: %2").arg(folder.path(), folder.errorString()));
    const QString earlierCopy = folder.filePath(QStringLiteral("before.ini"));
    const QString copy = folder.filePath(QStringLiteral("odbc.ini"));
    QString reason;
    for (const auto& [file, bytes] : {std::pair{earlierCopy, before}, std::pair{copy, after}})
        if (!CSavedFile::WriteWhole(file, bytes, &reason, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            return fail(reason);
    if (!readsAsMeant(QFile::encodeName(earlierCopy), QFile::encodeName(copy), name, options))
        return fail(QStringLiteral("%1: the driver manager does not read the data source in it as written").arg(copy));
    const QFileDevice::Permissions permissions = existed ? info.permissions() : QFileDevice::Permissions{};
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
