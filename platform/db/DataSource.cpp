#include "DataSource.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTextStream>

QString DataSource::sqliteExtensionPath()
{
    const QString overridden = qEnvironmentVariable("PERSONNEL_SQLITE_EXT");
    if (!overridden.isEmpty())
        return overridden;
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("libpersonnel_sqlite.so"));
}

QStringList DataSource::sqliteOptions(const QString& file)
{
    return {QStringLiteral("Driver=SQLite3"),
            QStringLiteral("Database=%1").arg(file),
            QStringLiteral("JournalMode=WAL"),
            QStringLiteral("Timeout=5000"),
            QStringLiteral("StepAPI=0"),
            QStringLiteral("NoTXN=0"),
            QStringLiteral("SyncPragma=NORMAL"),
            QStringLiteral("LoadExt=%1").arg(sqliteExtensionPath())};
}

QStringList DataSource::postgresOptions(const QString& host, int port, const QString& database)
{
    // Protocol 7.4-2 rolls back only the failing statement and reports it; the layer then
    // refuses to commit the transaction. Other protocols can report a COMMIT after losing
    // work. The statement and lock time-outs stop a locked row from hanging the program.
    return {QStringLiteral("Driver=PostgreSQL Unicode"),
            QStringLiteral("Servername=%1").arg(host),
            QStringLiteral("Port=%1").arg(port),
            QStringLiteral("Database=%1").arg(database),
            QStringLiteral("Protocol=7.4-2"),
            QStringLiteral("BoolsAsChar=0"),
            QStringLiteral("TextAsLongVarchar=1"),
            QStringLiteral("UnknownsAsLongVarchar=0"),
            QStringLiteral("ByteaAsLongVarBinary=1"),
            QStringLiteral("UseServerSidePrepare=0"),
            QStringLiteral("CommLog=0"),
            QStringLiteral("Debug=0"),
            QStringLiteral("ConnSettings=SET statement_timeout=30000%3BSET lock_timeout=10000")};
}

QString DataSource::connectString(const QStringList& options, const QString& user, const QString& password)
{
    QStringList parts = options;
    if (!user.isEmpty())
        parts << QStringLiteral("UID=%1").arg(user);
    if (!password.isEmpty())
        parts << QStringLiteral("PWD={%1}").arg(password);
    return parts.join(QLatin1Char(';'));
}

QString DataSource::userIniPath()
{
    const QString env = qEnvironmentVariable("ODBCINI");
    if (!env.isEmpty())
        return env;
    return QDir::home().absoluteFilePath(QStringLiteral(".odbc.ini"));
}

namespace {

QStringList sectionNames(const QString& path)
{
    QStringList names;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return names;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']')))
            names << line.mid(1, line.size() - 2).trimmed();
    }
    return names;
}

} // namespace

bool DataSource::userDsnExists(const QString& name)
{
    return sectionNames(userIniPath()).contains(name, Qt::CaseInsensitive);
}

bool DataSource::writeUserDsn(const QString& name, const QStringList& options, QString* error)
{
    const QString path = userIniPath();
    if (userDsnExists(name)) {
        if (error)
            *error = QStringLiteral("The data source \"%1\" already exists in %2; it was left as it is.").arg(name, path);
        return false;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::Append | QIODevice::Text)) {
        if (error)
            *error = QStringLiteral("%1 cannot be written: %2").arg(path, file.errorString());
        return false;
    }
    QTextStream out(&file);
    if (file.size() > 0)
        out << "\n";
    out << "[" << name << "]\n";
    for (const QString& option : options)
        out << option << "\n";
    return true;
}

void DataSource::useQuietDriverConfig(const QString& dir)
{
    QFile system(QStringLiteral("/etc/odbcinst.ini"));
    QFile own(QDir(dir).absoluteFilePath(QStringLiteral("odbcinst.ini")));
    if (!system.open(QIODevice::ReadOnly) || !own.open(QIODevice::WriteOnly))
        return;
    QByteArray text = system.readAll();
    text.replace("CommLog=1", "CommLog=0");
    own.write(text);
    own.close();
    qputenv("ODBCSYSINI", QFile::encodeName(dir));
}
